// Every level-end template builds with what it names, and a picture of each screen as a player sees
// it (software renderer; the pictures go to $TILEHAVEN_SHOTS, else the test's temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScreenWorld.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "screens/FuhuoLayer.h"
#include "screens/LoseLayer.h"
#include "screens/QuitLayer.h"
#include "screens/ScreenTemplates.h"
#include "screens/StartLayer.h"
#include "screens/StartPaths.h"
#include "screens/WinLayer.h"

namespace {

// Builds templates under root1 and checks that they raise no complaints, then stages game state
// for known screens, steps the clock so that their opening moves are done, and saves pictures. The
// picture tests set globals and save data before a screen opens, and some of that state is carried
// on purpose into a later picture. Clear runs between screens so that a leftover one can't show in
// the next picture or answer for the next template.
class Look : public test::ScreenWorld {
protected:
    // A failed ASSERT leaves Shot alone, not the calling test, so one missing picture does not
    // stop the later ones.
    void Shot(const std::string& name) {
        auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
        ASSERT_TRUE(r);
        r->DrawFrame();
        const char* dir = std::getenv("TILEHAVEN_SHOTS");
        std::string path = (dir ? std::string(dir) : ::testing::TempDir()) + "/" + name + ".png";
        EXPECT_TRUE(r->SavePng(path)) << path;
    }
    void Clear() {
        // Goes from the last child down, so the indices still to visit stay right even if a child
        // leaves the list at once; the frame after it lets the destruction finish.
        for (int i = root1->childCount() - 1; i >= 0; --i) engine::Destroy(root1->GetChild(i));
        StepFrames(1);
    }
};

TEST_F(Look, EveryTemplateBuildsWithWhatItNames) {
    Global::curLevel = 8;
    for (const std::string& path : ScreenTemplates::Paths()) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::Resources::Instantiate(path, root1));
        StepSeconds(0.5f);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
        Clear();
    }
}

TEST_F(Look, PicturesOfTheScreens) {
    Global::curLevel = 8;
    Wallet().curLevel = 25;
    Global::coinNum = 57;
    Open<WinLayer>(WinLayer::resourcePath);
    StepSeconds(3);
    Shot("win_layer");
    Clear();

    FuhuoLayer* f = Open<FuhuoLayer>(FuhuoLayer::resourcePath);
    // Two bought of two taken: price 2900, a rocket and a bomb as bonus, and the video row still
    // there while ads are not removed.
    f->SetFuhuoNum(2, 2);
    StepSeconds(0.5f);
    Shot("fuhuo_layer");
    // The stakes must be set before the close click. With both at zero the click gives up at once
    // and there is no warning page to picture.
    Global::bookScore = 12;
    Single().winCount = 2;
    f->OnCloseClick();
    StepSeconds(0.5f);
    Shot("fuhuo_warning");
    Clear();

    LoseLayer* l = Open<LoseLayer>(LoseLayer::resourcePath);
    for (bool d : {true, false, true}) l->AddDoneList(d);
    StepSeconds(0.5f);
    Shot("lose_layer");
    Clear();

    Global::bookScore = 0;
    Single().winCount = 0;
    Open<QuitLayer>(QuitLayer::resourcePath);
    StepSeconds(0.5f);
    Shot("quit_layer");
    Clear();

    engine::Resources::Instantiate("game_prefabs/AddStepAds", root1);
    StepSeconds(1.2f);
    Shot("add_step_ads");
    Clear();

    engine::Resources::Instantiate("UI/layer/OutOfMove", root1);
    StepSeconds(0.6f);
    Shot("out_of_move");
}

TEST_F(Look, TheStartScreensTemplatesBuildWithWhatTheyName) {
    Global::curLevel = 8;
    for (const char* path : {StartLayer::resourcePath, StartPaths::FreeBringGuide,
                             StartPaths::DoreenGiftLayer, StartPaths::MoreLives, StartPaths::ComingSoon}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::Resources::Instantiate(path, root1));
        StepSeconds(0.5f);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
        Clear();
    }
}

TEST_F(Look, PicturesOfTheStartScreen) {
    // Marks the booster gift as already given, so the counts set below are the ones pictured.
    engine::Prefs::SetInt(StartLayer::kGiftPref, 1);
    SaveManager& save = SaveManager::Instance();
    save.GetTool(1).num = 2;
    save.GetTool(2).num = 0;
    Booster& ball = save.GetTool(3);
    ball.isUnlimit = true;
    ball.unlimitTime = engine::Clock::Now();
    // 5400 seconds is above an hour, so the picture shows the long form of the count-down, just
    // under 01:30:00.
    ball.continueCount = 5400;
    Global::curLevel = 8;
    StartLayer* s = Open<StartLayer>(StartLayer::resourcePath);
    StepSeconds(0.5f);
    s->OnToolClick(0);
    StepSeconds(0.3f);
    Shot("start_layer");
    Clear();

    Global::curLevel = 15;
    // Without this mark the free pieces' help would open and hide the screen's bg.
    Single().firstVideoBoost = true;
    Single().winStreakOpen = true;
    Single().winCount = 2;
    Single().videoWinCount = 1;
    Open<StartLayer>(StartLayer::resourcePath);
    StepSeconds(1.5f);
    Shot("start_layer_streak_video");
    Clear();

    engine::Resources::Instantiate(StartPaths::FreeBringGuide, root1);
    StepSeconds(0.3f);
    Shot("free_bring_guide");
    Clear();

    engine::Resources::Instantiate(StartPaths::DoreenGiftLayer, root1);
    StepSeconds(0.5f);
    Shot("doreen_gift_layer");
    Clear();

    Global::curLevel = 8;
    Global::coinNum = 40;
    // The streak left open at 2 above is raised to 3 by this win, so the meter is pictured at 3/3.
    Open<WinLayer>(WinLayer::resourcePath);
    StepSeconds(3);
    Shot("win_layer_streak");
}

}  // namespace
