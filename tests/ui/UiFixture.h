#pragma once
// A fresh engine with a 720 x 1280 screen (one reference pixel per screen pixel) and a UI root.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        eng = std::make_unique<engine::Engine>();
        canvas = engine::CreateUIRoot("Canvas");
    }
    void TearDown() override { eng.reset(); }

    // A UI object centred at `pos` (reference pixels from the canvas centre).
    engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size) {
        auto* g = engine::GameObject::CreateUI(name, parent ? parent : canvas);
        g->transform.SetSizeDelta(size);
        g->transform.SetAnchoredPosition(pos);
        return g;
    }
    engine::Image* Solid(const char* name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                         engine::Color c) {
        auto* img = Box(name, parent, pos, size)->AddComponent<engine::Image>();
        img->color = c;
        return img;
    }
    // Screen point of a canvas position (the canvas centre is the screen centre).
    static engine::Vec2 At(engine::Vec2 canvasPos) { return {360 + canvasPos.x, 640 + canvasPos.y}; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng->Step(1.0f / 60);
    }

    std::unique_ptr<engine::Engine> eng;
    engine::GameObject* canvas = nullptr;
};

inline bool Near(engine::Color a, engine::Color b, float tol = 0.03f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A drawn placeholder's colours over white, three floats a pixel.
inline std::vector<float> PlaceholderOverWhite(const std::string& name, int size) {
    std::vector<float> rgb;
    SDL_Surface* s = engine::DrawPlaceholder(engine::PlaceholderFor(name), size);
    if (!s) return rgb;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            float a = float(row[x] >> 24) / 255.0f;
            for (int shift : {16, 8, 0}) rgb.push_back(float((row[x] >> shift) & 255) / 255.0f * a + (1 - a));
        }
    }
    SDL_FreeSurface(s);
    return rgb;
}

// The pixels that differ visibly between two such pictures.
inline int VisiblyDifferent(const std::vector<float>& a, const std::vector<float>& b) {
    int diff = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        diff += std::fabs(a[i] - b[i]) > 0.12f || std::fabs(a[i + 1] - b[i + 1]) > 0.12f ||
                std::fabs(a[i + 2] - b[i + 2]) > 0.12f;
    return diff;
}

}  // namespace uitest
