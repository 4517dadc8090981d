// A player who always plays the hinted move, on the shipped levels with fixed seeds.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "HintPlayer.h"
#include "core/MapManager.h"
#include "engine/Random.h"

namespace {

class HintPlayer : public test::BoardWorld {};

TEST_F(HintPlayer, PlayingTheHintEachTimeWinsShippedLevels) {
    UseShippedData();
    std::vector<int> won;
    for (int level = 1; level <= 19; ++level) {
        if (level % 10 == 0) continue;
        MapManager::ResetForTests();
        engine::Random::Seed(uint32_t(level));
        GameControl* gc = Open(level);
        ASSERT_NE(gc, nullptr) << level;
        test::HintRun run = test::PlayByHints(gc, [this] { StepFrames(1); });
        EXPECT_EQ(run.stuck, "") << "level " << level << " after " << run.moves << " moves";
        if (!run.won) {
            EXPECT_EQ(gc->m_moveNum, 0) << "level " << level;
        }
        if (run.won) won.push_back(level);
    }
    // The first level a new player meets is won this way, and so are others.
    ASSERT_FALSE(won.empty());
    EXPECT_EQ(won.front(), 1);
    EXPECT_GT(won.size(), 1u);
}

}  // namespace
