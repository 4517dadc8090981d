// Back home: which of the three entries runs, the after-level sequence on the fake clock with the
// book event closed or open, the booster-unlock gift, the win-streak start, the pass crowns and the
// rate rule. The touch blocker comes off on every path.
#include <gtest/gtest.h>

#include <algorithm>

#include "HomeWorld.h"
#include "core/UIPopManager.h"
#include "core/Utils.h"
#include "engine/Prefs.h"
#include "screens/UnlockBooster.h"

namespace {

using engine::GameObject;
using Pop = UIPopManager::PopLayerName;
using test::Moment;

// The tests set up globals and saved data, arrive through Home() or WonLevel(), then step the
// clock to just before and just after a moment is due. What they follow is the recorded moments,
// the touch blocker and the windows that open.
class ReturnSequence : public test::HomeWorld {
protected:
    ReturnSequence() {
        // No offer pop-ups this week, no home tutorial: the sequence alone.
        Progress().cicle_pack_start_day = Utils::GetWeekOfYear(engine::Clock::Now());
        // These values mark both home tutorials as done. The test of the entries puts them back to
        // 0, because it needs the tutorials.
        Single().guide_decor_step = 2;
        Single().guide_battle_step = 1;
        UIPopManager::Instance();
    }
    // Only pop-ups still waiting are found here. One that has already opened has left the queue,
    // so callers that accept either state also ask IsOpen.
    bool Queued(Pop p) {
        const auto& q = UIPopManager::Instance()->queue();
        return std::find(q.begin(), q.end(), p) != q.end();
    }
    // The loops expect this to be 0 early in each case, so the record has to start afresh with
    // each arrival.
    int GameWins() const { return recorder->Count(Moment::game_win); }
    // This is m_touchPanel, the blocker of the return sequence, not the m_touchPanel2 that the
    // decoration events raise.
    bool Blocked(MainControl* c) const { return c->m_touchPanel->activeSelf(); }
    // Found by position, so the pass circle has to stay the first child of the right panel.
    GameObject* PassCircle(MainControl* c) const { return c->m_rightPanel->GetChild(0); }
};

// playNext wins over everything else, though a first login still sends its login moment ahead of
// it. Otherwise a first login may show one tutorial: 100 potions bring the decoration tip and 99
// do not, and level 10 brings the battle tip and 11 does not. With neither flag only game_back is
// sent, even with 500 potions at level 10.
TEST_F(ReturnSequence, TheFirstEntryAfterAWinRunsTheSequenceElseATutorialElseTheReturnMoment) {
    struct Case {
        bool playNext, firstLogin;
        int potions, level;
        std::vector<Moment> moments;  // 2 s after the entry
        int decorTips, battleTips;
    };
    const Case cases[] = {
        {true, true, 500, 4, {Moment::login, Moment::game_win}, 0, 0},
        {true, false, 500, 4, {Moment::game_win}, 0, 0},
        {false, true, 99, 4, {Moment::login}, 0, 0},
        {false, true, 100, 4, {Moment::login}, 1, 0},
        {false, true, 0, 10, {Moment::login}, 0, 1},
        {false, true, 0, 11, {Moment::login}, 0, 0},
        {false, false, 500, 10, {Moment::game_back}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "playNext " << c.playNext << " firstLogin " << c.firstLogin
                                        << " potions " << c.potions << " level " << c.level);
        // The constructor marked the tutorials as done and earlier cases may have shown them, so
        // steps and counters start from 0 for each case.
        Single().guide_decor_step = 0;
        Single().guide_battle_step = 0;
        MainGuide* guide = MainGuide::Instance();
        guide->shownDecor = guide->shownBattle = 0;
        Wallet().curLevel = c.level;
        Wallet().potion = c.potions;
        Global::playNext = c.playNext;
        Global::firstLogin = c.firstLogin;
        MainControl* home = Home();
        ASSERT_TRUE(home);
        // Arriving uses both flags up, so the next arrival does not run the same entry again.
        EXPECT_FALSE(Global::playNext);
        EXPECT_FALSE(Global::firstLogin);
        if (c.playNext) {
            // The sequence's own tutorial step, whatever the potions.
            EXPECT_EQ(guide->shownDecor, 0);
            StepSeconds(0.5f);
            EXPECT_EQ(guide->shownDecor, 1);
            // Cleared so that the check below proves the tip is not shown a second time.
            guide->shownDecor = 0;
        }
        StepSeconds(2);
        EXPECT_EQ(recorder->moments, c.moments);
        EXPECT_EQ(guide->shownDecor, c.decorTips);
        EXPECT_EQ(guide->shownBattle, c.battleTips);
        EXPECT_FALSE(Blocked(home));
    }
}

TEST_F(ReturnSequence, TheBoosterUnlockGiftComesAtTheLevelsThatOpenATool) {
    struct Case {
        int level;
        int index;  // -1: no gift
    };
    for (Case c :
         {Case{7, -1}, Case{8, 0}, Case{9, -1}, Case{14, 1}, Case{17, 2}, Case{19, 3}, Case{20, -1}}) {
        SCOPED_TRACE(c.level);
        // An index of -1 names no tool, so nothing is read for levels without a gift. Otherwise
        // index 0 to 3 stands for tools 4 to 7.
        const int before = c.index >= 0 ? SaveManager::Instance().GetTool(c.index + 4).num : 0;
        MainControl* home = WonLevel(c.level);
        ASSERT_TRUE(home);
        // With no coins to fly the gift is due at about 0.5 s: absent at 0.45 s and present at
        // 0.55 s. It hangs under UIRoot2, not under the root where the other windows are looked
        // for.
        StepSeconds(0.45f);
        EXPECT_FALSE(IsOpen("UnlockBooster", Global::UIRoot2.Get()));
        StepSeconds(0.1f);
        GameObject* gift = Global::UIRoot2->Find("UnlockBooster");
        ASSERT_EQ(gift != nullptr, c.index >= 0);
        if (!gift) continue;
        auto* u = gift->GetComponent<UnlockBooster>();
        EXPECT_EQ(u->m_index, c.index);
        // The three tools are granted when the window opens, before OK is tapped. The flight after
        // closing it must therefore only show them.
        EXPECT_EQ(SaveManager::Instance().GetTool(c.index + 4).num, before + 3);
        const char* names[] = {"Hammer", "Glove", "Cannon", "Dice"};
        EXPECT_EQ(u->m_titleText->text, names[c.index]);
        EXPECT_FALSE(u->m_detailText->text.empty());
        // Closing it flies three of the tool in, and grants nothing more.
        Tap(u->m_okBtn);
        StepSeconds(0.6f);
        EXPECT_EQ(CountUnder(Global::UIRoot.Get(), "rewardItem"), 3);
        EXPECT_EQ(SaveManager::Instance().GetTool(c.index + 4).num, before + 3);
    }
}

TEST_F(ReturnSequence, WithTheBookEventClosedTheWinMomentComesAfterTheGiftStepAlone) {
    SaveManager::Instance().GetVesmarData().getExp = 4;
    Global::isOpenBooks = false;
    // Points are waiting, but with the event closed they must not start the book's flight or hold
    // up the win moment.
    Global::bookScore = 3;
    MainControl* home = WonLevel(21, 40);
    ASSERT_TRUE(home);
    EXPECT_TRUE(Blocked(home));
    // Coins 1.2 s, nothing for the gift (level 21 has none), then 0.3 s.
    StepSeconds(1.4f);
    // The moment is due at 1.2 + 0.3 = 1.5 s, so it is checked at 1.4 s and again at 1.6 s.
    EXPECT_EQ(GameWins(), 0);
    EXPECT_TRUE(Blocked(home));
    StepSeconds(0.2f);
    EXPECT_EQ(GameWins(), 1);
    EXPECT_FALSE(Blocked(home));
    StepSeconds(3);
    EXPECT_EQ(GameWins(), 1);
    // The pass branch is skipped on this path: its four points fly no crowns and stay as they
    // were. The rate check is skipped with it, although 21 is a level at which RateDue is true.
    EXPECT_EQ(CountUnder(PassCircle(home), "icon_crown"), 0);
    EXPECT_EQ(SaveManager::Instance().GetVesmarData().getExp, 4);
    EXPECT_FALSE(Queued(Pop::Rate));
    EXPECT_FALSE(IsOpen("RateLayer"));
    // The level's name dialog waits in the queue for its turn.
    EXPECT_TRUE(Queued(Pop::ChangeName) || IsOpen("SettingName"));
}

TEST_F(ReturnSequence, WithTheBookEventClosedAtAGiftLevelTheWinMomentIs03SecondsAfterTheGift) {
    Global::isOpenBooks = false;
    MainControl* home = WonLevel(8);
    ASSERT_TRUE(home);
    StepSeconds(0.55f);
    ASSERT_TRUE(IsOpen("UnlockBooster", Global::UIRoot2.Get()));
    // The gift comes at about 0.5 s and the moment 0.3 s later, at 0.8 s. The checks fall at 0.75
    // s and 0.85 s.
    StepSeconds(0.2f);
    EXPECT_EQ(GameWins(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(GameWins(), 1);
}

// Doubling turns 3 points into 6 and makes the flight longer. The last case opens the event only
// after the home screen was made without its panel, and the sequence has to run to its end all the
// same.
TEST_F(ReturnSequence, WithBookPointsTheBlockerHoldsUntilTheBookPanelEndsThenOneWinMoment) {
    struct Case {
        bool doubled;
        int score;          // what the panel is given
        bool panelAtEntry;  // the event was open when the home screen was made
    };
    for (Case c : {Case{false, 3, true}, Case{true, 6, true}, Case{false, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "doubled " << c.doubled << " panel at entry " << c.panelAtEntry);
        Global::isOpenBooks = c.panelAtEntry;
        Global::bookScore = 3;
        Global::doubleReward = c.doubled;
        MainControl* home = WonLevel(12, 30);
        ASSERT_TRUE(home);
        EXPECT_EQ(home->m_bookPanel->activeSelf(), c.panelAtEntry);
        // Set after arriving but before any time passes, so the sequence finds the event open when
        // it comes to the book step.
        Global::isOpenBooks = true;
        auto* panel = home->m_bookPanel->GetComponent<BookPanel>();
        // The panel's score is cleared so that what is read later can only come from this flight.
        panel->score = 0;
        // Coins 1.2 s, the book's flight 2.2 s (3.4 s doubled) before the panel counts it in, and the
        // panel back in its place 0.6 s later; the count-in ends 0.2 s after that.
        StepSeconds(c.doubled ? 5.25f : 4.05f);
        // The steps add up to 1.2 + 2.2 + 0.6 = 4.0 s, or 5.2 s doubled, and the check comes 0.05
        // s later. The panel has its points and is back under the main page, but the count-in
        // still runs for about 0.15 s, so the blocker must hold.
        EXPECT_EQ(panel->score, c.score);
        EXPECT_EQ(Global::bookScore, 0);
        EXPECT_TRUE(Blocked(home));
        EXPECT_EQ(GameWins(), 0);
        EXPECT_EQ(home->m_bookPanel->parent(), home->m_mainPage);
        ASSERT_TRUE(StepUntil([&] { return GameWins() > 0; }, 3));
        EXPECT_FALSE(Blocked(home));
        StepSeconds(3);
        // Three more seconds show that the end of the panel's count-in sends the moment once and
        // not again.
        EXPECT_EQ(GameWins(), 1);
        EXPECT_FALSE(Global::UIRoot->Find("bookNode"));
    }
}

TEST_F(ReturnSequence, WithTheBookEventOpenAndNoPointsThePassBranchRunsAtOnce) {
    Global::isOpenBooks = true;
    Global::bookScore = 0;
    MainControl* home = WonLevel(12);
    ASSERT_TRUE(home);
    // Without coins, a gift or points there is nothing to wait for, so two frames are enough,
    // against more than 4 s with points.
    StepFrames(2);
    EXPECT_EQ(GameWins(), 1);
    EXPECT_FALSE(Blocked(home));
    EXPECT_FALSE(Global::UIRoot->Find("bookNode"));
}

// At level 5 the sequence ends by opening the start window in place of the win moment. The streak
// count goes from 0 to 1, and game_win must not follow even 3 s later.
TEST_F(ReturnSequence, TheWinStreakStartsAtItsLevelWithoutAWinMoment) {
    Global::isOpenBooks = true;
    Global::bookScore = 0;
    Single().winCount = 0;
    MainControl* home = WonLevel(5, 20);
    ASSERT_TRUE(home);
    // The coins take 1.2 s. The blocker is still up 0.5 s after them and has gone by 0.7 s, when
    // the start window is open.
    StepSeconds(1.2f + 0.5f);
    EXPECT_TRUE(Blocked(home));
    EXPECT_FALSE(IsOpen("StartLayer"));
    StepSeconds(0.2f);
    EXPECT_FALSE(Blocked(home));
    EXPECT_TRUE(IsOpen("StartLayer"));
    EXPECT_EQ(Single().winCount, 1);
    StepSeconds(3);
    EXPECT_EQ(GameWins(), 0);
}

// One crown flies per pass point, and doubling makes 2 points into 4. The rate window needs both a
// due level and no saved rate preference: 61 asks, 300 does not, and 61 with the preference set
// does not either.
TEST_F(ReturnSequence, PassCrownsFlyThenTheRateRuleThenTheWinMoment) {
    struct Case {
        int level;
        int exp;
        bool doubled;
        bool rated;  // the "rate" preference exists
        int crowns;
        bool rate;
    };
    const Case cases[] = {
        {61, 0, false, false, 0, true}, {300, 0, false, false, 0, false}, {301, 0, false, false, 0, true},
        {61, 0, false, true, 0, false}, {60, 3, false, false, 3, false},  {101, 2, true, false, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " exp " << c.exp);
        // Preferences outlast a single case, so the key is removed first and written only where
        // the case wants it.
        engine::Prefs::DeleteKey("rate");
        if (c.rated) engine::Prefs::SetInt("rate", 1);
        Progress().cicle_pack_start_day = Utils::GetWeekOfYear(engine::Clock::Now());
        SaveManager::Instance().GetVesmarData().getExp = c.exp;
        Global::isOpenBooks = true;
        Global::bookScore = 0;
        Global::doubleReward = c.doubled;
        MainControl* home = WonLevel(c.level);
        ASSERT_TRUE(home);
        if (c.exp == 0) {
            // No crowns: the rate check and the moment 0.6 s after the branch starts.
            StepSeconds(0.55f);
            EXPECT_EQ(GameWins(), 0);
            StepSeconds(0.1f);
            EXPECT_EQ(GameWins(), 1);
        } else {
            // Checked when the last crown has started and none has landed: 0.95 s for three
            // crowns, 1.15 s for four.
            StepSeconds(0.45f + 0.2f * c.crowns - 0.1f);
            EXPECT_EQ(CountUnder(PassCircle(home), "icon_crown"), c.crowns);
            // The doubled number is also what is kept: 2 points are saved as 4.
            EXPECT_EQ(SaveManager::Instance().GetVesmarData().getExp, c.crowns);
            ASSERT_TRUE(StepUntil([&] { return GameWins() > 0; }, 5));
        }
        EXPECT_FALSE(Blocked(home));
        EXPECT_EQ(Queued(Pop::Rate) || IsOpen("RateLayer"), c.rate);
        StepSeconds(2);
        EXPECT_EQ(GameWins(), 1);
        // Pop-ups left waiting would be found by Queued in the next case, so the queue is run
        // until it is empty.
        UIPopManager::Instance()->UIPopEvent(Moment::keep);
        while (!UIPopManager::Instance()->queue().empty())
            UIPopManager::Instance()->UIPopEvent(Moment::game_win);
    }
    engine::Prefs::DeleteKey("rate");
}

// RateDue is static and needs no home screen. The due levels tried run in steps of 40 from 21 to
// 301, then in steps of 50 to 401. Their neighbours are not due, and neither are the round numbers
// 300 and 350.
TEST_F(ReturnSequence, TheRateRuleByLevel) {
    for (int level : {21, 61, 101, 141, 181, 221, 261, 301, 351, 401})
        EXPECT_TRUE(MainControl::RateDue(level)) << level;
    for (int level : {1, 2, 20, 22, 60, 299, 300, 302, 350})
        EXPECT_FALSE(MainControl::RateDue(level)) << level;
}

// With no coins to fly, the counter has to be refreshed without them. The 10 potions are already
// in the wallet's 50, so the counter reads 50 and not 60, and potionNum is cleared so that they
// are not shown again.
TEST_F(ReturnSequence, PotionsWonWithoutCoinsStillShowOnTheCounter) {
    Wallet().potion = 50;
    Global::potionNum = 10;
    MainControl* home = WonLevel(4, 0);
    ASSERT_TRUE(home);
    StepFrames(2);
    EXPECT_EQ(Global::potionNum, 0);
    EXPECT_EQ(home->m_topPanel->Find("potionBar/num")->GetComponent<engine::Text>()->text, "50");
}

}  // namespace
