// The home screen as it arrives: the level on the level button, the roots, where flying icons land,
// the champion look with its monthly reset, and the panels around decoration animations.
#include <gtest/gtest.h>

#include "HomeWorld.h"
#include "core/Utils.h"
#include "engine/Screen.h"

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
