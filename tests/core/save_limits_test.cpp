// Saves edited by hand: the file has no checksum, so every saved count and time may hold anything.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "core/LifeManager.h"
#include "core/LifeMgr.h"
#include "core/SaveLimits.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "support/World.h"

namespace {

using namespace SaveLimits;

class SaveLimitsTest : public test::World {
protected:
    // Writes the record as `edit` leaves it and reads it back, as the next run of the game would.
    SaveManager& LoadEdited(const std::function<void(SaveData&)>& edit) {
        // The record passes through the file: a new manager is given first-game data, edited and
        // saved, then dropped, so that the next one has to read what was written.
        SaveManager::ResetForTests();
        SaveManager& s = SaveManager::Instance();
        s.InitFirstGameData();  // not the file the case before left
        edit(s.saveData());
        // If the write failed, the reload would see an older file or none, and the case would
        // judge the wrong record.
        EXPECT_TRUE(s.SaveDataFile());
        SaveManager::ResetForTests();
        SaveManager& again = SaveManager::Instance();
        // The result is not needed. The call makes sure the record is loaded, and so clamped and
        // logged, before the manager is handed back.
        again.saveData();
        return again;
    }
    // The count covers the whole log so far, so callers take it before and after a load and
    // compare the two.
    int ClampLines() {
        int n = 0;
        // The comparison yields 0 or 1, so a line counts once even if it holds the phrase twice.
        for (auto& l : log().Lines()) n += l.text.find("out of range, clamped") != std::string::npos;
        return n;
    }
    static int64_t NowSeconds() { return LifeManager::NowSeconds(); }
};

TEST_F(SaveLimitsTest, OutOfRangeValuesLoadClampedWithOneLogLine) {
    struct Case {
        const char* field;
        // The edit writes straight into the record and so bypasses the limits that the manager's
        // own methods apply.
        std::function<void(SaveData&)> edit;
        std::function<int64_t(SaveData&)> read;
        int64_t expected;
    };
    // Counts below zero load as 0 and those above the maximum load as the maximum. Saved moments
    // too far ahead come back to the present, and singleData.unlimitTime may keep
    // kClockSlackSeconds beyond it. The last case writes two hours from now and expects the start
    // time plus 7200 seconds, so the clock must not move while the loop runs; no frames are
    // stepped for that reason.
    const Case cases[] = {
        {"walletData.coin", [](SaveData& d) { d.walletData->coin = INT_MAX; },
         [](SaveData& d) { return d.walletData->coin; }, kMaxCoin},
        {"walletData.coin", [](SaveData& d) { d.walletData->coin = INT_MIN; },
         [](SaveData& d) { return d.walletData->coin; }, 0},
        {"walletData.energy", [](SaveData& d) { d.walletData->energy = INT_MAX; },
         [](SaveData& d) { return d.walletData->energy; }, kMaxLives},
        {"walletData.energy", [](SaveData& d) { d.walletData->energy = -3; },
         [](SaveData& d) { return d.walletData->energy; }, 0},
        {"walletData.tool_game_1.num", [](SaveData& d) { d.walletData->tool_game_1->num = INT_MAX; },
         [](SaveData& d) { return d.walletData->tool_game_1->num; }, kMaxBooster},
        {"walletData.tool_bring_3.num", [](SaveData& d) { d.walletData->tool_bring_3->num = INT_MIN; },
         [](SaveData& d) { return d.walletData->tool_bring_3->num; }, 0},
        {"walletData.tool_double_reward.continueCount",
         [](SaveData& d) { d.walletData->tool_double_reward->continueCount = INT_MAX; },
         [](SaveData& d) { return d.walletData->tool_double_reward->continueCount; }, kMaxUnlimitSeconds},
        {"walletData.tool_bring_2.unlimitTime",
         [](SaveData& d) { d.walletData->tool_bring_2->unlimitTime = engine::DateTime::MaxValue(); },
         [](SaveData& d) { return LifeManager::ToSeconds(d.walletData->tool_bring_2->unlimitTime); },
         LifeManager::ToSeconds(StartTime())},
        {"singleData.unlimitNum", [](SaveData& d) { d.singleData->unlimitNum = INT_MAX; },
         [](SaveData& d) { return d.singleData->unlimitNum; }, kMaxUnlimitSeconds},
        {"singleData.unlimitNum", [](SaveData& d) { d.singleData->unlimitNum = INT_MIN; },
         [](SaveData& d) { return d.singleData->unlimitNum; }, 0},
        {"singleData.unlimitTime", [](SaveData& d) { d.singleData->unlimitTime = LLONG_MAX; },
         [](SaveData& d) { return d.singleData->unlimitTime; },
         LifeManager::ToSeconds(StartTime()) + kClockSlackSeconds},
        {"singleData.unlimitTime", [](SaveData& d) { d.singleData->unlimitTime = LLONG_MIN; },
         [](SaveData& d) { return d.singleData->unlimitTime; }, 0},
        {"singleData.lastTime", [](SaveData& d) { d.singleData->lastTime = engine::DateTime::MaxValue(); },
         [](SaveData& d) { return LifeManager::ToSeconds(d.singleData->lastTime); },
         LifeManager::ToSeconds(StartTime())},
        // In range: kept, nothing logged.
        {nullptr, [](SaveData& d) { d.walletData->coin = kMaxCoin; },
         [](SaveData& d) { return d.walletData->coin; }, kMaxCoin},
        {nullptr, [](SaveData& d) { d.walletData->energy = 7; },
         [](SaveData& d) { return d.walletData->energy; }, 7},
        {nullptr,
         [](SaveData& d) { d.walletData->tool_game_4->unlimitTime = engine::Clock::Now().AddHours(2); },
         [](SaveData& d) { return LifeManager::ToSeconds(d.walletData->tool_game_4->unlimitTime); },
         LifeManager::ToSeconds(StartTime()) + 7200},
    };
    for (const Case& c : cases) {
        // A null field marks a value within range, which needs a label of its own because a null
        // pointer cannot become a string.
        std::string what = c.field ? c.field : "in range";
        int before = ClampLines();
        SaveManager& s = LoadEdited(c.edit);
        EXPECT_EQ(c.read(s.saveData()), c.expected) << what;
        // A clamped field logs exactly one line, so this also catches a second field being changed
        // by accident, or one value being reported twice.
        EXPECT_EQ(ClampLines() - before, c.field ? 1 : 0) << what;
        if (c.field) {
            EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, c.field)) << what;
        }
    }
}

TEST_F(SaveLimitsTest, GrantsAndSpendsStopAtTheEndsOfTheirRanges) {
    // Each case runs on a new manager: reach it afresh.
    auto s = [] { return &SaveManager::Instance(); };
    auto l = [] { return &LifeManager::Instance(); };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<int64_t()> read;
        int64_t expected;
    };
    // Most actions run twice: the first brings the value to its end, and the second starts from
    // there, where plain int arithmetic could overflow. UseLife(INT_MIN) spends a negative amount,
    // and negating INT_MIN does not fit an int. It ends at kMaxLives, while AddLife stops at
    // LifeRules::Max_Life.
    const Case cases[] = {
        {"coins up", [=] { s()->AddCoin(INT_MAX), s()->AddCoin(INT_MAX); },
         [=] { return s()->GetWalletData().coin; }, kMaxCoin},
        {"coins down", [=] { s()->AddCoin(INT_MIN), s()->AddCoin(INT_MIN); },
         [=] { return s()->GetWalletData().coin; }, 0},
        {"booster up", [=] { s()->AddTool(4, INT_MAX), s()->AddTool(4, INT_MAX); },
         [=] { return s()->GetTool(4).num; }, kMaxBooster},
        {"booster spent", [=] { s()->UseTool(5, INT_MAX), s()->UseTool(5, INT_MAX); },
         [=] { return s()->GetTool(5).num; }, 0},
        {"unlimited booster", [=] { s()->SetToolUnlimit(1, INT_MAX), s()->SetToolUnlimit(1, INT_MAX); },
         [=] { return s()->GetTool(1).continueCount; }, kMaxUnlimitSeconds},
        {"unlimited booster reward",
         [=] {
             // Negative rewards are minutes, and INT_MIN of them makes far more seconds than an
             // int can hold, so the limit must apply before the result is narrowed. Both entries
             // name TNT, so the second adds to a time already full.
             s()->SaveRewardData({{RewardType::TNT, INT_MIN}, {RewardType::TNT, INT_MIN}});
         },
         [=] { return s()->GetTool(2).continueCount; }, kMaxUnlimitSeconds},
        {"coin reward",
         [=] {
             // Both coin entries are in one list, so their sum passes INT_MAX within a single
             // call.
             s()->SaveRewardData({{RewardType::Coin, INT_MAX}, {RewardType::Coin, INT_MAX}});
         },
         [=] { return s()->GetWalletData().coin; }, kMaxCoin},
        {"lives up", [=] { l()->AddLife(INT_MAX); }, [=] { return s()->GetWalletData().energy; },
         LifeRules::Max_Life},
        {"lives spent", [=] { l()->UseLife(INT_MAX), l()->UseLife(INT_MAX); },
         [=] { return s()->GetWalletData().energy; }, 0},
        {"lives spent backwards", [=] { l()->UseLife(INT_MIN); }, [=] { return s()->GetWalletData().energy; },
         kMaxLives},
        {"unlimited lives", [=] { l()->SetUnlimit(INT_MAX), l()->SetUnlimit(INT_MAX); },
         [=] { return s()->GetSingleData().unlimitNum; }, kMaxUnlimitSeconds},
        {"unlimited lives reward",
         [=] {
             // Unlimited lives are kept in singleData.unlimitNum and not in a booster's
             // continueCount, but they stop at the same limit.
             s()->SaveRewardData({{RewardType::limitLife, INT_MIN}, {RewardType::limitLife, INT_MIN}});
         },
         [=] { return s()->GetSingleData().unlimitNum; }, kMaxUnlimitSeconds},
    };
    for (const Case& c : cases) {
        // Dropping the manager keeps the counts one case has changed in memory out of the next.
        SaveManager::ResetForTests();
        c.act();
        EXPECT_EQ(c.read(), c.expected) << c.what;
    }
}

// The lives counter starts on what such a save leaves: no lives taken, no time past the longest period.
TEST_F(SaveLimitsTest, LivesCounterStartsSaneOnAnEditedSave) {
    struct Case {
        const char* what;
        std::function<void(SaveData&)> edit;
        const char* lives;
        const char* time;
    };
    // A refill clock in the future, whether by a day or at the largest date, must not lengthen the
    // wait: both cases show one full period of 20:00. The endless unlimited time is cut to 2184
    // hours, which is 91 days or 7862400 seconds.
    const Case cases[] = {
        {"refill clock far ahead",
         [](SaveData& d) {
             // Two lives leave some to refill, so the counter has a time to show.
             d.walletData->energy = 2;
             d.singleData->lastTime = engine::DateTime::MaxValue();
         },
         "2", "20:00"},
        {"refill clock a day ahead",
         [](SaveData& d) {
             d.walletData->energy = 2;
             d.singleData->lastTime = engine::Clock::Now().AddDays(1);
         },
         "2", "20:00"},
        {"unlimited lives without end",
         [](SaveData& d) {
             // The flag is set along with both numbers, so the counter has unlimited lives to show
             // and its time comes from the clamped values.
             d.singleData->unlimitOpen = true;
             d.singleData->unlimitTime = LLONG_MAX;
             d.singleData->unlimitNum = INT_MAX;
         },
         "5", "2184:00:00"},
    };
    for (const Case& c : cases) {
        // The returned manager is not needed here, as the counter works on the current instance,
        // which this call has just replaced.
        LoadEdited(c.edit);
        auto* root = engine::GameObject::CreateUI("LifeBar");
        auto* m = root->AddComponent<LifeMgr>();
        // Both texts are set by hand before the first frame, because the counter writes to them
        // once it runs.
        m->lifeTxt = engine::GameObject::CreateUI("life", root)->AddComponent<engine::Text>();
        m->timeTxt = engine::GameObject::CreateUI("time", root)->AddComponent<engine::Text>();
        StepFrames(1);
        EXPECT_EQ(m->lifeTxt->text, c.lives) << c.what;
        EXPECT_EQ(m->timeTxt->text, c.time) << c.what;
        // The root takes its two texts with it, and the frame completes the removal, so no old
        // counter is still running when the next save is loaded.
        engine::Destroy(root);
        StepFrames(1);
    }
}

}  // namespace
