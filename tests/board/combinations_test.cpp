// Special combinations on tiny text-grid boards: what every pair does when it is swapped together,
// where the effect stands, when the long ones strike, and that the board stays busy until they end.
// Hits never clear coins and refills bring only coins, so the plain pieces left show what was hit;
// '?' is a special spent in an effect, waiting for its pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BoardFixture.h"
#include "core/ABManager.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "engine/ui/Graphic.h"

namespace {

class Combinations : public test::GridBoardWorld {
protected:
    // Rockets built by a colour ball face either way.
    static std::string AnyRocket(std::string dump) {
        std::replace(dump.begin(), dump.end(), '|', '-');
        return dump;
    }

    test::MoveEnds counter;
};

TEST_F(Combinations, EveryPairPlaysItsCombination) {
    struct Case {
        const char* what;
        const char* grid;
        int r, c;
        Direction dir;  // the piece at (r, c) is dragged
        float wait;
        const char* after;
        bool anyRocket = false;
    };
    const Case cases[] = {
        {"ball + ball: the whole board", "R c c c G / c c @ @ c / c B c c c / Y c c c c", 2, 2,
         Direction::Right, 2.8f, ".ccc./cc..c/c.ccc/.cccc"},
        // Blue is the commonest colour (not the rocket's); its pieces turn into rockets.
        {"ball + row rocket: the commonest colour becomes rockets",
         "B c c c c / c c c c c / c @ - c B / B c c c G", 1, 1, Direction::Right, 1.2f,
         "-cccc/ccccc/c-?c-/-cccG", true},
        {"row rocket + ball: they all fire", "B - @ B c B", 1, 0, Direction::Right, 2.1f, "....c."},
        // The new bombs and the partner each blow 5 x 5 from their own cells.
        {"ball + bomb", "B c c c c P c / c c c c c c c / c c @ * c c G / c c c c c c c / B c c c Y c c", 2, 2,
         Direction::Right, 1.5f, ".ccccPc/ccccccc/cc..ccG/ccccccc/.ccc.cc"},
        {"bomb + ball", "B c c c c P c / c c c c c c c / c c * @ c c G / c c c c c c c / B c c c Y c c", 2, 2,
         Direction::Right, 1.5f, ".cccc.c/ccccccc/cc..ccG/ccccccc/.ccc.cc"},
        // Single-hit propellers: the blues and the partner fly to the red goal below the ball.
        {"ball + propeller", "c c c c B / c @ + c c / B c R c G", 1, 1, Direction::Right, 2.62f,
         "ccccc/ccccc/cc.cG"},
        {"propeller + ball: the partner hits only its own cell", "c c c c B / c + @ c c / B c R c G", 1, 1,
         Direction::Right, 2.0f, "cccc./c..cc/.cRcG"},
        // The partner's colour, green, not the commonest.
        {"ball + plain", "G c B c B / c @ G c c / B c c c B", 1, 1, Direction::Right, 1.4f,
         ".cBcB/c..cc/BcccB"},
        {"plain + ball", "G c B c B / c G @ c c / B c c c B", 1, 1, Direction::Right, 1.4f,
         ".cBcB/c..cc/BcccB"},
        // Take-off from the dragged piece's new cell hits yellow beside it, not green; the landing on
        // the red goal fires the cargo there.
        {"row rocket + propeller", "c c c c c / c G - + Y / c c c c c / R c B c G", 2, 2, Direction::Right,
         1.1f, "ccccc/cGccc/ccccc/.c.c."},
        {"column rocket + propeller", "B c c c c / c G | + Y / c c c c c / R c c c c", 2, 2, Direction::Right,
         1.1f, ".cccc/cGccc/ccccc/.cccc"},
        {"bomb + propeller", "c c c c c c c / c c c G * + Y / c c c c c c c / R c B B c c c", 4, 2,
         Direction::Right, 1.2f, "ccccccc/cccGccc/ccccccc/.c.Bccc"},
        {"propeller + row rocket", "c c c c c / c G + - Y / c c c c c / R c B c G", 2, 2, Direction::Right,
         1.1f, "ccccc/cGccc/ccccc/.c.c."},
        {"propeller + column rocket", "B c c c c / c G + | Y / c c c c c / R c c c c", 2, 2, Direction::Right,
         1.1f, ".cccc/cGccc/ccccc/.cccc"},
        {"propeller + bomb", "c c c c c c c / c c c G + * Y / c c c c c c c / R c B B c c c", 4, 2,
         Direction::Right, 1.2f, "ccccccc/cccGccc/ccccccc/.c.Bccc"},
        {"propeller + propeller", "c c c c c / c G + + Y / c c c c c / R c c c B", 2, 2, Direction::Right,
         1.1f, "ccccc/cGccc/ccccc/.cccB"},
        // Three rows and three columns through the dragged piece's new cell.
        {"bomb + row rocket", "Y c P c c Y c / G c c c c c c / c c c * - c c / c c c c c c B / c c c R c c P",
         3, 2, Direction::Right, 0.9f, "YcPcc.c/.cccccc/ccc..cc/cccccc./ccc.ccP"},
        {"column rocket + bomb",
         "Y c P c c Y c / G c c c c c c / c c c | * c c / c c c c c c B / c c c R c c P", 3, 2,
         Direction::Right, 0.9f, "YcPcc.c/.cccccc/ccc..cc/cccccc./ccc.ccP"},
        // 9 x 9 around the corner: only the cells inside the board, up to four away.
        {"bomb + bomb at the edge",
         "Y c c c c P / c c c c G c / c c c c c c / c c c c c c / c c c c c c / * * c c R B", 1, 0,
         Direction::Left, 1.3f, "YccccP/cccc.c/cccccc/cccccc/cccccc/..cc.B"},
        {"row rocket + column rocket", "c c B P c / Y c c c c / R c - | c / c G c c c", 2, 1,
         Direction::Right, 0.3f, "ccB.c/Ycccc/.c..c/cGccc"},
        {"rocket + plain: no combination, the rocket fires alone", "c B c c / c - G c / Y c c c", 1, 1,
         Direction::Right, 0.3f, "cBcc/c..c/Yccc"},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        ASSERT_NE(gc, nullptr) << k.what;
        Swap(gc, k.r, k.c, k.dir);
        StepSeconds(k.wait);
        if (k.anyRocket)
            EXPECT_EQ(AnyRocket(Dump(gc)), AnyRocket(k.after)) << k.what;
        else
            EXPECT_EQ(Dump(gc), k.after) << k.what;
        EXPECT_EQ(gc->m_moveNum, 19) << k.what;
        ASSERT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(counter.seen["oven"], 1) << k.what;
        EXPECT_EQ(gc->m_colorEffects, 0) << k.what;
        counter.seen.clear();
    }
}

TEST_F(Combinations, TheBallsCellCentresTheEffectWhicheverPieceIsDragged) {
    struct Case {
        const char* what;
        int r, c;
        Direction dir;
    };
    // Either way the ball ends at (2, 1); the dragged piece ends there only in the first.
    const Case cases[] = {{"ball onto rocket", 1, 1, Direction::Right},
                          {"rocket onto ball", 2, 1, Direction::Left}};
    for (const Case& k : cases) {
        GameControl* gc = Board("c c c / c @ | / B c c");
        Swap(gc, k.r, k.c, k.dir);
        StepSeconds(0.25f);
        engine::GameObject* fx = gc->m_actionRoot->Find("BoosterEff01");
        ASSERT_NE(fx, nullptr) << k.what;
        EXPECT_EQ(fx->transform.localPosition(), gc->GetPoint(2, 1)) << k.what;
        ASSERT_TRUE(Settle(gc)) << k.what;
    }
}

TEST_F(Combinations, ABallWithACoinOrWithNoPartnerIsNoCombination) {
    GameControl* gc = Board("c c c / c @ c / B c G");
    const std::string before = Dump(gc);
    Swap(gc, 1, 1, Direction::Right);
    StepSeconds(0.6f);
    // Refused: nothing matches and a ball fires only with a plain piece or a special.
    EXPECT_EQ(Dump(gc), before);
    EXPECT_EQ(gc->m_moveNum, 20);
    EXPECT_FALSE(gc->m_color_matching);
    EXPECT_TRUE(gc->m_touchEnble);
    // A drag into an empty cell has no partner: nothing starts.
    EXPECT_FALSE(gc->MatchSuper(gc->ElementAt(1, 1), nullptr));
    EXPECT_EQ(gc->ElementAt(1, 1)->m_specialType, SpecialType::Color_Clear);
    EXPECT_FALSE(gc->m_color_matching);
}

TEST_F(Combinations, LongCombinationsStrikeOnTimeAndHoldTheBoardUntilThen) {
    struct Case {
        const char* what;
        const char* grid;
        int r, c;
        Direction dir;
        float strike;  // after the swap's arrival
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"two balls after 2.5 s", "R c c c G / c c @ @ c / c B c c c / Y c c c c", 2, 2, Direction::Right,
         2.5f, "RcccG/cc??c/cBccc/Ycccc", ".ccc./cc..c/c.ccc/.cccc"},
        {"bomb + rocket after 0.6 s",
         "Y c P c c Y c / G c c c c c c / c c c * - c c / c c c c c c B / c c c R c c P", 3, 2,
         Direction::Right, 0.6f, "YcPccYc/Gcccccc/ccc??cc/ccccccB/cccRccP",
         "YcPcc.c/.cccccc/ccc..cc/cccccc./ccc.ccP"},
        {"two bombs after 1 s",
         "Y c c c c P / c c c c G c / c c c c c c / c c c c c c / c c c c c c / * * c c R B", 1, 0,
         Direction::Left, 1.0f, "YccccP/ccccGc/cccccc/cccccc/cccccc/??ccRB",
         "YccccP/cccc.c/cccccc/cccccc/cccccc/..cc.B"},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        Swap(gc, k.r, k.c, k.dir);
        StepSeconds(0.18f + k.strike - 0.1f);
        EXPECT_EQ(Dump(gc), k.before) << k.what;
        EXPECT_TRUE(gc->m_color_matching) << k.what;
        EXPECT_FALSE(Still(gc)) << k.what;
        EXPECT_EQ(counter.seen["oven"], 0) << k.what;
        StepSeconds(0.2f);
        EXPECT_EQ(Dump(gc), k.after) << k.what;
        ASSERT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(counter.seen["oven"], 1) << k.what;
        counter.seen.clear();
    }
}

TEST_F(Combinations, TwoBallsOnGrassGrassEveryCellUnderADimmedScreen) {
    GameControl* gc = Board("R Y B / @ @ G / B R Y");
    gc->GrassBg_Arr[0][1] = true;  // under the ball that is dragged
    Swap(gc, 0, 1, Direction::Right);
    StepSeconds(1.0f);
    // The grass followed to the other cell of the swap, and no further yet.
    int grassed = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grassed += gc->GrassBg_Arr[r][c];
    EXPECT_EQ(grassed, 2);
    engine::GameObject* panel = Global::UIRoot->Find("EffPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->GetComponent<engine::Image>()->color.a, 0.36f, 1e-3);
    StepSeconds(1.8f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(gc->GrassBg_Arr[r][c]) << r << ", " << c;
    EXPECT_EQ(Dump(gc), ".../.../...");
    StepSeconds(0.4f);
    EXPECT_EQ(Global::UIRoot->Find("EffPanel"), nullptr);
    ASSERT_TRUE(Settle(gc));
}

// An earlier move's refill settles during the two balls' wait and a later move is played meanwhile:
// neither the end check nor any move's end runs before the blast, and every move ends once after it.
TEST_F(Combinations, TheBoardStaysBusyUntilTheCombinationEnds) {
    GameControl* gc = Board(
        "c c c G G c G / "
        "c c R c c c c / "
        "R R c c @ @ c / "
        "c c c c c c c");
    KeepRefillsUnhit(gc);             // the reds' refill lies beside the greens' run
    Swap(gc, 2, 2, Direction::Down);  // three reds
    StepSeconds(0.3f);
    Swap(gc, 4, 1, Direction::Right);  // the balls arrive at 0.48 s and strike at 2.98 s
    StepSeconds(0.9f);
    EXPECT_EQ(gc->m_fillNum, 0);  // the reds' refill has settled
    EXPECT_EQ(counter.seen["oven"], 1);
    EXPECT_TRUE(gc->m_color_matching);
    EXPECT_FALSE(Still(gc));
    EXPECT_NE(gc->ShowTipTime(), 0) << "the settle step ran its end check during the combination";
    ASSERT_TRUE(gc->m_touchEnble);    // the settled refill gave input back
    Swap(gc, 6, 3, Direction::Left);  // three greens
    StepSeconds(1.5f);
    // The greens are gone, their cells wait for the blast's refill, and no move has ended since.
    EXPECT_EQ(Dump(gc), "ccc...c/ccccccc/cccc??c/ccccccc");
    EXPECT_EQ(counter.seen["oven"], 1);
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(counter.seen["oven"], 3);
    EXPECT_EQ(gc->m_movesToClose, 0);
    EXPECT_EQ(gc->m_moveNum, 17);
}

TEST_F(Combinations, OverlappingCombinationsHoldTheBoardUntilTheLastEnds) {
    GameControl* gc = Board(
        "c c c c c c c c c / "
        "@ @ c c c c c c c / "
        "c c B c c Y c c c / "
        "c c c c c c c * *");
    Swap(gc, 0, 2, Direction::Right);  // two balls: strike at 2.68 s
    StepSeconds(0.3f);
    Swap(gc, 8, 0, Direction::Left);  // two bombs: strike at 1.48 s, 9 x 9 from x = 3
    StepSeconds(1.7f);
    // The bombs have struck and ended; the balls still hold the board.
    EXPECT_EQ(Dump(gc), "ccccccccc/??ccccccc/ccBcc.ccc/ccccccc..");
    EXPECT_TRUE(gc->m_color_matching);
    EXPECT_FALSE(Still(gc));
    EXPECT_EQ(counter.seen["oven"], 0);
    StepSeconds(0.8f);
    EXPECT_EQ(Dump(gc), "ccccccccc/..ccccccc/cc.cc.ccc/ccccccc..");
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(counter.seen["oven"], 2);
    EXPECT_EQ(gc->m_colorEffects, 0);
}

TEST_F(Combinations, APieceThatGoesBeforeTheBallTakesItIsSkipped) {
    struct Case {
        const char* what;
        const char* grid;
        const char* after;  // once the taken pieces have turned
    };
    const Case cases[] = {
        {"ball + rocket", "B c c / c @ - / B c c", "-cc/c-?/.cc"},
        {"ball + propeller", "B c c / c @ + / B c R", "?cc/c+?/.cR"},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid, 7, {{3, 10}});
        Swap(gc, 1, 1, Direction::Right);
        StepSeconds(0.65f);
        // The blue at (0, 0) was taken first; something else clears it while its trail is on the way
        // (the blue goal takes it, so it goes at once).
        gc->ClearItem(0, 0, false);
        StepSeconds(0.55f);
        std::string dump = Dump(gc);
        // With the propeller the other blue takes only the look, no special: it reads as spent.
        EXPECT_EQ(AnyRocket(dump), AnyRocket(k.after)) << k.what;
        EXPECT_EQ(counter.seen["oven"], 0) << k.what;
        ASSERT_TRUE(Settle(gc)) << k.what;
        EXPECT_EQ(counter.seen["oven"], 1) << k.what;
        // One blue cleared, the other changed: each credited once.
        EXPECT_EQ(gc->m_targetCounts[0], 8) << k.what;
        counter.seen.clear();
    }
}

TEST_F(Combinations, ATapOnASpentBallIsNoMove) {
    GameControl* gc = Board("c c c / c @ - / B c c");
    Swap(gc, 1, 1, Direction::Right);
    StepSeconds(0.3f);
    gc->m_touchEnble = true;  // as when an earlier move's refill settles
    Tap(gc->ElementAt(2, 1));
    EXPECT_EQ(gc->m_moveNum, 19);
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(counter.seen["oven"], 1);
}

TEST_F(Combinations, CombinationsPlayOnWithoutTheirEffects) {
    const char* grids[] = {"R c G / c @ @ / B c Y", "B c c / c @ * / B c c", "c c c / c * - / B c c"};
    for (const char* grid : grids) {
        GameControl* gc = Board(grid);
        ABManager::Instance().UnLoadAsset("effect");
        engine::AssetBundles::Forget("effect");
        Swap(gc, 1, 1, Direction::Right);
        ASSERT_TRUE(Settle(gc)) << grid;
        EXPECT_TRUE(log().Contains("no bundle named 'effect'")) << grid;
        EXPECT_EQ(counter.seen["oven"], 1) << grid;
        counter.seen.clear();
        board::RegisterBoardAssets();
    }
}

}  // namespace
