#pragma once
// The small builders the board's templates are made of: a UI node, a picture and a skeleton, each
// placed in its parent's space.
#include <string>

#include "engine/GameObject.h"
#include "engine/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace board::build {

inline engine::GameObject* Ui(std::string name, engine::GameObject* parent, engine::Vec2 size,
                              engine::Vec2 at = {0, 0}) {
    engine::GameObject* go = engine::GameObject::CreateUI(std::move(name), parent);
    go->transform.SetSizeDelta(size);
    go->transform.SetAnchoredPosition(at);
    return go;
}

// A picture that takes no taps.
inline engine::Image* Picture(engine::GameObject* parent, std::string name, const std::string& sprite,
                              engine::Vec2 size, engine::Vec2 at = {0, 0}) {
    auto* img = Ui(std::move(name), parent, size, at)->AddComponent<engine::Image>();
    img->SetSprite(sprite);
    img->raycastTarget = false;
    return img;
}

// A skeleton that loops `start` (if any) when it starts.
inline engine::SkeletonAnimation* Skeleton(engine::GameObject* parent, std::string name,
                                           const std::string& skeleton, engine::Vec2 size,
                                           engine::Vec2 at = {0, 0}, const std::string& start = "") {
    auto* skel = Ui(std::move(name), parent, size, at)->AddComponent<engine::SkeletonAnimation>();
    skel->SetSkeletonData(skeleton);
    skel->startingAnimation = start;
    return skel;
}

}  // namespace board::build
