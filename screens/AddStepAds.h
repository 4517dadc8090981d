#pragma once
// The extra-moves bubble of a level start: slides in, offers five moves for a rewarded video and
// slides away by itself after 3 s (or at once on a tap), handing the level back. Exactly one of the
// two actions runs, once.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/ui/EventSystem.h"

class VideoButton;

class AddStepAds : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* resourcePath = "game_prefabs/AddStepAds";

    VideoButton* videoButton = nullptr;
    std::function<void()> videoAction;
    std::function<void()> closeAction;
    engine::GameObject* rootObj = nullptr;
    // Leaving has begun.
    bool isTouch = false;

    void SetActions(std::function<void()> onVideo, std::function<void()> onClose);
    void Start() override;
    void Show();
    void Hide();
    void OnPointerClick(engine::PointerEventData& e) override;
    void VideoSuccess();

private:
    engine::TimerHandle hideTimer_;
    // One of the two actions has run (or is about to).
    bool finished_ = false;
};
