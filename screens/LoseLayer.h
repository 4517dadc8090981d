#pragma once
// The lose screen of an ordinary level: the level's goals with a tick on those reached, a retry that
// spends a life and plays the level again, and the way home. Opening it may show an interstitial (the
// level end has counted and reported the failure). It takes the level start screen's boosters once
// that screen exists.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class LoseLayer : public engine::Component {
public:
    static constexpr const char* resourcePath = "UI/layer/LoseLayer";

    std::vector<std::string> m_gouSp;
    // Goal i was reached; the level end fills it, in goal order, before the screen starts.
    std::vector<bool> m_targetDone;
    bool isPk = false;
    engine::Button* playBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Text* titleText = nullptr;
    engine::GameObject* targetRoot = nullptr;
    std::string targetTemplate;

    void AddDoneList(bool done);
    void Start() override;
    void InitTarget();
    // Retry: a life for another go at the level; without one, home.
    void OnPlayEvent();
    void OnCloseEvent2();

    // The goal icons InitTarget made, in goal order.
    std::vector<engine::GameObject*> targetIcons;

private:
    void Leave(bool again);
    bool leaving_ = false;
};
