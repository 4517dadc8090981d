// One level end to end in the real scenes: a first run boots into level 1, plays it by swaps (the
// tutorial's swap first, when the level shows one), continues from the win screen, and comes home to
// the coins flying in, the decoration tutorial and the level button on level 2.
#include <gtest/gtest.h>

#include "../board/HintPlayer.h"
#include "HomeWorld.h"
#include "board/GameControl.h"
#include "core/StartScene.h"
#include "screens/WinLayer.h"

namespace {

using engine::GameObject;

class Road : public test::HomeWorld {
protected:
    // The swap the level's tutorial points at: its two marked cells, side by side.
    static bool TutorialSwap(GameControl* gc) {
        if (!gc->GuideSwitch) return false;
        for (int r = 0; r < board::kMaxWidth; ++r)
            for (int c = 0; c < board::kMaxHeight; ++c) {
                if (!gc->Guide_Arr[r][c]) continue;
                const int next[][2] = {{r + 1, c}, {r, c + 1}};
                for (const auto& n : next) {
                    if (n[0] >= board::kMaxWidth || n[1] >= board::kMaxHeight || !gc->Guide_Arr[n[0]][n[1]])
                        continue;
                    if (Element* e = gc->ElementAt(r, c)) {
                        gc->SwapElement(e, n[0], n[1]);
                        return true;
                    }
                }
            }
        return false;
    }
};

TEST_F(Road, BootPlayLevelOneWinAndComeHomeToLevelTwo) {
    engine().LoadScene(StartScene::sceneName);
    ASSERT_TRUE(StepUntil([this] { return SceneName() == "GameScene" && GameControl::Instance.Get(); }, 5));
    GameControl* gc = GameControl::Instance.Get();
    EXPECT_EQ(Global::curLevel, 1);
    ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled(); }, 5));
    StepSeconds(0.5f);  // the loading screen has gone
    if (TutorialSwap(gc)) StepFrames(1);
    test::HintRun run = test::PlayByHints(gc, [this] { StepFrames(1); });
    ASSERT_TRUE(run.won) << run.stuck << " after " << run.moves << " moves";

    ASSERT_TRUE(StepUntil([] { return Global::UIRoot && Global::UIRoot->Find("WinLayer"); }, 30));
    auto* win = Global::UIRoot->Find("WinLayer")->GetComponent<WinLayer>();
    ASSERT_TRUE(StepUntil([win] { return win->isTouch; }, 10));
    const int coinsWon = Global::coinNum;
    const int wallet = Wallet().coin;
    EXPECT_GT(coinsWon, 0);
    Tap(win->continueBtn);
    ASSERT_TRUE(StepUntil([this] { return SceneName() == "MainScene"; }, 5));
    StepFrames(1);

    MainControl* home = MainControl::Instance.Get();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->m_levelText->text, "Level 2");
    engine::Text* coinText = home->m_topPanel->Find("coinBar/num")->GetComponent<engine::Text>();
    // The counter holds the won coins back until they land.
    EXPECT_EQ(coinText->text, std::to_string(wallet - coinsWon));
    ASSERT_TRUE(StepUntil([this] { return LogCount("MainScene entered") > 0; }, 2));
    StepSeconds(0.3f);
    EXPECT_TRUE(home->m_touchPanel->activeSelf());
    EXPECT_GE(CountUnder(Global::UIRoot.Get(), "coin"), 5);
    StepSeconds(1.0f);
    EXPECT_EQ(Global::coinNum, 0);
    ASSERT_TRUE(StepUntil([coinText, wallet] { return coinText->text == std::to_string(wallet); }, 3));
    EXPECT_EQ(Wallet().coin, wallet);

    // The first return's decoration tutorial: a tap anywhere passes it.
    ASSERT_TRUE(StepUntil([] { return Global::UIRoot2->Find("GuideMaskPanel") != nullptr; }, 3));
    StepSeconds(0.5f);
    engine::UITest::Tap(engine::Vec2{360, 900});
    StepSeconds(0.5f);
    EXPECT_FALSE(Global::UIRoot2->Find("GuideMaskPanel"));
    StepSeconds(1);
    EXPECT_FALSE(home->m_touchPanel->activeSelf());
    EXPECT_TRUE(SavePicture("home_after_level1.png"));

    // And the level button offers level 2.
    Tap(home->m_startBtn);
    StepSeconds(0.3f);
    GameObject* start = Global::UIRoot->Find("StartLayer");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Find("bg/ribbon/title")->GetComponent<engine::Text>()->text, "Level 2");
}

}  // namespace
