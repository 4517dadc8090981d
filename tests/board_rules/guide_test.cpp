// The level tutorial on small boards: each kind of step ends only on the gesture it shows and refuses
// the others, a tool's free first use, the start boosters after a tutorial, and the shipped tutorials
// against their levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../board/BoardFixture.h"
#include "../board/HintPlayer.h"
#include "core/ConfigRecords.h"
#include "core/Global.h"
#include "core/GuideCtrl.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using Cells = std::vector<std::pair<int, int>>;

// 5 x 4 with no run at rest. Dragging (2, 2) down lines up R R R on the third row; dragging (2, 0)
// right lines up Y Y Y on the bottom row; dragging (2, 2) right lines up B B B in the fourth column.
constexpr const char* kBoard = "G B G B G / R R B G B / B G R B G / Y Y G Y B";
// The same with a row rocket at (2, 2).
constexpr const char* kRocketBoard = "G B G B G / R R - G B / B G R B G / Y Y G Y B";

GuideStep Step(Cells show, Cells swap, HandDirection dir, bool tap) {
    GuideStep s;
    s.guideText = "step";
    for (auto [r, c] : show) s.showPoints.push_back({float(r), float(c)});
    for (auto [r, c] : swap) s.swapPoints.push_back({float(r), float(c)});
    s.direction = dir;
    s.isShowTap = tap;
    s.kuangPos = {0, -350};
    return s;
}
const GuideStep kSwapStep =
    Step({{0, 2}, {1, 2}, {2, 2}, {2, 1}}, {{2, 2}, {2, 1}}, HandDirection::Down, false);
const GuideStep kTapStep = Step({}, {}, HandDirection{}, true);

struct Gesture {
    enum Kind { Drag, Tap, TapAway, ToolButton, ToolCell } kind;
    int r = 0, c = 0;
    Direction dir = Direction::Up;
};
Gesture DragAt(int r, int c, Direction d) {
    return {Gesture::Drag, r, c, d};
}
Gesture TapAt(int r, int c) {
    return {Gesture::Tap, r, c};
}
const Gesture kTapAway{Gesture::TapAway};
Gesture Tool(int i) {
    return {Gesture::ToolButton, i};
}
Gesture ToolAt(int r, int c) {
    return {Gesture::ToolCell, r, c};
}

class GuideSteps : public test::GridBoardWorld {
protected:
    ~GuideSteps() override {
        Global::bringBoosts = {false, false, false};
        Global::freeBoosts = false;
    }

    void WriteGuide(int level, std::vector<GuideStep> steps) {
        GuideConfig cfg;
        cfg.level = level;
        cfg.stepList = std::move(steps);
        std::filesystem::create_directories(engine::Resources::Root() + "/guide");
        std::ofstream(engine::Resources::Root() + "/guide/level" + std::to_string(level) + ".json")
            << engine::json::ToText(cfg);
    }

    // The step's overlay while it shows (hidden or on its way out reads null).
    static GuideCtrl* Overlay(GameControl* gc) {
        GameObject* g = gc->gradeTip.Get();
        return g && !g->IsDestroying() && g->activeInHierarchy() ? g->GetComponent<GuideCtrl>() : nullptr;
    }

    // The scene's own tool bar, whose clicks are counted too. The level start has shown the tool
    // step already; it is put away to read where each button sits on the bar, and shown again.
    void InstallToolBar(GameControl* gc) {
        GameObject* bar = gc->m_toolBg.Get();
        ASSERT_NE(bar, nullptr);
        gc->HideGuide();
        for (int i = 0; i < 4; ++i) {
            GameObject* btn = gc->m_toolBtns[size_t(i)].Get();
            ASSERT_NE(btn, nullptr);
            ASSERT_EQ(btn->parent(), bar);
            barIndex[size_t(i)] = btn->transform.GetSiblingIndex();
            btn->GetComponent<engine::Button>()->onClick.AddListener([this, i] { clicks[size_t(i)]++; });
        }
        panel = gc->m_toolPanel.Get();
        ASSERT_NE(panel, nullptr);
        gc->stepNum = 0;
        gc->ShowGuide();
        StepFrames(1);
    }

    // A gesture as the player makes it, on the drawn screen.
    void Play(GameControl* gc, const Gesture& g) {
        switch (g.kind) {
            case Gesture::Drag:
            case Gesture::Tap: {
                Element* e = gc->ElementAt(g.r, g.c);
                ASSERT_NE(e, nullptr) << g.r << "," << g.c;
                Vec2 from = engine::UITest::ScreenCenter(e->gameObject());
                Vec2 d = g.dir == Direction::Left    ? Vec2{-40, 0}
                         : g.dir == Direction::Right ? Vec2{40, 0}
                         : g.dir == Direction::Down  ? Vec2{0, -40}
                                                     : Vec2{0, 40};
                if (g.kind == Gesture::Drag)
                    engine::UITest::Drag(from, from + d);
                else
                    engine::UITest::Tap(from);
                break;
            }
            case Gesture::TapAway:
                engine::UITest::Tap(Vec2{10, 480});  // the screen's left edge, off the board and the text
                break;
            case Gesture::ToolButton:
                engine::UITest::Tap(engine::UITest::ScreenCenter(gc->m_toolBtns[size_t(g.r)].Get()));
                break;
            case Gesture::ToolCell:
                // The armed tool's tap on a cell, as the board's tap tiles send it: the tutorial may
                // refuse it; a fired tool is paid for, its count shown and the bar disarmed, as the
                // bar's own fire does, with no blast on the board.
                if (const int i = gc->m_toolIndex; gc->ToolSwitch && gc->GuideToolTap(g.r, g.c)) {
                    SaveManager::Instance().UseTool(i + 4, 1);
                    fired++;
                    gc->m_toolNums[size_t(i)] = SaveManager::Instance().GetTool(i + 4).num;
                    gc->ShowToolCount(i);
                    gc->HidePanel();
                }
                break;
        }
        StepFrames(30);
    }

    std::array<int, 4> clicks{};
    // Each button's place on the bar before the tutorial lifted one.
    std::array<int, 4> barIndex{};
    int fired = 0;
    GameObject* panel = nullptr;
};

// One step after another: the gestures a step refuses, then the one it shows.
struct Phase {
    std::vector<Gesture> refused;
    Gesture guided;
};

TEST_F(GuideSteps, EachStepEndsOnlyOnItsGestureAndGivesTheBoardBack) {
    struct Case {
        const char* name;
        int level;
        const char* grid;
        std::vector<GuideStep> steps;
        bool toolBar;
        std::vector<Phase> phases;
        int movesSpent;
        int stepsAfter;  // stepNum once the board has settled after one more move
    };
    const Case cases[] = {
        {"swap step",
         7,
         kBoard,
         {kSwapStep},
         false,
         {{{DragAt(2, 0, Direction::Right), DragAt(2, 2, Direction::Right), kTapAway},
           DragAt(2, 2, Direction::Down)}},
         1,
         1},
        {"level 10: its first step, and no later one",
         10,
         kBoard,
         {kSwapStep, kSwapStep},
         false,
         {{{DragAt(2, 0, Direction::Right), DragAt(2, 2, Direction::Right)}, DragAt(2, 2, Direction::Down)}},
         1,
         1},
        {"special tap step",
         7,
         kRocketBoard,
         {Step({{2, 2}}, {{2, 2}}, HandDirection::Click, false)},
         false,
         {{{DragAt(2, 0, Direction::Right), DragAt(2, 2, Direction::Right), TapAt(0, 2), kTapAway},
           TapAt(2, 2)}},
         1,
         1},
        {"plain piece tapped on level 4",
         4,
         kBoard,
         {Step({{1, 1}}, {{1, 1}}, HandDirection::Click, false)},
         false,
         {{{TapAt(3, 1), DragAt(2, 0, Direction::Right), kTapAway}, TapAt(1, 1)}},
         0,
         1},
        {"goal step of level 1",
         1,
         kBoard,
         {kSwapStep, kTapStep},
         false,
         {{{DragAt(2, 0, Direction::Right)}, DragAt(2, 2, Direction::Down)},
          // A swipe on the mask is a tap too: it ends the step and plays no move.
          {{}, DragAt(2, 0, Direction::Right)}},
         1,
         2},
        {"tool step of level 8",
         8,
         kBoard,
         // Even a tool step written as a tap step ends only on the tool.
         {kTapStep, Step({{1, 1}}, {{1, 1}}, HandDirection::Click, false),
          Step({}, {}, HandDirection{}, false)},
         true,
         {{{DragAt(2, 0, Direction::Right), Tool(1), kTapAway}, Tool(0)},
          {{ToolAt(3, 3), ToolAt(0, 0), DragAt(2, 0, Direction::Right)}, ToolAt(1, 1)}},
         0,
         3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteGuide(k.level, k.steps);
        GameControl* gc = Board(k.grid, k.level);
        ASSERT_NE(gc, nullptr);
        if (k.toolBar) InstallToolBar(gc);
        SaveManager::Instance().GetTool(4).num = 0;
        GameObject* toolParent = gc->m_toolBg.Get();
        const int moves = gc->m_moveNum;
        for (size_t p = 0; p < k.phases.size(); ++p) {
            const Phase& phase = k.phases[p];
            ASSERT_NE(Overlay(gc), nullptr) << "phase " << p;
            const int step = gc->stepNum;
            for (const Gesture& g : phase.refused) {
                const std::string before = Dump(gc);
                const int left = gc->m_moveNum;
                Play(gc, g);
                EXPECT_EQ(Dump(gc), before) << "phase " << p << " gesture " << int(g.kind);
                EXPECT_EQ(gc->m_moveNum, left) << "phase " << p << " gesture " << int(g.kind);
                EXPECT_NE(Overlay(gc), nullptr) << "phase " << p << " gesture " << int(g.kind);
                EXPECT_EQ(gc->stepNum, step);
            }
            if (k.level == 1 && p == 1) {
                // The goal bar shows above the mask, the arrow under its first box.
                EXPECT_EQ(gc->m_targetBg->parent(), gc->m_actionRoot.Get());
                EXPECT_TRUE(Overlay(gc)->m_jiantouObj->activeSelf());
            }
            Play(gc, phase.guided);
            ASSERT_TRUE(Settle(gc));
            StepFrames(2);
        }
        // The last step is over: no mask, no held cells, input on, the moves spent as shown.
        EXPECT_EQ(Overlay(gc), nullptr);
        EXPECT_FALSE(gc->GuideSwitch);
        EXPECT_TRUE(gc->m_touchEnble);
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c) EXPECT_TRUE(gc->IsGruideTouch(r, c)) << r << "," << c;
        EXPECT_EQ(moves - gc->m_moveNum, k.movesSpent);
        EXPECT_EQ(gc->m_targetBg->parent(), gc->m_topBg.Get());
        if (k.toolBar) {
            EXPECT_EQ(gc->m_toolBtns[0]->parent(), toolParent);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(gc->m_toolBtns[size_t(i)]->transform.GetSiblingIndex(), barIndex[size_t(i)]) << i;
            EXPECT_EQ(clicks[1], 0);
            EXPECT_EQ(fired, 1);
            EXPECT_EQ(SaveManager::Instance().GetTool(4).num, 0) << "the first use is free";
        }
        // The move the steps refused now plays.
        const int left = gc->m_moveNum;
        Play(gc, DragAt(2, 0, Direction::Right));
        ASSERT_TRUE(Settle(gc));
        EXPECT_EQ(gc->m_moveNum, left - 1);
        EXPECT_EQ(gc->stepNum, k.stepsAfter);
        EXPECT_EQ(Overlay(gc), nullptr);
        clicks = {};
        fired = 0;
    }
}

TEST_F(GuideSteps, ATapStepMadeAgainAfterItsOverlayWentShowsOnANewOne) {
    WriteGuide(9, {kTapStep, kSwapStep});
    GameControl* gc = Board(kBoard, 9);
    engine::Ref<GameObject> first = gc->gradeTip;
    ASSERT_NE(Overlay(gc), nullptr);
    Play(gc, kTapAway);
    EXPECT_FALSE(first.Alive());
    // The next step, at the next still board.
    Play(gc, DragAt(2, 0, Direction::Right));
    ASSERT_TRUE(Settle(gc));
    StepFrames(1);
    ASSERT_NE(Overlay(gc), nullptr);
    EXPECT_FALSE(gc->gradeTip.Is(first.Raw()));
    EXPECT_TRUE(gc->GuideSwitch);
    EXPECT_EQ(Overlay(gc)->m_maskRoot->childCount(), 4);
}

TEST_F(GuideSteps, AToolsFirstUseIsFreeAndOnlyOnItsCell) {
    struct Case {
        int level, tool, owned;
        std::pair<int, int> cell;
    };
    const Case cases[] = {{8, 0, 0, {1, 1}}, {8, 0, 3, {1, 1}}, {14, 1, 0, {2, 3}}, {17, 2, 2, {4, 0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        WriteGuide(k.level, {kTapStep, Step({k.cell}, {k.cell}, HandDirection::Click, false), kTapStep});
        GameControl* gc = Board(kBoard, k.level);
        InstallToolBar(gc);
        SaveManager::Instance().GetTool(k.tool + 4).num = k.owned;
        GameObject* btn = gc->m_toolBtns[size_t(k.tool)].Get();
        GameObject* badge = gc->m_toolAdd[size_t(k.tool)].Get();
        ASSERT_NE(badge, nullptr);
        // Made free and pointed at: above the mask, with its free look and no count.
        EXPECT_EQ(btn->parent(), gc->gradeTip.Get());
        EXPECT_TRUE(gc->m_toolFree[size_t(k.tool)]);
        EXPECT_TRUE(btn->Find("freebg")->activeSelf());
        EXPECT_FALSE(badge->activeSelf());
        Play(gc, Tool(k.tool));
        EXPECT_EQ(gc->m_toolIndex, k.tool);
        EXPECT_TRUE(gc->ToolSwitch);
        EXPECT_EQ(btn->parent(), gc->m_toolBg.Get());
        // Cells off the step are refused and give nothing.
        Play(gc, ToolAt(k.cell.first == 0 ? 1 : 0, k.cell.second));
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(SaveManager::Instance().GetTool(k.tool + 4).num, k.owned);
        Play(gc, ToolAt(k.cell.first, k.cell.second));
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(SaveManager::Instance().GetTool(k.tool + 4).num, k.owned) << "one added, one spent";
        EXPECT_FALSE(gc->m_toolFree[size_t(k.tool)]);
        EXPECT_FALSE(btn->Find("freebg")->activeSelf());
        // The bar's count badge is back, showing the wallet's count as for any tool.
        EXPECT_TRUE(badge->activeInHierarchy());
        EXPECT_EQ(gc->m_toolText[size_t(k.tool)]->text, k.owned > 0 ? std::to_string(k.owned) : "");
        // A second use is paid for.
        gc->ToolSwitch = true;
        gc->m_toolIndex = k.tool;
        Play(gc, ToolAt(0, 0));
        EXPECT_EQ(fired, 2);
        EXPECT_EQ(SaveManager::Instance().GetTool(k.tool + 4).num, std::max(k.owned - 1, 0));
        fired = 0;
    }
}

// The same first use through the bar's own fire: the hammer strikes the step's cell, the wallet keeps
// what it had and the bar's badge shows that count.
TEST_F(GuideSteps, TheFreeHammerStrikesThroughTheBarAndTheWalletKeepsItsCount) {
    for (int owned : {0, 2}) {
        SCOPED_TRACE(owned);
        WriteGuide(8, {kTapStep, Step({{1, 1}}, {{1, 1}}, HandDirection::Click, false), kTapStep});
        GameControl* gc = Board(kBoard, 8);
        SaveManager::Instance().GetTool(4).num = owned;
        InstallToolBar(gc);
        ASSERT_TRUE(gc->m_toolFree[0]);
        Play(gc, Tool(0));
        ASSERT_TRUE(gc->ToolSwitch);
        engine::Ref<Element> struck = gc->ElementAt(1, 1);
        ASSERT_TRUE(struck.Alive());
        gc->BoostClick(std::any(engine::Vec3{1, 1, 0}));
        ASSERT_TRUE(Settle(gc));
        StepFrames(2);
        EXPECT_EQ(clicks[0], 1);
        EXPECT_EQ(SaveManager::Instance().GetTool(4).num, owned) << "the first use is free";
        EXPECT_FALSE(gc->m_toolFree[0]);
        EXPECT_FALSE(gc->ToolSwitch);
        EXPECT_FALSE(gc->m_toolBtns[0]->Find("freebg")->activeSelf());
        EXPECT_TRUE(gc->m_toolAdd[0]->activeInHierarchy());
        EXPECT_EQ(gc->m_toolText[0]->text, owned > 0 ? std::to_string(owned) : "");
        EXPECT_EQ(gc->m_toolBtns[0]->parent(), gc->m_toolBg.Get());
        EXPECT_EQ(gc->m_toolBtns[0]->transform.GetSiblingIndex(), barIndex[0]);
        EXPECT_FALSE(struck.Alive()) << "the hammer takes the piece the step points at";
        EXPECT_EQ(gc->stepNum, 3);
        EXPECT_EQ(Overlay(gc), nullptr);
        EXPECT_TRUE(gc->m_touchEnble);
        clicks = {};
    }
}

TEST_F(GuideSteps, TheDiceIsTriedOnTheShuffleButtonAfterTheStartBoostersArePlaced) {
    WriteGuide(19, {kTapStep, kTapStep});
    SaveManager::Instance().AddTool(1, 1);
    GameControl* gc = Board(kBoard, 19);
    Global::bringBoosts = {true, false, false};
    InstallToolBar(gc);
    EXPECT_TRUE(gc->m_toolFree[3]);
    Play(gc, Tool(3));
    StepSeconds(2);
    // The start booster is placed at once, the panel shown with an arrow at its shuffle button.
    EXPECT_EQ(gc->stepNum, 2);
    EXPECT_FALSE(Global::bringBoosts[0]);
    EXPECT_EQ(SaveManager::Instance().GetTool(1).num, 0);
    EXPECT_TRUE(panel->activeSelf());
    engine::Ref<GameObject> arrow = gc->m_guideArrow;
    ASSERT_TRUE(arrow.Alive());
    EXPECT_EQ(arrow->parent(), panel);
    EXPECT_TRUE(arrow->activeInHierarchy());
    EXPECT_TRUE(gc->GuideSwitch);
    EXPECT_TRUE(gc->IsGruideTouch(0, 0));
    EXPECT_FALSE(gc->IsGruideTouch(1, 0));
    Play(gc, ToolAt(0, 0));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(SaveManager::Instance().GetTool(7).num, 0) << "the first shuffle is free";
    EXPECT_FALSE(arrow.Alive());
    EXPECT_FALSE(gc->GuideSwitch);
}

TEST_F(GuideSteps, StartBoostersAfterATutorialAsTheLevelSays) {
    struct Case {
        const char* name;
        int level;
        int steps;
        bool champion;
        bool placedAtStart;
        int placedAfter;  // rockets on the board once the tutorial is over
    };
    const Case cases[] = {
        {"level 5: dropped, never charged", 5, 1, false, false, 0},
        {"level 9: placed once, after the last step", 9, 2, false, false, 1},
        {"level 8 in champion mode: no tutorial, placed at the start", 8, 3, true, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<GuideStep> steps(size_t(k.steps), kTapStep);
        WriteGuide(k.level, steps);
        SaveManager::Instance().GetTool(1).num = 2;
        SaveManager::Instance().GetWalletData().isChampion = k.champion;
        Global::bringBoosts = {true, false, false};
        GameControl* gc = Board(kBoard, k.level);
        auto rockets = [&] {
            int n = 0;
            for (int r = 0; r < gc->Row_InMap(); ++r)
                for (int c = 0; c < gc->Col_InMap(); ++c)
                    if (Element* e = gc->ElementAt(r, c); e && e->m_specialType == SpecialType::Row_Clear)
                        n++;
            return n;
        };
        StepSeconds(2);
        EXPECT_EQ(rockets(), k.placedAtStart ? 1 : 0);
        EXPECT_EQ(Overlay(gc) != nullptr, !k.champion);
        for (int s = 0; s < k.steps && !k.champion; ++s) {
            ASSERT_NE(Overlay(gc), nullptr) << "step " << s;
            Play(gc, kTapAway);
            StepSeconds(2);
            if (s + 1 < k.steps) {
                EXPECT_EQ(rockets(), 0) << "step " << s;
                // The next step waits for the next still board.
                Play(gc, DragAt(2, 0, Direction::Right));
                ASSERT_TRUE(Settle(gc));
            }
        }
        ASSERT_TRUE(Settle(gc));
        EXPECT_EQ(rockets(), k.placedAfter);
        EXPECT_EQ(SaveManager::Instance().GetTool(1).num, 2 - k.placedAfter);
        EXPECT_FALSE(Global::bringBoosts[0]) << "nothing chosen is left for the next level";
        SaveManager::Instance().GetWalletData().isChampion = false;
    }
}

TEST_F(GuideSteps, ADamagedTutorialIsLoggedAndNeverHoldsTheBoard) {
    struct Case {
        const char* name;
        const char* text;
        bool shows;
        const char* logged;
    };
    const Case cases[] = {
        {"not JSON", "{ \"level\": 7, \"stepList\": [", false, "not valid JSON"},
        {"no record", "[1, 2, 3]", false, "not an object"},
        {"cells off the board",
         R"({"level": 7, "stepList": [{"guideText": "x", "showPoints": [{"x": 40, "y": 2}, {"x": -3, "y": 1}],
             "swapPoints": [{"x": 1e9, "y": 0}, {"x": 1, "y": 1}], "direction": 99, "isShowTap": false}]})",
         true, "not on the board"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::filesystem::create_directories(engine::Resources::Root() + "/guide");
        std::ofstream(engine::Resources::Root() + "/guide/level7.json") << k.text;
        log().Clear();
        GameControl* gc = Board(kBoard, 7);
        ASSERT_NE(gc, nullptr);
        StepFrames(2);
        EXPECT_TRUE(log().Contains(k.logged));
        EXPECT_EQ(Overlay(gc) != nullptr, k.shows);
        // Only the cell on the board is held; the step still ends on it.
        int held = 0;
        for (int r = 0; r < board::kMaxWidth; ++r)
            for (int c = 0; c < board::kMaxHeight; ++c) held += gc->Guide_Arr[size_t(r)][size_t(c)];
        EXPECT_EQ(held, k.shows ? 1 : 0);
        if (k.shows) {
            Play(gc, TapAt(1, 1));
            EXPECT_NE(Overlay(gc), nullptr) << "a plain piece's tap ends a step only on level 4";
            gc->HideGuide(1, 1);
        }
        Play(gc, DragAt(2, 0, Direction::Right));
        ASSERT_TRUE(Settle(gc));
        EXPECT_EQ(gc->m_moveNum, 19);
    }
}

TEST_F(GuideSteps, TheFirstStepShowsAsTheLoadingScreenClears) {
    WriteGuide(7, {kTapStep});
    WriteLevel(7, test::GridLevel(kBoard));
    // Opened as the game opens a level, behind its loading screen.
    GameControl::forcedLevel = 7;
    engine().LoadScene("GameScene");
    StepFrames(1);
    GameControl* gc = GameControl::Instance.Get();
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(engine().Find("Canvas/LoadingLayer"), nullptr);
    auto* group = gc->gradeTip->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // While the screen is opaque the step's layer above it neither shows nor takes a tap.
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    engine::UITest::Tap(Vec2{10, 480});
    StepFrames(1);
    EXPECT_NE(Overlay(gc), nullptr);
    // It shows as the screen clears, and is whole once the screen has gone.
    bool between = false;
    for (int f = 0; f < 120 && engine().Find("Canvas/LoadingLayer"); ++f) {
        StepFrames(1);
        between = between || (group->alpha > 0.1f && group->alpha < 0.9f);
    }
    EXPECT_TRUE(between);
    StepFrames(2);
    EXPECT_EQ(engine().Find("Canvas/LoadingLayer"), nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    Play(gc, kTapAway);
    EXPECT_EQ(Overlay(gc), nullptr);
}

// --- the shipped tutorials ---

class ShippedGuides : public GuideSteps {};

TEST_F(ShippedGuides, EveryTutorialFitsItsLevelAndLeadsToMatchingMoves) {
    UseShippedData();
    const std::string root = shippedRoot() + "/guide";
    ASSERT_TRUE(std::filesystem::is_directory(root));
    // Steps a level's plan reads: the tool levels' last one places the start boosters.
    const std::map<int, size_t> planned = {{8, 3}, {14, 3}, {17, 3}, {19, 2}};
    std::vector<int> levels;
    for (const auto& f : std::filesystem::directory_iterator(root)) {
        std::string name = f.path().stem().string();
        ASSERT_EQ(name.rfind("level", 0), 0u) << name;
        levels.push_back(std::atoi(name.c_str() + 5));
    }
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{1, 4, 8, 14, 17, 19}));
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto text = engine::Resources::LoadText("guide/level" + std::to_string(level));
        ASSERT_TRUE(text);
        auto cfg = ReadConfigRecord<GuideConfig>(*text, "guide", "GuideConfig");
        ASSERT_TRUE(cfg);
        EXPECT_EQ(cfg->level, level);
        if (auto p = planned.find(level); p != planned.end())
            EXPECT_EQ(cfg->stepList.size(), p->second);
        else
            EXPECT_GE(cfg->stepList.size(), 1u);
        if (level == 1) {
            ASSERT_GE(cfg->stepList.size(), 2u);
            EXPECT_TRUE(cfg->stepList[1].isShowTap) << "the goal step is tapped away";
        }
        for (const GuideStep& s : cfg->stepList) {
            EXPECT_FALSE(s.guideText.empty());
            if (s.swapPoints.size() == 2)
                EXPECT_EQ(std::abs(s.swapPoints[0].x - s.swapPoints[1].x) +
                              std::abs(s.swapPoints[0].y - s.swapPoints[1].y),
                          1)
                    << "a swap of neighbours";
        }

        // Played with many seeds: each swap step, when it shows, points at a swap that matches, and
        // each tap step at a special (or at a cell for the tool in hand); the tutorial runs to its end.
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            MapManager::ResetForTests();
            engine::Random::Seed(seed);
            GameControl* gc = Open(level);
            ASSERT_NE(gc, nullptr);
            if (planned.count(level)) InstallToolBar(gc);
            for (int action = 0; action < 12 && !gc->m_isFinish &&
                                 (gc->stepNum < int(cfg->stepList.size()) || gc->GuideSwitch);
                 ++action) {
                ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled() && !gc->BringInRunning(); }, 20));
                StepFrames(2);
                const int shown = gc->stepNum - 1;
                if (gc->GuideSwitch && !gc->ToolSwitch && shown >= 0 &&
                    !std::any_of(gc->m_toolFree.begin(), gc->m_toolFree.end(), [](bool f) { return f; })) {
                    const GuideStep& s = cfg->stepList[size_t(shown)];
                    ASSERT_FALSE(s.swapPoints.empty());
                    Element* e = gc->ElementAt(int(s.swapPoints[0].x), int(s.swapPoints[0].y));
                    ASSERT_NE(e, nullptr) << "step " << shown;
                    if (s.swapPoints.size() == 2)
                        EXPECT_TRUE(gc->CheckSwap(e, int(s.swapPoints[1].x), int(s.swapPoints[1].y)))
                            << "step " << shown << " points at a swap that does not match";
                    else
                        EXPECT_EQ(e->m_kind, -1) << "step " << shown << " points at a special";
                }
                bool moved = false;
                if (!test::FollowGuide(gc, moved)) {
                    // A step that waits for the next still board: one move of the player's own.
                    auto move = gc->FindMove();
                    ASSERT_TRUE(move);
                    test::PlayFound(gc, *move);
                }
                StepFrames(1);
            }
            if (gc->m_isFinish && planned.count(level)) {
                // The free tool's blast and its cascade met every goal: the level is over before the
                // plan's last step, the start boosters' placement, is due; every step before it showed.
                EXPECT_EQ(gc->stepNum, int(cfg->stepList.size()) - 1);
                EXPECT_TRUE(
                    std::none_of(gc->m_toolFree.begin(), gc->m_toolFree.end(), [](bool f) { return f; }));
            } else {
                EXPECT_GE(gc->stepNum, int(cfg->stepList.size()));
            }
            ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled(); }, 20));
            EXPECT_FALSE(gc->GuideSwitch);
            EXPECT_EQ(Overlay(gc), nullptr);
        }
    }
}

}  // namespace
