/*
 * Opens an SDL window with a renderer, feeds its events to the engine and shows finished frames
 * with ImGui on top. Open must succeed first; after that a loop alternates PumpEvents, which
 * queues pointer and text input on the current EventSystem, with Present, which draws the scene
 * and then the panels. The panel registry is global to the process rather than held by a window,
 * so panels can be added before a window exists. Screen's size follows the window's, and pointer
 * positions are flipped against it.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdlib>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
std::map<int, std::function<void()>>& Panels() {
    static std::map<int, std::function<void()>> panels;
    return panels;
}
int gNextPanel = 1;
}  // namespace

int DevGui::AddPanel(std::function<void()> draw) {
    // Ids start at 1 and are not reused, so 0 can stand for no panel. The map's order makes panels
    // draw in the order they were added.
    Panels()[gNextPanel] = std::move(draw);
    return gNextPanel++;
}
void DevGui::RemovePanel(int id) {
    Panels().erase(id);
}

std::unique_ptr<Window> Window::Open(const WindowConfig& cfg) {
    std::unique_ptr<Window> w(new Window());
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    // A driver named in the environment wins; the hint is set only when none is named and neither
    // X11 nor Wayland announces a display.
    if ((!driver || !*driver) && noDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("window: no display (") + SDL_GetError() + "), drawing offscreen");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("window: SDL video did not start: ") + SDL_GetError());
            return nullptr;
        }
    }
    const char* current = SDL_GetCurrentVideoDriver();
    // Asks SDL which driver it really started, since the environment may also have chosen
    // offscreen. The answer hides the window and skips hardware rendering.
    w->offscreen_ = current && std::string(current) == "offscreen";
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (w->offscreen_) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  cfg.width, cfg.height, flags);
    if (!w->window_) {
        Log::Error(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = nullptr;
    if (!cfg.forceSoftware && !w->offscreen_) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | (cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        r = SDL_CreateRenderer(w->window_, -1, rf);
        if (!r)
            Log::Warning(std::string("window: no hardware renderer (") + SDL_GetError() +
                         "), using software");
    }
    // Reached without a renderer in three cases: software was forced, the window is offscreen, or
    // hardware creation failed.
    if (!r) r = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    w->renderer_ = std::make_unique<Renderer>(r, true);
    // Window units, the same as SDL's mouse coordinates; on a high-DPI display the drawable can
    // have more pixels than this.
    Screen::SetSize(cfg.width, cfg.height);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Keeps ImGui from writing its layout file to the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsLight();
    w->imgui_ = ImGui_ImplSDL2_InitForSDLRenderer(w->window_) && ImGui_ImplSDLRenderer_Init(r);
    w->allowDemo_ = cfg.allowDemo;
    Log::Info("window: " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + ", " +
              w->rendererName() + (w->offscreen_ ? " (offscreen)" : ""));
    return w;
}

// Tears down in reverse: the ImGui backends use the renderer, and the renderer belongs to the
// window. It also runs when Open gives up early, hence the null checks.
Window::~Window() {
    if (imgui_) {
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_->sdl(), &info) != 0) return "unknown";
    return info.name ? info.name : "unknown";
}

bool Window::PumpEvents(Engine& eng) {
    EventSystem* es = EventSystem::current();
    // A handler someone else installed is kept. Checking on each pump also covers an EventSystem
    // that replaced the previous one.
    if (es && !es->onTextInputWanted)
        es->onTextInputWanted = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    SDL_Event e;
    // SDL's y grows downwards, the engine's upwards: at height 960, y = 100 becomes 860.
    auto toScreen = [](int x, int y) { return Vec2{float(x), float(Screen::height() - y)}; };
    while (SDL_PollEvent(&e)) {
        bool imguiMouse = false, imguiKeys = false;
        if (imgui_) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            imguiMouse = ImGui::GetIO().WantCaptureMouse;
            imguiKeys = ImGui::GetIO().WantCaptureKeyboard;
        }
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED also comes when code resizes the window, unlike RESIZED, which
                // reports only outside changes.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Screen::SetSize(e.window.data1, e.window.data2);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) eng.SendApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) eng.SendApplicationFocus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (es && e.button.button == SDL_BUTTON_LEFT && !imguiMouse)
                    es->QueuePointerDown(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // Not held back by ImGui's capture: a press begun in the scene must still end when
                // released over a panel.
                if (es && e.button.button == SDL_BUTTON_LEFT)
                    es->QueuePointerUp(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (es && !imguiMouse) es->QueuePointerMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_TEXTINPUT:
                if (es && !imguiKeys) es->QueueText({TextInputEvent::Text, e.text.text});
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F12 && allowDemo_) showDemo_ = !showDemo_;
                // Editing keys arrive as key events, not as SDL_TEXTINPUT, so they are translated
                // here, and only while an input has focus.
                if (es && !imguiKeys && es->focusedInput()) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) es->QueueText({TextInputEvent::Backspace, {}});
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                        es->QueueText({TextInputEvent::Submit, {}});
                    if (e.key.keysym.sym == SDLK_ESCAPE) es->QueueText({TextInputEvent::Cancel, {}});
                }
                break;
            default:
                break;
        }
    }
    // quit_ is never cleared, so each later call returns false too.
    return !quit_;
}

void Window::Present() {
    renderer_->DrawFrame();
    if (imgui_ && (showDemo_ || !Panels().empty())) {
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        if (showDemo_) ImGui::ShowDemoWindow(&showDemo_);
        // A copy, so a panel may add or remove panels while drawing; one removed in this pass can
        // still draw once more.
        auto panels = Panels();
        for (auto& [id, fn] : panels) fn();
        ImGui::Render();
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    }
    SDL_RenderPresent(renderer_->sdl());
}

}  // namespace engine
