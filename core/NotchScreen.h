#pragma once
// Moves a top piece of a screen down, clear of a screen notch, when it starts.
#include "engine/GameObject.h"

class NotchScreen : public engine::Component {
public:
    static inline float notchHeight = 50;

    void Start() override {
        if (notchHeight <= 0) return;
        engine::Vec3 p = transform().localPosition();
        p.y -= notchHeight;
        transform().SetLocalPosition(p);
    }
};
