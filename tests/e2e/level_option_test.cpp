// --level opens a level straight in the level scene, and refuses one that cannot be built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

#include "support/World.h"

namespace {

using test::GameRun;

// Runs the game with a level that exists, one that does not and a value that is no number. The
// exit codes keep the outcomes apart: 0 for a normal run, 1 for a valid number whose level cannot
// be opened, 2 for a malformed option.
TEST(LevelOption, OpensTheLevelOrRefusesIt) {
    test::TempDir dir;
    std::string shot = dir.File("board.png");
    GameRun ok = test::RunGame("--headless --level 3 --seconds 0.5 --data-dir '" + dir.path() +
                               "' --screenshot '" + shot + "'");
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    // The screenshot shows that the run got as far as producing a picture.
    EXPECT_TRUE(std::filesystem::exists(shot));

    GameRun missing = test::RunGame("--headless --level 99 --seconds 0.5 --data-dir '" + dir.path() + "'");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("level 99"), std::string::npos) << missing.output;

    GameRun wrong = test::RunGame("--level three");
    EXPECT_EQ(wrong.exitCode, 2) << wrong.output;
    EXPECT_NE(wrong.output.find("--level needs a level number"), std::string::npos) << wrong.output;
}

}  // namespace
