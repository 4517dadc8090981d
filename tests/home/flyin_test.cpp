// Rewards granted elsewhere fly in on the home screen: they are only shown (their senders granted
// them), except lives, which are added when their heart lands. And the panels around decoration.
#include <gtest/gtest.h>

#include "HomeWorld.h"
#include "core/LifeManager.h"
#include "core/UIPopManager.h"
#include "core/Utils.h"

namespace {

using engine::GameObject;

// Each test arrives home, sends an event the way another part of the game would, steps the fake
// clock and looks at what hangs under the UI root. Handlers run inside Send, so their first
// effects can be checked on the next line without a step.
class FlyIn : public test::HomeWorld {
protected:
    // Clearing firstLogin keeps the login moment and its tutorials out of the way. Loops call this
    // once per case, so they must fetch the returned pointer again each time.
    MainControl* Arrive() {
        Global::firstLogin = false;
        Wallet().curLevel = 6;
        return Home();
    }
    static void Send(const char* tag, const EventPayload& p) {
        EventManager::Instance().TriggerEvent(tag, p);
    }
    GameObject* Root() { return Global::UIRoot.Get(); }
};

TEST_F(FlyIn, ARewardFliesItsCoinsAndItemsInWithoutAddingThem) {
    MainControl* home = Arrive();
    ASSERT_TRUE(home);
    Wallet().coin = 100;
    RewardConfig reward;
    reward.coin = 500;
    // Three entries of one hammer each, not one entry of three: one rewardItem is expected to fly
    // per entry.
    for (int i = 0; i < 3; ++i) reward.list.emplace_back(RewardType::Hammer, 1);
    // Tool 4 is the hammer: the boosters start at number 4.
    const int hammers = SaveManager::Instance().GetTool(4).num;
    Send(EventTag::OnGetReward, reward);
    StepFrames(1);
    GameObject* text = Root()->Find("coinText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, "+500");
    StepSeconds(0.5f);
    // Ten coins fly for a reward of 500, so the count of icons is not the amount. The items have
    // not started yet.
    EXPECT_EQ(CountUnder(Root(), "coin"), 10);
    EXPECT_EQ(CountUnder(Root(), "rewardItem"), 0);
    StepSeconds(1.05f);
    EXPECT_EQ(CountUnder(Root(), "rewardItem"), 3);
    // Items pop in 0.1 s apart and jump at 0.5, 0.6 and 0.7 s for 0.6 s.
    StepSeconds(1.05f);
    // Jumps of 0.6 s that begin at 0.5, 0.6 and 0.7 s land 1.1, 1.2 and 1.3 s after the items
    // start. At about 2.6 s in all the first has landed and two are left; 0.3 s more sees those
    // off too.
    EXPECT_EQ(CountUnder(Root(), "rewardItem"), 2);
    StepSeconds(0.3f);
    EXPECT_EQ(CountUnder(Root(), "rewardItem"), 0);
    EXPECT_EQ(CountUnder(Root(), "coin"), 0);
    // The sender has already granted the reward, so adding it here would pay it twice. The wallet,
    // the tool and the number on the coin bar must all read as before.
    EXPECT_EQ(Wallet().coin, 100);
    EXPECT_EQ(SaveManager::Instance().GetTool(4).num, hammers);
    EXPECT_EQ(home->m_topPanel->Find("coinBar/num")->GetComponent<engine::Text>()->text, "100");
}

// The handlers meet an empty payload, and an int where a RewardConfig is expected. Neither may
// crash or open a window.
TEST_F(FlyIn, ANullOrForeignPayloadFliesNothing) {
    ASSERT_TRUE(Arrive());
    Send(EventTag::OnGetReward, {});
    Send(EventTag::OnGetReward, 5);
    Send(EventTag::FlyLives, {});
    StepSeconds(2);
    EXPECT_EQ(Opened(), std::vector<std::string>{});
}

// The sum is capped at five lives: 2 + 5 gives 5, not 7, and a full wallet stays at 5.
TEST_F(FlyIn, LivesAreAddedWhenTheirHeartLands) {
    struct Case {
        int have, send, after;
    };
    for (Case c : {Case{2, 1, 3}, Case{2, 5, 5}, Case{0, 3, 5}, Case{5, 5, 5}}) {
        SCOPED_TRACE(testing::Message() << c.have << " + " << c.send);
        MainControl* home = Arrive();
        ASSERT_TRUE(home);
        Wallet().energy = c.have;
        const int writes = SaveManager::Instance().writeCount();
        Send(EventTag::FlyLives, c.send);
        StepSeconds(1.3f);
        // At 1.3 s the heart is still on its way, so the count must not have moved. It lands
        // before 1.7 s, and the object goes and the lives arrive together.
        EXPECT_EQ(Wallet().energy, c.have);
        EXPECT_TRUE(Root()->Find("livesobj"));
        StepSeconds(0.4f);
        EXPECT_FALSE(Root()->Find("livesobj"));
        EXPECT_EQ(Wallet().energy, c.after);
        StepSeconds(0.2f);
        // A save is expected in every case, even for 5 + 5 where the number of lives does not
        // change.
        EXPECT_GT(SaveManager::Instance().writeCount(), writes);
    }
}

// Nobody else adds these lives, so they would be lost if they depended on the heart landing. The
// scene changes at 0.5 s, well before the landing, and the life must still be there two frames
// later.
TEST_F(FlyIn, LivesInFlightStillArriveWhenTheHomeScreenIsLeft) {
    ASSERT_TRUE(Arrive());
    Wallet().energy = 1;
    Send(EventTag::FlyLives, 1);
    StepSeconds(0.5f);
    engine().LoadScene("GameScene");
    StepFrames(2);
    EXPECT_EQ(Wallet().energy, 2);
}

// From 60 minutes up the badge shows whole hours and drops the rest, so 90 reads 1h; below that it
// shows minutes. Exactly 60 counts as an hour.
TEST_F(FlyIn, UnlimitedLivesShowHoursOrMinutes) {
    struct Case {
        int minutes;
        const char* text;
    };
    for (Case c : {Case{90, "1h"}, Case{45, "45m"}, Case{60, "1h"}}) {
        ASSERT_TRUE(Arrive());
        RewardConfig reward;
        reward.unlimitLife = c.minutes;
        Send(EventTag::OnGetReward, reward);
        StepFrames(1);
        GameObject* badge = Root()->Find("unlimtLiveObj");
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->GetComponentInChildren<engine::Text>()->text, c.text);
        StepSeconds(1.5f);
        EXPECT_FALSE(Root()->Find("unlimtLiveObj"));
    }
}

// With a banner the bottom panel and the button row both come back 120 higher: 0 becomes 120 and
// 300 becomes 420. The other panels return to the same place either way.
TEST_F(FlyIn, PanelsHideAroundDecorationAndComeBackHigherWithABanner) {
    struct Case {
        bool banner;
        float bottom, buttons;
    };
    for (Case c : {Case{false, 0, 300}, Case{true, 120, 420}}) {
        SCOPED_TRACE(c.banner);
        MainControl* home = Arrive();
        ASSERT_TRUE(home);
        Global::isBanner = c.banner;
        Wallet().isShowBanner = true;
        // The row that holds the start button is what slides, so its position is read and not the
        // button's own.
        GameObject* row = home->m_startBtn->gameObject()->parent();
        auto at = [](GameObject* g) { return g->transform.anchoredPosition(); };
        Send(EventTag::decor_begin, {});
        EXPECT_TRUE(home->m_touchPanel2->activeSelf());
        // The slides are over within 0.35 s. The hidden positions are the same with and without a
        // banner.
        StepSeconds(0.35f);
        EXPECT_FLOAT_EQ(at(home->m_topPanel).y, 110);
        EXPECT_FLOAT_EQ(at(home->m_leftPanel).x, -110);
        EXPECT_FLOAT_EQ(at(home->m_rightPanel).x, 110);
        EXPECT_FLOAT_EQ(at(home->m_bookPanel).y, 140);
        EXPECT_FLOAT_EQ(at(home->m_bottomPanel).y, -210);
        EXPECT_FLOAT_EQ(at(row).y, -110);
        Send(EventTag::decor_end, {});
        StepSeconds(0.35f);
        EXPECT_FLOAT_EQ(at(home->m_topPanel).y, -17);
        EXPECT_FLOAT_EQ(at(home->m_leftPanel).x, 88);
        EXPECT_FLOAT_EQ(at(home->m_rightPanel).x, -88);
        EXPECT_FLOAT_EQ(at(home->m_bookPanel).y, -146);
        EXPECT_FLOAT_EQ(at(home->m_bottomPanel).y, c.bottom);
        EXPECT_FLOAT_EQ(at(row).y, c.buttons);
        EXPECT_FALSE(home->m_touchPanel2->activeSelf());
        EXPECT_GE(home->m_decorBtn->updates, 2);
    }
    // The last case left this static on true, so it is put back for whatever runs next.
    Global::isBanner = false;
}

// The seconds are the time by which the blocker must be off again, and a null opens means that no
// window is looked for. Only show_decor_view keeps the blocker longer, until the player goes back.
TEST_F(FlyIn, RoomEventsRaiseTheSecondBlockerAndAlwaysTakeItOff) {
    struct Case {
        const char* tag;
        EventPayload payload;
        float seconds;
        const char* opens;
    };
    const Case cases[] = {
        {EventTag::unlock_next_room, {}, 1.2f, nullptr},
        {EventTag::AreaCompleted, {}, 0.4f, "AreaCompleted"},
        {EventTag::update_decor_complete, {}, 1.0f, nullptr},
        {EventTag::show_decor_view, 0, 0.9f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        MainControl* home = Arrive();
        ASSERT_TRUE(home);
        Send(c.tag, c.payload);
        EXPECT_TRUE(home->m_touchPanel2->activeSelf());
        StepSeconds(c.seconds);
        // Wrapping the tag in a string compares the text, not two pointers.
        if (std::string(c.tag) == EventTag::show_decor_view) {
            // An earlier room stays up behind the blocker until the back button.
            EXPECT_TRUE(home->m_touchPanel2->activeSelf());
            // The back button rests at -80 while the room is shown and slides out to 80 after the
            // tap.
            EXPECT_FLOAT_EQ(home->m_backBtn->transform().anchoredPosition().y, -80);
            Tap(home->m_backBtn);
            StepSeconds(0.5f);
            EXPECT_FLOAT_EQ(home->m_backBtn->transform().anchoredPosition().y, 80);
        }
        EXPECT_FALSE(home->m_touchPanel2->activeSelf());
        EXPECT_TRUE(home->room.Get());
        if (c.opens) {
            EXPECT_TRUE(IsOpen(c.opens));
        }
    }
}

TEST_F(FlyIn, AfterADecorationStepTheTutorialReopensTheListElseTheButtonUpdates) {
    struct Case {
        int guideStep;
        float offAfter;
        bool listOpens;
    };
    for (Case c : {Case{1, 1.0f, true}, Case{0, 0.3f, false}, Case{2, 0.3f, false}}) {
        SCOPED_TRACE(c.guideStep);
        Single().guide_decor_step = c.guideStep;
        MainControl* home = Arrive();
        ASSERT_TRUE(home);
        // Read after arriving, so that updates made while the home screen was being set up are not
        // counted.
        const int updates = home->m_decorBtn->updates;
        Send(EventTag::decor_begin, {});
        Send(EventTag::decor_end, {});
        // The blocker is checked 0.05 s either side of its time: for step 1 it is up at 0.95 s and
        // gone at 1.05 s.
        StepSeconds(c.offAfter - 0.05f);
        EXPECT_TRUE(home->m_touchPanel2->activeSelf());
        StepSeconds(0.1f);
        EXPECT_FALSE(home->m_touchPanel2->activeSelf());
        EXPECT_EQ(IsOpen("DecorLayer"), c.listOpens);
        EXPECT_EQ(home->m_decorBtn->updates - updates, c.listOpens ? 0 : 1);
    }
}

TEST_F(FlyIn, EnteringChampionModeAtHomeAppliesItsLook) {
    MainControl* home = Arrive();
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->championBg->activeSelf());
    Wallet().isChampion = true;
    Wallet().championLv = 4;
    // Month 3 is the test clock's own month, so round 4 is not one left over from another month.
    Wallet().curChampionMonth = 3;
    Send(EventTag::ChangeChamption, {});
    EXPECT_TRUE(home->championBg->activeSelf());
    EXPECT_EQ(home->m_levelText->text, "Round 4");
    // Sending the event again must not add a second champion button.
    Send(EventTag::ChangeChamption, {});
    EXPECT_EQ(CountUnder(home->m_leftPanel, "ChampionBtn"), 1);
}

}  // namespace
