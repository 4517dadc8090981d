/*
 * Shows or hides the banner frame and moves the listed objects to match. Start records where each
 * object sits before anything is lifted, and both Start and the ShowBanner event then go by the
 * global switch and the player's saved setting, read afresh each time. Lift works from the
 * recorded positions.
 */
#include "platform/BannerCtrl.h"

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "platform/AdmobSDKMono.h"

void BannerCtrl::Start() {
    EventManager::Instance().AddEventListener(EventTag::ShowBanner, this, &BannerCtrl::ShowBanner);
    listening_ = true;
    // Must run before the first Lift, which would otherwise have no positions to count from.
    for (auto& ref : objLists)
        if (engine::GameObject* go = ref.Get()) startPosLists[go] = go->transform.localPosition();
    isBanner = SaveManager::Instance().GetWalletData().isShowBanner;
    if (Global::isBanner && isBanner) {
        if (engine::GameObject* frame = bannerObj.Get()) {
            frame->SetActive(true);
            AdmobSDKMono::Instance()->ShowBanner();
        }
        // Outside the frame check: the objects move even when no frame is assigned.
        Lift(true);
    }
}

void BannerCtrl::OnDestroy() {
    // Removes the listener only if Start added it.
    if (listening_)
        EventManager::Instance().RemoveEventListener(EventTag::ShowBanner, this, &BannerCtrl::ShowBanner);
    listening_ = false;
}

void BannerCtrl::ShowBanner(const std::any&) {
    isBanner = SaveManager::Instance().GetWalletData().isShowBanner;
    if (Global::isBanner && isBanner) {
        if (engine::GameObject* frame = bannerObj.Get()) {
            frame->SetActive(true);
            AdmobSDKMono::Instance()->ShowBanner();
        }
        Lift(true);
        return;
    }
    if (engine::GameObject* frame = bannerObj.Get()) {
        frame->SetActive(false);
        AdmobSDKMono::Instance()->HideBanner();
    }
    Lift(false);
}

void BannerCtrl::Lift(bool up) {
    for (auto& ref : objLists) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        auto it = startPosLists.find(go);
        if (it == startPosLists.end()) continue;  // listed after the start: never moved
        // A copy, so the recorded start stays as it was: a y of 40 becomes 160 with the default
        // height of 120, and 40 again when lowered.
        engine::Vec3 p = it->second;
        if (up) p.y += bannerHeight;
        go->transform.SetLocalPosition(p);
    }
}

void BannerItemCtrl::Start() {
    EventManager::Instance().AddEventListener(EventTag::ShowBanner, this, &BannerItemCtrl::ShowBanner);
}

void BannerItemCtrl::OnDestroy() {
    EventManager::Instance().RemoveEventListener(EventTag::ShowBanner, this, &BannerItemCtrl::ShowBanner);
}

void BannerItemCtrl::ShowBanner(const std::any&) {}
