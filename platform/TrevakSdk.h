#pragma once
// The in-house analytics channel. The desktop build has no bridge to hand events to: each report is
// logged by name and dropped.
#include <string>
#include <string_view>

#include "core/BaseSingelton.h"

class TrevakSdk : public BaseSingelton<TrevakSdk> {
public:
    void InitSDK();
    // "open_app", once per run at boot.
    void SetFristLoginGameEvent();
    // "close_app", when the app loses focus or quits.
    void SetEndGameEvent();
    // "level_begin", when a level scene starts.
    void SetLevelStartEvent();

    bool hasBridge() const { return false; }

private:
    void Drop(std::string_view eventName);

public:
    // The advert layer's reports.
    void SetClickRewardADSEvent(int is_ads_play, const std::string& reward_ads_entry);
    void SetCloseRewardADS(int is_get_reward);
    void SetInterstitialEvent(int is_ads_play);
    void SetBannerEvent(int is_ads_play);
    void ADSCacheEvent(int is_cache_finish, const std::string& cache_run_scene, int highads_fail,
                       int mediumads_fail, const std::string& ads_type);
};

// Attribution of watched and shown adverts.
class UserEventSdk {
public:
    static void AdjustRewardAd();
    static void AdjustIntersAd();
};

// The remote-config values the advert layer reads, with their built-in defaults.
class RemoteConfigData : public BaseSingelton<RemoteConfigData> {
public:
    int ad_banner_lv = 11;
};
