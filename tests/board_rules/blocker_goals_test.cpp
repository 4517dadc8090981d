// Goals that feed or close blockers, on small inline levels: missiles fed by their colour and the
// line each one sweeps, the board held while a sweep runs, curtain windows that open after their
// count and free their cells, and the toasters, cookie boxes and coffee machines that close or go
// once their goal is done.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../board/BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/Obstacle.h"

using test::GridLevel;
using test::Obj;

namespace {

using Cells = std::set<std::pair<int, int>>;

class BlockerGoals : public test::BoardWorld {
protected:
    // A w x h level of open cells with the given blockers, curtain windows and cages; refills bring
    // coins only, which never match, so nothing but the blockers under test changes the board.
    GameControl* Board(int w, int h, std::vector<Target> targets, std::vector<ObjElement> obstacles,
                       std::vector<ObjElement> rubber = {}, std::vector<ObjElement> cages = {}) {
        std::string grid;
        for (int i = 0; i < h; ++i) {
            for (int x = 0; x < w; ++x) grid += ". ";
            if (i + 1 < h) grid += "/ ";
        }
        return Board(grid, std::move(targets), std::move(obstacles), std::move(rubber), std::move(cages));
    }
    // The same from a grid as test::GridLevel reads it.
    GameControl* Board(const std::string& grid, std::vector<Target> targets,
                       std::vector<ObjElement> obstacles, std::vector<ObjElement> rubber = {},
                       std::vector<ObjElement> cages = {}) {
        MapData m = GridLevel(grid, std::move(targets));
        m.objObstacles = std::move(obstacles);
        m.objRubber = std::move(rubber);
        m.objCage = std::move(cages);
        m.objBigObstacles = std::exchange(big_, {});
        GameControl* gc = Build(m, ++level_ + 10);
        EXPECT_NE(gc, nullptr);
        if (gc) {
            gc->m_showList = {7};
            gc->m_maxShuffles = 0;
        }
        return gc;
    }
    bool Settle(GameControl* gc, float seconds = 10) {
        return StepUntil([gc] { return gc->IsSettled(); }, seconds);
    }
    static Cells Caged(GameControl* gc) {
        Cells cells;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (gc->Cage_Arr[r][c]) cells.insert({r, c});
        return cells;
    }

    std::vector<ObjElement> big_;  // multi-cell blockers of the next board

private:
    int level_ = 0;
};

// A missile's count is fed by pieces of its colour; the last one fires it, and its sweep takes out
// its line. Every cell but the missile's own holds a cage, so the cages left show what was swept.
TEST_F(BlockerGoals, AFedMissileSweepsItsLineByItsHeading) {
    struct Case {
        const char* name;
        int heading;
        std::pair<int, int> tail;  // the missile's second cell
        Cells swept;
    };
    auto column = [](int r, int from, int to) {
        Cells s;
        for (int c = from; c <= to; ++c) s.insert({r, c});
        return s;
    };
    auto row = [](int c, int from, int to) {
        Cells s;
        for (int r = from; r <= to; ++r) s.insert({r, c});
        return s;
    };
    const Case cases[] = {
        {"pointing up: its column from itself to the top", 1, {4, 4}, column(4, 3, 8)},
        {"pointing down: the whole column, the cells above it too", 2, {4, 2}, column(4, 0, 8)},
        {"pointing left: the whole row", 3, {3, 3}, row(3, 0, 8)},
        {"pointing right: its row from itself to the right edge", 4, {5, 3}, row(3, 4, 8)},
    };
    for (const Case& k : cases) {
        std::vector<ObjElement> cages;
        Cells all;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (std::make_pair(r, c) != std::make_pair(4, 3) && std::make_pair(r, c) != k.tail) {
                    cages.push_back(Obj(0, 0, 1, r, c));
                    all.insert({r, c});
                }
        GameControl* gc = Board(9, 9, {{1, 10}}, {Obj(7, 2, k.heading, 4, 3, "2")}, {}, cages);
        ASSERT_NE(gc, nullptr) << k.name;
        ASSERT_TRUE(Settle(gc)) << k.name;
        auto* missile = dynamic_cast<MissileObs*>(gc->Obstacle_Arr[4][3].Get());
        ASSERT_NE(missile, nullptr) << k.name;
        ASSERT_EQ(gc->Obstacle_Arr[k.tail.first][k.tail.second].Get(), missile) << k.name;

        // A piece of another colour feeds nothing; one of its colour is sent, the last one holds the
        // board from the moment it is sent.
        gc->CollectTarget(0, 0, 1, 0);
        EXPECT_EQ(missile->m_curNum, 2) << k.name;
        gc->CollectTarget(0, 0, 2, 0);
        EXPECT_EQ(gc->m_flyNum, 0) << k.name;
        gc->CollectTarget(8, 8, 2, 0);
        EXPECT_EQ(missile->m_curNum, 0) << k.name;
        EXPECT_EQ(gc->m_flyNum, 1) << k.name;
        gc->CollectTarget(0, 0, 2, 0);  // nothing more is sent to a missile that has its count
        EXPECT_EQ(gc->m_flyNum, 1) << k.name;

        // Until the sweep has taken its last cell and freed the missile's cells, the board is held.
        bool releasedEarly = false;
        bool swept = StepUntil(
            [&] {
                const bool done = !gc->Obstacle_Arr[4][3] && !gc->Obstacle_Arr[k.tail.first][k.tail.second];
                if (!done && gc->m_flyNum < 1) releasedEarly = true;
                return done;
            },
            5);
        ASSERT_TRUE(swept) << k.name;
        EXPECT_FALSE(releasedEarly) << k.name;
        ASSERT_TRUE(Settle(gc)) << k.name;
        EXPECT_EQ(gc->m_flyNum, 0) << k.name;

        Cells left;
        for (const auto& cell : all)
            if (!k.swept.count(cell)) left.insert(cell);
        EXPECT_EQ(Caged(gc), left) << k.name;
        // The swept cells and the missile's own are filled again, wherever no cage above holds up
        // the fall.
        Cells freed = k.swept;
        freed.insert({4, 3});
        freed.insert(k.tail);
        for (const auto& [r, c] : freed) {
            bool blocked = false;
            for (int y = c + 1; y < 9; ++y) blocked = blocked || left.count({r, y});
            EXPECT_EQ(gc->ElementAt(r, c) != nullptr, !blocked) << k.name << " at " << r << ", " << c;
        }
    }
}

// A sweep takes every blocker in its way outright, whatever its level, crediting each hit it takes.
TEST_F(BlockerGoals, ASweepTakesBlockersOutrightWhateverTheirLevel) {
    // Column 1 from the top: the missile (rows 6 and 5), a stone, a bookcase of 12 (rows 3 and 2), a
    // box of 3, a piece.
    big_ = {Obj(0, 0, 0, 1, 3)};
    GameControl* gc = Board(5, 7, {{8, 10}, {12, 1}, {6, 1}},
                            {Obj(7, 4, 2, 1, 6, "1"), Obj(2, 0, 2, 1, 4), Obj(0, 1, 3, 1, 1)});
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    ASSERT_NE(gc->Obstacle_Arr[2][2].Get(), nullptr);
    gc->CollectTarget(4, 0, 4, 0);
    ASSERT_TRUE(StepUntil([&] { return !gc->Obstacle_Arr[1][6]; }, 5));
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(gc->m_targetCounts, (std::vector<int>{0, 0, 0})) << "ten bookcase hits, the stone, the box";
    for (auto [r, c] : {std::pair{1, 4}, {1, 3}, {2, 3}, {1, 2}, {2, 2}, {1, 1}})
        EXPECT_EQ(gc->Obstacle_Arr[r][c].Get(), nullptr) << r << ", " << c;
}

// A move whose run sends a missile its last piece ends only once the sweep has ended: the board is
// held meanwhile, and the sweep's own clear pass closes the move, once.
TEST_F(BlockerGoals, AMoveThatFiresAMissileEndsAfterItsSweep) {
    // Swapping (2, 1) and (3, 1) lines up three red pieces in row 1; the missile wants one.
    GameControl* gc = Board("B G B G . / G B G B . / B G B G B / R R G R G / G B G B G", {{3, 30}},
                            {Obj(7, 1, 2, 4, 4, "1")});
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    test::MoveEnds ends;
    gc->SwapElement(gc->ElementAt(2, 1), 3, 1);
    bool endedEarly = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const bool swept = !gc->Obstacle_Arr[4][4] && !gc->Obstacle_Arr[4][3];
            if (!swept && !ends.seen.empty()) endedEarly = true;
            return swept;
        },
        5));
    EXPECT_FALSE(endedEarly);
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(ends.seen["oven"], 1);
    EXPECT_EQ(ends.seen["cactus"], 1);
    EXPECT_EQ(gc->m_flyNum, 0);
    // The missile pointed down the whole column: its blue pieces went to the goal.
    EXPECT_LT(gc->m_targetCounts[0], 30);
}

// The sweep takes the plain pieces in its way and credits them; a special in its way fires.
TEST_F(BlockerGoals, ASweepCreditsThePiecesItTakesAndFiresSpecials) {
    GameControl* gc = Board(5, 5, {{3, 50}}, {Obj(7, 1, 2, 2, 4, "1")});
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(Settle(gc));
    // Column 2 below the missile: a blue piece at rows 2 and 0, a row rocket at row 1.
    for (int c : {2, 0}) gc->ElementAt(2, c)->InitType(2, c, 3);
    gc->ElementAt(2, 1)->SetSpecial(SpecialType::Row_Clear);
    std::vector<engine::Ref<Element>> row1;
    for (int r = 0; r < 5; ++r)
        if (r != 2) row1.emplace_back(gc->ElementAt(r, 1));
    int blueOnBoard = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (Element* e = gc->ElementAt(r, c); e && e->m_kind == 0 && e->m_type == 3) blueOnBoard++;
    gc->CollectTarget(0, 0, 1, 0);
    ASSERT_TRUE(Settle(gc));
    // Two blue pieces by the sweep, and row 1 by the rocket: every blue piece of the column and of
    // row 1 went to the goal.
    int blueLeft = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (Element* e = gc->ElementAt(r, c); e && e->m_kind == 0 && e->m_type == 3) blueLeft++;
    EXPECT_GE(50 - gc->m_targetCounts[0], 2);
    EXPECT_EQ(50 - gc->m_targetCounts[0], blueOnBoard - blueLeft);
    for (const auto& piece : row1) EXPECT_FALSE(piece) << "the rocket took row 1";
}

// A window of count n takes n pieces of its colour and then opens: its cells are freed and refilled.
// A "bottle" window takes shells; pieces of other goals pass it by.
TEST_F(BlockerGoals, AWindowOpensAfterItsCountAndItsCellsRefill) {
    struct Case {
        const char* name;
        std::string word;
        int feeds;  // the goal id that feeds it
        int other;  // a goal id it ignores
    };
    const Case cases[] = {
        {"a red window takes red pieces", "RED", 1, 2},
        {"a bottle window takes shells", "bottle", 51, 1},
    };
    for (const Case& k : cases) {
        GameControl* gc =
            Board(5, 5, {{4, 10}}, {}, {Obj(1, 0, 2, 1, 3, k.word + ":3:2:1"), Obj(1, 0, 2, 2, 3)});
        ASSERT_NE(gc, nullptr) << k.name;
        ASSERT_TRUE(Settle(gc)) << k.name;
        CurtainWindow* window = gc->m_windowList.at(2).Get();
        ASSERT_NE(window, nullptr) << k.name;
        EXPECT_EQ(gc->GetWindowNum(k.feeds), 3) << k.name;

        gc->CollectTarget(0, 0, k.other, 0);
        gc->CollectTarget(0, 0, k.feeds, 0);
        gc->CollectTarget(4, 0, k.feeds, 0);
        EXPECT_EQ(window->m_curNum, 1) << k.name;
        EXPECT_EQ(gc->GetWindowNum(k.feeds), 1) << k.name;
        ASSERT_TRUE(StepUntil([&] { return window->m_num == 1; }, 3)) << k.name;
        EXPECT_FALSE(window->m_closed) << k.name;
        EXPECT_EQ(gc->Window_Arr[1][3], 2) << k.name;
        // Cells under a closed window take no piece: emptied, they stay empty until it opens.
        for (int r : {1, 2}) {
            engine::Destroy(gc->ElementAt(r, 3)->gameObject());
            gc->Element_Arr[r][3] = nullptr;
        }
        gc->FillBox();
        ASSERT_TRUE(Settle(gc)) << k.name;
        EXPECT_EQ(gc->ElementAt(1, 3), nullptr) << k.name;
        EXPECT_EQ(gc->ElementAt(2, 3), nullptr) << k.name;

        gc->CollectTarget(0, 0, k.feeds, 0);
        gc->CollectTarget(0, 0, k.feeds, 0);  // one too many: nothing takes it
        EXPECT_EQ(window->m_curNum, 0) << k.name;
        ASSERT_TRUE(StepUntil([&] { return gc->Window_Arr[1][3] == 0 && gc->Window_Arr[2][3] == 0; }, 5))
            << k.name;
        EXPECT_TRUE(window->m_closed) << k.name;
        EXPECT_EQ(window->m_num, 0) << k.name;
        EXPECT_FALSE(window->gameObject()->activeSelf()) << k.name;
        EXPECT_EQ(gc->GetWindowNum(k.feeds), 0) << k.name;
        ASSERT_TRUE(Settle(gc)) << k.name;
        EXPECT_NE(gc->ElementAt(1, 3), nullptr) << k.name;
        EXPECT_NE(gc->ElementAt(2, 3), nullptr) << k.name;
    }
}

// Toasters close in place once their goal is done; cookie boxes and coffee machines go and their
// cells refill.
TEST_F(BlockerGoals, BlockersThatCloseOrGoWithTheirGoal) {
    struct Case {
        const char* name;
        ObjElement blocker;
        int goal;
        bool stays;
    };
    const Case cases[] = {
        {"toasters close and stay", Obj(1, 1, 5, 1, 1), 9, true},
        {"cookie boxes go", Obj(1, 2, 5, 1, 1), 33, false},
        {"coffee machines go", Obj(12, 1, 1, 1, 1), 41, false},
    };
    for (const Case& k : cases) {
        ObjElement second = k.blocker;
        second.x = 3;
        GameControl* gc = Board(5, 5, {{k.goal, 2}}, {k.blocker, second});
        ASSERT_NE(gc, nullptr) << k.name;
        ASSERT_TRUE(Settle(gc)) << k.name;
        Obstacle* first = gc->Obstacle_Arr[1][1].Get();
        ASSERT_NE(first, nullptr) << k.name;

        ASSERT_TRUE(gc->CollectTarget(1, 1, k.goal, 0)) << k.name;
        StepFrames(120);
        EXPECT_EQ(gc->Obstacle_Arr[1][1].Get(), first) << k.name << ": the goal is not done yet";
        EXPECT_FALSE(first->m_closing) << k.name;

        ASSERT_TRUE(gc->CollectTarget(3, 1, k.goal, 0)) << k.name;
        EXPECT_EQ(gc->Obstacle_Arr[1][1].Get(), first) << k.name << ": they wait a moment";
        ASSERT_TRUE(StepUntil(
            [&] { return k.stays ? first->m_closing : gc->Obstacle_Arr[1][1].Get() == nullptr; }, 3))
            << k.name;
        ASSERT_TRUE(Settle(gc)) << k.name;
        for (int r : {1, 3}) {
            Obstacle* o = gc->Obstacle_Arr[r][1].Get();
            if (k.stays) {
                ASSERT_NE(o, nullptr) << k.name;
                EXPECT_TRUE(o->m_closing) << k.name;
                EXPECT_EQ(gc->ElementAt(r, 1), nullptr) << k.name;
            } else {
                EXPECT_EQ(o, nullptr) << k.name;
                EXPECT_NE(gc->ElementAt(r, 1), nullptr) << k.name << ": the freed cell is refilled";
            }
        }
    }
}

}  // namespace

namespace {

// A hit head eats its path one piece at a time, turning at corners; when the other head is next, both
// fly to the goal. A head whose way ahead is empty stays put.
TEST_F(BlockerGoals, BubbleGunHeadsEatTheirPathAndMeet) {
    struct Case {
        const char* name;
        std::vector<ObjElement> gun;
        // Where the hit head is after each hit; (-1, -1): it met the other head (the step that brings
        // them face to face is the meeting).
        std::vector<std::pair<int, int>> steps;
    };
    const Case cases[] = {
        {"a path with a corner: right, then up into the other head",
         {Obj(13, 1, 3, 0, 2), Obj(13, 2, 1, 1, 2), Obj(13, 3, 2, 2, 2), Obj(13, 2, 2, 2, 3),
          Obj(13, 1, 1, 2, 4)},
         {{1, 2}, {2, 2}, {-1, -1}}},
        {"heads that start side by side meet on the first hit",
         {Obj(13, 1, 3, 0, 2), Obj(13, 1, 4, 1, 2)},
         {{-1, -1}}},
        {"a head facing an empty cell stays", {Obj(13, 1, 2, 0, 2), Obj(13, 1, 1, 4, 0)}, {{0, 2}, {0, 2}}},
        {"a head facing the edge stays", {Obj(13, 1, 4, 0, 2), Obj(13, 1, 1, 4, 0)}, {{0, 2}}},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(5, 5, {{49, 2}}, k.gun);
        ASSERT_NE(gc, nullptr) << k.name;
        ASSERT_TRUE(Settle(gc)) << k.name;
        auto* head = dynamic_cast<BubbleGunObs*>(gc->Obstacle_Arr[0][2].Get());
        ASSERT_NE(head, nullptr) << k.name;
        auto* other = dynamic_cast<BubbleGunObs*>(gc->Obstacle_Arr[k.gun.back().x][k.gun.back().y].Get());
        ASSERT_NE(other, nullptr) << k.name;
        int r = 0, c = 2;
        for (size_t i = 0; i < k.steps.size(); ++i) {
            gc->BubbleGunMoveNext(r, c);
            StepFrames(10);
            auto [nr, nc] = k.steps[i];
            if (nr < 0) {
                EXPECT_TRUE(head->m_closing && other->m_closing) << k.name;
                for (int x = 0; x < 5; ++x)
                    for (int y = 0; y < 5; ++y)
                        EXPECT_NE(gc->Obstacle_Arr[x][y].Get(), static_cast<Obstacle*>(head)) << k.name;
                EXPECT_EQ(gc->Obstacle_Arr[k.gun.back().x][k.gun.back().y].Get(), nullptr) << k.name;
                EXPECT_EQ(gc->m_targetCounts[0], 0) << k.name << ": each head counts once";
                break;
            }
            EXPECT_EQ(gc->Obstacle_Arr[nr][nc].Get(), head) << k.name << ": hit " << i;
            EXPECT_EQ(std::make_pair(head->m_row, head->m_col), k.steps[i]) << k.name;
            if (std::make_pair(nr, nc) != std::make_pair(r, c)) {
                EXPECT_EQ(gc->Obstacle_Arr[r][c].Get(), nullptr) << k.name << ": the head left its cell";
            }
            EXPECT_EQ(gc->m_targetCounts[0], 2) << k.name;
            r = nr, c = nc;
        }
        // The heads that met fly to the goal box and are gone when they land.
        if (k.steps.back().first < 0) {
            engine::Ref<BubbleGunObs> a(head), b(other);
            ASSERT_TRUE(StepUntil([&] { return !a && !b; }, 5)) << k.name;
            EXPECT_EQ(gc->m_targetCounts2[0], 0) << k.name;
        }
    }
}

}  // namespace
