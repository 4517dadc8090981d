// A whole headless run in a fresh data folder leaves its analytics reports in analytics.jsonl.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/World.h"

namespace {

// Runs the game twice on one data folder and checks what it reports. The first run must leave a
// file where each line parses as JSON, open_app comes first and a level_begin follows somewhere.
// The second run depends on the first one's saved state, so their order matters.
TEST(AnalyticsRun, AFirstRunWritesOpenAppFirstAndOnlyJsonLines) {
    test::TempDir dir;
    test::GameRun r = test::RunGame("--headless --seconds 3 --size 360x640 --data-dir " + dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::ifstream in(dir.File("analytics.jsonl"));
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a broken line yields a discarded value, which the assertion can
        // print.
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        lines.push_back(j);
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].at("event"), "open_app");
    // The ordered JSON type keeps the file's key order, so this exact text also pins the order.
    EXPECT_EQ(lines[0].at("data").dump(), R"({"is_first_open":1,"total_login_day":1,"network":"WiFi"})");
    bool levelBegin = false;
    for (const auto& l : lines) levelBegin = levelBegin || l.value("event", "") == "level_begin";
    EXPECT_TRUE(levelBegin);

    // With --debug the records show in the log console too.
    r = test::RunGame("--headless --debug --seconds 1 --size 360x640 --data-dir " + dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.Shows(R"(TrevakSdk: open_app {"is_first_open":-1,"total_login_day":1,"network":"WiFi"})"))
        << r.output;
}

}  // namespace
