// Every shipped level played by the hint, with its own goals and moves: no board may be left with
// no move or never come to rest, and no still board may break what holds at rest. The levels whose
// blockers are all in place (nothing walks, throws or leaves through an exit) are won at least half
// the time. One seed a level takes a fraction of a second and is part of every test run;
// TILEHAVEN_HINTS=1 prints a table per level and TILEHAVEN_HINTS_SEEDS (1) adds seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HintPlayer.h"
#include "core/MapManager.h"
#include "engine/Random.h"

namespace {

class HintLevels : public test::BoardWorld {
protected:
    struct Result {
        test::HintRun run;
        int movesLeft = 0;
        bool opened = false;
    };

    Result Play(int level, uint32_t seed) {
        Result out;
        MapManager::ResetForTests();
        engine::Random::Seed(seed);
        GameControl* gc = Open(level);
        if (!gc) return out;
        out.opened = true;
        out.run = test::PlayByHints(gc, [this] { StepFrames(1); });
        out.movesLeft = gc->m_moveNum;
        return out;
    }

    // Blocker levels with nothing that walks, throws or leaves: all they ask of the player is hits.
    static bool OnlyHits(int level) {
        static const std::vector<int> levels = {21, 22, 23, 24, 25, 26, 27, 28, 31,
                                                32, 35, 36, 37, 38, 39, 41, 43, 47};
        return std::find(levels.begin(), levels.end(), level) != levels.end();
    }
};

TEST_F(HintLevels, EveryShippedLevelPlayedByHintsEndsSound) {
    constexpr auto env = &test::EnvInt;
    UseShippedData();
    const bool table = env("TILEHAVEN_HINTS", 0) == 1;
    const int seeds = std::max(1, env("TILEHAVEN_HINTS_SEEDS", 1));
    if (table)
        std::printf("%5s %4s %-6s %10s %6s  %s\n", "level", "seed", "result", "moves left", "played",
                    "stuck or fault");
    int hitsPlayed = 0, hitsWon = 0;
    for (int level : test::ShippedLevelNumbers(shippedRoot())) {
        for (int s = 0; s < seeds; ++s) {
            uint32_t seed = uint32_t(level + 100 * s);
            Result r = Play(level, seed);
            ASSERT_TRUE(r.opened) << level;
            std::string what = !r.run.stuck.empty() ? r.run.stuck : r.run.fault;
            const char* result = !r.run.stuck.empty() ? "stuck" : r.run.won ? "won" : "lost";
            if (table)
                std::printf("%5d %4u %-6s %10d %6d  %s\n", level, seed, result, r.movesLeft, r.run.moves,
                            what.c_str());
            std::fflush(stdout);
            EXPECT_EQ(r.run.stuck, "") << "level " << level << " seed " << seed;
            EXPECT_EQ(r.run.fault, "") << "level " << level << " seed " << seed;
            if (!r.run.won) {
                EXPECT_EQ(r.movesLeft, 0) << "level " << level << " seed " << seed;
            }
            if (OnlyHits(level)) {
                hitsPlayed++;
                hitsWon += r.run.won;
            }
        }
    }
    if (table) std::printf("blocker levels won: %d of %d\n", hitsWon, hitsPlayed);
    EXPECT_GE(2 * hitsWon, hitsPlayed);
}

}  // namespace
