/*
 * Checks the key-value preferences kept in a JSON file in the data folder. Setters change memory,
 * Save writes the file, and Reload drops what is in memory so that the next access reads from
 * disk; the tests use Reload to stand for a restart. The fixture gives each test its own data
 * folder, which matters because the preferences are global state. Damaged files, skipped entries
 * and failed saves must leave the preferences usable.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace Prefs = engine::Prefs;
namespace Files = engine::Files;

namespace {

class PrefsTest : public TempDirTest {
protected:
    std::string PrefsFile() const { return Files::DataPath(Prefs::kFileName); }
};

TEST_F(PrefsTest, ValuesSurviveASaveAndAReload) {
    EXPECT_FALSE(Prefs::HasKey("is_sound"));
    EXPECT_EQ(Prefs::GetInt("is_sound", 1), 1);
    Prefs::SetInt("is_sound", 0);
    // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
    Prefs::SetInt("big", -2147483647 - 1);
    Prefs::SetFloat("volume", 0.7f);
    // A whole float has to come back as a float. If it were stored as a plain 2 it would read as
    // an int, and GetFloat gives the default for those.
    Prefs::SetFloat("whole", 2.0f);
    Prefs::SetString("UserId", "u-42 \"quoted\"");
    Prefs::SetString("empty", "");
    ASSERT_TRUE(Prefs::Save());

    Prefs::Reload();
    EXPECT_TRUE(Prefs::HasKey("is_sound"));
    EXPECT_EQ(Prefs::GetInt("is_sound", 1), 0);
    EXPECT_EQ(Prefs::GetInt("big"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.7f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Prefs::GetString("UserId"), "u-42 \"quoted\"");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "x"), "");

    // A key read as another type gives the default.
    EXPECT_EQ(Prefs::GetInt("volume", 5), 5);
    EXPECT_EQ(Prefs::GetFloat("is_sound", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("is_sound", "d"), "d");

    // The file is plain JSON.
    auto text = Files::ReadAll(PrefsFile());
    ASSERT_TRUE(text);
    auto j = engine::json::Parse(*text);
    ASSERT_TRUE(j && j->is_object());
    EXPECT_EQ((*j)["UserId"], "u-42 \"quoted\"");
}

TEST_F(PrefsTest, DeletedKeysStayDeleted) {
    Prefs::SetInt("guide_lv_7", 1);
    Prefs::SetInt("rate", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteKey("guide_lv_7");
    EXPECT_FALSE(Prefs::HasKey("guide_lv_7"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("guide_lv_7"));
    EXPECT_TRUE(Prefs::HasKey("rate"));
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    // Without this the check would only see memory; it shows that the deletion reached the file.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("rate"));
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndDefaultsStandIn) {
    // Covers cut-off text, valid JSON with the wrong root, and raw bytes. The last one needs its
    // length given, since a zero byte would otherwise end the string at once.
    for (std::string damaged :
         {std::string("{\"is_sound\": 0, "), std::string("[1, 2]"), std::string("\x00\x01", 2)}) {
        SCOPED_TRACE(damaged);
        // Forgets the values of the previous round, so the GetInt below has to load the damaged
        // file.
        Prefs::Reload();
        ASSERT_TRUE(Files::WriteAtomic(PrefsFile(), damaged));
        engine::LogCapture log;
        EXPECT_EQ(Prefs::GetInt("is_sound", 1), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "prefs.json"));
        EXPECT_EQ(Files::ReadAll(PrefsFile() + ".bad"), damaged);
        // The file was moved, not copied, so the next load does not meet the same damage again.
        EXPECT_FALSE(Files::Exists(PrefsFile()));

        // The game goes on and the next save is a sound file.
        Prefs::SetInt("is_sound", 0);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("is_sound", 1), 0);
        Files::Remove(PrefsFile());
    }
}

TEST_F(PrefsTest, EveryDamagedFileIsKept) {
    for (const char* damaged : {"first {", "second {"}) {
        ASSERT_TRUE(Files::WriteAtomic(PrefsFile(), damaged));
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("is_sound", 1), 1);
    }
    // The newest damaged file takes the plain .bad name and the earlier one moves on to .bad1, so
    // neither overwrites the other.
    EXPECT_EQ(Files::ReadAll(PrefsFile() + ".bad"), "second {");
    EXPECT_EQ(Files::ReadAll(PrefsFile() + ".bad1"), "first {");
}

TEST_F(PrefsTest, EntriesOfOtherTypesAreSkipped) {
    ASSERT_TRUE(
        Files::WriteAtomic(PrefsFile(), R"({"a": 1, "b": true, "c": [1], "d": "x", "e": 9999999999})"));
    engine::LogCapture log;
    // The first access since SetUp's Reload, and therefore the one that loads the file and logs
    // the warnings counted below.
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(Prefs::GetString("d"), "x");
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_FALSE(Prefs::HasKey("e"));
    // One each for b, c and e; the last is a number, but 9999999999 is beyond the int limit of
    // 2147483647.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_FALSE(Files::Exists(PrefsFile() + ".bad"));
}

TEST_F(PrefsTest, AFailedSaveKeepsTheOldFileAndTriesAgain) {
    Prefs::SetInt("is_music", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("is_music", 0);
    engine::LogCapture log;
    Files::Testing::InjectFault(Files::Testing::Fault::Rename);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("is_music"), 0);  // memory still has the new value
    // Works with no new Set call and without clearing the fault: the fault hits one save, and the
    // failed save must leave the change still waiting to be written.
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("is_music", 1), 0);
}

TEST_F(PrefsTest, EachDataFolderHasItsOwnPreferences) {
    Prefs::SetString("UserId", "first");
    ASSERT_TRUE(Prefs::Save());
    // There is no Reload here on purpose: changing the folder must be enough to stop the old
    // values from showing.
    Files::SetDataDir(Path("other"));
    EXPECT_FALSE(Prefs::HasKey("UserId"));
    Files::SetDataDir(Path("data"));
    EXPECT_EQ(Prefs::GetString("UserId"), "first");
}

}  // namespace
