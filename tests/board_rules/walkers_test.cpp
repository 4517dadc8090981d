// The walkers: chicks and monsters leaving through the exits with their goal (not while caged or under
// jam), jelly ducks leaving once emptied, the refill after them, the monsters' climb at the end of a
// move, the lanterns going dark again, and spreading grass laid along a row or a column.
#include <gtest/gtest.h>

#include "../board/BoardFixture.h"
#include "../board/RandomPlayer.h"
#include "board/ElementKinds.h"
#include "engine/ui/Canvas.h"

using test::Obj;

namespace {

class Walkers : public test::BoardWorld {
protected:
    // A board from a grid as GridLevel reads it, where 'c' is a coin, 'k' a chick, 'm' a monster and
    // 'l' a lantern; every cell is given. Refills bring coins, which never match, so results are
    // exact.
    GameControl* Board(const std::string& grid, std::vector<Target> targets, MapData extra = {}) {
        std::vector<std::vector<std::string>> rows(1);
        std::istringstream in(grid);
        for (std::string t; in >> t;)
            if (t == "/")
                rows.emplace_back();
            else
                rows.back().push_back(t);
        std::string plain;
        std::vector<ObjElement> pieces;
        for (size_t i = 0; i < rows.size(); ++i) {
            for (size_t x = 0; x < rows[i].size(); ++x) {
                const std::string& t = rows[i][x];
                int y = int(rows.size() - 1 - i);
                if (t == "c") pieces.push_back(Obj(0, 7, 1, int(x), y));
                if (t == "k") pieces.push_back(Obj(3, 1, 1, int(x), y));
                if (t == "m") pieces.push_back(Obj(3, 2, 1, int(x), y));
                if (t == "l") pieces.push_back(Obj(10, 0, 2, int(x), y));
                plain += (t == "c" || t == "k" || t == "m" || t == "l" ? std::string(".") : t) + " ";
            }
            if (i + 1 < rows.size()) plain += "/ ";
        }
        MapData m = test::GridLevel(plain, std::move(targets));
        m.objBoxes.insert(m.objBoxes.end(), pieces.begin(), pieces.end());
        m.objBigObstacles = extra.objBigObstacles;
        m.objCage = extra.objCage;
        m.objRubber = extra.objRubber;
        m.objFloor = extra.objFloor;
        m.objObstacles = extra.objObstacles;
        m.objTp = extra.objTp;
        MapManager::ResetForTests();
        GameControl* gc = Build(m, 7);
        if (gc) {
            gc->m_showList = {7};
            gc->m_maxShuffles = 0;
            test::TurnCoinsUnhit(gc);
        }
        return gc;
    }
    static ObjElement Exit(int x, int y) { return Obj(0, 2, 0, x, y); }
    static ObjElement CageAt(int x, int y) { return Obj(0, 0, 1, x, y); }
    static ObjElement JamAt(int x, int y) { return Obj(0, 0, 0, x, y); }
    static int Goal(GameControl* gc, int type) {
        for (size_t i = 0; i < gc->m_collectTargets.size(); ++i)
            if (gc->m_collectTargets[i].type == type) return gc->m_targetCounts[i];
        return -1;
    }
    bool Settle(GameControl* gc, float seconds = 10) {
        return StepUntil([gc] { return gc->IsSettled(); }, seconds);
    }
    void Swap(GameControl* gc, int r, int c, int r2, int c2) { gc->SwapElement(gc->ElementAt(r, c), r2, c2); }
    static bool IsMonster(const Element* e) { return e && e->m_kind == Element::bird && e->m_type == 2; }
    static bool IsChick(const Element* e) { return e && e->m_kind == Element::bird && e->m_type == 1; }
};

// No runs, no squares; the walker's cell is (3, 0).
constexpr const char* kWalkerGrid = "Y B Y B / B Y B Y / Y B Y W";

TEST_F(Walkers, AChickOrMonsterOnAFreeExitLeavesWithItsGoal) {
    struct Case {
        const char* what;
        const char* walker;  // "k" chick, "m" monster
        bool cage, jam, onExit, falling;
        bool leaves;
    };
    const Case cases[] = {
        {"a chick", "k", false, false, true, false, true},
        {"a monster", "m", false, false, true, false, true},
        {"a caged chick", "k", true, false, true, false, false},
        {"a chick under jam", "k", false, true, true, false, false},
        {"a caged monster", "m", true, false, true, false, false},
        {"a chick beside the exit", "k", false, false, false, false, false},
        {"a chick still falling", "k", false, false, true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const bool monster = std::string(k.walker) == "m";
        const int goal = monster ? 31 : 18;
        std::string grid = kWalkerGrid;
        grid.replace(grid.find('W'), 1, k.walker);
        MapData extra;
        extra.objTp = {Exit(k.onExit ? 3 : 2, 0)};
        if (k.cage) extra.objCage = {CageAt(3, 0)};
        if (k.jam) extra.objRubber = {JamAt(3, 0)};
        GameControl* gc = Board(grid, {{goal, 1}, {5, 30}}, extra);
        ASSERT_NE(gc, nullptr);
        engine::Ref<Element> walker = gc->ElementAt(3, 0);
        ASSERT_TRUE(monster ? IsMonster(walker.Get()) : IsChick(walker.Get()));
        ASSERT_EQ(gc->m_existNutNums, 1);
        ASSERT_EQ(gc->m_remainNutNums, 1);
        if (k.falling) walker->m_falling = true;
        gc->Status_Arr[3][0] = 0;

        EXPECT_EQ(gc->DoDuck(), k.leaves);
        walker->m_falling = false;
        if (!k.leaves) {
            EXPECT_EQ(gc->ElementAt(3, 0), walker.Get());
            EXPECT_EQ(Goal(gc, goal), 1);
            EXPECT_EQ(gc->m_existNutNums, 1);
            EXPECT_EQ(gc->m_remainNutNums, 1);
            EXPECT_TRUE(gc->IsSettled());
            continue;
        }
        EXPECT_EQ(gc->ElementAt(3, 0), nullptr);
        EXPECT_EQ(Goal(gc, goal), 0);
        EXPECT_EQ(gc->m_existNutNums, 0);
        EXPECT_EQ(gc->m_remainNutNums, 0);
        EXPECT_EQ(gc->Status_Arr[3][0], 1);
        ASSERT_TRUE(walker);
        EXPECT_EQ(walker->gameObject()->parent(), gc->m_targetRoot.Get());
        // Off the board it takes no press or drag.
        EXPECT_FALSE(walker->gameObject()->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
        // The refill waits 0.2 s, and the board is busy until it has settled.
        EXPECT_FALSE(gc->IsSettled());
        StepSeconds(0.15f);
        EXPECT_EQ(gc->ElementAt(3, 0), nullptr);
        ASSERT_TRUE(Settle(gc));
        // The column fell a cell and a coin came in at its top.
        EXPECT_NE(gc->ElementAt(3, 0), nullptr);
        Element* coin = gc->ElementAt(3, 2);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->m_kind, Element::egg);
        EXPECT_EQ(test::BoardFault(gc), "");
        // The walker flew to its goal box and is gone.
        StepSeconds(3);
        EXPECT_FALSE(walker);
        EXPECT_EQ(gc->m_targetCounts2[0], 0);
    }
}

// A walker that no goal takes (a level with more chicks than its goal) still leaves, and shrinks away.
TEST_F(Walkers, AWalkerNoGoalTakesShrinksAway) {
    MapData extra;
    extra.objTp = {Exit(3, 0)};
    GameControl* gc = Board("Y B Y B / B Y B Y / Y B Y k", {{1, 5}}, extra);
    ASSERT_NE(gc, nullptr);
    engine::Ref<Element> chick = gc->ElementAt(3, 0);
    ASSERT_TRUE(IsChick(chick.Get()));
    EXPECT_TRUE(gc->DoDuck());
    ASSERT_TRUE(Settle(gc));
    StepSeconds(0.5f);
    EXPECT_FALSE(chick);
    EXPECT_EQ(Goal(gc, 1), 5);
}

TEST_F(Walkers, AnEmptiedJellyDuckLeavesFromAnExitWhateverCoversIt) {
    struct Case {
        const char* what;
        int level;
        bool jam, exit;
        bool leaves;
    };
    const Case cases[] = {
        {"emptied", 0, false, true, true},
        {"emptied, under jam", 0, true, true, true},
        {"one hit left", 1, false, true, false},
        {"emptied, off the exits", 0, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MapData extra;
        // The duck over (0..1, 0..1); the exit under its right half.
        extra.objBigObstacles = {Obj(10, 0, 5, 0, 1)};
        extra.objTp = {Exit(k.exit ? 1 : 3, 0)};
        if (k.jam) extra.objRubber = {JamAt(1, 0)};
        GameControl* gc = Board("Y B Y B / . . B Y / . . Y B", {{46, 1}, {5, 30}}, extra);
        ASSERT_NE(gc, nullptr);
        engine::Ref<Element> duck = gc->ElementAt(0, 1);
        ASSERT_TRUE(duck);
        ASSERT_EQ(duck->m_kind, 10001);
        ASSERT_EQ(gc->ElementAt(1, 0), duck.Get());
        duck->m_level = k.level;

        EXPECT_EQ(gc->DoDuck(), k.leaves);
        if (!k.leaves) {
            EXPECT_EQ(gc->ElementAt(1, 0), duck.Get());
            EXPECT_EQ(Goal(gc, 46), 1);
            continue;
        }
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) EXPECT_EQ(gc->ElementAt(x, y), nullptr);
        EXPECT_EQ(Goal(gc, 46), 0);
        StepFrames(1);
        EXPECT_FALSE(duck);
        ASSERT_TRUE(Settle(gc));
        // The refill brings pieces into the four cells the duck left.
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) EXPECT_NE(gc->ElementAt(x, y), nullptr);
        EXPECT_EQ(test::BoardFault(gc), "");
    }
}

// Through a real move: a run under a chick clears, the chick falls onto the exit and leaves, and the
// level is won once the board is still. A chick already on a caged or jammed exit stays.
TEST_F(Walkers, AChickReachesAnExitInAMoveAndLeaves) {
    struct Case {
        const char* what;
        bool cage, jam;
        bool leaves;
    };
    const Case cases[] = {
        {"a free exit", false, false, true},
        {"a caged exit", true, false, false},
        {"an exit under jam", false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MapData extra;
        extra.objTp = {Exit(0, 0), Exit(4, 0)};
        if (k.cage) extra.objCage = {CageAt(4, 0)};
        if (k.jam) extra.objRubber = {JamAt(4, 0)};
        // The chick at (0, 1) above the exit at (0, 0); a second chick stands on the exit (4, 0).
        // Swapping (1, 0) with (1, 1) makes a red run along the bottom.
        GameControl* gc = Board("Y B G Y B / Y G B P B / k R Y B G / R B R G k", {{18, 2}}, extra);
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(IsChick(gc->ElementAt(0, 1)));
        engine::Ref<Element> standing = gc->ElementAt(4, 0);
        ASSERT_TRUE(IsChick(standing.Get()));
        Swap(gc, 1, 0, 1, 1);
        ASSERT_TRUE(Settle(gc));
        // A won level shuts input; an open one is at rest as after any move.
        if (!k.leaves) {
            EXPECT_EQ(test::BoardFault(gc), "");
        }
        EXPECT_FALSE(IsChick(gc->ElementAt(0, 0)));
        EXPECT_EQ(IsChick(gc->ElementAt(4, 0)), !k.leaves);
        EXPECT_EQ(Goal(gc, 18), k.leaves ? 0 : 1);
        EXPECT_EQ(gc->CheckWin(), k.leaves);
        EXPECT_GE(Goal(gc, 18), 0);
    }
}

// A walker that leaves in the settle step that also marks a cascade's match changes the board between
// the cascade search and the marking: the marking reads the board afresh (with the scan check on, a
// marking that read the search's stale colours is logged and counted).
TEST_F(Walkers, AWalkerLeavingWhileACascadeIsMarkedIsNotLeftInTheMatchSearch) {
    MapData extra;
    extra.objTp = {Exit(4, 0)};
    // A red run along the bottom, the chick on the exit at its end.
    GameControl* gc = Board("Y B G Y B / Y G B P B / G Y P B G / R R R G k", {{18, 2}}, extra);
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(IsChick(gc->ElementAt(4, 0)));
    ASSERT_TRUE(gc->MatchAll(false));
    GameControl::checkScans = true;
    gc->FillBox();  // nothing to fill: straight to the settle step
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(GameControl::scanMismatches, 0);
    EXPECT_FALSE(IsChick(gc->ElementAt(4, 0)));
    EXPECT_EQ(Goal(gc, 18), 1);
    EXPECT_EQ(test::BoardFault(gc), "");
}

// Every exit cell shows an arrow at its outer edge: down under the board, up over its top row.
TEST_F(Walkers, ExitsAreMarkedAtTheEdgeTheyLeaveBy) {
    MapData extra;
    extra.objTp = {Exit(0, 0), Exit(2, 0), Exit(1, 2), Obj(0, 1, 0, 3, 0)};
    GameControl* gc = Board("Y B Y B / B Y B Y / Y B Y B", {{18, 1}}, extra);
    ASSERT_NE(gc, nullptr);
    std::vector<engine::GameObject*> arrows;
    for (int i = 0; i < gc->m_floorRoot->childCount(); ++i)
        if (gc->m_floorRoot->GetChild(i)->name() == "Exit") arrows.push_back(gc->m_floorRoot->GetChild(i));
    ASSERT_EQ(arrows.size(), 3u);
    struct Mark {
        int r, c;
        float dy, turn;
    };
    const Mark marks[] = {{0, 0, -54, 0}, {1, 2, 54, 180}, {2, 0, -54, 0}};
    for (size_t i = 0; i < arrows.size(); ++i) {
        engine::Vec3 at = arrows[i]->transform.localPosition() - gc->GetPoint(marks[i].r, marks[i].c);
        EXPECT_FLOAT_EQ(at.x, 0) << i;
        EXPECT_FLOAT_EQ(at.y, marks[i].dy) << i;
        EXPECT_FLOAT_EQ(arrows[i]->transform.localEulerAngles.z, marks[i].turn) << i;
        auto* img = arrows[i]->GetComponent<engine::Image>();
        ASSERT_NE(img, nullptr);
        EXPECT_FALSE(img->raycastTarget);
    }
    // Marked again (the next part of a wall level), the board keeps one arrow an exit.
    gc->ShowExits();
    StepFrames(1);
    int marked = 0;
    for (int i = 0; i < gc->m_floorRoot->childCount(); ++i)
        marked += gc->m_floorRoot->GetChild(i)->name() == "Exit";
    EXPECT_EQ(marked, 3);
}

// --- the monsters' climb ---

TEST_F(Walkers, MonstersClimbOneRowAMoveOverWhatMayBeTraded) {
    struct Case {
        const char* what;
        const char* grid;   // column 1 holds the monsters
        const char* after;  // column 1 from the top after the climb: 'm' monster, 'k' chick, 'p' other
    };
    const Case cases[] = {
        {"one monster under a piece", "Y B Y / B G B / Y m Y / B Y B", "pmpp"},
        {"two stacked monsters both climb, the upper first", "Y G Y / B m B / Y m Y / B Y B", "mmpp"},
        {"a monster under a chick stays", "Y B Y / B k B / Y m Y / B Y B", "pkmp"},
        {"two monsters under a chick stay", "Y k Y / B m B / Y m Y / B Y B", "kmmp"},
        {"a monster at the top stays", "Y m Y / B Y B / Y B Y / B Y B", "mppp"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameControl* gc = Board(k.grid, {{31, 3}});
        ASSERT_NE(gc, nullptr);
        gc->MonsterJump();
        auto column = [gc] {
            std::string s;
            for (int c = gc->Col_InMap() - 1; c >= 0; --c) {
                Element* e = gc->ElementAt(1, c);
                s += IsMonster(e) ? 'm' : IsChick(e) ? 'k' : e ? 'p' : '.';
                if (e) {
                    EXPECT_EQ(e->m_col, c);
                }
            }
            return s;
        };
        EXPECT_EQ(column(), k.after);
        ASSERT_TRUE(Settle(gc));
        // Each piece has reached its new cell and no monster is left mid-jump.
        for (int c = 0; c < gc->Col_InMap(); ++c) {
            Element* e = gc->ElementAt(1, c);
            ASSERT_NE(e, nullptr);
            EXPECT_FALSE(e->m_jumping) << c;
            engine::Vec3 off = e->transform().localPosition() - gc->GetPoint(1, c);
            EXPECT_LT(std::abs(off.y), 1) << c;
        }
        EXPECT_EQ(test::BoardFault(gc), "");
    }
}

TEST_F(Walkers, AMonsterStaysWhereItWouldFallOrIsShut) {
    struct Case {
        const char* what;
        void (*change)(GameControl* gc);
    };
    const Case cases[] = {
        {"an open cell below it",
         [](GameControl* gc) {
             Element* e = gc->ElementAt(1, 0);
             gc->Element_Arr[1][0] = nullptr;
             engine::Destroy(e->gameObject());
         }},
        {"a piece below being merged into a special",
         [](GameControl* gc) { gc->ElementAt(1, 0)->m_combining = true; }},
        {"a curtain window over the cell above", [](GameControl* gc) { gc->Window_Arr[1][2] = 1; }},
        {"a curtain window over it", [](GameControl* gc) { gc->Window_Arr[1][1] = 1; }},
        {"the piece above still falling", [](GameControl* gc) { gc->ElementAt(1, 2)->m_falling = true; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameControl* gc = Board("Y B Y / B Y B / Y m Y / B Y B", {{31, 3}});
        ASSERT_NE(gc, nullptr);
        engine::Ref<Element> monster = gc->ElementAt(1, 1);
        ASSERT_TRUE(IsMonster(monster.Get()));
        k.change(gc);
        gc->MonsterJump();
        EXPECT_EQ(gc->Element_Arr[1][1].Get(), monster.Get());
        EXPECT_FALSE(monster->m_jumping);
    }
    // A cage above or on the monster's cell, from the level file.
    for (ObjElement cage : {CageAt(1, 2), CageAt(1, 1)}) {
        MapData extra;
        extra.objCage = {cage};
        GameControl* gc = Board("Y B Y / B Y B / Y m Y / B Y B", {{31, 3}}, extra);
        ASSERT_NE(gc, nullptr);
        engine::Ref<Element> monster = gc->ElementAt(1, 1);
        gc->MonsterJump();
        EXPECT_EQ(gc->ElementAt(1, 1), monster.Get()) << cage.y;
    }
    // A blocker below ends the look down: a monster standing on a box climbs.
    MapData extra;
    extra.objObstacles = {Obj(0, 1, 1, 1, 0)};
    GameControl* gc = Board("Y B Y / B G B / Y m Y / B . B", {{31, 3}}, extra);
    ASSERT_NE(gc, nullptr);
    EXPECT_FALSE(gc->IsMonsterDown(1, 1));
    gc->MonsterJump();
    EXPECT_TRUE(IsMonster(gc->ElementAt(1, 2)));
}

// Through real moves: the monster climbs once at the end of each move, the board busy until it lands,
// and leaves through the exit on the top row with its goal.
TEST_F(Walkers, AMonsterClimbsAtTheEndOfEachMoveToAnExitAbove) {
    MapData extra;
    extra.objTp = {Exit(4, 3)};
    // Two moves that leave column 4 alone: a red run along the bottom, then a blue one in row 1.
    GameControl* gc = Board("Y B G Y G / Y G B P P / P R Y B m / R B R G Y", {{31, 1}}, extra);
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(IsMonster(gc->ElementAt(4, 1)));
    Swap(gc, 1, 0, 1, 1);
    ASSERT_TRUE(StepUntil([gc] { return IsMonster(gc->ElementAt(4, 2)); }, 5));
    // The climb holds the board until the monster has landed.
    EXPECT_TRUE(gc->ElementAt(4, 2)->m_jumping);
    EXPECT_FALSE(gc->IsSettled());
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(test::BoardFault(gc), "");
    Element* monster = gc->ElementAt(4, 2);
    ASSERT_TRUE(IsMonster(monster));
    EXPECT_FALSE(monster->m_jumping);
    EXPECT_EQ(gc->ElementAt(4, 1)->m_type, 5);
    EXPECT_EQ(Goal(gc, 31), 1);
    // The second move: the monster climbs onto the exit and leaves.
    ASSERT_EQ(gc->ElementAt(1, 2)->m_type, 3);
    Swap(gc, 1, 1, 1, 2);
    ASSERT_TRUE(Settle(gc));
    EXPECT_FALSE(IsMonster(gc->ElementAt(4, 3)));
    EXPECT_EQ(Goal(gc, 31), 0);
    EXPECT_TRUE(gc->CheckWin());
}

// --- lanterns ---

TEST_F(Walkers, ALanternNotHitInAMoveGoesDarkAgain) {
    struct Case {
        const char* what;
        int level;
        bool hit;  // during this move
        int levelAfter;
    };
    const Case cases[] = {
        {"lit, not hit", 1, false, 2},
        {"lit, hit this move", 1, true, 1},
        {"dark, not hit", 2, false, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameControl* gc = Board("Y B Y / B l B / Y B Y", {{36, 1}});
        ASSERT_NE(gc, nullptr);
        Element* lantern = gc->ElementAt(1, 1);
        ASSERT_NE(lantern, nullptr);
        ASSERT_EQ(lantern->m_kind, Element::Lantern);
        lantern->m_level = k.level;
        lantern->m_can = k.hit;
        gc->ResetLatern();
        EXPECT_EQ(lantern->m_level, k.levelAfter);
        EXPECT_FALSE(lantern->m_can);
        // The next move without a hit puts it back to dark whatever it was.
        gc->ResetLatern();
        EXPECT_EQ(lantern->m_level, 2);
    }
}

// Through real moves: a run beside the lantern lights it; a second move that does not reach it
// darkens it again, one beside it collects it.
TEST_F(Walkers, ALanternIsCollectedOnlyByHitsInConsecutiveMoves) {
    struct Case {
        const char* what;
        int r, c, r2, c2;  // the second move
        bool collected;
    };
    const Case cases[] = {
        {"a second move away from it", 3, 1, 4, 1, false},
        {"a second move beside it", 4, 1, 4, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Swapping (1, 0) with (1, 1) makes a red run under the lantern at (2, 1), which falls into
        // (2, 0).
        GameControl* gc = Board("G B Y P B / Y G B P B / P R l B G / R B R G Y", {{36, 1}, {5, 30}});
        ASSERT_NE(gc, nullptr);
        engine::Ref<Element> lantern = gc->ElementAt(2, 1);
        ASSERT_TRUE(lantern);
        Swap(gc, 1, 0, 1, 1);
        ASSERT_TRUE(Settle(gc));
        ASSERT_EQ(gc->ElementAt(2, 0), lantern.Get());
        EXPECT_EQ(lantern->m_level, 1);
        EXPECT_FALSE(lantern->m_can);
        Swap(gc, k.r, k.c, k.r2, k.c2);
        ASSERT_TRUE(Settle(gc));
        EXPECT_EQ(test::BoardFault(gc), "");
        EXPECT_EQ(Goal(gc, 36), k.collected ? 0 : 1);
        if (!k.collected) {
            ASSERT_EQ(gc->ElementAt(2, 0), lantern.Get());
            EXPECT_EQ(lantern->m_level, 2);
        }
    }
}

// --- spreading grass ---

TEST_F(Walkers, SpreadingGrassAlongARowOrAColumnCountsEachCellOnce) {
    struct Case {
        const char* what;
        bool row;
        int line;
        int cells;  // newly grassed and counted
    };
    // A box at (1, 1), jam at (3, 1), a curtain window over (2, 3), a cage at (0, 2).
    const Case cases[] = {
        {"row 0", true, 0, 5},
        {"row 1, past a box and jam", true, 1, 3},
        {"row 2, a caged cell grassed but not counted", true, 2, 4},
        {"column 2, under a curtain", false, 2, 3},
        {"column 1, past a box", false, 1, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MapData extra;
        extra.objObstacles = {Obj(0, 1, 1, 1, 1)};
        extra.objRubber = {JamAt(3, 1), Obj(1, 0, 1, 2, 3, "RED:5:1:1")};
        extra.objCage = {CageAt(0, 2)};
        GameControl* gc = Board("Y B Y B Y / B Y B Y B / Y . Y B Y / B Y B Y B", {{42, 20}}, extra);
        ASSERT_NE(gc, nullptr);
        ASSERT_EQ(gc->Window_Arr[2][3], 1);
        if (k.row)
            gc->SetGrassRow(k.line);
        else
            gc->SetGrassCol(k.line);
        gc->DoGrass();
        EXPECT_EQ(Goal(gc, 42), 20 - k.cells);
        // Laid again, nothing more is counted.
        if (k.row)
            gc->SetGrassRow(k.line);
        else
            gc->SetGrassCol(k.line);
        gc->DoGrass();
        EXPECT_EQ(Goal(gc, 42), 20 - k.cells);
        int grassed = 0;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c) grassed += gc->GrassBg_Arr[r][c];
        EXPECT_EQ(grassed, k.cells + (k.what == std::string("row 2, a caged cell grassed but not counted")));
    }
}

}  // namespace
