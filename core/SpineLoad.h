#pragma once
// Looks up the skeleton runtime's UI material in the bundle "element_prefabs" once the bundles are
// loaded. Our skeleton stand-in draws without materials, so there is nothing to fix up once it is
// found, and a bundle without it is left alone.
#include "engine/GameObject.h"

class SpineLoad : public engine::Component {
public:
    static inline const char* kMaterialName = "SkeletonGraphicDefault";
    void Start() override;
    bool foundMaterial = false;
};
