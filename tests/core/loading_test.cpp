// Scene switches behind the loading screens: fade-in, when the load starts, and the arriving hide.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "core/Global.h"
#include "core/PKLoading.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::GameObject;

class Loading : public test::GameWorld {
protected:
    // A bare scene with only a canvas: the loading screens get a parent, and no screen made by a
    // real scene gets in the way.
    Loading() {
        engine().RegisterScene("Here", [](engine::Scene&) { engine::CreateUIRoot("Canvas"); });
        engine().LoadScene("Here");
    }
    template <class T>
    T* Make(const char* path) {
        // The scene's canvas is looked up on each call, since every LoadScene brings a new one.
        GameObject* g = engine::Resources::Instantiate(path, engine().Find("Canvas"));
        return g ? g->GetComponent<T>() : nullptr;
    }
};

TEST_F(Loading, SwitchesFadeInThenStartTheLoadLater) {
    // `enter` is the switch under test. Both times are in seconds from its call: `fade` until the
    // screen is opaque, `loadAt` until the load begins.
    struct Case {
        const char* name;
        void (LoadingLayer::*enter)();
        float fade, loadAt;
        const char* scene;
    };
    const Case cases[] = {
        {"EnterGame", &LoadingLayer::EnterGame, 0.3f, 0.5f, "GameScene"},
        {"EnterMain", &LoadingLayer::EnterMain, 0.2f, 0.3f, "MainScene"},
        {"EnterPKGame", &LoadingLayer::EnterPKGame, 0.3f, 0.5f, "BattleGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended in another scene, so each one starts from the bare scene again.
        engine().LoadScene("Here");
        // The flag is static and would carry over from the previous case, hiding the moment at
        // which this load starts.
        LoadingLayer::loading = false;
        auto* screen = Make<LoadingLayer>(LoadingLayer::resourcePath);
        ASSERT_TRUE(screen);
        engine::CanvasGroup* group = screen->group();
        (screen->*c.enter)();
        // The switch makes the screen clear at once, before the first frame, so it does not flash
        // up at full strength.
        EXPECT_FLOAT_EQ(group->alpha, 0);
        StepSeconds(c.fade / 2);
        EXPECT_GT(group->alpha, 0.1f);
        EXPECT_LT(group->alpha, 0.9f);
        StepSeconds(c.fade / 2);
        EXPECT_FLOAT_EQ(group->alpha, 1);
        // With the two halves of the fade this stops one frame short of loadAt. For EnterGame that
        // is 0.15 + 0.15 + 0.2 s less a frame.
        StepSeconds(c.loadAt - c.fade - kDt);
        EXPECT_FALSE(LoadingLayer::loading);
        // A few frames of slack absorb rounding in the summed frame times.
        ASSERT_TRUE(StepUntil([] { return LoadingLayer::loading; }, 3 * kDt));
        EXPECT_EQ(SceneName(), "Here");  // the old scene runs until the load is done
        StepFrames(1);
        EXPECT_EQ(SceneName(), c.scene);
    }
}

TEST_F(Loading, BattleSwitchHidesTheBannerAndWaitsTwoSecondsWithItsAnimation) {
    auto* screen = Make<PKLoading>(PKLoading::resourcePath);
    ASSERT_TRUE(screen);
    screen->EnterPKGame();
    // An index of 0 or more means the banner call was logged, here before any frame has passed.
    EXPECT_GE(LogIndex("HideBanner"), 0);
    auto track = screen->skeletonAnimation->state.GetCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animationName, "animation");
    EXPECT_FALSE(track->loop);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(screen->group()->alpha, 1);
    // 0.3 + 1.7 s makes the two seconds, again less one frame.
    StepSeconds(1.7f - kDt);
    EXPECT_FALSE(LoadingLayer::loading);
    ASSERT_TRUE(StepUntil([] { return LoadingLayer::loading; }, 3 * kDt));
    EXPECT_EQ(SceneName(), "Here");
    StepFrames(1);
    EXPECT_EQ(SceneName(), "BattleGame");
}

TEST_F(Loading, HideHoldsThenClearsThenRunsItsAction) {
    // The two screens are separate components with the same hiding behaviour, so one set of checks
    // serves both.
    for (const char* path : {LoadingLayer::resourcePath, PKLoading::resourcePath}) {
        SCOPED_TRACE(path);
        GameObject* g = engine::Resources::Instantiate(path, engine().Find("Canvas"));
        engine::CanvasGroup* group = g->GetComponent<engine::CanvasGroup>();
        // Hide destroys the screen, after which the raw pointer is no good; the Ref can still be
        // asked whether the object lives.
        engine::Ref<GameObject> screen(g);
        int ran = 0;
        // The flag and the alpha start at values Hide has to change, so the checks right after the
        // call prove that it sets both.
        LoadingLayer::loading = true;
        group->alpha = 0.3f;
        if (auto* l = g->GetComponent<LoadingLayer>())
            l->Hide([&] { ++ran; });
        else
            g->GetComponent<PKLoading>()->Hide([&] { ++ran; });
        EXPECT_FALSE(LoadingLayer::loading);
        EXPECT_FLOAT_EQ(group->alpha, 1);
        // The time line from here on: still opaque at 0.1 s, part way through the fade at 0.25 s,
        // gone with its action run at 0.4 s.
        StepSeconds(0.1f);
        EXPECT_FLOAT_EQ(group->alpha, 1);
        StepSeconds(0.15f);
        EXPECT_GT(group->alpha, 0.05f);
        EXPECT_LT(group->alpha, 0.95f);
        EXPECT_EQ(ran, 0);
        StepSeconds(0.15f);
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(screen.Alive());
        // Further time must not run the action a second time.
        StepSeconds(0.5f);
        EXPECT_EQ(ran, 1);
    }
}

TEST_F(Loading, ArrivingScenesHideTheirOwnLoadingScreen) {
    struct Case {
        const char* scene;
        const char* screenPath;  // nullptr: the scene makes none
    };
    for (Case c : {Case{"MainScene", "Canvas/UIRoot/LoadingLayer"}, Case{"GameScene", "Canvas/LoadingLayer"},
                   Case{"BattleGame", nullptr}}) {
        SCOPED_TRACE(c.scene);
        engine().LoadScene(c.scene);
        // The roots have to be there as soon as LoadScene returns, before any frame.
        EXPECT_TRUE(Global::UIRoot.Alive() && Global::UIRoot2.Alive() && Global::UIRoot3.Alive());
        EXPECT_EQ(Global::UIRoot->Path(), "Canvas/UIRoot");
        StepFrames(1);
        if (!c.screenPath) {
            EXPECT_FALSE(engine().Find("Canvas")->GetComponentInChildren<LoadingLayer>());
            continue;
        }
        GameObject* screen = engine().Find(c.screenPath);
        ASSERT_TRUE(screen);
        auto* group = screen->GetComponent<engine::CanvasGroup>();
        // Together with the frame stepped above this makes 0.1 s, the hold before the fade.
        StepSeconds(0.1f - kDt);
        EXPECT_FLOAT_EQ(group->alpha, 1);
        // The 0.3 s fade plus two frames for rounding and for the destruction to take effect.
        StepSeconds(0.3f + 2 * kDt);
        EXPECT_FALSE(engine().Find(c.screenPath));
    }
    EXPECT_GE(LogIndex("MainScene entered"), 0);
}

}  // namespace
