// A thousand random legal moves over boards of several shapes, with fixed seeds: after every settle
// no run of three or square stands, every playable cell holds a piece, the move loop's counters are back at
// zero and input is open. Moves put in flight together settle the same way, each closed once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "RandomPlayer.h"
#include "core/MapManager.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Random.h"

namespace {

using test::Swap;

class RandomMoves : public test::BoardWorld {
protected:
    static std::vector<Swap> LegalSwaps(GameControl* gc) { return test::LegalSwaps(gc); }
    static bool Still(GameControl* gc) { return gc->IsSettled(); }
    // What must hold whenever the board has settled; empty when it does.
    static std::string Broken(GameControl* gc) { return test::BoardFault(gc); }
};

TEST_F(RandomMoves, AThousandMovesLeaveASoundBoardAfterEverySettle) {
    const std::vector<Creator> five = {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}};
    const std::vector<Creator> four = {{1, 10}, {2, 10}, {3, 10}, {4, 10}};
    struct Level {
        const char* grid;
        std::vector<Creator> creators;
        uint32_t seed;
        int moves;
    };
    const Level levels[] = {
        {". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / . . . . . . . . . / . . . . . . . . . "
         "/ "
         ". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / . . . . . . . . .",
         five, 11, 400},
        {". . . ^ ^ . . . / . . . . . . . . / . . # . . # . . / . . . . . . . . / . _ . . . . _ . / "
         ". . . . . . . . / . . . . # . . . / . . . . . . . . / . . . . . . . .",
         five, 12, 350},
        {". . . . . . / . . . . . . / . . # # . . / . . . . . . / . . . . . . / . . . . . . / . . . . . .",
         four, 13, 250},
    };
    int played = 0;
    for (const Level& lv : levels) {
        engine::Random::Seed(lv.seed);
        engine::RandomStream pick(lv.seed * 7);
        MapManager::ResetForTests();
        GameControl* gc = Build(test::GridLevel(lv.grid, {{1, 1000}}, lv.creators), 8);
        ASSERT_NE(gc, nullptr);
        gc->m_moveNum = 100000;
        for (int i = 0; i < lv.moves; ++i) {
            std::vector<Swap> legal = LegalSwaps(gc);
            if (legal.empty()) {
                // Only after the shuffles have given up: the board is built again.
                MapManager::ResetForTests();
                gc = Build(test::GridLevel(lv.grid, {{1, 1000}}, lv.creators), 8);
                gc->m_moveNum = 100000;
                continue;
            }
            const Swap& s = legal[size_t(pick.Range(0, int(legal.size())))];
            gc->SwapElement(gc->ElementAt(s.r, s.c), s.r2, s.c2);
            ASSERT_TRUE(StepUntil([gc] { return Still(gc); }, 60, 1.0f / 12)) << "move " << played;
            std::string broken = Broken(gc);
            ASSERT_EQ(broken, "") << "level seed " << lv.seed << ", move " << i << " swap " << s.r << ","
                                  << s.c << " -> " << s.r2 << "," << s.c2;
            played++;
        }
    }
    EXPECT_GE(played, 900);
}

TEST_F(RandomMoves, RandomMovesOnEveryShippedLevelLeaveASoundBoard) {
    // The first levels, and blocker levels of several kinds: boxes, stones, rulers, ice, guns and floor
    // tiles, fridges and trunks.
    std::vector<int> levels;
    for (int level = 1; level <= 19; ++level)
        if (level % 10 != 0) levels.push_back(level);  // battle levels come with the battle mode
    for (int level : {21, 24, 26, 28, 36, 39}) levels.push_back(level);
    int played = 0;
    for (int level : levels) {
        auto text = engine::Files::ReadAll(shippedRoot() + "/maps/map" + std::to_string(level) + ".txt");
        ASSERT_TRUE(text) << level;
        auto shipped = engine::json::FromText<MapData>(*text);
        ASSERT_TRUE(shipped) << level;
        MapData endless = *shipped;  // goals and moves that never end the level
        for (Target& t : endless.targets) t.num = 100000;
        endless.move = 100000;
        MapManager::ResetForTests();
        engine::Random::Seed(uint32_t(level));
        engine::RandomStream pick(uint32_t(level) * 31);
        // Opened as a later level: the first levels keep input shut while many moves remain.
        GameControl* gc = Build(endless, 8);
        ASSERT_NE(gc, nullptr) << level;
        for (int i = 0; i < 40; ++i) {
            std::vector<Swap> legal = LegalSwaps(gc);
            if (legal.empty()) break;  // the shuffles have given up
            const Swap& s = legal[size_t(pick.Range(0, int(legal.size())))];
            gc->SwapElement(gc->ElementAt(s.r, s.c), s.r2, s.c2);
            ASSERT_TRUE(StepUntil([gc] { return Still(gc); }, 60, 1.0f / 60))
                << "level " << level << " move " << i;
            std::string broken = Broken(gc);
            EXPECT_EQ(broken, "") << "level " << level << ", move " << i << " swap " << s.r << "," << s.c
                                  << " -> " << s.r2 << "," << s.c2;
            if (!broken.empty()) break;
            played++;
        }
    }
    EXPECT_GE(played, 500);
}

// The refill sweeps and the cascade search pass over cells they have shown cannot act. With the
// check on, each cell passed over is asked the full rule too, on boards of several shapes and on the
// shipped levels' blockers and pieces, with moves made as soon as input opens so that falls, swaps
// and effects overlap.
TEST_F(RandomMoves, NarrowedScansAgreeWithTheFullRules) {
    const std::vector<Creator> five = {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}};
    struct Case {
        const char* grid;  // null: the shipped level
        int level;
        uint32_t seed;
        int moves;
        int framesPerMove;  // 0: wait for rest
    };
    const Case cases[] = {
        {". . . . . . . / . . . . . . . / . . . . . . . / . . . . . . . / . . . . . . . / . . . . . . . / "
         ". . . . . . .",
         0, 21, 120, 0},
        {". . . ^ ^ . . . / . . . . . . . . / . . # . . # . . / . . . . . . . . / . _ . . . . _ . / "
         ". . . . . . . . / . . . . # . . . / . . . . . . . . / . . . . . . . .",
         0, 22, 120, 4},
        {". . . . . . / . _ _ . . . / . . # # . . / . ^ . . _ . / . . . . _ . / . . . . . . / . . . . . .", 0,
         23, 120, 2},
        // The tallest board: a sweep's open cells span a few of its eleven rows, under a shelf, a
        // spawner and gaps.
        {". . . . . . . . . / . . . . . . . . . / . . # # . . . . . / . . . . . ^ . . . / "
         ". . . . . . . . . / . _ . . . . . _ . / . . . . . . . . . / . . . . # . . . . / "
         ". . . . . . . . . / . . . . . . . . . / . . . . . . . . .",
         0, 28, 120, 3},
        {nullptr, 3, 24, 40, 3},
        {nullptr, 7, 25, 40, 0},
        {nullptr, 12, 26, 40, 3},
        {nullptr, 16, 27, 40, 5},
    };
    GameControl::checkScans = true;
    int played = 0;
    for (const Case& k : cases) {
        MapData level;
        if (k.grid) {
            level = test::GridLevel(k.grid, {{1, 1000}}, five);
        } else {
            auto text =
                engine::Files::ReadAll(shippedRoot() + "/maps/map" + std::to_string(k.level) + ".txt");
            ASSERT_TRUE(text) << k.level;
            auto shipped = engine::json::FromText<MapData>(*text);
            ASSERT_TRUE(shipped) << k.level;
            level = *shipped;
            for (Target& t : level.targets) t.num = 100000;
        }
        level.move = 100000;
        engine::Random::Seed(k.seed);
        engine::RandomStream pick(k.seed * 5);
        MapManager::ResetForTests();
        // Level 7 keeps input open while a move resolves.
        GameControl* gc = Build(level, k.framesPerMove > 0 ? 7 : 8);
        ASSERT_NE(gc, nullptr) << k.seed;
        for (int i = 0; i < k.moves; ++i) {
            if (k.framesPerMove == 0) {
                ASSERT_TRUE(StepUntil([gc] { return Still(gc); }, 60, 1.0f / 60)) << "seed " << k.seed;
            }
            std::vector<Swap> legal = LegalSwaps(gc);
            if (legal.empty() || !gc->InputOpen()) {
                ASSERT_TRUE(StepUntil([gc] { return Still(gc); }, 60, 1.0f / 60)) << "seed " << k.seed;
                legal = LegalSwaps(gc);
                if (legal.empty()) break;  // the shuffles have given up
            }
            const Swap& s = legal[size_t(pick.Range(0, int(legal.size())))];
            gc->SwapElement(gc->ElementAt(s.r, s.c), s.r2, s.c2);
            StepFrames(k.framesPerMove);
            played++;
        }
        ASSERT_TRUE(StepUntil([gc] { return Still(gc); }, 60, 1.0f / 60)) << "seed " << k.seed;
        EXPECT_EQ(GameControl::scanMismatches, 0) << "seed " << k.seed;
    }
    EXPECT_GE(played, 450);
}

}  // namespace

namespace {

// Several drags in one frame, as from several fingers: each move is spent, its end-of-move events
// come exactly once, and the board comes to rest with every move closed.
TEST_F(RandomMoves, MovesPutInFlightInOneFrameEachCloseOnce) {
    const char* grid =
        ". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / . . . . . . . . . / . . . . . . . . . / "
        ". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / . . . . . . . . .";
    const std::vector<Creator> five = {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}};
    struct Case {
        int together;
        uint32_t seeds;
    };
    const Case cases[] = {{2, 60}, {4, 40}};
    int rounds = 0;
    for (const Case& k : cases)
        for (uint32_t seed = 1; seed <= k.seeds; ++seed) {
            engine::Random::Seed(seed);
            engine::RandomStream pick(seed * 13 + uint32_t(k.together));
            MapManager::ResetForTests();
            GameControl* gc = Build(test::GridLevel(grid, {{1, 1000}}, five), 8);
            ASSERT_NE(gc, nullptr);
            gc->m_moveNum = 1000;
            test::MoveEnds ends;
            for (int round = 0; round < 3; ++round) {
                // Swaps on cells apart from each other, each legal once the ones before it are made.
                std::vector<Swap> chosen;
                auto near = [&chosen](const Swap& s) {
                    for (const Swap& o : chosen)
                        for (auto [r, c] : {std::pair{s.r, s.c}, {s.r2, s.c2}})
                            for (auto [r2, c2] : {std::pair{o.r, o.c}, {o.r2, o.c2}})
                                if (std::abs(r - r2) + std::abs(c - c2) <= 1) return true;
                    return false;
                };
                for (int i = 0; i < k.together; ++i) {
                    std::vector<Swap> legal;
                    for (const Swap& s : LegalSwaps(gc))
                        if (!near(s)) legal.push_back(s);
                    if (legal.empty()) break;
                    const Swap& s = legal[size_t(pick.Range(0, int(legal.size())))];
                    gc->ChangeElementData(gc->ElementAt(s.r, s.c), s.r2, s.c2);
                    chosen.push_back(s);
                }
                for (auto s = chosen.rbegin(); s != chosen.rend(); ++s)
                    gc->ChangeElementData(gc->ElementAt(s->r2, s->c2), s->r, s->c);
                int before = gc->m_moveNum;
                for (const Swap& s : chosen) {
                    engine::Vec2 from = engine::UITest::ScreenCenter(gc->ElementAt(s.r, s.c)->gameObject());
                    engine::UITest::Drag(from,
                                         from + (s.r2 > s.r ? engine::Vec2{40, 0} : engine::Vec2{0, 40}));
                }
                StepFrames(1);  // the drags are dispatched together
                if (!StepUntil([gc] { return Still(gc); }, 60, 1.0f / 60)) {
                    ADD_FAILURE() << k.together << " moves, seed " << seed << ", round " << round
                                  << ": no rest, " << gc->BusyDump();
                    break;
                }
                int spent = before - gc->m_moveNum;
                EXPECT_EQ(spent, int(chosen.size())) << k.together << " moves, seed " << seed;
                int want = 1000 - gc->m_moveNum;
                EXPECT_EQ(ends.seen,
                          (std::map<std::string, int>{{"alien", want}, {"cactus", want}, {"oven", want}}))
                    << k.together << " moves, seed " << seed << ", round " << round;
                EXPECT_EQ(Broken(gc), "") << k.together << " moves, seed " << seed << ", round " << round;
                rounds++;
            }
        }
    EXPECT_GE(rounds, 250);
}

}  // namespace
