// --level opens a level straight in the level scene, and refuses one that cannot be built.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/World.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

GameRun Game(const std::string& args) {
    const char* dir = std::getenv("TILEHAVEN_TEST_BIN");
    std::string cmd = "env -u DISPLAY '" + std::string(dir ? dir : ".") + "/tilehaven' " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(LevelOption, OpensTheLevelOrRefusesIt) {
    test::TempDir dir;
    std::string shot = dir.File("board.png");
    GameRun ok = Game("--headless --level 3 --seconds 0.5 --data-dir '" + dir.path() + "' --screenshot '" +
                      shot + "'");
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(shot));

    GameRun missing = Game("--headless --level 99 --seconds 0.5 --data-dir '" + dir.path() + "'");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("level 99"), std::string::npos) << missing.output;

    GameRun wrong = Game("--level three");
    EXPECT_EQ(wrong.exitCode, 2) << wrong.output;
    EXPECT_NE(wrong.output.find("--level needs a level number"), std::string::npos) << wrong.output;
}

}  // namespace
