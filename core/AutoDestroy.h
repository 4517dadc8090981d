#pragma once
// Removes its object `time` seconds after the object first becomes active; -1 keeps it.
#include "engine/GameObject.h"

class AutoDestroy : public engine::Component {
public:
    float time = -1;
    void Start() override {
        if (time > 0) engine::Destroy(gameObject(), time);
    }
};
