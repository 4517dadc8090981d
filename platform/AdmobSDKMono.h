#pragma once
// The ad manager: the one place that talks to the ad network (platform/AdNetwork.h). It keeps two
// rewarded holders that take turns, one interstitial holder and, from the banner level on, two banner
// holders that replace each other's banner. Each holder walks its kind's table of units: the first,
// the next one on failure, and after the last a 60 s wait. The rewarded and banner kinds skip their
// first (best paying) unit for 1, 2, 4, 8 ... waterfall starts after it failed.
// Nothing here throws or waits: a slow or failing network only means no advert is ready.
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseSingelton.h"
#include "engine/Object.h"
#include "engine/Timers.h"
#include "platform/AdNetwork.h"

class iCabkll;

// The ad unit identifiers of this build, best paying first.
struct SDKApiConfig {
    static inline const std::vector<std::string> AndroidRewardedAdIDs{
        "tilehaven-rewarded-high", "tilehaven-rewarded-middle", "tilehaven-rewarded-low"};
    static inline const std::vector<std::string> AndroidIntersitialAdIDs{"tilehaven-inters-first",
                                                                         "tilehaven-inters-second"};
    static inline const std::vector<std::string> AndroidBannerAdIDs{
        "tilehaven-banner-high", "tilehaven-banner-middle", "tilehaven-banner-low"};
    // "high", "middle", "low" by index, as the reports name the units.
    static const char* ValueLabel(int index);
};

// Load tags of the cache report.
namespace AdLoadTag {
inline constexpr const char* initialization = "initialization";
inline constexpr const char* adv_start_showing = "adv_start_showing";
}  // namespace AdLoadTag

// The advert layer's reports: each goes to the analytics channel (or the attribution service) and
// to the developer log, where a desktop run can follow the adverts.
namespace AdReport {
void Cache(int finish, const std::string& tag, int high, int medium, const std::string& type);
void Click(int play, const std::string& entry);
void Close(int reward);
void Inters(int play);
void Banner(int play);
void AdjustRewardAd();
void AdjustIntersAd();
}  // namespace AdReport

// A callback object held across a show: it may be destroyed (its screen closed) before the advert
// ends, so the manager keeps it by weak handle and drops what arrives too late.
class WeakCabkll {
public:
    WeakCabkll() = default;
    explicit WeakCabkll(iCabkll* cabkll);
    iCabkll* Get() const;
    bool given() const { return given_; }

private:
    iCabkll* p_ = nullptr;
    std::weak_ptr<char> token_;
    bool given_ = false;
};

class RewardAdInstance : public engine::Component {
public:
    bool IsAdLoading = false;
    bool IsAdLoaded = false;
    bool IsRewarded = false;
    AdNetwork::AdId rewardedAd = 0;
    std::string Name;
    std::string rewardAdsId;
    int adIndex = 0;
    // One back-off pair for both rewarded holders, for the run.
    static inline int highLoadCount = 0;
    static inline int highLoseCount = 0;

    void LoadAd(const std::string& isInit);
    void RequestNextAd();
    void ResetAd();
    void LoadAdDelay();
    void SetName(const std::string& name) { Name = name; }
    void OnDestroy() override;

private:
    void OnLoaded(long load, const std::string& tag, const std::string& error);
    // Answers of a load that was given up (the ad destroyed, a newer load) are dropped by number.
    long load_ = 0;
    AdNetwork::AdId pending_ = 0;
    engine::TimerHandle retry_;
};

class InterstitialAdInstance : public engine::Component {
public:
    bool IsAdLoading = false;
    AdNetwork::AdId interstitialAd = 0;
    std::string Name;
    std::string rewardAdsId;
    int adIndex = 0;

    void LoadInterstitial(const std::string& isInit);
    void RequestNextAd();
    void ResetAd();
    void LoadInterstitialDelay();
    void SetName(const std::string& name) { Name = name; }
    void OnDestroy() override;
    // The handlers the show attaches: back to unit 0 and a new load.
    void OnShowEnded();

private:
    void OnLoaded(long load, const std::string& tag, const std::string& error);
    long load_ = 0;
    AdNetwork::AdId pending_ = 0;
    engine::TimerHandle retry_;
};

class BannerAdInstance : public engine::Component {
public:
    bool IsAdLoading = false;
    bool IsAdLoaded = false;
    bool IsRewarded = false;
    // The banner view, from the start of its load until it is replaced or destroyed.
    AdNetwork::AdId _bannerView = 0;
    std::string Name;
    std::string bannerAdsId;
    int adIndex = 0;
    static inline int highLoadCount = 0;
    static inline int highLoseCount = 0;

    void Awake() override;
    void OnDestroy() override;
    void LoadAd();
    void RequestNextAd();
    void ResetAd();
    void LoadAdDelay();
    void SetName(const std::string& name) { Name = name; }
    // Listener of "DestryBannerAd": a banner of another holder has loaded.
    void DestryBannerAd(const std::any& obj);

private:
    void OnLoaded(long load, const std::string& error);
    void DropView();
    long load_ = 0;
    engine::TimerHandle retry_;
};

class AdmobSDKMono : public SingletonMonoBase<AdmobSDKMono> {
public:
    // Banners are to stay hidden; set only when a banner view was there to hide.
    static inline bool isBannerHide = false;

    std::deque<engine::Ref<RewardAdInstance>> _rewardAdList;
    std::deque<engine::Ref<InterstitialAdInstance>> _interstitialAdList;
    std::deque<engine::Ref<BannerAdInstance>> _bannerAdList;
    engine::Ref<RewardAdInstance> currPlayingRewardAd;
    engine::Ref<InterstitialAdInstance> currInterstitialAd;
    engine::Ref<BannerAdInstance> currBannerAd;

    // The network the manager talks to: set before Init (tests, tools); Init puts in the desktop one
    // when none was given.
    std::shared_ptr<AdNetwork> network;

    void Init();
    bool HasRewardAd();
    // cabkll may be null (no one to tell); it is held by weak handle until the show ends.
    void ShowRewardAd(iCabkll* cabkll, const std::string& play_entry);
    void ShowInterstitial();
    void LoadBannerAd();
    void HideBanner();
    void ShowBanner();
    void RequestNextBannerAdDelay(const std::any& obj);
    void RequestNextBannerAd();
    void CompleteCallBack(const WeakCabkll& cabkll);
    void CloseCallBack(const WeakCabkll& cabkll);

    void Start() override;
    void OnDestroy() override;

    // The network in use; null before Init.
    AdNetwork* net() const { return network.get(); }
    bool initialised() const { return initialised_; }

private:
    void LoadIntersAd();
    void LoadRewardAd();
    template <class T>
    T* MakeHolder(const char* kind, int number);
    engine::TimerHandle nextBanner_;
    bool initialised_ = false;
    bool listening_ = false;
};
