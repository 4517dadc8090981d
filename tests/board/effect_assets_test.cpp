// Every burst the board spawns in play has its asset in the bundle "effect": a miss would only show
// as a logged error while the player sees nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/Random.h"

namespace {

// Plays boards until they come to rest and then searches the engine log for missing assets,
// comparing the joined lines with an empty string so that a failure prints the misses themselves.
// The first test clears the log before each setup, which ties a miss to its case. The second
// gathers the log over one long random game.
class EffectAssets : public test::GridBoardWorld {
protected:
    std::vector<std::string> Misses() {
        std::vector<std::string> out;
        for (auto& l : log().Lines())
            if (l.text.find("no asset") != std::string::npos) out.push_back(l.text);
        return out;
    }
    // No misses give an empty string, which is what the tests compare with.
    static std::string Joined(const std::vector<std::string>& v) {
        std::string s;
        for (auto& x : v) s += x + "\n";
        return s;
    }
    test::MoveEnds counter;
};

TEST_F(EffectAssets, SpecialsMadeFiredAndCombinedFindTheirBursts) {
    // Each special built (with its build burst) and fired alone.
    for (SpecialType type : {SpecialType::Row_Clear, SpecialType::Col_Clear, SpecialType::Area_Clear,
                             SpecialType::Color_Clear, SpecialType::Fly_Clear}) {
        // Cleared before the board is built, so a miss while building counts against this special
        // too.
        log().Clear();
        GameControl* gc = Board("R c c c c / c c B c c / c B G B c / c c B c c / c c c c c");
        ASSERT_NE(gc, nullptr);
        // (2, 2) is the middle of the 5 x 5 grid: the special is made on the green, with a blue on
        // each side.
        gc->MakeCombine(2, 2, type, true, true);
        StepSeconds(0.6f);
        Tap(gc->ElementAt(2, 2));
        EXPECT_TRUE(Settle(gc)) << int(type);
        EXPECT_EQ(Joined(Misses()), "") << "special " << int(type);
    }
    // Pairs swapped together, and a colour ball's line over plain pieces.
    struct Case {
        const char* what;
        const char* grid;
        int r, c;
    };
    // r counts columns from the left and c rows from the bottom, both from 0. Each piece is
    // dragged right, so its partner stands at r + 1.
    const Case pairs[] = {
        {"ball + plain", "G c B c B / c @ G c c / B c c c B", 1, 1},
        {"ball + ball", "R c c c G / c c @ @ c / c B c c c / Y c c c c", 2, 2},
        {"ball + row rocket", "B c c c c / c c c c c / c @ - c B / B c c c G", 1, 1},
        {"ball + bomb", "B c c c c P c / c c c c c c c / c c @ * c c G / c c c c c c c / B c c c Y c c", 2,
         2},
        {"ball + propeller", "c c c c B / c @ + c c / B c R c G", 1, 1},
        {"bomb + bomb", "Y c c c c P / c c c * * c / c c c c c c / R c c c c B", 3, 2},
        {"propeller + propeller", "c c c c c / c G + + Y / c c c c c / R c c c B", 2, 2},
        {"bomb + row rocket", "Y c P c c Y c / G c c c c c c / c c c * - c c / c c c c c c B / c c c R c c P",
         3, 2},
        {"row rocket + column rocket", "c c B P c / Y c c c c / R c - | c / c G c c c", 2, 1},
    };
    for (const Case& k : pairs) {
        log().Clear();
        GameControl* gc = Board(k.grid);
        ASSERT_NE(gc, nullptr) << k.what;
        Swap(gc, k.r, k.c, Direction::Right);
        EXPECT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(Joined(Misses()), "") << k.what;
    }
    // A wall's lock taken by a clear.
    log().Clear();
    GameControl* gc = Board("R c c / c B c / c c c");
    ASSERT_NE(gc, nullptr);
    gc->WallTargetCollect(1, 1);
    StepSeconds(1);
    EXPECT_EQ(Joined(Misses()), "");
}

TEST_F(EffectAssets, RandomPlayLogsNoMissingAsset) {
    engine::Random::Seed(5);
    // Moves are drawn from a stream with its own fixed seed, so a failing run can be repeated.
    engine::RandomStream pick(35);
    MapData m = test::GridLevel(
        ". . . . . . . . / . . . . . . . . / . . . . . . . . / . . . . . . . . / . . . . . . . . / "
        ". . . . . . . . / . . . . . . . . / . . . . . . . .",
        {{1, 1000}}, {{1, 10}, {2, 10}, {3, 10}, {4, 10}});
    GameControl* gc = Build(m, 8);
    ASSERT_NE(gc, nullptr);
    // Far more than 150 tries can spend, so the game cannot run out of moves.
    gc->m_moveNum = 100000;
    int played = 0;
    for (int i = 0; i < 150; ++i) {
        std::vector<std::pair<int, int>> moves;
        // r stops one short of the last column because the swap needs r + 1: 7 x 8 = 56 pairs on
        // this 8 x 8 grid.
        for (int r = 0; r + 1 < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c) moves.push_back({r, c});
        auto [r, c] = moves[size_t(pick.Range(0, int(moves.size())))];
        Element* e = gc->ElementAt(r, c);
        // A skipped pick still uses up one of the 150 tries.
        if (!e || !gc->CanSwap(r, c)) continue;
        gc->SwapElement(e, r + 1, c);
        ASSERT_TRUE(StepUntil([gc] { return Still(gc); }, 60, 1.0f / 12)) << "move " << i;
        ++played;
    }
    // At most 50 tries may be skipped; otherwise an empty log would prove little.
    EXPECT_GE(played, 100);
    EXPECT_EQ(Joined(Misses()), "");
}

}  // namespace
