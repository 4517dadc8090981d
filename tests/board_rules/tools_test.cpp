// The tool bar: each tool's blow on a small board and its one charge, arming and disarming without a
// charge, the shop for a tool with none left, unlimited time and its end, the locks below the unlock
// levels, the refusals while the board is busy, the free first use, the extra-moves offer at level
// start and the wall levels' bar lift.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../board/BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/Obstacle.h"
#include "board/ToolPanel.h"
#include "core/Global.h"
#include "engine/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"
#include "platform/VideoButton.h"
#include "screens/AddStepAds.h"
#include "screens/BoosterLayer.h"

namespace {

using engine::GameObject;

constexpr int kHammer = 0, kGlove = 1, kCannon = 2, kDice = 3;

// Tool i's wallet slot.
Booster& Slot(int index) {
    return SaveManager::Instance().GetTool(index + 4);
}

class Tools : public test::GridBoardWorld {
public:
    Tools() {
        for (int i = 0; i < 4; ++i) SaveManager::Instance().AddTool(i + 4, 2);
        // The shop's prices as shipped.
        std::filesystem::create_directories(engine::Resources::Root() + "/Configs");
        std::filesystem::copy_file(shippedRoot() + "/Configs/BoosterConfig.json",
                                   engine::Resources::Root() + "/Configs/BoosterConfig.json");
    }

    // A plus of plain pieces on coins, with a box of two hits at the row's left end (cell (0, 2)):
    //   c c Y c c
    //   c c B c c
    //   # R G P Y
    //   c c R c c
    //   c c G c c
    // No colour shows more than twice on the plus, so no shuffle of it can line up three.
    GameControl* Plus(int level = 19, std::vector<Target> targets = {{4, 10}, {6, 1}}) {
        std::string grid =
            "c c Y c c / "
            "c c B c c / "
            ". R G P Y / "
            "c c R c c / "
            "c c G c c";
        std::string plain;
        std::vector<ObjElement> coins;
        std::istringstream in(grid);
        int row = 4, x = 0;
        for (std::string t; in >> t;) {
            if (t == "/") {
                plain += "/ ";
                --row;
                x = 0;
                continue;
            }
            if (t == "c") coins.push_back(test::Obj(0, 7, 1, x, row));
            plain += (t == "c" ? std::string(".") : t) + " ";
            ++x;
        }
        MapData m = test::GridLevel(plain, std::move(targets));
        m.objBoxes.insert(m.objBoxes.end(), coins.begin(), coins.end());
        m.objObstacles = {test::Obj(0, 1, 2, 0, 2)};
        MapManager::ResetForTests();
        GameControl* gc = Build(m, level);
        if (gc) {
            gc->m_showList = {7};
            gc->m_maxShuffles = 0;
            test::TurnCoinsUnhit(gc);
            gc->gameObject()->AddComponent<test::UnhitRefills>();
        }
        return gc;
    }

    // A tap on a tool button as a finger would.
    void Press(GameControl* gc, int index) {
        GameObject* btn = gc->ToolButton(index);
        ASSERT_NE(btn, nullptr);
        engine::UITest::Tap(engine::UITest::ScreenCenter(btn));
        StepFrames(1);
    }
    // A tap on the board's tap tile at (r, c).
    static void TapCell(GameControl* gc, int r, int c) {
        for (::Board* tile : gc->m_boardLayer->GetComponentsInChildren<::Board>(true))
            if (tile->row == r && tile->col == c) {
                engine::PointerEventData e;
                tile->OnPointerClick(e);
                return;
            }
        ADD_FAILURE() << "no tap tile at " << r << ", " << c;
    }
    static std::array<int, 4> Counts() { return {Slot(0).num, Slot(1).num, Slot(2).num, Slot(3).num}; }
    static int Goal(GameControl* gc, int type) { return gc->GetCountByTarget(type); }
    static Obstacle* BoxAt(GameControl* gc) { return gc->Obstacle_Arr[0][2].Get(); }
    static std::map<int, int> Colours(GameControl* gc) {
        std::map<int, int> out;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c); e && e->m_kind == 0) out[e->m_type]++;
        return out;
    }
    // Idle: nothing armed, the tap layer and the panel hidden, every button back on the bar.
    static void ExpectIdle(GameControl* gc) {
        EXPECT_EQ(gc->m_toolIndex, -1);
        EXPECT_FALSE(gc->ToolSwitch);
        EXPECT_FALSE(gc->m_boardLayer->activeSelf());
        EXPECT_FALSE(gc->m_toolPanel->activeSelf());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(gc->ToolButton(i)->parent(), gc->m_toolBg.Get()) << "tool " << i;
    }
    GameObject* Shop() { return engine::Engine::Current().Find("Canvas/UIRoot/BoosterLayer"); }
};

// Each tool on the plus: the cells it empties (refilled from above with coins), the box's hits, the
// green goal's credit, and one charge of its own slot only.
TEST_F(Tools, EachToolStrikesItsPatternAndCostsOne) {
    struct Case {
        const char* name;
        int tool;
        std::string after;  // the board once settled, top row first ('.' the box's cell)
        int boxLevel;       // hits left on the box
        int greenLeft;
        int r = 2, c = 2;  // the cell tapped
    };
    const Case cases[] = {
        {"hammer: the tapped cell", kHammer, "ccccc/ccYcc/.RBPY/ccRcc/ccGcc", 2, 9},
        {"hammer on the box: one hit, nothing else", kHammer, "ccYcc/ccBcc/.RGPY/ccRcc/ccGcc", 1, 10, 0, 2},
        {"glove: the tapped cell's row, the box hit once", kGlove, "ccccc/ccYcc/.cBcc/ccRcc/ccGcc", 1, 9},
        {"glove from the row's far end: the same row", kGlove, "ccccc/ccYcc/.cBcc/ccRcc/ccGcc", 1, 9, 4, 2},
        {"cannon: the tapped cell's column", kCannon, "ccccc/ccccc/.RcPY/ccccc/ccccc", 2, 8},
        {"cannon from the column's top: the same column", kCannon, "ccccc/ccccc/.RcPY/ccccc/ccccc", 2, 8, 2,
         4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (int i = 0; i < 4; ++i) Slot(i).num = 2;
        GameControl* gc = Plus();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Settle(gc));
        ASSERT_EQ(Dump(gc), "ccYcc/ccBcc/.RGPY/ccRcc/ccGcc");
        std::array<int, 4> want = Counts();
        want[size_t(k.tool)]--;
        Press(gc, k.tool);
        ASSERT_EQ(gc->m_toolIndex, k.tool);
        const int writes = SaveManager::Instance().writeCount();
        TapCell(gc, k.r, k.c);
        EXPECT_TRUE(gc->ToolFiring()) << "the board is held from the tap to the blow";
        EXPECT_EQ(Counts(), want) << "charged at the tap";
        SaveManager::Instance().FlushPendingSave();
        EXPECT_GT(SaveManager::Instance().writeCount(), writes) << "and saved";
        ASSERT_TRUE(StepUntil([gc] { return !gc->ToolFiring() && gc->IsSettled() && gc->m_touchEnble; }, 8));
        EXPECT_EQ(Dump(gc), k.after);
        ASSERT_NE(BoxAt(gc), nullptr);
        EXPECT_EQ(BoxAt(gc)->m_level, k.boxLevel);
        EXPECT_EQ(Goal(gc, 4), k.greenLeft);
        EXPECT_EQ(Counts(), want) << "one charge, of its own tool";
        EXPECT_EQ(gc->m_toolNums[size_t(k.tool)], want[size_t(k.tool)]);
        EXPECT_EQ(gc->m_toolText[size_t(k.tool)]->text, std::to_string(want[size_t(k.tool)]));
        EXPECT_FALSE(gc->m_clearing);
        ExpectIdle(gc);
    }
}

// On a level with a spreading-grass goal a tool lays grass where it strikes, before it clears, and each
// cell grassed counts once for the goal.
TEST_F(Tools, AToolLaysSpreadingGrassWhereItStrikes) {
    using Cells = std::set<std::pair<int, int>>;
    struct Case {
        const char* name;
        int tool;
        Cells grass;
    };
    const Case cases[] = {
        {"hammer: its cell", kHammer, {{2, 2}}},
        {"glove: the row, but not under the box", kGlove, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"cannon: the whole column", kCannon, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameControl* gc = Plus(19, {{42, 20}, {4, 10}});
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Settle(gc));
        Press(gc, k.tool);
        TapCell(gc, 2, 2);
        ASSERT_TRUE(StepUntil([gc] { return !gc->ToolFiring() && gc->IsSettled(); }, 8));
        Cells grass;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (gc->GrassBg_Arr[r][c]) grass.insert({r, c});
        EXPECT_EQ(grass, k.grass);
        EXPECT_EQ(Goal(gc, 42), 20 - int(k.grass.size()));
    }
}

// The dice shuffles the plus wherever it is tapped, or from its panel's shuffle button: the same
// pieces on the same cells, nothing cleared, one dice paid.
TEST_F(Tools, TheDiceShufflesFromABoardTapOrItsShuffleButton) {
    for (bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "shuffle button" : "board tap");
        Slot(kDice).num = 2;
        GameControl* gc = Plus();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Settle(gc));
        const std::map<int, int> before = Colours(gc);
        Press(gc, kDice);
        ASSERT_EQ(gc->m_toolIndex, kDice);
        auto* panel = gc->m_toolPanel->GetComponent<ToolPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->shuffleBtn->gameObject()->activeSelf());
        EXPECT_EQ(gc->m_toolPanel->parent(), Global::UIRoot3.Get()) << "the dice darkens everything";
        if (byButton) {
            engine::UITest::Tap(engine::UITest::ScreenCenter(panel->shuffleBtn->gameObject()));
            StepFrames(1);
        } else {
            TapCell(gc, 4, 0);
        }
        EXPECT_EQ(Slot(kDice).num, 1);
        ASSERT_TRUE(StepUntil([gc] { return !gc->ToolFiring() && gc->IsSettled() && gc->m_touchEnble; }, 8));
        EXPECT_EQ(Colours(gc), before);
        EXPECT_EQ(Slot(kDice).num, 1);
        EXPECT_EQ(gc->m_toolPanel->parent(), gc->gameObject()->parent())
            << "the panel is back under the canvas";
        ExpectIdle(gc);
    }
}

// Armed and put away again: nothing is charged and nothing on the board changes, whichever way.
TEST_F(Tools, DisarmingChargesNothing) {
    struct Case {
        const char* name;
        void (*disarm)(Tools*, GameControl*);
    };
    const Case cases[] = {
        {"the panel's click",
         [](Tools*, GameControl* gc) { gc->m_toolPanel->GetComponent<ToolPanel>()->OnClickEvent(); }},
        {"the same button again", [](Tools* t, GameControl* gc) { t->Press(gc, kHammer); }},
        {"another tool's button: the glove is not armed",
         [](Tools* t, GameControl* gc) { t->Press(gc, kGlove); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameControl* gc = Plus();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Settle(gc));
        const std::string board = Dump(gc);
        const std::array<int, 4> counts = Counts();
        Press(gc, kHammer);
        ASSERT_EQ(gc->m_toolIndex, kHammer);
        EXPECT_TRUE(gc->m_boardLayer->activeSelf());
        EXPECT_EQ(gc->ToolButton(kHammer)->parent(), gc->m_toolPanel.Get())
            << "the armed button sits on the panel";
        k.disarm(this, gc);
        StepSeconds(1.5f);
        ExpectIdle(gc);
        EXPECT_EQ(Counts(), counts);
        EXPECT_EQ(Dump(gc), board);
        EXPECT_TRUE(gc->m_toolAdd[kHammer]->activeSelf()) << "the badge is back";
        // Disarmed, a tap on the board fires nothing.
        TapCell(gc, 2, 2);
        StepSeconds(1.5f);
        EXPECT_EQ(Dump(gc), board);
        EXPECT_EQ(Counts(), counts);
    }
}

// A tool with none left opens the booster shop for three; with the coins the purchase arms the tool at
// once with its new count, short of them the coin shop opens over the booster shop.
TEST_F(Tools, AToolWithNoneLeftOpensTheShop) {
    struct Case {
        const char* name;
        int tool;
        int coins;
        bool bought;
    };
    const Case cases[] = {
        {"hammer, enough coins", kHammer, 1000, true},
        {"cannon, enough coins", kCannon, 500, true},
        {"glove, short of coins", kGlove, 349, false},
        {"dice, no coins", kDice, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameControl* gc = Plus();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Settle(gc));
        Slot(k.tool).num = 0;
        SaveManager::Instance().GetWalletData().coin = k.coins;
        gc->OnChangeCoin({});
        gc->m_toolNums[size_t(k.tool)] = 0;
        Press(gc, k.tool);
        EXPECT_EQ(gc->m_toolIndex, -1) << "not armed";
        GameObject* shop = Shop();
        ASSERT_NE(shop, nullptr);
        auto* layer = shop->GetComponent<BoosterLayer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->m_index, k.tool + 3);
        const int price = layer->Price(k.tool + 3);
        ASSERT_GT(price, 0);
        StepSeconds(0.5f);
        engine::UITest::Tap(engine::UITest::ScreenCenter(layer->m_buyBtn->gameObject()));
        StepFrames(1);
        if (k.bought) {
            EXPECT_EQ(SaveManager::Instance().GetWalletData().coin, k.coins - price);
            EXPECT_EQ(Slot(k.tool).num, 3);
            EXPECT_EQ(gc->m_toolIndex, k.tool) << "armed at once";
            EXPECT_TRUE(gc->ToolSwitch);
            EXPECT_EQ(gc->m_toolNums[size_t(k.tool)], 3);
            EXPECT_EQ(gc->m_toolText[size_t(k.tool)]->text, "3");
            StepSeconds(1);
            EXPECT_EQ(Shop(), nullptr) << "the shop closed";
        } else {
            EXPECT_EQ(SaveManager::Instance().GetWalletData().coin, k.coins);
            EXPECT_EQ(Slot(k.tool).num, 0);
            EXPECT_EQ(gc->m_toolIndex, -1);
            EXPECT_NE(engine::Engine::Current().Find("Canvas/UIRoot/ShopLayer"), nullptr) << "the coin shop";
            EXPECT_FALSE(shop->activeSelf()) << "the booster shop waits behind it";
        }
    }
}

// Unlimited time spends nothing while it runs; once it is over the flag goes and the tool costs again.
// As written, the bar reads only the count: unlimited with none counted still opens the shop.
TEST_F(Tools, UnlimitedTimeAndItsEnd) {
    struct Case {
        const char* name;
        int num;
        int startedHoursAgo;
        bool shop;
        int numAfter;
        bool stillUnlimited;
    };
    const Case cases[] = {
        {"running, some counted: free", 2, 0, false, 2, true},
        {"over, some counted: charged and the flag cleared", 2, 3, false, 1, false},
        {"running, none counted: the shop opens", 0, 0, true, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Booster& b = Slot(kHammer);
        b.num = k.num;
        b.isUnlimit = true;
        b.unlimitTime = engine::Clock::Now() - engine::TimeSpan::FromHours(k.startedHoursAgo);
        b.continueCount = 3600;
        GameControl* gc = Plus();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Settle(gc));
        Press(gc, kHammer);
        if (k.shop) {
            EXPECT_NE(Shop(), nullptr);
            EXPECT_EQ(gc->m_toolIndex, -1);
        } else {
            ASSERT_EQ(gc->m_toolIndex, kHammer);
            TapCell(gc, 2, 2);
            ASSERT_TRUE(StepUntil([gc] { return !gc->ToolFiring() && gc->IsSettled(); }, 8));
            EXPECT_EQ(gc->m_toolNums[kHammer], k.numAfter) << "the bar shows the wallet";
        }
        EXPECT_EQ(Slot(kHammer).num, k.numAfter);
        EXPECT_EQ(Slot(kHammer).isUnlimit, k.stillUnlimited);
    }
}

// Below its unlock level a tool's button shows the lock and takes no click; from that level on it works.
TEST_F(Tools, EachToolIsLockedBelowItsUnlockLevel) {
    for (int tool = 0; tool < 4; ++tool)
        for (int level : {GameControl::kToolUnlockLevels[size_t(tool)] - 1,
                          GameControl::kToolUnlockLevels[size_t(tool)]}) {
            const bool locked = level < GameControl::kToolUnlockLevels[size_t(tool)];
            SCOPED_TRACE("tool " + std::to_string(tool) + " on level " + std::to_string(level));
            GameControl* gc = Plus(level);
            ASSERT_NE(gc, nullptr);
            ASSERT_TRUE(Settle(gc));
            GameObject* btn = gc->ToolButton(tool);
            ASSERT_NE(btn, nullptr);
            EXPECT_EQ(btn->GetComponent<engine::Button>()->interactable, !locked);
            EXPECT_EQ(btn->Find("suo")->activeSelf(), locked);
            EXPECT_EQ(btn->Find("icon")->activeSelf(), !locked);
            EXPECT_EQ(btn->Find("numbg")->activeSelf(), !locked);
            EXPECT_EQ(gc->ToolUnlocked(tool), !locked);
            gc->UseTool(tool);
            EXPECT_EQ(gc->m_toolIndex, locked ? -1 : tool);
        }
}

// A tool is refused, not queued, while the board cannot take it; a number from outside 0..3 is ignored
// wherever it arrives.
TEST_F(Tools, RefusedWhileTheBoardIsBusyOrForAToolThatDoesNotExist) {
    struct Case {
        const char* name;
        void (*spoil)(GameControl*);
        int tool;
    };
    const Case cases[] = {
        {"input off", [](GameControl* gc) { gc->m_touchEnble = false; }, kHammer},
        {"a clear running", [](GameControl* gc) { gc->m_clearing = true; }, kGlove},
        {"the level won", [](GameControl* gc) { gc->m_isWin = true; }, kCannon},
        {"pieces falling", [](GameControl* gc) { gc->TakeHold(GameControl::HoldReason::Fill); }, kDice},
        {"no such tool below", [](GameControl*) {}, -1},
        {"no such tool above", [](GameControl*) {}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameControl* gc = Plus();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Settle(gc));
        k.spoil(gc);
        gc->UseTool(k.tool);
        EXPECT_EQ(gc->m_toolIndex, -1);
        EXPECT_FALSE(gc->ToolSwitch);
        EXPECT_EQ(Shop(), nullptr);
    }
    // A purchase of something that is not one of the four tools: the start boosters' numbers, junk.
    GameControl* gc = Plus();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    for (int n : {0, 2, 7, 100, -5}) {
        EventManager::Instance().TriggerEvent(EventTag::BuyToolAction, n);
        EXPECT_EQ(gc->m_toolIndex, -1) << n;
    }
    EventManager::Instance().TriggerEvent(EventTag::BuyToolAction, std::string("3"));
    EXPECT_EQ(gc->m_toolIndex, -1);
}

// While a tool fires, a second tap fires nothing more and the other buttons are refused; the board is
// given back when the blow has settled.
TEST_F(Tools, AFiringToolHoldsTheBoardUntilItsBlowSettles) {
    GameControl* gc = Plus();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    Press(gc, kCannon);
    TapCell(gc, 2, 2);
    EXPECT_FALSE(gc->IsSettled());
    EXPECT_FALSE(gc->m_touchEnble);
    gc->m_touchEnble = true;  // even with input forced on
    gc->UseTool(kHammer);
    EXPECT_EQ(gc->m_toolIndex, -1);
    gc->m_touchEnble = false;
    TapCell(gc, 3, 2);
    ASSERT_TRUE(StepUntil([gc] { return !gc->ToolFiring() && gc->IsSettled() && gc->m_touchEnble; }, 8));
    EXPECT_EQ(Slot(kCannon).num, 1);
    EXPECT_EQ(Slot(kHammer).num, 2);
    EXPECT_EQ(Dump(gc), "ccccc/ccccc/.RcPY/ccccc/ccccc");
    EXPECT_FALSE(gc->m_clearing);
}

// The tutorial's free tool: the first use is free (one added, one spent), only on the cell the step
// allows; then the tool is an ordinary one again.
TEST_F(Tools, TheFreeFirstUseCostsNothingAndOnlyFiresOnTheAllowedCell) {
    struct Case {
        int have;
        bool unlimited;  // its unlimited time runs: the fire spends none, so none is added either
    };
    for (const Case& k : {Case{0, false}, Case{2, false}, Case{2, true}}) {
        const int have = k.have;
        SCOPED_TRACE("wallet " + std::to_string(have) + (k.unlimited ? ", unlimited" : ""));
        Slot(kHammer).num = have;
        Slot(kHammer).isUnlimit = k.unlimited;
        Slot(kHammer).unlimitTime = engine::Clock::Now();
        Slot(kHammer).continueCount = 3600;
        GameControl* gc = Plus(8);
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Settle(gc));
        gc->m_toolFree[kHammer] = true;
        gc->ToolButton(kHammer)->Find("freebg")->SetActive(true);
        gc->GuideSwitch = true;
        gc->UseTool(kHammer);
        ASSERT_EQ(gc->m_toolIndex, kHammer);
        EXPECT_TRUE(gc->ToolSwitch);
        EXPECT_TRUE(gc->m_boardLayer->activeSelf());
        // The next step allows one cell.
        gc->GuideSwitch = true;
        gc->Guide_Arr[2][2] = 1;
        TapCell(gc, 1, 2);
        StepSeconds(1);
        EXPECT_EQ(gc->m_toolIndex, kHammer) << "a cell the step does not allow is ignored";
        TapCell(gc, 2, 2);
        EXPECT_FALSE(gc->GuideSwitch);
        EXPECT_EQ(gc->Guide_Arr[2][2], 0);
        EXPECT_FALSE(gc->m_toolFree[kHammer]);
        EXPECT_FALSE(gc->ToolButton(kHammer)->Find("freebg")->activeSelf());
        ASSERT_TRUE(StepUntil([gc] { return !gc->ToolFiring() && gc->IsSettled(); }, 8));
        EXPECT_EQ(Dump(gc), "ccccc/ccYcc/.RBPY/ccRcc/ccGcc");
        EXPECT_EQ(Slot(kHammer).num, have) << "free";
        EXPECT_EQ(gc->m_toolNums[kHammer], have);
        gc->UseTool(kHammer);
        EXPECT_EQ(gc->m_toolIndex, have > 0 ? kHammer : -1) << "an ordinary tool again";
    }
}

// The tutorial's free dice: only the shuffle button works (the panel's click, the dice's button and
// the board are held), and its shuffle costs nothing; then the panel and the button work again.
TEST_F(Tools, TheFreeDiceWaitsForTheShuffleButton) {
    Slot(kDice).num = 0;
    GameControl* gc = Plus(19);
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    const std::map<int, int> before = Colours(gc);
    gc->m_toolFree[kDice] = true;
    gc->GuideSwitch = true;
    gc->UseTool(kDice);
    ASSERT_EQ(gc->m_toolIndex, kDice);
    auto* panel = gc->m_toolPanel->GetComponent<ToolPanel>();
    ASSERT_TRUE(gc->m_toolPanel->activeSelf());
    EXPECT_TRUE(gc->GuideSwitch);
    EXPECT_EQ(gc->Guide_Arr[0][0], 1) << "the shuffle button's point";
    EXPECT_FALSE(gc->ToolButton(kDice)->GetComponent<engine::Button>()->interactable);
    panel->OnClickEvent();
    EXPECT_EQ(gc->m_toolIndex, kDice) << "the panel's click is held";
    TapCell(gc, 2, 2);
    StepSeconds(1);
    EXPECT_EQ(gc->m_toolIndex, kDice) << "a board tap is not the step's";
    panel->OnShuffleEvent();
    EXPECT_TRUE(panel->clickEnabled);
    EXPECT_TRUE(gc->ToolButton(kDice)->GetComponent<engine::Button>()->interactable);
    ASSERT_TRUE(StepUntil([gc] { return !gc->ToolFiring() && gc->IsSettled() && gc->m_touchEnble; }, 8));
    EXPECT_EQ(Colours(gc), before);
    EXPECT_EQ(Slot(kDice).num, 0) << "free";
    ExpectIdle(gc);
}

// The badge shows the count, or a "+" with no number when none is left.
TEST_F(Tools, TheBadgeShowsTheCountOrAPlus) {
    for (int n : {0, 1, 12}) {
        SCOPED_TRACE(n);
        Slot(kGlove).num = n;
        GameControl* gc = Plus(19);
        ASSERT_NE(gc, nullptr);
        auto* badge = gc->m_toolAdd[kGlove]->GetComponent<engine::Image>();
        ASSERT_TRUE(badge && badge->sprite);
        EXPECT_EQ(badge->sprite->name(), n > 0 ? "tool/badge" : "tool/badge_plus");
        EXPECT_EQ(gc->m_toolText[kGlove]->text, n > 0 ? std::to_string(n) : "");
    }
}

// From wallet level 32 the level starts with the extra-moves bubble: a watched video adds five moves and
// the level goes on to the start boosters; a bubble left alone adds nothing and goes on too.
TEST_F(Tools, TheExtraMovesOfferAtLevelStart) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "video watched" : "bubble left");
        SaveManager::Instance().GetWalletData().curLevel = 32;
        SaveManager::Instance().AddTool(1, 1);
        Global::bringBoosts = {true, false, false};
        GameControl* gc = Plus(33);
        ASSERT_NE(gc, nullptr);
        const int moves = gc->m_moveNum;
        GameObject* bubble = engine::Engine::Current().Find("Canvas/UIRoot/AddStepAds");
        ASSERT_NE(bubble, nullptr);
        EXPECT_FALSE(gc->BringInRunning()) << "the start boosters wait for the bubble";
        if (watched) {
            // The ad layer reports the video watched through the bubble's video button.
            VideoButton* vb = bubble->GetComponent<AddStepAds>()->videoButton;
            ASSERT_NE(vb, nullptr);
            vb->onCompleteCallBack();
        }
        ASSERT_TRUE(StepUntil(
            [gc] {
                return !gc->BringInRunning() && gc->IsSettled() && gc->m_touchEnble &&
                       !engine::Engine::Current().Find("Canvas/UIRoot/AddStepAds");
            },
            10));
        EXPECT_EQ(gc->m_moveNum, moves + (watched ? 5 : 0));
        EXPECT_EQ(gc->m_moveText->text, std::to_string(gc->m_moveNum));
        EXPECT_FALSE(Global::bringBoosts[0]) << "the start booster was placed after the offer";
        EXPECT_FALSE(gc->m_clearing);
        EXPECT_FALSE(gc->ToolFiring());
    }
}

// Below wallet level 32 no bubble: the start boosters come at once.
TEST_F(Tools, NoExtraMovesOfferBelowLevel32) {
    SaveManager::Instance().GetWalletData().curLevel = 31;
    GameControl* gc = Plus(31);
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(engine::Engine::Current().Find("Canvas/UIRoot/AddStepAds"), nullptr);
}

// A wall level lifts the bottom bars above the wall 2 s after the start, still under the dialogs.
TEST_F(Tools, TheToolBarIsLiftedAboveTheWallOnWallLevels) {
    GameControl* gc = Plus();
    ASSERT_NE(gc, nullptr);
    GameObject* canvas = gc->gameObject()->parent();
    GameObject* bar = gc->m_toolBg.Get();
    gc->ShowToolBgUI();
    StepSeconds(1.9f);
    const int before = bar->siblingIndex();
    StepSeconds(0.2f);
    GameObject* roots = canvas->Find("UIRoot");
    EXPECT_EQ(bar->siblingIndex() + 1, roots->siblingIndex())
        << "just under the dialogs (was " << before << ")";
    EXPECT_GT(bar->siblingIndex(), gc->gameObject()->siblingIndex());
}

// What the player sees (software renderer; pictures in $TILEHAVEN_SHOTS, else the test's temporary
// folder): an armed tool's button stays bright above the dimmed screen, the dice dims the board too,
// and a locked tool shows its lock.
TEST_F(Tools, AnArmedToolIsLitAboveTheDimmedScreen) {
    const char* dir = std::getenv("TILEHAVEN_SHOTS");
    const std::string out = dir ? std::string(dir) : ::testing::TempDir();
    auto frame = [&](const std::string& name) {
        auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
        EXPECT_TRUE(r);
        if (!r) return r;
        r->DrawFrame();
        EXPECT_TRUE(r->SavePng(out + "/" + name + ".png"));
        return r;
    };
    auto brightness = [](engine::Color c) { return c.r + c.g + c.b; };
    auto at = [](GameObject* go) { return engine::UITest::ScreenCenter(go); };

    GameControl* gc = Plus(19);
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    GameObject* hammer = gc->ToolButton(kHammer);
    GameObject* glove = gc->ToolButton(kGlove);
    const engine::Vec2 margin{6, engine::Screen::height() * 0.5f};  // the background beside the board
    auto idle = frame("tools_idle");
    ASSERT_TRUE(idle);
    const engine::Vec2 h = at(hammer), g = at(glove), cell = at(gc->ElementAt(0, 0)->gameObject());
    const float hammerIdle = brightness(idle->PixelAt(int(h.x), int(h.y)));
    const float gloveIdle = brightness(idle->PixelAt(int(g.x), int(g.y)));
    const float marginIdle = brightness(idle->PixelAt(int(margin.x), int(margin.y)));
    const float cellIdle = brightness(idle->PixelAt(int(cell.x), int(cell.y)));

    Press(gc, kHammer);
    StepFrames(1);
    auto armed = frame("tools_hammer_armed");
    ASSERT_TRUE(armed);
    EXPECT_GT(brightness(armed->PixelAt(int(h.x), int(h.y))), 0.8f * hammerIdle) << "the armed button is lit";
    EXPECT_LT(brightness(armed->PixelAt(int(margin.x), int(margin.y))), 0.5f * marginIdle) << "dimmed around";
    EXPECT_GT(brightness(armed->PixelAt(int(cell.x), int(cell.y))), 0.8f * cellIdle) << "the board to aim at";
    gc->HidePanel();

    Press(gc, kCannon);
    TapCell(gc, 2, 2);
    StepSeconds(0.4f);
    frame("tools_cannon_firing");
    ASSERT_TRUE(StepUntil([gc] { return !gc->ToolFiring() && gc->IsSettled() && gc->m_touchEnble; }, 8));

    Press(gc, kDice);
    StepFrames(1);
    auto dice = frame("tools_dice_armed");
    ASSERT_TRUE(dice);
    EXPECT_LT(brightness(dice->PixelAt(int(cell.x), int(cell.y))), 0.5f * cellIdle)
        << "the dice dims the board";
    EXPECT_LT(brightness(dice->PixelAt(int(g.x), int(g.y))), 0.5f * gloveIdle) << "and the other buttons";
    gc->HidePanel();

    GameControl* locked = Plus(13);
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(Settle(locked));
    frame("tools_level13");
    EXPECT_TRUE(locked->ToolButton(kGlove)->Find("suo")->activeSelf());
}

}  // namespace
