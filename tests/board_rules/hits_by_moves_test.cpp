// Blocker hits as a player makes them: a real swap that lines up a run, or a special tapped, on small
// boards padded with coins, and what the move did to the blockers and covers once the board is
// still again. Which hits a match may make and which only an effect, a blast over a whole blocker,
// a ruler shortened hit by hit, a fridge's cans, the covers laid by a pot or a bottle, cupboards,
// ice groups, bubble guns, and the late coffee credit on the last move.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../board/BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/Obstacle.h"

using test::Obj;

namespace {

// A 5 x 5 board of coins, top row first; row 1 holds two pieces of `colour`, a green one and a third:
// swapping (2, 1) with (3, 1) lines up a run over (0..2, 1), beside (2, 2) above it. `bottom` is row 0
// (specials to tap), and `open` the cells left to the level's blockers, which hold no coin.
std::string Grid(char colour, const std::string& bottom = "c c c c c",
                 const std::vector<std::pair<int, int>>& open = {}) {
    std::vector<std::string> rows = {"c c c c c", "c c c c c", "c c c c c", "x x G x c", bottom};
    for (char& ch : rows[3])
        if (ch == 'x') ch = colour;
    for (auto [r, c] : open) rows[size_t(4 - c)][size_t(2 * r)] = '.';
    return rows[0] + " / " + rows[1] + " / " + rows[2] + " / " + rows[3] + " / " + rows[4];
}
std::vector<std::pair<int, int>> Block(int r, int c, int w, int h) {
    std::vector<std::pair<int, int>> cells;
    for (int x = r; x < r + w; ++x)
        for (int y = c - h + 1; y <= c; ++y) cells.push_back({x, y});
    return cells;
}

class HitsByMoves : public test::GridBoardWorld {
protected:
    GameControl* Open(const std::string& grid, std::vector<Target> targets) {
        gc = Board(grid, 7, std::move(targets));
        EXPECT_NE(gc, nullptr);
        if (gc) {
            EXPECT_TRUE(Settle(gc));
        }
        return gc;
    }
    // The run of row 1, as a swap the player makes.
    bool SwapRun() {
        Element* e = gc->ElementAt(2, 1);
        if (!e) return false;
        gc->SwapElement(e, 3, 1);
        return Settle(gc);
    }
    bool TapAt(int r, int c) {
        Element* e = gc->ElementAt(r, c);
        EXPECT_TRUE(e && e->m_kind == -1) << "no special at " << r << ", " << c;
        if (!e || e->m_kind != -1) return false;
        Tap(e);
        return Settle(gc);
    }
    Obstacle* At(int r, int c) const { return gc->Obstacle_Arr[r][c].Get(); }
    int Goal(int type) const {
        for (size_t i = 0; i < gc->m_collectTargets.size(); ++i)
            if (gc->m_collectTargets[i].type == type) return gc->m_targetCounts[i];
        return -1;
    }
    bool Gone(Obstacle* o) const {
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (At(r, c) == o) return false;
        return true;
    }

    GameControl* gc = nullptr;
};

// A run marks its neighbours with its colour, an effect with none: a coloured box takes the run of its
// own colour and any effect, a stone and a trunk effects only, a plain box both.
TEST_F(HitsByMoves, ARunOrARocketHitsWhatItsMarkMayHit) {
    struct Case {
        const char* what;
        ObjElement blocker;
        bool big;
        char run;  // the colour of the run swapped in beside it; 0: a column rocket tapped instead
        int goal;
        int before, after;
    };
    const Case cases[] = {
        {"red box, red run", Obj(0, 2, 2, 2, 2), false, 'R', 19, 2, 1},
        {"red box, blue run", Obj(0, 2, 2, 2, 2), false, 'B', 19, 2, 2},
        {"red box, rocket", Obj(0, 2, 2, 2, 2), false, 0, 19, 2, 1},
        {"plain box, blue run", Obj(0, 1, 2, 2, 2), false, 'B', 6, 2, 1},
        {"stone, red run", Obj(2, 0, 2, 2, 2), false, 'R', 12, 2, 2},
        {"stone, rocket", Obj(2, 0, 2, 2, 2), false, 0, 12, 2, 1},
        {"trunk, red run", Obj(3, 0, 0, 2, 3), true, 'R', 15, 5, 5},
        {"trunk, rocket through two of its cells", Obj(3, 0, 0, 2, 3), true, 0, 15, 5, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        (k.big ? more_.objBigObstacles : more_.objObstacles).push_back(k.blocker);
        auto cells = k.big ? Block(2, 3, 2, 2) : Block(2, 2, 1, 1);
        if (!Open(Grid(k.run ? k.run : 'R', k.run ? "c c c c c" : "c c | c c", cells), {{k.goal, 5}})) return;
        Obstacle* o = At(2, 2);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->m_level, k.before);
        ASSERT_TRUE(k.run ? SwapRun() : TapAt(2, 0));
        EXPECT_EQ(gc->m_moveNum, 19) << "the move was played";
        ASSERT_EQ(At(2, 2), o);
        EXPECT_EQ(o->m_level, k.after);
    }
}

// A bomb's blast marks all four cells of a 2 x 2 blocker in one pass: a blocker that sets its marks
// back over its footprint takes one hit, a bookcase one a cell (its first hit credits nothing).
TEST_F(HitsByMoves, ABombBlastHitsABlockOnceAndABookcaseOnceACell) {
    struct Case {
        const char* what;
        ObjElement blocker;
        int goal;
        int after, credits;
    };
    const Case cases[] = {
        {"trunk", Obj(3, 0, 0, 2, 3), 15, 4, 0},
        {"fridge", Obj(1, 0, 0, 2, 3, "1234"), 11, 3, 1},
        {"grass tuft", Obj(2, 0, 0, 2, 3), 13, 4, 0},
        {"bookcase", Obj(0, 0, 0, 2, 3), 8, 8, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        more_.objBigObstacles = {k.blocker};
        if (!Open("c c c c c / c c . . c / c c . . c / c * c c c / c c c c c", {{k.goal, 30}})) return;
        Obstacle* o = At(2, 3);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(TapAt(1, 1));
        EXPECT_EQ(o->m_level, k.after);
        EXPECT_EQ(30 - Goal(k.goal), k.credits);
    }
}

// A ruler of 4 loses a cell a hit and frees its far cell, which fills; the third hit takes it, and
// its goal counts once.
TEST_F(HitsByMoves, ARulerOfFourGoesOnItsThirdHitFreeingACellEachTime) {
    more_.objObstacles = {Obj(3, 2, 1, 1, 3, "4")};  // over (1..4, 3)
    if (!Open("c c c c c c / c . . . . c / c c c c c c / c c c c c c / c | | | c c", {{20, 30}})) return;
    Obstacle* ruler = At(1, 3);
    ASSERT_NE(ruler, nullptr);
    ASSERT_EQ(At(4, 3), ruler);
    ASSERT_TRUE(TapAt(3, 0));
    EXPECT_EQ(ruler->m_level, 3);
    EXPECT_EQ(At(4, 3), nullptr);
    EXPECT_NE(gc->ElementAt(4, 3), nullptr) << "the freed cell is filled";
    EXPECT_EQ(At(3, 3), ruler);
    ASSERT_TRUE(TapAt(2, 0));
    EXPECT_EQ(ruler->m_level, 2);
    EXPECT_EQ(At(3, 3), nullptr);
    EXPECT_NE(gc->ElementAt(3, 3), nullptr);
    EXPECT_EQ(Goal(20), 30);
    ASSERT_TRUE(TapAt(1, 0));
    EXPECT_TRUE(Gone(ruler));
    EXPECT_NE(gc->ElementAt(1, 3), nullptr);
    EXPECT_NE(gc->ElementAt(2, 3), nullptr);
    EXPECT_EQ(Goal(20), 29);
}

// A run beside a fridge takes the can of the run's colour; a run of a colour it holds no can of
// passes it by.
TEST_F(HitsByMoves, ARunTakesTheFridgeCanOfItsColour) {
    struct Case {
        char run;
        std::vector<int> cans;
        int level;
    };
    const Case cases[] = {
        {'Y', {1, -1, 3, 4}, 3},
        {'B', {1, 2, -1, 4}, 3},
        {'P', {1, 2, 3, 4}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.run);
        more_.objBigObstacles = {Obj(1, 0, 0, 2, 3, "1234")};
        if (!Open(Grid(k.run, "c c c c c", Block(2, 3, 2, 2)), {{11, 30}})) return;
        auto* fridge = dynamic_cast<RefrigeratorObs*>(At(2, 2));
        ASSERT_NE(fridge, nullptr);
        ASSERT_TRUE(SwapRun());
        EXPECT_EQ(fridge->m_typeList, k.cans);
        EXPECT_EQ(fridge->m_level, k.level);
        EXPECT_EQ(30 - Goal(11), 4 - k.level);
    }
}

// A pot or a bottle broken by a run lays its cover on the 3 x 3 around it a moment later, and the
// cover's goals are counted again.
TEST_F(HitsByMoves, APotLaysPinkGrassAndABottleJamWhenARunBreaksThem) {
    struct Case {
        const char* what;
        ObjElement piece;
        int goal;
        std::vector<Target> covers;  // recounted to 9
        bool jam;
    };
    const Case cases[] = {
        {"flower pot", Obj(6, 0, 0, 2, 2), 23, {{27, 1}, {7, 1}}, false},
        {"honey bottle", Obj(12, 0, 0, 2, 2), 45, {{14, 1}}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        more_.objBoxes = {k.piece};
        std::vector<Target> goals = {{k.goal, 5}};
        goals.insert(goals.end(), k.covers.begin(), k.covers.end());
        if (!Open(Grid('R', "c c c c c", {{2, 2}}), goals)) return;
        Element* e = gc->ElementAt(2, 2);
        ASSERT_NE(e, nullptr);
        ASSERT_GT(e->m_kind, 0);
        e->m_level = 1;  // one hit from breaking
        ASSERT_TRUE(SwapRun());
        EXPECT_EQ(Goal(k.goal), 4);
        int laid = 0;
        for (int x = 1; x <= 3; ++x)
            for (int y = 1; y <= 3; ++y) {
                Floor* f = gc->Floor_Arr[x][y].Get();
                laid += k.jam ? int(gc->JamBg_Arr[x][y]) : f && f->m_type == 2;
            }
        EXPECT_EQ(laid, 9);
        for (const Target& t : k.covers) EXPECT_EQ(Goal(t.type), 9) << t.type;
        EXPECT_EQ(gc->m_flyNum, 0);
        EXPECT_NE(gc->ElementAt(2, 2), nullptr) << "the cell is filled again";
    }
}

// The first key a run takes leaves its cell shut; the rocket that takes the last one opens the whole
// cupboard, and its cells fill.
TEST_F(HitsByMoves, ACupboardOpensWhenAMoveTakesItsLastKey) {
    more_.objObstacles = {Obj(5, 1, 1, 1, 2), Obj(5, 1, 1, 3, 2)};
    if (!Open(Grid('R', "c c c | c", {{1, 2}, {3, 2}}), {{25, 10}})) return;
    ASSERT_NE(gc->m_cupBroad[1][2].Get(), nullptr);
    ASSERT_TRUE(SwapRun());
    EXPECT_EQ(At(1, 2), nullptr);
    EXPECT_EQ(gc->ChessBoard_Arr[1][2], GameControl::__Not_Fill_Create_);
    EXPECT_EQ(gc->ElementAt(1, 2), nullptr) << "a shut cell takes no piece";
    EXPECT_NE(gc->m_cupBroad[1][2].Get(), nullptr);
    EXPECT_EQ(Goal(25), 9);
    ASSERT_TRUE(TapAt(3, 0));
    for (int r : {1, 3}) {
        EXPECT_EQ(gc->ChessBoard_Arr[r][2], 0) << r;
        EXPECT_EQ(gc->m_cupBroad[r][2].Get(), nullptr) << r;
        EXPECT_NE(gc->ElementAt(r, 2), nullptr) << r;
    }
    EXPECT_EQ(Goal(25), 8);
}

// A run that empties one torpedo of a group of five (and hits two more of it) floods the whole group:
// one credit a torpedo, never more; a torpedo of another group stays.
TEST_F(HitsByMoves, ARunThatEmptiesATorpedoFloodsItsGroupOfFive) {
    const std::vector<std::pair<int, int>> group = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 3}};
    for (auto [r, c] : group) more_.objObstacles.push_back(Obj(6, 1, 1, r, c));
    more_.objObstacles.push_back(Obj(6, 2, 1, 4, 4));
    auto cells = group;
    cells.push_back({4, 4});
    if (!Open(Grid('R', "c c c c c", cells), {{29, 10}})) return;
    At(2, 2)->m_level = 1;
    Obstacle* other = At(4, 4);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(SwapRun());
    for (auto [r, c] : group) {
        EXPECT_EQ(At(r, c), nullptr) << r << ", " << c;
        EXPECT_EQ(gc->ChessBoard_Arr[r][c], 0) << r << ", " << c;
        EXPECT_EQ(gc->m_iceBroad[r][c].Get(), nullptr) << r << ", " << c;
        EXPECT_NE(gc->ElementAt(r, c), nullptr) << r << ", " << c;
    }
    EXPECT_EQ(Goal(29), 5);
    EXPECT_EQ(At(4, 4), other);
    EXPECT_EQ(other->m_level, 5);
    EXPECT_EQ(gc->m_flyNum, 0);
}

// Two heads side by side, both beside one run: the first to step meets the other, and the pair goes
// once, whichever the pass reaches second.
TEST_F(HitsByMoves, BubbleGunHeadsHitTogetherMeetOnce) {
    more_.objObstacles = {Obj(13, 1, 3, 0, 2), Obj(13, 1, 4, 1, 2)};
    if (!Open(Grid('R', "c c c c c", {{0, 2}, {1, 2}}), {{49, 2}})) return;
    engine::Ref<Obstacle> a(At(0, 2)), b(At(1, 2));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(SwapRun());
    EXPECT_EQ(Goal(49), 0);
    EXPECT_TRUE(Gone(a.Get()) && Gone(b.Get()));
    EXPECT_TRUE(StepUntil([&] { return !a && !b; }, 5));
    EXPECT_EQ(gc->m_targetCounts2[0], 0);
    EXPECT_EQ(gc->m_flyNum, 0);
}

// A rocket through the head steps it one cell along its body, taking the body's cell; the step that
// brings it beside the other head is the meeting, and both go with one credit each.
TEST_F(HitsByMoves, ABubbleGunHeadStepsOnceAMoveUntilTheHeadsMeet) {
    // Head (0, 2) heading right, bodies (1, 2) and (2, 2), head (3, 2) heading left.
    more_.objObstacles = {Obj(13, 1, 3, 0, 2), Obj(13, 2, 2, 1, 2), Obj(13, 2, 2, 2, 2), Obj(13, 1, 4, 3, 2)};
    if (!Open(Grid('c', "| | c c c", Block(0, 2, 4, 1)), {{49, 2}})) return;
    engine::Ref<Obstacle> head(At(0, 2)), other(At(3, 2));
    ASSERT_TRUE(head && other);
    ASSERT_TRUE(TapAt(0, 0));
    EXPECT_EQ(At(1, 2), head.Get());
    EXPECT_EQ(At(0, 2), nullptr);
    EXPECT_NE(gc->ElementAt(0, 2), nullptr) << "the cell it left is filled";
    EXPECT_EQ(Goal(49), 2);
    // The step to (2, 2) puts it beside the other head.
    ASSERT_TRUE(TapAt(1, 0));
    EXPECT_EQ(Goal(49), 0);
    EXPECT_TRUE(Gone(head.Get()) && Gone(other.Get()));
    // The pair flies to the goal box and is gone when it lands.
    EXPECT_TRUE(StepUntil([&] { return !head && !other; }, 5));
    EXPECT_EQ(gc->m_targetCounts2[0], 0);
    EXPECT_EQ(gc->m_flyNum, 0);
}

// The coffee machine's credit comes 0.6 s after the hit: on the last move, the level waits for it and
// is won when it lands.
TEST_F(HitsByMoves, TheLateCoffeeCreditOnTheLastMoveWinsTheLevel) {
    more_.objObstacles = {Obj(12, 1, 1, 2, 2)};
    gc = Board(Grid('c', "c c | c c", {{2, 2}}), 7, {{41, 1}});
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    gc->m_moveNum = 1;
    Tap(gc->ElementAt(2, 0));
    bool endedEarly = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Goal(41) != 0 && (gc->m_isShow || gc->m_isComplete)) endedEarly = true;
            return Goal(41) == 0;
        },
        3));
    EXPECT_FALSE(endedEarly) << "the level ended before the credit landed";
    ASSERT_TRUE(StepUntil([&] { return gc->m_isComplete; }, 5));
    EXPECT_TRUE(gc->m_isWin);
    EXPECT_EQ(gc->m_moveNum, 0);
}

// A missile fed to nought by the last move's run sweeps its line one cell at a time, in the order of
// its heading; the level ends out of moves only once the sweep has landed. Every cell but the run's
// row and the missile's own holds a cage, so the cages show what was swept, and when.
TEST_F(HitsByMoves, AMissileFedByTheLastMoveSweepsItsLineBeforeTheLevelEnds) {
    struct Case {
        const char* what;
        int heading;
        std::pair<int, int> at, tail;
        std::vector<std::pair<int, int>> swept;  // caged cells, in the order the sweep takes them
    };
    const Case cases[] = {
        {"up: its column from itself to the top", 1, {4, 1}, {4, 2}, {{4, 3}, {4, 4}, {4, 5}}},
        {"down: the whole column from the top", 2, {4, 3}, {4, 2}, {{4, 5}, {4, 4}, {4, 1}, {4, 0}}},
        {"left: the whole row from the right edge",
         3,
         {4, 3},
         {3, 3},
         {{6, 3}, {5, 3}, {2, 3}, {1, 3}, {0, 3}}},
        {"right: its row from itself to the right edge", 4, {2, 3}, {3, 3}, {{4, 3}, {5, 3}, {6, 3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> rows(6, "c c c c c c c");
        rows[4] = "R R G R c c c";  // row 1
        auto open = [&](std::pair<int, int> cell) {
            rows[size_t(5 - cell.second)][size_t(2 * cell.first)] = '.';
        };
        open(k.at);
        open(k.tail);
        std::set<std::pair<int, int>> caged;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 6; ++c) {
                std::pair<int, int> cell{r, c};
                if ((c == 1 && r <= 3) || cell == k.at || cell == k.tail) continue;
                more_.objCage.push_back(Obj(0, 0, 1, r, c));
                caged.insert(cell);
            }
        more_.objObstacles = {Obj(7, 1, k.heading, k.at.first, k.at.second, "3")};
        std::string grid;
        for (const std::string& row : rows) grid += (grid.empty() ? "" : " / ") + row;
        if (!Open(grid, {{3, 30}})) return;
        ASSERT_NE(dynamic_cast<MissileObs*>(At(k.at.first, k.at.second)), nullptr);
        ASSERT_EQ(At(k.tail.first, k.tail.second), At(k.at.first, k.at.second));
        gc->m_moveNum = 1;
        gc->SwapElement(gc->ElementAt(2, 1), 3, 1);
        std::vector<std::pair<int, int>> order;
        bool endedEarly = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                for (auto cell : k.swept)
                    if (!gc->Cage_Arr[cell.first][cell.second] &&
                        std::find(order.begin(), order.end(), cell) == order.end())
                        order.push_back(cell);
                const bool landed = !At(k.at.first, k.at.second) && !At(k.tail.first, k.tail.second);
                if (!landed && (gc->m_isShow || gc->m_isComplete)) endedEarly = true;
                return landed;
            },
            5));
        EXPECT_FALSE(endedEarly);
        EXPECT_EQ(order, k.swept);
        EXPECT_TRUE(StepUntil([&] { return gc->m_isShow; }, 5)) << "out of moves once the sweep is in";
        for (auto cell : k.swept) caged.erase(cell);
        std::set<std::pair<int, int>> left;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 6; ++c)
                if (gc->Cage_Arr[r][c]) left.insert({r, c});
        EXPECT_EQ(left, caged);
    }
}

// A run of red pieces feeds the red window its count; the window folds away and its cells fill.
TEST_F(HitsByMoves, ACurtainWindowFedByARunOfItsColourFoldsAway) {
    more_.objRubber = {Obj(1, 0, 2, 3, 3, "RED:3:2:1"), Obj(1, 0, 2, 4, 3)};
    if (!Open(Grid('R', "c c c c c", {{3, 3}, {4, 3}}), {{4, 10}})) return;
    CurtainWindow* window = gc->m_windowList.at(2).Get();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(gc->Window_Arr[3][3], 2);
    ASSERT_TRUE(SwapRun());
    ASSERT_TRUE(StepUntil([&] { return window->m_closed && gc->Window_Arr[3][3] == 0; }, 5));
    EXPECT_EQ(gc->Window_Arr[4][3], 0);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    ASSERT_TRUE(Settle(gc));
    EXPECT_NE(gc->ElementAt(3, 3), nullptr);
    EXPECT_NE(gc->ElementAt(4, 3), nullptr);
}

// The run that does a toaster goal closes the toaster one second later, in place.
TEST_F(HitsByMoves, AToasterClosesASecondAfterARunDoesItsGoal) {
    more_.objObstacles = {Obj(1, 1, 5, 2, 2)};
    gc = Board(Grid('R', "c c c c c", {{2, 2}}), 7, {{9, 1}});
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    Obstacle* toaster = At(2, 2);
    ASSERT_NE(toaster, nullptr);
    gc->SwapElement(gc->ElementAt(2, 1), 3, 1);
    ASSERT_TRUE(StepUntil([&] { return Goal(9) == 0; }, 3));
    StepSeconds(0.9f);
    EXPECT_FALSE(toaster->m_closing) << "closed before the second was up";
    StepSeconds(0.2f);
    EXPECT_TRUE(toaster->m_closing);
    EXPECT_EQ(At(2, 2), toaster);
}

// The board's padding takes no hits, but a coin does: the run beside it takes it, and the coin goal
// counts up.
TEST_F(HitsByMoves, ACoinBesideARunIsTakenAndCountsUp) {
    if (!Open(Grid('R'), {{17, 0}})) return;
    Element* coin = gc->ElementAt(2, 2);
    ASSERT_NE(coin, nullptr);
    coin->m_kind = Element::egg;  // a coin again, not padding
    engine::Ref<Element> taken(coin);
    ASSERT_TRUE(SwapRun());
    EXPECT_FALSE(taken && gc->ElementAt(2, 2) == taken.Get());
    EXPECT_EQ(Goal(17), 1);
}

}  // namespace
