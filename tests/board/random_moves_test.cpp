// A thousand random legal moves over boards of several shapes, with fixed seeds: after every settle
// no run of three stands, every playable cell holds a piece, the move loop's counters are back at
// zero and input is open. Moves put in flight together settle the same way, each closed once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "BoardFixture.h"
#include "core/MapManager.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Random.h"

namespace {

struct Swap {
    int r, c, r2, c2;
};

class RandomMoves : public test::BoardWorld {
protected:
    static bool Legal(GameControl* gc, int r, int c, int r2, int c2) {
        Element* a = gc->ElementAt(r, c);
        if (!a || a->m_kind > 10000 || !gc->CanSwap(r, c) || a->m_falling) return false;
        engine::Vec2 to = gc->GetElementByDirection(r, c, r2 > r ? Direction::Right : Direction::Up);
        if (int(to.x) != r2 || int(to.y) != c2) return false;
        Element* b = gc->ElementAt(r2, c2);
        gc->ChangeElementData(a, r2, c2);
        bool ok = gc->MatchItem(r, c, false) || gc->MatchItem(r2, c2, false) || gc->MatchSpical(a, b, false);
        gc->ChangeElementData(a, r, c);
        return ok;
    }
    static std::vector<Swap> LegalSwaps(GameControl* gc) {
        std::vector<Swap> out;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c) {
                if (Legal(gc, r, c, r + 1, c)) out.push_back({r, c, r + 1, c});
                if (Legal(gc, r, c, r, c + 1)) out.push_back({r, c, r, c + 1});
            }
        return out;
    }
    static bool Still(GameControl* gc) { return gc->IsSettled(); }
    // What must hold whenever the board has settled; empty when it does.
    static std::string Broken(GameControl* gc) {
        if (gc->MatchAll(false)) return "a match stands at rest";
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c) {
                if (!gc->IsFillable(r, c)) continue;
                Element* e = gc->ElementAt(r, c);
                std::string at = " at (" + std::to_string(r) + ", " + std::to_string(c) + ")";
                if (!e) return "an empty cell" + at;
                if (e->m_falling || e->m_swaping || e->m_matching || e->m_coloring)
                    return "a busy piece" + at + " f" + std::to_string(e->m_falling) + " s" +
                           std::to_string(e->m_swaping) + " m" + std::to_string(e->m_matching) + " c" +
                           std::to_string(e->m_coloring) + " kind " + std::to_string(e->m_kind) + " sp " +
                           std::to_string(int(e->m_specialType));
                if (e->m_row != r || e->m_col != c) return "a piece that thinks it is elsewhere" + at;
                // The landing bounce may still be playing: a few units off, never a cell.
                engine::Vec3 off = e->transform().localPosition() - gc->GetPoint(r, c);
                if (std::abs(off.x) > 4 || std::abs(off.y) > 4)
                    return "a piece drawn away from its cell" + at + " by " + std::to_string(off.x) + ", " +
                           std::to_string(off.y) + " kind " + std::to_string(e->m_kind) + " special " +
                           std::to_string(int(e->m_specialType)) + " active " +
                           std::to_string(e->gameObject()->activeSelf());
            }
        if (gc->m_fillNum || gc->m_flyNum || gc->m_movesToClose || gc->m_combo || gc->m_game_swaping ||
            gc->m_clearing || gc->m_color_matching)
            return "a counter left over";
        if (!gc->m_touchEnble) return "input shut";
        return "";
    }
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
    int played = 0;
    for (int level = 1; level <= 19; ++level) {
        if (level % 10 == 0) continue;  // battle levels come with the battle mode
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
