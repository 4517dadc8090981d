// The level build of blockers, covers, frames and roofs on small inline levels: which cells each
// blocker covers, how its art lies, the frames of cupboard and ice groups, the bookkeeping counts,
// and the level check that refuses lists reaching off the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/ElementKinds.h"
#include "board/MapGround.h"
#include "board/Obstacle.h"

namespace {

using engine::GameObject;
using test::GridLevel;
using test::Obj;
using Cells = std::set<std::pair<int, int>>;

// A w x h level of open cells.
MapData OpenLevel(int w, int h, std::vector<Target> targets = {{1, 10}}) {
    // Cells of a row are separated by spaces and rows by a slash, with no slash after the last
    // row: OpenLevel(2, 2) gives ". . / . . ". A trailing slash would ask the grid reader for one
    // more, empty row.
    std::string grid;
    for (int i = 0; i < h; ++i) {
        for (int x = 0; x < w; ++x) grid += ". ";
        if (i + 1 < h) grid += "/ ";
    }
    return GridLevel(grid, std::move(targets));
}

class ObstacleBuild : public test::BoardWorld {
protected:
    // The work sits in a void helper because gtest's fatal assertions return from the function
    // they stand in and so cannot be used directly in a constructor.
    ObstacleBuild() { StandInTemplates(); }

    // Blocker templates the bundle does not hold yet get a bare object with the blocker's class, so
    // the build can be watched whatever art has landed.
    static void StandInTemplates() {
        auto bundle = ABManager::Instance().GetBundle("element_prefabs");
        ASSERT_TRUE(bundle);
        StandIn<LittleObstacle>(*bundle, "LittleObstacle");
        StandIn<RulerObs>(*bundle, "Ruler");
        StandIn<SteelRulerObs>(*bundle, "SteelRuler");
        StandIn<MissileObs>(*bundle, "MissileObs");
        StandIn<MacaroonBg>(*bundle, "MacaroonBg");
        StandIn<MacaroonObs>(*bundle, "MacaroonObs");
        StandIn<CurtainWindow>(*bundle, "CurtainRoot");
        StandIn<BookCabinetObs>(*bundle, "book_cabinet");
        StandIn<RefrigeratorObs>(*bundle, "refrigerator");
        StandIn<GrassObs>(*bundle, "caopi");
        StandIn<TrunkObs>(*bundle, "trunk");
        StandIn<FireworkObs>(*bundle, "FireworkObs");
        StandIn<ChickHouseObs>(*bundle, "chick_house");
        StandIn<LampObs>(*bundle, "LampObs");
        StandIn<BasketBallObs>(*bundle, "basketball");
        StandIn<PopcornMachine>(*bundle, "PopcornMachine");
        StandIn<CactusObs>(*bundle, "CactusObs");
        StandIn<AlienObs>(*bundle, "AlienObs");
        StandIn<FlowerFruitObs>(*bundle, "FlowerFruit");
    }
    template <class T>
    static void StandIn(engine::AssetBundle& bundle, const char* asset) {
        if (bundle.Contains(asset)) return;
        // The factory runs later, whenever the template is instantiated, and keeps just the
        // pointer to the name. Pass string literals, as the calls above do; a temporary buffer
        // would be gone by then.
        bundle.AddTemplate(asset, [asset](GameObject* parent) {
            GameObject* go = GameObject::CreateUI(asset, parent);
            go->transform.SetSizeDelta({80, 80});
            go->AddComponent<T>();
            return go;
        });
    }

    // Collects the cells whose Obstacle_Arr entry is set, as (x, y) pairs. Despite its name, r
    // runs along x: a ruler going right from (1, 4) appears as (1, 4), (2, 4), (3, 4). The second
    // index grows upwards.
    static Cells Occupied(GameControl* gc) {
        Cells cells;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (gc->Obstacle_Arr[r][c]) cells.insert({r, c});
        return cells;
    }
};

TEST_F(ObstacleBuild, RulersAndMissilesLieByDirection) {
    struct Case {
        const char* what;
        ObjElement obj;
        Cells cells;
        // The art's offset from the centre of the entry's cell, in board units, and its turn about
        // z in degrees.
        float artX, artY, turn;
        int purple;  // m_jumpTargetNum after the build
    };
    // A ruler's type is its direction (1 left, 2 right, 3 up, 4 down) and its text is a length
    // that counts the head: "3" going right from (1, 4) ends at (3, 4). Its art starts 38 units
    // back from the direction of growth. A missile covers two cells whatever its text says; its
    // level is the direction (1 up, 2 down, 3 left, 4 right), its type the colour and its text the
    // count.
    const Case cases[] = {
        {"ruler right", Obj(3, 2, 1, 1, 4, "3"), {{1, 4}, {2, 4}, {3, 4}}, -38, 0, 0, 0},
        {"ruler left", Obj(3, 1, 1, 4, 2, "2"), {{4, 2}, {3, 2}}, 38, 0, 180, 0},
        {"ruler up", Obj(3, 3, 1, 0, 1, "4"), {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, 0, -38, 90, 0},
        {"steel ruler down", Obj(8, 4, 1, 5, 5, "3"), {{5, 5}, {5, 4}, {5, 3}}, 0, 38, -90, 0},
        {"ruler head without a length", Obj(3, 2, 1, 1, 4), {}, -38, 0, 0, 0},
        {"purple missile up", Obj(7, 5, 1, 2, 2, "4"), {{2, 2}, {2, 3}}, 0, 0, 0, 4},
        {"missile down", Obj(7, 1, 2, 2, 2, "3"), {{2, 2}, {2, 1}}, 0, 0, 180, 0},
        {"missile left", Obj(7, 2, 3, 2, 2, "3"), {{2, 2}, {1, 2}}, 0, 0, 90, 0},
        {"missile right", Obj(7, 3, 4, 2, 2, "3"), {{2, 2}, {3, 2}}, 0, 0, -90, 0},
        {"purple missile without a count", Obj(7, 5, 1, 2, 2), {{2, 2}, {2, 3}}, 0, 0, 0, 0},
    };
    int level = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapData m = OpenLevel(6, 6);
        // A ruler's other entries are written by the editor too; only the head makes a ruler.
        m.objObstacles = {c.obj};
        // The extra entry has level 2, which for a ruler means it is no head and must leave
        // nothing at (0, 0). Missiles are left out because their level is a direction, so the same
        // entry would make a second missile.
        if (c.obj.kind != 7) m.objObstacles.push_back(Obj(c.obj.kind, c.obj.type, 2, 0, 0, c.obj.specified));
        GameControl* gc = Build(m, level++);
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(Occupied(gc), c.cells);
        // Searching the object tree as well as the cell array matters for the ruler without a
        // length: it covers no cell, yet its object is still placed, so Occupied alone would not
        // see it.
        auto placed = gc->gameObject()->GetComponentsInChildren<Obstacle>();
        ASSERT_EQ(placed.size(), 1u);
        Obstacle* obs = placed[0];
        for (auto [r, c2] : c.cells) EXPECT_EQ(gc->Obstacle_Arr[r][c2].Get(), obs);
        engine::Vec3 at = obs->transform().localPosition() - gc->GetPoint(c.obj.x, c.obj.y);
        EXPECT_FLOAT_EQ(at.x, c.artX);
        EXPECT_FLOAT_EQ(at.y, c.artY);
        EXPECT_FLOAT_EQ(obs->transform().localEulerAngles.z, c.turn);
        // Of these cases just the purple missile with a count adds to the number, and it adds its
        // whole count: 4 for "4". The red missiles with "3" add nothing, nor does a purple one
        // with no text.
        EXPECT_EQ(gc->m_jumpTargetNum, c.purple);
        if (c.obj.kind == 7) {
            EXPECT_EQ(gc->m_missileList.size(), 1u);
        } else if (!c.cells.empty()) {
            // The build stores the length as the ruler's level, so a ruler of 4 cells starts at
            // level 4, and it keeps the direction in m_type. The ruler without a length is passed
            // over here.
            EXPECT_EQ(obs->m_level, int(c.cells.size()));
            EXPECT_EQ(obs->m_type, c.obj.type);
        }
    }
}

// Works on two kinds of group at once: cupboard cells at the bottom left and a 2 x 2 ice board
// further up. The cupboard's second group touches the first, which proves that frames are split by
// group number and not by kind alone.
TEST_F(ObstacleBuild, CupboardAndIceFramesOutlineTheirGroups) {
    MapData m = OpenLevel(5, 4);
    m.objObstacles = {
        // A cupboard L of group 1, and a cell of group 2 beside it.
        Obj(5, 1, 0, 0, 0),
        Obj(5, 1, 0, 1, 0),
        Obj(5, 1, 0, 0, 1),
        Obj(5, 2, 0, 2, 0),
        // A square ice board.
        Obj(6, 1, 0, 2, 2),
        Obj(6, 1, 0, 3, 2),
        Obj(6, 1, 0, 2, 3),
        Obj(6, 1, 0, 3, 3),
    };
    GameControl* gc = Build(m);
    ASSERT_NE(gc, nullptr);
    struct Case {
        int r, c;
        bool ice;
        // One decimal digit for each neighbour of the same group: 1 right, 10 above, 100 left,
        // 1000 below. Cell (0, 0) has group mates to the right and above, so 1 + 10 = 11; (3, 3)
        // has them to the left and below, so 100 + 1000 = 1100.
        int index;
        // A side is drawn where the index has no digit for it. For 11 the right and top sides are
        // off, and the left and bottom ones are on.
        bool right, top, left, bottom;  // the sides drawn
        // The corner is needed where the right and upper neighbours belong to the group but the
        // diagonal cell between them does not. Ice cell (2, 2) has the same index 11 as (0, 0),
        // but (3, 3) is in its group, so its corner stays hidden.
        bool corner;                    // the inner corner drawn
    };
    const Case cases[] = {
        {0, 0, false, 11, false, false, true, true, true},   // (1, 1) is not of the group
        {1, 0, false, 100, true, true, false, true, false},  // group 2 to its right does not count
        {0, 1, false, 1000, true, true, true, false, false},
        {2, 0, false, 0, true, true, true, true, false},
        {2, 2, true, 11, false, false, true, true, false},
        {3, 2, true, 110, true, false, false, true, false},
        {2, 3, true, 1001, false, true, true, false, false},
        {3, 3, true, 1100, true, true, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("(" + std::to_string(k.r) + ", " + std::to_string(k.c) + ")");
        // The group number comes from the ground map the build filled, not from the case table, so
        // a cell that was never entered in the map would show up as a wrong index or type below.
        int group = k.ice ? gc->m_iceGrouds[k.r][k.c] : gc->m_cupGrouds[k.r][k.c];
        EXPECT_EQ(k.ice ? gc->GetIceIndex(k.r, k.c, group) : gc->GetCupIndex(k.r, k.c, group), k.index);
        GameObject* frame = (k.ice ? gc->m_iceBroad : gc->m_cupBroad)[k.r][k.c].Get();
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->childCount(), 5);
        // The frame's children have a fixed order that the build relies on: right, top, left,
        // bottom, then the inner corner as child 4. Reordering them in the template would light
        // the wrong sides.
        const bool sides[] = {k.right, k.top, k.left, k.bottom};
        for (int s = 0; s < 4; ++s) EXPECT_EQ(frame->GetChild(s)->activeSelf(), sides[s]) << "side " << s;
        EXPECT_EQ(frame->GetChild(4)->activeSelf(), k.corner);
        // Frames lie under the pieces.
        EXPECT_EQ(frame->parent(), gc->m_elementRoot.Get());
        // Four cupboard cells and four ice cells make eight frames, which must take sibling
        // indices 0 to 7. A frame with a higher index would be drawn over some other child of the
        // same root.
        EXPECT_LT(frame->siblingIndex(), 8);
        EXPECT_FLOAT_EQ(frame->transform.localScale.x, 0.572f);
        // Each cell of a group holds its key or torpedo.
        Obstacle* obs = gc->Obstacle_Arr[k.r][k.c].Get();
        ASSERT_NE(obs, nullptr);
        EXPECT_EQ(obs->m_kind, k.ice ? obstacle_kind::IceTorpedo : obstacle_kind::CupKey);
        EXPECT_EQ(obs->m_type, group);
        // The two kinds hang under different roots: a torpedo under the blocker root, a key under
        // the same root as the pieces and the frames.
        EXPECT_EQ(obs->gameObject()->parent(), k.ice ? gc->m_obstcaleRoot.Get() : gc->m_elementRoot.Get());
    }
}

TEST_F(ObstacleBuild, EveryCellOfAFootprintHoldsTheOneBlocker) {
    struct Case {
        int kind, w, h;
    };
    // Width and height in cells for each kind. Kind 10 is absent because it builds a jelly duck,
    // which is a piece and leaves Obstacle_Arr empty; it has its own test below.
    const Case cases[] = {{0, 2, 2}, {1, 2, 2}, {2, 2, 2}, {3, 2, 2}, {4, 2, 2},  {5, 2, 2},
                          {6, 3, 3}, {7, 2, 2}, {8, 2, 2}, {9, 2, 2}, {11, 3, 2}, {12, 3, 3}};
    int level = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        MapData m = OpenLevel(5, 5);
        m.objBigObstacles = {Obj(k.kind, 1, 0, 1, 3)};
        GameControl* gc = Build(m, level++);
        ASSERT_NE(gc, nullptr);
        Obstacle* obs = gc->Obstacle_Arr[1][3].Get();
        ASSERT_NE(obs, nullptr);
        EXPECT_EQ(obs->m_kind, k.kind);
        Cells want;
        // The entry's cell is the block's top-left corner, so the block grows right in x and down
        // in y. From (1, 3) a 3 x 2 block covers x 1 to 3 and y 2 to 3. All its cells must point
        // to the same object, and none may hold a piece.
        for (int r = 1; r < 1 + k.w; ++r)
            for (int c = 3 - k.h + 1; c <= 3; ++c) {
                want.insert({r, c});
                EXPECT_EQ(gc->Obstacle_Arr[r][c].Get(), obs);
                EXPECT_EQ(gc->ElementAt(r, c), nullptr) << "a piece under the blocker";
            }
        EXPECT_EQ(Occupied(gc), want);
        // The object itself stands at its anchor cell's centre whatever its size, not at the
        // middle of the block.
        EXPECT_EQ(obs->transform().localPosition(), gc->GetPoint(1, 3));
    }
}

// Calls the two list builders straight on a finished board, going round the level check that would
// refuse such lists. The builders have to clip by themselves, or they would write outside the cell
// arrays.
TEST_F(ObstacleBuild, ListsBuiltDirectlyNeverReachOffTheBoard) {
    GameControl* gc = Build(OpenLevel(5, 5));
    ASSERT_NE(gc, nullptr);
    // A lamp hanging over the bottom-right corner and a ruler running off the right edge.
    gc->CreateBigObstacle({Obj(6, 1, 0, 3, 1)});
    EXPECT_EQ(Occupied(gc), (Cells{{3, 0}, {3, 1}, {4, 0}, {4, 1}}));
    // The ruler of length 6 from (2, 4) would run to x = 7 and must stop at x = 4. The missile at
    // (4, 3) points right, so its second cell (5, 3) lies outside and it holds just its own.
    gc->CreateObstacle({Obj(3, 2, 1, 2, 4, "6"), Obj(7, 1, 4, 4, 3, "2")});
    EXPECT_EQ(gc->Obstacle_Arr[4][4]->m_kind, obstacle_kind::Ruler);
    EXPECT_EQ(gc->Obstacle_Arr[4][3]->m_kind, obstacle_kind::Missile);
}

TEST_F(ObstacleBuild, AMissingTemplateIsLoggedOnceAndItsBlockersLeftOut) {
    GameControl* gc = Build(OpenLevel(5, 5));
    ASSERT_NE(gc, nullptr);
    // Takes away the shared template after the level is built, so the direct call below runs
    // without it. The log is then cleared so that the count covers that call alone.
    gc->m_obstcle = nullptr;
    log().Clear();
    // The first three entries all need the missing template, the cupboard for its key, yet a
    // single error is expected. The missile points up from (3, 0), which leaves (3, 0) and (3, 1)
    // as the occupied cells.
    gc->CreateObstacle({Obj(0, 1, 2, 0, 0), Obj(2, 0, 1, 1, 0), Obj(5, 1, 0, 2, 0), Obj(7, 1, 1, 3, 0, "2")});
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no small-blocker template"));
    // The cupboard keeps its frame and the missile its own template.
    EXPECT_NE(gc->m_cupBroad[2][0].Get(), nullptr);
    EXPECT_EQ(Occupied(gc), (Cells{{3, 0}, {3, 1}}));
}

// A duck lies in the piece array over its whole 2 x 2 block, while the blocker array stays empty
// there. Code that looks for it through Obstacle_Arr will not find it.
TEST_F(ObstacleBuild, JellyDucksAndChickHouses) {
    MapData m = OpenLevel(5, 5, {{18, 5}});
    // The house stands between the two ducks in the list on purpose: the ducks are still numbered
    // 0 and 1, so the number counts ducks and is not the position in the list.
    m.objBigObstacles = {Obj(10, 0, 0, 0, 4), Obj(5, 0, 0, 0, 1), Obj(10, 0, 0, 3, 1)};
    GameControl* gc = Build(m);
    ASSERT_NE(gc, nullptr);
    // Each house brings out three of the five chicks itself.
    EXPECT_EQ(gc->m_remainNutNums, 2);
    const std::pair<int, int> anchors[] = {{0, 4}, {3, 1}};
    for (int n = 0; n < 2; ++n) {
        auto [x, y] = anchors[n];
        auto* duck = dynamic_cast<JellyDuck*>(gc->ElementAt(x, y));
        ASSERT_NE(duck, nullptr) << "duck " << n;
        EXPECT_EQ(duck->m_type, n);
        EXPECT_EQ(duck->m_kind, 10001);
        for (int r = x; r <= x + 1; ++r)
            for (int c = y - 1; c <= y; ++c) {
                EXPECT_EQ(gc->ElementAt(r, c), duck);
                EXPECT_EQ(gc->Obstacle_Arr[r][c].Get(), nullptr);
            }
    }
}

TEST_F(ObstacleBuild, CoversWindowsAndRoofs) {
    MapData m = OpenLevel(5, 5);
    m.objObstacles = {Obj(14, 1, 2, 4, 4)};  // a macaroon on its track
    // The kind of a floor entry picks the cover: 0 gives floor type 1 and 2 gives type 3, while 1
    // is grass, which goes to its own arrays and leaves Floor_Arr empty.
    m.objFloor = {Obj(0, 0, 2, 0, 4), Obj(1, 0, 0, 1, 4), Obj(2, 0, 5, 2, 4)};
    // Kind 0 is a cage with its level. Kind 1 is the macaroon's track, whose level is read as the
    // direction, so 3 arrives as m_direction 3.
    m.objCage = {Obj(0, 0, 2, 3, 3), Obj(1, 0, 3, 4, 4)};
    // Kind 0 is jam, 2 a roof tile and 1 a window cell, whose level is the window's id. The two
    // cells with id 3 form one window, and the description stands on the first of them alone.
    m.objRubber = {Obj(0, 0, 0, 4, 0),
                   Obj(2, 0, 0, 0, 0),
                   Obj(2, 0, 0, 1, 0),
                   Obj(2, 0, 0, 0, 1),
                   Obj(1, 0, 3, 2, 2, "RED:4:2:1"),
                   Obj(1, 0, 3, 3, 2),
                   Obj(1, 0, 4, 0, 2, "PINK:6:1:1")};
    GameControl* gc = Build(m);
    ASSERT_NE(gc, nullptr);

    EXPECT_EQ(gc->Floor_Arr[0][4]->m_type, 1);
    EXPECT_EQ(gc->Floor_Arr[0][4]->m_level, 2);
    EXPECT_EQ(gc->Floor_Arr[1][4].Get(), nullptr);
    EXPECT_TRUE(gc->GrassBg_Arr[1][4] && gc->GrassSp_Arr[1][4]);
    EXPECT_TRUE(gc->m_grassGround->gameObject()->activeSelf());
    EXPECT_EQ(gc->Floor_Arr[2][4]->m_type, 3);
    EXPECT_EQ(gc->Floor_Arr[2][4]->m_level, 2) << "a tile floor is always laid at 2";
    EXPECT_EQ(gc->Cage_Arr[3][3]->m_level, 2);
    auto* track = gc->m_macaroonBgs[4][4]->GetComponent<MacaroonBg>();
    EXPECT_EQ(track->m_direction, 3);

    EXPECT_TRUE(gc->JamBg_Arr[4][0]);
    EXPECT_TRUE(gc->m_jamGround->gameObject()->activeSelf());
    // The roof L: each tile knows its roofed neighbours.
    struct Roof {
        int r, c;
        bool top, down, right, left;
    };
    for (const Roof& k : {Roof{0, 0, true, false, true, false}, Roof{1, 0, false, false, false, true},
                          Roof{0, 1, false, true, false, false}}) {
        auto* roof = gc->m_roofObjs[k.r][k.c]->GetComponent<RoofItem>();
        ASSERT_NE(roof, nullptr);
        // Tying the four flags compares them in one go. Tile (0, 0) has roofs above and to its
        // right, so top and right are set and the other two are not.
        EXPECT_EQ(std::tie(roof->m_top, roof->m_down, roof->m_right, roof->m_left),
                  std::tie(k.top, k.down, k.right, k.left))
            << k.r << ", " << k.c;
    }

    // One window for its two cells, hung from the first cell's top-left corner.
    EXPECT_EQ(gc->Window_Arr[2][2], 3);
    EXPECT_EQ(gc->Window_Arr[3][2], 3);
    ASSERT_EQ(gc->m_windowList.size(), 2u);
    EXPECT_EQ(gc->m_windowSortList.size(), 2u);
    // The purple window's pieces are thrown like the purple goal's.
    EXPECT_EQ(gc->m_jumpTargetNum, 6);
    // A cell is 80 units wide, so its top-left corner lies 40 left of and 40 above its centre.
    const engine::Vec3 corner = gc->GetPoint(2, 2) + engine::Vec3{-40, 40, 0};
    EXPECT_EQ(gc->m_windowList.at(3)->transform().localPosition(), corner);

    // Built again with a window of id 12: it is kept aside and never joins the windows that open.
    gc->CreateJamBg({Obj(1, 0, 12, 0, 3, "BLUE:2:1:1"), Obj(1, 0, 2, 1, 3, "RED:2:1:1")});
    EXPECT_EQ(gc->Window_Arr[0][3], 12);
    EXPECT_EQ(gc->m_windowSortList.size(), 2u);
    EXPECT_EQ(gc->m_windowSortList.count(12), 1u);
    ASSERT_EQ(gc->m_windowList.size(), 1u);
    EXPECT_EQ(gc->m_windowList.count(2), 1u);
}

// A roof tile's quarters cover exactly its cell, and a jelly duck's picture and tap area lie over
// its 2 x 2 block, not around its anchor cell; both in world units against the cells' centres.
TEST_F(ObstacleBuild, RoofsAndDucksLieOverTheirCells) {
    MapData m = OpenLevel(5, 5);
    m.objRubber = {Obj(2, 0, 0, 1, 1), Obj(2, 0, 0, 2, 1)};
    m.objBigObstacles = {Obj(10, 0, 0, 2, 4)};
    GameControl* gc = Build(m);
    ASSERT_NE(gc, nullptr);
    engine::Transform& board = gc->m_obstcaleRoot->transform;  // where roofs and ducks stand
    auto centre = [&](int r, int c) { return board.TransformPoint(gc->GetPoint(r, c)); };
    struct Rect {
        float x0, y0, x1, y1;
    };
    // The corners are sorted after the transform because a turned or mirrored image swaps them;
    // without that, width and area could come out negative. The result is exact for quarter turns.
    auto worldRect = [](const engine::Transform& t) {
        engine::Vec2 mn = t.rectMin(), mx = t.rectMax();
        engine::Vec3 a = t.TransformPoint({mn.x, mn.y, 0}), b = t.TransformPoint({mx.x, mx.y, 0});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    const float half = (centre(1, 0).x - centre(0, 0).x) / 2;
    ASSERT_GT(half, 0);
    // The tolerance is one board unit expressed in world units, so the checks hold at any scale of
    // the board.
    const float near = half / 40;  // a unit of a cell's 80
    auto expectRect = [near](Rect got, Rect want, const std::string& what) {
        EXPECT_NEAR(got.x0, want.x0, near) << what;
        EXPECT_NEAR(got.y0, want.y0, near) << what;
        EXPECT_NEAR(got.x1, want.x1, near) << what;
        EXPECT_NEAR(got.y1, want.y1, near) << what;
    };

    for (int r : {1, 2}) {
        auto* roof = gc->m_roofObjs[r][1]->GetComponent<RoofItem>();
        ASSERT_NE(roof, nullptr);
        engine::Vec3 at = centre(r, 1);
        // Starts inside out, so the first quarter's rectangle replaces all four bounds.
        Rect all{1e9f, 1e9f, -1e9f, -1e9f};
        float area = 0;
        for (auto& img : roof->m_roofImages) {
            ASSERT_TRUE(img);
            Rect q = worldRect(img->transform());
            all = {std::min(all.x0, q.x0), std::min(all.y0, q.y0), std::max(all.x1, q.x1),
                   std::max(all.y1, q.y1)};
            // The bounds alone would also accept quarters that overlap or leave a hole. Together
            // with the summed area they do not: the sum must equal the cell's 80 x 80 = 6400
            // square units, give or take 160.
            area += (q.x1 - q.x0) * (q.y1 - q.y0);
        }
        std::string what = "roof at " + std::to_string(r);
        expectRect(all, {at.x - half, at.y - half, at.x + half, at.y + half}, what);
        // Four quarters that fill the cell's square without overlapping.
        EXPECT_NEAR(area, 4 * half * half, 4 * half * near) << what;
        // The bottom quarters are images 0 and 1, the top ones 2 and 3.
        EXPECT_LT(worldRect(roof->m_roofImages[0]->transform()).y1, at.y + near) << what;
        EXPECT_GT(worldRect(roof->m_roofImages[2]->transform()).y0, at.y - near) << what;
    }

    auto* duck = dynamic_cast<JellyDuck*>(gc->ElementAt(2, 4));
    ASSERT_NE(duck, nullptr);
    engine::Vec3 a = centre(2, 4), b = centre(3, 3);
    // The duck anchored at (2, 4) covers x 2 to 3 and y 3 to 4. Its left and top edges come from
    // the anchor cell a, its right and bottom edges from the opposite cell b.
    Rect block{a.x - half, b.y - half, b.x + half, a.y + half};
    expectRect(worldRect(duck->transform()), block, "the duck's tap area");
    Rect pic = worldRect(duck->m_texture->transform());
    EXPECT_NEAR((pic.x0 + pic.x1) / 2, (a.x + b.x) / 2, near);
    EXPECT_NEAR((pic.y0 + pic.y1) / 2, (a.y + b.y) / 2, near);
    EXPECT_GT(pic.x1 - pic.x0, 3 * half) << "the picture spans the block";
}

TEST_F(ObstacleBuild, LevelsWhoseBlockersReachOffTheBoardAreRefused) {
    struct Case {
        const char* line;  // after "level N cannot be played: "; empty for a level that plays
        std::vector<ObjElement> obstacles, big, rubber;
    };
    // The message names the list, the index and the field at fault. With x and y running 0 to 4, a
    // 2 x 2 block from (4, 2) needs x = 5 and blames x; a 3 x 3 block from (0, 1) needs y = -1 and
    // blames y. A ruler that runs off blames its text, a missile its level, since that is where
    // the direction stands.
    const Case cases[] = {
        {"objBigObstacles[0].x: the 2 x 2 block from (4, 2) reaches off the board",
         {},
         {Obj(0, 0, 0, 4, 2)},
         {}},
        {"objBigObstacles[1].y: the 3 x 3 block from (0, 1) reaches off the board",
         {},
         {Obj(2, 0, 0, 0, 4), Obj(6, 1, 0, 0, 1)},
         {}},
        {"objBigObstacles[0].x: the 3 x 2 block from (3, 4) reaches off the board",
         {},
         {Obj(11, 0, 0, 3, 4)},
         {}},
        {"objBigObstacles[0].y: the 2 x 2 block from (1, 0) reaches off the board",
         {},
         {Obj(10, 0, 0, 1, 0)},
         {}},
        {"objObstacles[0].specified: a ruler of length 3 from (3, 0) reaches (5, 0), off the board",
         {Obj(3, 2, 1, 3, 0, "3")},
         {},
         {}},
        {"objObstacles[0].specified: a ruler of length 2 from (2, 0) reaches (2, -1), off the board",
         {Obj(8, 4, 1, 2, 0, "2")},
         {},
         {}},
        {"objObstacles[0].specified: 'three' is not a whole number", {Obj(3, 2, 1, 0, 0, "three")}, {}, {}},
        {"objObstacles[0].specified: a ruler of length 0 covers no cell", {Obj(3, 2, 1, 0, 0, "0")}, {}, {}},
        {"objObstacles[0].type: ruler direction 5 is not 1 to 4", {Obj(3, 5, 1, 0, 0, "2")}, {}, {}},
        {"objObstacles[0].level: the missile's second cell (0, 5) is off the board",
         {Obj(7, 1, 1, 0, 4, "3")},
         {},
         {}},
        {"objBigObstacles[0].specified: '12a4' is not a number", {}, {Obj(1, 0, 0, 0, 1, "12a4")}, {}},
        {"objBigObstacles[0].specified: '1290' is not four can colours 1 to 5",
         {},
         {Obj(1, 0, 0, 0, 1, "1290")},
         {}},
        {"objBigObstacles[0].specified: '12x' is not a cycle of colours 1 to 5",
         {},
         {Obj(6, 1, 0, 0, 2, "12x")},
         {}},
        {"objRubber[1].level: window id 12 is not 1 to 9", {}, {}, {Obj(0, 0, 0, 0, 0), Obj(1, 0, 12, 1, 1)}},
        {"objRubber[0].level: window id 0 is not 1 to 9", {}, {}, {Obj(1, 0, 0, 1, 1, "RED:3:1:1")}},
        {"objRubber[0].specified: 'RED:many:1:1' holds 'many' where a count is read",
         {},
         {},
         {Obj(1, 0, 2, 1, 1, "RED:many:1:1")}},
        // Empty lengths, counts and descriptions have their defaults; a ruler's other entries are
        // not read; a ruler may reach the edge.
        {"",
         {Obj(3, 2, 1, 0, 0), Obj(3, 2, 2, 1, 0, "7"), Obj(7, 1, 1, 1, 1), Obj(3, 2, 1, 2, 4, "3"),
          Obj(7, 2, 4, 3, 2, "5")},
         {Obj(1, 0, 0, 0, 3), Obj(6, 2, 0, 2, 3), Obj(1, 0, 0, 3, 4, "3311")},
         {Obj(1, 0, 9, 4, 0, "PINK:12:1:1"), Obj(1, 0, 9, 4, 1), Obj(1, 0, 1, 3, 0, "no description")}},
    };
    int level = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MapData m = OpenLevel(5, 5);
        m.objObstacles = c.obstacles;
        m.objBigObstacles = c.big;
        m.objRubber = c.rubber;
        WriteLevel(level, m);
        // Cleared for each case, so that the count of one below also proves that the check stops
        // at a single error per level.
        log().Clear();
        bool plays = GameControl::CanStartLevel(level);
        if (*c.line == 0) {
            // When a level that should play is refused, the last log line is printed with the
            // failure, since it tells what was objected to.
            EXPECT_TRUE(plays) << (log().Lines().empty() ? "" : log().Lines().back().text);
        } else {
            EXPECT_FALSE(plays);
            EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                                       "level " + std::to_string(level) + " cannot be played: " + c.line));
        }
        ++level;
    }
    // A refused level places nothing and leaves input off; the scene carries on.
    MapData m = OpenLevel(5, 5);
    m.objBigObstacles = {Obj(0, 0, 0, 4, 2)};
    // The loop has already moved on to an unused number, so this builds a level that none of the
    // cases wrote. Build still returns a board object, which is why the test checks that it is
    // empty and not that it is null.
    GameControl* gc = Build(m, level);
    ASSERT_NE(gc, nullptr);
    EXPECT_TRUE(Occupied(gc).empty());
    EXPECT_EQ(PieceCount(gc), 0);
    EXPECT_FALSE(gc->m_touchEnble);
}

}  // namespace
