/*
 * Exercises the background file writer: Write hands over bytes and returns, Flush waits for the
 * disk and runs the completion callbacks. Tests hold or slow the writer with its testing hooks, so
 * a write is certain or very likely to be pending while they look. They then read the disk
 * directly and compare it with what the callbacks reported. The fixture resets those hooks
 * afterwards, since they are shared by the whole process.
 */
#include "engine/FileWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "TempDir.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace Files = engine::Files;
namespace FileWriter = engine::FileWriter;
using Fault = engine::Files::Testing::Fault;

namespace {

// Each test works in a temporary folder and may leave the writer held or slowed, even when an
// ASSERT ends it early.
class FileWriterTest : public TempDirTest {
protected:
    void TearDown() override {
        // The writer is released before the base class cleans up, so that nothing still waits on
        // the hold while the folder goes away.
        FileWriter::Testing::HoldWrites(false);
        Files::Testing::SetWriteDelay(0);
        TempDirTest::TearDown();
    }
    // Straight from the disk, without waiting for the writer as Files::ReadAll does.
    static std::string OnDisk(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "<missing>";
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

TEST_F(FileWriterTest, HandOverReturnsAtOnceTheLastPendingWriteWinsAndFlushWaits) {
    const std::string save = Path("GameConfig.save"), profile = Path("UserConfig.save");
    std::vector<std::pair<std::string, bool>> heard;
    // The label is copied into the callback, but the list is held by reference. The list must
    // therefore outlive the callbacks, which the Flush in this test ensures.
    auto ear = [&heard](std::string what) {
        return [&heard, what](bool ok) { heard.push_back({what, ok}); };
    };

    // With the writer unable to touch the disk, every hand-over still returns.
    FileWriter::Testing::HoldWrites(true);
    for (const char* v : {"v1", "v2", "v3", "v4"}) FileWriter::Write(save, v, ear(v));
    FileWriter::Write(profile, "p0", ear("p0"));
    // The extra "./" names the same file as before. The writer has to see through the spelling, or
    // three writes would be pending instead of two.
    FileWriter::Write(Path("./UserConfig.save"), "p1", ear("p1"));
    EXPECT_EQ(FileWriter::Pending(), 2u) << "one write per file";
    // Poll does not wait. With no write finished it has nothing to report, so the callbacks stay
    // silent.
    FileWriter::Poll();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(OnDisk(save), "<missing>");

    // A slow disk: Flush waits for both files, then reports them.
    Files::Testing::SetWriteDelay(30);
    FileWriter::Testing::HoldWrites(false);
    FileWriter::Flush();
    EXPECT_EQ(FileWriter::Pending(), 0u);
    EXPECT_EQ(OnDisk(save), "v4");
    EXPECT_EQ(OnDisk(profile), "p1");
    using Heard = std::vector<std::pair<std::string, bool>>;
    // Versions v1 to v3 never need to reach the disk by themselves, yet their callbacks report
    // success, because the newer bytes that replaced them were written.
    EXPECT_EQ(heard,
              (Heard{{"v1", true}, {"v2", true}, {"v3", true}, {"v4", true}, {"p0", true}, {"p1", true}}));
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"GameConfig.save", "UserConfig.save"}));

    // A write handed over while another of the same path is on its way lands after it.
    FileWriter::Write(save, "w1");
    FileWriter::Write(save, "w2");
    FileWriter::Flush();
    EXPECT_EQ(OnDisk(save), "w2");
}

// What follows a hand-over on the same path sees or replaces the newest bytes, whenever the writer
// gets to it.
TEST_F(FileWriterTest, FileOperationsOnAPendingPathComeAfterItsWrite) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> after;  // runs right after the hand-over
        const char* onDisk;                                  // once everything is flushed
    };
    const Case cases[] = {
        {"ReadAll", [](const std::string& p) { EXPECT_EQ(Files::ReadAll(p), "new"); }, "new"},
        {"Exists", [](const std::string& p) { EXPECT_TRUE(Files::Exists(p)); }, "new"},
        {"WriteAtomic", [](const std::string& p) { EXPECT_TRUE(Files::WriteAtomic(p, "direct")); }, "direct"},
        {"Remove", [](const std::string& p) { EXPECT_TRUE(Files::Remove(p)); }, "<missing>"},
        {"Rename",
         [this](const std::string& p) {
             ASSERT_TRUE(Files::Rename(p, Path("moved")));
             EXPECT_EQ(OnDisk(Path("moved")), "new");
         },
         "<missing>"},
    };
    // The 30 delay makes it likely that the write is still under way when the follow-up operation
    // runs; without it the writer could finish first and the ordering would go untested.
    Files::Testing::SetWriteDelay(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(std::string("file-") + c.name);
        FileWriter::Write(path, "new");
        c.after(path);
        // Flush comes after the operation, so a late write that brought back a removed or renamed
        // file would show up in the check below.
        FileWriter::Flush();
        EXPECT_EQ(OnDisk(path), c.onDisk);
    }
}

TEST_F(FileWriterTest, AFailedWriteKeepsTheOldFileAndIsReportedOnTheMainThread) {
    const std::string target = Path("GameConfig.save");
    const auto mainThread = std::this_thread::get_id();
    for (Fault fault : {Fault::Create, Fault::Write, Fault::Sync, Fault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // The old file is written before the fault is set, because an injected fault hits the next
        // write and would otherwise spoil this setup.
        ASSERT_TRUE(Files::WriteAtomic(target, "the old save"));
        engine::LogCapture log;
        bool logOffMain = false;
        // The sink notes whether any log line arrives from another thread. The writer's errors
        // must reach the log on the main thread.
        int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string&) {
            logOffMain |= std::this_thread::get_id() != mainThread;
        });
        // Starts empty, so a callback that never ran is told apart from one that reported failure.
        std::optional<bool> result;
        bool doneOnMain = false;
        Files::Testing::InjectFault(fault);
        FileWriter::Write(target, "a new save that must not land", [&](bool ok) {
            result = ok;
            doneOnMain = std::this_thread::get_id() == mainThread;
        });
        FileWriter::Flush();
        // The sink refers to variables of this loop pass and has to be removed before they go out
        // of scope.
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(result, false);
        EXPECT_TRUE(doneOnMain);
        EXPECT_FALSE(logOffMain);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, target + ": "));
        EXPECT_TRUE(log.Contains("the old file is kept"));
        EXPECT_EQ(OnDisk(target), "the old save");
        // The single name proves that the failed write left no temporary file behind.
        EXPECT_EQ(Names(dir_), (std::set<std::string>{"GameConfig.save"}));
    }
}

}  // namespace
