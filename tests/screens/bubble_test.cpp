// The extra-moves bubble and the out-of-moves banner on the fake clock.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "screens/AddStepAds.h"
#include "screens/OutOfMove.h"

namespace {

using engine::GameObject;

// Follows the bubble's two ways out, each of which must call exactly one of the two actions: a
// watched video gives the moves, while a timeout or a tap continues the level. The counters are
// raised by the callbacks and read after the bubble has gone. The banner has no callbacks and is
// only watched until it removes itself.
class Bubble : public test::ScreenWorld {
protected:
    AddStepAds* OpenBubble() {
        AddStepAds* a = Open<AddStepAds>(AddStepAds::resourcePath);
        EXPECT_TRUE(a);
        if (a) a->SetActions([this] { ++videos; }, [this] { ++closes; });
        StepFrames(1);
        return a;
    }
    bool Gone() { return !root1->Find("AddStepAds"); }
    int videos = 0, closes = 0;
};

TEST_F(Bubble, LeavesByItselfAfterThreeSecondsAndContinuesTheLevel) {
    AddStepAds* a = OpenBubble();
    StepSeconds(1.05f);
    EXPECT_NEAR(a->rootObj->transform.localPosition().y, 60, 0.5f);  // slid in
    // The steps add up to 2.95 s here, then 3.05 s, 3.55 s and 3.7 s: leaving starts at 3 s, and
    // the close action waits until the slide is over.
    StepSeconds(1.9f);
    EXPECT_FALSE(a->isTouch);
    StepSeconds(0.1f);
    EXPECT_TRUE(a->isTouch);  // leaving from 3 s
    StepSeconds(0.5f);
    EXPECT_FALSE(Gone());
    EXPECT_EQ(closes, 0);
    StepSeconds(0.15f);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(videos, 0);
    StepSeconds(4);
    EXPECT_EQ(closes, 1);
}

TEST_F(Bubble, ATapMakesItLeaveAtOnce) {
    AddStepAds* a = OpenBubble();
    StepSeconds(1.2f);
    Tap(a->gameObject()->Find("root/title"));
    EXPECT_TRUE(a->isTouch);
    StepSeconds(0.7f);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(videos, 0);
}

TEST_F(Bubble, AWatchedVideoGivesTheMovesAndNotTheContinue) {
    AddStepAds* a = OpenBubble();
    StepSeconds(1.2f);
    WatchVideo(a->videoButton);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(videos, 1);
    // Runs past the 3 s timeout, which must not fire after the reward.
    StepSeconds(4);
    EXPECT_EQ(closes, 0);
}

TEST_F(Bubble, TheBannerDropsInAndRemovesItself) {
    GameObject* banner = engine::Resources::Instantiate(OutOfMove::resourcePath, root1);
    ASSERT_TRUE(banner);
    StepSeconds(0.6f);
    EXPECT_NEAR(banner->transform.localPosition().y, 0, 0.5f);
    StepSeconds(1.1f);
    EXPECT_FALSE(root1->Find("OutOfMove"));
}

}  // namespace
