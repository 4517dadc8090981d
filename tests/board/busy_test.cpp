// The board's busy state: holds given back exactly once wherever their token went, a hold handed to a
// scheduled step given back before the step runs, and the --debug log of the loop's phases.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"

namespace {

using Hold = GameControl::HoldReason;

class Busy : public test::GridBoardWorld {};

TEST_F(Busy, AHoldIsGivenBackOnceWhereverItsTokenWent) {
    GameControl* gc = Board("c c c / c c c");
    ASSERT_TRUE(Settle(gc));
    for (Hold why : {Hold::Move, Hold::Closing, Hold::Fill, Hold::Flight, Hold::Effect}) {
        {
            GameControl::BoardHold a = gc->Hold(why);
            EXPECT_FALSE(gc->IsSettled()) << gc->BusyDump();
            GameControl::BoardHold b = std::move(a);
            a.Release();  // moved from: holds nothing
            EXPECT_EQ(gc->Holds(why), 1) << gc->BusyDump();
            b = gc->Hold(why);  // the old hold goes back as the new one comes
            EXPECT_EQ(gc->Holds(why), 1) << gc->BusyDump();
        }
        EXPECT_EQ(gc->Holds(why), 0) << gc->BusyDump();
        EXPECT_TRUE(gc->IsSettled()) << gc->BusyDump();
    }
    // A hold that outlives its board has nothing to give back.
    GameControl::BoardHold late = gc->Hold(Hold::Fill);
    engine::Destroy(gc->gameObject());
    StepFrames(1);
    EXPECT_FALSE(late);
}

TEST_F(Busy, AHoldHandedToAStepIsBackBeforeTheStepRuns) {
    GameControl* gc = Board("c c c / c c c");
    ASSERT_TRUE(Settle(gc));
    int seen = -1;
    gc->After(0.1f, GameControl::BoardPhase::Settle, gc->Hold(Hold::Fill), [&] { seen = gc->m_fillNum; });
    EXPECT_EQ(gc->m_fillNum, 1);
    EXPECT_FALSE(gc->IsSettled());
    StepSeconds(0.2f);
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(gc->IsSettled());
}

TEST_F(Busy, WithDebugTheLogShowsTheMoveLoopsPhasesInOrder) {
    struct Case {
        bool debug;
        std::vector<std::string> phases;
    };
    const Case cases[] = {
        {false, {}}, {true, {"Swap", "Closing", "Settle", "Closing", "Settle"}},  // one cascade
    };
    for (const Case& k : cases) {
        GameControl::logPhases = k.debug;
        GameControl* gc = Board("c G G c / B B Y G / R R c R");
        log().Clear();
        Swap(gc, 3, 0, Direction::Left);
        ASSERT_TRUE(Settle(gc));
        GameControl::logPhases = false;
        std::vector<std::string> phases;
        for (const engine::LogLine& line : log().Lines())
            if (line.text.rfind("board: ", 0) == 0)
                phases.push_back(line.text.substr(7, line.text.find(' ', 7) - 7));
        EXPECT_EQ(phases, k.phases) << k.debug;
    }
}

}  // namespace

namespace {

// A swap and a tap spend their moves the same way: each move opened is closed once.
TEST_F(Busy, ATapWhileASwapResolvesIsAMoveOfItsOwn) {
    test::MoveEnds counter;
    GameControl* gc = Board("c c c c c - / c c R c c c / R R c c c c / c c c c c c");
    Swap(gc, 2, 2, Direction::Down);
    StepSeconds(0.2f);
    ASSERT_TRUE(gc->m_game_swaping);
    Tap(gc->ElementAt(5, 3));
    EXPECT_EQ(gc->m_moveNum, 18);
    ASSERT_TRUE(Settle(gc)) << gc->BusyDump();
    EXPECT_EQ(counter.seen, (std::map<std::string, int>{{"alien", 2}, {"cactus", 2}, {"oven", 2}}));
}

}  // namespace
