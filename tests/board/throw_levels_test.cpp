// The shipped levels with blockers that throw, played by the hint over several seeds: at every rest
// no board may be stuck, no piece left floating, no thrown thing left in the air or holding its cell,
// and no goal may count below zero. TILEHAVEN_THROWS=1 prints a table per level (wins, moves, moves left) and
// TILEHAVEN_THROWS_SEEDS (2) sets the seeds a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HintPlayer.h"
#include "board/ElementKinds.h"
#include "board/Obstacle.h"
#include "core/MapManager.h"
#include "engine/Random.h"

namespace {

// What a thrown thing may leave behind once the board is still.
std::string ThrowFault(GameControl* gc) {
    for (int r = 0; r < board::kMaxWidth; ++r)
        for (int c = 0; c < board::kMaxHeight; ++c)
            if (gc->Jump_Arr[r][c] != 0 || gc->JumpGrass_Arr[r][c] != 0)
                return "a landing still reserved at (" + std::to_string(r) + ", " + std::to_string(c) + ")";
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c)
            if (Element* e = gc->ElementAt(r, c); e && e->m_jumping)
                return "a piece still held at (" + std::to_string(r) + ", " + std::to_string(c) + ")";
    if (engine::GameObject* fx = gc->m_actionRoot.Get())
        for (int i = 0; i < fx->childCount(); ++i) {
            engine::GameObject* go = fx->GetChild(i);
            if (go && !go->IsDestroying() && (go->GetComponent<Element>() || go->GetComponent<Obstacle>()))
                return "a thrown " + go->name() + " left in the air";
        }
    for (size_t i = 0; i < gc->m_targetCounts.size(); ++i)
        if (gc->m_targetCounts[i] < 0) return "goal " + std::to_string(i) + " below zero";
    return "";
}

// What must hold at rest, as test::BoardFault has it, except that a cell may stay empty where the
// refill cannot reach it yet (under a thrown bag, or beside a carrot that does not slide): only a
// hole with a piece over it, or at the top, is one that something failed to fill.
std::string RestFault(GameControl* gc) {
    if (std::string match = test::StandingMatch(gc); !match.empty()) return match + " stands at rest";
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c) {
            if (!gc->IsFillable(r, c)) continue;
            Element* e = gc->ElementAt(r, c);
            std::string at = " at (" + std::to_string(r) + ", " + std::to_string(c) + ")";
            if (!e) {
                int above = c + 1;
                while (above < gc->Col_InMap() && gc->ChessBoard_Arr[r][above] == board::kGap) ++above;
                if (above >= gc->Col_InMap() || gc->ChessBoard_Arr[r][above] == board::kSpawner)
                    return "an empty cell at the top" + at;
                if (Element* over = gc->ElementAt(r, above); over && board::IsMovableKind(over->m_kind) &&
                                                             !gc->Obstacle_Arr[r][above] &&
                                                             !gc->Cage_Arr[r][above])
                    return "a piece left floating over" + at;
                continue;
            }
            if (e->m_falling || e->m_swaping || e->m_matching || e->m_coloring) return "a busy piece" + at;
            if (board::IsBigKind(e->m_kind)) continue;
            if (e->m_row != r || e->m_col != c) return "a piece that thinks it is elsewhere" + at;
            engine::Vec3 off = e->transform().localPosition() - gc->GetPoint(r, c);
            if (std::abs(off.x) > 4 || std::abs(off.y) > 4) return "a piece drawn away from its cell" + at;
        }
    if (gc->m_fillNum || gc->m_flyNum || gc->m_movesToClose || gc->m_combo || gc->m_game_swaping ||
        gc->m_clearing || gc->m_color_matching)
        return "a counter left over";
    if (!gc->m_touchEnble) return "input shut";
    return "";
}

class ThrowLevels : public test::BoardWorld {
protected:
    // The board, top row first: piece kind (or '.' for none) and the blocker kind in brackets.
    static std::string Dump(GameControl* gc) {
        std::string out;
        for (int c = gc->Col_InMap() - 1; c >= 0; --c) {
            for (int r = 0; r < gc->Row_InMap(); ++r) {
                Element* e = gc->ElementAt(r, c);
                Obstacle* o = gc->Obstacle_Arr[r][c].Get();
                char buf[32];
                std::snprintf(buf, sizeof buf, "%3s%-4s", e ? std::to_string(e->m_kind).c_str() : ".",
                              o ? ("[" + std::to_string(o->m_kind) + "]").c_str() : "");
                out += buf;
            }
            out += "\n";
        }
        return out;
    }

    struct Result {
        bool opened = false, won = false;
        int moves = 0, movesLeft = 0;
        std::string fault;
    };

    // As test::PlayByHints, with the throwers' checks at every rest.
    Result Play(int level, uint32_t seed) {
        Result out;
        MapManager::ResetForTests();
        engine::Random::Seed(seed);
        GameControl* gc = Open(level);
        if (!gc) return out;
        out.opened = true;
        auto fail = [&](const std::string& what) {
            if (out.fault.empty()) {
                out.fault = "after " + std::to_string(out.moves) + " moves: " + what;
                if (std::getenv("TILEHAVEN_THROWS_DUMP"))
                    std::printf("%s\n%s\n", out.fault.c_str(), Dump(gc).c_str());
            }
        };
        for (;;) {
            for (int f = 0; f < 60 * 60 && !gc->IsSettled(); ++f) StepFrames(1);
            if (!gc->IsSettled()) {
                fail("the board never came to rest: " + gc->BusyDump());
                break;
            }
            if (std::string broken = ThrowFault(gc); !broken.empty()) fail(broken);
            if (gc->CheckWin()) {
                out.won = true;
                break;
            }
            if (gc->m_moveNum <= 0 || out.moves >= 500) break;
            if (std::string broken = RestFault(gc); !broken.empty()) fail(broken);
            std::optional<GameControl::FoundMove> move = gc->FindMove();
            if (!move) {
                fail("no move on a still board");
                break;
            }
            test::PlayFound(gc, *move);
            out.moves++;
            StepFrames(1);
        }
        out.movesLeft = gc->m_moveNum;
        return out;
    }

    // Levels with magic boxes, carrot pots, flower beds, hen houses, aliens, popcorn or fireworks.
    static bool Throws(int level) {
        static const std::vector<int> levels = {29, 33, 34, 42, 44, 46, 54, 55, 56, 57, 58, 59};
        return std::find(levels.begin(), levels.end(), level) != levels.end();
    }
};

TEST_F(ThrowLevels, ThrowingBlockersLeaveNothingInTheAirOrHeld) {
    constexpr auto env = &test::EnvInt;
    UseShippedData();
    const bool table = env("TILEHAVEN_THROWS", 0) == 1;
    const int seeds = std::max(1, env("TILEHAVEN_THROWS_SEEDS", 2));
    if (table) std::printf("%5s %5s %6s %10s  %s\n", "level", "won", "moves", "moves left", "first fault");
    int levels = 0, total = 0;
    for (int level : test::ShippedLevelNumbers(shippedRoot())) {
        if (!Throws(level)) continue;
        if (int only = env("TILEHAVEN_THROWS_LEVEL", 0); only > 0 && only != level) continue;
        levels++;
        int won = 0, moves = 0, left = 0;
        std::string first;
        for (int s = 0; s < seeds; ++s) {
            const uint32_t seed = uint32_t(level * 7 + 1000 * s);
            Result r = Play(level, seed);
            ASSERT_TRUE(r.opened) << level;
            EXPECT_EQ(r.fault, "") << "level " << level << " seed " << seed;
            if (first.empty() && !r.fault.empty()) first = "seed " + std::to_string(seed) + ", " + r.fault;
            won += r.won;
            moves += r.moves;
            left += r.won ? r.movesLeft : 0;
        }
        total += moves;
        if (table)
            std::printf("%5d %2d/%-2d %6d %10.1f  %s\n", level, won, seeds, moves,
                        won ? double(left) / won : 0.0, first.c_str());
        std::fflush(stdout);
    }
    if (table) std::printf("%d levels, %d hinted moves\n", levels, total);
    EXPECT_GE(levels, 6);
}

}  // namespace
