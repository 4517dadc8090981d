// The multi-cell blockers: what each hit takes away (cans, lamps, balls, heads), the colour rules of
// the fridge, firework box and lamp, and the move events that turn the lamp, regrow the cactus and
// close the alien again. A hit is played as the board's hit code plays it: the level goes down by one,
// then the blocker shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/Obstacle.h"
#include "core/ABManager.h"
#include "core/EventManager.h"
#include "core/EventTags.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class BigObstacles : public test::GridBoardWorld {
protected:
    // Two moves to play: a red run in column 0 and a blue one in column 3.
    static constexpr const char* kGrid = "R c c B c / c R c c B / R c c B c";

    GameControl* Level(std::vector<Target> targets = {{1, 10}}) {
        GameControl* gc = Board(kGrid, 7, std::move(targets));
        EXPECT_NE(gc, nullptr);
        return gc;
    }
    // The blocker's template at the centre of cell (r, c) under the blocker root; its Start runs with
    // the next frame, as on a board the level build furnished.
    template <class T>
    T* Place(GameControl* gc, const std::string& asset, int r = 0, int c = 2) {
        auto bundle = ABManager::Instance().GetBundle("element_prefabs");
        GameObject* go = bundle ? bundle->Instantiate(asset, gc->m_obstcaleRoot.Get()) : nullptr;
        EXPECT_NE(go, nullptr) << asset;
        if (!go) return nullptr;
        go->transform.SetLocalPosition(gc->GetPoint(r, c));
        T* obs = go->GetComponent<T>();
        EXPECT_NE(obs, nullptr) << asset;
        return obs;
    }
    static void Hit(Obstacle* o) {
        o->m_level--;
        o->SetLevel();
    }
    void MoveEnd() {
        EventManager::Instance().TriggerEvent(TypedTag::ExtendCactusAction);
        EventManager::Instance().TriggerEvent(TypedTag::AlienRollback);
    }
    // A swap that makes a run: the board sends its move events as in play.
    void PlayMove(GameControl* gc, int move) {
        if (move == 0)
            Swap(gc, 1, 1, Direction::Left);
        else
            Swap(gc, 4, 1, Direction::Left);
        ASSERT_TRUE(Settle(gc));
    }
    static std::string Shown(const std::vector<engine::Ref<GameObject>>& objs) {
        std::string s;
        for (const auto& o : objs) s += o && o->activeSelf() ? '1' : '0';
        return s;
    }
    template <class T>
    static std::string ShownOf(const std::vector<engine::Ref<T>>& objs) {
        std::string s;
        for (const auto& o : objs) s += o && o->gameObject()->activeSelf() ? '1' : '0';
        return s;
    }
    static std::string SpriteOf(const engine::Image* img) {
        return img && img->sprite ? img->sprite->name() : "";
    }
    static std::vector<GameObject*> Named(GameObject* root, const std::string& name) {
        std::vector<GameObject*> out;
        if (!root) return out;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->name() == name && !root->GetChild(i)->inDestroyedSubtree())
                out.push_back(root->GetChild(i));
        return out;
    }
    static bool Near(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }
    int GoalCount(GameControl* gc) const { return gc->m_targetCounts.empty() ? -1 : gc->m_targetCounts[0]; }
    int ShownGoal(GameControl* gc) const { return gc->m_targetCounts2.empty() ? -1 : gc->m_targetCounts2[0]; }
};

TEST_F(BigObstacles, FridgeGivesUpCansByTheColourThatHitIt) {
    GameControl* gc = Level();
    auto* fridge = Place<RefrigeratorObs>(gc, "refrigerator");
    ASSERT_NE(fridge, nullptr);
    fridge->Init(0, 2, "3311");
    ASSERT_EQ(fridge->m_typeList, (std::vector<int>{3, 3, 1, 1}));
    EXPECT_EQ(SpriteOf(fridge->m_cansObjects[0]->GetComponent<engine::Image>()), "element/fridge_can_a3");
    EXPECT_EQ(SpriteOf(fridge->m_cansObjects[3]->GetComponent<engine::Image>()), "element/fridge_can_b1");
    struct Step {
        int colour;  // of the match; 0 for an effect, which hits whatever the answer
        bool hits;
        const char* cansLeft;
        const char* burst;
    };
    const Step steps[] = {
        {3, true, "0111", "Medcine3"}, {2, false, "0111", nullptr},   {3, true, "0011", "Medcine3"},
        {3, false, "0011", nullptr},   {0, true, "0001", "Medcine1"}, {1, true, "0000", "Medcine1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.colour);
        const bool accepted = fridge->MatchObs(s.colour);
        if (s.colour != 0) {
            EXPECT_EQ(accepted, s.hits);
        }
        std::vector<Vec3> cans;
        for (auto& can : fridge->m_cansObjects) cans.push_back(can->transform.position());
        const size_t before = Named(gc->m_actionRoot.Get(), s.burst ? s.burst : "").size();
        if (s.hits) Hit(fridge);
        EXPECT_EQ(Shown(fridge->m_cansObjects), s.cansLeft);
        if (s.burst) {
            auto bursts = Named(gc->m_actionRoot.Get(), s.burst);
            ASSERT_EQ(bursts.size(), before + 1);
            // At the can that went.
            const size_t gone = std::string(s.cansLeft).rfind('0');
            EXPECT_TRUE(Near(bursts.back()->transform.position(), cans[gone]));
        }
        EXPECT_EQ(fridge->m_clearType, 0);
    }
}

TEST_F(BigObstacles, FridgeDescriptionsOutsideFourColoursFallBackToTheDefault) {
    GameControl* gc = Level();
    struct Case {
        const char* specified;
        std::vector<int> cans;
        bool logged;
    };
    const Case cases[] = {
        {"5142", {5, 1, 4, 2}, false}, {"", {1, 2, 3, 4}, false},    {"12", {1, 2, 3, 4}, false},
        {"12a4", {1, 2, 3, 4}, true},  {"1260", {1, 2, 3, 4}, true}, {"0123", {1, 2, 3, 4}, true},
    };
    for (const Case& k : cases) {
        log().Clear();
        auto* fridge = Place<RefrigeratorObs>(gc, "refrigerator");
        ASSERT_NE(fridge, nullptr);
        fridge->Init(0, 2, k.specified);
        EXPECT_EQ(fridge->m_typeList, k.cans) << k.specified;
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "RefrigeratorObs"), k.logged) << k.specified;
    }
}

TEST_F(BigObstacles, FireworkEffectsTakeTheLastColourFirst) {
    GameControl* gc = Level();
    auto* box = Place<FireworkObs>(gc, "FireworkObs");
    ASSERT_NE(box, nullptr);
    box->Init(0, 2);
    ASSERT_EQ(box->m_cansObjects.size(), 8u);
    struct Step {
        int colour;  // 0: an effect
        bool hits;
        const char* cansLeft;
        const char* burst;
    };
    const Step steps[] = {
        {0, true, "11111101", "Firework_4"}, {0, true, "11111100", "Firework_4"},
        {4, false, "11111100", nullptr},     {1, true, "01111100", "Firework_1"},
        {0, true, "01110100", "Firework_3"}, {5, false, "01110100", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cansLeft);
        const bool accepted = box->MatchObs(s.colour);
        if (s.colour != 0) {
            EXPECT_EQ(accepted, s.hits);
        }
        const Vec3 pairFirst =
            s.burst ? box->m_cansObjects[size_t(2 * (s.burst[9] - '0') - 2)]->transform.position() : Vec3{};
        if (s.hits) Hit(box);
        EXPECT_EQ(Shown(box->m_cansObjects), s.cansLeft);
        if (s.burst) {
            // Under the box's picture, at the first can of the pair.
            auto bursts = Named(box->m_bgSpine->gameObject(), s.burst);
            ASSERT_FALSE(bursts.empty());
            EXPECT_TRUE(Near(bursts.back()->transform.position(), pairFirst));
        }
    }
    StepSeconds(2.1f);
    EXPECT_TRUE(Named(box->m_bgSpine->gameObject(), "Firework_4").empty()) << "bursts go after 2 s";
}

TEST_F(BigObstacles, LampTakesTheNextColourOfItsCycleEveryMove) {
    struct Case {
        const char* cycle;
        int start;
        const char* colours;  // the colour it takes after 0, 1, 2 ... moves
    };
    const Case cases[] = {
        {"1234", 3, "34123"},
        {"125", 3, "32512"},  // a start colour not in the cycle counts from its first place
        {"", 2, "222"},       // no cycle: the colour stays
        {"1x9", 7, "111"},    // colours outside 1-5 are left out; a bad start takes the cycle's first
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cycle);
        GameControl* gc = Level();
        auto* lamp = Place<LampObs>(gc, "LampObs", 0, 2);
        ASSERT_NE(lamp, nullptr);
        lamp->SetSpecified(k.cycle);
        lamp->Init(0, 2, k.start);
        StepFrames(1);
        for (size_t move = 0; move < std::string(k.colours).size(); ++move) {
            if (move == 1)
                PlayMove(gc, 0);  // the first through a swap, the others as the board sends them
            else if (move > 1)
                EventManager::Instance().TriggerEvent(TypedTag::ChangeColor);
            const int colour = k.colours[move] - '0';
            for (int t = 0; t <= 5; ++t) EXPECT_EQ(lamp->MatchObs(t), t == colour) << move << " " << t;
            EXPECT_EQ(SpriteOf(lamp->m_lampList[0].Get()), "element/lamp_a" + std::to_string(colour));
            EXPECT_EQ(SpriteOf(lamp->m_lampList[1].Get()), "element/lamp_b" + std::to_string(colour));
        }
    }
}

TEST_F(BigObstacles, LampHitsPutOutItsLampsAndAChangeFadesTheOldColour) {
    GameControl* gc = Level();
    auto* lamp = Place<LampObs>(gc, "LampObs");
    ASSERT_NE(lamp, nullptr);
    lamp->SetSpecified("1234");
    lamp->Init(0, 2, 3);
    StepFrames(1);
    ASSERT_EQ(lamp->m_lampList.size(), 6u);
    const Vec3 lamp5 = lamp->m_lampList[5]->transform().position();
    Hit(lamp);
    Hit(lamp);
    EXPECT_EQ(ShownOf(lamp->m_lampList), "111100");
    auto bursts = Named(lamp->m_bg.Get(), "LightPiece_3");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_TRUE(Near(bursts[0]->transform.position(), lamp5));

    EventManager::Instance().TriggerEvent(TypedTag::ChangeColor);
    auto fading = Named(lamp->m_bg.Get(), "lampFade");
    ASSERT_EQ(fading.size(), 4u) << "one copy per lamp still lit";
    EXPECT_EQ(SpriteOf(fading[0]->GetComponent<engine::Image>()), "element/lamp_a3");
    StepSeconds(0.3f);
    EXPECT_TRUE(Named(lamp->m_bg.Get(), "lampFade").empty());
}

TEST_F(BigObstacles, CactusRegrowsAfterEveryMoveWithoutAHit) {
    struct Case {
        const char* name;
        const char* moves;   // per move: 'h' hit once during it, '.' not hit
        const char* levels;  // after each move
        int goalRise;        // of goal 44 over all moves
    };
    const Case cases[] = {
        {"two quiet moves grow it back to the top", "...", "344", 2},
        {"a hit keeps it down for that move", "h..", "123", 2},
        {"hit every move", "hh", "10", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameControl* gc = Level({{44, 6}});
        auto* cactus = Place<CactusObs>(gc, "CactusObs");
        ASSERT_NE(cactus, nullptr);
        cactus->Init(0, 2);
        StepFrames(1);
        // Down to 2 within one move: no regrowth when it ends.
        for (int i = 0; i < 2; ++i) {
            Hit(cactus);
            cactus->isExtend = true;
        }
        MoveEnd();
        ASSERT_EQ(cactus->m_level, 2);
        StepSeconds(0.3f);
        EXPECT_EQ(cactus->headObjs[3]->transform.localScale.y, 0);
        EXPECT_EQ(Shown(cactus->flowerObjs), "0011");
        const int goal = GoalCount(gc), shown = ShownGoal(gc);
        for (size_t m = 0; m < std::string(k.moves).size(); ++m) {
            if (k.moves[m] == 'h') {
                Hit(cactus);
                cactus->isExtend = true;
            }
            if (m == 0)
                PlayMove(gc, 0);  // the end of a real move sends the regrowth
            else
                MoveEnd();
            EXPECT_EQ(cactus->m_level, k.levels[m] - '0') << m;
            EXPECT_EQ(cactus->curLevel, cactus->m_level);
            EXPECT_FALSE(cactus->isExtend);
        }
        EXPECT_EQ(GoalCount(gc), goal + k.goalRise);
        EXPECT_EQ(ShownGoal(gc), shown + k.goalRise);
        if (k.goalRise > 0 && gc->m_targeText[0]) {
            EXPECT_EQ(gc->m_targeText[0]->text, std::to_string(shown + k.goalRise));
        }
        if (std::string(k.levels).back() == '4') {
            StepSeconds(0.3f);
            EXPECT_EQ(Shown(cactus->flowerObjs), "0000");
            EXPECT_FLOAT_EQ(cactus->headObjs[2]->transform.localScale.y, 1);
            EXPECT_FLOAT_EQ(cactus->headObjs[3]->transform.localScale.y, 1);
        }
    }
}

// The last hit ticked the cactus goal off, then the cactus grew back: the goal is open again and shows
// its count instead of the tick.
TEST_F(BigObstacles, ARegrowthReopensATickedCactusGoal) {
    GameControl* gc = Level({{44, 1}});
    auto* cactus = Place<CactusObs>(gc, "CactusObs");
    ASSERT_NE(cactus, nullptr);
    cactus->Init(0, 2);
    StepFrames(1);
    Hit(cactus);
    gc->m_targetCounts[0] = gc->m_targetCounts2[0] = 0;  // as the hit's credit leaves it
    gc->DaGouAction(0);
    ASSERT_TRUE(gc->m_targeText[0]);
    ASSERT_FALSE(gc->m_targeText[0]->gameObject()->activeSelf());
    StepSeconds(0.5f);
    MoveEnd();
    EXPECT_EQ(cactus->m_level, 4);
    EXPECT_EQ(GoalCount(gc), 1);
    EXPECT_TRUE(gc->m_targeText[0]->gameObject()->activeSelf());
    EXPECT_EQ(gc->m_targeText[0]->text, "1");
    GameObject* tick = gc->m_targetBox[0] ? gc->m_targetBox[0]->gameObject()->Find("Gou") : nullptr;
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->activeSelf());
}

TEST_F(BigObstacles, AlienClosesAgainAfterAMoveWithoutAHit) {
    struct Case {
        const char* name;
        int hitsBefore;  // from 4, in earlier moves
        int hitsInMove;
        int level;          // when the move has ended
        const char* icons;  // shown
    };
    const Case cases[] = {
        {"open at 1, not hit", 3, 0, 3, "000"},
        {"open at 2, hit once", 2, 1, 1, "011"},
        {"open at 2, not hit", 2, 0, 3, "000"},
        {"just opened, not hit", 1, 0, 3, "000"},
        {"released in an earlier move, waiting for its burst", 4, 0, 0, "111"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameControl* gc = Level();
        auto* alien = Place<AlienObs>(gc, "AlienObs");
        ASSERT_NE(alien, nullptr);
        alien->Init(0, 2, 0);
        StepFrames(1);
        for (int i = 0; i < k.hitsBefore; ++i) {
            Hit(alien);
            alien->isReset = true;
            if (alien->m_level == 0) alien->m_closing = true;  // as the hit code leaves a released one
            MoveEnd();
        }
        for (int i = 0; i < k.hitsInMove; ++i) {
            Hit(alien);
            alien->isReset = true;
        }
        PlayMove(gc, 0);
        EXPECT_EQ(alien->m_level, k.level);
        EXPECT_FALSE(alien->isReset);
        EXPECT_EQ(ShownOf(alien->boosters), k.icons);
        ASSERT_GE(alien->m_type, 0);
        ASSERT_LE(alien->m_type, 3);
        // The icons show the special it will release.
        for (const auto& icon : alien->boosters)
            EXPECT_EQ(SpriteOf(icon.Get()), alien->specialSprites[size_t(alien->m_type)]);
        auto current = alien->m_skeleton->state.GetCurrent(0);
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->animationName, k.level == 0 ? "S" : "O");
    }
}

TEST_F(BigObstacles, BasketBallsLeaveFromWhereTheirJumpStarts) {
    GameControl* gc = Level();
    auto* stand = Place<BasketBallObs>(gc, "basketball");
    ASSERT_NE(stand, nullptr);
    stand->Init(0, 2);
    StepFrames(1);
    EXPECT_TRUE(stand->m_bigObj);
    ASSERT_EQ(stand->m_ballObjs.size(), 6u);
    Hit(stand);  // to 6: the stand opens
    EXPECT_FALSE(stand->m_windowObj->activeSelf());
    EXPECT_EQ(ShownOf(stand->m_ballObjs), "111111");
    for (int level = 5; level >= 0; --level) {
        SCOPED_TRACE(level);
        const int leaving = level == 0 ? 5 : 5 - level;
        Hit(stand);
        // The ball jump starts at the anchor cell's centre moved by GetOffSet.
        const Vec3 ball = stand->transform().InverseTransformPoint(
            stand->m_ballObjs[size_t(leaving)]->transform().position());
        EXPECT_NEAR(ball.x, stand->GetOffSet().x, 0.01f);
        EXPECT_NEAR(ball.y, stand->GetOffSet().y, 0.01f);
        if (level == 3) {
            EXPECT_EQ(ShownOf(stand->m_ballObjs), "000111");
            for (int i = 3; i <= 5; ++i)
                EXPECT_NE(stand->m_ballObjs[size_t(i)]->state.GetCurrent(0), nullptr);
        }
        if (level == 2) {
            EXPECT_EQ(ShownOf(stand->m_ballObjs), "000011");
        }
    }
}

// Every template carries the parts its class counts on, and a blocker played from its first hit to
// its last finds every animation and burst it asks for.
TEST_F(BigObstacles, EveryTemplatePlaysFromFirstToLastHitWithoutAMissingPart) {
    GameControl* gc = Level({{44, 6}});
    log().Clear();
    auto* books = Place<BookCabinetObs>(gc, "book_cabinet");
    auto* fridge = Place<RefrigeratorObs>(gc, "refrigerator");
    auto* grass = Place<GrassObs>(gc, "caopi");
    auto* trunk = Place<TrunkObs>(gc, "trunk");
    auto* firework = Place<FireworkObs>(gc, "FireworkObs");
    auto* house = Place<ChickHouseObs>(gc, "chick_house");
    auto* lamp = Place<LampObs>(gc, "LampObs");
    auto* stand = Place<BasketBallObs>(gc, "basketball");
    auto* popcorn = Place<PopcornMachine>(gc, "PopcornMachine");
    auto* cactus = Place<CactusObs>(gc, "CactusObs");
    auto* alien = Place<AlienObs>(gc, "AlienObs");
    auto* tree = Place<FlowerFruitObs>(gc, "FlowerFruit");
    std::vector<Obstacle*> all = {books, fridge, grass,   trunk,  firework, house,
                                  lamp,  stand,  popcorn, cactus, alien,    tree};
    for (Obstacle* o : all) ASSERT_NE(o, nullptr);
    for (Obstacle* o : all) EXPECT_TRUE(o->m_bigObj) << o->gameObject()->name();
    EXPECT_EQ(books->bookObj.size(), 11u);
    EXPECT_EQ(fridge->m_cansObjects.size(), 4u);
    EXPECT_EQ(firework->m_cansObjects.size(), 8u);
    EXPECT_EQ(lamp->m_lampList.size(), 6u);
    EXPECT_EQ(stand->m_ballObjs.size(), 6u);
    EXPECT_EQ(cactus->headObjs.size(), 4u);
    EXPECT_EQ(cactus->flowerObjs.size(), 4u);
    EXPECT_EQ(alien->boosters.size(), 3u);
    EXPECT_EQ(alien->specialSprites.size(), 4u);
    EXPECT_EQ(tree->petalObjs.size(), 10u);
    EXPECT_GE(tree->leafObjs.size(), 4u);
    EXPECT_TRUE(tree->fruitImage && tree->stamenObj && tree->bg);

    books->Init(0, 2);
    fridge->Init(0, 2, "1234");
    grass->Init(0, 2);
    trunk->Init(0, 2);
    firework->Init(0, 2);
    house->Init(0, 2);
    lamp->SetSpecified("1234");
    lamp->Init(0, 2, 1);
    stand->Init(0, 2);
    popcorn->Init(0, 2);
    cactus->Init(0, 2);
    alien->Init(0, 2, 2);
    tree->Init(0, 2);
    StepFrames(1);
    for (Obstacle* o : all) {
        while (o->m_level > 0) {
            Hit(o);
            StepSeconds(0.2f);
        }
    }
    // The last looks that come after a delay.
    StepSeconds(1.5f);
    EXPECT_EQ(Shown(books->bookObj), "00000000000");
    EXPECT_EQ(Shown(fridge->m_cansObjects), "0000");
    EXPECT_EQ(Shown(firework->m_cansObjects), "00000000");
    EXPECT_EQ(ShownOf(lamp->m_lampList), "000000");
    EXPECT_EQ(ShownOf(alien->boosters), "111");
    EXPECT_EQ(Shown(tree->petalObjs), "0000000000");
    EXPECT_FALSE(tree->stamenObj->activeSelf());
    EXPECT_TRUE(popcorn->m_liziObj->activeSelf());
    EXPECT_EQ(house->m_houseAni->state.GetCurrent(0)->animationName, "Idle05");
    EXPECT_EQ(popcorn->m_houseAni->state.GetCurrent(0)->animationName.rfind("level03_idle", 0), 0u);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0u) << "a skeleton missed an animation";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u) << "a burst or a sprite is missing";
}

// The lamp, the cactus and the alien listen while they stand; once the hit code has taken one off
// the board, a move event passes it by, in the frame it goes and after.
TEST_F(BigObstacles, BlockersTakenOffTheBoardHearNoMoreMoveEvents) {
    struct Case {
        const char* asset;
        const char* tag;
    };
    const Case cases[] = {
        {"LampObs", EventTag::ChangeColor},
        {"CactusObs", EventTag::ExtendCactusAction},
        {"AlienObs", EventTag::AlienRollback},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.asset);
        GameControl* gc = Level({{44, 6}});
        const size_t listeners = EventManager::Instance().ListenerCount(k.tag);
        auto* obs = Place<Obstacle>(gc, k.asset);
        ASSERT_NE(obs, nullptr);
        if (auto* lamp = dynamic_cast<LampObs*>(obs)) {
            lamp->SetSpecified("12");
            lamp->Init(0, 2, 1);
        } else if (auto* cactus = dynamic_cast<CactusObs*>(obs)) {
            cactus->Init(0, 2);
            Hit(cactus);
        } else if (auto* alien = dynamic_cast<AlienObs*>(obs)) {
            alien->Init(0, 2, 0);
            Hit(alien);
            Hit(alien);
        }
        StepFrames(1);
        EXPECT_EQ(EventManager::Instance().ListenerCount(k.tag), listeners + 1);
        const int level = obs->m_level, type = obs->m_type, goal = GoalCount(gc);
        engine::Ref<Obstacle> held(obs);
        engine::Destroy(obs->gameObject());
        EventManager::Instance().TriggerEvent(k.tag);  // the frame it goes
        EXPECT_EQ(obs->m_level, level);
        EXPECT_EQ(obs->m_type, type);
        StepFrames(1);
        EXPECT_FALSE(held);
        EXPECT_EQ(EventManager::Instance().ListenerCount(k.tag), listeners);
        EventManager::Instance().TriggerEvent(k.tag);  // and after
        EXPECT_EQ(GoalCount(gc), goal);
    }
}

}  // namespace
