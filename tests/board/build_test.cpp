// The board model and the level build: coordinates, colour tables, start colours, spawn rules, the
// cells a level file describes, the pieces it places, the goal panel and the refusal of broken files.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/ElementKinds.h"
#include "board/MapGround.h"
#include "engine/Random.h"
#include "engine/ui/Layout.h"

namespace {

using board::Layer;
using test::GridLevel;
using test::Obj;

// Cells are 80 units apart and the board is centred on the origin, so a coordinate is (index -
// (size - 1) / 2) * 80. r runs across the width and c up the height. On a 9 x 11 board cell (0, 0)
// lies at (-4 * 80, -5 * 80) = (-320, -400); an even width puts the centres on half steps, as with
// 8 wide, where -3.5 * 80 = -280.
TEST(BoardModel, CellCentres) {
    struct Case {
        int w, h, r, c;
        float x, y;
    };
    const Case cases[] = {
        {9, 11, 0, 0, -320, -400}, {9, 11, 8, 10, 320, 400}, {8, 11, 0, 0, -280, -400},
        {8, 6, 7, 5, 280, 200},    {1, 1, 0, 0, 0, 0},       {2, 3, 1, 1, 40, 0},
    };
    for (const Case& c : cases) {
        engine::Vec3 p = board::CellCentre(c.w, c.h, c.r, c.c);
        EXPECT_EQ(p.x, c.x) << c.w << "x" << c.h << " (" << c.r << ", " << c.c << ")";
        EXPECT_EQ(p.y, c.y) << c.w << "x" << c.h << " (" << c.r << ", " << c.c << ")";
    }
}

// A colour enters the table three times for each unit of its creator's number, in creator order,
// so a uniform pick from the table is a weighted one: {1, 2} gives six 1s and {6, 1} three 6s.
// Passing true leaves colour 6 out, and a number of 0 adds nothing.
TEST(BoardModel, ColourTables) {
    std::vector<Creator> creators = {{1, 2}, {6, 1}};
    EXPECT_EQ(board::ShowList(creators, false), (std::vector<int>{1, 1, 1, 1, 1, 1, 6, 6, 6}));
    EXPECT_EQ(board::ShowList(creators, true), (std::vector<int>(6, 1)));
    EXPECT_TRUE(board::ShowList({{3, 0}}, false).empty());
}

// Takes each cell as the low corner of a run of three or a 2 x 2 square, so a longer run is found
// through its first three cells. Each bound is tested before the index that needs it.
bool HasRunOrSquare(const Layer<int>& t, int w, int h) {
    for (int r = 0; r < w; ++r)
        for (int c = 0; c < h; ++c) {
            int v = t[r][c];
            // Zero (still to be drawn) and -1 (no colour) are not colours, so neighbours sharing
            // them form no match.
            if (v <= 0) continue;
            if (r + 2 < w && t[r + 1][c] == v && t[r + 2][c] == v) return true;
            if (c + 2 < h && t[r][c + 1] == v && t[r][c + 2] == v) return true;
            if (r + 1 < w && c + 1 < h && t[r + 1][c] == v && t[r][c + 1] == v && t[r + 1][c + 1] == v)
                return true;
        }
    return false;
}

TEST(BoardModel, StartColoursNeverMatch) {
    // Four equal colours against a lopsided table: the second has 30, 15 and 3 entries for colours
    // 1, 2 and 3, so most picks are colour 1 and the draw often has to turn a colour down.
    const std::vector<int> four = board::ShowList({{1, 10}, {2, 10}, {3, 10}, {4, 10}}, true);
    const std::vector<int> three = board::ShowList({{1, 10}, {2, 5}, {3, 1}}, true);
    auto codes = board::FilledLayer(0);
    codes[4][5] = board::kGap;
    codes[0][10] = board::kWall;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::Seed(seed);
        auto types = board::FilledLayer(0);
        // Types and codes must agree as they do after a level build: a cell whose code is not
        // playable carries type -1, while 0 marks a cell the draw has to fill.
        types[4][5] = types[0][10] = -1;
        // Two placed reds that a third must not join.
        types[2][0] = types[3][0] = 1;
        board::DrawStartColours(types, codes, 9, 11, seed % 2 ? four : three);
        ASSERT_FALSE(HasRunOrSquare(types, 9, 11)) << "seed " << seed;
        ASSERT_EQ(types[2][0], 1);
        ASSERT_NE(types[1][0], 1) << "seed " << seed;
        ASSERT_NE(types[4][0], 1) << "seed " << seed;
        // The run check skips zeros, so a draw that left cells unfilled would pass it. This loop
        // closes that gap by asking for a result in each playable cell.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 11; ++c)
                if (codes[r][c] == 0) {
                    ASSERT_NE(types[r][c], 0) << "undrawn cell (" << r << ", " << c << ")";
                }
    }
}

TEST(BoardModel, StartColourWithNothingLeftIsMinusOne) {
    // Three cells in a row and only red to draw from: the third cannot be red.
    auto types = board::FilledLayer(0);
    // The first two cells may both be red, since two in a row are no match. The third would
    // complete the run and the table offers nothing else, so it ends as -1 instead of breaking the
    // rule or drawing without end.
    board::DrawStartColours(types, board::FilledLayer(0), 3, 1, {1, 1, 1});
    EXPECT_EQ(types[0][0], 1);
    EXPECT_EQ(types[1][0], 1);
    EXPECT_EQ(types[2][0], -1);
    // A placed red in the middle: both neighbours are never red together.
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        engine::Random::Seed(seed);
        auto t = board::FilledLayer(0);
        // The placed red is there before either neighbour is drawn, so the first cell may still
        // become red, and then the last may not. Colour 2 is in the table as a way out, so 1 1 2,
        // 2 1 1 and 2 1 2 are all valid results.
        t[1][0] = 1;
        board::DrawStartColours(t, board::FilledLayer(0), 3, 1, board::ShowList({{1, 1}, {2, 1}}, true));
        ASSERT_FALSE(t[0][0] == 1 && t[2][0] == 1) << "seed " << seed;
    }
}

// The rule is the setup entry's kind and the count is its specified text read as a whole number,
// so "35" gives 35. Both "0" and a missing text give -1, not 0.
TEST(BoardModel, SpawnRules) {
    struct Case {
        ObjElement setup;
        int rule, count;
    };
    const Case cases[] = {
        {Obj(2, 0, 0, 0, 0, "0"), 2, -1},  {Obj(5, 0, 0, 1, 0, "3"), 5, 3},    {Obj(1, 0, 0, 2, 0), 1, -1},
        {Obj(4, 0, 0, 3, 0, "35"), 4, 35}, {Obj(17, 0, 0, 8, 10, "1"), 17, 1},
    };
    std::vector<ObjElement> list;
    for (const Case& c : cases) list.push_back(c.setup);
    // The layers start with the values that mean no rule and no count. Cell (5, 5), which no entry
    // names, must still hold them afterwards.
    auto only = board::FilledLayer(0), counts = board::FilledLayer(-1);
    board::ReadSpawnRules(list, only, counts);
    for (const Case& c : cases) {
        EXPECT_EQ(only[c.setup.x][c.setup.y], c.rule) << c.setup.specified;
        EXPECT_EQ(counts[c.setup.x][c.setup.y], c.count) << c.setup.specified;
    }
    EXPECT_EQ(only[5][5], 0);
    EXPECT_EQ(counts[5][5], -1);
}

class LevelBuild : public test::BoardWorld {};

// The level string lists rows from the top, while the second cell index counts from the bottom and
// the first from the left. In this 4 x 3 level the leading ^ is therefore cell (0, 2), not (0, 0).
TEST_F(LevelBuild, CellsGapsSpawnersAndWalls) {
    GameControl* gc = Build(GridLevel("^ . . # / . _ . . / . . . ."));
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->Row_InMap(), 4);
    EXPECT_EQ(gc->Col_InMap(), 3);
    // boradData runs from the top row: the spawner is cell (0, 2), the gap (1, 1), the wall (3, 2).
    EXPECT_EQ(gc->ChessBoard_Arr[0][2], board::kSpawner);
    EXPECT_EQ(gc->ChessBoard_Arr[1][1], board::kGap);
    EXPECT_EQ(gc->ChessBoard_Arr[3][2], board::kWall);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // Colour, piece and code have to tell the same story: code 0 goes with a piece and a
            // drawn type, and the spawner, gap and wall with no piece and type -1.
            bool playable = gc->ChessBoard_Arr[r][c] == 0;
            EXPECT_EQ(gc->ElementAt(r, c) != nullptr, playable) << "(" << r << ", " << c << ")";
            EXPECT_EQ(gc->ElementType_Arr[r][c] == -1, !playable) << "(" << r << ", " << c << ")";
            if (Element* e = gc->ElementAt(r, c)) {
                EXPECT_EQ(e->m_row, r);
                EXPECT_EQ(e->m_col, c);
                EXPECT_EQ(e->transform().localPosition(), gc->GetPoint(r, c));
                EXPECT_EQ(e->m_type, gc->ElementType_Arr[r][c]);
            }
        }
    // Cells outside the level keep their defaults.
    EXPECT_EQ(gc->ChessBoard_Arr[5][5], 0);
    EXPECT_EQ(gc->ElementAt(5, 5), nullptr);
    // The picker has a hidden tile on every playable cell.
    ASSERT_TRUE(gc->m_boardLayer);
    EXPECT_FALSE(gc->m_boardLayer->activeSelf());
    // The layer is inactive, so the search has to be told to include inactive objects. Twelve
    // cells less the spawner, the gap and the wall leave 9 tiles.
    auto tiles = gc->m_boardLayer->GetComponentsInChildren<Board>(true);
    EXPECT_EQ(tiles.size(), 9u);
    // The outline has a corner tile for every corner of the 4 x 3 board.
    EXPECT_EQ(gc->m_mapGround->Tiles().size(), 20u);
    EXPECT_TRUE(gc->m_touchEnble);
    EXPECT_EQ(gc->m_moveText->text, "20");
}

TEST_F(LevelBuild, PlacedPiecesKeepTheirColoursAndTakePartInTheDraw) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        MapManager::ResetForTests();
        // Cell (2, 1) has a red pair on its left and a yellow pair on its right, so either colour
        // there would make a run of three. The draw must look at placed pieces on both sides,
        // including those at higher indices.
        GameControl* gc = Build(GridLevel(". . . . . / R R . Y Y / . . . . ."), 1);
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(gc->ElementAt(0, 1)->m_type, 1);
        EXPECT_EQ(gc->ElementAt(1, 1)->m_type, 1);
        EXPECT_NE(gc->ElementAt(2, 1)->m_type, 1) << "seed " << seed;
        EXPECT_NE(gc->ElementAt(2, 1)->m_type, 2) << "seed " << seed;
        EXPECT_FALSE(HasRunOrSquare(gc->ElementType_Arr, 5, 3)) << "seed " << seed;
    }
}

// Obj takes kind, type, level and then the cell. The file's numbers are not always the piece's
// own: the egg is written as 1, 0, 0 and becomes kind 1, type 10, level 1, the shell's level 5
// becomes 2, and the bag takes its type 4 from the specified text.
TEST_F(LevelBuild, PiecesOfEveryKind) {
    MapData m = GridLevel(". . . . / . . . . / . . . . / . . . .");
    m.objBoxes = {Obj(0, 6, 2, 0, 0), Obj(0, 7, 1, 1, 0),      Obj(0, 7, 2, 2, 0),  Obj(1, 0, 0, 3, 0),
                  Obj(2, 1, 3, 0, 1), Obj(2, 3, 5, 1, 1),      Obj(3, 1, 0, 2, 1),  Obj(3, 2, 0, 3, 1),
                  Obj(4, 0, 2, 0, 2), Obj(5, 0, 0, 1, 2),      Obj(6, 0, 0, 2, 2),  Obj(7, 0, 0, 3, 2),
                  Obj(8, 0, 1, 0, 3), Obj(9, 0, 0, 1, 3, "4"), Obj(10, 0, 7, 2, 3), Obj(12, 0, 0, 3, 3)};
    GameControl* gc = Build(m);
    ASSERT_NE(gc, nullptr);
    struct Case {
        int r, c, kind, type, level;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, -1, -1, 0, "bomb"},  {1, 0, 1, 17, 1, "coin"},    {3, 0, 1, 10, 1, "egg"},
        {0, 1, 2, 1, 3, "vase"},    {1, 1, 2, 3, 2, "shell"},    {2, 1, 3, 1, 0, "chick"},
        {3, 1, 3, 2, 0, "monster"}, {0, 2, 4, 0, 2, "pig"},      {1, 2, 5, 0, 3, "ring box"},
        {2, 2, 6, 0, 2, "pot"},     {3, 2, 7, 0, 2, "rock"},     {0, 3, 8, 0, 1, "oven"},
        {1, 3, 9, 4, 3, "bag"},     {2, 3, 10, 0, 2, "lantern"}, {3, 3, 12, 1, 2, "honey"},
    };
    for (const Case& c : cases) {
        Element* e = gc->ElementAt(c.r, c.c);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->m_kind, c.kind) << c.what;
        EXPECT_EQ(e->m_type, c.type) << c.what;
        EXPECT_EQ(e->m_level, c.level) << c.what;
    }
    EXPECT_EQ(gc->ElementAt(0, 0)->m_specialType, SpecialType::Area_Clear);
    EXPECT_NE(dynamic_cast<ChickElement*>(gc->ElementAt(2, 1)), nullptr);
    EXPECT_NE(dynamic_cast<MonsterElment*>(gc->ElementAt(3, 1)), nullptr);
    EXPECT_NE(dynamic_cast<OvenElement*>(gc->ElementAt(0, 3)), nullptr);
    EXPECT_FALSE(gc->ElementAt(0, 3)->m_closing);  // close flag 1 starts open
    EXPECT_EQ(gc->m_curNutNums, 2);
    EXPECT_EQ(gc->m_existNutNums, 2);
    // A coin of level 2 leaves its cell empty for the spawner.
    EXPECT_EQ(gc->ElementAt(2, 0), nullptr);
    EXPECT_EQ(gc->Status_Arr[2][0], 0);
    // Pieces of other kinds than plain take no drawn colour.
    EXPECT_EQ(gc->ElementType_Arr[3][0], -1);
}

TEST_F(LevelBuild, SpawnRulesAndExits) {
    MapData m = GridLevel(". . . / . . . / . . .");
    // These cells are plain playable ones, not spawner codes: a rule is stored by the position its
    // entry names, whatever the cell's code.
    m.objSetup = {Obj(2, 0, 0, 0, 2, "0"), Obj(5, 0, 0, 1, 2, "3"), Obj(1, 0, 0, 2, 2)};
    m.objTp = {Obj(0, 2, 0, 0, 0), Obj(0, 1, 0, 1, 0)};
    GameControl* gc = Build(m);
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->Only_Arr[0][2], 2);
    EXPECT_EQ(gc->OnlySpecified_Arr[0][2], -1);
    EXPECT_EQ(gc->Only_Arr[1][2], 5);
    EXPECT_EQ(gc->OnlySpecified_Arr[1][2], 3);
    EXPECT_EQ(gc->Only_Arr[2][2], 1);
    EXPECT_EQ(gc->OnlySpecified_Arr[2][2], -1);
    EXPECT_EQ(gc->NutEnd_Arr[0][0], 1);
    EXPECT_EQ(gc->NutEnd_Arr[1][0], 0);  // only type 2 is an exit
}

// The panel has four fixed boxes. The number of goals picks the grid's cell size and spacing,
// goals fill the boxes in file order, and the boxes left over are switched off. Both count lists
// start from the goal's number.
TEST_F(LevelBuild, GoalPanel) {
    struct Case {
        std::vector<Target> goals;
        float cell, spacing;
    };
    const Case cases[] = {
        {{{1, 10}}, 71, 14},
        {{{1, 10}, {3, 12}}, 68, 20},
        {{{1, 10}, {3, 12}, {10, 4}}, 65, 12},
        {{{1, 10}, {2, 12}, {3, 4}, {4, 5}}, 60, 14},  // four goals keep the scene's own layout
    };
    int level = 1;
    for (const Case& c : cases) {
        GameControl* gc = Build(GridLevel(". . . / . . . / . . .", c.goals), level++);
        ASSERT_NE(gc, nullptr);
        ASSERT_EQ(gc->m_targetNum, int(c.goals.size()));
        auto* grid = gc->m_targetBg->GetComponent<engine::GridLayoutGroup>();
        EXPECT_EQ(grid->cellSize.x, c.cell) << c.goals.size() << " goals";
        EXPECT_EQ(grid->spacing.x, c.spacing) << c.goals.size() << " goals";
        for (size_t i = 0; i < 4; ++i) {
            engine::Image* box = gc->m_targetBox[i].Get();
            bool used = i < c.goals.size();
            EXPECT_EQ(box->gameObject()->activeSelf(), used) << i;
            if (!used) continue;
            EXPECT_EQ(box->sprite->name(), "target/" + std::to_string(c.goals[i].type));
            EXPECT_EQ(gc->m_targeText[i]->text, std::to_string(c.goals[i].num));
            EXPECT_EQ(gc->m_targetCounts[i], c.goals[i].num);
            EXPECT_EQ(gc->m_targetCounts2[i], c.goals[i].num);
        }
    }
}

// Each case spoils one thing in a good level, and the error must name that field. A refusal still
// leaves a live GameControl, but one with no pieces and with touch off, so callers cannot take a
// non-null board as proof of a playable level.
TEST_F(LevelBuild, BrokenLevelsAreRefused) {
    struct Case {
        const char* field;
        std::function<void(MapData&)> spoil;
    };
    // Several values lie just past one accepted elsewhere in these tests: width 10 after 9, height
    // 12 after 11, spawn rule 18 after 17. Indices in the messages count from 0, and a wider board
    // with unchanged boradData must be reported as a width problem, not as a wrong cell count.
    const Case cases[] = {
        {"width", [](MapData& m) { m.width = 10; }},
        {"height", [](MapData& m) { m.height = 12; }},
        {"boradData", [](MapData& m) { m.boradData.pop_back(); }},
        {"boradData[4]", [](MapData& m) { m.boradData[4] = -7; }},
        {"groundData[0]", [](MapData& m) { m.groundData[0] = -2; }},
        {"creators", [](MapData& m) { m.creators.clear(); }},
        {"creators",
         [](MapData& m) {
             // With colour 6 left out of the start table, a level whose only creator is 6 has no
             // colour to start with, so it is refused just like one with no creators.
             m.creators = {{6, 10}};
         }},
        {"creators[1].k", [](MapData& m) { m.creators[1].k = 13; }},
        {"targets[0].type", [](MapData& m) { m.targets[0].type = 39; }},
        {"targets", [](MapData& m) { m.targets.assign(5, Target(1, 3)); }},
        {"objBoxes[0].kind", [](MapData& m) { m.objBoxes = {Obj(14, 0, 0, 0, 0)}; }},
        {"objBoxes[0].type", [](MapData& m) { m.objBoxes = {Obj(0, 9, 0, 0, 0)}; }},
        {"objBoxes[0].level", [](MapData& m) { m.objBoxes = {Obj(0, 6, 5, 0, 0)}; }},
        {"objBoxes[0]: cell (3, 0) is off the board", [](MapData& m) { m.objBoxes = {Obj(1, 0, 0, 3, 0)}; }},
        {"objBoxes[1]: cell (0, 0) already holds",
         [](MapData& m) {
             // Each piece would be fine alone; the later entry is blamed, hence index 1.
             m.objBoxes = {Obj(1, 0, 0, 0, 0), Obj(7, 0, 0, 0, 0)};
         }},
        {"objBoxes[0]: cell (1, 1) is not playable", [](MapData& m) { m.objBoxes = {Obj(1, 0, 0, 1, 1)}; }},
        {"objSetup[0].kind", [](MapData& m) { m.objSetup = {Obj(18, 0, 0, 0, 0)}; }},
        {"objSetup[0].specified", [](MapData& m) { m.objSetup = {Obj(2, 0, 0, 0, 0, "two")}; }},
        {"objTp[0]", [](MapData& m) { m.objTp = {Obj(0, 2, 0, -1, 0)}; }},
        {"move", [](MapData& m) { m.move = 0; }},
    };
    int level = 1;
    for (const Case& c : cases) {
        MapData m = GridLevel(". . . / . _ . / . . .");
        c.spoil(m);
        // Without this an error logged by an earlier case could satisfy the check below.
        log().Clear();
        GameControl* gc = Build(m, level);
        std::string want = "level " + std::to_string(level) + " cannot be played: " + c.field;
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, want)) << want;
        EXPECT_FALSE(GameControl::CanStartLevel(level)) << c.field;
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(PieceCount(gc), 0) << c.field;
        EXPECT_FALSE(gc->m_touchEnble) << c.field;
        ++level;
    }
    // A level without a file is refused too.
    log().Clear();
    // The log was just cleared and nothing is built here, so the error comes from CanStartLevel
    // itself, which reports its reason as well as returning false.
    EXPECT_FALSE(GameControl::CanStartLevel(99));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "level 99"));
}

// A code above 0 is a playable cell the level file may hold: it gets its start piece, but nothing is
// swapped into it and no refill reaches it.
TEST_F(LevelBuild, CodesAboveZeroArePlayableCellsOutOfTheRefill) {
    MapData m = GridLevel(". . . / . . . / . . .");
    for (int code : {1, 7, 250}) {
        // CellIndex turns a cell into its place in boradData, which starts at the top row: on this
        // 3 x 3 level (1, 0) is 2 * 3 + 1 = 7. The loop ends with 250 in the cell, and the build
        // below relies on that.
        m.boradData[size_t(m.CellIndex(1, 0))] = code;
        EXPECT_FALSE(board::LevelProblem(m)) << code;
    }
    m.boradData[size_t(m.CellIndex(0, 0))] = -4;  // names nothing
    EXPECT_TRUE(board::LevelProblem(m));
    // Cell (0, 0) has to be playable again, or the build below would be refused and the checks on
    // code 250 would see no pieces.
    m.boradData[size_t(m.CellIndex(0, 0))] = 0;
    GameControl* gc = Build(m);
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->ChessBoard_Arr[1][0], 250);
    EXPECT_NE(gc->ElementAt(1, 0), nullptr);
    EXPECT_FALSE(gc->IsFillable(1, 0));
    // The cell below (1, 1) is (1, 0), the one with code 250. A negative x is the answer for no
    // piece to swap with, although a piece stands there.
    EXPECT_LT(gc->GetElementByDirection(1, 1, Direction::Down).x, 0);
    EXPECT_TRUE(gc->m_touchEnble);
}

TEST_F(LevelBuild, DestroyedPieceReadsEmpty) {
    GameControl* gc = Build(GridLevel(". . . / . . ."));
    ASSERT_NE(gc, nullptr);
    Element* e = gc->ElementAt(1, 1);
    ASSERT_NE(e, nullptr);
    engine::Destroy(e->gameObject());
    EXPECT_EQ(gc->ElementAt(1, 1), nullptr);  // at once, though the object lives to the frame's end
    StepFrames(1);
    // The array entry is read directly here, without ElementAt. It turns false once the frame has
    // removed the object, though the test never clears the entry itself.
    EXPECT_FALSE(gc->Element_Arr[1][1]);
    // The board itself reads as gone once its scene is.
    engine().RegisterScene("Empty", [](engine::Scene&) {});
    engine().LoadScene("Empty");
    EXPECT_EQ(GameControl::Instance.Get(), nullptr);
}

// The expected numbers fit twice the width over the height for the screen scale: 2 * 1080 / 2400 =
// 0.9 and 2 * 1080 / 1920 = 1.125. The top bar takes that value but stops at 1, and the board root
// is 0.98 * 0.9 = 0.882 on the tall screen and 1 on the other. The touch scale fits the larger of
// 720 / width and 1440 / height.
TEST_F(LevelBuild, ScreenFit) {
    struct Case {
        int w, h;
        float screenScale, rootScale, touchScale, barScale;
    };
    const Case cases[] = {
        {1080, 2400, 0.9f, 0.882f, 720.0f / 1080, 0.9f},
        {1080, 1920, 1.125f, 1, 0.75f, 1},
    };
    WriteLevel(1, GridLevel(". . . / . . ."));
    for (const Case& c : cases) {
        // The size is set before the level is opened, so each board works out its scales for the
        // new screen; the level file is written once and opened for both sizes.
        engine::Screen::SetSize(c.w, c.h);
        GameControl* gc = Open(1);
        ASSERT_NE(gc, nullptr);
        EXPECT_FLOAT_EQ(gc->m_screenScale(), c.screenScale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(gc->m_touchScale(), c.touchScale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(gc->m_elementRoot->transform.localScale.x, c.rootScale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(gc->m_mapGround->transform().localScale.y, c.rootScale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(gc->m_topBg->transform.localScale.x, c.barScale) << c.w << "x" << c.h;
    }
}

}  // namespace
