#pragma once
// The lose screen of an ordinary level: the start screen in a loss dress. The level's goals with a
// tick on those reached, the start boosters and the play buttons of the start screen for a retry at
// once (a life spent, the lives shop without one), and the way home. Opening it may show an
// interstitial (the level end has counted and reported the failure).
#include <string>
#include <vector>

#include "screens/StartLayer.h"

class LoseLayer : public StartLayer {
public:
    static constexpr const char* resourcePath = "UI/layer/LoseLayer";

    std::vector<std::string> m_gouSp;
    // Goal i was reached; the level end fills it, in goal order, before the screen starts.
    std::vector<bool> m_targetDone;
    engine::Text* titleText = nullptr;
    engine::GameObject* targetRoot = nullptr;
    std::string targetTemplate;

    void AddDoneList(bool done);
    void Awake() override;
    void Start() override;
    void InitTarget();
    void OnCloseEvent2();

    // The goal icons InitTarget made, in goal order.
    std::vector<engine::GameObject*> targetIcons;
};
