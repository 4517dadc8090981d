// The offer buttons of the week or month: which visits show a button, which reset the offer's key
// (saved) and queue its pop-up, around the end of a week under a Sunday-first and a Monday-first
// culture.
#include <gtest/gtest.h>

#include <memory>

#include "HomeWorld.h"
#include "core/Utils.h"
#include "engine/Culture.h"
#include "home/HomeHooks.h"

namespace {

using engine::DateTime;

// Weeks start on Monday and the first week of the year has four days.
class MondayFirst : public engine::EnUSCulture {
public:
    std::string Name() const override { return "test-monday"; }
    engine::CalendarWeekRule WeekRule() const override { return engine::CalendarWeekRule::FirstFourDayWeek; }
    engine::DayOfWeek FirstDayOfWeek() const override { return engine::DayOfWeek::Monday; }
};

class Offers : public test::HomeWorld {
protected:
    Offers() : oldTeam_(HomeHooks::teamId) {
        HomeHooks::teamId = [] { return 7; };
    }
    ~Offers() override {
        HomeHooks::teamId = oldTeam_;
        engine::Culture::SetCurrent(nullptr);
    }
    struct Visit {
        DateTime day;
        bool button;
        int resetTo;  // the key the visit writes; 0: no reset
    };
    // Visits home on each day in turn and checks one offer's button, key and pop-up.
    void Run(const char* what, int level, const std::vector<Visit>& visits, const char* button,
             const char* pop, int GameProgress::*key) {
        for (const Visit& v : visits) {
            SCOPED_TRACE(testing::Message() << what << " on " << v.day.ToString() << " ("
                                            << engine::Culture::Current().Name() << ")");
            engine::Clock::Set(v.day);
            Global::firstLogin = false;
            Wallet().curLevel = level;
            const int before = Progress().*key;
            const int queued = LogCount(std::string("AddPopList: ") + pop);
            const int writes = SaveManager::Instance().writeCount();
            MainControl* home = Home();
            ASSERT_TRUE(home);
            engine::GameObject* side =
                std::string(button) == "CarnieRewardBtn" ? home->m_leftPanel : home->m_rightPanel;
            EXPECT_EQ(side->Find(button) != nullptr, v.button);
            EXPECT_EQ(Progress().*key, v.resetTo ? v.resetTo : before);
            EXPECT_EQ(LogCount(std::string("AddPopList: ") + pop) - queued, v.resetTo ? 1 : 0);
            StepSeconds(0.2f);
            if (v.resetTo) {
                EXPECT_GT(SaveManager::Instance().writeCount(), writes);
            }
        }
    }
    static DateTime Day(int d) { return DateTime(2026, 3, d, 10, 0, 0); }  // 13 is a Friday

private:
    int (*oldTeam_)();
};

TEST_F(Offers, TeamPacksKeyOnTheWeekOfTomorrow) {
    // Sunday-first: Saturday, Sunday and Monday all belong to tomorrow's week 12: one reset.
    Run("team", 30,
        {{Day(13), false, 0},
         {Day(14), true, 12},
         {Day(15), true, 0},
         {Day(16), true, 0},
         {Day(17), false, 0}},
        "TeamPackBtn", "TeamPack", &GameProgress::team_start_day);
    // Monday-first: Saturday takes the old week's key, Sunday resets again.
    Progress().team_start_day = 0;
    engine::Culture::SetCurrent(std::make_shared<MondayFirst>());
    Run("team", 30,
        {{Day(13), false, 0},
         {Day(14), true, 11},
         {Day(15), true, 12},
         {Day(16), true, 0},
         {Day(17), false, 0}},
        "TeamPackBtn", "TeamPack", &GameProgress::team_start_day);
}

TEST_F(Offers, TeamPacksNeedATeam) {
    HomeHooks::teamId = [] { return 0; };
    Run("no team", 30, {{Day(14), false, 0}}, "TeamPackBtn", "TeamPack", &GameProgress::team_start_day);
    HomeHooks::teamId = [] { return 7; };
    Run("low level", 29, {{Day(14), false, 0}}, "TeamPackBtn", "TeamPack", &GameProgress::team_start_day);
}

TEST_F(Offers, TheCirclePackResetsOnTheFirstVisitOfEachWeek) {
    Run("circle", 15, {{Day(14), true, 11}, {Day(14), true, 0}, {Day(15), true, 12}, {Day(16), true, 0}},
        "CirclePackBtn", "CirclePack", &GameProgress::cicle_pack_start_day);
    Progress().cicle_pack_start_day = 0;
    engine::Culture::SetCurrent(std::make_shared<MondayFirst>());
    Run("circle", 15, {{Day(14), true, 11}, {Day(15), true, 0}, {Day(16), true, 12}}, "CirclePackBtn",
        "CirclePack", &GameProgress::cicle_pack_start_day);
    Run("circle", 14, {{Day(23), false, 0}}, "CirclePackBtn", "CirclePack",
        &GameProgress::cicle_pack_start_day);
}

TEST_F(Offers, TheSpyglassDayRunsMondayToThursday) {
    Progress().carnie_open = true;
    Progress().carnie_reward_index = 2;
    Run("spyglass", 17, {{Day(15), false, 0}}, "CarnieRewardBtn", "CarnieReward",
        &GameProgress::carnie_start_day);
    EXPECT_FALSE(Progress().carnie_open);
    Progress().carnie_reward_index = 2;
    Run("spyglass", 17, {{Day(16), true, 12}, {Day(19), true, 0}, {Day(20), false, 0}}, "CarnieRewardBtn",
        "CarnieReward", &GameProgress::carnie_start_day);
    EXPECT_EQ(Progress().carnie_reward_index, 0);
    Run("spyglass", 16, {{Day(23), false, 0}}, "CarnieRewardBtn", "CarnieReward",
        &GameProgress::carnie_start_day);
}

TEST_F(Offers, TheMonthlyPackKeysOnTheMonthNumberAlone) {
    // Set up in March of an earlier year: the same month number does not reset.
    Progress().grandpa_start_month = 3;
    Progress().grandpaPackIndex = 2;
    Run("monthly", 64, {{Day(16), true, 0}, {Day(14), false, 0}}, "GrandpaPackBtn", "GrandaPack",
        &GameProgress::grandpa_start_month);
    EXPECT_EQ(Progress().grandpaPackIndex, 2);
    Run("monthly", 64, {{DateTime(2026, 4, 6, 10, 0, 0), true, 4}}, "GrandpaPackBtn", "GrandaPack",
        &GameProgress::grandpa_start_month);
    EXPECT_EQ(Progress().grandpaPackIndex, 0);
    Progress().grandpaPackIndex = 5;  // every offer of the month bought
    Run("monthly", 64, {{DateTime(2026, 4, 7, 10, 0, 0), false, 0}}, "GrandpaPackBtn", "GrandaPack",
        &GameProgress::grandpa_start_month);
}

}  // namespace
