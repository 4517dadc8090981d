// The revive offer: its price and pictures by revives taken, the video revive's place, the coin
// revive with and without enough coins, the video revive, and the give-up with its forfeit warning.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "screens/FuhuoLayer.h"
#include "screens/LoseBooks.h"
#include "screens/ScreenTemplates.h"

namespace {

using engine::GameObject;

// Opens the revive offer with three counting callbacks and checks which of them a press, a watched
// video or a granted pass reaches, how often, and what happens to the coins. A way out that
// succeeds calls one callback and destroys the screen, while the coin shop only hides it so that
// it can come back. Prices, pictures and stakes are run as tables, with the state set before the
// offer opens.
class Revive : public test::ScreenWorld {
protected:
    // The two numbers differ when videos were used: bought sets the price and the bonus pictures,
    // any limits the video row.
    FuhuoLayer* OpenOffer(int bought, int any) {
        FuhuoLayer* f = Open<FuhuoLayer>(FuhuoLayer::resourcePath);
        EXPECT_TRUE(f);
        if (!f) return nullptr;
        f->Init([this] { ++revives; }, [this] { ++videoRevives; }, [this] { ++giveUps; });
        f->SetFuhuoNum(bought, any);
        StepSeconds(0.3f);
        return f;
    }
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    // Counters belong to the fixture and add up over several offers in one test, so a loop has to
    // reset the one it checks.
    int revives = 0, videoRevives = 0, giveUps = 0;
};

TEST_F(Revive, PriceVideoRowAndBonusPicturesByRevivesTaken) {
    struct Case {
        int bought, any;
        bool adsRemoved;
        const char* price;
        bool video;
        const char* left;   // m_iconImage1's picture, "" when hidden
        const char* right;  // m_iconImage3's picture, "" when hidden
    };
    // The price is 900 with none bought and rises by 1000 a time to 4900 at four, where it stays.
    // Two bought costs 2900 whether two or three were taken in all, but the third one taken
    // removes the video row. Removed ads hide that row from the start.
    const Case cases[] = {
        {0, 0, false, "900", true, "", ""},
        {0, 0, true, "900", false, "", ""},
        {1, 1, false, "1900", true, "", "element/rocket_row"},
        {2, 2, false, "2900", true, "element/rocket_row", "element/bomb"},
        {2, 3, false, "2900", false, "element/rocket_row", "element/bomb"},
        {3, 3, false, "3900", false, "element/bomb", "element/color_ball"},
        {4, 6, false, "4900", false, "element/color_ball", "element/color_ball"},
        {7, 9, false, "4900", false, "element/color_ball", "element/color_ball"},  // out of the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "bought " << c.bought << " any " << c.any << " ads removed " << c.adsRemoved);
        Wallet().removeAds = c.adsRemoved;
        FuhuoLayer* f = OpenOffer(c.bought, c.any);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->textPrice->text, c.price);
        EXPECT_EQ(f->videoRow()->activeSelf(), c.video);
        // With the video row gone the play row has its own place, so its height is checked just in
        // those cases.
        if (!c.video) {
            EXPECT_EQ(f->playRow()->transform.localPosition().y, -268);
        }
        // Turns a hidden picture into an empty string without touching its sprite, so one
        // comparison covers both whether it shows and what it shows.
        auto picture = [](engine::Image* img) {
            return img->gameObject()->activeSelf() ? img->sprite->name() : std::string();
        };
        EXPECT_EQ(picture(f->m_iconImage1), c.left);
        EXPECT_EQ(picture(f->m_iconImage3), c.right);
        EXPECT_EQ(f->m_jiaObj2->activeSelf(), c.bought > 0);
        engine::Destroy(f->gameObject());
        StepFrames(1);
    }
}

TEST_F(Revive, ShortOfCoinsOpensTheShopAndTheOfferWorksOnReturn) {
    // One coin short of the first price of 900, the nearest amount that must still be refused.
    Wallet().coin = 899;
    FuhuoLayer* f = OpenOffer(0, 0);
    Tap(f->m_playBtn);
    GameObject* shop = root1->Find("ShopLayer");
    ASSERT_TRUE(shop);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_EQ(Wallet().coin, 899);
    EXPECT_EQ(revives, 0);

    StepSeconds(0.3f);
    Tap(shop->Find("bg/closeBtn"));
    StepSeconds(0.5f);
    EXPECT_FALSE(root1->Find("ShopLayer"));
    // The offer was hidden and not destroyed, so f is still valid and keeps its callbacks for the
    // next press.
    ASSERT_TRUE(f->gameObject()->activeSelf());

    Wallet().coin = 1000;
    Tap(f->m_playBtn);
    Tap(f->m_playBtn);  // the screen is going: a second press does nothing
    StepFrames(2);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(Wallet().coin, 100);
    EXPECT_FALSE(root1->Find("FuhuoLayer"));
}

TEST_F(Revive, AWatchedVideoRevivesWithoutChargingOrRaisingThePrice) {
    Wallet().coin = 5000;
    // At one bought the price would be 1900, and 5000 coins could pay it. An unchanged balance
    // therefore shows that the video path does not charge.
    FuhuoLayer* f = OpenOffer(1, 1);
    WatchVideo(f->videoButton());
    EXPECT_EQ(videoRevives, 1);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(Wallet().coin, 5000);
    EXPECT_FALSE(root1->Find("FuhuoLayer"));
}

TEST_F(Revive, GivingUpWarnsFirstOnlyWhenSomethingIsAtStake) {
    struct Case {
        const char* name;
        int bookScore, winCount;
        int pressesToGiveUp;
        const char* warning;
    };
    const Case cases[] = {
        {"nothing to lose: at once", 0, 0, 1, nullptr},
        {"book points: warned first", 12, 0, 2, "<color=#A7282E>You will lose your</color> Books!"},
        {"a streak: warned first", 0, 2, 2, LoseBooks::kGiftText},
        {"both", 5, 1, 2, LoseBooks::kGiftAndBooksText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case gave up once, and the counter would carry that over.
        giveUps = 0;
        Global::bookScore = c.bookScore;
        Single().winCount = c.winCount;
        FuhuoLayer* f = OpenOffer(0, 0);
        Tap(f->m_closeBtn);
        // The first press may only turn the page. The case without stakes skips this block, so its
        // null warning text is never compared.
        if (c.pressesToGiveUp == 2) {
            EXPECT_EQ(giveUps, 0);
            EXPECT_FALSE(f->m_pane11->activeSelf());
            ASSERT_TRUE(f->m_panel2->activeSelf());
            StepSeconds(0.3f);
            auto* books = f->m_panel2->GetComponent<LoseBooks>();
            EXPECT_EQ(books->m_detailText->text, c.warning);
            // Book and gift pictures follow their own stakes: 12 points with no streak shows the
            // books alone, 5 points with a streak of 1 shows both.
            EXPECT_EQ(books->m_bookObj->activeSelf(), c.bookScore > 0);
            EXPECT_EQ(books->m_giftObj->activeSelf(), c.winCount > 0);
            if (c.bookScore > 0) {
                EXPECT_EQ(books->m_bookNumText->text, std::to_string(c.bookScore));
            }
            Tap(f->m_closeBtn);
        }
        StepFrames(1);
        EXPECT_EQ(giveUps, 1);
        // Giving up forfeits both stakes, with or without a warning, so the next case has to set
        // them again.
        EXPECT_EQ(Global::bookScore, 0);
        EXPECT_EQ(Single().winCount, 0);
        EXPECT_FALSE(root1->Find("FuhuoLayer"));
    }
}

}  // namespace

namespace {

TEST_F(Revive, AGrantedGoldPassRevivesWithoutCharging) {
    Wallet().coin = 5000;
    // The returned pointer isn't needed: the grant reaches the screen over the event bus. The 2900
    // price is within the 5000 coins, so a charge would show in the balance.
    OpenOffer(2, 2);
    EventManager::Instance().TriggerEvent(EventTag::BuyVesmarPass);
    StepFrames(1);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(Wallet().coin, 5000);
    EXPECT_FALSE(root1->Find("FuhuoLayer"));
    // The screen is gone: a second grant reaches nothing.
    EventManager::Instance().TriggerEvent(EventTag::BuyVesmarPass);
    EXPECT_EQ(revives, 1);
}

}  // namespace
