/*
 * Runs a rewarded video from a button: a click puts up a loading panel and asks for the video, and
 * the SDK object answers through the complete or the close callback. Either way the panel goes
 * first and then the matching action runs.
 */
#include "platform/VideoButton.h"

#include "core/DebugMgr.h"
#include "core/Utils.h"
#include "engine/ui/Widgets.h"
#include "platform/AdmobSDKMono.h"
#include "platform/SDKApiToolClass.h"

using MyFramework::DebugMgr;

namespace {
constexpr float kSuccessDelay = 0.05f;
}

void VideoButton::AddCompleteAction(std::function<void()> fn) {
    if (!fn) return;
    if (!completeAction) {
        completeAction = std::move(fn);
        return;
    }
    // Chains the new action behind the old ones, so they run in the order they were added.
    completeAction = [first = std::move(completeAction), then = std::move(fn)] {
        first();
        then();
    };
}

void VideoButton::Awake() {
    HookButton();
}

void VideoButton::Start() {
    // A template may add the button after this component.
    if (!hooked_) HookButton();
}

void VideoButton::HookButton() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(this, &VideoButton::OnClickEvent);
        hooked_ = true;
    }
}

void VideoButton::OnClickEvent() {
    SDKApiToolClass& sdk = SDKApiToolClass::getInstance();
    if (sdk.isRewardedAds()) {
        // Takes down a panel left from an earlier click, since the next line overwrites the only
        // handle to it.
        RemovePanel();
        loadPanel = Utils::ShowVideoLoad();
        sdk.showRewardedAds(this, play_entry);
        return;
    }
    Utils::ShowGuideTip(kNotReadyTip);
    AdReport::Click(-1, play_entry);
}

void VideoButton::onCompleteCallBack() {
    // A second completion within the 0.05 s delay restarts the wait instead of giving the reward
    // twice.
    if (success_) engine::CancelDelayedCall(success_);
    success_ = engine::DelayedCall(
        kSuccessDelay, [this] { VideoSuccess(); }, this);
}

void VideoButton::VideoSuccess() {
    // Cleared before the action runs, so that a later OnDestroy sees no reward outstanding.
    success_ = {};
    RemovePanel();
    if (completeAction) completeAction();
}

void VideoButton::onCloseCallBack() {
    RemovePanel();
    if (failAction) failAction();
}

void VideoButton::RemovePanel() {
    if (engine::GameObject* panel = loadPanel.Get()) engine::Destroy(panel);
    loadPanel = nullptr;
}

void VideoButton::OnDestroy() {
    if (success_ && engine::Engine::CurrentOrNull() &&
        engine::Engine::Current().timers().IsPending(success_, this))
        DebugMgr::LogWarning("VideoButton: " + play_entry + " closed before its reward was given; dropped");
    // The panel takes every touch: it must not outlive the button that put it up.
    RemovePanel();
}
