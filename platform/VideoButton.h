#pragma once
// The rewarded-video button that every reward offer of the game uses: a click shows the loading panel
// and asks for a video; the owning screen's completeAction runs 0.05 s after the video was watched
// to the end. A video closed early or failing to show only removes the panel.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Timers.h"

// What one rewarded-video show tells its caller.
class iCabkll {
public:
    virtual ~iCabkll() = default;
    virtual void onCloseCallBack() = 0;
    virtual void onCompleteCallBack() = 0;
};

class VideoButton : public engine::Component, public iCabkll {
public:
    inline static const char* kNotReadyTip = "Ad is loading! Please try again later!";

    std::function<void()> completeAction;
    std::function<void()> failAction;
    // The offer's name in the analytics reports.
    std::string play_entry;

    // Runs `fn` after what completeAction already does.
    void AddCompleteAction(std::function<void()> fn);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickEvent();
    void onCompleteCallBack() override;
    void VideoSuccess();
    void onCloseCallBack() override;
    void SetPlayEntry(const std::string& name) { play_entry = name; }

    engine::GameObject* loadingPanel() const { return loadPanel.Get(); }

private:
    void HookButton();
    void RemovePanel();
    engine::Ref<engine::GameObject> loadPanel;
    engine::TimerHandle success_;
    bool hooked_ = false;
};
