#pragma once
// The desktop window: SDL2 window and renderer (hardware with vsync, software when that fails), its
// events turned into the engine's pointer and text input, and the developer GUI drawn on top.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

class Engine;

struct WindowConfig {
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool forceSoftware = false;
    // The ImGui demo panel may be toggled (F12): debug builds and --debug.
    bool allowDemo = false;
    std::string title = "Tilehaven";
};

class Window {
public:
    // Opens a window; without a display, SDL's offscreen driver is used. Null when SDL cannot start.
    static std::unique_ptr<Window> Open(const WindowConfig& cfg);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Turns pending SDL events into engine input; false once the window was asked to close.
    bool PumpEvents(Engine& eng);
    // Draws the scene and the developer GUI and shows the frame.
    void Present();
    Renderer& renderer() { return *renderer_; }
    bool offscreen() const { return offscreen_; }
    bool software() const { return renderer_->isSoftware(); }
    std::string rendererName() const;
    void SetDemoVisible(bool v) { showDemo_ = v; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool offscreen_ = false;
    bool imgui_ = false;
    bool allowDemo_ = false;
    bool showDemo_ = false;
    bool quit_ = false;
};

// Panels of the developer tools, drawn with ImGui inside the window's frame.
namespace DevGui {
int AddPanel(std::function<void()> draw);
void RemovePanel(int id);
}  // namespace DevGui

}  // namespace engine
