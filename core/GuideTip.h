#pragma once
// The tip bubble ("guide/GuidePanel"): a framed text that pops in and closes when tapped.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

class GuideTip : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> kuangObj;
    engine::Ref<engine::Text> detailText;
    // Taps close the bubble once it has started (never in the frame it was made).
    bool isPoint = false;

    void SetText(const std::string& txt) {
        if (engine::Text* t = detailText.Get()) t->text = txt;
    }
    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;
};
