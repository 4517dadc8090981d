// The lose screen (ticks, failure count, interstitial, retry and home) and the quit dialog with its
// second page.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "core/LifeManager.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/SdkTool.h"
#include "platform/TrevakSdk.h"
#include "screens/LoseBooks.h"
#include "screens/LoseLayer.h"
#include "screens/QuitLayer.h"

namespace {

using engine::GameObject;

// Opens the lose screen and the quit dialog on prepared globals and save data, taps their buttons,
// and judges the outcome by what then stands under root1, by the lives left and by the scene
// reached. Level, lives and stakes are set before opening. Double taps are used on purpose: a
// screen that has begun to leave must not spend a second life or put up a second loading screen.
// The quit tests build on the same fixture and also read the recorded analytics events.
class LoseScreens : public test::ScreenWorld {
protected:
    // Uses EXPECT and a null return because a fatal ASSERT can't be used in a function that
    // returns a value. The goal results go in before time is stepped, one per goal in goal order.
    LoseLayer* OpenLose(std::vector<bool> done) {
        LoseLayer* l = Open<LoseLayer>(LoseLayer::resourcePath);
        EXPECT_TRUE(l);
        if (!l) return nullptr;
        for (bool d : done) l->AddDoneList(d);
        StepSeconds(0.2f);
        return l;
    }
    // The tick is the icon's first child, so this depends on the child order in the template.
    static bool Ticked(GameObject* icon) { return icon->GetChild(0)->activeSelf(); }
};

TEST_F(LoseScreens, TicksTheReachedGoalsInGoalOrder) {
    Global::curLevel = 8;  // three goals
    LoseLayer* l = OpenLose({true, false, true});
    ASSERT_EQ(l->targetIcons.size(), 3u);
    EXPECT_TRUE(Ticked(l->targetIcons[0]));
    EXPECT_FALSE(Ticked(l->targetIcons[1]));
    EXPECT_TRUE(Ticked(l->targetIcons[2]));
    EXPECT_EQ(l->titleText->text, "Level 8");
}

TEST_F(LoseScreens, OddPlaysPastLevel14ShowAnInterstitial) {
    struct Case {
        int level, playCount;
        bool interstitial;
    };
    // Both conditions are needed: level 14 with one play and level 15 with two plays show nothing,
    // while level 15 with one play and level 16 with three do.
    const Case cases[] = {{14, 1, false}, {15, 1, true}, {15, 2, false}, {16, 3, true}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " plays " << c.playCount);
        Global::curLevel = c.level;
        Global::playCount = c.playCount;
        // A marker that asking for an interstitial replaces with an empty string. It is written
        // again for each case, so an earlier request can't count for a later one.
        SdkTool::Instance().m_intertStatusStr = "none asked";
        LoseLayer* l = OpenLose({});
        EXPECT_EQ(SdkTool::Instance().m_intertStatusStr == "", c.interstitial);
        engine::Destroy(l->gameObject());
        StepFrames(1);
    }
}

TEST_F(LoseScreens, RetrySpendsALifeAndPlaysAgainOrOpensTheLivesShopWithoutOne) {
    SaveManager::Instance().GetSingleData().unlimitOpen = false;
    Wallet().energy = 0;
    Global::curLevel = 3;
    LoseLayer* lose = OpenLose({false, false});
    // With no life left the tap must not take the count below zero. It hides the lose screen and
    // puts the lives shop in its place.
    Tap(lose->playBtn);
    EXPECT_EQ(Wallet().energy, 0);
    EXPECT_TRUE(root1->Find("MoreLives"));
    EXPECT_FALSE(lose->gameObject()->activeSelf());
    engine::Destroy(lose->gameObject());
    StepFrames(1);
    // The lives shop is still under root1 and would upset the count of two children checked below.
    for (int i = root1->childCount() - 1; i >= 0; --i) engine::Destroy(root1->GetChild(i));
    StepFrames(1);

    struct Case {
        int lives;
        const char* scene;
        int livesAfter;
    };
    for (const Case& c : {Case{3, "GameScene", 2}}) {
        SCOPED_TRACE(c.scene);
        SaveManager::Instance().GetSingleData().unlimitOpen = false;
        Wallet().energy = c.lives;
        Global::curLevel = 3;
        LoseLayer* l = OpenLose({false, false});
        Tap(l->playBtn);
        Tap(l->playBtn);  // the loading screen is up: nothing more
        EXPECT_EQ(Wallet().energy, c.livesAfter);
        EXPECT_EQ(root1->childCount(), 2);  // the lose screen and one loading screen
        ASSERT_TRUE(StepUntil([&] { return SceneName() == c.scene; }, 3));
        // The retry has replaced the scene, so the fixture's canvas and root have to be made
        // again. root1 and Global::UIRoot must name the same object, since screens are opened and
        // looked up through them.
        engine().LoadScene("Level");
        StepFrames(2);
        canvas = engine::CreateUIRoot("Canvas");
        root1 = Root("UIRoot");
        Global::UIRoot = root1;
    }
}

TEST_F(LoseScreens, TheRetryTakesStartBoostersLikeTheStartScreen) {
    Global::curLevel = 8;
    Wallet().energy = 3;
    SaveManager::Instance().GetSingleData().unlimitOpen = false;
    SaveManager::Instance().GetTool(1).num = 2;
    LoseLayer* l = OpenLose({true, false, false});
    // Index 0 on the screen is booster type 1 in the save, hence the text "2" from the count set
    // above.
    ASSERT_TRUE(l->toolBgs[0]);
    EXPECT_EQ(l->toolText[0]->text, "2");
    Tap(l->toolBgs[0]);
    EXPECT_TRUE(Global::bringBoosts[0]);
    Tap(l->playBtn);
    EXPECT_EQ(Wallet().energy, 2);
    EXPECT_TRUE(root1->Find("LoadingLayer"));
}

TEST_F(LoseScreens, ACoinLevelsRetryHasNoBoosters) {
    Global::curLevel = 13;
    LoseLayer* l = OpenLose({false});
    EXPECT_FALSE(l->gameObject()->Find("bg/tools")->activeSelf());
    // Checked through the whole hierarchy, because hiding the boosters must not take the play
    // button's parents with it.
    EXPECT_TRUE(l->playBtn->gameObject()->activeInHierarchy());
}

TEST_F(LoseScreens, TheCloseButtonGoesHomeOnce) {
    Global::curLevel = 3;
    LoseLayer* l = OpenLose({false, false});
    Tap(l->closeBtn);
    Tap(l->closeBtn);
    EXPECT_EQ(root1->childCount(), 2);  // the lose screen and one loading screen
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "MainScene"; }, 3));
}

class Quit : public LoseScreens {
protected:
    QuitLayer* OpenQuit() {
        QuitLayer* q = Open<QuitLayer>(QuitLayer::resourcePath);
        EXPECT_TRUE(q);
        StepSeconds(0.3f);
        return q;
    }
};

TEST_F(Quit, BookPointsAtStakeShowTheWarningPageFirst) {
    // The recorder is in place before the SDK starts and is kept for the whole test, as the events
    // are read once before and once after the real quit.
    auto recorder = test::AnalyticsRecorder::Install();
    TrevakSdk::Instance().InitSDK();
    Global::curLevel = 8;
    Global::bookScore = 12;
    Single().winCount = 0;
    QuitLayer* q = OpenQuit();
    Tap(q->m_quitBtn);
    ASSERT_TRUE(q->m_panel2->activeSelf());
    EXPECT_FALSE(q->m_pane11->activeSelf());
    StepSeconds(0.3f);
    auto* books = q->m_panel2->GetComponent<LoseBooks>();
    EXPECT_EQ(books->m_bookNumText->text, "12");
    EXPECT_EQ(books->m_detailText->text, "<color=#A7282E>You will lose your</color> Books!");
    EXPECT_FALSE(books->m_giftObj->activeSelf());
    // Turning to the warning page is not yet a quit, so nothing may be reported here.
    EXPECT_EQ(recorder->Events("level").size(), 0u);

    // The same button serves both pages. This second press is the real quit: it forfeits the 12
    // points, swaps the dialog for the lose screen and reports one event.
    Tap(q->m_quitBtn);
    StepFrames(2);
    EXPECT_FALSE(root1->Find("QuitLayer"));
    EXPECT_TRUE(root1->Find("LoseLayer"));
    EXPECT_EQ(Global::bookScore, 0);
    auto events = recorder->Events("level");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("\"result\":\"level_quit\""), std::string::npos) << events[0];
}

TEST_F(Quit, NothingAtStakeQuitsAtOnceAndTheCloseButtonPlaysOn) {
    // No stakes are set here, so the test relies on bookScore and winCount starting at zero;
    // otherwise the first quit press would show the warning page.
    Global::curLevel = 8;
    QuitLayer* q = OpenQuit();
    Tap(q->m_closeBtn);
    StepSeconds(0.5f);
    EXPECT_FALSE(root1->Find("QuitLayer"));
    EXPECT_FALSE(root1->Find("LoseLayer"));

    // The first dialog is gone after its close button, so a new one has to be opened for the quit.
    q = OpenQuit();
    Tap(q->m_quitBtn);
    StepFrames(2);
    EXPECT_FALSE(root1->Find("QuitLayer"));
    EXPECT_TRUE(root1->Find("LoseLayer"));
}

}  // namespace
