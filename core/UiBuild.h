/*
 * Each helper makes a UI object under a given parent, sets its rectangle and, for images and
 * texts, adds one graphic and returns it for further changes. Solid, Picture and Label all build
 * on Node, while Stretch sets its own anchors.
 */
#pragma once
// Small helpers for building screen templates in code.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace ui_build {

// Leaves the anchors as CreateUI made them, so pos is measured from there.
inline engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                                engine::Vec2 size) {
    engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
    g->transform.SetSizeDelta(size);
    g->transform.SetAnchoredPosition(pos);
    return g;
}

// Fills its parent's rectangle.
inline engine::GameObject* Stretch(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
    g->transform.SetAnchorMin({0, 0});
    g->transform.SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, a zero size delta means exactly the parent's size,
    // also after the parent is resized.
    g->transform.SetSizeDelta({0, 0});
    g->transform.SetAnchoredPosition({0, 0});
    return g;
}

inline engine::Image* Solid(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size, engine::Color c, bool raycast = false) {
    auto* img = Node(name, parent, pos, size)->AddComponent<engine::Image>();
    img->color = c;
    // Off by default, so decoration doesn't catch taps meant for a control; pass true for a
    // blocker or a tap area.
    img->raycastTarget = raycast;
    return img;
}

inline engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                              engine::Vec2 pos, engine::Vec2 size) {
    auto* img = Node(name, parent, pos, size)->AddComponent<engine::Image>();
    img->SetSprite(sprite);
    img->raycastTarget = false;
    return img;
}

inline engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& s,
                           engine::Vec2 pos, engine::Vec2 size, int fontSize, engine::Color c,
                           engine::FontStyle style = engine::FontStyle::Normal) {
    auto* t = Node(name, parent, pos, size)->AddComponent<engine::Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->fontStyle = style;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // A string wider than size runs past the rectangle instead of wrapping.
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->color = c;
    t->raycastTarget = false;
    return t;
}

}  // namespace ui_build
