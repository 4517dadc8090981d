#pragma once
// Start-up of the outside SDKs and the bridge to the phone's side of the app (platform/PhoneBridge.h):
// vibration, the privacy-policy and store pages, the region. On the desktop the social SDK and the
// analytics service are not there: the start-up logs them and starts the ad manager.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class iCabkll;
class PhoneBridge;

class SDKApiToolClass {
public:
    static inline SDKApiToolClass* Instance = nullptr;
    static SDKApiToolClass& getInstance();
    static void ResetForTests();

    bool isNotch = false;
    bool isShowAds = false;
    bool isShowShop = false;
    // The phone's side: set before initAdSDK (tests); initAdSDK puts in the desktop one when unset.
    std::shared_ptr<PhoneBridge> SDKTool;

    // The ad SDK, the social SDK and the analytics service, once at boot.
    void initAdSDK();
    bool initialised() const { return initialised_; }

    bool isRewardedAds();
    void showRewardedAds(iCabkll* cabkll, const std::string& play_entry);
    void showInterstitial(const std::function<void()>& action);
    // Does nothing before initAdSDK, as there is no phone handle yet.
    void Vibrate(int64_t time);
    // The privacy-policy page (its address is a setting, platform/PlatformSettings.h).
    void PrivacyPolicy();
    void toRating(const std::string& url);
    // The game's own page in the store app.
    void OpenStorePage();
    bool getHasNotch() const { return isNotch; }
    void initNotch() { isNotch = false; }
    // The device's region is one of the 30 European (and a few more) codes that need consent texts.
    bool IsOumen();
    static bool IsOumenRegion(const std::string& code);
    void pingcabkll(int i);
    void UMEvent_(const std::string& name);

    // Calls the phone's side answers without effect.
    void initBanner() {}
    void setBannerAdAction() {}
    void showBanner() {}
    void hideBanner() {}
    void initInterstitial() {}
    void loadInterstitial() {}
    void initRewardedAds() {}
    void setRewardedVideoAction() {}
    void Continueslevel() {}
    void UMEvent_use() {}
    void UMEvents() {}
    void AppsFlyerEvents() {}
    void initOpenAPPinMarket() {}
    void openAPPinMarket() {}
    void FirebaseLogEvent(const std::string&, const std::string&) {}

private:
    bool initialised_ = false;
};
