#pragma once
// The free-pieces offer on the start screen: a rewarded video starts the level with free specials,
// one more kind for each video start in a row (a rocket; rocket and bomb; rocket, bomb and colour
// ball). The meter shows the stage the next video start gives and flies the new stage in when a video
// start has raised it since the last showing. Its help page explains the stages.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class VideoButton;

class FreeBringBooster : public engine::Component {
public:
    engine::Image* rewardIcon = nullptr;
    // The icon per stage 0-2.
    std::vector<std::string> rewardSprites;
    VideoButton* videoBtn = nullptr;
    // Its three children are the stage marks.
    engine::GameObject* jingduBg = nullptr;
    engine::Text* jingduText = nullptr;
    engine::Button* infoBtn = nullptr;
    engine::Ref<engine::GameObject> Guidelayer;

    void Start() override;
    void OnVideoEvent();
    void VideoSuccess();
    void OnInfoEvent();

    // The stage the meter shows now.
    int shownStage() const { return shown_; }

private:
    void ShowStage(int stage);
    // The screen that holds the widget (the parent of its "bg").
    engine::GameObject* HoldingScreen() const;
    int shown_ = 0;
    bool leaving_ = false;
};

// The help page of the free pieces; a tap anywhere closes it.
class FreeBringGuide : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> preObj;
    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;
};
