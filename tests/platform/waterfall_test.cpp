// The ad units' waterfalls over the fake clock: the two rewarded holders taking turns with their
// shared back-off, the interstitial facade and the banner's refresh.
#include <functional>

#include "AdWorld.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "platform/SdkTool.h"
#include "platform/TrevakSdk.h"

namespace {

using test::AdWorld;
// Drives the ad layer against a fake network that records loads and shows and is answered by hand,
// so a step decides whether a unit fills, fails or stays pending. A filled unit can be shown, the
// show's events end it, and the end resets its holder, which settles where that holder's next
// waterfall starts. The rewarded and the banner holders work in pairs, and their back-off counters
// are static, so a rewarded miss by one holder can move the start of the other. The checks read
// the recorded loads and shows, the log and the saved fail counters.
const std::string H = "tilehaven-rewarded-high", M = "tilehaven-rewarded-middle",
                  L = "tilehaven-rewarded-low";

class Waterfall : public AdWorld {
protected:
    // Searches from a log position taken earlier, so a line left by a previous step cannot satisfy
    // the check.
    bool LoggedSince(size_t from, const std::string& fragment) {
        const auto& lines = log().Lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) return true;
        return false;
    }
    void Answer(bool fills) { net->Answer(AdFormat::Rewarded, fills); }
    // Ends the show with "closed" or "failed"; another word would leave it open. The ASSERT leaves
    // only this helper, not the calling test. The events are copied out first because ending a
    // show runs ad code while they are in use.
    void ShowAndEnd(const char* how) {
        ads()->ShowRewardAd(nullptr, "row");
        ASSERT_FALSE(net->shows.empty());
        auto events = net->shows.back().events;
        if (std::string(how) == "closed") events.closed();
        if (std::string(how) == "failed") events.showFailed("refused");
    }
};

// One row per ResetAd: what happens up to it, whose reset it is, where that holder's next waterfall
// starts, the shared back-off pair after it, and the rewarded units asked for on the way.
TEST_F(Waterfall, RewardedHoldersAlternateAndShareTheBackOff) {
    struct Row {
        const char* step;
        std::function<void()> act;
        int holder;
        int index;
        // Static counters common to both holders, so they are compared after the reset of either
        // one.
        int loadCount, loseCount;
        // In order and for both holders together: one row can hold the rest of one waterfall and
        // the start of the other.
        std::vector<std::string> units;
        // Fragments that must appear during the row; neither their order nor their number is
        // checked.
        std::vector<std::string> reports;
    };
    // The rows are one continuous story, so they cannot be reordered or run alone. Holder 2 begins
    // at the high unit although holder 1 has just missed it, because its start was fixed at boot.
    // Its own miss makes the lose count 2, and its reset leaves a load count of 1; holder 1's next
    // reset brings that to 0 and starts at the middle unit once more.
    std::vector<Row> rows{
        {"both holders made; only the first loads", [&] { Boot(); }, 1, 0, 0, 0, {H}, {}},
        {"1: high and middle fail, low fills; shown; closed without reward",
         [&] {
             Answer(false);
             Answer(false);
             Answer(true);
             ShowAndEnd("closed");
         },
         1,
         1,
         0,
         1,
         {M, L, H},
         {"adv_cache -1 initialization 1 0 reward_adv", "adv_cache -1 adv_start_showing 1 1 reward_adv",
          "adv_cache 1 adv_start_showing 1 1 reward_adv", "click_reward_adv 1 row", "close_adv -1"}},
        {"2 (made before the back-off): high fails again, middle fills; shown; closed",
         [&] {
             Answer(false);
             Answer(true);
             ShowAndEnd("closed");
         },
         2,
         1,
         1,
         2,
         {M, M},
         {"adv_cache -1 adv_start_showing 2 1 reward_adv"}},
        {"1: middle fills; shown; the show fails",
         [&] {
             Answer(true);
             ShowAndEnd("failed");
         },
         1,
         1,
         0,
         2,
         {M},
         {"close_adv -1"}},
        {"2: middle and low fail, the waterfall is spent",
         [&] {
             Answer(false);
             Answer(false);
         },
         2,
         0,
         0,
         2,
         {L},
         {"adv_cache -1 adv_start_showing 2 2 reward_adv"}},
        {"60 s later: exactly one new load, from the first unit",
         [&] {
             // 59.5 s and then 1 s put the 60 s retry between the two checks. The row's unit list
             // {H} then proves that just one load came, and from the top.
             size_t before = net->loads.size();
             StepSeconds(59.5f);
             EXPECT_EQ(net->loads.size(), before) << "no load inside the 60 s";
             StepSeconds(1);
         },
         2,
         0,
         0,
         2,
         {H},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        // Both marks are taken before the step runs, so the row sees only its own loads and log
        // lines.
        size_t loadsBefore = net->loads.size();
        size_t logBefore = log().Lines().size();
        row.act();
        // Looked up after the step, since the first row's Boot is what makes the holders.
        RewardAdInstance* h = Rewarded(row.holder);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->adIndex, row.index);
        EXPECT_EQ(h->rewardAdsId, SDKApiConfig::AndroidRewardedAdIDs[row.index]);
        EXPECT_EQ(RewardAdInstance::highLoadCount, row.loadCount);
        EXPECT_EQ(RewardAdInstance::highLoseCount, row.loseCount);
        EXPECT_EQ(net->UnitsSince(loadsBefore, AdFormat::Rewarded), row.units);
        for (const auto& r : row.reports) EXPECT_TRUE(LoggedSince(logBefore, r)) << r;
    }
    SingleData& single = SaveManager::Instance().GetSingleData();
    // The high unit failed in the second and third rows, the middle one in the second and fifth.
    // The low unit's failure in the fifth row adds to neither counter.
    EXPECT_EQ(single.reward_highads_fail, 2);
    EXPECT_EQ(single.reward_mediumads_fail, 2);
}

TEST_F(Waterfall, ARewardWithoutACallerIsStillReportedAndAttributed) {
    ads()->ShowRewardAd(nullptr, "early");  // before the SDK started: a -1 report, nothing else
    EXPECT_EQ(Count("click_reward_adv -1 early"), 1);
    EXPECT_TRUE(net->shows.empty());
    Boot();
    Answer(true);
    SdkTool::Instance().ShowVideoAd("free_coin");
    ASSERT_EQ(net->shows.size(), 1u);
    // The order matters: the reward comes before the close, so the close finds the result already
    // reported as 1 and must not add a -1.
    net->shows[0].events.rewardEarned();
    net->shows[0].events.closed();
    EXPECT_EQ(Count("close_adv 1"), 1);
    EXPECT_EQ(Count("close_adv -1"), 0) << "a close after the reward is not a second report";
    EXPECT_EQ(Count("adjust k7rpwq"), 1);
}

// Each case: the interstitial facade from boot to one ShowInsertAd (and a close).
TEST_F(Waterfall, InterstitialFacade) {
    struct Case {
        const char* name;
        bool removeAds, boot;
        // The number of failed answers before the fill: 0 fills the first unit, 1 fails the first
        // and fills the second.
        int failsFirst;  // -1: no answer to the load
        bool close;
        size_t shows;
        // Reports must be counted exactly once over the whole case, boot included; absent ones not
        // at all.
        std::vector<std::string> reports, absent;
        std::vector<std::string> unitsAfterShow;
    };
    const std::string first = SDKApiConfig::AndroidIntersitialAdIDs[0];
    const std::string second = SDKApiConfig::AndroidIntersitialAdIDs[1];
    std::vector<Case> cases{
        {"adverts removed: nothing shown or loaded", true, true, -1, false, 0, {}, {"insert_adv"}, {}},
        {"empty queue (the SDK never started)",
         false,
         false,
         -1,
         false,
         0,
         {"report insert_adv -1"},
         {"adjust"},
         {}},
        {"ready: shown, with its reports",
         false,
         true,
         0,
         false,
         1,
         {"adv_cache 1 initialization 0 0 insert_adv", "report insert_adv 1", "adjust m5tnxd"},
         {"insert_adv -1"},
         {}},
        {"refused while loading: no new load",
         false,
         true,
         -1,
         false,
         0,
         {"report insert_adv -1"},
         {"adjust"},
         {}},
        {"second unit shown and closed: reload from the first unit",
         false,
         true,
         1,
         true,
         1,
         {"adv_cache -1 initialization 0 0 insert_adv", "adv_cache 1 adv_start_showing 0 0 insert_adv",
          "report insert_adv 1"},
         {},
         {first}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        log().Clear();
        // Set before Boot, so that start-up already sees the purchase and asks for no
        // interstitial.
        wallet().removeAds = c.removeAds;
        if (c.boot) Boot();
        if (c.failsFirst >= 0) {
            for (int i = 0; i < c.failsFirst; ++i) net->Answer(AdFormat::Interstitial, false);
            net->Answer(AdFormat::Interstitial, true);
        }
        // Marked after the answers, so the list holds only loads caused by the show or the close,
        // not the waterfall that led to them.
        size_t loadsBefore = net->loads.size();
        SdkTool::Instance().ShowInsertAd("");
        EXPECT_EQ(net->shows.size(), c.shows);
        // The guard keeps a missing show, already reported above, from indexing an empty list.
        if (c.close && !net->shows.empty()) {
            net->shows[0].events.opened();
            net->shows[0].events.closed();
            EXPECT_TRUE(SDKApiToolClass::getInstance().isShowAds);
        }
        for (const auto& r : c.reports) EXPECT_EQ(Count(r), 1) << r;
        for (const auto& r : c.absent) EXPECT_EQ(Count(r), 0) << r;
        EXPECT_EQ(net->UnitsSince(loadsBefore, AdFormat::Interstitial), c.unitsAfterShow);
        if (c.removeAds) {
            // Counts from the first load of the case, so it covers the loads at boot too, which
            // the check above leaves out.
            EXPECT_TRUE(net->UnitsSince(0, AdFormat::Interstitial).empty());
        }
        if (c.boot) {
            // Also holds where the show was refused, and where the advert is still open, so the
            // holder does not wait for the close to return.
            EXPECT_EQ(ads()->_interstitialAdList.size(), 1u) << "the holder is back in the queue";
        }
    }
}

// Counts the "ShowBanner" events it hears and ignores their payload.
class Ear : public engine::Component {
public:
    int heard = 0;
    void Hear(const std::any&) { ++heard; }
};

TEST_F(Waterfall, BannersReplaceEachOtherThreeSecondsAfterEachLoad) {
    Ear* ear = GameObject::Create("ear")->AddComponent<Ear>();
    EventManager::Instance().AddEventListener(EventTag::ShowBanner, ear, &Ear::Hear);

    // One below the first level with banners: at 10 Boot makes no holder, at 11 LoadBannerAd does.
    wallet().curLevel = 10;
    Boot();
    ads()->HideBanner();
    EXPECT_FALSE(AdmobSDKMono::isBannerHide) << "no banner view to hide yet";
    EXPECT_EQ(Banner(1), nullptr) << "below the banner level";

    wallet().curLevel = 11;
    // Two calls make two holders but ask for a single unit; the second holder stays idle until the
    // rotation reaches it.
    ads()->LoadBannerAd();
    ads()->LoadBannerAd();
    ASSERT_NE(Banner(1), nullptr);
    ASSERT_NE(Banner(2), nullptr);
    EXPECT_EQ(ads()->_bannerAdList.size(), 2u);
    EXPECT_EQ(net->UnitsSince(0, AdFormat::Banner),
              std::vector<std::string>{SDKApiConfig::AndroidBannerAdIDs[0]});

    // Kept now, because the holder's own id is back to 0 once the view has been replaced.
    AdNetwork::AdId first = Banner(1)->_bannerView;
    net->Answer(AdFormat::Banner, true);
    EXPECT_TRUE(Global::isBanner);
    EXPECT_EQ(ear->heard, 1);
    EXPECT_EQ(Count("banner_adv 1"), 1);
    // 2.9 s and then 0.2 s bracket the 3 s wait, which runs from the fill and not from the
    // request.
    StepSeconds(2.9f);
    EXPECT_EQ(net->UnitsSince(0, AdFormat::Banner).size(), 1u) << "the fresh banner waits 3 s";
    StepSeconds(0.2f);
    ASSERT_EQ(net->UnitsSince(0, AdFormat::Banner).size(), 2u);
    EXPECT_EQ(ads()->currBannerAd.Get(), Banner(2));

    AdNetwork::AdId fresh = Banner(2)->_bannerView;
    net->Answer(AdFormat::Banner, true);
    // The old view is checked after the new one has filled. Holder 1 is then free to take the
    // third load.
    EXPECT_TRUE(net->WasDestroyed(first)) << "only the newest banner stays";
    EXPECT_FALSE(net->WasDestroyed(fresh));
    EXPECT_EQ(Banner(1)->_bannerView, 0);
    StepSeconds(3.1f);
    ASSERT_EQ(net->UnitsSince(0, AdFormat::Banner).size(), 3u);
    EXPECT_EQ(ads()->currBannerAd.Get(), Banner(1));

    // Hidden now: the next banner loads hidden, sends no "ShowBanner", and the rotation goes on.
    ads()->HideBanner();
    EXPECT_TRUE(AdmobSDKMono::isBannerHide);
    EXPECT_FALSE(net->visible[fresh]);
    AdNetwork::AdId hidden = Banner(1)->_bannerView;
    net->Answer(AdFormat::Banner, true);
    EXPECT_FALSE(net->visible[hidden]);
    // Three banners have filled but only two events were heard, as the hidden one is silent; its
    // "banner_adv 1" report is still sent.
    EXPECT_EQ(ear->heard, 2);
    EXPECT_EQ(Count("banner_adv 1"), 3);
    StepSeconds(3.1f);
    EXPECT_EQ(net->UnitsSince(0, AdFormat::Banner).size(), 4u);
    ads()->ShowBanner();
    EXPECT_FALSE(AdmobSDKMono::isBannerHide);
    // The fourth load is still unanswered here, so it is the third banner, loaded while hidden,
    // that appears.
    EXPECT_TRUE(net->visible[hidden]);
    // The shared manager was given a plain pointer to the ear, so the test takes the listener off
    // itself.
    EventManager::Instance().RemoveEventListener(EventTag::ShowBanner, ear, &Ear::Hear);
}

TEST_F(Waterfall, AFailingHighBannerBacksOffWithoutRotating) {
    wallet().curLevel = 12;
    Boot();
    net->Answer(AdFormat::Banner, false);
    EXPECT_EQ(BannerAdInstance::highLoadCount, 1);
    // A banner miss is saved in the same field as a rewarded one.
    EXPECT_EQ(SaveManager::Instance().GetSingleData().reward_highads_fail, 1) << "the rewarded counter";
    EXPECT_EQ(Count("banner_adv -1"), 1);
    net->Answer(AdFormat::Banner, true);  // the middle unit, same holder
    EXPECT_EQ(
        net->UnitsSince(0, AdFormat::Banner),
        (std::vector<std::string>{SDKApiConfig::AndroidBannerAdIDs[0], SDKApiConfig::AndroidBannerAdIDs[1]}));
    // The miss set the load count to 1; the fill resets the holder, which uses that up and puts
    // its next start at index 1.
    EXPECT_EQ(Banner(1)->adIndex, 1) << "the next start of this holder skips the high unit once";
    EXPECT_EQ(BannerAdInstance::highLoadCount, 0);
    StepSeconds(3.1f);
    // The skip belongs to the first holder alone, so the second one asks for the high unit 3 s
    // after the fill.
    EXPECT_EQ(net->loads.back().unit, SDKApiConfig::AndroidBannerAdIDs[0]) << "the other holder reset before";
}

}  // namespace
