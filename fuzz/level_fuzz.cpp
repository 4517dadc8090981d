// libFuzzer target for level files: the input is the text of a level file, read by the level loader and,
// when the loader and the board take it, built as the level scene builds it, headless (see
// fuzz/level_fuzz.cmake). A level that is refused must say so in an error line naming the level; one that
// is taken must build a board.
//
// Most mutations work on the JSON tree (a number nudged or swapped for an edge value, a value of another
// kind, a key dropped, a list entry repeated), so that many inputs stay levels and reach the build; the
// rest are libFuzzer's byte mutations.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/RegisterGame.h"
#include "board/GameControl.h"
#include "core/MapManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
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

// Every value of the tree, with where it sits, so that it can be changed or dropped.
struct Node {
    nlohmann::json* value;
    nlohmann::json* parent;  // nullptr for the root
    std::string key;         // in an object parent
    size_t index = 0;        // in an array parent
};

void Collect(nlohmann::json& j, nlohmann::json* parent, std::string key, size_t index,
             std::vector<Node>& out) {
    out.push_back({&j, parent, key, index});
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Collect(it.value(), &j, it.key(), 0, out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) Collect(j[i], &j, "", i, out);
}

bool MutateTree(nlohmann::json& root, std::minstd_rand& rng) {
    std::vector<Node> nodes;
    Collect(root, nullptr, "", 0, nodes);
    Node n = nodes[rng() % nodes.size()];
    static const int64_t edges[] = {0,
                                    -1,
                                    1,
                                    2,
                                    3,
                                    4,
                                    5,
                                    6,
                                    7,
                                    8,
                                    9,
                                    10,
                                    11,
                                    12,
                                    13,
                                    14,
                                    17,
                                    18,
                                    53,
                                    99,
                                    100,
                                    999,
                                    9999,
                                    10000,
                                    10001,
                                    100000,
                                    100001,
                                    1 << 20,
                                    std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::min(),
                                    int64_t(1) << 32};
    switch (rng() % 6) {
        case 0:  // a number nudged
        {
            if (!n.value->is_number_integer() || n.value->is_number_unsigned()) return false;
            int64_t v = n.value->get<int64_t>();
            if (v < -(int64_t(1) << 40) || v > (int64_t(1) << 40)) return false;
            *n.value = v + int64_t(rng() % 5) - 2;
            return true;
        }
        case 1:  // an edge value
            *n.value = edges[rng() % std::size(edges)];
            return true;
        case 2: {  // a value of another kind
            static const nlohmann::json others[] = {
                nullptr, true, "7", 3.5, 1e55, nlohmann::json::array(), nlohmann::json::object()};
            *n.value = others[rng() % std::size(others)];
            return true;
        }
        case 3:  // a key or an entry dropped
            if (!n.parent) return false;
            if (n.parent->is_object())
                n.parent->erase(n.key);
            else
                n.parent->erase(n.index);
            return true;
        case 4:  // a list entry repeated
            if (!n.value->is_array() || n.value->empty()) return false;
            n.value->push_back((*n.value)[rng() % n.value->size()]);
            return true;
        default: {  // a value copied over another
            const Node& from = nodes[rng() % nodes.size()];
            if (from.value == n.value) return false;
            nlohmann::json copy = *from.value;
            *n.value = std::move(copy);
            return true;
        }
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand rng(seed);
    if (rng() % 4 != 0) {
        auto tree = nlohmann::json::parse(data, data + size, nullptr, false);
        if (!tree.is_discarded()) {
            bool changed = false;
            for (unsigned i = 1 + rng() % 3; i > 0; --i) changed |= MutateTree(tree, rng);
            std::string text = tree.dump();
            if (changed && text.size() <= maxSize) {
                std::copy(text.begin(), text.end(), data);
                return text.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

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
