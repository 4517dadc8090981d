// The in-house channel's records as the bridge receives them: the fields of each report in their
// order, defaults left out, and the user records sent around them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnalyticsRecorder.h"
#include "core/GameWorld.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "platform/TrevakSdk.h"

namespace {

// Pins down each input the reports read, the player's profile, the wallet, the ad indexes and
// three past instants, so that the expected records can be written out as fixed text. The tests
// call InitSDK themselves, since one of them is about what happens before it.
class AnalyticsRecords : public test::GameWorld {
protected:
    AnalyticsRecords() {
        recorder = test::AnalyticsRecorder::Install();
        TrevakSdk::profile = [] { return TrevakSdk::Profile{"g-77", 0}; };
        WalletData& wallet = SaveManager::Instance().GetWalletData();
        // The level is 12 in the wallet and in Global alike, so current_lev comes out as 12
        // whichever of the two a report reads.
        wallet.curLevel = 12;
        // 1500 shows up in two forms: the event records carry the bucket 1001~2000, the user
        // record the plain number.
        wallet.coin = 1500;
        Global::curLevel = 12;
        Global::adIndexofReward = 1;
        Global::adIndexofBanner = 2;
        // The three instants are set back from one reading of the clock, which makes the durations
        // exact: 2 min 5 s gives 125 in level_begin, 45 s falls in the bucket 30~90s, and 31 s is
        // the watch time of close_adv.
        const engine::DateTime now = engine::Clock::Now();
        Global::life_login_time = now - engine::TimeSpan(0, 2, 5);
        Global::cache_time_reward = now - engine::TimeSpan(0, 0, 45);
        Global::watch_adv_time = now - engine::TimeSpan(0, 0, 31);
        // Only the first entry is 1. A close_adv that looked there would report 1 instead of the
        // expected -1.
        Global::is_adv_cache_finish = {1, -1, -1};
    }
    TrevakSdk& sdk() { return TrevakSdk::Instance(); }

    std::shared_ptr<test::AnalyticsRecorder> recorder;
};

TEST_F(AnalyticsRecords, EachReportHandsOverItsFieldsInOrder) {
    // One report made on a freshly started SDK, with the full list of calls it must cause. An
    // empty list means that the report must stay silent.
    struct Case {
        const char* what;
        std::function<void(TrevakSdk&)> report;
        // Every call the bridge gets, as "call name: json".
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"the first open_app",
         [](TrevakSdk& s) { s.SetFristLoginGameEvent(); },
         {R"(EventData open_app: {"is_first_open":1,"total_login_day":1,"network":"WiFi"})",
          R"(TrevakUserSetOnce: {"account_id":"g-77","device_id":"0123456789abcdef0123456789abcdef",)"
          R"("channel":"google play","area":"DE","first_login_time":"2026-03-14 09:30:00"})",
          "TrevakUserUpdate: null",
          R"(TrevakUserUpdate: {"team":-1,"team_id":-1,"last_login_time":"2026-03-14 09:27:55",)"
          R"("last_pay_time":"2023-01-01 05:22:17","current_coin":1500,"current_lev":12})",
          R"(TrevakUserAdd: {"total_login":1})"}},
        {"a level start",
         [](TrevakSdk& s) { s.SetLevelStartEvent(); },
         {R"(EventData level_begin: {"between_open_with_play_time":125,"current_lev":12})"}},
        {"a level won",
         [](TrevakSdk& s) { s.SetLevelEndEvent("level_win"); },
         {R"(EventData level: {"current_lev":12,"is_pay_player":-1,"result":"level_win",)"
          R"("current_coin":"1001~2000"})"}},
        {"the first click on a ready video",
         [](TrevakSdk& s) { s.SetClickRewardADSEvent(1, "shop_coin"); },
         {R"(EventData click_reward_adv: {"current_lev":12,"is_pay_player":-1,"current_coin":"1001~2000",)"
          R"("is_buy_no_adv":-1,"is_adv_play":1,"play_entry":"shop_coin","adv_value":"middle",)"
          R"("cache_time_interval":"30~90s"})",
          R"(TrevakUserAdd: {"total_ad_num":1})", R"(EventData reward_adv: {"is_first_play_adv":1})"}},
        {"a later click with no video ready",
         [](TrevakSdk& s) {
             // With this preference at 1 the reward_adv record of the case before is no longer
             // sent. Setting it here keeps the case from leaning on what the earlier click left
             // behind.
             engine::Prefs::SetInt("fristvideo", 1);
             s.SetClickRewardADSEvent(-1, "");
         },
         {R"(EventData click_reward_adv: {"current_lev":12,"is_pay_player":-1,"current_coin":"1001~2000",)"
          R"("is_buy_no_adv":-1,"is_adv_play":-1,"play_entry":"","adv_value":"middle",)"
          R"("cache_time_interval":"30~90s"})",
          R"(TrevakUserAdd: {"total_ad_num":1})"}},
        {"a video watched to its reward",
         [](TrevakSdk& s) { s.SetCloseRewardADS(1); },
         {R"(EventData close_adv: {"is_get_reward":1,"watch_adv_time":31,"is_adv_cache_finish":-1})",
          R"(TrevakUserAdd: {"total_ad_time":31})"}},
        {"a video closed early, taken anew at its show",
         [](TrevakSdk& s) {
             // Takes the start of the watch anew from the present clock, so the 12 seconds below
             // are reported and not the 31 of the fixture. Closing with -1 also sends no
             // total_ad_time. No case after this one expects a duration, so the advanced clock
             // does not upset them.
             s.SetWatchAdvTime();
             engine::Clock::Advance(12);
             s.SetCloseRewardADS(-1);
         },
         {R"(EventData close_adv: {"is_get_reward":-1,"watch_adv_time":12,"is_adv_cache_finish":-1})"}},
        {"an interstitial's cache for a reward video",
         [](TrevakSdk& s) { s.ADSCacheEvent(1, "home", 0, 3, "inter_adv"); },
         {R"(EventData adv_cache: {"adv_value":"high","is_adv_cache_finish":1,"cache_run_scene":"home",)"
          R"("high_adv_lose_counter":-1,"medium_adv_lose_counter":-1,"adv_type":"inter_adv"})"}},
        {"champion mode reports no level",
         [](TrevakSdk& s) {
             // Nothing in the loop puts this flag back, so the case stands last: a level report in
             // a case added after it would be silenced too.
             SaveManager::Instance().GetWalletData().isChampion = true;
             s.SetLevelStartEvent();
             s.SetLevelEndEvent("level_lose");
         },
         {}},
    };
    // The SDK starts over for each case, but the wallet, the preferences and the clock are set up
    // once by the fixture, so a change made inside one report can reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrevakSdk::ResetForTests();
        sdk().InitSDK();
        // Cleared after InitSDK, so that whatever the start itself sends is not counted as part of
        // the report.
        recorder->calls.clear();
        c.report(sdk());
        std::vector<std::string> sent;
        for (const auto& call : recorder->calls)
            sent.push_back(call.call + (call.name.empty() ? "" : " " + call.name) + ": " + call.json);
        // Comparing whole lists checks the order of the calls and that no extra one was made,
        // besides the text of each.
        EXPECT_EQ(sent, c.sent);
    }
}

// Leaves InitSDK out at first. Nothing may reach the bridge, yet the login day and the install
// flag must be stored, as they belong to the save and not to the service.
TEST_F(AnalyticsRecords, ReportsBeforeTheStartAreDroppedButCounted) {
    sdk().SetFristLoginGameEvent();
    sdk().SetLevelStartEvent();
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(SaveManager::Instance().GetSingleData().total_login_day, 1);
    EXPECT_EQ(engine::Prefs::GetInt("is_first_install"), 1);

    sdk().InitSDK();
    sdk().SetLevelStartEvent();
    // Exactly one: the level start made before InitSDK was dropped, not kept back and sent once
    // the SDK was running.
    EXPECT_EQ(recorder->Events("level_begin").size(), 1u);
}

TEST_F(AnalyticsRecords, ABrokenServiceNeverFailsTheCaller) {
    sdk().InitSDK();
    // Switched on only after InitSDK. Before the start the reports would be dropped, and the
    // failing call would not be reached.
    recorder->fail = true;
    EXPECT_NO_THROW(sdk().SetFristLoginGameEvent());
    EXPECT_NO_THROW(sdk().SetEndGameEvent());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the service failed"));
    // The bookkeeping went on without it.
    EXPECT_EQ(SaveManager::Instance().GetSingleData().total_login_day, 1);
    // The 2 min 5 s since life_login_time, in seconds.
    EXPECT_EQ(SaveManager::Instance().GetSingleData().total_login_time, 125);
}

TEST(AnalyticsJson, EveryStringIsEscapedAndAnEmptyOneIsKept) {
    struct Case {
        std::string value;
        std::string json;
    };
    const Case cases[] = {
        {"plain", R"({"result":"plain"})"},
        {"", R"({"result":""})"},
        {"say \"hi\"", R"({"result":"say \"hi\""})"},
        {"C:\\saves", R"({"result":"C:\\saves"})"},
        {"two\nlines\ttab", R"({"result":"two\nlines\ttab"})"},
        {std::string("bell\x07", 5), R"({"result":"bell\u0007"})"},
        {"caf\xc3\xa9", "{\"result\":\"caf\xc3\xa9\"}"},
        // Bytes that are not UTF-8 become U+FFFD rather than breaking the text.
        {"bad\xff", "{\"result\":\"bad\xef\xbf\xbd\"}"},
    };
    for (const Case& c : cases) {
        TrevakEventData data;
        data.result = c.value;
        EXPECT_EQ(ToTrevakJson(data), c.json);
        // Asks a parser as well, so the text is shown to be valid JSON and not merely equal to
        // what was typed above.
        EXPECT_TRUE(nlohmann::json::accept(ToTrevakJson(data)));
    }
    // A field that was never set is left out, unlike the empty string above, which was set and is
    // kept.
    EXPECT_EQ(ToTrevakJson(TrevakEventData{}), "{}");
    // The cast gives the null pointer the type of a user record. Its text, null, is the same as in
    // the bare TrevakUserUpdate of the first open_app.
    EXPECT_EQ(ToTrevakJson(static_cast<const TrevakUserData*>(nullptr)), "null");
    TrevakUserData revenue;
    // 4.99 has no exact float. Widened to double and printed in full it would read 4.98999977 and
    // so on, so the expected text holds only if the value is written at float precision.
    revenue.total_revenue = 4.99f;
    EXPECT_EQ(ToTrevakJson(&revenue), R"({"total_revenue":4.99})");
}

TEST(AnalyticsBuckets, CoinsAndSecondsFallInTheirBuckets) {
    // Coin buckets include their upper bound: 1000 is still in the first and 1001 opens the
    // second. They are not equally wide, as 9001 opens one of 3000, and past 15000 there is a
    // single open one.
    const std::pair<int, const char*> coins[] = {{0, "0~1000"},          {1000, "0~1000"},
                                                 {1001, "1001~2000"},    {9001, "9001~12000"},
                                                 {15000, "12001~15000"}, {15001, ">15000"}};
    for (auto [c, bucket] : coins) EXPECT_EQ(TrevakSdk::GetStringCoinData(c), bucket) << c;
    // The edges are not all alike: 30 stays in the lower bucket, while 90 and 180 already belong
    // to the upper one.
    const std::pair<int, const char*> seconds[] = {{0, "0~30s"},   {30, "0~30s"},   {31, "30~90s"},
                                                   {89, "30~90s"}, {90, "90~180s"}, {180, ">180s"}};
    for (auto [s, bucket] : seconds) EXPECT_EQ(TrevakSdk::GetTimeIntervalOfString(s), bucket) << s;
}

}  // namespace
