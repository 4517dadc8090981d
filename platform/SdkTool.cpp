/*
 * Forwards advert requests to AdmobSDKMono and turns a video's outcome into an event: complete and
 * fail share the VideoCallback tag and differ only in the payload text, while loaded has its own
 * tag.
 */
#include "platform/SdkTool.h"

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/SaveManager.h"
#include "platform/AdmobSDKMono.h"

void SdkTool::ShowInsertAd(const std::string& status) {
    // Stored before the removeAds test, so the status changes even when no interstitial is asked
    // for.
    m_intertStatusStr = status;
    if (SaveManager::Instance().GetWalletData().removeAds) return;
    AdmobSDKMono::Instance()->ShowInterstitial();
}

bool SdkTool::HasVideoAd() {
    return AdmobSDKMono::Instance()->HasRewardAd();
}

void SdkTool::ShowVideoAd(const std::string& status) {
    m_videoStatusStr = status;
    AdmobSDKMono::Instance()->ShowRewardAd(nullptr, status);
}

void SdkTool::VideoComplete() {
    EventManager::Instance().TriggerEvent(EventTag::VideoCallback, EventPayload(std::string("complete")));
}

void SdkTool::VideFail() {
    EventManager::Instance().TriggerEvent(EventTag::VideoCallback, EventPayload(std::string("fail")));
}

void SdkTool::VideoLoaded() {
    EventManager::Instance().TriggerEvent(EventTag::VideoLoaded);
}
