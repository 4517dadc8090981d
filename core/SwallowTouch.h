#pragma once
// Takes the clicks on its object so that they never reach a click handler above it (a dialog's body
// inside its close-on-tap background).
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

class SwallowTouch : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override {}
};
