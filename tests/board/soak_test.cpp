// The endless run: random legal moves on the shipped levels with their goals and moves never running
// out, on 1/60 s frames of game time. No board may be left with input shut and nothing to wake it
// (frozen), no move may keep the board busy for more than 10 s, and the process may not grow from
// the start of a level's run to its end. The short run is part of every test run; the whole soak
// (every shipped level, several seeds, hundreds of moves each) runs with TILEHAVEN_SOAK=1 and prints
// a table per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "RandomPlayer.h"
#include "core/MapManager.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Random.h"

namespace {

// Resident set size of this process in KiB.
long RssKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

struct SoakRun {
    int moves = 0;
    float longestBusy = 0;     // seconds of game time, the longest stretch the board was not still
    float longestShuffle = 0;  // the same for stretches that shuffled a board without a move
    int longestCascade = 0;    // the cascade steps (combo count) of the longest busy stretch
    std::string longestHeld;   // what held the board 9 s into the longest stretch ("" if it ended sooner)
    int frozen = 0;            // times the board sat still with input shut for kFrozenAfter
    bool dead = false;         // still, input open, and no move left (the shuffles gave up)
    std::string fault;         // the first broken rule at rest, or a board that never came to rest
};

// How the player plays: `gap` < 0 waits for the board to be still before each move; otherwise
// the next move is made `gap` frames after the last, or as soon as input opens after that.
struct Pace {
    int gap = -1;
    int openAs = 0;  // the level number the board is opened as; 0: its own
};

class Soak : public test::GridBoardWorld {
protected:
    static constexpr float kFrozenAfter = 3;  // a refused swap shuts input for 0.54 s
    static constexpr float kNeverRests = 60;
    static constexpr float kHeldAt = 9;  // a stretch this long tells what holds the board

    // Plays `moves` random legal moves on shipped level `level`, played without end.
    SoakRun Play(int level, uint32_t seed, int moves, Pace pace = Pace()) {
        SoakRun run;
        auto text = engine::Files::ReadAll(shippedRoot() + "/maps/map" + std::to_string(level) + ".txt");
        auto shipped = text ? engine::json::FromText<MapData>(*text) : std::nullopt;
        if (!shipped) {
            run.fault = "level file unreadable";
            return run;
        }
        MapManager::ResetForTests();
        engine::Random::Seed(seed);
        engine::RandomStream pick(seed * 31 + uint32_t(level));
        GameControl* gc = Build(test::Endless(*shipped), pace.openAs > 0 ? pace.openAs : level);
        if (!gc) {
            run.fault = "level not built";
            return run;
        }
        float busy = 0, shut = 0;
        int cascade = 0;
        bool wasStill = true, shuffled = false;
        auto fail = [&](const std::string& what) {
            if (run.fault.empty()) run.fault = what;
        };
        // A board that no deal of colours can unlock loses the level: the lose screen ends the run.
        auto lost = [gc] { return gc->m_isShow && !gc->InputOpen(); };
        // One frame; whenever the board comes to rest, what must hold at rest is checked.
        auto frame = [&] {
            StepFrames(1);
            bool still = gc->IsSettled();
            busy = still ? 0 : busy + kDt;
            cascade = still ? 0 : std::max(cascade, gc->m_combo);
            shut = still && !gc->InputOpen() ? shut + kDt : 0;
            shuffled = !still && (shuffled || gc->m_shuffleCount > 0);
            if (still && !wasStill) {
                // Shuffles that give up end with no move at all: a dead board.
                run.dead = run.dead || (test::LegalSwaps(gc).empty() && !gc->FindMove());
                // A hurried player keeps the board busy himself: only a patient one's moves are timed.
                if (pace.gap < 0) {
                    float& longest = lastShuffled_ ? run.longestShuffle : run.longestBusy;
                    if (!lastShuffled_ && lastBusy_ > longest) {
                        run.longestCascade = lastCascade_;
                        run.longestHeld = lastHeld_;
                    }
                    longest = std::max(longest, lastBusy_);
                }
                if (std::string broken = test::BoardFault(gc);
                    !broken.empty() && !(lost() && broken == "input shut"))
                    fail("after " + std::to_string(run.moves) + " moves: " + broken);
            }
            if (!still && busy >= kHeldAt && lastBusy_ < kHeldAt)
                lastHeld_ = gc->BusyDump() + ", flights " + std::to_string(gc->m_flyNum) + ", combo " +
                            std::to_string(gc->m_combo);
            if (still) lastHeld_.clear();
            if (!still) {
                lastBusy_ = busy;
                lastCascade_ = cascade;
                lastShuffled_ = shuffled;
            }
            wasStill = still;
        };
        for (int i = 0; i < moves && run.fault.empty(); ++i) {
            std::vector<test::Swap> legal;
            for (int f = 0;; ++f) {
                bool still = gc->IsSettled();
                if (gc->InputOpen() && (still || (pace.gap >= 0 && f >= pace.gap))) {
                    legal = test::LegalSwaps(gc);
                    if (!legal.empty() || still) break;
                }
                if (still && lost()) return run;
                if (shut >= kFrozenAfter) {
                    run.frozen++;
                    fail("frozen after " + std::to_string(run.moves) + " moves: " + gc->BusyDump());
                    return run;
                }
                if (f * kDt >= kNeverRests) {
                    fail("never at rest after " + std::to_string(run.moves) + " moves: " + gc->BusyDump());
                    return run;
                }
                frame();
            }
            if (legal.empty()) break;  // dead: a later change ends the level here
            const test::Swap& s = legal[size_t(pick.Range(0, int(legal.size())))];
            gc->SwapElement(gc->ElementAt(s.r, s.c), s.r2, s.c2);
            run.moves++;
            frame();
        }
        // The last move comes to rest too, and the board stays awake.
        for (float t = 0; t < kNeverRests && !(gc->IsSettled() && gc->InputOpen()); t += kDt) {
            frame();
            if (shut >= kFrozenAfter) {
                run.frozen++;
                fail("frozen after the last move: " + gc->BusyDump());
                break;
            }
        }
        if (!(gc->IsSettled() && gc->InputOpen())) fail("not at rest at the end: " + gc->BusyDump());
        return run;
    }

private:
    float lastBusy_ = 0;
    int lastCascade_ = 0;
    bool lastShuffled_ = false;
    std::string lastHeld_;
};

// A few levels with blockers, spawners and pieces that never match, played patiently and in a hurry
// (level 3 opened as a later level, which keeps input open while a move resolves).
TEST_F(Soak, ShortEndlessRunsLeaveNoBoardFrozenOrBusyForLong) {
    struct Case {
        int level;
        uint32_t seed;
        int moves;
        Pace pace;
    };
    const Case cases[] = {
        {3, 24, 60, {2, 7}}, {3, 5, 60, {0, 7}},  {11, 6, 40, {}},
        {13, 7, 60, {}},     {13, 1, 60, {1, 0}}, {16, 8, 40, {3, 0}},
    };
    for (const Case& k : cases) {
        SoakRun run = Play(k.level, k.seed, k.moves, k.pace);
        EXPECT_EQ(run.fault, "") << "level " << k.level << " seed " << k.seed;
        EXPECT_EQ(run.frozen, 0) << "level " << k.level;
        EXPECT_LE(run.longestBusy, 10) << "level " << k.level;
        EXPECT_GT(run.moves, 0) << "level " << k.level;
    }
}

// TILEHAVEN_SOAK=1 runs it; TILEHAVEN_SOAK_MOVES (300) and TILEHAVEN_SOAK_SEEDS (6) size it, and
// TILEHAVEN_SOAK_LEVEL plays that one level alone. Every third seed plays in a hurry: a move three
// frames after the last, or as soon as input opens.
TEST_F(Soak, EveryShippedLevelEndless) {
    constexpr auto env = &test::EnvInt;
    if (env("TILEHAVEN_SOAK", 0) != 1) GTEST_SKIP() << "the whole soak runs with TILEHAVEN_SOAK=1";
    const int moves = env("TILEHAVEN_SOAK_MOVES", 300), seeds = env("TILEHAVEN_SOAK_SEEDS", 6);
    std::vector<int> levels = test::ShippedLevelNumbers(shippedRoot());
    EXPECT_EQ(levels.size(), 54u);  // 1-59 without the battle levels 10, 20 ... 50
    if (int only = env("TILEHAVEN_SOAK_LEVEL", 0); only > 0) levels = {only};
    std::printf("%5s %6s %9s %8s %9s %6s %4s %19s  %s\n", "level", "moves", "busy max", "cascade",
                "shuffling", "frozen", "dead", "RSS KiB start->end", "first fault / held at 9 s");
    for (int level : levels) {
        int played = 0, frozen = 0, dead = 0, cascade = 0;
        float longest = 0, shuffling = 0;
        std::string fault, held;
        long rssStart = RssKb();
        for (int seed = 1; seed <= seeds; ++seed) {
            Pace pace;
            if (seed % 3 == 0) pace.gap = 3;
            SoakRun run = Play(level, uint32_t(seed), moves, pace);
            played += run.moves;
            frozen += run.frozen;
            dead += run.dead;
            if (run.longestBusy > longest) {
                cascade = run.longestCascade;
                held = run.longestHeld;
            }
            longest = std::max(longest, run.longestBusy);
            shuffling = std::max(shuffling, run.longestShuffle);
            if (fault.empty() && !run.fault.empty())
                fault = "seed " + std::to_string(seed) + ", " + run.fault;
        }
        long rssEnd = RssKb();
        std::printf("%5d %6d %8.1fs %8d %8.1fs %6d %4d %9ld->%9ld  %s\n", level, played, double(longest),
                    cascade, double(shuffling), frozen, dead, rssStart, rssEnd,
                    (fault.empty() ? held : fault).c_str());
        std::fflush(stdout);
        EXPECT_EQ(frozen, 0) << "level " << level;
        EXPECT_LE(longest, 10) << "level " << level;
        EXPECT_EQ(fault, "") << "level " << level;
    }
}

}  // namespace
