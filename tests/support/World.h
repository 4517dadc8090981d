#pragma once
// A fresh world for each test: its own engine, a temporary data folder, a fixed clock and seed, a
// captured log, and every registered manager and static reset before and after (engine/Singletons.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace test {

// A folder under /tmp removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class World : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr uint32_t kSeed = 20260314;
    // The local time the clock stands at when a test starts: 3/14/2026 9:30:00 AM.
    static engine::DateTime StartTime();

    World();
    ~World() override;

    engine::Engine& engine() { return *engine_; }
    engine::LogCapture& log() { return *log_; }
    // The warnings and errors logged since the last call.
    std::vector<std::string> Complaints() {
        std::vector<std::string> out;
        for (const auto& l : log().Lines())
            if (l.level != engine::LogLevel::Info) out.push_back(l.text);
        log().Clear();
        return out;
    }
    const std::string& dataDir() const { return dir_.path(); }

    void StepFrames(int frames, float dt = kDt);
    // Steps whole frames of `dt` until `seconds` of unscaled time have gone by.
    void StepSeconds(float seconds, float dt = kDt);
    // Steps until `done` holds or `maxSeconds` pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds, float dt = kDt);

private:
    TempDir dir_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test
