/*
 * Drives a lives counter through a moving clock and checks both its texts and the saved wallet.
 * Each test sets the save first, then builds the counter, since its start credits the lives earned
 * while away. Later changes go through LifeManager or the clock, followed by a step where the
 * counter's own tick must notice them.
 */
#include <gtest/gtest.h>

#include "core/LifeMgr.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "support/World.h"
#include "team/UserManager.h"

namespace {

class LivesCounter : public test::World {
protected:
    // A counter like the home screen's: a lives number, a countdown and the unlimited mark.
    LifeMgr* MakeCounter() {
        auto* root = engine::GameObject::CreateUI("LifeBar");
        auto* c = root->AddComponent<LifeMgr>();
        c->lifeTxt = engine::GameObject::CreateUI("life", root)->AddComponent<engine::Text>();
        c->timeTxt = engine::GameObject::CreateUI("time", root)->AddComponent<engine::Text>();
        auto* mark = engine::GameObject::CreateUI("unlimit", root);
        // Hidden at first, so finding it active later means the counter turned it on.
        mark->SetActive(false);
        c->unlimitObj = mark;
        StepFrames(1);  // Start
        return c;
    }
    // Fetched anew on each call, so no reference is held across SaveManager::ResetForTests.
    WalletData& wallet() { return SaveManager::Instance().GetWalletData(); }
    SingleData& single() { return SaveManager::Instance().GetSingleData(); }
};

TEST_F(LivesCounter, StartCreditsEarnedLivesAndKeepsTheRemainder) {
    struct Case {
        int lives;
        int secondsAgo;
        int shownLives;
        const char* shownTime;
    };
    // A life takes 1200 s. After 2500 s two lives are earned and 100 s carry over, leaving 1100 s,
    // shown as 18:20. From 4 lives the same time stops at the cap of 5, and 7 lives, already above
    // it, are not cut down.
    for (Case c : {Case{2, 2500, 4, "18:20"}, Case{4, 2500, 5, "Full"}, Case{5, 0, 5, "Full"},
                   Case{1, 10, 1, "19:50"}, Case{7, 5000, 7, "Full"}}) {
        SaveManager::ResetForTests();
        wallet().energy = c.lives;
        single().lastTime = engine::Clock::Now().AddSeconds(-c.secondsAgo);
        LifeMgr* m = MakeCounter();
        EXPECT_EQ(m->lifeTxt->text, std::to_string(c.shownLives))
            << c.lives << " lives, " << c.secondsAgo << " s";
        EXPECT_EQ(m->timeTxt->text, c.shownTime) << c.lives << " lives, " << c.secondsAgo << " s";
        EXPECT_EQ(wallet().energy, c.shownLives);
        engine::Destroy(m->gameObject());
        StepFrames(1);
    }
}

TEST_F(LivesCounter, TickRefillsOneLifeAndStartsTheNextPeriod) {
    wallet().energy = 5;
    LifeMgr* m = MakeCounter();
    LifeManager::Instance().UseLife(1);  // at the cap: the clock restarts now
    StepSeconds(1.0f);
    EXPECT_EQ(m->lifeTxt->text, "4");
    // The step itself may or may not have used up the first second.
    EXPECT_TRUE(m->timeTxt->text == "20:00" || m->timeTxt->text == "19:59") << m->timeTxt->text;
    // One second more than a whole period, enough for exactly one life.
    engine::Clock::Advance(1201);
    StepSeconds(1.0f);
    EXPECT_EQ(m->lifeTxt->text, "5");
    EXPECT_EQ(m->timeTxt->text, "Full");
    EXPECT_EQ(wallet().energy, 5);
}

TEST_F(LivesCounter, UnlimitedLivesShowTheirTimeAndEnd) {
    LifeManager::Instance().SetUnlimit(5400);
    LifeMgr* m = MakeCounter();
    EXPECT_TRUE(m->unlimitObj->activeSelf());
    // 5400 s is an hour and a half, which needs the form with hours; the 600 s left further down
    // are shown without them.
    EXPECT_EQ(m->timeTxt->text, "01:30:00");
    engine::Clock::Advance(4800);
    StepSeconds(1.0f);
    EXPECT_EQ(m->timeTxt->text, "10:00");
    engine::Clock::Advance(600);
    StepSeconds(1.0f);
    EXPECT_FALSE(m->unlimitObj->activeSelf());
    EXPECT_FALSE(single().unlimitOpen);
    EXPECT_EQ(single().unlimitNum, 0);
}

TEST_F(LivesCounter, GoldPassRaisesTheCapAndUpdatesAreHeard) {
    // Set before the counter is made, so its start already works with the cap of 8; 6 lives are
    // then not "Full".
    SaveManager::Instance().GetVesmarData().buyGoldPass = true;
    wallet().energy = 6;
    LifeMgr* m = MakeCounter();
    EXPECT_EQ(LifeMgr::Max_Life, 8);
    EXPECT_NE(m->timeTxt->text, "Full");
    // 6 + 5 is cut to 8. No frame follows, so the counter hears the change by event and does not
    // wait for its tick.
    LifeManager::Instance().AddLife(5);
    EXPECT_EQ(m->lifeTxt->text, "8");
    EXPECT_EQ(m->timeTxt->text, "Full");
}

}  // namespace
