// Runs the real game binary the way a player or CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunGame(const std::string& args) {
    const char* dir = std::getenv("TILEHAVEN_TEST_BIN");
    std::string bin = std::string(dir ? dir : ".") + "/tilehaven";
    std::string cmd = "env -u DISPLAY '" + bin + "' " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(App, CommandLine) {
    struct Case {
        const char* args;
        int exitCode;
        const char* shows;  // a fragment of what it prints
    };
    const Case cases[] = {
        {"--headless --seconds 2", 0, ""},
        {"--help", 0, "usage: tilehaven"},
        {"--bogus", 2, "usage: tilehaven"},
        {"--seconds", 2, "--seconds needs a value"},
        {"--seconds soon", 2, "--seconds needs a number"},
        {"--seed -3", 2, "--seed needs a whole number"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.shows), std::string::npos) << c.args << "\n" << r.output;
    }
}

}  // namespace
