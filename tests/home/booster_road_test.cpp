// A level with a start booster end to end in the real scenes: from a save holding bombs, home's level
// button opens the start screen, a bomb is chosen and play tapped; the level starts with the bomb on
// its board and is won by swaps; the win screen's continue comes home to the next level, with the
// life spent on the start given back and the bomb charged once.
#include <gtest/gtest.h>

#include "../board/HintPlayer.h"
#include "HomeWorld.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "core/Utils.h"
#include "screens/StartLayer.h"
#include "screens/WinLayer.h"

namespace {

using engine::GameObject;

class BoosterRoad : public test::HomeWorld {
protected:
    static constexpr int kLevel = 11;  // no tutorial, no coins, no battle
    static constexpr int kBomb = 2;    // the start booster that places an area bomb

    static Booster& Bomb() { return SaveManager::Instance().GetTool(kBomb); }

    // The save an earlier run left: this level next, some lives, two bombs.
    void WriteSave(int lives, int bombs) {
        Wallet().curLevel = kLevel;
        Wallet().energy = lives;
        Bomb().num = bombs;
        Bomb().isUnLock = true;
        Bomb().isUnlimit = false;
        SaveManager::Instance().GetSingleData().unlimitOpen = false;
        SaveManager::Instance().SaveDataFile();
        SaveManager::ResetForTests();
    }

    static int Bombs(GameControl* gc) {
        int n = 0;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c)) n += e->m_specialType == SpecialType::Area_Clear;
        return n;
    }
};

TEST_F(BoosterRoad, ABombChosenAtTheStartIsOnTheBoardChargedOnceAndTheWinComesHomeToTheNextLevel) {
    const int lives = 3, bombs = 2;
    WriteSave(lives, bombs);
    Global::firstLogin = false;
    Progress().cicle_pack_start_day = Utils::GetWeekOfYear(engine::Clock::Now());  // no offer pop-up
    MainControl* home = Home();
    ASSERT_TRUE(home);
    ASSERT_EQ(Bomb().num, bombs);
    EXPECT_EQ(home->m_levelText->text, "Level " + std::to_string(kLevel));

    Tap(home->m_startBtn);
    StepSeconds(0.3f);
    GameObject* startObj = Global::UIRoot->Find("StartLayer");
    ASSERT_TRUE(startObj);
    auto* start = startObj->GetComponent<StartLayer>();
    EXPECT_EQ(start->lvTxt->text, "Level " + std::to_string(kLevel));
    Tap(start->toolBgs[kBomb - 1]);
    ASSERT_TRUE(start->isUse[kBomb - 1]);
    Tap(start->playBtn);
    EXPECT_EQ(Wallet().energy, lives - 1);

    ASSERT_TRUE(StepUntil([this] { return SceneName() == "GameScene" && GameControl::Instance.Get(); }, 5));
    GameControl* gc = GameControl::Instance.Get();
    EXPECT_EQ(Global::curLevel, kLevel);
    ASSERT_TRUE(StepUntil(
        [gc] { return !Global::bringBoosts[kBomb - 1] && gc->m_touchEnble && !gc->BringInRunning(); }, 12));
    ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled(); }, 5));
    EXPECT_EQ(Bombs(gc), 1);
    EXPECT_EQ(Bomb().num, bombs - 1);
    EXPECT_EQ(Wallet().energy, lives - 1);

    test::HintRun run = test::PlayByHints(gc, [this] { StepFrames(1); });
    ASSERT_TRUE(run.won) << run.stuck << " after " << run.moves << " moves";

    ASSERT_TRUE(StepUntil([] { return Global::UIRoot && Global::UIRoot->Find("WinLayer"); }, 30));
    auto* win = Global::UIRoot->Find("WinLayer")->GetComponent<WinLayer>();
    ASSERT_TRUE(StepUntil([win] { return win->isTouch; }, 10));
    EXPECT_EQ(Wallet().energy, lives);
    Tap(win->continueBtn);
    ASSERT_TRUE(StepUntil([this] { return SceneName() == "MainScene"; }, 5));
    ASSERT_TRUE(StepUntil([this] { return LogCount("MainScene entered") > 0; }, 3));
    StepSeconds(3);

    home = MainControl::Instance.Get();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->m_levelText->text, "Level " + std::to_string(kLevel + 1));
    EXPECT_EQ(Wallet().curLevel, kLevel + 1);
    EXPECT_EQ(Wallet().energy, lives);
    EXPECT_EQ(Bomb().num, bombs - 1);

    // The save's first return shows the decoration tutorial: a tap passes it. Then the level button
    // offers the next level.
    ASSERT_TRUE(StepUntil([] { return Global::UIRoot2->Find("GuideMaskPanel") != nullptr; }, 3));
    StepSeconds(0.5f);
    engine::UITest::Tap(engine::Vec2{360, 900});
    StepSeconds(1.5f);
    EXPECT_FALSE(Global::UIRoot2->Find("GuideMaskPanel"));
    Tap(home->m_startBtn);
    StepSeconds(0.3f);
    startObj = Global::UIRoot->Find("StartLayer");
    ASSERT_TRUE(startObj);
    EXPECT_EQ(startObj->GetComponent<StartLayer>()->lvTxt->text, "Level " + std::to_string(kLevel + 1));
    EXPECT_EQ(Bomb().num, bombs - 1);
    // And the game's own saves on the way hold the same.
    SaveManager::ResetForTests();
    EXPECT_EQ(Wallet().curLevel, kLevel + 1);
    EXPECT_EQ(Wallet().energy, lives);
    EXPECT_EQ(Bomb().num, bombs - 1);
}

}  // namespace
