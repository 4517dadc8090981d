#pragma once
// Draws the current engine's scenes on an SDL renderer: a window's, or a software surface for
// headless frames, screenshots and tests. Drawing reads the scene and never changes it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Graphic;
class Image;
class Text;
struct DrawItem;

class Renderer {
public:
    // A software renderer drawing into a w x h surface; no display or video driver is needed.
    static std::unique_ptr<Renderer> CreateSoftware(int w, int h);
    // Draws with `sdl`; owns it when `owned`.
    Renderer(SDL_Renderer* sdl, bool owned, SDL_Surface* target = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Color clearColor{0.93f, 0.91f, 0.87f, 1};
    // Clears and draws every graphic of the active and persistent scenes.
    void DrawFrame();
    int width() const;
    int height() const;
    SDL_Renderer* sdl() const { return sdl_; }
    bool isSoftware() const;

    // The frame as drawn (on a window, before presenting). Pixel (x, y) in screen coordinates:
    // bottom-left origin, y up, like pointer positions.
    Color PixelAt(int x, int y) const;
    bool SavePng(const std::string& path) const;

    size_t cachedTextures() const { return textures_.size() + texts_.size(); }
    int lastDrawCount() const { return drawn_; }

private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool placeholderTile = false;
        bool captioned = false;  // a skeleton's drawn picture: its animation's name goes along its foot
        std::string label;
        long lastUsed = 0;
    };
    Tex* SpriteTexture(const std::string& name, const std::string& path, bool neutral = false);
    Tex* TextTexture(const Text& t, float px, float wrapPx, Color tint, const std::string& key);
    void DrawImage(const DrawItem& it, Image& img);
    void DrawText(const DrawItem& it, Text& t);
    void DrawGeneric(const DrawItem& it, Graphic& g);
    void DrawLabel(const DrawItem& it, Graphic& g, const std::string& label, Vec2 mn, Vec2 mx, Color color);
    void Quad(SDL_Texture* tex, const Vec2 screen[4], const Vec2 uv[4], Color c);
    void NineSlice(SDL_Texture* tex, const Vec2 q[4], float cornerPx, Color c);
    void SetClip(const DrawItem& it);
    Vec2 ToPixels(Vec2 screen) const;
    void Evict();

    SDL_Renderer* sdl_;
    bool owned_;
    SDL_Surface* target_;
    std::unordered_map<std::string, Tex> textures_;
    std::unordered_map<std::string, Tex> texts_;
    long frame_ = 0;
    int drawn_ = 0;
    bool clipOn_ = false;
    float sx_ = 1, sy_ = 1;
    int outH_ = 0;
};

}  // namespace engine
