/*
 * Runs rewarded, interstitial and banner adverts through one manager and its child holders. Init
 * passes on consent and starts the network, whose ready callback creates the holders and begins
 * the first loads. A load's answer returns to its holder, which keeps the advert or moves on to
 * the next unit; shows go through the manager, and their end resets the holder. Banners keep
 * themselves going by events: a loaded one makes the other holder drop its view and sets the timer
 * for the next rotation. Back-off counts are static, shared by the holders of one kind.
 */
#include "platform/AdmobSDKMono.h"

#include <string>

#include "core/DebugMgr.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Singletons.h"
#include "platform/DesktopAdNetwork.h"
#include "platform/SDKApiToolClass.h"
#include "platform/TrevakSdk.h"
#include "platform/VideoButton.h"

using engine::Ref;
using MyFramework::DebugMgr;

namespace {

constexpr float kRetryDelay = 60;
// Seconds between a banner having loaded and the start of the other holder's load.
constexpr float kNextBannerDelay = 3;
constexpr const char* kRewardType = "reward_adv";
constexpr const char* kInsertType = "insert_adv";

// Null when no manager exists, so a holder can be destroyed after the manager as well as before
// it.
AdmobSDKMono* Manager() {
    return AdmobSDKMono::Exists() ? AdmobSDKMono::Instance() : nullptr;
}

// Holders look the network up on each use instead of keeping it in a field; it is also null while
// the manager has no network set.
AdNetwork* Net() {
    AdmobSDKMono* m = Manager();
    return m ? m->net() : nullptr;
}

SingleData& Single() {
    return SaveManager::Instance().GetSingleData();
}

WalletData& Wallet() {
    return SaveManager::Instance().GetWalletData();
}

std::string Num(int n) {
    return std::to_string(n);
}

// Every report is also a developer log line, so a desktop run (and a test) can follow the adverts.
}  // namespace

namespace AdReport {
// finish is 1 for a loaded advert and -1 for a failed one; high and medium are running failure
// counters, not details of this load.
void Cache(int finish, const std::string& tag, int high, int medium, const std::string& type) {
    DebugMgr::Log("ads report adv_cache " + Num(finish) + " " + tag + " " + Num(high) + " " + Num(medium) +
                  " " + type);
    TrevakSdk::Instance().ADSCacheEvent(finish, tag, high, medium, type);
}
// play is 1 when a video is about to be shown and -1 when none was ready.
void Click(int play, const std::string& entry) {
    DebugMgr::Log("ads report click_reward_adv " + Num(play) + " " + entry);
    TrevakSdk::Instance().SetClickRewardADSEvent(play, entry);
}
void Close(int reward) {
    DebugMgr::Log("ads report close_adv " + Num(reward));
    TrevakSdk::Instance().SetCloseRewardADS(reward);
}
void Inters(int play) {
    DebugMgr::Log("ads report insert_adv " + Num(play));
    TrevakSdk::Instance().SetInterstitialEvent(play);
}
void Banner(int play) {
    DebugMgr::Log("ads report banner_adv " + Num(play));
    TrevakSdk::Instance().SetBannerEvent(play);
}
void AdjustRewardAd() {
    DebugMgr::Log("ads report adjust k7rpwq");
    UserEventSdk::AdjustRewardAd();
}
void AdjustIntersAd() {
    DebugMgr::Log("ads report adjust m5tnxd");
    UserEventSdk::AdjustIntersAd();
}
}  // namespace AdReport

namespace {

// The back-off of a first unit after it failed: 1, 2, 4 ... waterfall starts skip it.
void BackOff(int& loadCount, int& loseCount) {
    // loseCount remembers the last span while StartIndex uses up loadCount, so the doubling
    // survives the countdown: after a span of 2 is spent, the next failure gives 4.
    int n = loseCount == 0 ? 1 : loseCount * 2;
    loadCount = loseCount = n;
}

// Where a waterfall starts: the middle unit while the back-off lasts (one start spent), else the first.
int StartIndex(int& loadCount) {
    // With loadCount at 2, two calls return 1 and the third returns 0, giving the first unit
    // another chance. Each call spends a start, so an extra ResetAd shortens the back-off.
    if (loadCount >= 1) {
        --loadCount;
        return 1;
    }
    return 0;
}

}  // namespace

// The flags and back-off pairs live for the run; a test world starts a new one.
const engine::StaticReset kAdStaticsReset{[] {
    AdmobSDKMono::isBannerHide = false;
    // Both counts are cleared together: a loseCount of 4 left behind would make the next failure
    // skip 8 starts.
    RewardAdInstance::highLoadCount = RewardAdInstance::highLoseCount = 0;
    BannerAdInstance::highLoadCount = BannerAdInstance::highLoseCount = 0;
}};

// Index 2 and any value outside the table read as "low".
const char* SDKApiConfig::ValueLabel(int index) {
    switch (index) {
        case 0:
            return "high";
        case 1:
            return "middle";
        default:
            return "low";
    }
}

// given_ records that the caller passed something, even when p_ is then cleared, so
// CompleteCallBack can tell a lost receiver from one that was never named.
WeakCabkll::WeakCabkll(iCabkll* cabkll) : p_(cabkll), given_(cabkll != nullptr) {
    // Only scene objects tell when they are gone; anything else could not be held safely.
    if (auto* obj = dynamic_cast<engine::Object*>(cabkll)) {
        token_ = obj->Token();
    } else if (cabkll) {
        DebugMgr::LogError("ads: a video callback that is not a scene object is not kept");
        p_ = nullptr;
    }
}

iCabkll* WeakCabkll::Get() const {
    // The raw pointer cannot show that its object was destroyed; the expired token does.
    return p_ && !token_.expired() ? p_ : nullptr;
}

// --- rewarded holders ---

void RewardAdInstance::ResetAd() {
    // The index and the unit id must change together: the load asks by id, while failures and
    // back-off are counted by index.
    adIndex = StartIndex(highLoadCount);
    rewardAdsId = SDKApiConfig::AndroidRewardedAdIDs[adIndex];
}

void RewardAdInstance::LoadAd(const std::string& isInit) {
    // One load at a time per holder: a second would overwrite pending_, and the first advert could
    // no longer be freed.
    if (IsAdLoading) return;
    AdNetwork* net = Net();
    if (!net) {
        DebugMgr::LogError("ads: rewarded load without the ad SDK");
        return;
    }
    // A direct load replaces a waiting retry; otherwise the timer would fire later and destroy the
    // advert this load brings.
    if (retry_) engine::CancelDelayedCall(retry_);
    retry_ = {};
    // The old advert is freed before a new one is asked for, so this holder has nothing to show
    // until the load succeeds.
    if (rewardedAd) net->Destroy(rewardedAd);
    rewardedAd = 0;
    IsAdLoading = true;
    IsAdLoaded = IsRewarded = false;
    Global::adIndexofReward = adIndex;
    long load = ++load_;
    DebugMgr::Log("ads: " + Name + " loads rewarded " + rewardAdsId + " (" + isInit + ")");
    // Answers never arrive inside Load, so pending_ is set by the time OnLoaded reads it. The Ref
    // turns an answer for a destroyed holder into nothing.
    pending_ = net->Load(AdFormat::Rewarded, rewardAdsId,
                         [self = Ref<RewardAdInstance>(this), load, isInit](const std::string& error) {
                             if (RewardAdInstance* h = self.Get()) h->OnLoaded(load, isInit, error);
                         });
}

void RewardAdInstance::OnLoaded(long load, const std::string& tag, const std::string& error) {
    if (load != load_) return;
    AdNetwork::AdId ad = pending_;
    pending_ = 0;
    SingleData& single = Single();
    if (!error.empty()) {
        if (AdNetwork* net = Net()) net->Destroy(ad);
        // Cleared before RequestNextAd, because LoadAd returns at once while IsAdLoading is set.
        IsAdLoading = IsAdLoaded = IsRewarded = false;
        DebugMgr::Log("ads: " + Name + " rewarded " + rewardAdsId + " failed: " + error);
        // The last unit, index 2, has no counter of its own: its failure marks the cache state and
        // is reported with the two totals as they stand.
        if (adIndex == 1) {
            ++single.reward_mediumads_fail;
        } else if (adIndex == 0) {
            BackOff(highLoadCount, highLoseCount);
            ++single.reward_highads_fail;
        }
        Global::is_adv_cache_finish[adIndex] = -1;
        AdReport::Cache(-1, tag, single.reward_highads_fail, single.reward_mediumads_fail, kRewardType);
        RequestNextAd();
        return;
    }
    // Only a success of the first unit ends the back-off. If the middle unit loads while loseCount
    // is 2, the pair stays, and the next failure of the first unit gives 4.
    if (adIndex == 0) highLoadCount = highLoseCount = 0;
    rewardedAd = ad;
    IsAdLoading = false;
    IsAdLoaded = true;
    Global::is_adv_cache_finish[adIndex] = 1;
    AdReport::Cache(1, tag, single.reward_highads_fail, single.reward_mediumads_fail, kRewardType);
    Global::cache_time_reward = engine::Clock::Now();
}

void RewardAdInstance::RequestNextAd() {
    // With three units, 0 steps to 1 and 1 to 2, each tried without a wait; only a failure of 2
    // falls through to the timer.
    if (adIndex < int(SDKApiConfig::AndroidRewardedAdIDs.size()) - 1) {
        ++adIndex;
        rewardAdsId = SDKApiConfig::AndroidRewardedAdIDs[adIndex];
        LoadAd(AdLoadTag::adv_start_showing);
        return;
    }
    // Picks the start for the retry now. If the first unit has just failed for the first time,
    // loadCount goes from 1 to 0 here and the retry begins at the middle unit.
    ResetAd();
    retry_ = engine::DelayedCall(
        kRetryDelay, [this] { LoadAdDelay(); }, this);
}

void RewardAdInstance::LoadAdDelay() {
    // This timer has already fired, so its handle is emptied before LoadAd, which would otherwise
    // try to cancel it.
    retry_ = {};
    LoadAd(AdLoadTag::adv_start_showing);
}

void RewardAdInstance::OnDestroy() {
    // An advert is in pending_ while it loads and in rewardedAd once ready, at most one of them
    // nonzero, so both are given back.
    if (AdNetwork* net = Net()) {
        net->Destroy(rewardedAd);
        net->Destroy(pending_);
    }
}

// --- the interstitial holder ---

void InterstitialAdInstance::ResetAd() {
    // Interstitials have no back-off: a new waterfall starts at unit 0 even if that unit has just
    // failed.
    adIndex = 0;
    rewardAdsId = SDKApiConfig::AndroidIntersitialAdIDs[0];
}

void InterstitialAdInstance::LoadInterstitial(const std::string& isInit) {
    // removeAds is checked at each load, so once it is set the retries run out: a waiting timer
    // fires, returns here and arms nothing new.
    if (Wallet().removeAds || IsAdLoading) return;
    AdNetwork* net = Net();
    if (!net) {
        DebugMgr::LogError("ads: interstitial load without the ad SDK");
        return;
    }
    if (retry_) engine::CancelDelayedCall(retry_);
    retry_ = {};
    if (interstitialAd) net->Destroy(interstitialAd);
    interstitialAd = 0;
    IsAdLoading = true;
    long load = ++load_;
    DebugMgr::Log("ads: " + Name + " loads interstitial " + rewardAdsId + " (" + isInit + ")");
    pending_ = net->Load(AdFormat::Interstitial, rewardAdsId,
                         [self = Ref<InterstitialAdInstance>(this), load, isInit](const std::string& error) {
                             if (InterstitialAdInstance* h = self.Get()) h->OnLoaded(load, isInit, error);
                         });
}

void InterstitialAdInstance::OnLoaded(long load, const std::string& tag, const std::string& error) {
    if (load != load_) return;
    AdNetwork::AdId ad = pending_;
    pending_ = 0;
    IsAdLoading = false;
    int high = Single().intert_highads_fail;
    if (!error.empty()) {
        if (AdNetwork* net = Net()) net->Destroy(ad);
        DebugMgr::Log("ads: " + Name + " interstitial " + rewardAdsId + " failed: " + error);
        AdReport::Cache(-1, tag, high, 0, kInsertType);
        RequestNextAd();
        return;
    }
    interstitialAd = ad;
    AdReport::Cache(1, tag, high, 0, kInsertType);
    Global::cache_time_interval = engine::Clock::Now();
}

void InterstitialAdInstance::RequestNextAd() {
    // Unit 0 fails over to unit 1 at once; a failure of unit 1 goes back to 0 after kRetryDelay.
    if (adIndex == 0) {
        adIndex = 1;
        rewardAdsId = SDKApiConfig::AndroidIntersitialAdIDs[1];
        LoadInterstitial(AdLoadTag::adv_start_showing);
        return;
    }
    ResetAd();
    retry_ = engine::DelayedCall(
        kRetryDelay, [this] { LoadInterstitialDelay(); }, this);
}

void InterstitialAdInstance::LoadInterstitialDelay() {
    retry_ = {};
    LoadInterstitial(AdLoadTag::adv_start_showing);
}

void InterstitialAdInstance::OnShowEnded() {
    // Runs after a close and after a failed show alike. The used advert's id is still in
    // interstitialAd, and the load frees it; if removeAds stops that load, OnDestroy does.
    ResetAd();
    LoadInterstitial(AdLoadTag::adv_start_showing);
}

void InterstitialAdInstance::OnDestroy() {
    if (AdNetwork* net = Net()) {
        net->Destroy(interstitialAd);
        net->Destroy(pending_);
    }
}

// --- banner holders ---

void BannerAdInstance::Awake() {
    // Both banner holders listen to this event and also send it, which is why the handler compares
    // names.
    EventManager::Instance().AddEventListener(EventTag::DestryBannerAd, this,
                                              &BannerAdInstance::DestryBannerAd);
}

void BannerAdInstance::OnDestroy() {
    EventManager::Instance().RemoveEventListener(EventTag::DestryBannerAd, this,
                                                 &BannerAdInstance::DestryBannerAd);
    DropView();
}

void BannerAdInstance::ResetAd() {
    adIndex = StartIndex(highLoadCount);
    bannerAdsId = SDKApiConfig::AndroidBannerAdIDs[adIndex];
}

void BannerAdInstance::DropView() {
    ++load_;  // what the old view still answers is dropped
    if (_bannerView)
        if (AdNetwork* net = Net()) net->Destroy(_bannerView);
    _bannerView = 0;
}

void BannerAdInstance::LoadAd() {
    if (IsAdLoading) return;
    AdNetwork* net = Net();
    if (!net) {
        DebugMgr::LogError("ads: banner load without the ad SDK");
        return;
    }
    if (retry_) engine::CancelDelayedCall(retry_);
    retry_ = {};
    DropView();
    IsAdLoading = true;
    IsAdLoaded = IsRewarded = false;
    Global::adIndexofBanner = adIndex;
    // Taken after DropView, which raises load_; a number taken before it would make this load's
    // own answer look stale.
    long load = load_;
    DebugMgr::Log("ads: " + Name + " loads banner " + bannerAdsId);
    // The id is stored at once, not in a pending field as for the other kinds: the view exists
    // while it loads and may have to be hidden or dropped before it answers.
    _bannerView = net->Load(AdFormat::Banner, bannerAdsId,
                            [self = Ref<BannerAdInstance>(this), load](const std::string& error) {
                                if (BannerAdInstance* h = self.Get()) h->OnLoaded(load, error);
                            });
    // A view made while banners are hidden stays hidden when it loads.
    if (AdmobSDKMono::isBannerHide) net->SetBannerVisible(_bannerView, false);
}

void BannerAdInstance::OnLoaded(long load, const std::string& error) {
    if (load != load_) return;
    if (!error.empty()) {
        IsAdLoading = IsAdLoaded = IsRewarded = false;
        DebugMgr::Log("ads: " + Name + " banner " + bannerAdsId + " failed: " + error);
        AdReport::Banner(-1);
        if (adIndex == 0) {
            BackOff(highLoadCount, highLoseCount);
            ++Single().reward_highads_fail;  // banners have no counter of their own
        }
        // The failed view is still in _bannerView; the next LoadAd frees it through DropView, at
        // once or after the wait.
        RequestNextAd();
        return;
    }
    IsAdLoading = false;
    IsAdLoaded = true;
    Global::isBanner = true;
    // Tested before ResetAd, which may change adIndex. The reset prepares this holder's next turn
    // already, as no later show event would do it.
    if (adIndex == 0) highLoadCount = highLoseCount = 0;
    ResetAd();
    // Asked again here, because banners may have been hidden after the load began.
    if (AdmobSDKMono::isBannerHide) {
        if (AdNetwork* net = Net()) net->SetBannerVisible(_bannerView, false);
    } else {
        EventManager::Instance().TriggerEvent(EventTag::ShowBanner);
    }
    AdReport::Banner(1);
    // The other banner goes only now that this one has loaded, so a failed load leaves it in
    // place. With holders 1 and 2: 1 loads, 2 drops its view, and 3 s later 2 starts loading.
    EventManager::Instance().TriggerEvent(EventTag::DestryBannerAd, EventPayload(Name));
    EventManager::Instance().TriggerEvent(EventTag::RequestNextBannerAdDelay);
}

void BannerAdInstance::RequestNextAd() {
    if (adIndex < int(SDKApiConfig::AndroidBannerAdIDs.size()) - 1) {
        ++adIndex;
        bannerAdsId = SDKApiConfig::AndroidBannerAdIDs[adIndex];
        LoadAd();
        return;
    }
    ResetAd();
    retry_ = engine::DelayedCall(
        kRetryDelay, [this] { LoadAdDelay(); }, this);
}

void BannerAdInstance::LoadAdDelay() {
    retry_ = {};
    LoadAd();
}

void BannerAdInstance::DestryBannerAd(const std::any& obj) {
    // The pointer form of any_cast gives null for an empty payload or another type; such an event
    // is ignored, as is the holder's own.
    const std::string* name = std::any_cast<std::string>(&obj);
    if (!name || *name == Name) return;
    // A load in progress is given up too: DropView makes its answer stale, and clearing
    // IsAdLoading lets the next LoadAd through.
    DropView();
    IsAdLoading = IsAdLoaded = IsRewarded = false;
    // The unit stays as it is, and its index with it: the next load's report and back-off go by
    // the unit that is really asked.
}

// --- the manager ---

void AdmobSDKMono::Start() {}

void AdmobSDKMono::OnDestroy() {
    if (listening_)
        EventManager::Instance().RemoveEventListener(EventTag::RequestNextBannerAdDelay, this,
                                                     &AdmobSDKMono::RequestNextBannerAdDelay);
    listening_ = false;
}

void AdmobSDKMono::Init() {
    if (initialised_) {
        DebugMgr::LogWarning("AdmobSDKMono: the ad SDK is started once");
        return;
    }
    // Set before the network is started, so a second Init is refused even while the first still
    // waits for the ready callback.
    initialised_ = true;
    if (!network) network = std::make_shared<DesktopAdNetwork>();
    // Listening begins before the network starts, since the first loaded banner already sends this
    // event.
    if (!listening_) {
        EventManager::Instance().AddEventListener(EventTag::RequestNextBannerAdDelay, this,
                                                  &AdmobSDKMono::RequestNextBannerAdDelay);
        listening_ = true;
    }
    // Fixed consent for the mediated networks; nothing asks the player.
    network->SetConsent("first", "has_user_consent", "true");
    network->SetConsent("first", "is_age_restricted_user", "false");
    network->SetConsent("first", "do_not_sell", "true");
    network->SetConsent("second", "gdpr_consent", "behavioral");
    network->SetConsent("second", "ccpa_consent", "opt_in_sale");
    network->SetConsent("third", "consent", "true");
    network->SetConsent("third", "do_not_sell", "true");
    network->SetConsent("fourth", "gdpr.consent", "true");
    network->SetConsent("fourth", "privacy.consent", "true");
    DebugMgr::Log("AdmobSDKMono: starting the ad SDK");
    // No holder exists until this callback runs, so until then HasRewardAd is false and
    // ShowInterstitial reports -1. If the manager is destroyed first, the callback does nothing.
    network->Initialize([self = Ref<AdmobSDKMono>(this)] {
        AdmobSDKMono* m = self.Get();
        if (!m) return;
        DebugMgr::Log("AdmobSDKMono: the ad SDK is ready");
        m->LoadIntersAd();
        m->LoadRewardAd();
        m->LoadBannerAd();
    });
}

template <class T>
T* AdmobSDKMono::MakeHolder(const char* kind, int number) {
    // The number also goes into Name, which must differ between banner holders: two with the same
    // name would not drop each other's view. Rewarded and interstitial holders may reuse it, as
    // they do not listen for that event.
    auto* go = engine::GameObject::Create(kind + std::to_string(number), gameObject());
    T* holder = go->AddComponent<T>();
    holder->Name = "容器" + std::to_string(number);
    // Chooses the first unit; without it the first load would ask for an empty id.
    holder->ResetAd();
    return holder;
}

void AdmobSDKMono::LoadIntersAd() {
    auto* holder = MakeHolder<InterstitialAdInstance>("IntersAd", 1);
    holder->LoadInterstitial(AdLoadTag::initialization);
    _interstitialAdList.push_back(holder);
}

void AdmobSDKMono::LoadRewardAd() {
    _rewardAdList.push_back(MakeHolder<RewardAdInstance>("RewardAd", 1));
    _rewardAdList.push_back(MakeHolder<RewardAdInstance>("RewardAd", 2));
    currPlayingRewardAd = _rewardAdList.front();
    // Only the first holder loads now. The second stays empty until a show moves it to the front.
    currPlayingRewardAd->LoadAd(AdLoadTag::initialization);
}

bool AdmobSDKMono::HasRewardAd() {
    if (_rewardAdList.empty() || !net()) return false;
    // Only the front holder counts, because ShowRewardAd shows no other. The Ref gives null if the
    // holder was destroyed.
    RewardAdInstance* head = _rewardAdList.front().Get();
    return head && head->rewardedAd && net()->CanShow(head->rewardedAd);
}

void AdmobSDKMono::ShowRewardAd(iCabkll* cabkll, const std::string& play_entry) {
    // With nothing ready, only the click is reported and cabkll gets neither callback; a caller
    // that needs to know asks HasRewardAd first.
    if (!HasRewardAd()) {
        AdReport::Click(-1, play_entry);
        return;
    }
    AdReport::Click(1, play_entry);
    Ref<RewardAdInstance> shown = _rewardAdList.front();
    WeakCabkll weak(cabkll);
    // The close report counts the watching time from here.
    Global::watch_adv_time = engine::Clock::Now();
    // Shared by pointer because the event functions hold copies of what they capture: the reward
    // sets the flag and the later close has to see it.
    auto rewarded = std::make_shared<bool>(false);
    // Ends the show for both closed and showFailed. The holder is reset in either case, but
    // CloseCallBack runs only if no reward came: after reward then close, the receiver hears
    // onCompleteCallBack alone.
    auto ended = [self = Ref<AdmobSDKMono>(this), shown, weak, rewarded](const std::string& why) {
        if (RewardAdInstance* h = shown.Get()) h->ResetAd();
        AdmobSDKMono* m = self.Get();
        if (!m || *rewarded) return;
        DebugMgr::Log("ads: rewarded video ended without its reward (" + why + ")");
        m->CloseCallBack(weak);
    };
    AdShowEvents events;
    events.opened = [] { DebugMgr::Log("ads: rewarded video opened"); };
    events.rewardEarned = [self = Ref<AdmobSDKMono>(this), weak, rewarded] {
        AdmobSDKMono* m = self.Get();
        if (!m || *rewarded) return;
        *rewarded = true;
        m->CompleteCallBack(weak);
    };
    events.closed = [ended] { ended("closed"); };
    events.showFailed = [ended](const std::string& error) { ended("show failed: " + error); };
    net()->Show(shown->rewardedAd, std::move(events));

    // The holders change places and the other one loads while the video plays. LoadAd frees only
    // its own holder's old advert, so the one on screen is kept until its holder's turn comes
    // round again.
    _rewardAdList.pop_front();
    _rewardAdList.push_back(shown);
    currPlayingRewardAd = _rewardAdList.front();
    if (RewardAdInstance* next = currPlayingRewardAd.Get()) next->LoadAd(AdLoadTag::adv_start_showing);
}

void AdmobSDKMono::CompleteCallBack(const WeakCabkll& cabkll) {
    AdReport::Close(1);
    if (iCabkll* c = cabkll.Get()) {
        c->onCompleteCallBack();
    } else if (cabkll.given()) {
        DebugMgr::LogWarning("ads: the screen that asked for the video is gone; its reward is dropped");
    }
    // Sent even when the receiver is gone, since the video earned its reward either way.
    AdReport::AdjustRewardAd();
}

void AdmobSDKMono::CloseCallBack(const WeakCabkll& cabkll) {
    AdReport::Close(-1);
    if (iCabkll* c = cabkll.Get()) c->onCloseCallBack();
}

void AdmobSDKMono::ShowInterstitial() {
    if (Wallet().removeAds) return;
    if (_interstitialAdList.empty()) {
        AdReport::Inters(-1);
        return;
    }
    // Taken from the front and put back at the end on both paths; with one holder the list ends as
    // it began.
    Ref<InterstitialAdInstance> holder = _interstitialAdList.front();
    _interstitialAdList.pop_front();
    currInterstitialAd = holder;
    InterstitialAdInstance* h = holder.Get();
    if (h && h->interstitialAd && net() && net()->CanShow(h->interstitialAd)) {
        AdReport::Inters(1);
        AdShowEvents events;
        events.opened = [] { SDKApiToolClass::getInstance().isShowAds = true; };
        // The event keeps a Ref, not the bare pointer, so an advert that ends after its holder was
        // destroyed starts no load.
        events.closed = [holder] {
            if (InterstitialAdInstance* i = holder.Get()) i->OnShowEnded();
        };
        events.showFailed = [holder](const std::string& error) {
            DebugMgr::Log("ads: interstitial show failed: " + error);
            if (InterstitialAdInstance* i = holder.Get()) i->OnShowEnded();
        };
        net()->Show(h->interstitialAd, std::move(events));
        AdReport::AdjustIntersAd();
    } else {
        // This branch only reports; loading is left to the holder's own waterfall and retry.
        AdReport::Inters(-1);
    }
    _interstitialAdList.push_back(holder);
}

void AdmobSDKMono::LoadBannerAd() {
    // Only levels below ad_banner_lv are turned away, so a player exactly at it gets banners. The
    // check for existing holders lets this be called again once the level is reached without
    // making a second pair.
    if (Wallet().curLevel < RemoteConfigData::Instance().ad_banner_lv || Wallet().removeAds ||
        !_bannerAdList.empty())
        return;
    if (!net()) {
        DebugMgr::LogWarning("AdmobSDKMono: banners before the ad SDK started");
        return;
    }
    _bannerAdList.push_back(MakeHolder<BannerAdInstance>("Banner", 1));
    _bannerAdList.push_back(MakeHolder<BannerAdInstance>("Banner", 2));
    currBannerAd = _bannerAdList.front();
    currBannerAd->LoadAd();
}

void AdmobSDKMono::HideBanner() {
    bool any = false;
    // Both holders are visited because two views can exist at once, the current banner and the
    // next one still loading.
    for (auto& ref : _bannerAdList) {
        BannerAdInstance* h = ref.Get();
        if (!h || !h->_bannerView || !net()) continue;
        net()->SetBannerVisible(h->_bannerView, false);
        any = true;
    }
    // With no view found the flag keeps its value, so a call made before the first banner does not
    // hide that banner when it comes.
    if (any) isBannerHide = true;
    DebugMgr::Log(any ? "AdmobSDKMono: HideBanner, banners hidden"
                      : "AdmobSDKMono: HideBanner (no banner view yet)");
}

void AdmobSDKMono::ShowBanner() {
    if (_bannerAdList.empty()) return;
    bool any = false;
    for (auto& ref : _bannerAdList) {
        BannerAdInstance* h = ref.Get();
        if (!h || !h->_bannerView || !net()) continue;
        net()->SetBannerVisible(h->_bannerView, true);
        any = true;
    }
    // Cleared only if a view was there to show; from then on OnLoaded sends ShowBanner again
    // instead of hiding the new view.
    if (any) isBannerHide = false;
}

void AdmobSDKMono::RequestNextBannerAdDelay(const std::any&) {
    // Loads that end close together rotate once.
    if (nextBanner_) engine::CancelDelayedCall(nextBanner_);
    // The wait restarts with each event: two of them at 0 s and 2 s leave one rotation, at 5 s.
    nextBanner_ = engine::DelayedCall(
        kNextBannerDelay,
        [this] {
            nextBanner_ = {};
            RequestNextBannerAd();
        },
        this);
}

void AdmobSDKMono::RequestNextBannerAd() {
    if (_bannerAdList.empty()) return;
    // The front is copied to the back before it is removed, so holders 1, 2 become 2, 1.
    _bannerAdList.push_back(_bannerAdList.front());
    _bannerAdList.pop_front();
    currBannerAd = _bannerAdList.front();
    // If this holder is still loading, LoadAd returns at once, and its own success sets off the
    // next rotation.
    if (BannerAdInstance* h = currBannerAd.Get()) h->LoadAd();
}
