// The move loop's questions to the blockers: which cages and blockers a match of a colour or an effect
// marks, what propellers count and aim at among blockers and floors, the magic boxes and grass tufts
// the goals look for, the bottle windows the spawner feeds and the cactus goal that grows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/Obstacle.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace kind = obstacle_kind;

class Blockers : public test::GridBoardWorld {
public:
    // A blocker of class T over w x h cells anchored at its top-left cell (r, c), entered in every cell
    // it covers, as the level build enters one; the pieces there go.
    template <class T>
    T* Place(GameControl* gc, int r, int c, int w = 1, int h = 1) {
        T* o = GameObject::CreateUI("Blocker", gc->m_obstcaleRoot.Get())->AddComponent<T>();
        o->m_row = r;
        o->m_col = c;
        for (int x = r; x < r + w; ++x)
            for (int y = c - h + 1; y <= c; ++y) {
                Empty(gc, x, y);
                gc->Obstacle_Arr[x][y] = o;
            }
        return o;
    }
    template <class T>
    T* PlaceBig(GameControl* gc, int k, int level, int r, int c, int w = 2, int h = 2) {
        T* o = Place<T>(gc, r, c, w, h);
        o->m_bigObj = true;
        o->m_kind = k;
        o->m_level = level;
        return o;
    }
    Obstacle* PlaceSmall(GameControl* gc, int k, int type, int level, int r, int c) {
        Obstacle* o = Place<Obstacle>(gc, r, c);
        o->m_kind = k;
        o->m_type = type;
        o->m_level = level;
        return o;
    }
    static void Empty(GameControl* gc, int r, int c) {
        if (Element* e = gc->ElementAt(r, c)) engine::Destroy(e->gameObject());
        gc->Element_Arr[r][c] = nullptr;
    }
    static Floor* LayFloor(GameControl* gc, int r, int c, int level) {
        Floor* f = GameObject::CreateUI("Floor", gc->m_floorRoot.Get())->AddComponent<Floor>();
        f->m_level = level;
        gc->Floor_Arr[r][c] = f;
        return f;
    }
    static std::set<std::pair<int, int>> Cells(const std::vector<Vec2>& list) {
        std::set<std::pair<int, int>> out;
        for (Vec2 v : list) out.insert({int(v.x), int(v.y)});
        return out;
    }
    static void ClearMarks(GameControl* gc) {
        for (auto& col : gc->ObsStatus_Arr) col.fill(1);
    }
};

// A fridge whose cans hold only colour 2, which records what it was asked.
class TwoCans : public RefrigeratorObs {
public:
    std::vector<int> asked;
    bool MatchObs(int type) override {
        asked.push_back(type);
        return type == 2;
    }
};

TEST_F(Blockers, TheHitFilterMarksWhatAMatchOrAnEffectMayHit) {
    struct Case {
        const char* what;
        std::function<Obstacle*(Blockers&, GameControl*)> place;  // covering cell (1, 1)
        int colour;                                               // of the match beside it
        bool byMatch, byEffect;
        bool flagged = false;  // the blocker itself flagged (rulers)
    };
    auto small = [](int k, int type, int level) {
        return [=](Blockers& t, GameControl* gc) { return t.PlaceSmall(gc, k, type, level, 1, 1); };
    };
    auto big = [](int k, int level) {
        return [=](Blockers& t, GameControl* gc) { return t.PlaceBig<Obstacle>(gc, k, level, 0, 2); };
    };
    auto box = [](int colour) {
        return [=](Blockers& t, GameControl* gc) {
            auto* b = t.Place<LittleObstacle>(gc, 1, 1);
            colour ? b->InitColorBox(colour, 2) : b->InitBox(2);
            return static_cast<Obstacle*>(b);
        };
    };
    auto lamp = [](Blockers& t, GameControl* gc) {
        auto* l = t.Place<LampObs>(gc, 0, 2, 3, 3);
        l->m_bigObj = true;
        l->SetSpecified("1234");
        l->Init(0, 2, 3);
        return static_cast<Obstacle*>(l);
    };
    const Case cases[] = {
        {"plain box", box(0), 4, true, true},
        {"coloured box, its colour", box(2), 2, true, true},
        {"coloured box, another colour", box(2), 3, false, true},
        {"stone", small(kind::Stone, 0, 2), 1, false, true},
        {"coffee machine", small(kind::Coffee, 1, 1), 1, false, true},
        {"ruler", small(kind::Ruler, 2, 3), 1, true, true, true},
        {"steel ruler", small(kind::SteelRuler, 2, 3), 1, false, true, true},
        {"missile", small(kind::Missile, 1, 0), 1, false, false},
        {"bubble gun head", small(kind::BubbleGun, 1, 2), 1, true, true},
        {"bubble gun body", small(kind::BubbleGun, 2, 2), 1, false, false},
        {"bubble gun corner", small(kind::BubbleGun, 3, 1), 1, false, false},
        {"magic box", small(kind::Magic, 0, 3), 5, true, true},
        {"cupboard key", small(kind::CupKey, 1, 1), 5, true, true},
        {"lamp, its colour", lamp, 3, true, true},
        {"lamp, another colour", lamp, 4, false, true},
        {"bookcase", big(kind::BookCabinet, 12), 1, true, true},
        {"trunk", big(kind::Trunk, 5), 1, false, true},
        {"basketball, shut", big(kind::BasketBall, 7), 1, false, true},
        {"basketball, open", big(kind::BasketBall, 6), 1, true, true},
        {"basketball, above its start", big(kind::BasketBall, 8), 1, false, false},
        {"alien, closed", big(kind::Alien, 4), 1, false, true},
        {"alien, open", big(kind::Alien, 3), 1, true, true},
        {"fruit tree, in flower", big(kind::FlowerFruit, 5), 1, true, true},
        {"fruit tree, in fruit", big(kind::FlowerFruit, 4), 1, false, true},
        {"cactus", big(kind::Cactus, 4), 1, true, true},
        // The kind numbers of the two families differ: a multi-cell kind 2 is a grass tuft, not a stone.
        {"grass tuft", big(kind::GrassTuft, 5), 1, true, true},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board("R Y B G / Y B G R / B G R Y");
        ASSERT_NE(gc, nullptr);
        Obstacle* o = k.place(*this, gc);
        gc->MatchObstacle2(1, 1, k.colour);
        EXPECT_EQ(gc->ObsStatus_Arr[1][1] == 3, k.byMatch) << k.what << ": a match of colour " << k.colour;
        EXPECT_EQ(o->m_matching, k.flagged && k.byMatch) << k.what;
        ClearMarks(gc);
        o->m_matching = false;
        gc->MarkAvail(1, 1);
        EXPECT_EQ(gc->ObsStatus_Arr[1][1] == 3, k.byEffect) << k.what << ": an effect";
        EXPECT_EQ(o->m_matching, k.flagged && k.byEffect) << k.what;
        // Only the hit cell is marked.
        int marked = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) marked += gc->ObsStatus_Arr[r][c] == 3;
        EXPECT_EQ(marked, k.byEffect ? 1 : 0) << k.what;
    }
}

TEST_F(Blockers, AFridgeIsAskedForTheColourOfAMatchOnly) {
    GameControl* gc = Board("R Y B G / Y B G R / B G R Y");
    auto* fridge = PlaceBig<TwoCans>(gc, kind::Refrigerator, 4, 1, 2);
    gc->MatchObstacle2(1, 1, 3);
    EXPECT_EQ(gc->ObsStatus_Arr[1][1], 1);
    gc->MatchObstacle2(2, 2, 2);
    EXPECT_EQ(gc->ObsStatus_Arr[2][2], 3);
    // An effect hits whatever cans are left, so the colour a match left in the fridge stands.
    gc->MarkAvail(1, 2);
    EXPECT_EQ(gc->ObsStatus_Arr[1][2], 3);
    EXPECT_EQ(fridge->asked, (std::vector<int>{3, 2}));
}

TEST_F(Blockers, ARunMarksTheBlockersBesideItByItsColour) {
    // A red run in the middle row: a plain box above it, a yellow box and a stone below, a red box at
    // its end; the cage over the blue piece beside the run takes effects only.
    GameControl* gc = Board("c c c c c / c R R R B / c c c c c");
    Obstacle* plain = Place<LittleObstacle>(gc, 2, 2);
    static_cast<LittleObstacle*>(plain)->InitBox(1);
    auto* yellow = Place<LittleObstacle>(gc, 1, 0);
    yellow->InitColorBox(2, 1);
    PlaceSmall(gc, kind::Stone, 0, 1, 3, 0);
    auto* red = Place<LittleObstacle>(gc, 0, 1);
    red->InitColorBox(1, 1);
    Cage* cage = GameObject::CreateUI("Cage", gc->m_obstcaleRoot.Get())->AddComponent<Cage>();
    gc->Cage_Arr[4][1] = cage;
    ASSERT_TRUE(gc->MatchItem(2, 1, true));
    gc->MatchObstacle();
    EXPECT_EQ(gc->ObsStatus_Arr[2][2], 3);
    EXPECT_EQ(gc->ObsStatus_Arr[1][0], 1);
    EXPECT_EQ(gc->ObsStatus_Arr[3][0], 1);
    EXPECT_EQ(gc->ObsStatus_Arr[0][1], 3);
    EXPECT_FALSE(cage->m_matching);
    // A rocket along the bottom row hits both boxes' row mates and breaks nothing it may not.
    gc->MatchRow(0, 0, false);
    EXPECT_EQ(gc->ObsStatus_Arr[1][0], 3);
    EXPECT_EQ(gc->ObsStatus_Arr[3][0], 3);
    gc->MarkAvail(4, 1);
    EXPECT_TRUE(cage->m_matching);
}

// An effect marks the floor of the cell it hits, unless something over the floor takes the hit;
// a match marks no floor (a tile at level 2 takes effects only).
TEST_F(Blockers, AnEffectMarksTheFloorUnderWhatItHits) {
    GameControl* gc = Board("R Y B G / Y B c R / B G R Y");
    Empty(gc, 0, 0);
    Floor* empty = LayFloor(gc, 0, 0, 2);
    Floor* plain = LayFloor(gc, 1, 0, 2);
    Floor* coin = LayFloor(gc, 2, 1, 2);
    Floor* boxed = LayFloor(gc, 3, 0, 2);
    Place<LittleObstacle>(gc, 3, 0)->InitBox(1);
    gc->MatchObstacle2(1, 0, 2);
    EXPECT_FALSE(plain->m_matching);
    for (auto [r, c] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 0}}) gc->MarkAvail(r, c);
    EXPECT_TRUE(empty->m_matching);
    EXPECT_TRUE(plain->m_matching);
    EXPECT_TRUE(gc->ElementAt(1, 0)->m_matching);
    EXPECT_FALSE(coin->m_matching);
    EXPECT_FALSE(boxed->m_matching);
    EXPECT_TRUE(gc->FloorMarked(0, 0));
    EXPECT_FALSE(gc->FloorMarked(2, 2));
}

TEST_F(Blockers, PropellersCountAndAimAtBlockersAndFloors) {
    GameControl* gc = Board("R Y B G R / Y B G R Y / B G R Y B / G R Y B G");
    gc->m_collectTargets = {Target(12, 5)};  // a goal no colour piece answers
    gc->m_targetCounts = {5};
    LittleObstacle* stone = Place<LittleObstacle>(gc, 0, 0);
    stone->InitStone(2);
    auto* hat = Place<MagicBox>(gc, 1, 0);
    hat->InitMagic(1, 0);
    hat->m_closing = true;                      // shut: no hit left to take
    PlaceSmall(gc, kind::Missile, 1, 0, 2, 0);  // never hit, even over a floor
    LayFloor(gc, 2, 0, 1);
    PlaceSmall(gc, kind::BubbleGun, 2, 3, 3, 0);   // a body: its level is its shape
    PlaceSmall(gc, kind::BubbleGun, 1, 2, 4, 0);   // a head
    PlaceBig<Obstacle>(gc, kind::Trunk, 5, 0, 3);  // (0..1, 2..3)
    LayFloor(gc, 3, 2, 2);                         // under a plain piece
    LayFloor(gc, 4, 3, 1)->m_level = 0;            // a floor that has no hit left
    gc->InitFlyTarget();
    const std::pair<std::pair<int, int>, int> hits[] = {
        {{0, 0}, 2}, {{1, 0}, 0}, {{2, 0}, 1}, {{3, 0}, 3}, {{4, 0}, 2},
        {{0, 3}, 5}, {{1, 2}, 5}, {{3, 2}, 2}, {{4, 3}, 0}, {{2, 2}, 0},
    };
    for (auto [cell, n] : hits)
        EXPECT_EQ(gc->FlyTarge_Arr[cell.first][cell.second], n) << cell.first << ", " << cell.second;
    const std::set<std::pair<int, int>> aim = {{0, 0}, {4, 0}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {3, 2}};
    EXPECT_EQ(Cells(gc->SearchTarget2()), aim);
    // Every hit promised: nothing is left to aim at, the shut box and the body never were.
    for (auto [cell, n] : hits) gc->FlyTarge_Arr[cell.first][cell.second] = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 2; c < 4; ++c) gc->FlyTarge_Arr[r][c] = 0;
    EXPECT_TRUE(gc->SearchTarget2().empty());
}

TEST_F(Blockers, CellsBelowAWalkerPassOverABubbleGunsBody) {
    struct Case {
        const char* what;
        int blockerType;  // 0: a plain box at (1, 1), else a bubble-gun piece of that type
        std::set<std::pair<int, int>> below;
    };
    const Case cases[] = {
        {"a box below is the way down", 0, {{1, 1}}},
        {"a head too", 1, {{1, 1}}},
        {"a body is no target: the free cells are", 2, {{1, 2}, {1, 0}}},
        {"nor is a corner", 3, {{1, 2}, {1, 0}}},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board("R Y B / Y B G / B G R / G R Y");
        ASSERT_NE(gc, nullptr);
        if (k.blockerType == 0)
            Place<LittleObstacle>(gc, 1, 1)->InitBox(1);
        else
            PlaceSmall(gc, kind::BubbleGun, k.blockerType, 1, 1, 1);
        Empty(gc, 1, 3);
        ASSERT_NE(gc->CreateBird(1, 3), nullptr);
        EXPECT_EQ(Cells(gc->SearchDuck(1, 3)), k.below) << k.what;
    }
}

TEST_F(Blockers, MagicBoxesAndGrassTuftsAreFoundOnTheBoard) {
    struct Case {
        const char* what;
        std::function<void(Blockers&, GameControl*)> place;
        bool magic, flower;
    };
    const Case cases[] = {
        {"nothing", [](Blockers&, GameControl*) {}, false, false},
        {"a magic box", [](Blockers& t, GameControl* gc) { t.Place<MagicBox>(gc, 1, 1)->InitMagic(1, 1); },
         true, false},
        {"a shut magic box",
         [](Blockers& t, GameControl* gc) {
             auto* m = t.Place<MagicBox>(gc, 1, 1);
             m->InitMagic(1, 1);
             m->m_closing = true;
         },
         false, false},
        // Multi-cell kind 4 is a firework box and kind 2 a grass tuft; single-cell kind 2 a stone.
        {"a firework box",
         [](Blockers& t, GameControl* gc) { t.PlaceBig<FireworkObs>(gc, kind::Firework, 8, 0, 2); }, false,
         false},
        {"a grass tuft",
         [](Blockers& t, GameControl* gc) { t.PlaceBig<GrassObs>(gc, kind::GrassTuft, 5, 1, 2); }, false,
         true},
        {"a stone", [](Blockers& t, GameControl* gc) { t.Place<LittleObstacle>(gc, 1, 1)->InitStone(2); },
         false, false},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board("R Y B G / Y B G R / B G R Y");
        ASSERT_NE(gc, nullptr);
        k.place(*this, gc);
        EXPECT_EQ(gc->CheckMagicBoxInBroad(), k.magic) << k.what;
        EXPECT_EQ(gc->CheckFlowerInBroad(), k.flower) << k.what;
    }
}

TEST_F(Blockers, ABottleWindowGetsShellsFromItsSpawner) {
    GameControl* gc = Board("R Y B G / Y B G R / B G R Y");
    auto window = [&](int id, int target, int wanted) {
        auto* w = GameObject::CreateUI("Curtain", gc->m_obstcaleRoot.Get())->AddComponent<CurtainWindow>();
        w->m_targetType = target;
        w->m_num = w->m_curNum = wanted;
        gc->m_windowList[id] = w;
    };
    window(1, 50, 2);
    window(2, 50, 1);
    window(3, 0, 4);  // red pieces
    EXPECT_EQ(gc->GetWindowNum(51), 3);
    EXPECT_EQ(gc->GetWindowNum(1), 4);
    EXPECT_EQ(gc->GetWindowNum(2), 0);
    // The spawn rule of shells gives one while the board holds fewer than the windows still want.
    gc->Only_Arr[0][2] = 15;
    gc->OnlySpecified_Arr[0][2] = -1;
    int shells = 0;
    for (int i = 0; i < 5; ++i) {
        Empty(gc, 0, 2);
        gc->AddNewBox(0, 2);
        Element* e = gc->ElementAt(0, 2);
        ASSERT_NE(e, nullptr);
        bool shell = e->m_kind == Element::vase && e->m_type == 3;
        EXPECT_EQ(shell, i < 3) << i;
        if (shell) {
            // Kept on the board elsewhere.
            Empty(gc, 3, 2 - shells);
            gc->Element_Arr[3][2 - shells] = e;
            gc->Element_Arr[0][2] = nullptr;
            shells++;
        }
    }
    EXPECT_EQ(shells, 3);
}

TEST_F(Blockers, ARegrownCactusAsksOneHitMore) {
    GameControl* gc = Board("R Y B G / Y B G R / B G R Y", 7, {{1, 5}, {44, 2}});
    ASSERT_NE(gc, nullptr);
    gc->UpdateCactusTarget();
    EXPECT_EQ(gc->m_targetCounts, (std::vector<int>{5, 3}));
    EXPECT_EQ(gc->m_targetCounts2, (std::vector<int>{5, 3}));
    EXPECT_EQ(gc->m_targeText[1]->text, "3");
    // A goal already ticked opens again.
    gc->m_targetCounts[1] = gc->m_targetCounts2[1] = 0;
    gc->DaGouAction(1);
    gc->UpdateCactusTarget();
    EXPECT_EQ(gc->m_targetCounts[1], 1);
    EXPECT_EQ(gc->m_targeText[1]->text, "1");
    EXPECT_TRUE(gc->m_targeText[1]->gameObject()->activeSelf());
    EXPECT_FALSE(gc->m_targetBox[1]->gameObject()->Find("Gou")->activeSelf());
    // A finished level keeps its goals.
    gc->m_isFinish = true;
    gc->UpdateCactusTarget();
    EXPECT_EQ(gc->m_targetCounts[1], 1);
}

}  // namespace
