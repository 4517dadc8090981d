// The level-end screens on a real board: a win counted up and doubled, out of moves, the revive offer
// the board fills in, a coin revive, a give-up and a quit that end on the lose screen with one more
// loss of the level.
#include <gtest/gtest.h>

#include "../board/BoardFixture.h"
#include "core/Global.h"
#include "engine/ui/EventSystem.h"
#include "platform/RemoteConfigData.h"
#include "platform/VideoButton.h"
#include "screens/FuhuoLayer.h"
#include "screens/LoseLayer.h"
#include "screens/QuitLayer.h"
#include "screens/WinLayer.h"

namespace {

using engine::GameObject;

// Runs the level-end screens on small hand-made boards, where the game control opens them itself
// once a level is won or out of moves. The tests then press a button or complete the video and
// compare coins, moves and the fail count with values read just before. Boards must settle first,
// as a falling tile could still change the outcome.
class LevelEndRun : public test::GridBoardWorld {
protected:
    // Reaches the end without playing a move: the counter is set to 0 on a settled board and
    // CheckGame is asked to judge it. The 2.1 s cover the wait before the offer appears. Can
    // return null, so callers assert the result.
    GameControl* OutOfMoves() {
        MapData m = test::GridLevel("R Y B G / Y B G R / B G R Y", {{5, 10}});
        m.move = 1;
        MapManager::ResetForTests();
        GameControl* gc = Build(m, 7);
        EXPECT_NE(gc, nullptr);
        if (!gc) return nullptr;
        Settle(gc);
        gc->m_moveNum = 0;
        EXPECT_TRUE(gc->CheckGame());
        StepSeconds(2.1f);
        return gc;
    }
    void Settle(GameControl* gc) {
        StepUntil([gc] { return gc->IsSettled(); }, 10);
    }
    // Null when the offer is not open, which is also how a test checks that it has closed.
    FuhuoLayer* Offer() {
        GameObject* g = Global::UIRoot ? Global::UIRoot->Find("FuhuoLayer") : nullptr;
        return g ? g->GetComponent<FuhuoLayer>() : nullptr;
    }
    void Tap(engine::Component* c) {
        ASSERT_TRUE(c);
        engine::UITest::Tap(engine::UITest::ScreenCenter(c->gameObject()));
        StepFrames(1);
    }
    static int Fails() { return SaveManager::Instance().GetGameProgress().levelFailCount; }
};

TEST_F(LevelEndRun, AWonLevelCountsUpToWhatTheWalletGainedAndTheDoubleGivesItAgain) {
    RemoteConfigData::Instance().win_double_lv = 1;
    // One swap takes the last three reds with 19 moves left.
    GameControl* gc = Board("Y G B P / R R Y R", 7, {{1, 3}});
    ASSERT_TRUE(gc);
    Settle(gc);
    const int before = SaveManager::Instance().GetWalletData().coin;
    // Swapping the third tile of R R Y R with its right neighbour gives R R R Y, and the goal of
    // three reds is met.
    Swap(gc, 2, 0, Direction::Right);
    ASSERT_TRUE(StepUntil([] { return Global::UIRoot && Global::UIRoot->Find("WinLayer"); }, 30));
    WinLayer* w = Global::UIRoot->Find("WinLayer")->GetComponent<WinLayer>();
    // The text is still counting up until the screen accepts touches.
    ASSERT_TRUE(StepUntil([w] { return w->isTouch; }, 5));
    const int won = Global::coinNum;
    EXPECT_GT(won, 19);
    EXPECT_EQ(w->coinText->text, "x" + std::to_string(won));
    EXPECT_EQ(SaveManager::Instance().GetWalletData().coin - before, won);

    // Stands in for a video watched to the end, without an ad being loaded.
    w->videoBtn->onCompleteCallBack();
    StepSeconds(1.5f);
    EXPECT_EQ(w->coinText->text, "x" + std::to_string(2 * won));
    // Measured from before the win: the double adds the prize once more, so the total is twice the
    // prize, not three times.
    EXPECT_EQ(SaveManager::Instance().GetWalletData().coin - before, 2 * won);
    EXPECT_TRUE(StepUntil([this] { return engine().activeScene().name() == "MainScene"; }, 3));
}

TEST_F(LevelEndRun, GivingUpOnTheOfferEndsOnTheLoseScreenWithOneMoreLoss) {
    GameControl* gc = OutOfMoves();
    ASSERT_TRUE(gc);
    FuhuoLayer* f = Offer();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->textPrice->text, "900");
    EXPECT_TRUE(f->videoRow()->activeSelf());
    // Read with the offer already open, so the one loss must come from closing it.
    const int fails = Fails();
    Tap(f->m_closeBtn);
    StepFrames(2);
    GameObject* lose = Global::UIRoot->Find("LoseLayer");
    ASSERT_TRUE(lose);
    // One entry for the level's single goal, which was not reached.
    EXPECT_EQ(lose->GetComponent<LoseLayer>()->m_targetDone, std::vector<bool>{false});
    EXPECT_EQ(Fails(), fails + 1);
}

TEST_F(LevelEndRun, ACoinReviveChargesTheOfferAndGivesTheMovesBack) {
    SaveManager::Instance().GetWalletData().coin = 1000;
    GameControl* gc = OutOfMoves();
    ASSERT_TRUE(gc);
    Tap(Offer()->m_playBtn);
    StepFrames(2);
    EXPECT_FALSE(Offer());
    // 1000 coins less the offer's price of 900.
    EXPECT_EQ(SaveManager::Instance().GetWalletData().coin, 100);
    // The counter was at 0, so these are the moves the revive gave.
    EXPECT_EQ(gc->m_moveNum, 5);
}

TEST_F(LevelEndRun, AQuitEndsTheLevelOnTheLoseScreen) {
    MapData m = test::GridLevel("R Y B G / Y B G R / B G R Y", {{5, 10}});
    MapManager::ResetForTests();
    GameControl* gc = Build(m, 7);
    ASSERT_TRUE(gc);
    Settle(gc);
    const int fails = Fails();
    GameObject* quit = engine::Resources::Instantiate(QuitLayer::resourcePath, Global::UIRoot.Get());
    ASSERT_TRUE(quit);
    StepSeconds(0.3f);
    // Makes sure the current game is this board before the quit button is tapped.
    ASSERT_EQ(GameControl::Instance.Get(), gc);
    Tap(quit->GetComponent<QuitLayer>()->m_quitBtn);
    StepFrames(2);
    EXPECT_TRUE(Global::UIRoot->Find("LoseLayer"));
    EXPECT_EQ(Fails(), fails + 1);
}

}  // namespace
