// The win screen: the count-up to the whole win, what reaches the wallet with and without the video
// double, the potions, the offer's first level, and when a continue is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "ScreenWorld.h"
#include "core/GameConfig.h"
#include "engine/Files.h"
#include "platform/RemoteConfigData.h"
#include "screens/WinLayer.h"

namespace {

// Puts a won level's state in place by hand, opens the win screen and steps time to check the
// count-up, the wallet and the way home. WinLevel sets the levels, the wallet and the
// credited-coins hook before it opens the screen. The screen then owes the wallet only the part of
// the win not yet credited, and one more whole win after the video.
class Win : public test::ScreenWorld {
protected:
    // The hook is static and outlives the fixture, so a lambda left in it would answer for a later
    // test.
    void TearDown() override { WinLayer::creditedCoins = nullptr; }
    // A won level: the saved level already raised, the level end's part of the coins credited.
    WinLayer* WinLevel(int level, int total, int credited) {
        Global::curLevel = level;
        Wallet().curLevel = level + 1;
        // With a total of 57 and 20 credited the wallet opens at 1020 and must end at 1057, so the
        // screen adds 37. Doubled, it must end at 1114, so it adds 94.
        Wallet().coin = 1000 + credited;
        Global::coinNum = total;
        // Captured by value, because the screen can call the hook after WinLevel has returned.
        WinLayer::creditedCoins = [credited] { return credited; };
        return Open<WinLayer>(WinLayer::resourcePath);
    }
};

TEST_F(Win, CountsUpToTheWholeWinAndTheWalletGrowsByItOnceOrTwiceWithTheDouble) {
    struct Case {
        const char* name;
        int total, credited;
        bool doubled;
        const char* shown;
        int walletGain;
    };
    const Case cases[] = {
        {"all credited by the level end", 57, 57, false, "x57", 57},
        {"the harvest still to credit", 57, 20, false, "x57", 57},
        {"doubled", 57, 20, true, "x114", 114},
        {"a big win doubled", 1234, 1000, true, "x2468", 2468},
    };
    // Level 15, won in each case below, lies past this 10, so the video row is expected whether or
    // not the case uses it.
    RemoteConfigData::Instance().win_double_lv = 10;  // the offer on an ordinary level
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A doubled case ends in MainScene, so each round loads Level again and builds its own
        // canvas and UI root.
        engine().LoadScene("Level");
        StepFrames(1);
        canvas = engine::CreateUIRoot("Canvas");
        root1 = Root("UIRoot");
        Global::UIRoot = root1;
        // Potions carry over from case to case, so they are checked as a gain. The coins are set
        // afresh by WinLevel.
        const int potions = Wallet().potion;
        WinLayer* w = WinLevel(15, c.total, c.credited);
        ASSERT_TRUE(w);
        StepSeconds(0.5f);
        EXPECT_TRUE(w->videoRow()->activeSelf());
        StepSeconds(2.0f);  // the count-up, and the continue allowed
        EXPECT_EQ(w->coinText->text, "x" + std::to_string(c.total));
        EXPECT_EQ(w->potionText->text, "x10");
        ASSERT_TRUE(w->isTouch);
        if (c.doubled) {
            WatchVideo(w->videoBtn);
            // Time for the second count-up, from x57 to x114 in the third case, before the screen
            // leaves by itself.
            StepSeconds(1.2f);
            EXPECT_EQ(w->coinText->text, c.shown);
            EXPECT_EQ(w->potionText->text, "x20");
            EXPECT_EQ(Global::potionNum, 20);
            EXPECT_EQ(Wallet().potion, potions + 20);
            // It leads home by itself.
            ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainScene"; }, 3));
        } else {
            // The ten potions are in the wallet without a tap on continue.
            EXPECT_EQ(Wallet().potion, potions + 10);
        }
        EXPECT_EQ(Wallet().coin, 1000 + c.walletGain);
        EXPECT_EQ(Global::coinNum, c.walletGain);
        EXPECT_EQ(SaveManager::Instance().GetGameProgress().levelFailCount, 0);
    }
}

TEST_F(Win, ContinueIsTakenOnlyAfterTheCountUpAndOnlyOnce) {
    SaveManager::Instance().GetGameProgress().levelFailCount = 3;
    WinLayer* w = WinLevel(5, 30, 30);
    // Just short of the 2.2 s at which a tap starts to count; the 0.4 s further down brings it to
    // 2.4 s.
    StepSeconds(2.0f);
    Tap(w->gameObject());  // before 2.2 s: nothing
    EXPECT_EQ(root1->Find("LoadingLayer"), nullptr);
    StepSeconds(0.4f);
    Tap(w->gameObject());
    // This tap comes while the first one's loading screen is up and must not open another.
    Tap(w->gameObject());
    EXPECT_EQ(root1->childCount(), 2);  // the win screen and one loading screen
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainScene"; }, 3));
}

TEST_F(Win, TheDoubleOfferFirstShowsWhenLevel21IsWonAndOnlyOrdinaryLevelsGivePotions) {
    struct Case {
        const char* name;
        int level;
        bool champion;
        bool video, potionRow;
        int potions;
    };
    // The game's data with its last level before the first battle level, so that level 20 lies past it.
    const std::string shipped = engine::Resources::Root();
    test::TempDir data;
    // The level limit is changed in a copy, so the shipped data stays as it is.
    std::filesystem::copy(shipped, data.path(), std::filesystem::copy_options::recursive);
    const std::string config = data.path() + "/Configs/GameConfig.json";
    // Read in full before the same path is opened for writing, which empties the file.
    auto gates = engine::Files::ReadAll(config);
    ASSERT_TRUE(gates);
    // The stream is a temporary that closes at the end of this statement, so the new text is on
    // disk before the config is loaded again.
    std::ofstream(config) << std::regex_replace(*gates, std::regex("\"MaxLevel\":[0-9]+"), "\"MaxLevel\":19");
    engine::Resources::SetRoot(data.path());
    // Drops the config already loaded, so the next Instance() reads the copy under the new root.
    GameConfig::ResetForTests();
    // Puts the root back even when a failed ASSERT leaves the test early. Declared after the
    // temporary folder, it is destroyed first, so the root never points at a removed folder.
    struct RootBack {
        std::string root;
        ~RootBack() { engine::Resources::SetRoot(root); }
    } back{shipped};
    const int last = GameConfig::Instance().MaxLevel;
    ASSERT_LT(last, 20);
    const Case cases[] = {
        {"the last level won", last, false, false, true, 10},
        {"level 20 won, past the last level", 20, false, false, true, 0},
        {"level 21 won", 21, false, true, true, 0},
        {"a champion round", 33, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wallet().isChampion = c.champion;
        Wallet().championCount = 4;
        Wallet().championGet = 3;
        const int before = Wallet().potion;
        // Total and credited are equal, so no coins are owed and the cases differ only in the
        // offer and the potions.
        WinLayer* w = WinLevel(c.level, 10, 10);
        StepSeconds(2.5f);
        EXPECT_EQ(w->videoRow()->activeSelf(), c.video);
        EXPECT_EQ(w->potionRow()->activeSelf(), c.potionRow);
        EXPECT_EQ(Wallet().potion - before, c.potions);
        EXPECT_EQ(Global::potionNum, c.potions);
        if (c.champion) {
            // The 3 waiting in championGet move into championCount, 4 + 3 = 7, and leave nothing
            // behind to be added twice.
            EXPECT_EQ(Wallet().championCount, 7);
            EXPECT_EQ(Wallet().championGet, 0);
        }
        // Clears this case's win screen away before the next one opens in the same scene.
        engine::Destroy(w->gameObject());
        StepFrames(1);
    }
}

}  // namespace
