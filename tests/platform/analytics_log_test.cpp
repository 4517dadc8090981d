// The desktop stand-ins' file: one JSON object a line, rotated past its limit, failures logged.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "platform/AnalyticsLog.h"
#include "platform/AnalyticsServices.h"
#include "support/World.h"

namespace {

// A file that does not exist gives an empty list, so callers must check for that where it matters.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class AnalyticsFile : public test::World {
protected:
    // The limit belongs to AnalyticsLog, not to the fixture, so a small one left set would rotate
    // files in later tests.
    ~AnalyticsFile() override { AnalyticsLog::Testing::SetRotateBytes(0); }
    std::string path() const { return dataDir() + "/" + AnalyticsLog::kFileName; }
};

TEST_F(AnalyticsFile, RotatesPastItsLimitKeepingTheNewestLinesInOrder) {
    struct Case {
        size_t limit;
        int lines;
        size_t lineSize;
    };
    // The first case fits about 11 lines of 87 or 88 bytes in 1000, so 40 lines rotate several
    // times and the oldest are lost. In the second, one line of 497 bytes already exceeds 300, so
    // each file holds a single line.
    for (Case c : {Case{1000, 40, 90}, Case{300, 5, 500}}) {
        SCOPED_TRACE(c.limit);
        engine::Files::Remove(path());
        engine::Files::Remove(path() + ".1");
        AnalyticsLog::Testing::SetRotateBytes(c.limit);
        for (int i = 0; i < c.lines; ++i) {
            // The 20 bytes taken off leave room for the JSON around the padding; a lineSize below
            // 20 would wrap around.
            nlohmann::json line{{"n", i}, {"pad", std::string(c.lineSize - 20, 'x')}};
            AnalyticsLog::Append(path(), line.dump());
        }
        AnalyticsLog::Flush();
        std::vector<std::string> older = Lines(path() + ".1"), newer = Lines(path());
        ASSERT_FALSE(older.empty());
        ASSERT_FALSE(newer.empty());
        // A file holds as many lines as fit, and at least one.
        for (const auto* file : {&older, &newer}) {
            size_t bytes = 0;
            for (const auto& l : *file) bytes += l.size() + 1;
            EXPECT_TRUE(bytes <= c.limit || file->size() == 1) << bytes;
        }
        older.insert(older.end(), newer.begin(), newer.end());
        // Numbering starts at the first line kept and must run without a gap to the last one
        // written. With 5 lines and one per file, 2 remain, so it goes 3, 4 and ends at 5.
        int expect = c.lines - int(older.size());
        for (const auto& l : older) EXPECT_EQ(nlohmann::json::parse(l).at("n"), expect++);
        EXPECT_EQ(expect, c.lines);
    }
}

TEST_F(AnalyticsFile, TheDesktopServicesWriteOneParsableLineEach) {
    std::shared_ptr<TrevakBridge> bridge = AnalyticsServices::MakeBridge();
    // The newline in the name must be escaped, or this record would split in two and break the
    // count of 4.
    bridge->EventData("say \"hi\"\n", R"({"result":"a\"b"})");
    bridge->TrevakUserUpdate("null");
    AnalyticsServices::Analytics().LogEvent("video_addLife", "level", "12");
    AttributionEvent purchase("h8vbqe");
    purchase.SetRevenue(4.99, "USD");
    AnalyticsServices::Attribution().TrackEvent(purchase);
    AnalyticsLog::Flush();

    std::vector<std::string> lines = Lines(path());
    ASSERT_EQ(lines.size(), 4u);
    auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first.at("at"), "2026-03-14 09:30:00");
    EXPECT_EQ(first.at("event"), "say \"hi\"\n");
    // The payload is nested as JSON rather than as a quoted string, so it reads back as an object.
    EXPECT_EQ(first.at("data").dump(), R"({"result":"a\"b"})");
    EXPECT_TRUE(nlohmann::json::parse(lines[1]).at("data").is_null());
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("params").dump(), R"({"level":"12"})");
    auto attribution = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(attribution.at("token"), "h8vbqe");
    EXPECT_EQ(attribution.at("revenue"), 4.99);
}

TEST_F(AnalyticsFile, AFolderThatCannotBeWrittenIsLoggedOnceAndNothingElseHappens) {
    const std::string nowhere = dataDir() + "/missing/folder/" + AnalyticsLog::kFileName;
    for (int i = 0; i < 3; ++i) {
        AnalyticsLog::Append(nowhere, "{}");
        AnalyticsLog::Flush();
    }
    // Three failed appends to the same path give one error.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "analytics: cannot open"));
    // A failed path must not stop later writes to a good one.
    AnalyticsLog::Append(path(), "{}");
    AnalyticsLog::Flush();
    EXPECT_EQ(Lines(path()).size(), 1u);
}

}  // namespace
