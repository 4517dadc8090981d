// Login days, sessions and the daily start report over runs on a fake clock, and the fan-out's
// events around the analytics service's start-up check.
#include <gtest/gtest.h>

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

// Replaces every analytics service with one recorder, so calls to different services share a
// single ordered list.
class AnalyticsDays : public test::GameWorld {
protected:
    AnalyticsDays() {
        recorder = test::AnalyticsRecorder::Install();
        // This level is the 9 in the expected "day1=9" and "current_lev":9.
        SaveManager::Instance().GetWalletData().curLevel = 9;
    }

    // One start of the game as the boot does it: the service check (answered at once), the channel,
    // "open_app".
    void Run() {
        // Channel and service flag are reset while saved data and prefs stay, which is how a
        // second Run acts as a later launch of the same install. The check is answered before the
        // channel starts, since the fan-out sends nothing to the analytics service until it has
        // passed. Clearing the calls limits later assertions to this run.
        TrevakSdk::ResetForTests();
        FirebaseSdk::firebaseInitialized = false;
        Global::life_login_time = engine::Clock::Now();
        recorder->calls.clear();
        FirebaseSdk::initFirebase();
        recorder->FinishCheck(0);
        TrevakSdk::Instance().InitSDK();
        TrevakSdk::Instance().SetFristLoginGameEvent();
    }

    std::vector<std::string> DailyReports() const {
        std::vector<std::string> out;
        // The recorder stores the parameter as "name=value", so a report on the day after the
        // first launch reads "day1=9".
        for (const auto& c : recorder->calls)
            if (c.service == "analytics" && c.name == "level_user_start") out.push_back(c.json);
        return out;
    }

    std::shared_ptr<test::AnalyticsRecorder> recorder;
};

TEST_F(AnalyticsDays, LoginDaysAndTheDailyReportCountEachDayOnce) {
    struct Step {
        double hoursSinceFirst;
        const char* openApp;
        std::vector<std::string> daily;  // "level_user_start" parameters sent at this start
        int loginNum;
    };
    // total_login_day counts days with a launch, while the N in dayN is the distance from the
    // first day. At 73 hours day 2 was skipped, so the total is 3 but the report says day3. Hours
    // 2 and 29 fall on days already counted: no report, though total_login_num still rises.
    const Step steps[] = {
        {0, R"({"is_first_open":1,"total_login_day":1,"network":"WiFi"})", {}, 1},
        {2, R"({"is_first_open":-1,"total_login_day":1,"network":"WiFi"})", {}, 2},
        {26, R"({"is_first_open":-1,"total_login_day":2,"network":"WiFi"})", {"day1=9"}, 3},
        {29, R"({"is_first_open":-1,"total_login_day":2,"network":"WiFi"})", {}, 4},
        {24 * 3 + 1, R"({"is_first_open":-1,"total_login_day":3,"network":"WiFi"})", {"day3=9"}, 5},
        // The same day of the next year is another day.
        {24 * 365, R"({"is_first_open":-1,"total_login_day":4,"network":"WiFi"})", {"day365=9"}, 6},
    };
    const engine::DateTime first = engine::Clock::Now();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hoursSinceFirst);
        // Each time is set from the first launch, not from the previous step, so the hours in the
        // table do not add up.
        engine::Clock::Set(first.AddHours(s.hoursSinceFirst));
        Run();
        // Comparing the whole list also catches a second "open_app" in the same run.
        EXPECT_EQ(recorder->Events("open_app"), std::vector<std::string>{s.openApp});
        EXPECT_EQ(DailyReports(), s.daily);
        const SingleData& single = SaveManager::Instance().GetSingleData();
        EXPECT_EQ(single.total_login_num, s.loginNum);
        // The second login-day step of "open_app" finds the day counted.
        EXPECT_EQ(single.today_first_open, -1);
    }
    EXPECT_TRUE(engine::Prefs::HasKey("first_login_day"));
}

TEST_F(AnalyticsDays, AFirstLaunchTextThatNoLongerReadsBackSkipsTheDailyReport) {
    // Written under another culture.
    engine::Prefs::SetString("first_login_day", "14.03.2026 09:30:00");
    // With a readable first day, a launch three days on would send a day3 report, so an empty list
    // shows the date was rejected.
    engine::Clock::Advance(engine::TimeSpan(3, 0, 0, 0));
    Run();
    EXPECT_TRUE(DailyReports().empty());
    // The skipped report leaves no mark of its own, and the unreadable text is kept rather than
    // replaced by today's date.
    EXPECT_FALSE(engine::Prefs::HasKey("user_login_day"));
    EXPECT_EQ(engine::Prefs::GetString("first_login_day"), "14.03.2026 09:30:00");
}

TEST_F(AnalyticsDays, SessionsAddUpAndEachIsReportedOnce) {
    struct Session {
        int seconds;
        int totalAfter;
    };
    // Both sessions share one save: 600 seconds, then 95 more, give a stored total of 695.
    for (Session s : {Session{600, 600}, Session{95, 695}}) {
        Run();
        engine::Clock::Advance(s.seconds);
        // Drops the records of the start, leaving just what ending the session sends.
        recorder->calls.clear();
        TrevakSdk::Instance().SetEndGameEvent();
        // Losing focus and then quitting without coming back is the same session.
        TrevakSdk::Instance().SetEndGameEvent();
        // Two ending calls must yield one pair of records; a repeated pair would also add the
        // session to the total twice.
        EXPECT_EQ(recorder->CallNames(), (std::vector<std::string>{"EventData close_app", "TrevakUserAdd"}));
        EXPECT_EQ(recorder->Events("close_app"),
                  std::vector<std::string>{R"({"play_time":)" + std::to_string(s.seconds) +
                                           R"(,"current_lev":9})"});
        // The last record carries the running total, whereas play_time above covers this session
        // alone.
        EXPECT_EQ(recorder->calls.back().json,
                  R"({"total_session_time":)" + std::to_string(s.totalAfter) + "}");
        EXPECT_EQ(SaveManager::Instance().GetSingleData().total_login_time, s.totalAfter);
    }
}

TEST_F(AnalyticsDays, TheFanOutSendsOnlyOnceTheServicePassedItsCheck) {
    struct Case {
        const char* what;
        int status;  // -1: the check has not answered yet
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"before the check answers", -1, {}},
        {"after a failed check", 3, {}},
        {"after the check passed",
         0,
         {"LogEvent video_addLife", "LogEvent level_lose", "SetUserProperty isNew"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static and would carry over from an earlier case. An unanswered check is
        // simply replaced when initFirebase hands over the next one.
        FirebaseSdk::firebaseInitialized = false;
        recorder->calls.clear();
        FirebaseSdk::initFirebase();
        if (c.status >= 0) recorder->FinishCheck(c.status);
        UserEventSdk::Event("video_addLife", "level", 12);
        UserEventSdk::FailLevel(12);
        UserEventSdk::SetUserProperty("isNew", "true");
        std::vector<std::string> sent;
        // Calls to other services are left out, as the check governs the analytics service.
        for (const auto& call : recorder->calls)
            if (call.service == "analytics") sent.push_back(call.call + " " + call.name);
        EXPECT_EQ(sent, c.sent);
    }
    // Calls are cleared per case, so this reads the passing case; the log is not, so the failed
    // case's error is still there below.
    EXPECT_EQ(recorder->calls[0].json, "level=12");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "status 3"));
}

TEST_F(AnalyticsDays, APurchaseGoesToAttributionAndToTheSocialSdkWhenItIsUp) {
    for (bool socialReady : {true, false}) {
        recorder->socialReady = socialReady;
        recorder->calls.clear();
        UserEventSdk::AdjustPurchasing(4.99f);
        UserEventSdk::AdjustRewardAd();
        std::vector<std::string> sent;
        for (const auto& call : recorder->calls)
            sent.push_back(call.call + " " + call.name + " " + call.json);
        // Amounts are compared as text, so the float must be turned into its short decimal form:
        // 4.99f widened directly to double would print as 4.989999771118164.
        std::vector<std::string> want{"TrackEvent h8vbqe 4.99 USD"};
        if (socialReady) want.push_back("LogPurchase USD 4.99");
        // The trailing space stays because an event without revenue is recorded with an empty
        // summary.
        want.push_back("TrackEvent k7rpwq ");
        EXPECT_EQ(sent, want) << socialReady;
    }
}

TEST_F(AnalyticsDays, TheLoginButtonStoresTheUserIdOrTellsOfACancel) {
    // Success has to come first: the log keeps its lines between rounds, so an earlier cancel
    // would make the success round find the message too.
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        // Without this the id stored by the successful round would still be there in the cancelled
        // one.
        engine::Prefs::DeleteKey("UserId");
        recorder->loggedIn = false;
        recorder->loginSucceeds = succeeds;
        auto* go = engine::GameObject::Create("LoginButton");
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<FaceBookMgr>();
        button->logoutSp = engine::Sprite::Load("logout");
        StepFrames(1);
        button->Login();
        EXPECT_EQ(engine::Prefs::GetString("UserId"), succeeds ? "fb-42" : "");
        EXPECT_EQ(log().Contains("User cancelled login"), !succeeds);
        // The recorder answers the login inside the call, so the sprite can be checked without
        // stepping a frame. After a cancel the image keeps its initial null sprite.
        EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, succeeds ? button->logoutSp : nullptr);
        engine::Destroy(go);
    }
}

}  // namespace
