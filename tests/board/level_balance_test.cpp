// How hard the shipped levels are for a player who always takes the first move the hint shows: each
// level played from 20 seeds with its own moves, and a table of its difficulty, its moves, the share
// won and the moves left on a win. A report to tune the levels' moves by, not a check: it runs with
// TILEHAVEN_BALANCE=1. TILEHAVEN_BALANCE=2 plays every seed without a move limit instead and prints
// the moves each seed needed, sorted (a level's share for any move count can be read from it);
// TILEHAVEN_BALANCE_SEEDS (20) and TILEHAVEN_BALANCE_LEVELS ("21,22") narrow the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HintPlayer.h"
#include "core/MapManager.h"
#include "engine/Random.h"

namespace {

class LevelBalance : public test::BoardWorld {
protected:
    static constexpr int kNoLimit = 400;

    // The moves the seed's run used, or -1 when it was not won (lost, or stuck).
    int Play(int level, uint32_t seed, bool unlimited, int* difficulty, std::string* stuck) {
        MapManager::ResetForTests();
        engine::Random::Seed(seed);
        GameControl* gc = Open(level);
        if (!gc) {
            *stuck = "not opened";
            return -1;
        }
        if (auto data = MapManager::Instance().curMapData()) *difficulty = data->difficulty;
        if (unlimited) gc->m_moveNum = kNoLimit;
        test::HintRun run = test::PlayByHints(
            gc, [this] { StepFrames(1); }, kNoLimit);
        if (!run.stuck.empty() && stuck->empty()) *stuck = run.stuck;
        return run.won ? run.moves : -1;
    }
};

TEST_F(LevelBalance, ShareOfWinsByTheFirstHintedMove) {
    constexpr auto env = &test::EnvInt;
    const int mode = env("TILEHAVEN_BALANCE", 0);
    if (mode != 1 && mode != 2) GTEST_SKIP() << "the balance report runs with TILEHAVEN_BALANCE=1 (or 2)";
    const int seeds = std::max(1, env("TILEHAVEN_BALANCE_SEEDS", 20));
    UseShippedData();
    std::vector<int> levels = test::ShippedLevelNumbers(shippedRoot());
    if (const char* only = std::getenv("TILEHAVEN_BALANCE_LEVELS")) {
        levels.clear();
        std::istringstream in(only);
        for (std::string n; std::getline(in, n, ',');) levels.push_back(std::atoi(n.c_str()));
    }
    static const char* const kDifficulty[] = {"normal", "hard", "super hard"};
    if (mode == 1)
        std::printf("%5s  %-10s %5s %6s %10s  %s\n", "level", "difficulty", "moves", "won", "moves left",
                    "stuck");
    else
        std::printf("%5s  %-10s %5s  %s\n", "level", "difficulty", "moves", "moves to win by seed (- lost)");
    for (int level : levels) {
        int difficulty = 0, won = 0, left = 0;
        std::string stuck;
        std::vector<int> needed;
        const auto file = MapManager::Instance().GetMapData(level);
        ASSERT_NE(file, nullptr) << level;
        const int moves = file->move;
        for (int s = 0; s < seeds; ++s) {
            int used = Play(level, uint32_t(1000 * level + s), mode == 2, &difficulty, &stuck);
            needed.push_back(used < 0 ? kNoLimit + 1 : used);
            if (used >= 0 && used <= moves) {
                won++;
                left += moves - used;
            }
        }
        const char* name = difficulty >= 0 && difficulty <= 2 ? kDifficulty[difficulty] : "?";
        if (mode == 1) {
            std::printf("%5d  %-10s %5d %5.0f%% %10.1f  %s\n", level, name, moves, 100.0 * won / seeds,
                        won ? double(left) / won : 0.0, stuck.c_str());
        } else {
            std::sort(needed.begin(), needed.end());
            std::string list;
            for (int n : needed) list += n > kNoLimit ? " -" : " " + std::to_string(n);
            std::printf("%5d  %-10s %5d %s  %s\n", level, name, moves, list.c_str(), stuck.c_str());
        }
        std::fflush(stdout);
    }
}

}  // namespace
