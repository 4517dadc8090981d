#pragma once
// The "out of moves" banner: drops in from above the screen, stays a moment, falls away and removes
// itself. The level end opens the revive offer on its own clock; nothing here waits on the banner.
#include "engine/GameObject.h"

class OutOfMove : public engine::Component {
public:
    static constexpr const char* resourcePath = "UI/layer/OutOfMove";
    void Start() override;
};
