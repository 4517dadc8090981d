/*
 * Starts the ad, social and analytics parts once and passes the game's requests on to the ad
 * manager or the phone bridge. The single instance is made on first use and keeps the bridge in
 * SDKTool. Page and region calls create a desktop bridge when none is set, so they work before
 * initAdSDK, while vibration waits for it.
 */
#include "platform/SDKApiToolClass.h"

#include <array>

#include "core/DebugMgr.h"
#include "core/SaveManager.h"
#include "engine/Singletons.h"
#include "platform/AdmobSDKMono.h"
#include "platform/PhoneBridge.h"
#include "platform/PlatformSettings.h"
#include "platform/TrevakSdk.h"

using MyFramework::DebugMgr;

SDKApiToolClass& SDKApiToolClass::getInstance() {
    if (!Instance) {
        Instance = new SDKApiToolClass();
        // Registered along with each new instance, so a reset also frees one made after an earlier
        // reset.
        engine::RegisterReset(&SDKApiToolClass::ResetForTests);
    }
    return *Instance;
}

// Deleting null is harmless, so repeated resets are fine. References obtained from getInstance
// before a reset are invalid afterwards.
void SDKApiToolClass::ResetForTests() {
    delete Instance;
    Instance = nullptr;
}

void SDKApiToolClass::initAdSDK() {
    if (initialised_) {
        DebugMgr::LogWarning("SDKApiToolClass: the SDKs are started once");
        return;
    }
    DebugMgr::Log("SDKApiToolClass: desktop build, no phone bridge");
    // A bridge already put in place is kept, which lets a scripted one receive the calls.
    if (!SDKTool) SDKTool = std::make_shared<DesktopPhoneBridge>();
    AdmobSDKMono::Instance()->Init();
    FaceBookEvent::Init();
    FirebaseSdk::initFirebase();
    isNotch = false;
    // Raised last, so a Vibrate call made while the SDKs are starting does nothing.
    initialised_ = true;
}

bool SDKApiToolClass::isRewardedAds() {
    return AdmobSDKMono::Instance()->HasRewardAd();
}

void SDKApiToolClass::showRewardedAds(iCabkll* cabkll, const std::string& play_entry) {
    AdmobSDKMono::Instance()->ShowRewardAd(cabkll, play_entry);
}

// Players who removed ads see no interstitial. The callback is never called, so no game step may
// depend on it.
void SDKApiToolClass::showInterstitial(const std::function<void()>&) {
    if (SaveManager::Instance().GetWalletData().removeAds) return;
    AdmobSDKMono::Instance()->ShowInterstitial();
}

void SDKApiToolClass::Vibrate(int64_t time) {
    // The flag matters even when a bridge exists, since an earlier page or region call may have
    // created one before the start.
    if (!initialised_ || !SDKTool) return;
    SDKTool->Vibrate(time);
}

void SDKApiToolClass::PrivacyPolicy() {
    toRating(PlatformSettings::PrivacyUrl());
}

void SDKApiToolClass::toRating(const std::string& url) {
    if (!SDKTool) SDKTool = std::make_shared<DesktopPhoneBridge>();
    SDKTool->OpenUrl(url);
}

void SDKApiToolClass::OpenStorePage() {
    if (!SDKTool) SDKTool = std::make_shared<DesktopPhoneBridge>();
    SDKTool->OpenStorePage("market://details?id=" + PlatformSettings::PackageName());
}

// The match is exact and case-sensitive: "GB" is found, "gb" is not.
bool SDKApiToolClass::IsOumenRegion(const std::string& code) {
    static constexpr std::array<const char*, 30> kCodes{
        "EE", "BE", "BG", "PL", "ES", "AT", "MT", "DE", "PT", "DK", "NL", "IE", "SE", "GB", "SK",
        "SI", "IN", "IT", "RU", "HU", "GR", "CZ", "HR", "CY", "FR", "LV", "FI", "LU", "LT", "RO"};
    for (const char* c : kCodes)
        if (code == c) return true;
    return false;
}

bool SDKApiToolClass::IsOumen() {
    if (!SDKTool) SDKTool = std::make_shared<DesktopPhoneBridge>();
    std::string region = SDKTool->RegionName();
    DebugMgr::Log("CODE:" + region);
    // An unknown region arrives as an empty string, matches no code and so counts as outside the
    // list.
    return IsOumenRegion(region);
}

void SDKApiToolClass::pingcabkll(int i) {
    DebugMgr::Log("pingcabkll:" + std::to_string(i));
}

void SDKApiToolClass::UMEvent_(const std::string& name) {
    DebugMgr::Log("SDKApiToolClass: UMEvent_ " + name + " (no social SDK on the desktop)");
}
