// The booster shop: the entry it shows, a purchase that pays, adds three, saves and tells the opener in
// order ("BuyToolAction" with the entry, then "ChangeCoin"), the coin shop when short of coins, and an
// entry the shop does not have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "screens/BoosterLayer.h"

namespace {

// Opens the booster shop on a chosen entry, taps its buy button and compares the wallet, the tool
// count and the events heard with what they were before. A purchase changes them together and
// closes the shop; a shortage changes none of them and puts the coin shop in front. The listeners
// are added once in the constructor and write to one record, which the purchase test clears for
// each case.
class BoosterShop : public test::ScreenWorld {
protected:
    struct Heard : engine::Object {
        // One list for both events, so their order can be compared and not just their presence.
        std::vector<std::string> events;
        // -1 stands both for no purchase heard and for a payload that is not an int; real entries
        // start at 0.
        int bought = -1;
        void Buy(const EventPayload& p) {
            events.push_back("BuyToolAction");
            bought = PayloadAs<int>(p, -1);
        }
        void Coin(const EventPayload&) { events.push_back("ChangeCoin"); }
    } heard;

    BoosterShop() {
        EventManager::Instance().AddEventListener(EventTag::BuyToolAction, &heard, &Heard::Buy);
        EventManager::Instance().AddEventListener(EventTag::ChangeCoin, &heard, &Heard::Coin);
    }
    // InitTool picks the entry and ShowCoin fills the coin panel, so the wallet must be set before
    // this call. Half a second then passes before the caller taps. Returns null if the screen
    // could not be made.
    BoosterLayer* OpenShop(int index) {
        BoosterLayer* b = Open<BoosterLayer>(BoosterLayer::resourcePath);
        if (!b) return nullptr;
        b->InitTool(index);
        b->ShowCoin();
        StepSeconds(0.5f);
        return b;
    }
};

TEST_F(BoosterShop, APurchasePaysAddsThreeSavesAndTellsTheOpener) {
    struct Case {
        const char* name;
        int index;
        int coins;
        bool bought;
    };
    // The coins sit on the edges of the prices: 300 is just enough for the dice, and 349 is one
    // short of the glove's 350.
    const Case cases[] = {
        {"hammer with coins to spare", 3, 2000, true}, {"dice with the exact price", 6, 300, true},
        {"rocket, a start booster", 0, 300, true},     {"glove one coin short", 4, 349, false},
        {"cannon with nothing", 5, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        heard.events.clear();
        heard.bought = -1;
        Wallet().coin = k.coins;
        // Shop entries count from 0 and tools from 1, so the hammer's entry 3 is tool 4. Starting
        // from 1 makes a purchase end at 4, which tells adding three from setting three.
        SaveManager::Instance().GetTool(k.index + 1).num = 1;
        BoosterLayer* shop = OpenShop(k.index);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->m_index, k.index);
        const int price = shop->Price(k.index);
        // With a price of 0 the coin checks below would pass without a payment.
        ASSERT_GT(price, 0);
        EXPECT_EQ(shop->m_priceText->text, std::to_string(price));
        EXPECT_EQ(shop->m_coinText->text, std::to_string(k.coins)) << "the coin panel shows the wallet";
        const int writes = SaveManager::Instance().writeCount();
        Tap(shop->m_buyBtn);
        // Forces a save that is still pending, so the write count can be compared at once.
        SaveManager::Instance().FlushPendingSave();
        if (k.bought) {
            EXPECT_EQ(Wallet().coin, k.coins - price);
            EXPECT_EQ(SaveManager::Instance().GetTool(k.index + 1).num, 4);
            EXPECT_GT(SaveManager::Instance().writeCount(), writes) << "saved";
            EXPECT_EQ(heard.events, (std::vector<std::string>{"BuyToolAction", "ChangeCoin"}));
            EXPECT_EQ(heard.bought, k.index);
            StepSeconds(1);
            EXPECT_EQ(root1->Find("BoosterLayer"), nullptr) << "closed";
        } else {
            EXPECT_EQ(Wallet().coin, k.coins);
            EXPECT_EQ(SaveManager::Instance().GetTool(k.index + 1).num, 1);
            EXPECT_TRUE(heard.events.empty());
            engine::GameObject* coinShop = root1->Find("ShopLayer");
            ASSERT_NE(coinShop, nullptr) << "the coin shop opens";
            // Hidden but not destroyed, since closing the coin shop has to bring the same object
            // back.
            EXPECT_FALSE(shop->gameObject()->activeSelf());
            // Closing the coin shop shows the booster shop again.
            coinShop->GetComponent<BaseUI>()->OnCloseEvent();
            StepSeconds(1);
            EXPECT_TRUE(shop->gameObject()->activeSelf());
        }
        // Goes backwards so that the remaining indices stay right even if a child leaves the list
        // at once. The frame after it lets the removal finish before the next case opens its shop.
        for (int i = root1->childCount() - 1; i >= 0; --i) engine::Destroy(root1->GetChild(i));
        StepFrames(1);
    }
}

// An entry the shop has no price for sells nothing.
TEST_F(BoosterShop, AnEntryItDoesNotHaveSellsNothing) {
    // One below the first entry, one past the last (6, the dice) and one far outside; each ends as
    // -1.
    for (int index : {-1, 7, 42}) {
        SCOPED_TRACE(index);
        Wallet().coin = 5000;
        BoosterLayer* shop = OpenShop(index);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->m_index, -1);
        EXPECT_FALSE(shop->m_buyBtn->interactable);
        // Called directly because the disabled button would not pass a tap on. With 5000 coins the
        // refusal cannot come from a lack of money.
        shop->OnBuyClick();
        EXPECT_EQ(Wallet().coin, 5000);
        EXPECT_TRUE(heard.events.empty());
        engine::Destroy(shop->gameObject());
        StepFrames(1);
    }
}

// The shop as a player sees it (the picture goes to $TILEHAVEN_SHOTS, else the test's temporary folder).
TEST_F(BoosterShop, Look) {
    Wallet().coin = 1234;
    ASSERT_NE(OpenShop(3), nullptr);
    StepSeconds(1);
    auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
    ASSERT_TRUE(r);
    r->DrawFrame();
    const char* dir = std::getenv("TILEHAVEN_SHOTS");
    // Only the writing of the file is checked; the picture is for a person to look at.
    EXPECT_TRUE(r->SavePng((dir ? std::string(dir) : ::testing::TempDir()) + "/booster_layer.png"));
}

}  // namespace
