#pragma once
// The two builders the board's drawn templates share: a sized, placed UI object and a plain panel
// that lets touches through.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace asset_ui {

inline engine::GameObject* Ui(std::string name, engine::GameObject* parent, engine::Vec2 size,
                              engine::Vec2 pos = {}) {
    engine::GameObject* go = engine::GameObject::CreateUI(std::move(name), parent);
    go->transform.SetSizeDelta(size);
    go->transform.SetAnchoredPosition(pos);
    return go;
}

inline engine::Image* Panel(std::string name, engine::GameObject* parent, engine::Vec2 size, engine::Vec2 pos,
                            engine::Color colour) {
    auto* img = Ui(std::move(name), parent, size, pos)->AddComponent<engine::Image>();
    img->color = colour;
    img->raycastTarget = false;
    return img;
}

}  // namespace asset_ui
