/*
 * Fills the CoreHooks slots through which the core reaches the ad and analytics classes. Each hook
 * looks its singleton up when it runs, so registering starts no SDK and a hook keeps no pointer to
 * an old instance.
 */
#include "platform/RegisterPlatform.h"

#include "core/CoreHooks.h"
#include "platform/AdmobSDKMono.h"
#include "platform/SDKApiToolClass.h"
#include "platform/TrevakSdk.h"
#include "platform/VideoButton.h"

void RegisterPlatform() {
    CoreHooks::startAds = [] { SDKApiToolClass::getInstance().initAdSDK(); };
    CoreHooks::startAnalytics = [] {
        TrevakSdk::Instance().InitSDK();
        TrevakSdk::Instance().SetFristLoginGameEvent();
    };
    CoreHooks::endSession = [] { TrevakSdk::Instance().SetEndGameEvent(); };
    CoreHooks::hideBanner = [] { AdmobSDKMono::Instance()->HideBanner(); };
    CoreHooks::vibrate = [](int milliseconds) { SDKApiToolClass::getInstance().Vibrate(milliseconds); };
    CoreHooks::videoButton = [](engine::GameObject* button, const std::string& playEntry,
                                std::function<void()> watched) {
        auto* video = button->GetComponent<VideoButton>();
        // A button wired a second time keeps its one VideoButton, and the new entry name and
        // action replace the earlier ones.
        if (!video) video = button->AddComponent<VideoButton>();
        video->SetPlayEntry(playEntry);
        video->completeAction = std::move(watched);
    };
}
