// libFuzzer target for level files: the input is the text of a level file, read by the level loader and,
// when the loader and the board take it, built as the level scene builds it, headless (see
// fuzz/level_fuzz.cmake). A level that is refused must say so in an error line naming the level; one that
// is taken must build a board.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/RegisterGame.h"
#include "board/GameControl.h"
#include "core/MapManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"

namespace {

constexpr int kLevel = 7;

struct Folders {
    std::string resources, save;
    Folders() {
        auto base =
            std::filesystem::temp_directory_path() / ("tilehaven-level-fuzz-" + std::to_string(getpid()));
        resources = (base / "resources").string();
        save = (base / "save").string();
        std::filesystem::create_directories(base / "resources" / "maps");
        std::filesystem::create_directories(save);
        engine::Resources::SetRoot(resources);
        engine::Screen::SetSize(540, 960);
    }
    ~Folders() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(resources).parent_path(), ec);
    }
};

// How many inputs built a board, printed when the run ends: a fuzzer whose inputs are all refused
// would test only the loader.
struct Tally {
    long inputs = 0, built = 0;
    ~Tally() { std::fprintf(stderr, "level_fuzz: %ld inputs, %ld built a board\n", inputs, built); }
};
Tally tally;

bool RefusedWithReason(const engine::LogCapture& log) {
    return log.Contains(engine::LogLevel::Error, "level " + std::to_string(kLevel));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folders folders;
    ++tally.inputs;
    std::ofstream(folders.resources + "/maps/map" + std::to_string(kLevel) + ".txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::LogCapture log;
    engine::Files::SetDataDir(folders.save);
    engine::Prefs::Reload();
    engine::Clock::Set(engine::DateTime(2026, 3, 14, 9, 30, 0, engine::DateTimeKind::Local));
    engine::Random::Seed(1);
    engine::ResetAll();
    {
        engine::Engine engine;
        RegisterGame(engine);
        if (!MapManager::Instance().GetMapData(kLevel) || !GameControl::CanStartLevel(kLevel)) {
            if (!RefusedWithReason(log)) std::abort();
        } else {
            GameControl::forcedLevel = kLevel;
            engine.LoadScene("GameScene");
            for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
            if (!GameControl::Instance.Get()) std::abort();
            ++tally.built;
        }
        engine::ResetAll();
    }
    engine::ResetAll();
    return 0;
}
