#pragma once
// Press feedback of a button: shrinks it a little while held, snaps back on release. A button that
// is not interactable is left alone.
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

class ButtonTran : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    engine::Vec3 localScale{1, 1, 1};
    float scale = 0.95f;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    bool Interactable() const;
};
