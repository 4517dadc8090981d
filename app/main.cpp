// The desktop game: parses the command line, prepares the data folder and runs the frame loop, in a
// window or headless. Both run the same frames; drawing only reads the scene.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/Options.h"
#include "app/RegisterGame.h"
#include "board/GameControl.h"
#include "core/Global.h"
#include "core/StartScene.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

constexpr float kHeadlessDt = 1.0f / 60.0f;

int RunHeadless(engine::Engine& eng, const app::Options& o) {
    if (o.seconds) {
        long frames = long(*o.seconds / kHeadlessDt + 0.5);
        for (long i = 0; i < frames && !eng.quitRequested(); ++i) eng.Step(kHeadlessDt);
    } else {
        while (!eng.quitRequested()) eng.Step(kHeadlessDt);
    }
    return 0;
}

// Real-time loop at the target frame rate with real frame times; draws every frame when there is a
// window.
int RunRealtime(engine::Engine& eng, const app::Options& o, engine::Window* window) {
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
        if (window && !window->PumpEvents(eng)) eng.RequestQuit();
        eng.Step(dt);
        if (window) window->Present();
        elapsed += dt;
        if (o.seconds && elapsed >= *o.seconds) break;
    }
    return 0;
}

// The last frame, drawn by the software renderer at the screen's size, so a screenshot looks the same
// with or without a window.
bool WriteScreenshot(const std::string& path) {
    auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
    if (!r) return false;
    r->DrawFrame();
    if (!r->SavePng(path)) return false;
    engine::Log::Info("screenshot: " + path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit would otherwise kill the game mid-save; ignored, the write fails with EFBIG and
    // is logged like a full disk, the old file kept.
    std::signal(SIGXFSZ, SIG_IGN);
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

    // The resources come first: a wrong --data-root is refused before anything is read or written.
    engine::Resources::RootChoice root = engine::Resources::FindRoot(o.dataRoot);
    if (root.folder.empty()) {
        if (!o.dataRoot.empty()) {
            std::fprintf(stderr, "tilehaven: --data-root: %s\n%s", root.error.c_str(), app::Usage().c_str());
            return 2;
        }
        std::fprintf(stderr, "tilehaven: %s\n", root.error.c_str());
        return 1;
    }
    engine::Resources::SetRoot(root.folder);
    engine::Log::Info("resources: " + root.folder + " (" + root.how + ")");

    if (!o.dataDir.empty()) engine::Files::SetDataDir(o.dataDir);
    if (!engine::Files::CreateDirectories(engine::Files::DataDir())) {
        std::fprintf(stderr, "tilehaven: cannot use the data folder %s\n", engine::Files::DataDir().c_str());
        return 1;
    }
    // A run killed mid-save leaves its temporary file behind; nothing else writes yet.
    engine::Files::RemoveStaleTemporaries(engine::Files::DataDir());
    // Without --seed every run plays differently.
    engine::Random::Seed(o.seed ? *o.seed : uint32_t(engine::Clock::UnixMillisecondsNow()));
    Global::ResetForRun();
    // Developers read the board's phases in the log.
    GameControl::logPhases = o.debug;
    // ... and the analytics reports in the log console.
    Global::isDebug = o.debug;

    engine::Screen::SetSize(o.width, o.height);
    engine::Audio::SetDeviceEnabled(!o.headless && !o.mute);
    engine::Engine eng;
    RegisterGame(eng);
    if (o.level > 0) {
        // A level that cannot be built is refused here, with the reason in the log.
        if (!GameControl::CanStartLevel(o.level)) {
            std::fprintf(stderr, "tilehaven: level %d cannot be opened\n", o.level);
            return 1;
        }
        GameControl::forcedLevel = o.level;
        eng.LoadScene("GameScene");
    } else {
        eng.LoadScene(StartScene::sceneName);
    }

    int rc = 0;
    if (o.headless) {
        rc = RunHeadless(eng, o);
    } else {
        engine::WindowConfig cfg;
        cfg.width = o.width;
        cfg.height = o.height;
#ifndef NDEBUG
        cfg.allowDemo = true;
#endif
        cfg.allowDemo = cfg.allowDemo || o.debug;
        std::unique_ptr<engine::Window> window = engine::Window::Open(cfg);
        if (!window) engine::Log::Warning("no window; running without drawing");
        rc = RunRealtime(eng, o, window.get());
    }
    if (!o.screenshot.empty() && !WriteScreenshot(o.screenshot)) rc = 1;
    eng.SendApplicationQuit();
    return rc;
}
