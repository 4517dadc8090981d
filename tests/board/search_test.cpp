// The still board's move search, the idle hint and the shuffle, on tiny boards written as grids.
#include <gtest/gtest.h>

#include <map>

#include "BoardFixture.h"
#include "core/Global.h"

namespace {

class Search : public test::GridBoardWorld {
protected:
    ~Search() override { Global::isOpenAutoTestMode = false; }

    // Cells whose piece body is away from its rest: the hint's nudge.
    static std::vector<std::pair<int, int>> Nudged(GameControl* gc) {
        std::vector<std::pair<int, int>> out;
        for (int c = 0; c < gc->Col_InMap(); ++c)
            for (int r = 0; r < gc->Row_InMap(); ++r)
                if (Element* e = gc->ElementAt(r, c); e && e->m_bodyObj) {
                    engine::Vec3 p = e->m_bodyObj->transform.localPosition();
                    if (p.x != 0 || p.y != 0) out.emplace_back(r, c);
                }
        return out;
    }
    static std::map<int, int> Colours(GameControl* gc) {
        std::map<int, int> n;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c)) n[e->m_kind * 100 + e->m_type]++;
        return n;
    }
};

TEST_F(Search, FindsTheFirstMoveInScanOrderAndTheBoardTakesIt) {
    struct Case {
        const char* what;
        const char* grid;
        bool found;
        GameControl::FoundMove move;  // r2 < 0: the special at (r, c) is tapped
    };
    const Case cases[] = {
        {"a piece moved right", "c c c c / R R Y R", true, {2, 0, 3, 0}},
        {"a coin moved up lets a run form below", "c c c / R c c / c R R", true, {0, 0, 0, 1}},
        {"two balls side by side", "c c c / @ @ c", true, {0, 0, 1, 0}},
        {"two balls one above the other", "@ c / @ c", true, {0, 0, 0, 1}},
        {"a lone rocket", "c - c / c c c", true, {1, 1, -1, -1}},
        {"a lone propeller", "c c / + c", true, {0, 0, -1, -1}},
        {"a ball beside plain pieces only", "c @ c / R c Y", false, {}},
        {"no swap makes a run or a square", "R Y c / Y R c / c c c", false, {}},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        ASSERT_NE(gc, nullptr) << k.what;
        auto move = gc->FindMove();
        ASSERT_EQ(move.has_value(), k.found) << k.what;
        EXPECT_EQ(gc->CheckCanMatch(false), k.found) << k.what;
        if (!k.found) continue;
        EXPECT_EQ(move->r, k.move.r) << k.what;
        EXPECT_EQ(move->c, k.move.c) << k.what;
        EXPECT_EQ(move->r2, k.move.r2) << k.what;
        EXPECT_EQ(move->c2, k.move.c2) << k.what;
        if (move->r2 >= 0)
            gc->SwapElement(gc->ElementAt(move->r, move->c), move->r2, move->c2);
        else
            Tap(gc->ElementAt(move->r, move->c));
        StepSeconds(0.25f);
        EXPECT_EQ(gc->m_moveNum, 19) << k.what << ": the move was not taken";
    }
}

TEST_F(Search, AnUpwardMoveCountsWhenTheRightNeighbourIsShut) {
    GameControl* gc = Board("c R R / R c c");
    gc->JamBg_Arr[1][0] = true;
    auto move = gc->FindMove();
    ASSERT_TRUE(move);
    EXPECT_EQ((std::array{move->r, move->c, move->r2, move->c2}), (std::array{0, 0, 0, 1}));
    gc->Roof_Arr[0][1] = true;  // nor up: the run cannot form any more
    EXPECT_FALSE(gc->FindMove());
}

TEST_F(Search, TheSettleShufflesOnlyABoardWithoutAMove) {
    struct Case {
        const char* what;
        const char* grid;
        bool shuffles;
    };
    const Case cases[] = {
        {"only a ball with plain pieces", "c @ c / R c Y", true},
        {"a rocket", "c - c / R c Y", false},
        {"a bomb", "c * c / R c Y", false},
        {"a propeller", "c + c / R c Y", false},
        {"two balls", "@ @ c / R c Y", false},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        gc->m_maxShuffles = 10;
        gc->FillBox();  // nothing to fill: straight to the settle step
        StepFrames(1);
        EXPECT_EQ(!gc->m_touchEnble, k.shuffles) << k.what;
        EXPECT_EQ(gc->m_clearing, k.shuffles) << k.what;
    }
}

TEST_F(Search, TheHintNudgesTheFoundPairAtTheFourthIdleTickAndAgainEveryFourth) {
    GameControl* gc = Board("c c c c / R R Y R");
    StepSeconds(3.9f);
    EXPECT_TRUE(Nudged(gc).empty());
    StepSeconds(0.2f);  // the fourth tick has come
    using Cells = std::vector<std::pair<int, int>>;
    ASSERT_EQ(Nudged(gc), (Cells{{2, 0}, {3, 0}}));
    Element* y = gc->ElementAt(2, 0);
    Element* r = gc->ElementAt(3, 0);
    // Toward each other, squashed along the swap.
    EXPECT_GT(y->m_bodyObj->transform.localPosition().x, 0);
    EXPECT_LT(r->m_bodyObj->transform.localPosition().x, 0);
    EXPECT_LT(y->m_bodyObj->transform.localScale.x, 1);
    EXPECT_GT(y->m_bodyObj->transform.localScale.y, 1);
    StepSeconds(0.55f);  // back, and out again for the second time
    EXPECT_FALSE(Nudged(gc).empty());
    StepSeconds(0.55f);
    EXPECT_TRUE(Nudged(gc).empty());
    EXPECT_EQ(y->m_bodyObj->transform.localScale, (engine::Vec3{1, 1, 1}));
    StepSeconds(2.6f);  // ~7.8 s
    EXPECT_TRUE(Nudged(gc).empty());
    StepSeconds(0.4f);
    EXPECT_EQ(Nudged(gc), (Cells{{2, 0}, {3, 0}}));
    // The grid was never touched.
    EXPECT_EQ(gc->ElementAt(2, 0), y);
}

TEST_F(Search, AMoveRestartsTheHintCountFromTheSettle) {
    // The bottom move clears; the top one is left for the hint.
    GameControl* gc = Board("c c c c G G B G / c c c c c c c c / R R Y R c c c c");
    StepSeconds(2.5f);
    gc->SwapElement(gc->ElementAt(2, 0), 3, 0);
    ASSERT_TRUE(Settle(gc));
    float settled = 0;
    while (Nudged(gc).empty() && settled < 6) {
        StepSeconds(0.1f);
        settled += 0.1f;
    }
    // The hint would have come at 4 s without the move; after it, four ticks after the settle.
    EXPECT_GT(settled, 3.0f);
    EXPECT_LT(settled, 4.2f);
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Nudged(gc), (Cells{{6, 2}, {7, 2}}));
}

TEST_F(Search, TheTestPlayerModeShowsNoHint) {
    Global::isOpenAutoTestMode = true;
    GameControl* gc = Board("c c c c / R R Y R");
    StepSeconds(9);
    EXPECT_TRUE(Nudged(gc).empty());
}

TEST_F(Search, AShuffleKeepsEveryPieceAndSettlesWithoutARun) {
    GameControl* gc = Board("R Y B G / B G R Y / R Y B G / B G R Y");
    ASSERT_FALSE(gc->CheckCanMatch(false));
    gc->m_maxShuffles = 10;
    auto before = Colours(gc);
    gc->ExchangeBox();
    EXPECT_EQ(Colours(gc), before);
    EXPECT_FALSE(gc->m_touchEnble);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            Element* e = gc->ElementAt(r, c);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->m_row * 10 + e->m_col, r * 10 + c);
        }
    StepSeconds(1.05f);  // every piece has reached its new cell
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(gc->ElementAt(r, c)->transform().localPosition(), gc->GetPoint(r, c));
    ASSERT_TRUE(Settle(gc, 30));
    EXPECT_FALSE(gc->MatchAll(false));
}

TEST_F(Search, ABoardThatNoShuffleCanUnlockStopsShufflingAndIsLogged) {
    GameControl* gc = Board("R c / c Y");
    gc->m_maxShuffles = 10;
    int exchanges = 0;
    gc->ExchangeBox();
    bool shut = true;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Each shuffle shuts input while it plays; the loss at the end shuts it for good.
            if (!gc->m_touchEnble && !shut && !gc->m_isShow) exchanges++;
            shut = !gc->m_touchEnble;
            return Still(gc);
        },
        30));
    EXPECT_EQ(exchanges, 10);
    EXPECT_TRUE(log().Contains("no move after 10 shuffles"));
    // Two plain pieces: no deal of colours can give a move, so the level is lost, with no revive.
    EXPECT_TRUE(log().Contains("no deal gives a move; the level is lost"));
    StepSeconds(5);
    EXPECT_TRUE(Still(gc));
    EXPECT_FALSE(gc->InputOpen());
    EXPECT_TRUE(gc->m_isShow);
}

}  // namespace

namespace {

// A board that refills with pieces that never match runs out of moves, shuffles until it gives up,
// and then, with no plain piece to deal new colours to, loses the level: nothing held, not clearing,
// input shut, logged once, and the win streak kept (the player did not give up).
TEST_F(Search, ABoardFilledWithPiecesThatNeverMatchGivesUpShufflingAndIsLost) {
    struct Case {
        const char* what;
        int creatorValue;
        Target goal;
        int kind;
    };
    const Case cases[] = {
        {"coins", 7, {1, 10}, 1},
        {"eggs", 6, {10, 1000}, 1},
        {"vases", 11, {16, 1000}, 2},
        {"rocks", 12, {28, 1000}, 7},
    };
    for (const Case& k : cases) {
        log().Clear();
        GameControl* gc = Board("c R c / R c R", 7, {k.goal});
        ASSERT_NE(gc, nullptr) << k.what;
        gc->m_showList = {k.creatorValue};
        gc->m_maxShuffles = 10;
        SaveManager::Instance().GetSingleData().winCount = 2;
        const int fails = SaveManager::Instance().GetGameProgress().levelFailCount;
        Swap(gc, 1, 1, Direction::Down);
        ASSERT_TRUE(Settle(gc, 60)) << k.what << ": " << gc->BusyDump();
        int plain = 0, made = 0;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c)) {
                    plain += e->m_kind == 0;
                    made += e->m_kind == k.kind;
                }
        EXPECT_EQ(plain, 0) << k.what;
        EXPECT_GE(made, 3) << k.what << ": the refill brings the kind";
        EXPECT_FALSE(gc->FindMove()) << k.what;
        auto gaveUp = [this] {
            int n = 0;
            for (const engine::LogLine& line : log().Lines())
                n += line.text.find("no move after 10 shuffles") != std::string::npos;
            return n;
        };
        for (int second = 0; second <= 5; ++second) {
            EXPECT_TRUE(gc->IsSettled()) << k.what << " " << second << " s on: " << gc->BusyDump();
            EXPECT_FALSE(gc->InputOpen()) << k.what << " " << second << " s on: " << gc->BusyDump();
            EXPECT_TRUE(gc->m_isShow) << k.what;
            EXPECT_FALSE(gc->m_clearing) << k.what;
            EXPECT_EQ(gaveUp(), 1) << k.what;
            StepSeconds(1);
        }
        EXPECT_EQ(SaveManager::Instance().GetSingleData().winCount, 2) << k.what;
        EXPECT_EQ(SaveManager::Instance().GetGameProgress().levelFailCount, fails + 1) << k.what;
    }
}

}  // namespace
