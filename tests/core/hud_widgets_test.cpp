// The heads-up counters and the small widgets: the coin and potion bars, the pass ring, the top
// bar's canvas order and the extra-moves badge.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetWorld.h"
#include "core/AddCanvasOrder.h"
#include "core/AddStepCtrl.h"
#include "core/CircleProgress.h"
#include "core/CoinBar.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/HudTemplates.h"
#include "core/PotionBarCtrl.h"
#include "core/SaveManager.h"
#include "core/UIPopManager.h"
#include "engine/Resources.h"

using namespace engine;

namespace {

class Hud : public test::WidgetWorld {
protected:
    // Registers the templates before a test body runs, so that Instantiate can find them by path.
    Hud() { RegisterHudTemplates(); }
    WalletData& Wallet() { return SaveManager::Instance().GetWalletData(); }
    CoinBar* MakeCoinBar() {
        GameObject* go = Resources::Instantiate(HudTemplates::CoinBar, root1);
        // The bar's text is read only after it has lived through one frame.
        StepFrames(1);
        return go->GetComponent<CoinBar>();
    }
    // std::stoi throws on text that does not start with a number, so an empty counter fails the
    // test too.
    static int Shown(Text* t) { return std::stoi(t->text); }
};

// The wallet balance when the bar is made, the part of it kept in Global::coinNum, and what the
// wallet gains before the event.
struct CoinCase {
    int coinBefore, heldBack, added;
};

TEST_F(Hud, TheCoinBarHoldsBackFlyingCoinsAndCountsUpToTheNewBalance) {
    // Nothing to count, a short count, held-back coins alone, held-back coins plus a gain, and a
    // long count from zero.
    const CoinCase cases[] = {{100, 0, 0}, {100, 0, 7}, {250, 120, 0}, {250, 120, 400}, {0, 0, 3000}};
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coinBefore << " held back " << c.heldBack << " + " << c.added);
        Wallet().coin = c.coinBefore;
        Global::coinNum = c.heldBack;
        CoinBar* bar = MakeCoinBar();
        Text* t = bar->m_coinText.Get();
        // For 250 with 120 held back the bar opens at 130.
        EXPECT_EQ(Shown(t), c.coinBefore - c.heldBack);

        // The held-back coins land: the wallet already has them; the bar catches up.
        Wallet().coin += c.added;
        EventManager::Instance().TriggerEvent(TypedTag::ChangeCoin);
        // For {250, 120, 400} the count runs from 130 to 650: the event makes the bar aim at the
        // whole balance, with nothing held back any more.
        const int end = c.coinBefore + c.added, from = c.coinBefore - c.heldBack;
        std::vector<int> seen;
        // The text is sampled after each frame, so the checks below see the whole course of the
        // count and not just its end.
        for (int f = 0; f < 70; ++f) {
            StepFrames(1);
            seen.push_back(Shown(t));
        }
        EXPECT_EQ(Shown(t), end);
        EXPECT_EQ(bar->curCoin, end);
        for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);  // it only counts up
        // With a gap of 0 or 1 there is no number in between to show, so the first frame may
        // already be at the end.
        if (end - from > 1) {
            EXPECT_LT(seen.front(), end);  // and does count, not jump
        }
        // The first frame must already have moved: for 100 to 107 it has to show more than 100.
        // When from equals end, as in {100, 0, 0}, the bound drops to 99 so that an unchanged 100
        // passes.
        EXPECT_GT(seen.front(), std::min(from, end - 1));
        // Removed before the next case, or this bar would still be there to hear that case's
        // ChangeCoin.
        Destroy(bar->gameObject());
        StepFrames(1);
    }
}

TEST_F(Hud, TheCoinBarEndsOnTheLastBalanceWhenCountsOverlap) {
    Wallet().coin = 100;
    CoinBar* bar = MakeCoinBar();
    Wallet().coin = 1100;  // a long count
    EventManager::Instance().TriggerEvent(TypedTag::ChangeCoin);
    StepFrames(3);
    // The second count has 5 coins on top of a target the first has not reached after three
    // frames. If the first kept running beside it, it could write 1100 over the newer 1105.
    Wallet().coin = 1105;  // a short one while it runs
    EventManager::Instance().TriggerEvent(TypedTag::ChangeCoin);
    StepSeconds(2);
    EXPECT_EQ(bar->m_coinText->text, "1105");
}

TEST_F(Hud, TheCoinBarReadsTheBalanceAgainWhenShownAndOnlySetsAHiddenText) {
    Wallet().coin = 100;
    // The bar therefore opens at 60.
    Global::coinNum = 40;
    CoinBar* bar = MakeCoinBar();
    Wallet().coin = 600;
    EventManager::Instance().TriggerEvent(TypedTag::ChangeCoin);
    StepFrames(5);
    // Going inactive ends the running count, so on return the text has to be worked out afresh
    // instead of staying at a half-way number.
    bar->gameObject()->SetActive(false);  // its count stops half way
    StepFrames(2);
    bar->gameObject()->SetActive(true);
    // Global::coinNum is still 40, so being shown again gives 600 - 40 = 560, while the event
    // alone aims at the full 600.
    EXPECT_EQ(bar->m_coinText->text, "560");  // the balance less the coins still to land

    // Only the text is hidden here; the bar stays active and still hears the event.
    bar->m_coinText->gameObject()->SetActive(false);
    Wallet().coin = 900;
    EventManager::Instance().TriggerEvent(TypedTag::ChangeCoin);
    // Checked with no frame in between: a hidden text gets the final number inside the event call.
    EXPECT_EQ(bar->m_coinText->text, "900");
    EXPECT_EQ(bar->curCoin, 900);
    // A count started by mistake would move the text during these frames.
    StepFrames(3);
    EXPECT_EQ(bar->m_coinText->text, "900");
}

TEST_F(Hud, ThePotionBarShowsTheNewTotalAtOnce) {
    Wallet().potion = 30;
    Global::potionNum = 12;
    GameObject* go = Resources::Instantiate(HudTemplates::PotionBar, root1);
    StepFrames(1);
    auto* bar = go->GetComponent<PotionBarCtrl>();
    // 30 in the wallet less the 12 held back.
    EXPECT_EQ(bar->potionText->text, "18");
    Wallet().potion = 45;
    EventManager::Instance().TriggerEvent(TypedTag::ChangePotion);
    // No frame is stepped after the event, so the potion bar sets its text directly where the coin
    // bar counts. The held-back 12 is not taken off here.
    EXPECT_EQ(bar->potionText->text, "45");
    go->SetActive(false);
    Wallet().potion = 50;
    go->SetActive(true);
    // Showing the bar again subtracts the 12 once more: 50 - 12 = 38.
    EXPECT_EQ(bar->potionText->text, "38");
}

class Ring : public Hud {
protected:
    // Builds a ring by hand, without a template. `start` and `end` are the image's fill amounts at
    // progress 0 and 1; the image is assigned before SetRange is called.
    CircleProgress* Make(float start, float end) {
        GameObject* go = GameObject::CreateUI("ring", root1);
        auto* img = go->AddComponent<Image>();
        img->type = ImageType::Filled;
        auto* ring = go->AddComponent<CircleProgress>();
        ring->m_circleImage = img;
        ring->SetRange(start, end);
        return ring;
    }
};

TEST_F(Ring, SetProgressMapsOntoTheRingsFillAndStopsAtFull) {
    CircleProgress* ring = Make(0.1f, 0.9f);
    ring->SetProgress(0.5f);
    // Progress is scaled into the range: 0.1 + 0.5 * (0.9 - 0.1) = 0.5.
    EXPECT_FLOAT_EQ(ring->m_circleImage->fillAmount, 0.5f);
    ring->SetProgress(1.7f);
    // 1.7 is cut to 1, which is the range's end of 0.9 on the image and not a full circle.
    EXPECT_FLOAT_EQ(ring->m_curProgress, 1);
    EXPECT_FLOAT_EQ(ring->m_circleImage->fillAmount, 0.9f);
    ring->SetFinish();
    // SetFinish puts the image back to the start of the range.
    EXPECT_FLOAT_EQ(ring->m_circleImage->fillAmount, 0.1f);
}

// `asked` may exceed 1, which stands for a full ring. `queued` tells whether the pass screen is
// expected, `peak` is the highest progress seen and `end` the last.
struct RollCase {
    float from, asked;
    bool queued;
    float peak, end;
};

TEST_F(Ring, CircleRollFillsTheRingAndQueuesThePassScreenOnALevel) {
    // 1.3 fills the ring and leaves 0.3; 0.7 stays below full and queues nothing; 2.4 stops at a
    // full ring; exactly 1 fills it and ends empty.
    const RollCase cases[] = {{0.6f, 1.3f, true, 1, 0.3f},
                              {0.2f, 0.7f, false, 0.7f, 0.7f},
                              {0.6f, 2.4f, true, 1, 1},
                              {0.5f, 1, true, 1, 0}};
    for (const RollCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.asked);
        // Something is already waiting, so finding the pass screen at the front shows that it goes
        // ahead of the others.
        UIPopManager::Instance()->AddPopList(UIPopManager::PopLayerName::Rate);
        CircleProgress* ring = Make(0, 1);
        ring->SetProgress(c.from);
        host->StartCoroutine(ring->CircleRoll(c.asked));
        const auto& queue = UIPopManager::Instance()->queue();
        // No frame has been stepped since StartCoroutine, so the queueing must come before the
        // coroutine's first wait.
        EXPECT_EQ(!queue.empty() && queue.front() == UIPopManager::PopLayerName::VesmarPassUI, c.queued);

        StepSeconds(0.45f);
        EXPECT_FLOAT_EQ(ring->m_curProgress, c.from);  // nothing moves for half a second
        float peak = 0, last = c.from;
        int frames = 0;
        for (int f = 0; f < 60; ++f) {
            StepFrames(1);
            if (ring->m_curProgress != last) ++frames;
            // The peak is tracked apart from the final value because a ring that reaches full
            // drops back: 0.6 -> 1.3 has to touch 1 and later rest at 0.3.
            if (ring->m_curProgress >= last) peak = std::max(peak, ring->m_curProgress);
            last = ring->m_curProgress;
        }
        EXPECT_NEAR(peak, c.peak, 1e-4);
        EXPECT_NEAR(ring->m_curProgress, c.end, 1e-4);
        EXPECT_NEAR(ring->m_circleImage->fillAmount, c.end, 1e-4);
        EXPECT_GE(frames, 40);  // filled step by step, not at once
        Destroy(ring->gameObject());
        Destroy(UIPopManager::Instance()->gameObject());  // a fresh queue for the next case
        StepFrames(1);
    }
}

TEST_F(Hud, ShowTopPanelGivesTheBarOneCanvasAboveTheViewAndTakesItAway) {
    // `sent` is the run of show_top_panel values in order; `canvas` tells whether the bar has a
    // canvas after the last one.
    struct Case {
        std::vector<bool> sent;
        bool canvas;
    };
    const Case cases[] = {{{true}, true},
                          {{true, true}, true},
                          {{false}, false},
                          {{true, false}, false},
                          {{true, false, true}, true}};
    for (const Case& c : cases) {
        GameObject* bar = GameObject::CreateUI("top", root1);
        bar->AddComponent<AddCanvasOrder>();
        StepFrames(1);
        for (bool on : c.sent) {
            EventManager::Instance().TriggerEvent(TypedTag::show_top_panel, on);
            // A frame after each event lets a removed canvas go before the next event asks for
            // one.
            StepFrames(1);
        }
        auto canvases = bar->GetComponents<Canvas>();
        // All canvases are counted, so that a second `true` adding another one would show. The
        // assertion also guards the index below.
        ASSERT_EQ(canvases.size(), c.canvas ? 1u : 0u);
        if (c.canvas) {
            EXPECT_TRUE(canvases[0]->overrideSorting);
            EXPECT_EQ(canvases[0]->sortingOrder, 29);
        }
        Destroy(bar);
        StepFrames(1);
    }
}

TEST_F(Hud, TheExtraMovesBadgeShowsItsPictureAndKeepsItForAnIndexItLacks) {
    GameObject* go = GameObject::CreateUI("badge", root1);
    auto* img = go->AddComponent<Image>();
    auto* badge = go->AddComponent<AddStepCtrl>();
    // Six pictures, indices 0 to 5, which makes 6 and -1 the nearest misses on either side.
    for (int i = 0; i < 6; ++i)
        badge->addStepSps.push_back(Sprite::Load("game_prefabs/addStep" + std::to_string(i)));
    badge->SetStep(3);
    EXPECT_EQ(img->sprite, badge->addStepSps[3]);
    badge->SetStep(6);
    badge->SetStep(-1);
    // A refused index leaves the last good picture in place instead of clearing it.
    EXPECT_EQ(img->sprite, badge->addStepSps[3]);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no badge picture 6"));
}

}  // namespace
