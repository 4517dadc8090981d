// Drawing one 720 x 1280 frame with 500 images and 100 texts, on the software renderer and, where
// the machine has one, a hardware renderer (an offscreen window when there is no display).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {

using namespace engine;

// Both benchmarks call this after setting the screen size and creating the Engine, so they draw
// the same scene and their times can be compared.
void BuildScene() {
    GameObject* canvas = CreateUIRoot("Canvas");
    const char* sprites[] = {
        "element/piece_red",    "element/piece_yellow", "element/piece_blue", "element/piece_green",
        "element/piece_purple", "element/Amphora1",     "Reward/tool8",       "ui/panel"};
    for (int i = 0; i < 500; ++i) {
        GameObject* g = GameObject::CreateUI("img", canvas);
        g->transform.SetSizeDelta({64, 64});
        // A grid of 20 columns and 25 rows: image 47 is column 7, row 2, at x -88.5, y -504. The
        // steps are smaller than the 64-unit images, so neighbours overlap.
        g->transform.SetAnchoredPosition({-330.0f + float(i % 20) * 34.5f, -600.0f + float(i / 20) * 48});
        // Tilts run from 0 to 18 degrees in steps of 3. Setting BENCH_NO_ROTATION, even to an
        // empty value, draws the images upright.
        g->transform.SetLocalEulerAngles({0, 0, std::getenv("BENCH_NO_ROTATION") ? 0 : float(i % 7) * 3});
        auto* img = g->AddComponent<Image>();
        img->SetSprite(sprites[i % 8]);
        if (i % 5 == 0) img->color = {1, 1, 1, 0.7f};
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* g = GameObject::CreateUI("txt", canvas);
        g->transform.SetSizeDelta({300, 40});
        g->transform.SetAnchoredPosition({-200.0f + float(i % 2) * 400, -620.0f + float(i / 2) * 25});
        auto* t = g->AddComponent<Text>();
        // One text in ten carries colour markup; the others are plain and differ from each other,
        // such as "Coins x111" for i = 3.
        t->text = i % 10 == 0 ? "<color=yellow>Level " + std::to_string(i) + "</color> won"
                              : "Coins x" + std::to_string(i * 37);
        t->fontSize = 24;
        t->color = Color::black();
    }
}

void Measure(benchmark::State& state, Renderer& r, Engine& eng) {
    eng.Step(1.0f / 60);
    r.DrawFrame();  // first frame fills the caches
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        r.DrawFrame();
        SDL_RenderFlush(r.sdl());
        // Without reading a pixel back, a hardware run could time only the queueing of commands,
        // not the drawing.
        SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);  // wait for the GPU
        benchmark::DoNotOptimize(px);
    }
    state.counters["draw_calls"] = r.lastDrawCount();
}

void BM_DrawFrame_Software(benchmark::State& state) {
    Screen::SetSize(720, 1280);
    Engine eng;
    BuildScene();
    auto r = Renderer::CreateSoftware(720, 1280);
    if (!r) {
        state.SkipWithError("no software renderer");
        return;
    }
    Measure(state, *r, eng);
}
BENCHMARK(BM_DrawFrame_Software)->Unit(benchmark::kMillisecond);

void BM_DrawFrame_Hardware(benchmark::State& state) {
    // The driver hint has to be set before the video subsystem starts, because SDL picks its
    // driver then.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video driver");
        return;
    }
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sr = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sr) {
        // The message is built before the clean-up calls, which could replace SDL's error text.
        state.SkipWithError((std::string("no hardware renderer: ") + SDL_GetError()).c_str());
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sr, &info);
    state.SetLabel(info.name ? info.name : "?");
    {
        // The inner scope ends the renderer wrapper and the Engine before the window and the video
        // subsystem are shut down.
        Screen::SetSize(720, 1280);
        Engine eng;
        BuildScene();
        Renderer r(sr, true);
        Measure(state, r, eng);
    }
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawFrame_Hardware)->Unit(benchmark::kMillisecond);

}  // namespace
