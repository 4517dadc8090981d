// The levels whose goals walk out through exits (chicks, monsters, jelly ducks) and spread grass,
// played by the hint over several seeds: no board left stuck or busy, no piece left floating or a fault
// at rest, no goal count below zero at any frame, and most runs won. TILEHAVEN_HINTS=1 prints a table;
// TILEHAVEN_WALKER_SEEDS (4) sets the seeds a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BoardFixture.h"
#include "HintPlayer.h"
#include "core/MapManager.h"
#include "engine/Random.h"

namespace {

class WalkerLevels : public test::BoardWorld {
protected:
    struct Result {
        test::HintRun run;
        int movesLeft = 0;
        std::string negative;  // the first goal count seen below zero
        std::string left;      // what each goal still asked for at the end
    };

    Result Play(int level, uint32_t seed) {
        Result out;
        MapManager::ResetForTests();
        engine::Random::Seed(seed);
        GameControl* gc = Open(level);
        if (!gc) {
            out.run.stuck = "the level did not open";
            return out;
        }
        out.run = test::PlayByHints(gc, [&] {
            StepFrames(1);
            if (!out.negative.empty()) return;
            for (size_t i = 0; i < gc->m_targetCounts.size(); ++i)
                if (gc->m_targetCounts[i] < 0 ||
                    (i < gc->m_targetCounts2.size() && gc->m_targetCounts2[i] < 0))
                    out.negative = "goal " + std::to_string(gc->m_collectTargets[i].type) + " below zero";
            if (gc->m_flyNum < 0 || gc->m_fillNum < 0) out.negative = "a hold below zero";
        });
        // What flew off the board has landed a few seconds later: nothing of the walkers stays in the air.
        StepSeconds(3);
        if (gc->m_targetRoot && out.negative.empty())
            for (int i = 0; i < gc->m_targetRoot->childCount(); ++i)
                if (auto* e = gc->m_targetRoot->GetChild(i)->GetComponent<Element>();
                    e && !gc->m_targetRoot->GetChild(i)->inDestroyedSubtree())
                    out.negative = "a walker left floating";
        out.movesLeft = gc->m_moveNum;
        for (size_t i = 0; i < gc->m_targetCounts.size() && i < gc->m_collectTargets.size(); ++i)
            out.left += " " + std::to_string(gc->m_collectTargets[i].type) + ":" +
                        std::to_string(gc->m_targetCounts[i]);
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c); e && e->m_kind == Element::bird)
                    out.left += " walker(" + std::to_string(r) + "," + std::to_string(c) + ")";
        return out;
    }
};

TEST_F(WalkerLevels, PlayedByHintsEndSoundAndAreMostlyWon) {
    constexpr auto env = &test::EnvInt;
    UseShippedData();
    const bool table = env("TILEHAVEN_HINTS", 0) == 1;
    const int seeds = std::max(1, env("TILEHAVEN_WALKER_SEEDS", 4));
    int played = 0, won = 0, moves = 0;
    for (int level : {48, 49, 51, 52, 53}) {
        int levelWon = 0;
        for (int s = 0; s < seeds; ++s) {
            uint32_t seed = uint32_t(1000 + level * 7 + s * 131);
            Result r = Play(level, seed);
            const std::string at = "level " + std::to_string(level) + " seed " + std::to_string(seed);
            EXPECT_EQ(r.run.stuck, "") << at;
            EXPECT_EQ(r.run.fault, "") << at;
            EXPECT_EQ(r.negative, "") << at;
            if (!r.run.won) {
                EXPECT_EQ(r.movesLeft, 0) << at;
            }
            if (table)
                std::printf("%5d %6u %-5s %3d moves left, goals%s %s\n", level, seed,
                            r.run.won ? "won" : "lost", r.movesLeft, r.left.c_str(),
                            (r.run.stuck + r.run.fault + r.negative).c_str());
            played++;
            won += r.run.won;
            levelWon += r.run.won;
            moves += r.run.moves;
        }
        if (table) std::printf("level %d: won %d of %d\n", level, levelWon, seeds);
    }
    if (table) std::printf("walker levels: won %d of %d, %d moves\n", won, played, moves);
    EXPECT_GE(2 * won, played);
}

}  // namespace
