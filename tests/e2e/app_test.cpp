// Runs the real game binary the way a player or CI would.
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

namespace {

using test::RunGame;

// Starts the game once per table row and compares its exit code and a fragment of its output.
// Accepted options end with 0 and refused ones with 2. Error messages are found too, because
// RunGame merges both output streams.
TEST(App, CommandLine) {
    struct Case {
        const char* args;
        int exitCode;
        const char* shows;  // a fragment of what it prints
    };
    // The arguments pass through a shell, which strips the quotes, so ' 1' reaches the game with
    // its space and must be refused. Exponent form such as 5e-1 is a valid number, while a leading
    // plus is not.
    const Case cases[] = {
        {"--headless --seconds 2", 0, ""},
        {"--help", 0, "usage: tilehaven"},
        {"--bogus", 2, "usage: tilehaven"},
        {"--seconds", 2, "--seconds needs a value"},
        {"--seconds soon", 2, "--seconds needs a number"},
        {"--seed -3", 2, "--seed needs a whole number"},
        // --seconds: a finite number whose frame count fits, written alone.
        {"--headless --seconds 0.25", 0, ""},
        {"--headless --seconds 5e-1", 0, ""},
        {"--seconds 1e20", 2, "--seconds needs a number"},
        {"--seconds 604801", 2, "--seconds needs a number"},
        {"--seconds -1", 2, "--seconds needs a number"},
        {"--seconds inf", 2, "--seconds needs a number"},
        {"--seconds nan", 2, "--seconds needs a number"},
        {"--seconds ' 1'", 2, "--seconds needs a number"},
        {"--seconds '1 '", 2, "--seconds needs a number"},
        {"--seconds +1", 2, "--seconds needs a number"},
        {"--seconds 1s", 2, "--seconds needs a number"},
        {"--seconds ''", 2, "--seconds needs a number"},
        {"--seed ' 3'", 2, "--seed needs a whole number"},
        {"--seed '3 '", 2, "--seed needs a whole number"},
    };
    for (const Case& c : cases) {
        test::GameRun r = RunGame(c.args);
        // A run killed by a signal gives -1, which matches no row.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.shows), std::string::npos) << c.args << "\n" << r.output;
    }
}

}  // namespace
