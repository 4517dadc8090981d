// The desktop game: parses the command line, prepares the data folder and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Options.h"
#include "core/Global.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

constexpr float kHeadlessDt = 1.0f / 60.0f;

int RunHeadless(engine::Engine& eng, const app::Options& o) {
    if (o.seconds) {
        long frames = long(*o.seconds / kHeadlessDt + 0.5);
        for (long i = 0; i < frames && !eng.quitRequested(); ++i) eng.Step(kHeadlessDt);
    } else {
        while (!eng.quitRequested()) eng.Step(kHeadlessDt);
    }
    eng.SendApplicationQuit();
    return 0;
}

// Real-time loop at the target frame rate with real frame times.
int RunRealtime(engine::Engine& eng, const app::Options& o) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double elapsed = 0;
    while (!eng.quitRequested()) {
        int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
        auto frameEnd = last + std::chrono::duration<double>(1.0 / fps);
        std::this_thread::sleep_until(frameEnd);
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.1f) dt = 0.1f;  // a stall (debugger, suspend) must not fast-forward the game
        eng.Step(dt);
        elapsed += dt;
        if (o.seconds && elapsed >= *o.seconds) break;
    }
    eng.SendApplicationQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tilehaven: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }

    if (!o.dataDir.empty()) engine::Files::SetDataDir(o.dataDir);
    if (!engine::Files::CreateDirectories(engine::Files::DataDir())) {
        std::fprintf(stderr, "tilehaven: cannot use the data folder %s\n", engine::Files::DataDir().c_str());
        return 1;
    }
    // Without --seed every run plays differently.
    engine::Random::Seed(o.seed ? *o.seed : uint32_t(engine::Clock::UnixMillisecondsNow()));
    Global::ResetForRun();

    engine::Engine eng;
    eng.RegisterScene("Empty", [](engine::Scene&) {});
    eng.LoadScene("Empty");
    return o.headless ? RunHeadless(eng, o) : RunRealtime(eng, o);
}
