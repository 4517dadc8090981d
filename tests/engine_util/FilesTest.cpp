/*
 * Tests the file helpers on a real disk inside a temporary folder: the data folder choice, atomic
 * replacement, reading, copying, keeping damaged files and sweeping up leftovers. Failures are
 * produced by injected faults, by process limits and by real obstacles such as a folder in the
 * way. After a failure, tests check three things together: the old contents, the names left in the
 * folder and the logged lines. Environment variables, signal handling and limits belong to the
 * process, so the tests that change them restore them.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <map>
#include <vector>

#include "TempDir.h"
#include "engine/Log.h"

namespace Files = engine::Files;
using Fault = engine::Files::Testing::Fault;

namespace {

class FilesTest : public TempDirTest {};

// Sets or unsets an environment variable for one scope and puts the earlier state back at its end.
// Only the pointer to the name is kept, so the name must outlive the object; the string literals
// used here do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate the text getenv
        // returned. An empty optional means the variable did not exist, which differs from
        // existing with no text.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(FilesTest, DefaultDataFolderFollowsXdgThenHome) {
    Files::SetDataDir("");
    {
        ScopedEnv xdg("XDG_DATA_HOME", Path("xdg").c_str());
        // Asking for the folder also creates it, as the directory check after it shows.
        EXPECT_EQ(Files::DataDir(), Path("xdg/tilehaven"));
        EXPECT_TRUE(std::filesystem::is_directory(Path("xdg/tilehaven")));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", Path("home").c_str());
        EXPECT_EQ(Files::DataDir(), Path("home/.local/share/tilehaven"));
        EXPECT_TRUE(std::filesystem::is_directory(Path("home/.local/share/tilehaven")));
    }
    {
        // The XDG rules accept only absolute paths, so a relative one counts as unset and HOME
        // decides.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", Path("home2").c_str());
        EXPECT_EQ(Files::DataDir(), Path("home2/.local/share/tilehaven"));
    }
    // The trailing slash is dropped here and the leading one is dropped in DataPath, so joined
    // paths do not get a double slash.
    Files::SetDataDir(Path("custom/"));
    EXPECT_EQ(Files::DataDir(), Path("custom"));
    EXPECT_EQ(Files::DataPath("/GameConfig.save"), Path("custom/GameConfig.save"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("custom")));
}

TEST_F(FilesTest, WriteAtomicReplacesTheWholeFile) {
    std::string target = Path("save.bin");
    // The explicit length of 31 keeps the zero byte and the 11 characters after it; without it the
    // string would end at 19. Being longer than "second", it would also leave a visible tail if
    // the file were overwritten in place.
    ASSERT_TRUE(Files::WriteAtomic(target, std::string("first version, long\0with a zero", 31)));
    ASSERT_TRUE(Files::WriteAtomic(target, "second"));
    EXPECT_EQ(Files::ReadAll(target), "second");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"save.bin"}));
    // A temporary made with mkstemp is readable by its owner only, so the finished file needs its
    // usual read permission checked.
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);

    // Missing parent folders are created, and an empty file reads back as empty text, not as a
    // missing file.
    ASSERT_TRUE(Files::WriteAtomic(Path("new/folder/file.txt"), ""));
    EXPECT_EQ(Files::ReadAll(Path("new/folder/file.txt")), "");
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string target = Path("GameConfig.save");
    const std::string old = "the old save, intact";
    // Fails the write at each of its stages in turn. Whichever one breaks, the target must keep
    // its old bytes and the temporary must be gone.
    for (Fault fault : {Fault::Create, Fault::Write, Fault::Sync, Fault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        ASSERT_TRUE(Files::WriteAtomic(target, old));
        engine::LogCapture log;
        Files::Testing::InjectFault(fault);
        EXPECT_FALSE(Files::WriteAtomic(target, "a new save that must not land"));
        EXPECT_EQ(Files::ReadAll(target), old);
        EXPECT_EQ(Names(dir_), (std::set<std::string>{"GameConfig.save"}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, target));
        // The fault was for one write only.
        EXPECT_TRUE(Files::WriteAtomic(target, "next"));
        EXPECT_EQ(Files::ReadAll(target), "next");
    }
}

// Under a file-size limit a write stops short or is refused (the game ignores SIGXFSZ, as here): that
// is a failed write like any other.
TEST_F(FilesTest, AWriteCutShortByAFileSizeLimitFails) {
    const std::string target = Path("UserConfig.save");
    const std::string old = "the old profile";
    const std::string bigger(4096, 'n');
    // By default SIGXFSZ ends the process. When it is ignored, the write call returns an error
    // that the code can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A limit of 0 refuses the first byte. A limit of 1000 lets only part of the 4096 bytes
    // through, so a short write must not pass for a complete one.
    for (rlim_t limit : {rlim_t(0), rlim_t(1000)}) {
        SCOPED_TRACE(limit);
        ASSERT_TRUE(Files::WriteAtomic(target, old));
        rlimit tight = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without special rights.
        tight.rlim_cur = limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        engine::LogCapture log;
        // The result is stored and checked later, so the limit is lifted before anything else,
        // such as test output, has to write to a file.
        bool written = Files::WriteAtomic(target, bigger);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(written);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "write: File too large; the old file is kept"));
        EXPECT_EQ(Files::ReadAll(target), old);
        EXPECT_EQ(Names(dir_), (std::set<std::string>{"UserConfig.save"}));
    }
    std::signal(SIGXFSZ, previous);
}

TEST_F(FilesTest, RealFailuresAreReportedAndCleanedUp) {
    engine::LogCapture log;
    // The folder is a file.
    ASSERT_TRUE(Files::WriteAtomic(Path("plain"), "x"));
    // No folder can be created or opened below a regular file, so this fails before any data is
    // written.
    EXPECT_FALSE(Files::WriteAtomic(Path("plain/save.bin"), "data"));
    // The target is a folder with something in it: the rename fails.
    ASSERT_TRUE(Files::WriteAtomic(Path("taken/inside"), "keep"));
    EXPECT_FALSE(Files::WriteAtomic(Path("taken"), "data"));
    EXPECT_EQ(Files::ReadAll(Path("taken/inside")), "keep");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"plain", "taken"}));
    // One error per failed write; the two setup writes add none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(FilesTest, ReadingAMissingFileIsNotAnError) {
    engine::LogCapture log;
    EXPECT_FALSE(Files::ReadAll(Path("missing")));
    EXPECT_FALSE(Files::Exists(Path("missing")));
    // Removing what is not there counts as success, because the wanted state already holds.
    EXPECT_TRUE(Files::Remove(Path("missing")));
    EXPECT_EQ(log.Lines().size(), 0u);
    // A folder is not a file.
    EXPECT_FALSE(Files::ReadAll(dir_));
    // A folder exists but cannot be read as a file, so unlike a missing path it does log an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(FilesTest, CopyRenameRemove) {
    ASSERT_TRUE(Files::WriteAtomic(Path("a"), "alpha"));
    ASSERT_TRUE(Files::Copy(Path("a"), Path("b")));
    EXPECT_EQ(Files::ReadAll(Path("b")), "alpha");
    ASSERT_TRUE(Files::WriteAtomic(Path("c"), "gamma"));
    // Rename replaces an existing target, so "a" takes the contents of "c".
    ASSERT_TRUE(Files::Rename(Path("c"), Path("a")));
    EXPECT_EQ(Files::ReadAll(Path("a")), "gamma");
    EXPECT_FALSE(Files::Exists(Path("c")));
    ASSERT_TRUE(Files::Remove(Path("b")));
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"a"}));

    engine::LogCapture log;
    EXPECT_FALSE(Files::Rename(Path("nothing"), Path("a")));
    EXPECT_FALSE(Files::Copy(Path("nothing"), Path("d")));
    EXPECT_EQ(Files::ReadAll(Path("a")), "gamma");
    // A lower bound, as a failed operation may log more than one line.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2u);
}

// Each case: the copies already set aside (suffix after "prefs.json.bad" -> contents) and what the folder
// holds after one more damaged file is set aside.
TEST_F(FilesTest, EveryDamagedCopyIsKeptUpToTheBoundOldestRemovedFirst) {
    using Copies = std::map<std::string, std::string>;
    // Builds copies numbered from newest to oldest: index 0 has no suffix and stands for plain
    // ".bad", index 1 is ".bad1", and so on.
    auto numbered = [](int from, int to) {
        Copies c;
        for (int i = from; i <= to; ++i) c[i == 0 ? "" : std::to_string(i)] = "copy " + std::to_string(i);
        return c;
    };
    struct Case {
        const char* name;
        Copies before;
        Copies after;
        size_t removed;
    };
    // Nine copies move one older each and the newest takes ".bad".
    Copies nineAfter = {{"", "newest"}};
    // Each copy moves up one place, so "copy 8" ends at ".bad9". With the newest that makes ten
    // files, the most that are kept.
    for (int i = 0; i <= 8; ++i) nineAfter[std::to_string(i + 1)] = "copy " + std::to_string(i);
    // Nine old copies survive beside the new one. From a thousand, 1000 - 9 = 991 are removed.
    // With gaps, copies 3 and 7 keep their order and become 1 and 2.
    const std::vector<Case> cases = {
        {"none yet", {}, {{"", "newest"}}, 0},
        {"one", {{"", "old"}}, {{"", "newest"}, {"1", "old"}}, 0},
        {"nine: all kept", numbered(0, 8), nineAfter, 0},
        {"ten: the oldest goes", numbered(0, 9), nineAfter, 1},
        {"a thousand: the oldest go", numbered(0, 999), nineAfter, 991},
        {"gaps close up", {{"3", "a"}, {"7", "b"}}, {{"", "newest"}, {"1", "a"}, {"2", "b"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position in the list gives each case its own folder, so copies from one case cannot
        // count in the next.
        const std::string folder = Path(std::string("aside-") + std::to_string(&c - cases.data()));
        const std::string target = folder + "/prefs.json";
        for (auto& [suffix, text] : c.before) ASSERT_TRUE(Files::WriteAtomic(target + ".bad" + suffix, text));
        // Names that only look alike are never touched.
        const std::vector<std::string> others = {"prefs.json.bad01", "prefs.json.badx", "other.json.bad",
                                                 "prefs.json"};
        for (const auto& o : others) ASSERT_TRUE(Files::WriteAtomic(folder + "/" + o, o));
        // Overwrites the "prefs.json" just made from the list, so the file to be set aside holds
        // known contents.
        ASSERT_TRUE(Files::WriteAtomic(target, "newest"));

        engine::LogCapture log;
        EXPECT_EQ(Files::SetAside(target), target + ".bad");
        // The last entry is the target itself. It has been moved to ".bad", so it must no longer
        // be in the folder.
        std::set<std::string> expected(others.begin(), others.end() - 1);
        for (auto& [suffix, text] : c.after) {
            expected.insert("prefs.json.bad" + suffix);
            EXPECT_EQ(Files::ReadAll(target + ".bad" + suffix), text) << suffix;
        }
        EXPECT_EQ(Names(folder), expected);
        for (auto it = others.begin(); it != others.end() - 1; ++it)
            EXPECT_EQ(Files::ReadAll(folder + "/" + *it), *it);
        // Each removed copy is logged once, so a loss of old data can be traced.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.removed);
        if (c.removed) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "removed the oldest damaged copy"));
        }
    }
}

TEST_F(FilesTest, StaleTemporariesOfOurOwnNamingAreRemovedAndNothingElse) {
    const std::string data = Path("data");
    ASSERT_TRUE(Files::CreateDirectories(data + "/sub"));
    // These names match in full: something before ".tmp-", then exactly six letters or digits up
    // to the end.
    const std::vector<std::string> stale = {"GameConfig.save.tmp-a1B2c3", "prefs.json.tmp-XXXXXX",
                                            "UserConfig.save.tmp-000000"};
    // Each name misses the pattern by a little: five or seven characters, nothing before ".tmp-",
    // a dash among the six, an extra ending, or an underscore in place of the dash.
    const std::vector<std::string> kept = {
        "GameConfig.save", "notes.tmp-abcde",      "a.tmp-abcdefg", ".tmp-abcdef",
        "x.tmp-abc-de",    "photo.tmp-abcdef.png", "x.tmp_abcdef",  "sub"};
    for (const auto& n : stale) ASSERT_TRUE(Files::WriteAtomic(data + "/" + n, "partial"));
    for (const auto& n : kept) {
        // "sub" already exists as a folder, so writing a file over it would fail.
        if (n == "sub") continue;
        ASSERT_TRUE(Files::WriteAtomic(data + "/" + n, "mine"));
    }
    // Only the data folder itself is swept, and a folder of that name is not a file of ours.
    ASSERT_TRUE(Files::WriteAtomic(data + "/sub/a.tmp-abcdef", "elsewhere"));
    ASSERT_TRUE(Files::CreateDirectories(data + "/dir.tmp-abcdef"));

    engine::LogCapture log;
    EXPECT_EQ(Files::RemoveStaleTemporaries(data), 3);
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert("dir.tmp-abcdef");
    EXPECT_EQ(Names(data), expected);
    EXPECT_EQ(Files::ReadAll(data + "/sub/a.tmp-abcdef"), "elsewhere");
    // The whole sweep writes one line with the total, not one line per file.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "removed 3 temporary file"));

    // A clean folder logs nothing.
    EXPECT_EQ(Files::RemoveStaleTemporaries(data), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A pipe with no writer would block a plain open for ever, a device would read for ever: each is
// refused at once.
TEST_F(FilesTest, OnlyRegularFilesAreRead) {
    const std::string fifo = Path("fifo");
    // If the check for a regular file came after a blocking open, ReadAll would hang on this pipe
    // and the test would not finish.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", Path("zero"));
    // Reading /dev/null would end at once and look like an empty file, so only a check of the file
    // type can refuse it.
    std::filesystem::create_symlink("/dev/null", Path("null"));
    ASSERT_TRUE(Files::WriteAtomic(Path("real"), "bytes"));
    std::filesystem::create_symlink(Path("real"), Path("link"));
    for (const char* name : {"fifo", "zero", "null"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_FALSE(Files::ReadAll(Path(name)));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a regular file"));
        // Copy must refuse the same sources, or copying the zero device would fill the disk.
        EXPECT_FALSE(Files::Copy(Path(name), Path("copy")));
    }
    // A link to a regular file is read through.
    EXPECT_EQ(Files::ReadAll(Path("link")), "bytes");
}

}  // namespace
