// Blockers that throw, played from the hit that empties them: where magic boxes, carrot pots, flower
// beds, hen houses, aliens and popcorn machines throw, what the landings replace and credit, the
// quotas that shut the throwers, throws that find too few cells, two flights aimed at one cell, and
// the firework box's blast over the whole board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../board/BoardFixture.h"
#include "board/Obstacle.h"
#include "board/ObstacleLayout.h"
#include "engine/Random.h"

namespace {

using test::Obj;
using Cells = std::vector<std::pair<int, int>>;

ObjElement Egg(int x, int y) {
    return Obj(1, 10, 1, x, y);
}

// A level of w x h open cells; every cell not in `plain` and not taken by a blocker holds an egg,
// which no thrower aims at. With `plain` empty every free cell draws a colour.
MapData Level(int w, int h, std::vector<Target> goals, std::vector<ObjElement> small,
              std::vector<ObjElement> big = {}, const Cells* plain = nullptr) {
    std::string grid;
    for (int y = 0; y < h; ++y) {
        if (y) grid += "/ ";
        for (int x = 0; x < w; ++x) grid += ". ";
    }
    MapData m = test::GridLevel(grid, std::move(goals));
    m.objObstacles = std::move(small);
    m.objBigObstacles = std::move(big);
    if (plain) {
        auto taken = [&](int x, int y) {
            for (const ObjElement& o : m.objObstacles)
                if (o.x == x && o.y == y) return true;
            for (const auto& p : *plain)
                if (p.first == x && p.second == y) return true;
            for (const ObjElement& o : m.objBigObstacles) {
                const board::Footprint fp = board::FootprintOf(o.kind);
                if (x >= o.x && x < o.x + fp.w && y <= o.y && y > o.y - fp.h) return true;
            }
            return false;
        };
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (!taken(x, y)) m.objBoxes.push_back(Egg(x, y));
    }
    return m;
}

class Throws : public test::BoardWorld {
protected:
    GameControl* Open(const MapData& m) {
        engine::Random::Seed(seed_++);
        gc = Build(m, ++level_);
        EXPECT_NE(gc, nullptr);
        // Small boards of eggs have no move: left to shuffle, they would be dealt away.
        if (gc) gc->m_maxShuffles = 0;
        return gc;
    }
    Obstacle* At(int r, int c) const { return gc->Obstacle_Arr[r][c].Get(); }
    // The last hit of the blocker at (r, c), as a clear pass applies it.
    void Finish(int r, int c) {
        Obstacle* o = At(r, c);
        ASSERT_NE(o, nullptr);
        if (!o->m_closing) o->m_level = 1;
        gc->ObsStatus_Arr[r][c] = 3;
        gc->DoObstacle();
    }
    // Cells with a landing on its way, and the most flights aimed at one cell.
    Cells Reserved() const {
        Cells out;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (gc->Jump_Arr[r][c] > 0) out.push_back({r, c});
        return out;
    }
    int MostOnOneCell() const {
        int most = 0;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c) most = std::max(most, gc->Jump_Arr[r][c]);
        return most;
    }
    int Held() const {
        int n = 0;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c); e && e->m_jumping) n++;
        return n;
    }
    bool NoReservations() const {
        for (int r = 0; r < board::kMaxWidth; ++r)
            for (int c = 0; c < board::kMaxHeight; ++c)
                if (gc->Jump_Arr[r][c] != 0 || gc->JumpGrass_Arr[r][c] != 0) return false;
        return true;
    }
    int Goal(int type) const { return gc->GetCountByTarget(type); }
    int CountPieces(int kind, int type) const {
        int n = 0;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c);
                    e && e->m_kind == kind && (type < 0 || e->m_type == type))
                    n++;
        return n;
    }
    bool Settle(float seconds = 10) {
        return StepUntil([this] { return gc->IsSettled(); }, seconds);
    }

    GameControl* gc = nullptr;

private:
    int level_ = 0;
    uint32_t seed_ = 3;
};

// A magic box in the middle of a 3 x 3 board of eggs with some plain pieces: it throws three purple
// pieces when the two scans find three cells or more, onto distinct cells when the first scan found
// three, and onto one cell twice when only its second scan filled the list. With fewer it gives its
// quota back, and the board is held for one second all the same.
TEST_F(Throws, AMagicBoxThrowsThreePurplePiecesOrGivesItsQuotaBack) {
    struct Case {
        const char* what;
        Cells plain;
        bool thrown;
        int most;  // flights aimed at one cell
    };
    const Case cases[] = {
        {"one plain piece", {{0, 2}}, false, 0},
        {"two plain pieces", {{0, 2}, {2, 0}}, true, 2},
        {"three plain pieces", {{0, 2}, {2, 0}, {1, 0}}, true, 1},
        {"a board of plain pieces",
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
         true,
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (!Open(Level(3, 3, {{5, 6}}, {Obj(4, 0, 3, 1, 1)}, {}, &k.plain))) return;
        Finish(1, 1);
        const Cells aimed = Reserved();
        EXPECT_EQ(MostOnOneCell(), k.most);
        EXPECT_EQ(gc->m_jumpElementNum, k.thrown ? 3 : 0);
        EXPECT_EQ(gc->m_flyNum > 0, true);
        EXPECT_EQ(At(1, 1)->m_level, 3) << "starts again at 3";
        if (k.thrown) {
            int flights = 0;
            for (auto [r, c] : aimed) flights += gc->Jump_Arr[r][c];
            EXPECT_EQ(flights, 3);
            EXPECT_EQ(Held(), int(aimed.size()));
            for (auto [r, c] : aimed) {
                bool listed = false;
                for (auto p : k.plain) listed = listed || p == std::pair{r, c};
                EXPECT_TRUE(listed) << "aimed at " << r << ", " << c;
            }
        } else {
            EXPECT_TRUE(aimed.empty());
        }
        StepSeconds(0.95f);
        // Landed, and the routine still holds the board until its second is up.
        EXPECT_TRUE(NoReservations());
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(gc->m_flyNum, 1);
        for (auto [r, c] : aimed) {
            Element* e = gc->ElementAt(r, c);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->m_kind, 0);
            EXPECT_EQ(e->m_type, 5) << "at " << r << ", " << c;
        }
        StepSeconds(0.1f);
        EXPECT_EQ(gc->m_flyNum, 0);
        EXPECT_TRUE(Settle());
    }
}

// The quota of the magic boxes is the level's purple goal (with purple missiles and pink windows):
// the finish that meets it exactly throws and shuts every box 0.8 s later, for the rest of the level;
// one that would overshoot throws nothing, so a quota that is not a multiple of three never shuts
// them, and a level without the goal never throws.
TEST_F(Throws, TheQuotaShutsTheMagicBoxesOnlyWhenMetExactly) {
    struct Case {
        const char* what;
        std::vector<Target> goals;
        std::vector<int> thrown;  // pieces thrown by each finish
        bool shut;
    };
    const Case cases[] = {
        {"quota of 6", {{5, 6}}, {3, 3, 0, 0}, true},
        {"quota of 7", {{5, 7}}, {3, 3, 0, 0}, false},
        {"no purple goal", {{1, 10}}, {0, 0}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (!Open(Level(7, 7, k.goals, {Obj(4, 0, 3, 3, 3), Obj(4, 0, 3, 5, 5)}))) return;
        for (size_t i = 0; i < k.thrown.size(); ++i) {
            Finish(3, 3);
            int flights = 0;
            for (auto [r, c] : Reserved()) flights += gc->Jump_Arr[r][c];
            EXPECT_EQ(flights, k.thrown[i]) << "finish " << i;
            ASSERT_TRUE(Settle());
        }
        for (auto [r, c] : Cells{{3, 3}, {5, 5}}) {
            ASSERT_NE(At(r, c), nullptr);
            EXPECT_EQ(At(r, c)->m_closing, k.shut) << "box at " << r << ", " << c;
        }
    }
}

// A carrot lands where a piece stood: the piece counts for its colour and a carrot of level 2 takes
// its place. The carrot pot waits 0.2 s before it throws.
TEST_F(Throws, ACarrotPotReplacesWhatItLandsOnAndCredits) {
    const Cells plain = {{0, 2}, {2, 2}, {2, 0}};
    if (!Open(Level(3, 3, {{35, 3}, {1, 5}, {2, 5}, {3, 5}}, {Obj(9, 0, 3, 1, 1)}, {}, &plain))) return;
    int colours = 0;
    for (auto [r, c] : plain) colours += gc->ElementAt(r, c)->m_type <= 3;
    const int before = Goal(1) + Goal(2) + Goal(3);
    Finish(1, 1);
    EXPECT_TRUE(Reserved().empty());
    StepSeconds(0.25f);
    EXPECT_EQ(Reserved().size(), 3u);
    StepSeconds(0.9f);
    for (auto [r, c] : plain) {
        Element* e = gc->ElementAt(r, c);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_kind, 2);
        EXPECT_EQ(e->m_type, 2);
        EXPECT_EQ(e->m_level, 2);
    }
    EXPECT_EQ(before - (Goal(1) + Goal(2) + Goal(3)), colours);
    EXPECT_EQ(Goal(35), 3) << "a thrown carrot counts only when it is broken";
    EXPECT_TRUE(Settle());
}

// A flower bed's grass and a magic box's piece aimed at the same cells keep their own reservations:
// the grass landing leaves the piece held and the cell reserved until the piece lands.
TEST_F(Throws, GrassAndAPieceAimedAtOneCellKeepTheirOwnHolds) {
    if (!Open(Level(5, 1, {{5, 3}, {7, 3}}, {Obj(10, 0, 3, 0, 0), Obj(4, 0, 3, 1, 0)}))) return;
    Finish(0, 0);
    StepSeconds(0.25f);
    for (int r = 2; r < 5; ++r) EXPECT_EQ(gc->JumpGrass_Arr[r][0], 1) << r;
    StepSeconds(0.25f);
    Finish(1, 0);
    for (int r = 2; r < 5; ++r) {
        EXPECT_EQ(gc->Jump_Arr[r][0], 1) << r;
        EXPECT_EQ(gc->JumpGrass_Arr[r][0], 1) << r;
    }
    // The grass is down by 1.1 s, the pieces land from 1.3 s.
    StepSeconds(0.65f);
    for (int r = 2; r < 5; ++r) {
        EXPECT_EQ(gc->JumpGrass_Arr[r][0], 0) << r;
        EXPECT_EQ(gc->Jump_Arr[r][0], 1) << r;
        EXPECT_NE(gc->Floor_Arr[r][0].Get(), nullptr) << r;
        ASSERT_NE(gc->ElementAt(r, 0), nullptr);
        EXPECT_TRUE(gc->ElementAt(r, 0)->m_jumping) << r;
    }
    // All down by 1.4 s; at 1.5 s the routine ends and the three purples in a row go.
    StepSeconds(0.28f);
    EXPECT_TRUE(NoReservations());
    for (int r = 2; r < 5; ++r) {
        ASSERT_NE(gc->ElementAt(r, 0), nullptr);
        EXPECT_EQ(gc->ElementAt(r, 0)->m_type, 5) << r;
        EXPECT_FALSE(gc->ElementAt(r, 0)->m_jumping) << r;
    }
    EXPECT_TRUE(Settle());
}

// Thrown grass is not counted again: the grass goal keeps its count until something recounts the
// floor, and that recount takes every floor tile, thrown ones too.
TEST_F(Throws, ThrownGrassWaitsForTheNextRecountOfTheFloor) {
    if (!Open(Level(7, 7, {{7, 6}}, {Obj(10, 0, 3, 3, 3)}))) return;
    Finish(3, 3);
    StepSeconds(1.2f);
    int tiles = 0;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) tiles += gc->Floor_Arr[r][c] ? 1 : 0;
    EXPECT_EQ(tiles, 3);
    EXPECT_EQ(Goal(7), 6);
    gc->UpdateGrassBgTarget();
    EXPECT_EQ(Goal(7), 3);
    EXPECT_TRUE(Settle());
}

// Hen houses and aliens throw three at once onto the top cells; on a board where fewer cells are
// free (jam over the rest), what has no cell is skipped: a chick goes back to the refill's count, a
// special is dropped, and the routine still ends and the board settles.
TEST_F(Throws, ThrowsThatFindTooFewCellsSkipTheRest) {
    struct Case {
        const char* what;
        int w, h;
        ObjElement thrower;
        std::vector<Target> goals;
        Cells plain, jam;
        int pieceKind;  // what lands: 3 a chick, -1 a special
        int landed, chicksBack;
    };
    const Case cases[] = {
        {"alien, one free cell",
         3,
         3,
         Obj(11, 2, 4, 0, 2),
         {{47, 1}},
         {{1, 0}},
         {{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         -1,
         1,
         0},
        {"alien, no free cell",
         3,
         3,
         Obj(11, 0, 4, 0, 2),
         {{47, 1}},
         {},
         {{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         -1,
         0,
         0},
        {"hen house, two free cells",
         2,
         3,
         Obj(5, 0, 5, 0, 2),
         {{18, 5}},
         {{1, 0}},
         {{0, 1}, {1, 1}, {0, 2}},
         3,
         2,
         1},
        {"hen house, no free cell",
         2,
         3,
         Obj(5, 0, 5, 0, 2),
         {{18, 5}},
         {},
         {{0, 1}, {1, 1}, {0, 2}, {1, 2}},
         3,
         0,
         3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (!Open(Level(k.w, k.h, k.goals, {}, {k.thrower}, &k.plain))) return;
        const int remain = gc->m_remainNutNums;
        Finish(k.thrower.x, k.thrower.y);
        // The emptied cells are covered before the routine draws its targets.
        for (auto [r, c] : k.jam) gc->JamBg_Arr[r][c] = true;
        StepSeconds(1.6f);
        EXPECT_EQ(CountPieces(k.pieceKind, -1), k.landed);
        EXPECT_EQ(gc->m_remainNutNums - remain, k.chicksBack);
        if (k.pieceKind == -1) {
            EXPECT_EQ(Goal(47), 0);
        }
        EXPECT_TRUE(Settle());
        EXPECT_EQ(gc->m_flyNum, 0);
        EXPECT_TRUE(NoReservations());
        EXPECT_EQ(Held(), 0);
    }
}

// A popcorn machine filling a 2 x 2 board throws two bags; with one row covered only one lying bag
// finds room. A bag that finds none counts its two popcorn at once, so popcorn on the board and
// popcorn counted always come to four.
TEST_F(Throws, APopcornMachineWithRoomForOneBagCountsTheOther) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        if (!Open(Level(2, 2, {{40, 4}}, {}, {Obj(8, 0, 4, 0, 1)}))) return;
        engine::Random::Seed(seed);
        Finish(0, 1);
        gc->JamBg_Arr[0][1] = gc->JamBg_Arr[1][1] = true;
        StepSeconds(1.5f);
        int bagCells = 0;  // two popcorn a bag, and a bag over two cells
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                if (Obstacle* o = At(r, c); o && o->m_kind == 11 && o->m_type == 2) bagCells++;
        EXPECT_LE(bagCells, 2) << "room for one bag";
        EXPECT_EQ(bagCells + (4 - Goal(40)), 4);
        if (bagCells) {
            EXPECT_EQ(At(0, 0), At(1, 0)) << "a lying bag takes the cell to its right";
        }
        EXPECT_TRUE(Settle());
        EXPECT_TRUE(NoReservations());
    }
}

// A broken bag throws its two popcorn onto plain pieces, which count for their colours; each
// popcorn is a blocker of one hit and counts when it goes.
TEST_F(Throws, ABrokenBagThrowsTwoPopcorn) {
    if (!Open(Level(5, 5, {{40, 2}}, {}))) return;
    Obstacle* bag = gc->CreatePopcornBag(2, 3, 1);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(At(2, 2), bag);
    EXPECT_EQ(gc->ElementAt(2, 3), nullptr);
    EXPECT_EQ(gc->ElementAt(2, 2), nullptr);
    bag->m_level = 1;
    gc->ObsStatus_Arr[2][3] = 3;
    gc->DoObstacle();
    EXPECT_EQ(At(2, 3), nullptr);
    StepSeconds(1.3f);
    Cells popcorn;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (Obstacle* o = At(r, c); o && o->m_kind == 11 && o->m_type == 3) popcorn.push_back({r, c});
    ASSERT_EQ(popcorn.size(), 2u);
    EXPECT_NE(popcorn[0], popcorn[1]);
    for (auto [r, c] : popcorn) {
        gc->ObsStatus_Arr[r][c] = 3;
        gc->DoObstacle();
    }
    EXPECT_EQ(Goal(40), 0);
}

// The firework box's last can: 0.6 s later every cell of the board is hit once (a strong box loses
// one level, every piece counts once), then the board refills.
TEST_F(Throws, AFinishedFireworkHitsEveryCellOnceAfterItsFuse) {
    MapData m =
        Level(5, 5, {{1, 40}, {6, 5}}, {Obj(0, 1, 3, 4, 4), Obj(0, 1, 1, 4, 0)}, {Obj(4, 0, 8, 0, 1)});
    if (!Open(m)) return;
    const int reds = CountPieces(0, 1), pieces = CountPieces(0, -1);
    ASSERT_EQ(pieces, 25 - 4 - 2);
    Finish(0, 1);
    EXPECT_EQ(At(0, 1), nullptr) << "its cells are free at once";
    StepSeconds(0.55f);
    EXPECT_EQ(CountPieces(0, -1), pieces);
    EXPECT_EQ(gc->m_flyNum, 1);
    StepSeconds(0.1f);
    EXPECT_EQ(40 - Goal(1), reds);
    ASSERT_NE(At(4, 4), nullptr);
    EXPECT_EQ(At(4, 4)->m_level, 2);
    EXPECT_EQ(At(4, 0), nullptr);
    EXPECT_EQ(Goal(6), 4);
    EXPECT_TRUE(Settle());
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_TRUE(gc->ElementAt(r, c) || At(r, c)) << "empty at " << r << ", " << c;
}

// What a purple piece finds when it lands: the piece it was aimed at taken on the way (a rocket),
// and the cell holding a special by then. A gone piece skips only the release: the purple piece
// still lands; a special stays, and the purple piece counts for the goal instead.
TEST_F(Throws, APurpleLandingOnWhatTheCellHoldsByThen) {
    struct Case {
        const char* what;
        void (*meanwhile)(GameControl*, int, int);
        int kind, type;  // of the piece in the cell after the landing
        int credited;    // purple goal
    };
    const Case cases[] = {
        {"the piece was taken", [](GameControl* gc, int r, int c) { gc->MissileClear(r, c); }, 0, 5, 0},
        {"the piece became a special",
         [](GameControl* gc, int r, int c) { gc->ElementAt(r, c)->SetSpecial(SpecialType::Area_Clear); }, -1,
         -1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Cells plain = {{0, 2}, {2, 2}, {2, 0}};
        if (!Open(Level(3, 3, {{5, 3}}, {Obj(4, 0, 3, 1, 1)}, {}, &plain))) return;
        Finish(1, 1);
        ASSERT_EQ(Reserved().size(), 3u);
        StepSeconds(0.3f);
        k.meanwhile(gc, 2, 2);
        StepSeconds(0.65f);
        for (auto [r, c] : plain) {
            Element* e = gc->ElementAt(r, c);
            ASSERT_NE(e, nullptr) << r << ", " << c;
            const bool changed = r == 2 && c == 2;
            EXPECT_EQ(e->m_kind, changed ? k.kind : 0);
            EXPECT_EQ(e->m_type, changed ? k.type : 5);
            EXPECT_FALSE(e->m_jumping);
        }
        EXPECT_EQ(3 - Goal(5), k.credited);
        EXPECT_TRUE(Settle());
    }
}

// Popcorn bags are blockers of two cells: an upright one never stands with its foot in the bottom
// row, and neither lands where a cell below it could no longer be refilled.
TEST_F(Throws, PopcornBagsLandOnlyWhereTheRefillStillReachesEveryCell) {
    struct Case {
        int w, h;
        Cells upright, lying;
    };
    const Case cases[] = {
        {2, 3, {{0, 2}, {1, 2}}, {{0, 0}}},
        {3, 3, {{0, 2}, {1, 2}, {2, 2}}, {{0, 0}, {1, 0}}},
    };
    auto cells = [](const std::vector<engine::Vec2>& list) {
        Cells out;
        for (engine::Vec2 v : list) out.push_back({int(v.x), int(v.y)});
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h));
        if (!Open(Level(k.w, k.h, {{40, 4}}, {}))) return;
        EXPECT_EQ(cells(gc->InitPopcornBagVec1()), k.upright);
        EXPECT_EQ(cells(gc->InitPopcornBagVec2()), k.lying);
    }
}

// A last move whose match finishes a thrower: the level's end waits for the throws to land (the hen
// house's too, which waits before it throws), and then the out-of-moves screen comes.
TEST_F(Throws, TheLastMoveEndsOnlyOnceItsThrowsHaveLanded) {
    struct Case {
        const char* what;
        const char* grid;
        std::vector<ObjElement> small, big;
        int r, c, r2, c2;  // the swap that makes three reds beside the thrower
    };
    const Case cases[] = {
        {"magic box", "G B G Y B / . G R Y G / R R B G Y", {Obj(4, 0, 3, 0, 1)}, {}, 2, 1, 2, 0},
        {"hen house", "G B G Y B / B G R Y G / . . R B G / . . B R Y", {}, {Obj(5, 0, 5, 0, 1)}, 3, 0, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MapData m = test::GridLevel(k.grid, {{1, 10}, {5, 3}});
        m.move = 1;
        m.objObstacles = k.small;
        m.objBigObstacles = k.big;
        if (!Open(m)) return;
        At(0, 1)->m_level = 1;
        gc->SwapElement(gc->ElementAt(k.r, k.c), k.r2, k.c2);
        ASSERT_TRUE(StepUntil([this] { return !Reserved().empty(); }, 2)) << "the match reached it";
        StepSeconds(0.5f);
        EXPECT_GT(gc->m_flyNum, 0);
        EXPECT_FALSE(gc->m_isShow) << "the end does not come while the throws fly";
        ASSERT_TRUE(StepUntil([this] { return gc->m_isShow; }, 10));
        EXPECT_TRUE(NoReservations());
        EXPECT_EQ(gc->m_flyNum, 0);
        EXPECT_EQ(Held(), 0);
    }
}

// Throws in the air when the level is left land nowhere: the next board starts clear.
TEST_F(Throws, ThrowsInTheAirWhenTheLevelIsLeftComeToNothing) {
    if (!Open(Level(7, 7, {{5, 6}}, {Obj(4, 0, 3, 3, 3)}))) return;
    Finish(3, 3);
    StepSeconds(0.3f);
    if (!Open(Level(7, 7, {{1, 10}}, {}))) return;
    StepSeconds(1.5f);
    EXPECT_TRUE(NoReservations());
    EXPECT_EQ(gc->m_flyNum, 0);
    EXPECT_TRUE(gc->IsSettled());
}

}  // namespace
