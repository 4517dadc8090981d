// The extra-moves bubble while its video plays: it does not slide away under the player (which would
// drop the reward being watched for); it waits and then gives the moves.
#include <gtest/gtest.h>

#include "platform/AdWorld.h"
#include "platform/VideoButton.h"
#include "screens/AddStepAds.h"
#include "screens/ScreenTemplates.h"

namespace {

class BubbleVideo : public test::AdWorld {};

TEST_F(BubbleVideo, AVideoStartedBeforeTheTimeoutStillGivesTheMoves) {
    RegisterScreenTemplates();
    Boot();
    net->Answer(AdFormat::Rewarded, true);
    engine::GameObject* g = engine::Resources::Instantiate(AddStepAds::resourcePath, root1);
    ASSERT_TRUE(g);
    int videos = 0, closes = 0;
    g->GetComponent<AddStepAds>()->SetActions([&] { ++videos; }, [&] { ++closes; });
    StepSeconds(2.5f);
    engine::UITest::Tap(engine::UITest::ScreenCenter(g->Find("root/videoRow/videoBtn")));
    StepFrames(1);
    ASSERT_EQ(net->shows.size(), 1u);
    StepSeconds(3);  // well past the bubble's 3 s
    ASSERT_TRUE(root1->Find("AddStepAds"));
    EXPECT_EQ(closes, 0);
    AdShowEvents events = net->shows[0].events;
    events.rewardEarned();
    events.closed();
    StepSeconds(0.2f);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(root1->Find("AddStepAds"));
}

}  // namespace
