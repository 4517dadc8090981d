// The home screen as it arrives: the level on the level button, the roots, where flying icons land,
// the champion look with its monthly reset, and the panels around decoration animations.
#include <gtest/gtest.h>

#include "HomeWorld.h"
#include "core/Utils.h"
#include "engine/Screen.h"
#include "home/HomeHooks.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class HomeScreen : public test::HomeWorld {};

TEST_F(HomeScreen, ArrivingShowsTheNextLevelAndRecordsWhereIconsLand) {
    Wallet().curLevel = 7;
    Global::isGaming = true;
    MainControl* c = Home();
    ASSERT_TRUE(c);
    EXPECT_FALSE(Global::isGaming);
    EXPECT_EQ(Global::curLevel, 7);
    EXPECT_EQ(c->m_levelText->text, "Level 7");
    EXPECT_EQ(Global::UIRoot->Path(), "Canvas/UIRoot");
    EXPECT_EQ(Global::touchPanel.Get(), c->m_touchPanel);
    struct Target {
        const char* path;
        Vec3* pos;
    };
    for (Target t :
         {Target{"coinBar/Image", &Global::coinPos}, Target{"lifeBar/heartImage", &Global::lifePos},
          Target{"potionBar/Image", &Global::potionPos}, Target{"expBar/Image", &Global::expPos}}) {
        SCOPED_TRACE(t.path);
        Vec3 want = c->m_topPanel->Find(t.path)->transform.position();
        EXPECT_EQ(*t.pos, want);
    }
    EXPECT_EQ(Global::BottomPos1, c->m_bottomPanel->GetChild(2)->transform.position());
    EXPECT_EQ(Global::startBtnPos, c->m_startBtn->transform().position());
    EXPECT_NE(Global::coinPos, Global::potionPos);
    EXPECT_TRUE(SavePicture("home_level7.png"));
}

}  // namespace

namespace {

// A player well into the game on a Monday, in a team, with the pass and the book event running: every
// side button, drawn for a look at it.
TEST_F(HomeScreen, APictureWithTheSideButtonsAndTheBookPanel) {
    engine::Clock::Set(engine::DateTime(2026, 3, 16, 10, 0, 0));
    auto team = HomeHooks::teamId;
    HomeHooks::teamId = [] { return 3; };
    Global::isOpenVesmarPass = true;
    Global::isOpenBooks = true;
    Global::firstLogin = false;
    Wallet().curLevel = 31;
    Wallet().potion = 240;
    MainControl* c = Home();
    ASSERT_TRUE(c);
    for (const char* b : {"CarnieRewardBtn"}) EXPECT_TRUE(c->m_leftPanel->Find(b)) << b;
    for (const char* b : {"passCircle", "CirclePackBtn", "TeamPackBtn"})
        EXPECT_TRUE(c->m_rightPanel->Find(b)) << b;
    EXPECT_TRUE(c->m_bookPanel->activeSelf());
    // The week's first pop-up opened at the return: close it for the picture.
    while (!Opened().empty()) {
        engine::Destroy(Global::UIRoot->Find(Opened().front()));
        StepFrames(1);
    }
    StepSeconds(0.5f);
    EXPECT_TRUE(SavePicture("home_level31.png"));
    HomeHooks::teamId = team;
}

}  // namespace
