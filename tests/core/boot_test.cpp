// The boot scene: its order of start-up, the first scene it opens and when, its screen fit and its
// focus hooks.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/PKLoading.h"
#include "core/StartScene.h"
#include "core/UIPopManager.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "team/TeamManager.h"

namespace {

using engine::GameObject;

struct BootCase {
    int savedLevel;  // 0: no save yet (a first run)
    const char* firstScene;
};

// Runs the boot once for each saved level in the list below, on the full game fixture.
class BootTo : public test::GameWorld, public ::testing::WithParamInterface<BootCase> {};

// The scene must still be the boot scene one frame short of two seconds and must be the expected
// one three frames later. The time of the load itself is then held against the end of the first
// frame, not against the call to LoadScene.
TEST_P(BootTo, OpensTheFirstSceneTwoSecondsAfterTheFirstFrame) {
    if (GetParam().savedLevel) SaveLevel(GetParam().savedLevel);
    double loadedAt = -1;
    // The test on loadedAt keeps the first load after the boot scene, so a later scene change
    // cannot overwrite the time. The listener refers to a local variable and must not be called
    // after the test body ends.
    engine().AddSceneLoadedListener([&](engine::Scene& s) {
        if (s.name() != StartScene::sceneName && loadedAt < 0) loadedAt = engine().time().time;
    });
    engine().LoadScene(StartScene::sceneName);
    StepFrames(1);
    const double firstFrameEnd = engine().time().time;
    StepSeconds(2.0f - kDt);
    EXPECT_EQ(SceneName(), StartScene::sceneName);
    StepFrames(3);
    ASSERT_EQ(SceneName(), GetParam().firstScene);
    // The request comes with the first frame at or past the 2 s; the switch ends the frame after it.
    EXPECT_GE(loadedAt - firstFrameEnd, 2.0);
    // The upper bound allows two frames for the request and the switch, plus half a frame for
    // rounding.
    EXPECT_LE(loadedAt - firstFrameEnd, 2.0 + 2.5 * kDt);
}

// A save at level 1 opens the same scene as no save at all; level 7 stands for a player who is
// further on.
INSTANTIATE_TEST_SUITE_P(Boot, BootTo,
                         ::testing::Values(BootCase{0, "GameScene"}, BootCase{1, "GameScene"},
                                           BootCase{7, "MainScene"}));

using Boot = test::GameWorld;

// The order is read from the positions of log lines. Checking the first index against zero is
// enough: the others must grow strictly from it, so a negative index for a line that was not
// logged would break the chain.
TEST_F(Boot, StartsTheServicesInOrderAtTheEndOfTheFirstFrame) {
    engine().LoadScene(StartScene::sceneName);
    StepFrames(1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    int sdk = LogIndex("SDKApiToolClass: desktop build");
    int queue = LogIndex("UIPopManager created");
    int bundles = LogIndex("'effect'");
    int login = LogIndex("TeamManager ContinueNet");
    int openApp = LogIndex("open_app");
    ASSERT_GE(sdk, 0);
    EXPECT_LT(sdk, queue);
    EXPECT_LT(queue, bundles);
    EXPECT_LT(bundles, login);
    EXPECT_LT(login, openApp);

    EXPECT_TRUE(UIPopManager::Exists());
    EXPECT_TRUE(TeamManager::Instance()->isConnect);
    EXPECT_TRUE(engine::Files::Exists(engine::Files::DataPath("UserConfig.save")));
    // The boot does not wait for the login.
    EXPECT_EQ(SceneName(), StartScene::sceneName);
}

// The level just below the last is the edge case: the flag is cleared there and kept at the last
// level itself.
TEST_F(Boot, ClearsTheChampionFlagBelowTheLastLevel) {
    const int last = GameConfig::Instance().MaxLevel;
    struct Case {
        int level;
        bool championAfter;
    };
    for (Case c : {Case{7, false}, Case{last - 1, false}, Case{last, true}}) {
        SaveManager::ResetForTests();
        // Taken after the reset, so that the level and the flag go into the save that the boot
        // will read.
        WalletData& w = SaveManager::Instance().GetWalletData();
        w.curLevel = c.level;
        w.isChampion = true;
        engine().LoadScene(StartScene::sceneName);
        StepFrames(1);
        EXPECT_EQ(SaveManager::Instance().GetWalletData().isChampion, c.championAfter) << c.level;
    }
}

TEST_F(Boot, FocusHooksLiveOnlyAsLongAsTheBootScene) {
    // The count runs over the whole log and never starts again, so the expected values below add
    // up: one after the focus loss, two after the quit, and still two once the scene has gone.
    auto closeReports = [&] {
        int n = 0;
        for (auto& l : log().Lines()) n += l.text.find("close_app") != std::string::npos;
        return n;
    };
    engine().LoadScene(StartScene::sceneName);
    StepFrames(1);
    engine().SendApplicationFocus(false);
    EXPECT_EQ(closeReports(), 1);
    // Moves the clock on, so a login time left over from the boot would no longer equal the
    // present time.
    engine::Clock::Advance(90);
    engine().SendApplicationFocus(true);
    EXPECT_EQ(Global::life_login_time, engine::Clock::Now());
    engine().SendApplicationQuit();
    EXPECT_EQ(closeReports(), 2);

    ASSERT_TRUE(StepUntil([&] { return SceneName() != StartScene::sceneName; }, 3));
    StepFrames(2);
    engine().SendApplicationFocus(false);
    EXPECT_EQ(closeReports(), 2);
}

TEST_F(Boot, ScreenFitOfTheBootAndLoadingScreens) {
    struct Case {
        int w, h;
        float logo;  // the logo and loading bar (and the loading screen's children)
        float bg;
    };
    // The factor compares the screen's width-to-height ratio with 9:16. For 720x1600 it is 0.45 /
    // 0.5625 = 0.8; for 1200x1600 it is 0.75 / 0.5625, the same as 1280 / 960.
    const Case cases[] = {
        {720, 1600, 0.8f, 1},            // narrower than 9:16: the logo and the bar shrink
        {1080, 1920, 1, 1},              // exactly 9:16: nothing changes
        {1200, 1600, 1, 1280.0f / 960},  // wider: the background grows to cover
    };
    for (const Case& c : cases) {
        // The size has to be set before the scene loads, since the fit is worked out during
        // start-up.
        engine::Screen::SetSize(c.w, c.h);
        engine().LoadScene(StartScene::sceneName);
        StepFrames(1);
        auto scaleOf = [&](const char* path) { return engine().Find(path)->transform.localScale.x; };
        EXPECT_FLOAT_EQ(scaleOf("Canvas/logo"), c.logo) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(scaleOf("Canvas/loading"), c.logo) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(scaleOf("Canvas/bg"), c.bg) << c.w << "x" << c.h;

        // No frame is stepped before these checks, so the loading screen must have its scale as
        // soon as it is instantiated. The other loading screen below gets one frame first.
        GameObject* screen =
            engine::Resources::Instantiate(LoadingLayer::resourcePath, engine().Find("Canvas"));
        EXPECT_FLOAT_EQ(screen->GetComponent<LoadingLayer>()->scale, c.logo);
        for (const char* child : {"quan", "title", "loading"})
            EXPECT_FLOAT_EQ(screen->Find(child)->transform.localScale.x, c.logo) << child;

        GameObject* pk = engine::Resources::Instantiate(PKLoading::resourcePath, engine().Find("Canvas"));
        StepFrames(1);
        for (const char* side : {"bg/red", "bg/blue"})
            EXPECT_FLOAT_EQ(pk->Find(side)->transform.localScale.x, c.logo) << side;
    }
}

}  // namespace
