// A won level's win screen on a real board takes the continue tap, over the panel that skipped the
// level's end, and goes home.
#include <gtest/gtest.h>

#include "../board/BoardFixture.h"
#include "core/Global.h"
#include "engine/ui/EventSystem.h"
#include "screens/WinLayer.h"

namespace {

class WinContinue : public test::GridBoardWorld {};

TEST_F(WinContinue, TheContinueTapReachesTheWinScreenOverTheSkipPanel) {
    // One swap takes the last three reds.
    GameControl* gc = Board("Y G B P / R R Y R", 7, {{1, 3}});
    ASSERT_TRUE(gc);
    ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled(); }, 10));
    Swap(gc, 2, 0, Direction::Right);
    ASSERT_TRUE(StepUntil([] { return Global::UIRoot && Global::UIRoot->Find("WinLayer"); }, 30));
    WinLayer* w = Global::UIRoot->Find("WinLayer")->GetComponent<WinLayer>();
    ASSERT_TRUE(StepUntil([w] { return w->isTouch; }, 5));
    ASSERT_TRUE(gc->TouchPanel && gc->TouchPanel->activeInHierarchy());
    EXPECT_LT(gc->TouchPanel->siblingIndex(), Global::UIRoot->siblingIndex());
    engine::UITest::Tap(engine::UITest::ScreenCenter(w->continueBtn->gameObject()));
    EXPECT_TRUE(StepUntil([this] { return engine().activeScene().name() == "MainScene"; }, 3));
}

}  // namespace
