// The level screens' shared look: their colours, the dimmed backdrop, the framed body, the title
// ribbon and the round buttons that every screen's template is built from.
#pragma once

#include <string>

#include "core/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace screen_look {

inline constexpr const char* kFrame = "ui/bg";
inline constexpr engine::Color kDim{0, 0, 0, 0.6f};
inline constexpr engine::Color kBody{1, 0.97f, 0.9f, 1};
inline constexpr engine::Color kInner{0.93f, 0.87f, 0.78f, 1};
inline constexpr engine::Color kPlum{0.3f, 0.22f, 0.42f, 1};
inline constexpr engine::Color kCream{1.0f, 0.96f, 0.90f, 1};
inline constexpr engine::Color kGreen{0.45f, 0.75f, 0.4f, 1};
inline constexpr engine::Color kOrange{0.95f, 0.6f, 0.25f, 1};
inline constexpr engine::Color kBlue{0.35f, 0.6f, 0.9f, 1};
inline constexpr engine::Color kRed{0.85f, 0.35f, 0.35f, 1};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.3f, 1};
inline constexpr engine::Color kRibbon{0.55f, 0.3f, 0.6f, 1};

// The screen's root over the whole canvas, dimming what is behind it; nothing behind takes taps.
inline engine::GameObject* Backdrop(const std::string& name, engine::GameObject* parent,
                                    engine::Color c = kDim) {
    engine::GameObject* root = ui_build::Stretch(name, parent);
    auto* dim = root->AddComponent<engine::Image>();
    dim->color = c;
    dim->raycastTarget = true;
    return root;
}

inline engine::GameObject* Body(engine::GameObject* root, engine::Vec2 size) {
    engine::Image* frame = ui_build::Picture("bg", root, kFrame, {0, 0}, size);
    frame->color = kBody;
    frame->raycastTarget = true;
    return frame->gameObject();
}

// A title ribbon across the top of a body; `label` names its text.
inline engine::Text* Ribbon(engine::GameObject* body, const std::string& text, float y, const char* label) {
    engine::Image* band = ui_build::Picture("ribbon", body, kFrame, {0, y}, {520, 96});
    band->color = kRibbon;
    return ui_build::Label(label, band->gameObject(), text, {0, 0}, {500, 90}, 46, kCream,
                           engine::FontStyle::Bold);
}

inline engine::Button* RoundButton(const char* name, engine::GameObject* parent, const std::string& text,
                                   engine::Vec2 pos, engine::Vec2 size, engine::Color colour, int fontSize) {
    engine::Image* img = ui_build::Picture(name, parent, kFrame, pos, size);
    img->color = colour;
    img->raycastTarget = true;
    ui_build::Label("text", img->gameObject(), text, {0, 0}, {size.x - 20, size.y - 10}, fontSize, kCream,
                    engine::FontStyle::Bold);
    return img->gameObject()->AddComponent<engine::Button>();
}

}  // namespace screen_look
