// The move loop on tiny boards written as text grids: the match and special-creation rules, swaps
// kept and refused, specials fired alone, cascades, slides past walls and gaps, spawners, the
// end-of-move events and the faults the loop guards against. New pieces are coins, which never
// match, so every result is exact.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "BoardFixture.h"
#include "RandomPlayer.h"
#include "board/ElementKinds.h"
#include "board/MatchRules.h"
#include "core/AudioManger.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "engine/Random.h"

namespace {

using board::BuildChoice;
using board::Cell;
using test::GridLevel;
using test::Obj;

// --- the rules alone ---

TEST(MatchRules, SpecialForRunsAndSquares) {
    struct Case {
        int a, b;
        bool square;
        BuildChoice want;
    };
    const SpecialType none = SpecialType::No_Clear;
    const Case cases[] = {
        {3, 1, false, {none, false, false}},
        {1, 3, false, {none, false, false}},
        {4, 1, false, {SpecialType::Col_Clear, true, false}},  // four across: a column rocket
        {1, 4, false, {SpecialType::Row_Clear, false, true}},  // four up: a row rocket
        {3, 3, false, {SpecialType::Area_Clear, true, true}},
        {4, 3, false, {SpecialType::Area_Clear, true, true}},
        {3, 4, false, {SpecialType::Area_Clear, true, true}},
        {5, 1, false, {SpecialType::Color_Clear, true, false}},
        {5, 3, false, {SpecialType::Color_Clear, true, false}},  // the three beside are cleared plainly
        {1, 6, false, {SpecialType::Color_Clear, false, true}},
        {2, 2, true, {SpecialType::Fly_Clear, false, false}},
        {3, 2, true, {SpecialType::Fly_Clear, false, false}},
        {4, 2, true, {SpecialType::Col_Clear, true, false}},  // a four beats the square
        {3, 3, true, {SpecialType::Area_Clear, true, true}},
        {2, 2, false, {none, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board::SpecialFor(c.a, c.b, c.square), c.want) << c.a << " " << c.b << " " << c.square;
    EXPECT_FALSE(board::IsMatch(2, 2, false));
    EXPECT_TRUE(board::IsMatch(2, 2, true));
}

// A grid of letters, top row first; a cell joins when it holds 'R'.
struct Letters {
    std::vector<std::string> rows;
    bool operator()(int r, int c) const {
        int h = int(rows.size());
        if (c < 0 || c >= h || r < 0 || r >= int(rows[0].size())) return false;
        return rows[size_t(h - 1 - c)][size_t(r)] == 'R';
    }
};

TEST(MatchRules, RunsStopAtTheFirstGapEitherWayAndSquaresGoInOrder) {
    Letters g{{"R.RR", "RRRR", "RRxR"}};
    auto x = board::RunMembers(g, 1, 1, 1, 0);
    EXPECT_EQ(x, (std::vector<Cell>{{0, 1}, {2, 1}, {3, 1}}));
    // Along y from (0, 0): up two, nothing below the board.
    EXPECT_EQ(board::RunMembers(g, 0, 0, 0, 1).size(), 2u);
    // From (2, 1) up: (2, 2) joins, then the cursor below stops at 'x' and never looks further.
    EXPECT_EQ(board::RunMembers(g, 2, 1, 0, 1), (std::vector<Cell>{{2, 2}}));
    // The count the cascade search asks for is the same run, cell for cell.
    for (auto [r, c, dr, dc, n] : std::vector<std::array<int, 5>>{
             {1, 1, 1, 0, 3}, {0, 0, 0, 1, 2}, {2, 1, 0, 1, 1}, {1, 0, 1, 0, 1}, {2, 0, 0, 1, 2}})
        EXPECT_EQ(board::RunLength(g, r, c, dr, dc), n) << r << "," << c << " along " << dr << "," << dc;
    // (1, 1) is a corner of four squares; the one below-left is tried first.
    auto sq = board::SquareCorners(g, 1, 1);
    ASSERT_TRUE(sq);
    EXPECT_EQ((*sq)[0], (Cell{1, 0}));
    EXPECT_EQ((*sq)[2], (Cell{0, 0}));
    // At (3, 2) only the square below-left is complete.
    auto sq2 = board::SquareCorners(g, 3, 2);
    ASSERT_TRUE(sq2);
    EXPECT_EQ((*sq2)[2], (Cell{2, 1}));
    EXPECT_FALSE(board::SquareCorners(g, 3, 0));  // the 'x' breaks the only square it could have
}

// Every 3 x 3 pattern of joining cells around a centre, with the cells two away in line: the short
// rule says what the run lengths and the square say.
TEST(MatchRules, TheShortMatchRuleAgreesWithTheRunsAndSquares) {
    int disagree = 0;
    for (uint32_t bits = 0; bits < (1u << 12); ++bits) {
        // The twelve cells MatchesThrough may ask, around a centre at (2, 2) of a 5 x 5 grid.
        const int cells[12][2] = {{1, 2}, {3, 2}, {0, 2}, {4, 2}, {2, 1}, {2, 3},
                                  {2, 0}, {2, 4}, {1, 1}, {3, 1}, {1, 3}, {3, 3}};
        bool grid[5][5] = {};
        for (int i = 0; i < 12; ++i) grid[cells[i][0]][cells[i][1]] = bits >> i & 1;
        auto joins = [&](int r, int c) { return r >= 0 && r < 5 && c >= 0 && c < 5 && grid[r][c]; };
        bool full =
            board::IsMatch(1 + board::RunLength(joins, 2, 2, 1, 0), 1 + board::RunLength(joins, 2, 2, 0, 1),
                           board::SquareCorners(joins, 2, 2).has_value());
        if (full != board::MatchesThrough(joins, 2, 2)) disagree++;
    }
    EXPECT_EQ(disagree, 0);
}

// --- the move loop on a board ---

class Moves : public test::GridBoardWorld {
protected:
    test::MoveEnds counter;
};

TEST_F(Moves, EachShapeBuildsItsSpecialAtTheTestedCell) {
    struct Case {
        const char* what;
        const char* grid;
        int r, c;
        Direction dir;
        const char* afterPass;  // the board when the first pass has run
    };
    const Case cases[] = {
        {"three", "c c c c / c c R c / R R c c", 2, 1, Direction::Down, "cccc/cccc/...c"},
        {"four across", "c c c c / c c R c / R R c R", 2, 1, Direction::Down, "cccc/cccc/..|."},
        {"four up", "c R c / c R c / R c c / c R c / B c B", 0, 2, Direction::Right, "c.c/c.c/c-c/c.c/BcB"},
        {"L", "c R c c / c R c c / c c R R / c R c c", 1, 0, Direction::Up, "c.cc/c.cc/c*../cccc"},
        {"T", "c R c / c R c / R c R / c R c", 1, 0, Direction::Up, "c.c/c.c/.*./ccc"},
        {"five", "c c R c c / R R c R R", 2, 1, Direction::Down, "ccccc/..@.."},
        {"five and three", "c c R c c / c c R c c / R R c R R / c c R c c", 2, 0, Direction::Up,
         "cc.cc/cc.cc/..@../ccccc"},
        {"square", "c c c c / R c R c / R R c c", 2, 1, Direction::Left, "cccc/.+cc/..cc"},
        {"square and four", "c R c c c / R c R R c / R R c c c", 1, 2, Direction::Down, "ccccc/.|..c/..ccc"},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        ASSERT_NE(gc, nullptr) << k.what;
        Swap(gc, k.r, k.c, k.dir);
        StepSeconds(0.2f);
        EXPECT_EQ(Dump(gc), k.afterPass) << k.what;
        EXPECT_EQ(gc->m_moveNum, 19) << k.what;
        ASSERT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(counter.seen["oven"], 1) << k.what;
        counter.seen.clear();
    }
}

TEST_F(Moves, ARefusedSwapGoesThereAndBack) {
    GameControl* gc = Board("c R c / B c B");
    std::string before = Dump(gc);
    Element* b = gc->ElementAt(0, 0);
    Element* coin = gc->ElementAt(1, 0);
    Swap(gc, 0, 0, Direction::Right);
    EXPECT_EQ(Dump(gc), before);  // the grid is put back at once
    StepSeconds(0.27f);
    EXPECT_GT(b->transform().localPosition().x, gc->GetPoint(0, 0).x);  // on its way
    StepSeconds(0.4f);
    EXPECT_EQ(b->transform().localPosition(), gc->GetPoint(0, 0));
    EXPECT_EQ(coin->transform().localPosition(), gc->GetPoint(1, 0));
    EXPECT_EQ(gc->m_moveNum, 20);
    EXPECT_FALSE(gc->m_game_swaping);
    EXPECT_TRUE(gc->m_touchEnble);
    EXPECT_TRUE(counter.seen.empty());
    // A drag onto a wall or off the board has no neighbour and only bounces.
    GameControl* walled = Board("c # / R c");
    EXPECT_LT(walled->GetElementByDirection(0, 1, Direction::Right).x, 0);
    EXPECT_LT(walled->GetElementByDirection(0, 0, Direction::Left).x, 0);
}

TEST_F(Moves, EachSpecialFiredAloneHitsItsCells) {
    struct Case {
        const char* what;
        const char* grid;
        int r, c;
        const char* after;  // when the firing passes are over, before the refill
        float wait;
    };
    const Case cases[] = {
        {"row rocket", "B c B c G / c c c c c / B c - c G / c c c c c / c c B c c", 2, 2,
         "BcBcG/ccccc/.c.c./ccccc/ccBcc", 0.1f},
        {"column rocket", "B c B c G / c c c c c / B c | c G / c c c c c / c c B c c", 2, 2,
         "Bc.cG/ccccc/Bc.cG/ccccc/cc.cc", 0.1f},
        {"bomb", "B c c c G B / c B c c c c / c c * c G c / c c c c c c / c c c c B c", 2, 2,
         ".ccc.B/c.cccc/cc.c.c/cccccc/cccc.c", 0.1f},
        {"colour ball", "B c G c G / c B c c c / c c @ c c / c c c c c / c c c c B", 2, 2,
         ".cGcG/c.ccc/cc.cc/ccccc/cccc.", 1.3f},
        {"propeller", "R c c c c / c c B c c / c B + B c / c c B c c / c c c c c", 2, 2,
         "Rcccc/cc.cc/c...c/cc.cc/ccccc", 0.1f},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        ASSERT_NE(gc, nullptr) << k.what;
        Tap(gc->ElementAt(k.r, k.c));
        StepSeconds(k.wait);
        EXPECT_EQ(Dump(gc), k.after) << k.what;
        EXPECT_EQ(gc->m_moveNum, 19) << k.what;
        ASSERT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(counter.seen["oven"], 1) << k.what;
        // The propeller flies to the one piece of the red goal and takes it.
        EXPECT_EQ(gc->GetElementCountInBroad(1), 0) << k.what;
        counter.seen.clear();
    }
}

TEST_F(Moves, ACascadeClearsWhatTheFallLinesUp) {
    GameControl* gc = Board("c G G c / B B Y G / R R c R");
    Swap(gc, 3, 0, Direction::Left);
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(Dump(gc), "cccc/cccc/BBYc");
    EXPECT_EQ(gc->m_combo, 0);
    // One move, one set of end-of-move events, though two passes closed.
    EXPECT_EQ(counter.seen, (std::map<std::string, int>{{"alien", 1}, {"cactus", 1}, {"oven", 1}}));
}

TEST_F(Moves, PiecesSlidePastWallsAndFallThroughGaps) {
    struct Case {
        const char* what;
        const char* grid;
        int r, c;
        Direction dir;
        const char* settled;
    };
    const Case cases[] = {
        {"under a wall", "B # G / G R B / B R G / R c c", 0, 0, Direction::Right, "c#c/B.G/GBG/cBc"},
        {"through a gap", "c c c c / c _ c c / R R B R", 3, 0, Direction::Left, "cccc/c_cc/cccB"},
        {"below a spawner", "c ^ c / c R c / R c R", 1, 1, Direction::Down, "c^c/ccc/ccc"},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        ASSERT_NE(gc, nullptr) << k.what;
        Element* top = gc->ElementAt(1, gc->Col_InMap() - 1);
        Swap(gc, k.r, k.c, k.dir);
        ASSERT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(Dump(gc), k.settled) << k.what;
        if (std::string(k.what) == "through a gap") {
            // One step across the gap: the coin from the top landed at the bottom.
            EXPECT_EQ(gc->ElementAt(1, 0), top);
        }
    }
}

// A cell under a wall refills from a piece that stands over a gap, or past a gap beside it.
TEST_F(Moves, ACellUnderAWallRefillsPastGaps) {
    struct Case {
        const char* what;
        const char* grid;
        const char* settled;
    };
    const Case cases[] = {
        {"from over a gap", "# # R / c | _ / c c c", "##c/cR_/ccc"},
        {"past a gap beside it", "c # c / R _ c / c | c / c c c", "c#c/c_c/cRc/ccc"},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        ASSERT_NE(gc, nullptr) << k.what;
        Tap(gc->ElementAt(1, 1));  // the rocket empties the cell under the wall
        ASSERT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(Dump(gc), k.settled) << k.what;
    }
}

// A cell under a jelly duck whose other cell below is taken can only be reached from beside the duck;
// whatever piece stands there comes down into it, and the duck itself falls when both cells open
// (the chick beside it stays).
TEST_F(Moves, AHoleUnderAJellyDuckFillsFromBesideIt) {
    struct Case {
        const char* what;
        const char* grid;  // the duck's cells are '.'
        Cell hit;          // the cell cleared alone, or swapped down
        bool swap;
        Cell from, to;  // a piece that comes down: from where to where
        Cell duck;      // the duck's top-left cell at rest
    };
    const Case cases[] = {
        {"a chick slides in", "c c c c / c . . c / k . . c / c R c c", {1, 0}, false, {0, 1}, {1, 0}, {1, 2}},
        {"a coin slides in", "c c c c / c . . c / c . . c / c c R c", {2, 0}, false, {3, 1}, {2, 0}, {1, 2}},
        {"the duck falls", "c c c c / c . . c / k . . R / c R R c", {3, 1}, true, {0, 1}, {0, 1}, {1, 1}},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid, 7, {{1, 10}}, {Obj(10, 0, 5, 1, 2)});
        ASSERT_NE(gc, nullptr) << k.what;
        Element* duck = gc->ElementAt(1, 2);
        ASSERT_TRUE(duck && board::IsBigKind(duck->m_kind)) << k.what;
        Element* mover = gc->ElementAt(k.from.r, k.from.c);
        ASSERT_NE(mover, nullptr) << k.what;
        if (k.swap)
            Swap(gc, k.hit.r, k.hit.c, Direction::Down);
        else
            gc->ClearItem(k.hit.r, k.hit.c, true);
        // The single-cell clear closes after 0.2 s, then the board refills.
        StepSeconds(0.3f);
        ASSERT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(test::BoardFault(gc), "") << k.what;
        EXPECT_EQ(gc->ElementAt(k.to.r, k.to.c), mover) << k.what;
        EXPECT_EQ(gc->ElementAt(k.duck.r, k.duck.c), duck) << k.what;
        EXPECT_EQ((Cell{duck->m_row, duck->m_col}), k.duck) << k.what;
    }
}

TEST_F(Moves, OverlappingMovesEachSendTheirEndOfMoveEventsOnce) {
    GameControl* gc = Board("c c c c c c / c c R c c G / R R c c G c / c c c c c G");
    Swap(gc, 2, 2, Direction::Down);
    StepSeconds(0.2f);
    ASSERT_TRUE(gc->m_game_swaping);
    // The second move starts while the first is still clearing.
    Swap(gc, 5, 1, Direction::Left);
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(counter.seen, (std::map<std::string, int>{{"alien", 2}, {"cactus", 2}, {"oven", 2}}));
    EXPECT_EQ(gc->m_moveNum, 18);
    EXPECT_EQ(gc->m_movesToClose, 0);
}

TEST_F(Moves, OnEarlyLevelsInputWaitsForTheBoardWhileManyMovesAreLeft) {
    GameControl* gc = Board("c c c c / c c R c / R R c c", 3);
    Swap(gc, 2, 1, Direction::Down);
    StepSeconds(0.2f);
    EXPECT_FALSE(gc->m_touchEnble);  // 19 moves left on level 3
    ASSERT_TRUE(Settle(gc));
    EXPECT_TRUE(gc->m_touchEnble);
}

TEST_F(Moves, BadSpawnValuesAndAPropellerWithNowhereToLandAreLogged) {
    struct Case {
        int rule, count;
        const char* log;
    };
    const Case cases[] = {
        {7, 9, "names no special"},    // a special type past the propeller
        {4, 8, "names no piece"},      // no piece 8
        {4, 10000, "names no piece"},  // no non-zero digit in the four places
        {19, -1, "is not a rule"},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board("c R c / R c R");
        log().Clear();
        gc->Only_Arr[1][1] = k.rule;
        gc->OnlySpecified_Arr[1][1] = k.count;
        engine::Destroy(gc->ElementAt(1, 1)->gameObject());
        gc->Element_Arr[1][1] = nullptr;
        gc->AddNewBox(1, 1);
        EXPECT_TRUE(log().Contains(k.log)) << k.rule << " " << k.count;
        ASSERT_NE(gc->ElementAt(1, 1), nullptr);
        EXPECT_EQ(gc->ElementAt(1, 1)->m_kind, 1) << "the coin creator decides";
    }
    // A creator value that names no piece gives a colour from the colour table.
    GameControl* gc = Board("c R c / R c R");
    gc->m_showList = {13};
    engine::Destroy(gc->ElementAt(1, 1)->gameObject());
    gc->Element_Arr[1][1] = nullptr;
    log().Clear();
    gc->AddNewBox(1, 1);
    EXPECT_TRUE(log().Contains("creator value 13"));
    ASSERT_NE(gc->ElementAt(1, 1), nullptr);
    EXPECT_EQ(gc->ElementAt(1, 1)->m_kind, 0);

    // Every cell under a curtain window: the propeller hits its own cell and does not fly.
    GameControl* fly = Board("c c / c +");
    for (auto& col : fly->Window_Arr) col.fill(1);
    fly->ElementAt(1, 0)->m_matching = true;
    fly->MatchFly(1, 0, 0, false);
    EXPECT_EQ(fly->m_flyNum, 0);
    EXPECT_TRUE(log().Contains("no cell to land on"));
}

TEST_F(Moves, ALandingReservationOfAnyCountHoldsTheCell) {
    GameControl* gc = Board("c c / c c");
    engine::Destroy(gc->ElementAt(0, 0)->gameObject());
    gc->Element_Arr[0][0] = nullptr;
    gc->Jump_Arr[0][0] = 2;
    EXPECT_FALSE(gc->FillDown(0, 1, false));
    gc->Jump_Arr[0][0] = 1;
    EXPECT_FALSE(gc->FillDown(0, 1, false));
    gc->Jump_Arr[0][0] = 0;
    EXPECT_TRUE(gc->FillDown(0, 1, false));
}

// The pieces beside a swap are locked for good; a match standing on locked pieces alone is left while
// a swap may be in flight, and clears with the next settle once no move is open.
TEST_F(Moves, AMatchOfLockedPiecesAloneClearsOnceNoMoveIsOpen) {
    GameControl* gc = Board("c c c c / c c c c / R R R c");
    for (int r = 0; r < 3; ++r) gc->ElementAt(r, 0)->m_lock = true;
    gc->TakeHold(GameControl::HoldReason::Move);
    EXPECT_FALSE(gc->MatchAll(false));
    EXPECT_TRUE(gc->ElementAt(0, 0)->m_lock);
    gc->ReleaseHold(GameControl::HoldReason::Move);
    gc->FillBox();
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(Dump(gc), "cccc/cccc/cccc");
}

// A special's blast shakes the phone as it goes off, and the match sound that closes the move does too.
TEST_F(Moves, BlastsAndTheMatchSoundComeWithTheVibration) {
    for (const char* grid :
         {"c c c / c - c / c c c", "c c c / c * c / c c c", "c c c c / c + c c / c c c c"}) {
        GameControl* gc = Board(grid);
        ASSERT_NE(gc, nullptr) << grid;
        const int before = AudioManger::getInstance().vibrateCount;
        Tap(gc->ElementAt(1, 1));
        EXPECT_EQ(AudioManger::getInstance().vibrateCount, before + 1) << grid;
        ASSERT_TRUE(Settle(gc)) << grid;
        EXPECT_GE(AudioManger::getInstance().vibrateCount, before + 2) << grid;
    }
}

}  // namespace

#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace {

// The player's way in: a drag on the drawn board swaps, the match clears, the special shows and the
// board refills. Frames are drawn headless; set TILEHAVEN_SHOT_DIR to keep them.
TEST_F(Moves, ADragOnTheDrawnBoardPlaysTheMove) {
    GameControl* gc = Board("B G Y P B G / G Y P B G Y / c c R c c B / R R c R G P / Y B G Y P B");
    auto renderer = engine::Renderer::CreateSoftware(540, 960);
    auto shot = [&](const std::string& name) {
        renderer->DrawFrame();
        std::string path = dataDir() + "/" + name + ".png";
        EXPECT_TRUE(renderer->SavePng(path));
        if (const char* keep = std::getenv("TILEHAVEN_SHOT_DIR"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    };
    shot("board-1-start");
    Element* red = gc->ElementAt(2, 2);
    engine::Vec2 from = engine::UITest::ScreenCenter(red->gameObject());
    engine::UITest::Drag(from, from + engine::Vec2{0, -40});
    StepFrames(13);  // the move is spent when the red arrives, 0.18 s on
    EXPECT_EQ(gc->m_moveNum, 19);
    // The four across built a column rocket where the red arrived.
    ASSERT_NE(gc->ElementAt(2, 1), nullptr);
    EXPECT_EQ(gc->ElementAt(2, 1)->m_specialType, SpecialType::Col_Clear);
    shot("board-2-cleared");
    ASSERT_TRUE(Settle(gc));
    shot("board-3-refilled");
    Tap(gc->ElementAt(2, 1));
    StepFrames(3);
    shot("board-4-rocket");
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(gc->m_moveNum, 18);
    shot("board-5-settled");
}

}  // namespace
