#pragma once
// The win screen: counts the level's coins and potions up, gives the potions, reports the level (or
// the champion round), offers to double the coins for a rewarded video and goes home on continue.
//
// Global::coinNum is the whole win the screen counts up to. The level end has credited part of it
// already (creditedCoins tells how much); the screen credits the rest when it opens, so the wallet
// grows by exactly Global::coinNum, and by that again after a watched double.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class VideoButton;

class WinLayer : public engine::Component {
public:
    static constexpr const char* resourcePath = "UI/layer/WinLayer";

    engine::Text* potionText = nullptr;
    engine::Text* coinText = nullptr;
    // Takes a continue: false until 1.2 s after the count-up, and again once one was taken.
    bool isTouch = false;
    engine::GameObject* titleObj = nullptr;
    // The place of the win-streak panel.
    engine::GameObject* doreenPanel = nullptr;
    VideoButton* videoBtn = nullptr;
    engine::Button* continueBtn = nullptr;

    // How much of Global::coinNum the level end has put in the wallet already; unset: all of it.
    static inline std::function<int()> creditedCoins;

    void Start() override;
    engine::Routine InitData();
    void CanJump();
    void OnContinueEvent();
    void VideoSuccess();
    engine::Routine DoubleAction();

    engine::GameObject* coinRow() const;
    engine::GameObject* potionRow() const;
    engine::GameObject* videoRow() const;

private:
    void EnterMain();
    float scale_ = 1;
};
