// The game reads its resources from the data folder beside the binary or from --data-root, so a built
// game copied elsewhere with its data runs from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

#include "support/World.h"

namespace {

namespace fs = std::filesystem;
using test::GameRun;

// tilehaven and its data copied into `folder`, with level 3 left out of the copy: a run that opens level
// 3 can only do so from a data folder other than the copy's.
std::string CopyGameWithoutLevel3(const std::string& folder) {
    fs::create_directories(folder);
    fs::copy_file(test::GameBinDir() + "/tilehaven", folder + "/tilehaven");
    fs::copy(test::GameBinDir() + "/data", folder + "/data", fs::copy_options::recursive);
    fs::remove(folder + "/data/maps/map3.txt");
    return folder + "/tilehaven";
}

TEST(DataRoot, ACopiedGameRunsFromTheDataBesideIt) {
    test::TempDir dir;
    const std::string game = CopyGameWithoutLevel3(dir.File("game"));
    const std::string saves = " --data-dir '" + dir.File("saves") + "'";
    // Run from an empty folder, so no folder relative to the working directory can help.
    const std::string elsewhere = dir.File("elsewhere");
    fs::create_directories(elsewhere);

    GameRun run = test::RunBinary(game, "--headless --seconds 1" + saves, elsewhere);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Shows("resources: " + dir.File("game/data") + " (next to the executable)")) << run.output;
    EXPECT_FALSE(run.Shows("[error]")) << run.output;

    // The copy has no level 3; the source tree and the build folder do.
    GameRun level3 = test::RunBinary(game, "--headless --level 3 --seconds 0.5" + saves, elsewhere);
    EXPECT_EQ(level3.exitCode, 1) << level3.output;
    EXPECT_TRUE(level3.Shows("level 3 cannot be opened")) << level3.output;
    GameRun level2 = test::RunBinary(game, "--headless --level 2 --seconds 0.5" + saves, elsewhere);
    EXPECT_EQ(level2.exitCode, 0) << level2.output;

    // --data-root wins over the folder beside the binary, both ways.
    GameRun built = test::RunBinary(
        game, "--headless --level 3 --seconds 0.5 --data-root '" + test::GameBinDir() + "/data'" + saves);
    EXPECT_EQ(built.exitCode, 0) << built.output;
    GameRun copy = test::RunGame("--headless --level 3 --seconds 0.5 --data-root '" + dir.File("game/data") +
                                 "'" + saves);
    EXPECT_EQ(copy.exitCode, 1) << copy.output;
    EXPECT_TRUE(copy.Shows("resources: " + dir.File("game/data") + " (--data-root)")) << copy.output;
}

TEST(DataRoot, AFolderThatCannotBeUsedIsAWrongOption) {
    test::TempDir dir;
    struct Case {
        std::string args;
        const char* shows;
    };
    const Case cases[] = {
        {"--data-root '" + dir.File("missing") + "'", "--data-root: no folder"},
        {"--data-root ''", "--data-root needs a folder"},
        {"--data-root", "--data-root needs a value"},
    };
    for (const Case& c : cases) {
        GameRun r = test::RunGame("--headless --seconds 0.5 --data-dir '" + dir.path() + "' " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_TRUE(r.Shows(c.shows)) << c.args << "\n" << r.output;
        EXPECT_FALSE(r.Shows("resources: ")) << c.args << "\n" << r.output;
    }
}

}  // namespace
