// Pieces and board tiles: fall paths, the oven's turns, a lantern's start, the booster picker's
// tiles and the outline layers drawn from a set of cells.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/ElementKinds.h"
#include "board/MapGround.h"
#include "core/EventManager.h"
#include "core/EventTags.h"

namespace {

using engine::Vec2;
using test::GridLevel;
using test::Obj;

class Pieces : public test::BoardWorld {
protected:
    GameControl* Board3x3(std::vector<ObjElement> boxes = {}) {
        MapData m = GridLevel(". . . / . . . / . . .");
        m.objBoxes = std::move(boxes);
        return Build(m, level_++);
    }
    int level_ = 1;
};

TEST_F(Pieces, FallPaths) {
    struct Case {
        std::vector<Vec2> steps;
        float seconds;
        Vec2 moved;
        bool chick;
    };
    const Case cases[] = {
        {{{0, -1}, {0, -1}}, 0.28f, {0, -160}, false},
        {{{0, 0}, {0, -2}}, 0.38f, {0, -160}, false},
        {{{0, -1}}, 0.2f, {0, -80}, false},
        {{{0, -3}}, 0.344f, {0, -240}, false},
        {{{0, -1}, {1, -1}}, 0.2f + 0.08f * 1.3f, {80, -160}, false},
        {{}, 0, {0, 0}, false},
        {{{0, -2}}, 0.33f, {0, -160}, true},
        {{{0, 0}, {0, -1}, {-1, -1}}, 0.11f + 0.22f + 0.0935f * 1.4f, {-80, -160}, true},
    };
    for (const Case& c : cases) {
        GameControl* gc = Board3x3({Obj(3, 1, 0, 1, 2)});
        ASSERT_NE(gc, nullptr);
        Element* e = c.chick ? gc->ElementAt(1, 2) : gc->ElementAt(0, 2);
        ASSERT_NE(e, nullptr);
        engine::Vec3 start = e->transform().localPosition();
        e->arrayOfPoint.assign(c.steps.begin(), c.steps.end());
        float t = e->Move();
        EXPECT_NEAR(t, c.seconds, 1e-4) << c.steps.size() << " steps";
        EXPECT_TRUE(e->arrayOfPoint.empty());
        EXPECT_EQ(e->m_falling, !c.steps.empty());
        StepSeconds(t + 0.35f);
        engine::Vec3 end = e->transform().localPosition();
        EXPECT_NEAR(end.x - start.x, c.moved.x, 0.01) << c.steps.size() << " steps";
        EXPECT_NEAR(end.y - start.y, c.moved.y, 0.01) << c.steps.size() << " steps";
        EXPECT_FALSE(e->m_falling);
        EXPECT_NEAR(e->transform().localScale.x, 1, 1e-4);
    }
}

TEST_F(Pieces, OvenTurnsWithTheMovesAndStaysOpenForTheLast) {
    GameControl* gc = Board3x3({Obj(8, 0, 2, 0, 0), Obj(10, 0, 7, 1, 0)});
    ASSERT_NE(gc, nullptr);
    auto* oven = dynamic_cast<OvenElement*>(gc->ElementAt(0, 0));
    ASSERT_NE(oven, nullptr);
    EXPECT_TRUE(oven->m_closing);                // any flag but 1 starts closed
    EXPECT_EQ(gc->ElementAt(1, 0)->m_level, 2);  // a lantern starts at level 2 whatever the file says
    std::vector<bool> closed;
    for (int moves : {10, 9, 8, 1, 1}) {
        gc->m_moveNum = moves;
        EventManager::Instance().TriggerEvent(EventTag::ChangeOvenOpenState);
        EventManager::Instance().TriggerEvent(EventTag::ChangeOvenOpenState);  // ignored: still turning
        closed.push_back(oven->m_closing);
        StepSeconds(0.25f);
    }
    EXPECT_EQ(closed, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(oven->m_skeleton->state.GetCurrent(0)->animationName, "open");
    // Gone, it no longer listens.
    engine::Destroy(oven->gameObject());
    StepFrames(1);
    EXPECT_EQ(EventManager::Instance().ListenerCount(EventTag::ChangeOvenOpenState), 0u);
}

TEST_F(Pieces, LooksOfPlainAndSpecialPieces) {
    GameControl* gc = Board3x3({Obj(0, 1, 0, 0, 0), Obj(0, 6, 0, 1, 0), Obj(0, 6, 3, 2, 0)});
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->ElementAt(0, 0)->m_texture->sprite->name(), "element/piece_red");
    EXPECT_EQ(gc->ElementAt(1, 0)->m_texture->sprite->name(), "element/Rocket_row");
    EXPECT_EQ(gc->ElementAt(2, 0)->m_texture->sprite->name(), "element/ColorBall");
    // Each plain colour has its own picture, and none is a special's.
    std::set<std::string> sprites;
    Element* e = gc->ElementAt(0, 0);
    for (int colour = 1; colour <= 5; ++colour) {
        e->InitType(0, 0, colour);
        sprites.insert(e->m_texture->sprite->name());
    }
    for (int s = 1; s <= 5; ++s) {
        e->InitSpecial(0, 0, SpecialType(s));
        sprites.insert(e->m_texture->sprite->name());
    }
    EXPECT_EQ(sprites.size(), 10u);
    // A value without a picture keeps the last one instead of reading past the list.
    e->InitType(0, 0, 1);
    e->InitRandom(0, 0, 9);
    EXPECT_EQ(e->m_texture->sprite->name(), "element/piece_red");
    e->InitRandom(0, 0, 7);
    EXPECT_EQ(e->m_type, 17);
    EXPECT_EQ(e->m_texture->sprite->name(), "element/Item_coin");
}

// A kind's goal caps it by the kind and type its init step gives, so a row whose numbers disagree
// with its piece would spawn without end: each rule and creator value of the table is tried with a
// goal of one.
TEST_F(Pieces, TableKindsSpawnWhatTheirGoalCountsUntilItIsMet) {
    for (bool byRule : {true, false})
        for (int code = 1; code < 32; ++code) {
            const board::PieceKind* kind =
                byRule ? board::KindOfSpawnRule(code) : board::KindOfCreatorValue(code);
            if (!kind || kind->windowGoal) continue;  // the curtain windows count no shells here
            SCOPED_TRACE(std::string(kind->name) + (byRule ? " by rule " : " by creator ") +
                         std::to_string(code));
            GameControl* gc = Board3x3();
            ASSERT_NE(gc, nullptr);
            if (kind->goal) {
                gc->m_collectTargets = {Target(kind->goal, 1)};
                gc->m_targetCounts = {1};
            }
            auto spawn = [&](int r, int c) {
                engine::Destroy(gc->ElementAt(r, c)->gameObject());
                gc->Element_Arr[r][c] = nullptr;
                if (byRule) {
                    gc->Only_Arr[r][c] = code;
                    gc->OnlySpecified_Arr[r][c] = -1;
                } else {
                    gc->m_showList = {code};
                }
                gc->AddNewBox(r, c);
                return gc->ElementAt(r, c);
            };
            Element* e = spawn(1, 1);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->m_kind, kind->kind);
            EXPECT_EQ(e->m_type, kind->type);
            if (!kind->goal) continue;
            Element* next = spawn(0, 0);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->m_kind, 0) << "the goal holds one already";
        }
}

TEST_F(Pieces, PickerTileReportsItsCellOnlyWhileAToolWaits) {
    GameControl* gc = Board3x3();
    ASSERT_NE(gc, nullptr);
    struct Listener : engine::Object {
        std::vector<engine::Vec3> got;
        void On(const EventPayload& p) { got.push_back(PayloadAs<engine::Vec3>(p)); }
    } listener;
    EventManager::Instance().AddEventListener(EventTag::BoostClick, &listener, &Listener::On);
    auto tiles = gc->m_boardLayer->GetComponentsInChildren<Board>(true);
    ASSERT_EQ(tiles.size(), 9u);
    Board* tile = tiles[5];
    engine::PointerEventData e;
    tile->OnPointerClick(e);
    gc->ToolSwitch = true;
    tile->OnPointerClick(e);
    gc->m_moveNum = 0;
    tile->OnPointerClick(e);
    ASSERT_EQ(listener.got.size(), 1u);
    EXPECT_EQ(listener.got[0], engine::Vec3(float(tile->row), float(tile->col), 0));
    EXPECT_EQ(tile->transform().localPosition(), gc->GetPoint(tile->row, tile->col));
}

TEST_F(Pieces, CellSetOutlineLayer) {
    GameControl* gc = Board3x3();
    ASSERT_NE(gc, nullptr);
    MapGround* jam = gc->m_jamGround.Get();
    jam->InitGrassData(2, 1);
    jam->InitGrassData(5, 5);  // only the first call sizes the layer
    EXPECT_EQ(jam->m_rowNum, 2);
    EXPECT_EQ(jam->m_colNum, 1);
    auto left = board::FilledLayer(false);
    left[0][0] = true;
    jam->JihuoBorad(2, 1, left);
    auto codes = [&] {
        std::vector<int> out;
        for (Ground* g : jam->Tiles()) out.push_back(g->type);
        return out;
    };
    EXPECT_EQ(codes(), (std::vector<int>{10, 0, 8, 30, 40, 8}));
    std::vector<Ground*> before = jam->Tiles();
    auto both = left;
    both[1][0] = true;
    jam->JihuoBorad(2, 1, both);
    EXPECT_EQ(jam->Tiles(), before);  // the same tiles, new codes
    EXPECT_EQ(codes(), (std::vector<int>{10, 7, 2, 30, 27, 42}));
    // A tile shows its code's sprite with its mirror: 27 is the edge mirrored top-bottom.
    Ground* edge = jam->Tiles()[4];
    EXPECT_EQ(edge->shownSprite(), 7);
    EXPECT_EQ(edge->transform().localScale.y, -1);
}

}  // namespace
