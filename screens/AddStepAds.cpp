/*
 * Times an offer that ends in one of two ways: a fully watched video runs videoAction, while the
 * timeout or a tap goes through Hide and runs closeAction. Both endings test and set finished_, so
 * the first to arrive shuts the other out. SetActions has to come before either ending, because an
 * ending moves its action out and an empty one is skipped.
 */
#include "screens/AddStepAds.h"

#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTween.h"
#include "platform/VideoButton.h"

using namespace engine;

namespace {
constexpr float kStay = 3.0f;
// While a video plays the bubble waits: leaving would drop the reward the player is watching for.
constexpr float kVideoRecheck = 0.5f;
}  // namespace

void AddStepAds::SetActions(std::function<void()> onVideo, std::function<void()> onClose) {
    videoAction = std::move(onVideo);
    closeAction = std::move(onClose);
}

void AddStepAds::Start() {
    if (videoButton) videoButton->completeAction = [this] { VideoSuccess(); };
    Show();
}

void AddStepAds::Show() {
    if (auto* img = GetComponent<Image>()) {
        img->color.a = 0;
        DOFade(img, 0.8f, 0.2f).SetDelay(0.4f);
    }
    if (rootObj) DOLocalMoveY(rootObj, 60, 0.6f).SetEase(Ease::OutBack).SetDelay(0.4f);
    hideTimer_ = DelayedCall(
        kStay, [this] { Hide(); }, this);
}

void AddStepAds::Hide() {
    if (isTouch || finished_) return;
    // isTouch stays false here, so a later call can still leave; with the panel up at 3 s, the
    // next look comes at 3.5 s.
    if (videoButton && videoButton->loadingPanel()) {
        hideTimer_ = DelayedCall(
            kVideoRecheck, [this] { Hide(); }, this);
        return;
    }
    isTouch = true;
    if (hideTimer_) CancelDelayedCall(hideTimer_);
    hideTimer_ = {};
    Ref<GameObject> self(gameObject());
    auto leave = [this, self] {
        if (!self.Get() || finished_) return;
        finished_ = true;
        auto action = std::move(closeAction);
        Destroy(self.Get());
        if (action) action();
    };
    if (!rootObj) {
        leave();
        return;
    }
    DOLocalMoveY(rootObj, -1000, 0.6f).SetEase(Ease::InBack).OnComplete(leave);
}

void AddStepAds::OnPointerClick(PointerEventData&) {
    Hide();
}

void AddStepAds::VideoSuccess() {
    if (finished_) return;
    finished_ = true;
    auto action = std::move(videoAction);
    Destroy(gameObject());
    if (action) action();
}
