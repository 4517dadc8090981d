// What hits do to the blockers of the blocker layer, played as the clear pass plays them: the cells
// are marked as the marking marks them (a pending hit, and a ruler's own flag), then the pass applies
// them. How many hits each blocker takes and what it credits, blasts over several cells of one
// blocker, blockers that let hits pass, the coffee machine's late credit, and the cupboard and ice
// groups that open as one.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../board/BoardFixture.h"
#include "board/Obstacle.h"
#include "core/ABManager.h"

namespace {

using engine::GameObject;
using test::Obj;

// A 7 x 7 level of open cells with blockers and one goal.
MapData Level(std::vector<ObjElement> small, std::vector<ObjElement> big, Target goal) {
    std::string grid;
    for (int i = 0; i < 7; ++i) grid += i ? "/ . . . . . . . " : ". . . . . . . ";
    MapData m = test::GridLevel(grid, {goal});
    m.objObstacles = std::move(small);
    m.objBigObstacles = std::move(big);
    return m;
}

class ObstacleHits : public test::BoardWorld {
protected:
    GameControl* Open(const MapData& m) {
        gc = Build(m, ++level_);
        EXPECT_NE(gc, nullptr);
        return gc;
    }
    Obstacle* At(int r, int c) const { return gc->Obstacle_Arr[r][c].Get(); }
    // The cells marked, then the pass that applies them; a ruler's own flag comes with its mark.
    void Pass(const std::vector<std::pair<int, int>>& cells) {
        for (auto [r, c] : cells) {
            gc->ObsStatus_Arr[r][c] = 3;
            if (Obstacle* o = At(r, c); o && (o->m_kind == 3 || o->m_kind == 8) && !o->m_bigObj)
                o->m_matching = true;
        }
        gc->DoObstacle();
    }
    int Credits(int start) const { return start - gc->m_targetCounts[0]; }
    bool MarksDown() const {
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (gc->ObsStatus_Arr[r][c] == 3) return false;
        return true;
    }
    static std::vector<std::pair<int, int>> Block(int r, int c, int w, int h) {
        std::vector<std::pair<int, int>> cells;
        for (int x = r; x < r + w; ++x)
            for (int y = c - h + 1; y <= c; ++y) cells.push_back({x, y});
        return cells;
    }

    GameControl* gc = nullptr;

private:
    int level_ = 0;
};

// One cell hit a pass, with time between passes for every shake and retraction: the hit that
// removes the blocker, and what it credited on the way.
TEST_F(ObstacleHits, EachBlockerGoesOnItsLastHitWithItsCredits) {
    struct Case {
        const char* what;
        std::vector<ObjElement> small, big;
        int goal;
        int hits;     // to remove it; 0: it stays
        int credits;  // after `hits` (or five when it stays)
    };
    const Case cases[] = {
        {"plain box of 3", {Obj(0, 1, 3, 2, 3)}, {}, 6, 3, 1},
        {"coloured box of 2", {Obj(0, 4, 2, 2, 3)}, {}, 19, 2, 1},
        {"stone of 2", {Obj(2, 0, 2, 2, 3)}, {}, 12, 2, 1},
        {"ruler of 4", {Obj(3, 2, 1, 2, 3, "4")}, {}, 20, 3, 1},
        {"ruler of 2", {Obj(3, 2, 1, 2, 3, "2")}, {}, 20, 1, 1},
        {"steel ruler of 3", {Obj(8, 3, 1, 2, 3, "3")}, {}, 32, 2, 1},
        {"macaroon", {Obj(14, 2, 1, 2, 3)}, {}, 52, 2, 1},
        {"toaster", {Obj(1, 1, 5, 2, 3)}, {}, 9, 0, 5},
        {"cookie box", {Obj(1, 2, 5, 2, 3)}, {}, 33, 0, 5},
        {"magic box", {Obj(4, 0, 3, 2, 3)}, {}, 6, 0, 0},
        {"bookcase", {}, {Obj(0, 0, 0, 2, 3)}, 8, 11, 10},
        {"basketball", {}, {Obj(7, 0, 0, 2, 3)}, 37, 7, 6},
        {"fridge", {}, {Obj(1, 0, 0, 2, 3)}, 11, 4, 4},
        {"grass tuft", {}, {Obj(2, 0, 0, 2, 3)}, 13, 5, 1},
        {"trunk", {}, {Obj(3, 0, 0, 2, 3)}, 15, 5, 1},
        {"firework", {}, {Obj(4, 0, 0, 2, 3)}, 24, 8, 8},
        {"chick house", {}, {Obj(5, 0, 0, 2, 3)}, 26, 5, 1},
        {"lamp", {}, {Obj(6, 1, 0, 2, 3)}, 30, 6, 6},
        {"popcorn machine", {}, {Obj(8, 0, 0, 2, 3)}, 6, 4, 0},
        {"cactus", {}, {Obj(9, 0, 0, 2, 3)}, 44, 4, 4},
        {"fruit tree", {}, {Obj(12, 0, 0, 2, 3)}, 48, 15, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (!Open(Level(k.small, k.big, {k.goal, 30}))) return;
        Obstacle* o = At(2, 3);
        ASSERT_NE(o, nullptr);
        const int passes = k.hits ? k.hits : 5;
        for (int i = 0; i < passes; ++i) {
            EXPECT_EQ(At(2, 3), o) << "gone after " << i << " hits";
            Pass({{2, 3}});
            EXPECT_TRUE(MarksDown());
            StepSeconds(0.3f);
        }
        EXPECT_EQ(Credits(30), k.credits);
        if (k.hits) {
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c) EXPECT_NE(At(r, c), o) << "still in " << r << ", " << c;
        } else {
            EXPECT_EQ(At(2, 3), o);
            EXPECT_EQ(o->m_level, o->m_kind == 4 ? 1 : 5);  // the magic box threw once and goes on
        }
    }
}

// A blast marks every cell of a blocker in one pass: blocks that set back their marks take one hit,
// the bookcase takes one a cell, and the fruit tree one a cell until it falls below 5.
TEST_F(ObstacleHits, ABlastOverAWholeBlockerTakesWhatItsMarksAllow) {
    struct Case {
        const char* what;
        ObjElement big;
        int w, h;
        int before;  // level set before the blast
        int after;
        int goal, credits;
    };
    const Case cases[] = {
        {"trunk", Obj(3, 0, 0, 2, 3), 2, 2, 5, 4, 15, 0},
        {"bookcase after its first hit", Obj(0, 0, 0, 2, 3), 2, 2, 11, 7, 8, 4},
        {"fruit tree at 7", Obj(12, 0, 0, 2, 3), 3, 3, 7, 4, 48, 0},
        {"fruit tree in flower", Obj(12, 0, 0, 2, 3), 3, 3, 15, 6, 48, 0},
        {"lamp", Obj(6, 1, 0, 2, 3), 3, 3, 6, 5, 30, 1},
        {"fridge", Obj(1, 0, 0, 2, 3), 2, 2, 4, 3, 11, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (!Open(Level({}, {k.big}, {k.goal, 30}))) return;
        Obstacle* o = At(2, 3);
        ASSERT_NE(o, nullptr);
        o->m_level = k.before;
        Pass(Block(2, 3, k.w, k.h));
        EXPECT_EQ(o->m_level, k.after);
        EXPECT_EQ(Credits(30), k.credits);
        EXPECT_TRUE(MarksDown());
    }
}

// Hits a blocker does not take change nothing but the mark.
TEST_F(ObstacleHits, BlockersThatLetHitsPassKeepTheirLevel) {
    struct Case {
        const char* what;
        ObjElement obj;
        bool big;
        void (*prepare)(Obstacle*);
        int goal;
    };
    const Case cases[] = {
        {"closed toaster", Obj(1, 1, 5, 2, 3), false,
         [](Obstacle* o) { static_cast<LittleObstacle*>(o)->CloseToaster(); }, 9},
        {"shut magic box", Obj(4, 0, 3, 2, 3), false,
         [](Obstacle* o) { static_cast<MagicBox*>(o)->CloseMagicHat(); }, 6},
        {"shut carrot pot", Obj(9, 0, 3, 2, 3), false,
         [](Obstacle* o) { static_cast<CarrotPot*>(o)->Close(); }, 6},
        {"missile", Obj(7, 1, 1, 2, 3, "5"), false, [](Obstacle*) {}, 6},
        {"ruler without its flag", Obj(3, 2, 1, 2, 3, "3"), false, [](Obstacle*) {}, 20},
        {"closing alien", Obj(11, 0, 0, 2, 3), true, [](Obstacle* o) { o->m_closing = true; }, 47},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (!Open(Level(k.big ? std::vector<ObjElement>{} : std::vector{k.obj},
                        k.big ? std::vector{k.obj} : std::vector<ObjElement>{}, {k.goal, 30})))
            return;
        Obstacle* o = At(2, 3);
        ASSERT_NE(o, nullptr);
        k.prepare(o);
        const int level = o->m_level;
        gc->ObsStatus_Arr[2][3] = 3;
        gc->DoObstacle();
        StepSeconds(1);
        EXPECT_EQ(At(2, 3), o);
        EXPECT_EQ(o->m_level, level);
        EXPECT_EQ(Credits(30), 0);
        EXPECT_TRUE(MarksDown());
    }
}

// A ruler marked on all its cells in one pass shortens once; marked again while it retracts, it
// keeps its length.
TEST_F(ObstacleHits, ARulerShortensOnceAPassAndNotWhileItRetracts) {
    if (!Open(Level({Obj(3, 2, 1, 1, 3, "4")}, {}, {20, 30}))) return;
    Obstacle* ruler = At(1, 3);
    ASSERT_NE(ruler, nullptr);
    Pass({{1, 3}, {2, 3}, {3, 3}, {4, 3}});
    EXPECT_EQ(ruler->m_level, 3);
    EXPECT_EQ(At(4, 3), nullptr);  // the far cell is free
    EXPECT_EQ(At(3, 3), ruler);
    Pass({{1, 3}});
    EXPECT_EQ(ruler->m_level, 3);
    EXPECT_FALSE(ruler->m_matching);
    StepSeconds(0.3f);
    Pass({{1, 3}});
    EXPECT_EQ(ruler->m_level, 2);
    EXPECT_EQ(At(3, 3), nullptr);
    EXPECT_EQ(Credits(30), 0);
}

// The cup is poured first: goal 41 counts 0.6 s after the hit, and the board counts the credit as a
// flight until then, so neither the move's end nor the level's end comes meanwhile; once it lands the
// move ends and the board settles.
TEST_F(ObstacleHits, TheCoffeeCreditComesLaterAndHoldsTheBoard) {
    if (!Open(Level({Obj(12, 1, 1, 2, 3)}, {}, {41, 3}))) return;
    ASSERT_TRUE(StepUntil([this] { return gc->IsSettled(); }, 5));
    test::MoveEnds ends;
    // A move whose clear pass hits the machine.
    gc->TakeHold(GameControl::HoldReason::Move);
    gc->ObsStatus_Arr[2][3] = 3;
    gc->DoClear(true);
    EXPECT_EQ(gc->m_flyNum, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Credits(3), 0);
    EXPECT_EQ(gc->m_flyNum, 1);
    EXPECT_EQ(ends.seen["cactus"], 0);
    EXPECT_FALSE(gc->IsSettled());
    StepSeconds(0.15f);
    EXPECT_EQ(Credits(3), 1);
    EXPECT_EQ(gc->m_flyNum, 0);
    EXPECT_EQ(ends.seen["cactus"], 1);
    EXPECT_EQ(At(2, 3)->m_level, 1);
    EXPECT_TRUE(StepUntil([this] { return gc->IsSettled(); }, 5));
}

// A propeller that lands on the machine while another refill is about to settle: its closing step
// finds the credit still on its way and leaves the refill to it, and the credit's landing must then
// settle the board, although the refill's settle step found a closing due and left the board busy.
TEST_F(ObstacleHits, ALandingOnTheCoffeeMachineSettlesOnceTheCreditIsIn) {
    if (!Open(Level({Obj(12, 1, 1, 2, 3)}, {}, {41, 3}))) return;
    ASSERT_TRUE(StepUntil([this] { return gc->IsSettled(); }, 5));
    gc->ClearItem(2, 3, true);
    gc->FillBox();
    EXPECT_TRUE(StepUntil([this] { return gc->IsSettled(); }, 5)) << gc->BusyDump();
    EXPECT_EQ(Credits(3), 1);
    EXPECT_TRUE(gc->m_touchEnble);
}

// Emptying one torpedo floods the torpedoes of its group that touch it, one a step; the cells open
// again. Another group stays.
TEST_F(ObstacleHits, AnEmptiedTorpedoFloodsItsGroup) {
    if (!Open(Level({Obj(6, 1, 1, 1, 3), Obj(6, 1, 1, 2, 3), Obj(6, 1, 1, 2, 4), Obj(6, 2, 1, 3, 3)}, {},
                    {29, 10})))
        return;
    Obstacle* other = At(3, 3);
    ASSERT_NE(other, nullptr);
    At(1, 3)->m_level = 1;
    Pass({{1, 3}});
    EXPECT_EQ(At(1, 3), nullptr);
    EXPECT_NE(At(2, 3), nullptr);  // reached a step later
    EXPECT_EQ(gc->m_flyNum, 2);
    StepSeconds(0.1f);
    for (auto [r, c] : {std::pair{1, 3}, {2, 3}, {2, 4}}) {
        EXPECT_EQ(At(r, c), nullptr);
        EXPECT_EQ(gc->ChessBoard_Arr[r][c], 0);
        EXPECT_EQ(gc->m_iceBroad[r][c].Get(), nullptr);
    }
    EXPECT_EQ(Credits(10), 3);
    EXPECT_EQ(gc->m_flyNum, 0);
    EXPECT_EQ(At(3, 3), other);
    EXPECT_EQ(other->m_level, 5);
}

// A torpedo whose ice tile is gone still goes when it is emptied, and counts.
TEST_F(ObstacleHits, ATorpedoWithoutItsIceTileStillGoes) {
    if (!Open(Level({Obj(6, 1, 1, 2, 3)}, {}, {29, 10}))) return;
    if (GameObject* tile = gc->m_iceBroad[2][3].Get()) engine::Destroy(tile);
    gc->m_iceBroad[2][3] = nullptr;
    At(2, 3)->m_level = 1;
    Pass({{2, 3}});
    EXPECT_EQ(At(2, 3), nullptr);
    EXPECT_EQ(Credits(10), 1);
}

// The one-cell clear of a tool or a landing reaches a multi-cell blocker as that blocker (the two
// families number their kinds alike: a trunk is not a ruler), and a mark whose blocker has gone is
// dropped.
TEST_F(ObstacleHits, OneCellClearsHitWhatIsThere) {
    if (!Open(Level({}, {Obj(3, 0, 0, 2, 3)}, {15, 10}))) return;
    Obstacle* trunk = At(2, 3);
    ASSERT_NE(trunk, nullptr);
    gc->ClearObstacle(3, 2);
    EXPECT_EQ(trunk->m_level, 4);
    EXPECT_EQ(At(3, 2), trunk);
    gc->ObsStatus_Arr[5][5] = 3;
    gc->DoObstacle();
    EXPECT_TRUE(MarksDown());
}

// A key's cell stays shut until the last key of its cupboard goes; then the whole cupboard opens.
TEST_F(ObstacleHits, ACupboardOpensWithItsLastKey) {
    if (!Open(Level({Obj(5, 1, 1, 2, 3), Obj(5, 1, 1, 3, 3)}, {}, {25, 10}))) return;
    ASSERT_NE(gc->m_cupBroad[2][3].Get(), nullptr);
    Pass({{2, 3}});
    EXPECT_EQ(At(2, 3), nullptr);
    EXPECT_EQ(gc->ChessBoard_Arr[2][3], GameControl::__Not_Fill_Create_);
    EXPECT_NE(gc->m_cupBroad[2][3].Get(), nullptr);
    StepSeconds(0.3f);
    Pass({{3, 3}});
    for (int r : {2, 3}) {
        EXPECT_EQ(gc->ChessBoard_Arr[r][3], 0);
        EXPECT_EQ(gc->m_cupBroad[r][3].Get(), nullptr);
    }
    EXPECT_EQ(Credits(10), 2);
}

// A popcorn bag over two cells takes one hit a pass, however many of its cells were marked, and
// leaves both cells at once.
TEST_F(ObstacleHits, APopcornBagTakesOneHitAPassOverItsTwoCells) {
    if (!Open(Level({}, {}, {40, 10}))) return;
    auto prefabs = ABManager::Instance().GetBundle("element_prefabs");
    GameObject* go = prefabs ? prefabs->Instantiate("PopcornBag1", gc->m_obstcaleRoot.Get()) : nullptr;
    ASSERT_NE(go, nullptr);
    auto* bag = go->GetComponent<PopcornBag>();
    ASSERT_NE(bag, nullptr);
    bag->Init(2, 3, 1);
    gc->Obstacle_Arr[2][3] = bag;
    gc->Obstacle_Arr[2][2] = bag;
    Pass({{2, 2}, {2, 3}});
    EXPECT_EQ(bag->m_level, 1);
    EXPECT_TRUE(MarksDown());
    StepSeconds(0.3f);
    Pass({{2, 2}});
    EXPECT_EQ(At(2, 3), nullptr);
    EXPECT_EQ(At(2, 2), nullptr);
}

}  // namespace
