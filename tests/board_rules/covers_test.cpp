// The covers: floors through the clear pass (a tile at 2 broken only by an effect on its cell), grass
// and pink grass hits, cages, jam and roofs taken by one hit each with one credit, the roof edges
// redrawn around a removed roof, the grass a tuft lays, and the spreading grass counted once a cell.
#include <gtest/gtest.h>

#include "../board/BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/Obstacle.h"

using test::Obj;

namespace {

class Covers : public test::BoardWorld {
protected:
    GameControl* Board(const std::string& grid, std::vector<Target> targets, MapData extra = {}) {
        MapData m = test::GridLevel(grid, std::move(targets));
        m.objBoxes.insert(m.objBoxes.end(), extra.objBoxes.begin(), extra.objBoxes.end());
        m.objObstacles = extra.objObstacles;
        m.objFloor = extra.objFloor;
        m.objCage = extra.objCage;
        m.objRubber = extra.objRubber;
        MapManager::ResetForTests();
        GameControl* gc = Build(m, 7);
        if (gc) gc->m_maxShuffles = 0;
        return gc;
    }
    GameControl* Board7(std::vector<Target> targets, MapData extra = {}) {
        return Board(
            ". . . . . . . / . . . . . . . / . . . . . . . / . . . . . . . / . . . . . . . / "
            ". . . . . . . / . . . . . . .",
            std::move(targets), std::move(extra));
    }
    static int Goal(GameControl* gc, int type) {
        for (size_t i = 0; i < gc->m_collectTargets.size(); ++i)
            if (gc->m_collectTargets[i].type == type) return gc->m_targetCounts[i];
        return -1;
    }
    // One clear pass over what is marked, as a move's pass runs it; the pass's end is left out.
    static void Pass(GameControl* gc) { gc->DoClear(false); }
};

TEST_F(Covers, ATileAtTwoIsBrokenOnlyByAnEffectOnItsCell) {
    MapData extra;
    extra.objFloor = {Obj(2, 0, 0, 2, 2)};
    GameControl* gc = Board7({{50, 3}}, extra);
    ASSERT_NE(gc, nullptr);
    Floor* tile = gc->Floor_Arr[2][2].Get();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->m_type, 3);
    ASSERT_EQ(tile->m_level, 2);

    // The piece on it goes in a run: the tile keeps its level.
    ASSERT_NE(gc->ElementAt(2, 2), nullptr);
    gc->ElementAt(2, 2)->m_matching = true;
    Pass(gc);
    EXPECT_EQ(gc->ElementAt(2, 2), nullptr);
    EXPECT_EQ(tile->m_level, 2);

    // A rocket through the row marks the cell and its floor: the tile goes to 1.
    gc->CreateElement(2, 2, 1);
    gc->MatchRow(0, 2, false);
    Pass(gc);
    ASSERT_EQ(gc->Floor_Arr[2][2], tile);
    EXPECT_EQ(tile->m_level, 1);
    EXPECT_EQ(Goal(gc, 50), 3);

    // A later run over it takes it and credits its goal.
    gc->CreateElement(2, 2, 1);
    gc->ElementAt(2, 2)->m_matching = true;
    Pass(gc);
    EXPECT_EQ(gc->Floor_Arr[2][2], nullptr);
    EXPECT_EQ(Goal(gc, 50), 2);
}

TEST_F(Covers, GrassLosesALevelAHitAndPinkGrassLeftAboveNoughtTurnsPlain) {
    struct Case {
        const char* what;
        int type, level;            // the floor as it is before the hit
        int typeAfter, levelAfter;  // level 0: gone
        int goal;
    };
    const Case cases[] = {
        {"grass of 2", 1, 2, 1, 1, 7},       {"grass of 1", 1, 1, 0, 0, 7}, {"pink grass", 2, 1, 0, 0, 27},
        {"pink grass of 2", 2, 2, 1, 1, 27}, {"tile of 1", 3, 1, 0, 0, 50},
    };
    for (const Case& k : cases) {
        MapData extra;
        extra.objFloor = {Obj(0, 0, 2, 1, 1)};
        GameControl* gc = Board7({{k.goal, 3}}, extra);
        ASSERT_NE(gc, nullptr) << k.what;
        Floor* f = gc->Floor_Arr[1][1].Get();
        ASSERT_NE(f, nullptr) << k.what;
        f->m_type = k.type;
        f->m_level = k.level;
        gc->ClearFloor(1, 1);
        if (k.levelAfter == 0) {
            EXPECT_EQ(gc->Floor_Arr[1][1], nullptr) << k.what;
            EXPECT_EQ(Goal(gc, k.goal), 2) << k.what;
        } else {
            ASSERT_EQ(gc->Floor_Arr[1][1], f) << k.what;
            EXPECT_EQ(f->m_type, k.typeAfter) << k.what;
            EXPECT_EQ(f->m_level, k.levelAfter) << k.what;
            EXPECT_EQ(Goal(gc, k.goal), 3) << k.what;
        }
        StepSeconds(0.3f);
    }
}

// A caged piece at the head of a run of four stays, and keeps no claim to the rocket: once its cage
// has gone, the piece clears as a plain piece, and is a centre of matches again.
TEST_F(Covers, ACagedPieceInARunKeepsNoClaimToASpecial) {
    MapData extra;
    extra.objCage = {Obj(0, 0, 1, 0, 0)};
    GameControl* gc = Board(". . . . . / . . . . . / . . . . . / R R R R B", {{7, 3}}, extra);
    ASSERT_NE(gc, nullptr);
    Element* caged = gc->ElementAt(0, 0);
    ASSERT_NE(caged, nullptr);
    gc->MatchAll(true);
    gc->DoClear(true);
    ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled(); }, 5));
    ASSERT_EQ(gc->ElementAt(0, 0), caged);
    EXPECT_FALSE(caged->m_combining);
    gc->ClearCage(0, 0);
    caged->m_matching = true;
    Pass(gc);
    EXPECT_EQ(gc->ElementAt(0, 0), nullptr) << "no rocket made of the old run";
}

TEST_F(Covers, ThePassHitsOnlyTheCagesAndEmptyFloorsThatWereMarked) {
    MapData extra;
    extra.objCage = {Obj(0, 0, 2, 1, 1), Obj(0, 0, 1, 3, 3)};
    extra.objFloor = {Obj(0, 0, 2, 5, 5)};
    GameControl* gc = Board7({{7, 3}}, extra);
    ASSERT_NE(gc, nullptr);
    Cage* twice = gc->Cage_Arr[1][1].Get();
    ASSERT_NE(twice, nullptr);
    ASSERT_NE(gc->Cage_Arr[3][3], nullptr);
    // The grass lies on a cell emptied earlier in the move.
    Element* onGrass = gc->ElementAt(5, 5);
    ASSERT_NE(onGrass, nullptr);
    gc->Element_Arr[5][5] = nullptr;
    engine::Destroy(onGrass->gameObject());

    // A colour ball's mark on a caged piece does not outlive the pass: the cage shields it.
    Element* caged = gc->ElementAt(1, 1);
    ASSERT_NE(caged, nullptr);
    caged->m_matching = caged->m_coloring = true;

    Pass(gc);
    Pass(gc);
    EXPECT_EQ(gc->ElementAt(1, 1), caged);
    EXPECT_FALSE(caged->m_matching || caged->m_coloring);
    EXPECT_EQ(twice->m_level, 2);
    EXPECT_NE(gc->Cage_Arr[3][3], nullptr);
    ASSERT_NE(gc->Floor_Arr[5][5], nullptr);
    EXPECT_EQ(gc->Floor_Arr[5][5]->m_level, 2);

    twice->m_matching = true;
    gc->Cage_Arr[3][3]->m_matching = true;
    gc->Floor_Arr[5][5]->m_matching = true;
    Pass(gc);
    EXPECT_EQ(twice->m_level, 1);
    EXPECT_FALSE(twice->m_matching);
    EXPECT_EQ(gc->Cage_Arr[3][3], nullptr) << "a cage of 1 goes";
    EXPECT_EQ(gc->Floor_Arr[5][5]->m_level, 1);
    Pass(gc);
    EXPECT_EQ(twice->m_level, 1) << "one hit per mark";
}

TEST_F(Covers, JamAndARoofGoWithOneHitAndOneCreditAndTheRoofsAroundAreRedrawn) {
    MapData extra;
    extra.objRubber = {Obj(0, 0, 0, 1, 1), Obj(2, 0, 0, 3, 3), Obj(2, 0, 0, 4, 3), Obj(2, 0, 0, 3, 4)};
    GameControl* gc = Board7({{14, 5}, {38, 5}}, extra);
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->JamBg_Arr[1][1]);
    auto* right = gc->m_roofObjs[4][3]->GetComponent<RoofItem>();
    auto* above = gc->m_roofObjs[3][4]->GetComponent<RoofItem>();
    ASSERT_TRUE(right && above);
    ASSERT_TRUE(right->m_left && above->m_down);

    // Two marks in a row, each applied by the pass's pending-hit step.
    for (int hit = 0; hit < 2; ++hit) {
        gc->ObsStatus_Arr[1][1] = 3;
        gc->ObsStatus_Arr[3][3] = 3;
        gc->DoObstacle();
        EXPECT_EQ(gc->ObsStatus_Arr[1][1], 1);
        EXPECT_EQ(gc->ObsStatus_Arr[3][3], 1);
    }
    EXPECT_FALSE(gc->JamBg_Arr[1][1]);
    EXPECT_FALSE(gc->Roof_Arr[3][3]);
    EXPECT_EQ(gc->m_roofObjs[3][3], nullptr);
    EXPECT_EQ(Goal(gc, 14), 4);
    EXPECT_EQ(Goal(gc, 38), 4);
    EXPECT_FALSE(right->m_left) << "the roof to the right lost its left neighbour";
    EXPECT_FALSE(above->m_down);
    EXPECT_TRUE(gc->Roof_Arr[4][3] && gc->Roof_Arr[3][4]);
}

TEST_F(Covers, AGrassTuftInTheCornerLaysGrassOnTheBoardOnlyAndNotUnderAToaster) {
    // 9 x 11; a tuft anchored at (0, 10) lays on columns 0-2 of rows 8-10.
    std::string grid;
    for (int i = 0; i < 11; ++i) grid += std::string(". . . . . . . . .") + (i < 10 ? " / " : "");
    MapData extra;
    extra.objObstacles = {Obj(1, 1, 0, 1, 9)};                  // a toaster
    extra.objBoxes = {Obj(2, 1, 2, 2, 8)};                      // a vase
    extra.objFloor = {Obj(2, 0, 0, 0, 8), Obj(0, 0, 1, 5, 5)};  // a tile under the grass, grass away
    GameControl* gc = Board(grid, {{7, 2}, {27, 1}}, extra);
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->Row_InMap(), 9);
    ASSERT_EQ(gc->Col_InMap(), 11);
    ASSERT_NE(gc->Obstacle_Arr[1][9], nullptr);
    gc->CreateGrassBg(0, 10);
    gc->UpdateGrassBgTarget();
    int laid = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 11; ++y) {
            Floor* f = gc->Floor_Arr[x][y].Get();
            bool inside = x <= 2 && y >= 8 && !(x == 1 && y == 9);
            if (x == 5 && y == 5) continue;
            EXPECT_EQ(f != nullptr, inside) << x << ", " << y;
            if (!f) continue;
            ++laid;
            EXPECT_EQ(f->m_type, 1) << x << ", " << y;
            EXPECT_EQ(f->m_level, 2) << x << ", " << y;
        }
    EXPECT_EQ(laid, 8);
    // Every floor tile on the board counts for both floor goals.
    EXPECT_EQ(Goal(gc, 7), 9);
    EXPECT_EQ(Goal(gc, 27), 9);
}

TEST_F(Covers, AGrassTuftThatGoesLeavesItsGrassAndTheFloorGoalsRecounted) {
    MapData extra;
    extra.objFloor = {Obj(0, 0, 1, 6, 0)};
    GameControl* gc = Board7({{13, 1}, {7, 1}}, extra);
    ASSERT_NE(gc, nullptr);
    gc->CreateBigObstacle({Obj(2, 0, 0, 2, 4)});  // a tuft over (2, 3)-(3, 4)
    Obstacle* tuft = gc->Obstacle_Arr[2][4].Get();
    ASSERT_NE(tuft, nullptr);
    tuft->m_level = 1;
    gc->ClearBigObstacle(2, 4);
    EXPECT_EQ(gc->Obstacle_Arr[2][4], nullptr);
    EXPECT_EQ(Goal(gc, 13), 0);
    int grass = 0;
    for (int x = 1; x <= 4; ++x)
        for (int y = 2; y <= 5; ++y) grass += gc->Floor_Arr[x][y] && gc->Floor_Arr[x][y]->m_level == 2;
    EXPECT_EQ(grass, 16);
    EXPECT_EQ(Goal(gc, 7), 17) << "the 4 x 4 and the grass already there";
}

TEST_F(Covers, SpreadingGrassIsCountedOnceACellAndNotUnderACage) {
    MapData extra;
    extra.objCage = {Obj(0, 0, 1, 2, 2)};
    GameControl* gc = Board7({{42, 10}}, extra);
    ASSERT_NE(gc, nullptr);
    gc->GrassBg_Arr[0][0] = gc->GrassBg_Arr[1][0] = gc->GrassBg_Arr[2][2] = true;
    gc->DoGrass();
    EXPECT_EQ(Goal(gc, 42), 8);
    gc->DoGrass();
    EXPECT_EQ(Goal(gc, 42), 8);
    EXPECT_TRUE(gc->GrassSp_Arr[0][0]);
    EXPECT_FALSE(gc->GrassSp_Arr[2][2]);
}

}  // namespace
