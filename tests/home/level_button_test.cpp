// Where the level button leads: by level, last level, champion mode and room state.
#include <gtest/gtest.h>

#include "HomeWorld.h"
#include "core/Utils.h"

namespace {

// The wallet is filled before Home() is called, because the home screen reads the level and the
// champion state as it arrives.
class LevelButton : public test::HomeWorld {};

// Past the last level, champion mode goes by round: 3 opens ChampionStart and 20 the battle
// window. Without it an unfinished room opens the decoration list, and a finished one opens
// DecorFinish at four rooms or ChampionGuide from five. Up to level 21 neither champion mode nor
// rooms matter: level 10 in champion mode still opens its battle window.
TEST_F(LevelButton, RoutesByTheFirstMatchingRow) {
    struct Case {
        int level;
        bool champion;
        int round;
        bool roomDone;
        int rooms;
        const char* opens;
    };
    // The test config's last level is 21.
    const Case cases[] = {
        {22, true, 3, false, 0, "ChampionStart"}, {22, true, 20, false, 0, "PKStartLayer"},
        {40, false, 1, false, 0, "DecorLayer"},   {22, false, 1, true, 4, "DecorFinish"},
        {22, false, 1, true, 5, "ChampionGuide"}, {22, false, 1, true, 7, "ChampionGuide"},
        {21, false, 1, true, 5, "StartLayer"},    {20, false, 1, false, 0, "PKStartLayer"},
        {10, true, 3, false, 0, "PKStartLayer"},  {1, false, 1, false, 0, "StartLayer"},
        {19, false, 1, false, 0, "StartLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " champion " << c.champion << " round "
                                        << c.round << " rooms " << c.rooms);
        Global::firstLogin = false;
        Wallet().curLevel = c.level;
        Wallet().isChampion = c.champion;
        Wallet().championLv = c.round;
        Wallet().curChampionMonth = 3;  // the clock's month: no monthly reset
        Progress().cicle_pack_start_day = Utils::GetWeekOfYear(engine::Clock::Now());  // no offer pop-up
        MainControl* home = Home();
        ASSERT_TRUE(home);
        // These belong to the button of this home screen, so they can only be set once it exists,
        // and must be set before the tap that reads them.
        home->m_decorBtn->isCompleted = c.roomDone;
        home->m_decorBtn->roomCount = c.rooms;
        Tap(home->m_startBtn);
        StepFrames(2);
        // Comparing the whole list also proves that no second window opened beside the expected
        // one.
        EXPECT_EQ(Opened(), std::vector<std::string>{c.opens});
    }
}

TEST_F(LevelButton, TheStartScreenItOpensPlaysTheLevelForALife) {
    Global::firstLogin = false;
    Wallet().curLevel = 4;
    Wallet().energy = 3;
    MainControl* home = Home();
    ASSERT_TRUE(home);
    Tap(home->m_startBtn);
    StepSeconds(0.3f);
    engine::GameObject* start = Global::UIRoot->Find("StartLayer");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Find("bg/ribbon/title")->GetComponent<engine::Text>()->text, "Level 4");
    Tap(start->Find("bg/playRow/playBtn"));
    // The life is taken by the tap itself, before the scene has changed.
    EXPECT_EQ(Wallet().energy, 2);
    ASSERT_TRUE(StepUntil([this] { return SceneName() == "GameScene"; }, 3));
    EXPECT_EQ(Global::curLevel, 4);
}

TEST_F(LevelButton, ABattleLevelNamesItselfAndStillPlays) {
    Global::firstLogin = false;
    Wallet().curLevel = 10;
    MainControl* home = Home();
    ASSERT_TRUE(home);
    Tap(home->m_startBtn);
    StepSeconds(0.3f);
    engine::GameObject* start = Global::UIRoot->Find("PKStartLayer");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Find("bg/ribbon/title")->GetComponent<engine::Text>()->text, "Battle level 10");
    // The battle window has its play button directly under bg, not in a playRow as StartLayer
    // does.
    Tap(start->Find("bg/playBtn"));
    EXPECT_TRUE(StepUntil([this] { return SceneName() == "GameScene"; }, 3));
}

// The saved month is compared for being different, not for being older: with the clock in month 3,
// both 2 and 4 put round and count back to the start. Month 3 keeps round 7 and its count of 40.
TEST_F(LevelButton, ChampionModeShowsTheRoundAndANewMonthStartsItAgain) {
    struct Case {
        int savedMonth;
        int round;
        const char* label;
        int count;
    };
    for (Case c : {Case{3, 7, "Round 7", 40}, Case{2, 7, "Round 1", 0}, Case{4, 12, "Round 1", 0}}) {
        SCOPED_TRACE(c.savedMonth);
        Global::firstLogin = false;
        Wallet().curLevel = 30;
        Wallet().isChampion = true;
        Wallet().championLv = c.round;
        Wallet().championCount = 40;
        Wallet().championGet = 5;
        Wallet().curChampionMonth = c.savedMonth;
        // Taken before Home(), since the reset and its save happen on arrival.
        const int writes = SaveManager::Instance().writeCount();
        MainControl* home = Home();
        ASSERT_TRUE(home);
        EXPECT_EQ(home->m_levelText->text, c.label);
        EXPECT_EQ(Wallet().championCount, c.count);
        EXPECT_EQ(Wallet().curChampionMonth, 3);
        // Both sides are booleans, so this also fails if a visit in the same month writes a save
        // without need.
        EXPECT_EQ(SaveManager::Instance().writeCount() > writes, c.savedMonth != 3);
        // The reset restarts the rounds but does not leave champion mode, so its look is there in
        // all three cases.
        EXPECT_TRUE(home->championBg->activeSelf());
        EXPECT_TRUE(home->m_leftPanel->Find("ChampionBtn"));
    }
}

// Five lives is full and opens FreeLives0; with two, the tap leads to MoreLives.
TEST_F(LevelButton, TheLivesButtonOpensTheShopUnlessLivesAreFull) {
    struct Case {
        int lives;
        const char* opens;
    };
    for (Case c : {Case{2, "MoreLives"}, Case{5, "FreeLives0"}}) {
        Global::firstLogin = false;
        Wallet().curLevel = 3;
        Wallet().energy = c.lives;
        MainControl* home = Home();
        ASSERT_TRUE(home);
        Tap(home->m_livesBtn);
        StepFrames(2);
        EXPECT_EQ(Opened(), std::vector<std::string>{c.opens});
    }
}

}  // namespace
