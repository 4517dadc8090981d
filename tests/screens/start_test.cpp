// The level start screen on the fake clock: goals, the start boosters (gift, counts, selection,
// unlimited count-downs, the shop round trip), the play and video buttons, the win streak's panels and
// the free pieces' stages; and a start from the screen into the real level scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScreenWorld.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "core/BaseUI.h"
#include "core/EventTags.h"
#include "core/GameConfig.h"
#include "core/GuideCtrl.h"
#include "core/LifeManager.h"
#include "core/UiBuild.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "platform/RemoteConfigData.h"
#include "screens/DoreenGiftLayer.h"
#include "screens/FreeBringBooster.h"
#include "screens/StartLayer.h"
#include "screens/StartPaths.h"
#include "screens/WinLayer.h"

namespace {

using engine::GameObject;

// Opens the start screen over prepared save data and checks what it shows and what taps, bus
// events and the stepped clock change. The constructor lays down a common state of five lives,
// level 8 and empty preferences; a test sets its differences before opening, because the screen
// reads them as it opens. SaveManager, Global and the remote config are shared singletons or
// globals, so loops set their state again for each case and close the screen in between. The later
// fixtures replace the resource root for a coin level, or follow a start into the real level
// scene.
class StartScreen : public test::ScreenWorld {
protected:
    StartScreen() {
        SaveManager::Instance().GetSingleData().unlimitOpen = false;
        Wallet().energy = 5;
        Wallet().curLevel = 8;
        Global::curLevel = 8;
        // The mark that the booster gift was given is a preference; one left by an earlier test
        // would suppress the gift.
        engine::Prefs::DeleteAll();
        // The booster shop's place: a dialog that closes back to its opener.
        engine::Resources::RegisterTemplate(StartPaths::BoosterLayer, [](GameObject* parent) {
            GameObject* root = ui_build::Stretch("BoosterLayer", parent);
            root->AddComponent<BaseUI>();
            return root;
        });
    }
    // The default of 0.2 seconds ends before a tip can appear, which takes about 0.3. Tests that
    // want the tip, or want to prove there is none, pass 0.5.
    StartLayer* OpenStart(float seconds = 0.2f) {
        StartLayer* s = Open<StartLayer>(StartLayer::resourcePath);
        EXPECT_TRUE(s);
        StepSeconds(seconds);
        return s;
    }
    // Takes the screen away first and then whatever it left under root1, such as a tip, a shop or
    // a loading screen, so the next case can't find it. The pointer passed in is dead afterwards.
    void Close(StartLayer* s) {
        engine::Destroy(s->gameObject());
        StepFrames(2);
        for (int i = root1->childCount() - 1; i >= 0; --i) engine::Destroy(root1->GetChild(i));
        StepFrames(1);
    }
    // Counts a missing object as not shown, and one under a hidden parent too, since the screen
    // often hides a whole row or its bg.
    static bool Shown(GameObject* g) { return g && g->activeInHierarchy(); }
    // Looks at direct children and counts equal names, so a second loading screen from a double
    // tap is noticed; a lookup by name would find just one.
    int Count(const char* name) const {
        int n = 0;
        for (int i = 0; i < root1->childCount(); ++i) n += root1->GetChild(i)->name() == name;
        return n;
    }
    // Booster types run from 1 to 3 while the screen's arrays run from 0 to 2, so type 2 is index
    // 1.
    static Booster& Tool(int type) { return SaveManager::Instance().GetTool(type); }
};

TEST_F(StartScreen, GoalIconsAreScaledAndSpacedByTheirNumber) {
    struct Case {
        int level, goals;
        float scale, spacing;
    };
    // Levels 1, 2 and 8 have one, two and three goals.
    for (const Case& c : {Case{1, 1, 1.1f, 45}, Case{2, 2, 1.05f, 30}, Case{8, 3, 1.0f, 15}}) {
        SCOPED_TRACE(c.level);
        Global::curLevel = c.level;
        StartLayer* s = OpenStart();
        int shown = 0;
        // The screen may hold more icon boxes than the level has goals; the spare ones must be
        // hidden.
        for (engine::Image* icon : s->m_targetBox) shown += icon->gameObject()->activeSelf();
        EXPECT_EQ(shown, c.goals);
        EXPECT_FLOAT_EQ(s->m_targetBox[0]->transform().localScale.x, c.scale);
        // The spacing belongs to the layout group on the icons' parent. It falls from 45 to 30 to
        // 15 as the goals go from one to three, to keep the row together.
        auto* grid = s->m_targetBox[0]->gameObject()->parent()->GetComponent<engine::GridLayoutGroup>();
        EXPECT_FLOAT_EQ(grid->spacing.x, c.spacing);
        EXPECT_EQ(s->lvTxt->text, "Level " + std::to_string(c.level));
        Close(s);
    }
}

TEST_F(StartScreen, Level7GivesThreeOfEachBoosterOnceWithATip) {
    struct Case {
        bool prefBefore;
        int countAfter;
        bool tip;
    };
    // Without the mark each count goes from 0 to 3 and the tip appears. With the mark the counts
    // stay 0 and there is no tip.
    for (const Case& c : {Case{false, 3, true}, Case{true, 0, false}}) {
        SCOPED_TRACE(c.prefBefore);
        engine::Prefs::DeleteAll();
        if (c.prefBefore) engine::Prefs::SetInt(StartLayer::kGiftPref, 1);
        for (int t : {1, 2, 3}) Tool(t).num = 0;
        Global::curLevel = 7;
        // Opened without OpenStart so that the counts can be checked after one frame, well before
        // the tip is due.
        StartLayer* s = Open<StartLayer>(StartLayer::resourcePath);
        StepFrames(1);
        // The buttons read the counts after the gift was added (and saved).
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Tool(i + 1).num, c.countAfter);
            EXPECT_EQ(s->toolText[size_t(i)]->text, c.countAfter ? "3" : "");
        }
        EXPECT_TRUE(engine::Prefs::HasKey(StartLayer::kGiftPref));
        // Brackets the tip's delay: still absent after a quarter of a second, there a tenth later.
        StepSeconds(0.25f);
        EXPECT_FALSE(s->gradeTip.Get());
        StepSeconds(0.1f);
        EXPECT_EQ(s->gradeTip.Get() != nullptr, c.tip);
        if (c.tip) {
            // The booster row stands above the mask until a booster is tapped.
            GameObject* row = s->toolBgs[0]->parent();
            EXPECT_EQ(row->parent(), root1);
            Tap(s->toolBgs[0]);
            EXPECT_FALSE(s->gradeTip.Get());
            // One tap does three things: it removes the tip, puts the booster row back under bg
            // and chooses the booster.
            EXPECT_EQ(row->parent(), s->gameObject()->Find("bg"));
            EXPECT_TRUE(s->isUse[0]);
        }
        Close(s);
    }
    // Opening level 7 again gives nothing.
    StartLayer* again = OpenStart(0.5f);
    // The last case left the count at 0 with the mark set, so any second gift would show here as
    // 3.
    EXPECT_EQ(Tool(1).num, 0);
    EXPECT_FALSE(again->gradeTip.Get());
}

TEST_F(StartScreen, TheVideoRowShowsAboveTheFreePiecesLevelUnlessAdsAreRemoved) {
    struct Case {
        int freeBringLv, level;
        bool removeAds, twoButtons;
    };
    // The level must be strictly above free_bring_lv: 13 against 13 has no video row, 14 against
    // 13 has it, and raising the setting to 14 takes it away again. Removed ads win over the
    // level.
    const Case cases[] = {
        {13, 13, false, false}, {13, 14, false, true}, {13, 14, true, false}, {14, 14, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freeBringLv << " " << c.level << " " << c.removeAds);
        RemoteConfigData::Instance().free_bring_lv = c.freeBringLv;
        Wallet().removeAds = c.removeAds;
        Global::curLevel = c.level;
        // Keeps the first-time help from opening. It hides bg, and Shown would then report both
        // rows as hidden.
        Single().firstVideoBoost = true;
        StartLayer* s = OpenStart();
        EXPECT_EQ(Shown(s->playRow()), !c.twoButtons);
        EXPECT_EQ(Shown(s->playRow2()), c.twoButtons);
        EXPECT_EQ(Shown(s->videoRow()), c.twoButtons);
        // The free pieces' widget exists just with the video row, so code that reaches for it
        // elsewhere must expect null.
        EXPECT_EQ(s->freeBringBooster() != nullptr, c.twoButtons);
        Close(s);
    }
    // The remote config outlives this test, and the level 14 tests need the value 13 for their
    // video row.
    RemoteConfigData::Instance().free_bring_lv = 13;
}

TEST_F(StartScreen, TheFirstFreePiecesOfferOpensItsHelpOnce) {
    Global::curLevel = 14;
    StartLayer* s = OpenStart();
    auto* widget = s->freeBringBooster()->GetComponent<FreeBringBooster>();
    ASSERT_TRUE(widget->Guidelayer.Get());
    EXPECT_FALSE(s->gameObject()->Find("bg")->activeSelf());
    // The help is marked as seen when it opens, not when it is closed.
    EXPECT_TRUE(Single().firstVideoBoost);
    Tap(widget->Guidelayer.Get());
    StepFrames(1);
    EXPECT_FALSE(widget->Guidelayer.Get());
    EXPECT_TRUE(s->gameObject()->Find("bg")->activeSelf());
    Close(s);
    s = OpenStart();
    EXPECT_FALSE(s->freeBringBooster()->GetComponent<FreeBringBooster>()->Guidelayer.Get());
}

TEST_F(StartScreen, ARaisedStageFliesOntoTheMeterOnceAndALowerOneShowsAtOnce) {
    Global::curLevel = 14;
    Single().firstVideoBoost = true;
    // videoWinCount is the stage reached and videoWinCount2 the stage last shown. A higher first
    // number makes the new stage fly in; the meter's text is the stage plus one, so 1 ends as 2/3.
    Single().videoWinCount = 1;
    Single().videoWinCount2 = 0;
    StartLayer* s = Open<StartLayer>(StartLayer::resourcePath);
    StepSeconds(0.1f);
    auto* widget = s->freeBringBooster()->GetComponent<FreeBringBooster>();
    EXPECT_EQ(widget->jingduText->text, "1/3");
    // The new stage is stored as shown before the flight has landed, so leaving the screen early
    // does not play it again.
    EXPECT_EQ(Single().videoWinCount2, 1);
    GameObject* icon = widget->rewardIcon->gameObject();
    GameObject* copy = icon->parent()->Find("flyIcon");
    ASSERT_TRUE(copy);
    // The copy starts 200 canvas units above the icon. The icon's overall scale turns those into
    // world units, as positions are compared in world space.
    EXPECT_NEAR(copy->transform.position().y - icon->transform.position().y,
                200 * icon->transform.lossyScale().y, 1);
    StepSeconds(1.0f);
    EXPECT_FALSE(icon->parent()->Find("flyIcon"));
    EXPECT_EQ(widget->jingduText->text, "2/3");
    EXPECT_TRUE(widget->jingduBg->GetChild(1)->activeSelf());
    EXPECT_FALSE(widget->jingduBg->GetChild(2)->activeSelf());
    Close(s);

    // A plain start set the stage back: the meter shows it without a flight.
    Single().videoWinCount = 0;
    s = OpenStart(0.1f);
    widget = s->freeBringBooster()->GetComponent<FreeBringBooster>();
    EXPECT_EQ(widget->jingduText->text, "1/3");
    EXPECT_FALSE(widget->rewardIcon->gameObject()->parent()->Find("flyIcon"));
    EXPECT_EQ(Single().videoWinCount2, 0);
}

TEST_F(StartScreen, TheWinStreakPanelStandsInForTheGoalsOnlyWhileTheStreakIsOpen) {
    struct Case {
        int level;
        bool open, panel;
    };
    // The panel needs both an open streak and a high enough level: level 8 with a closed streak
    // and level 4 with an open one both keep the goals.
    for (const Case& c : {Case{8, false, false}, Case{8, true, true}, Case{4, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.open);
        Global::curLevel = c.level;
        Single().winStreakOpen = c.open;
        StartLayer* s = OpenStart();
        EXPECT_EQ(Shown(s->gameObject()->Find("bg/DoreenGift")), c.panel);
        EXPECT_EQ(Shown(s->gameObject()->Find("bg/targets")), !c.panel);
        Close(s);
    }
}

TEST_F(StartScreen, TheWinStreakTipAtItsLevelOpensTheGiftDialogOnce) {
    // Taken from the config so that the test follows the level at which the streak opens.
    Global::curLevel = GameConfig::Instance().OpenWinLevel;
    Single().winStreakOpen = true;
    Single().winCount = 2;
    StartLayer* s = OpenStart(0.5f);
    ASSERT_TRUE(s->gradeTip.Get());
    ASSERT_TRUE(s->gradeTip->m_targetBtn.Get());
    s->gradeTip->OnTargetClick();
    StepFrames(2);
    GameObject* dialog = root1->Find("DoreenGiftLayer");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    auto* gift = dialog->GetComponent<DoreenGiftLayer>();
    // A streak of 2 lights the first two pieces and leaves the third dark.
    EXPECT_TRUE(gift->m_qiziObjs[0]->activeSelf());
    EXPECT_TRUE(gift->m_qiziObjs[1]->activeSelf());
    EXPECT_FALSE(gift->m_qiziObjs[2]->activeSelf());
    Tap(gift->m_playBtn);
    StepFrames(2);
    // The dialog's button returns to the same start screen, which was hidden meanwhile; s is
    // therefore still valid.
    EXPECT_TRUE(s->gameObject()->activeSelf());
    Close(s);
    s = OpenStart(0.5f);
    EXPECT_FALSE(s->gradeTip.Get());
}

TEST_F(StartScreen, CountDownsShowHoursOnlyAboveAnHour) {
    // The hour itself is still written in minutes, "60:00"; one second more switches to
    // "01:00:01".
    const std::pair<int, const char*> cases[] = {
        {3600, "60:00"}, {3601, "01:00:01"}, {59, "00:59"}, {36000, "10:00:00"}, {0, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(StartLayer::CountDownText(seconds), text) << seconds;
}

TEST_F(StartScreen, AnUnlimitedBoosterIsChosenCountsDownAtOnceAndStaysChosenWhenItRunsOut) {
    Booster& bomb = Tool(2);
    bomb.num = 4;
    bomb.isUnlimit = true;
    bomb.unlimitTime = engine::Clock::Now();
    // Three seconds starting now. The tick on opening makes it 2, and two more ticks bring it to 0
    // and end the unlimited time.
    bomb.continueCount = 3;
    StartLayer* s = Open<StartLayer>(StartLayer::resourcePath);
    StepFrames(1);
    EXPECT_TRUE(s->isUse[1]);
    EXPECT_TRUE(Global::bringBoosts[1]);
    // The four counted ones are not shown while the booster is unlimited, since using it does not
    // draw on them.
    EXPECT_EQ(s->toolText[1]->text, "");
    ASSERT_TRUE(s->toolUnlimitBgs[1]->activeSelf());
    // The timer's first tick comes at once: the count-down loses its first second on opening.
    StepFrames(2);
    EXPECT_EQ(s->unlimitSeconds[1], 2);
    EXPECT_EQ(s->toolUnlimitTexts[1]->text, "00:02");
    Tap(s->toolBgs[1]);  // an unlimited booster cannot be put back
    EXPECT_TRUE(s->isUse[1]);
    // Just past the two ticks that are left, from 2 to 1 to 0.
    StepSeconds(2.1f);
    EXPECT_FALSE(bomb.isUnlimit);
    EXPECT_FALSE(s->toolUnlimitBgs[1]->activeSelf());
    EXPECT_TRUE(s->toolAdd[1]->gameObject()->activeSelf());
    EXPECT_TRUE(s->isUse[1]);
    EXPECT_TRUE(Global::bringBoosts[1]);
    // Chosen while free, it is placed without charging the four counted ones.
    EXPECT_TRUE(Global::bringBoostsFree[1]);
}

TEST_F(StartScreen, ALockedBoosterKeepsItsUnlimitedTimeWhileAnotherCountsDown) {
    Global::curLevel = 5;
    for (int t : {1, 2}) {
        // Type 1 is open and type 2 locked, with the same 600 seconds each, so the lock is the one
        // difference between them.
        Tool(t).isUnLock = t == 1;
        Tool(t).isUnlimit = true;
        Tool(t).unlimitTime = engine::Clock::Now();
        Tool(t).continueCount = 600;
    }
    StartLayer* s = OpenStart(1.5f);
    EXPECT_TRUE(s->isUse[0]);
    EXPECT_FALSE(s->isUse[1]);
    EXPECT_FALSE(s->toolBgs[1]->GetComponent<engine::Button>()->interactable);
    // Time has passed for the open booster, but the locked one must keep its full 600 seconds for
    // when it can be used.
    EXPECT_TRUE(Tool(2).isUnlimit);
    EXPECT_EQ(Tool(2).continueCount, 600);
}

TEST_F(StartScreen, ATapChoosesAndPutsBackACountedBooster) {
    Tool(1).num = 2;
    StartLayer* s = OpenStart();
    EXPECT_EQ(s->toolText[0]->text, "2");
    Tap(s->toolBgs[0]);
    EXPECT_TRUE(s->isUse[0]);
    EXPECT_TRUE(Global::bringBoosts[0]);
    EXPECT_FALSE(s->toolText[0]->gameObject()->activeSelf());
    // The second background picture marks a chosen booster.
    EXPECT_EQ(s->toolBgs[0]->GetComponent<engine::Image>()->sprite->name(), s->toolBgSp[1]);
    Tap(s->toolBgs[0]);
    EXPECT_FALSE(s->isUse[0]);
    EXPECT_FALSE(Global::bringBoosts[0]);
    // The count is hidden while the booster is chosen and comes back when it is put back; nothing
    // is charged by choosing.
    EXPECT_TRUE(s->toolText[0]->gameObject()->activeSelf());
}

TEST_F(StartScreen, ABoosterWithNoneLeftOpensTheShopAndComesBackChosen) {
    Tool(3).num = 0;
    StartLayer* s = OpenStart();
    Tap(s->toolBgs[2]);
    GameObject* shop = root1->Find("BoosterLayer");
    ASSERT_TRUE(shop);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    // The shop pays and tells the start screen; other indices are not the start screen's.
    SaveManager::Instance().AddTool(3, 3);
    // 7 and -1 lie outside the three boosters. The text "2" would name a real index if it were
    // converted, so the payload's type has to be checked as well as its range.
    for (const EventPayload& p : {EventPayload(7), EventPayload(-1), EventPayload(std::string("2"))}) {
        EventManager::Instance().TriggerEvent(EventTag::BuyToolAction, p);
        EXPECT_EQ(s->isUse, (std::array<bool, 3>{false, false, false}));
    }
    // The payload is an index, so 2 means type 3. The screen is hidden behind the shop at this
    // point and must still be listening.
    EventManager::Instance().TriggerEvent(EventTag::BuyToolAction, EventPayload(2));
    shop->GetComponent<BaseUI>()->OnCloseEvent();
    StepFrames(2);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_TRUE(s->isUse[2]);
    EXPECT_TRUE(Global::bringBoosts[2]);
    // The label has the new count although it stays hidden, ready for when the booster is put
    // back.
    EXPECT_EQ(s->toolText[2]->text, "3");
    EXPECT_FALSE(s->toolText[2]->gameObject()->activeSelf());
}

TEST_F(StartScreen, TheScreenStopsListeningWhenItGoes) {
    EventManager& bus = EventManager::Instance();
    // The bus is shared, so the test compares with the counts from before opening and does not
    // expect them to be zero.
    const size_t buy = bus.ListenerCount(EventTag::BuyToolAction),
                 coin = bus.ListenerCount(EventTag::ChangeCoin);
    StartLayer* s = OpenStart();
    EXPECT_EQ(bus.ListenerCount(EventTag::BuyToolAction), buy + 1);
    EXPECT_EQ(bus.ListenerCount(EventTag::ChangeCoin), coin + 1);
    Close(s);
    EXPECT_EQ(bus.ListenerCount(EventTag::BuyToolAction), buy);
    EXPECT_EQ(bus.ListenerCount(EventTag::ChangeCoin), coin);
}

TEST_F(StartScreen, PlayGoesToTheLevelTheBattleTheLivesShopOrComingSoon) {
    struct Case {
        const char* name;
        int level, savedLevel, lives;
        bool champion;
        const char* opens;
        int livesAfter;
    };
    const int past = GameConfig::Instance().MaxLevel + 1;  // the first level not shipped
    // Level 10 goes to the battle screen. A champion whose saved level is past the end plays on by
    // round and spends a life, while the same saved level without champion opens the coming-soon
    // screen and costs nothing.
    const Case cases[] = {
        {"plain", 8, 8, 3, false, "LoadingLayer", 2},
        {"tenth level", 10, 10, 3, false, "PKLoading", 2},
        {"champion round 20", 23, past, 3, true, "PKLoading", 2},
        {"no life", 8, 8, 0, false, "MoreLives", 0},
        {"past the last level", past, past, 3, false, "ComingSoon", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::curLevel = c.level;
        Wallet().curLevel = c.savedLevel;
        Wallet().isChampion = c.champion;
        Wallet().championLv = 20;
        Wallet().energy = c.lives;
        Single().videoWinCount = 2;
        Single().firstVideoBoost = true;
        StartLayer* s = OpenStart();
        // Levels 23 and past the end are above the free pieces' level, where the second play
        // button replaces the first; a tap on the hidden one would prove nothing.
        engine::Button* play = Shown(s->playRow()) ? s->playBtn : s->playBtn2;
        Tap(play);
        // A spent life is the sign that the level starts. The start screen then stays up behind
        // the loading screen; otherwise it hides behind what it opened.
        const bool started = c.livesAfter < c.lives;
        if (started) Tap(play);  // a second tap does nothing more
        EXPECT_EQ(Count(c.opens), 1);
        EXPECT_EQ(Wallet().energy, c.livesAfter);
        EXPECT_EQ(s->gameObject()->activeSelf(), started);
        // A plain start sets the run of video starts back from 2 to 0, but a tap that starts
        // nothing must leave it alone.
        EXPECT_EQ(Single().videoWinCount, started ? 0 : 2);
        Close(s);
    }
    // The save is shared with the tests that follow, which expect ordinary levels.
    Wallet().isChampion = false;
}

TEST_F(StartScreen, AWatchedVideoStartsTheLevelWithFreePiecesOnce) {
    Global::curLevel = 14;
    Wallet().curLevel = 14;
    Wallet().energy = 3;
    Single().firstVideoBoost = true;
    Single().videoWinCount = 1;
    StartLayer* s = OpenStart();
    // Three success calls, two on the screen and one on the widget, share one start: a single
    // loading screen and one life, from 3 to 2.
    s->VideoSuccess();
    s->VideoSuccess();
    s->freeBringBooster()->GetComponent<FreeBringBooster>()->VideoSuccess();
    StepFrames(1);
    EXPECT_EQ(Count("LoadingLayer"), 1);
    EXPECT_EQ(Wallet().energy, 2);
    EXPECT_TRUE(Global::freeBoosts);
    // Only a plain start ends the run of video starts.
    EXPECT_EQ(Single().videoWinCount, 1);
}

TEST_F(StartScreen, WithoutALifeOrPastTheLastLevelTheVideoButtonsPlayNothing) {
    struct Case {
        const char* name;
        int lives, savedLevel;
        const char* opens;
        bool widgetButton;
    };
    const int past = GameConfig::Instance().MaxLevel + 1;
    // Both video buttons are tried against both obstacles, because the screen and its widget have
    // their own handlers.
    const Case cases[] = {
        {"start screen, no life", 0, 14, "MoreLives", false},
        {"start screen, past the last level", 3, past, "ComingSoon", false},
        {"widget, no life", 0, 14, "MoreLives", true},
        {"widget, past the last level", 3, past, "ComingSoon", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::curLevel = 14;
        Wallet().curLevel = c.savedLevel;
        Wallet().energy = c.lives;
        Single().firstVideoBoost = true;
        StartLayer* s = OpenStart();
        auto* widget = s->freeBringBooster()->GetComponent<FreeBringBooster>();
        if (c.widgetButton)
            widget->OnVideoEvent();
        else
            s->OnVideoEvent();
        StepFrames(1);
        EXPECT_EQ(Count(c.opens), 1);
        EXPECT_EQ(Wallet().energy, c.lives);
        // The screen must not count as leaving, or its buttons would stay dead when the player
        // comes back from the shop.
        EXPECT_FALSE(s->leaving());
        // The opener hides: the screen, or for the widget's coming-soon the widget alone.
        const bool widgetOnly = c.widgetButton && std::string(c.opens) == "ComingSoon";
        EXPECT_EQ(s->gameObject()->activeSelf(), widgetOnly);
        if (widgetOnly) EXPECT_FALSE(widget->gameObject()->activeSelf());
        Close(s);
    }
}

TEST_F(StartScreen, AnOfferGrantedWhileTheScreenIsOpenChoosesTheUnlimitedBooster) {
    StartLayer* s = OpenStart();
    EXPECT_FALSE(s->isUse[0]);
    // This writes to the save alone. The open screen learns of it from the ChangeCoin event on the
    // next line.
    SaveManager::Instance().SetToolUnlimit(1, 600);
    EventManager::Instance().TriggerEvent(EventTag::ChangeCoin);
    StepFrames(1);
    EXPECT_TRUE(s->isUse[0]);
    EXPECT_TRUE(Global::bringBoosts[0]);
    EXPECT_TRUE(s->toolUnlimitBgs[0]->activeSelf());
    EXPECT_TRUE(s->startUnlimit);
    StepSeconds(1.05f);
    // The first tick comes at once and takes 600 to 599; the second, a second later, makes it 598,
    // which is "09:58".
    EXPECT_EQ(s->toolUnlimitTexts[0]->text, "09:58");
}

TEST_F(StartScreen, TheStreakPanelShowsTheStreakAndOpensItsDialog) {
    Single().winStreakOpen = true;
    Single().winCount = 1;
    StartLayer* s = OpenStart();
    auto* panel = s->doreenObj->GetComponent<DorrenGiftStart>();
    // The streak count is the picture's index, so a streak of 1 shows the second one.
    EXPECT_EQ(panel->m_jingduImage->sprite->name(), panel->m_jingduSps[1]);
    Tap(panel->m_boxBtn);
    GameObject* dialog = root1->Find("DoreenGiftLayer");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    Tap(dialog->GetComponent<DoreenGiftLayer>()->m_closeBtn);
    StepFrames(2);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_FALSE(root1->Find("DoreenGiftLayer"));
    Close(s);

    // Opened on its own (no start screen behind it), its OK opens the start screen.
    GameObject* alone = engine::Resources::Instantiate(StartPaths::DoreenGiftLayer, root1);
    StepSeconds(0.3f);
    Tap(alone->GetComponent<DoreenGiftLayer>()->m_playBtn);
    StepFrames(2);
    EXPECT_FALSE(root1->Find("DoreenGiftLayer"));
    EXPECT_EQ(Count("StartLayer"), 1);
}

// A coin level above the free-pieces level: no boosters, no streak panel, no video row.
class CoinLevel : public StartScreen {
protected:
    // Keeps the present resource root and fills a temporary one. The known coin level, 13, is not
    // above the free pieces' level, so its map is copied as level 21, where a missing video row
    // can be put down to the coin level itself.
    CoinLevel() : old_(engine::Resources::Root()) {
        namespace fs = std::filesystem;
        fs::copy(fs::path(old_) / "Configs", fs::path(dir_.path()) / "Configs", fs::copy_options::recursive);
        fs::create_directories(fs::path(dir_.path()) / "maps");
        std::ifstream in(fs::path(old_) / "maps" / "map13.txt");
        // The output stream is a temporary that closes at the end of the statement, so the map is
        // fully written before the root is switched.
        std::ofstream(fs::path(dir_.path()) / "maps" / "map21.txt") << in.rdbuf();
        engine::Resources::SetRoot(dir_.path());
    }
    // This body runs before the members are destroyed, so the root points back to the old folder
    // before dir_ goes.
    ~CoinLevel() override { engine::Resources::SetRoot(old_); }
    std::string old_;
    test::TempDir dir_;
};

TEST_F(CoinLevel, ShowsOnlyThePlainPlayButton) {
    Global::curLevel = 21;
    Wallet().curLevel = 21;
    // The streak is open on purpose: the missing panel must come from the coin level and not from
    // a closed streak.
    Single().winStreakOpen = true;
    StartLayer* s = OpenStart();
    for (const char* part : {"bg/targets", "bg/tools", "bg/DoreenGift"})
        EXPECT_FALSE(Shown(s->gameObject()->Find(part))) << part;
    EXPECT_TRUE(Shown(s->playRow()));
    EXPECT_FALSE(Shown(s->videoRow()));
    EXPECT_FALSE(s->freeBringBooster());
    // Without the widget no help was opened, so the first-time mark must still be unset for a
    // later level.
    EXPECT_FALSE(Single().firstVideoBoost);
}

// The win screen's streak meter.
TEST_F(StartScreen, TheWinScreenRaisesTheStreakOnlyWhileItIsOpen) {
    struct Case {
        bool open;
        int level, before, after;
        const char* text;
    };
    // An open streak goes up by one and stops at three, so 3 stays 3. With the streak closed, or
    // at level 4, the count is left alone and the panel is hidden.
    const Case cases[] = {{true, 8, 0, 1, "1/3"},
                          {true, 8, 2, 3, "3/3"},
                          {true, 8, 3, 3, "3/3"},
                          {false, 8, 1, 1, nullptr},
                          {true, 4, 1, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << " " << c.level << " " << c.before);
        Single().winStreakOpen = c.open;
        Single().winCount = c.before;
        Global::curLevel = c.level;
        GameObject* win = engine::Resources::Instantiate(WinLayer::resourcePath, root1);
        StepSeconds(0.6f);
        // The argument true also finds a hidden panel, which the last two cases need.
        auto* panel = win->GetComponentInChildren<DoreenPanel>(true);
        ASSERT_TRUE(panel);
        EXPECT_EQ(Single().winCount, c.after);
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(panel->text->text, c.text);
            EXPECT_FLOAT_EQ(panel->transform().anchoredPosition().y, 0);
            // The glow stands at the box just reached: after the first win that is box 0.
            EXPECT_FLOAT_EQ(panel->guangObj->transform.anchoredPosition().x,
                            panel->boxObjs[size_t(c.after - 1)]->transform().anchoredPosition().x);
        }
        engine::Destroy(win);
        StepFrames(1);
    }
}

// The free pieces' stages across real level starts: two video starts, then a plain one.
class FreePieceStages : public StartScreen {
protected:
    // Level 15: free pieces are on from level 14, and it has no tutorial to hold the start boosters.
    FreePieceStages() {
        Global::curLevel = 15;
        Wallet().curLevel = 15;
        Wallet().energy = 5;
        Single().firstVideoBoost = true;
        // A fixed seed makes the random choices in the level the same on each run.
        engine::Random::Seed(3);
    }
    // The start screen on the current scene's pop-up root, with its meter's stage.
    StartLayer* OpenHere(std::string* stage) {
        // Uses Global::UIRoot, not root1, because after a level start the fixture's root belongs
        // to a scene that was replaced.
        GameObject* g = engine::Resources::Instantiate(StartLayer::resourcePath, Global::UIRoot.Get());
        StepSeconds(1.2f);  // the new stage flies in
        auto* s = g->GetComponent<StartLayer>();
        *stage = s->freeBringBooster()->GetComponent<FreeBringBooster>()->jingduText->text;
        return s;
    }
    // Into the level and through its start, bring-ins and all.
    void PlayIn() {
        // From the second start on, the current scene is already GameScene. Waiting for the old
        // control to go and a new one to appear is what tells the new level from the old.
        engine::Ref<GameControl> before(GameControl::Instance.Get());
        ASSERT_TRUE(StepUntil(
            [&] { return SceneName() == "GameScene" && !before.Get() && GameControl::Instance.Get(); }, 4));
        StepFrames(2);
        GameControl* gc = GameControl::Instance.Get();
        ASSERT_TRUE(gc);
        ASSERT_TRUE(StepUntil(
            [gc] {
                // Both kinds of bring-in must have been used up and the board must take touches
                // again; leaving earlier would look at a half-filled board.
                return !Global::freeBoosts && !Global::bringBoosts[1] && gc->m_touchEnble &&
                       !gc->BringInRunning();
            },
            12));
    }
};

// The stage goes 1/3, 2/3, 3/3 as the count goes 0, 1, 2, and the plain start takes it back to 0
// and 1/3. PlayIn must finish after each start before the next screen opens.
TEST_F(FreePieceStages, TwoVideoStartsGrowTheFreePiecesAndAPlainStartBringsThemBack) {
    std::string stage;
    StartLayer* s = OpenHere(&stage);
    EXPECT_EQ(stage, "1/3");
    s->VideoSuccess();
    PlayIn();
    EXPECT_EQ(Single().videoWinCount, 1);
    s = OpenHere(&stage);
    EXPECT_EQ(stage, "2/3");
    s->VideoSuccess();
    PlayIn();
    EXPECT_EQ(Single().videoWinCount, 2);
    s = OpenHere(&stage);
    EXPECT_EQ(stage, "3/3");
    Tap(s->playBtn2);
    PlayIn();
    EXPECT_EQ(Single().videoWinCount, 0);
    OpenHere(&stage);
    EXPECT_EQ(stage, "1/3");
    EXPECT_EQ(Single().videoWinCount2, 0);
}

// From the start screen into the real level: a chosen booster is placed and charged, one life spent.
class StartIntoTheLevel : public FreePieceStages {};

TEST_F(StartIntoTheLevel, AChosenBoosterIsOnTheBoardOfTheLevelThePlayButtonOpens) {
    // Below the free pieces' level too, so the screen has its single play button and no free
    // pieces are mixed in with the chosen one.
    Global::curLevel = 11;  // boosters open, no tutorial
    Wallet().curLevel = 11;
    Tool(2).num = 2;
    // An unlimited booster would be placed without a charge, and the count could not drop from 2
    // to 1.
    Tool(2).isUnlimit = false;
    GameObject* g = engine::Resources::Instantiate(StartLayer::resourcePath, Global::UIRoot.Get());
    StepSeconds(0.3f);
    auto* s = g->GetComponent<StartLayer>();
    Tap(s->toolBgs[1]);
    Tap(s->playBtn);
    Tap(s->playBtn);
    EXPECT_EQ(Wallet().energy, 4);
    PlayIn();
    GameControl* gc = GameControl::Instance.Get();
    int bombs = 0;
    // Counts over the whole board, so it also notices a second bomb from the double tap. It relies
    // on this level's own board starting without one.
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c)
            if (Element* e = gc->ElementAt(r, c)) bombs += e->m_specialType == SpecialType::Area_Clear;
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(Tool(2).num, 1);
    // Read again after the level has loaded: the life was taken by the tap, and the level's start
    // must not take another.
    EXPECT_EQ(Wallet().energy, 4);
}

}  // namespace
