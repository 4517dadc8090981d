// The core's calls into the folders above it: the registered game answers every one, and a core left
// alone (nothing set) still boots into its first scene.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "core/CoreHooks.h"
#include "core/StartScene.h"

namespace {

// The hooks of CoreHooks, as they stand.
struct Hooks {
    // The initialisers read CoreHooks at the moment a Hooks is created, so `Hooks{}` is a snapshot
    // of the current pointers, not a live view of them.
    void (*startAds)() = CoreHooks::startAds;
    void (*startLogin)() = CoreHooks::startLogin;
    void (*startAnalytics)() = CoreHooks::startAnalytics;
    void (*endSession)() = CoreHooks::endSession;
    void (*hideBanner)() = CoreHooks::hideBanner;
    int (*helpCount)() = CoreHooks::helpCount;
    bool (*skyRaceOpen)() = CoreHooks::skyRaceOpen;

    // Writes the held pointers back over the statics; used both to clear the hooks and to restore
    // them.
    void Set() const {
        CoreHooks::startAds = startAds;
        CoreHooks::startLogin = startLogin;
        CoreHooks::startAnalytics = startAnalytics;
        CoreHooks::endSession = endSession;
        CoreHooks::hideBanner = hideBanner;
        CoreHooks::helpCount = helpCount;
        CoreHooks::skyRaceOpen = skyRaceOpen;
    }
    bool AllSet() const {
        return startAds && startLogin && startAnalytics && endSession && hideBanner && helpCount &&
               skyRaceOpen;
    }
};

using CoreHooksTest = test::GameWorld;

TEST_F(CoreHooksTest, TheRegisteredGameSetsEveryHook) {
    EXPECT_TRUE(Hooks{}.AllSet());
}

TEST_F(CoreHooksTest, TheCoreAloneBootsWithoutThem) {
    // Has to be taken before the next line clears the hooks, as it is what they are restored from.
    const Hooks registered;
    // Seven nulls in field order replace the initialisers. A field added to Hooks without another
    // null here would keep its registered value.
    Hooks{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}.Set();
    SaveLevel(7);
    engine().LoadScene(StartScene::sceneName);
    const bool arrived = StepUntil([&] { return SceneName() == "MainScene"; }, 3);
    StepFrames(2);
    engine().SendApplicationFocus(false);
    // The hooks are static and outlive this test, so they go back before the checks.
    registered.Set();
    EXPECT_TRUE(arrived);
    EXPECT_LT(LogIndex("UIPopManager created"), LogIndex("MainScene ready"));
    // An index of -1 means the log holds no such text.
    for (const char* called : {"SDKApiToolClass", "TeamManager ContinueNet", "open_app", "close_app"})
        EXPECT_EQ(LogIndex(called), -1) << called;
}

}  // namespace
