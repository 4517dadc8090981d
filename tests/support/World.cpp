#include "support/World.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Clock.h"
#include "engine/FileWriter.h"
#include "engine/Files.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Singletons.h"

namespace test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tilehaven-test-XXXXXX").string();
    if (char* p = mkdtemp(tmpl.data())) path_ = p;
}

TempDir::~TempDir() {
    // A save still being written would make the folder again.
    engine::FileWriter::Flush();
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

engine::DateTime World::StartTime() {
    return engine::DateTime(2026, 3, 14, 9, 30, 0, engine::DateTimeKind::Local);
}

World::World() {
    log_ = std::make_unique<engine::LogCapture>();
    engine::Files::SetDataDir(dir_.path());
    engine::Prefs::Reload();
    engine::Clock::Set(StartTime());
    engine::Random::Seed(kSeed);
    engine::ResetAll();
    engine_ = std::make_unique<engine::Engine>();
}

World::~World() {
    // The managers go while the engine whose objects they hold still runs; what the teardown's
    // OnDestroy made again goes after it.
    engine::ResetAll();
    engine_.reset();
    engine::ResetAll();
    engine::Clock::UseSystem();
    log_.reset();
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
    int frames = int(seconds / dt + 0.5f);
    StepFrames(frames, dt);
}

bool World::StepUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
    for (float t = 0; t <= maxSeconds; t += dt) {
        if (done()) return true;
        engine_->Step(dt);
    }
    return done();
}

}  // namespace test
