/*
 * Exercises the level and castle files: reading, caching, difficulty rules, random champion levels
 * and refusal of bad data. Each test writes small JSON files into a temporary resource root and
 * asks MapManager for them. Level records are cached by the manager, so a test that rewrites a
 * level resets the manager first; castle files are read anew each time and need no reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/MapManager.h"
#include "core/SaveManager.h"
#include "engine/Resources.h"
#include "support/World.h"

namespace {

class Maps : public test::World {
protected:
    // The root is switched inside oldRoot's initialiser, which runs before `maps` is initialised
    // because oldRoot is declared first. Swapping the two members would create the manager under
    // the old root.
    Maps() : oldRoot(Prepare(dataDir())) {}
    static std::string Prepare(const std::string& dir) {
        std::string old = engine::Resources::Root();
        engine::Resources::SetRoot(dir);
        return old;
    }
    ~Maps() override { engine::Resources::SetRoot(oldRoot); }
    // `extra` goes in just before the closing brace, so it can add a key or repeat an earlier one.
    void WriteLevel(int level, int difficulty, const std::string& extra = "") {
        auto p = std::filesystem::path(dataDir()) / "maps";
        std::filesystem::create_directories(p);
        std::ofstream(p / ("map" + std::to_string(level) + ".txt"))
            << R"({"width":3,"height":2,"move":15,"difficulty":)" << difficulty
            << R"(,"targets":[{"type":1,"num":12}],"creators":[{"k":1,"v":10}],"boradData":[0,0,-1,0,0,0])"
            << extra << "}";
    }
    std::string oldRoot;
    MapManager& maps = MapManager::Instance();  // a fresh one: the world dropped the last
};

TEST_F(Maps, ReadsOnceAndHandsOutTheCachedRecord) {
    WriteLevel(25, 0);
    auto first = maps.GetMapData(25);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 3);
    EXPECT_EQ(first->move, 15);
    EXPECT_EQ(first->height, 2);
    // The file has no such key; the list is then empty and the level still loads.
    EXPECT_EQ(first->objBoxes.size(), 0u);
    // The -1 is the third value in the file and the width is 3, so it is column 2 of the first
    // listed row. That row has y = 1: the file starts at the top while y counts from the bottom.
    EXPECT_EQ(first->boradData[size_t(first->CellIndex(2, 1))], -1);  // top row, right cell
    std::filesystem::remove(std::filesystem::path(dataDir()) / "maps/map25.txt");
    // The file is gone, so getting the same record again can only come from the cache.
    EXPECT_EQ(maps.GetMapData(25), first);  // no second read
}

// `file` is the difficulty written in the file, `full` and `part` what the two kinds of load
// report.
TEST_F(Maps, DifficultyOverridesByLoadKind) {
    struct Case {
        int level;
        int file;
        int full;
        int part;
    };
    // On a full load 25 becomes 1 and 29 becomes 2, and 35 even drops from 2 to 1, while 9, 19, 20
    // and 30 keep the file's value. On a part load 25, 29, 35 and 45 keep it too, but 105 and 109
    // are changed.
    const Case cases[] = {
        {9, 1, 1, 1},  {19, 0, 0, 0}, {20, 1, 1, 1},  {25, 0, 1, 0},  {29, 0, 2, 0},
        {35, 2, 1, 2}, {45, 0, 1, 0}, {105, 0, 1, 1}, {109, 1, 2, 2}, {30, 2, 2, 2},
    };
    for (const Case& c : cases) {
        WriteLevel(c.level, c.file);
        MapManager::ResetForTests();
        EXPECT_EQ(MapManager::Instance().GetMapData(c.level)->difficulty, c.full)
            << "full load of " << c.level;
        // The full load just before has cached this level. Level 25 must still give 0 here and not
        // the 1 of that record.
        EXPECT_EQ(MapManager::Instance().GetPartMapData(c.level, 2)->difficulty, c.part)
            << "part load of " << c.level;
        EXPECT_EQ(MapManager::Instance().curPart, 2);
    }
}

TEST_F(Maps, MissingOrDamagedLevelIsNotAvailable) {
    EXPECT_EQ(maps.GetMapData(77), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "level 77 is not available"));
    auto p = std::filesystem::path(dataDir()) / "maps";
    std::filesystem::create_directories(p);
    // JSON cut off in the middle, which must be refused like a missing file.
    std::ofstream(p / "map78.txt") << "{\"width\":";
    EXPECT_EQ(maps.GetMapData(78), nullptr);
    // A value of the wrong kind refuses the level, with the level and the field named.
    WriteLevel(79, 0, R"(,"move":"many")");
    EXPECT_EQ(maps.GetMapData(79), nullptr);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "level 79 cannot be played: move: expected an integer"));
}

TEST_F(Maps, ChampionDrawsFollowTheLastDigitOfTheRound) {
    WalletData& w = SaveManager::Instance().GetWalletData();
    auto draws = [&](int championLv) {
        w.championLv = championLv;
        std::set<int> seen;
        // 400 draws are plenty to meet each of the few possible levels, which the checks on the
        // lowest and highest value rely on.
        for (int i = 0; i < 400; ++i) seen.insert(maps.GetRandomLv());
        return seen;
    };
    // Round 37 ends in none of the special digits 0, 5 and 9, so levels with those endings are
    // left out of its draws.
    for (int lv : draws(37)) {
        EXPECT_GE(lv, 21);
        EXPECT_LE(lv, 199);
        EXPECT_NE(lv % 10, 0);
        EXPECT_NE(lv % 10, 5);
        EXPECT_NE(lv % 10, 9);
    }
    std::set<int> tens = draws(40);
    // The 19 multiples of ten from 10 to 190 are possible, and both ends must turn up.
    EXPECT_EQ(*tens.begin(), 10);
    EXPECT_EQ(*tens.rbegin(), 190);
    for (int lv : tens) EXPECT_EQ(lv % 10, 0);
    for (int lv : draws(15)) {
        EXPECT_EQ(lv % 10, 5);
        EXPECT_GE(lv, 25);
        EXPECT_LE(lv, 195);
    }
    for (int lv : draws(9)) EXPECT_EQ(lv % 10, 9);
}

TEST_F(Maps, DifficultyBadge) {
    WalletData& w = SaveManager::Instance().GetWalletData();
    struct Case {
        int level;
        int badge;
    };
    // The badge follows the level number alone, as no map file is written here: 25 gives 1 and 29
    // gives 2, but 15 is still too low.
    for (Case c : {Case{15, 0}, Case{25, 1}, Case{29, 2}, Case{30, 0}, Case{20, 0}}) {
        w.curLevel = c.level;
        EXPECT_EQ(maps.GetDifficulty(), c.badge) << c.level;
    }
    w.isChampion = true;
    w.championLv = 19;
    // In champion mode the round counts and not curLevel, which is still 20: 19 ends in 9, hence
    // 2. Asking repeatedly shows that the answer does not vary.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(maps.GetDifficulty(), 2);
}

TEST_F(Maps, CastleFilesAreReadOnEveryCall) {
    auto p = std::filesystem::path(dataDir()) / "bettlaMaps";
    std::filesystem::create_directories(p);
    std::ofstream(p / "map10.txt")
        << R"({"lists":[{"objTower":[{"kind":1,"type":2,"specified":"250","x":3,"y":4}]}]})";
    auto castle = maps.GetBettlaMapData(10);
    ASSERT_TRUE(castle);
    ASSERT_EQ(castle->lists.size(), 1u);
    EXPECT_EQ(castle->lists[0].objTower[0].specified, "250");
    // A second call gives a new record, unlike GetMapData, which hands back the same one.
    EXPECT_NE(maps.GetBettlaMapData(10), castle);
    EXPECT_EQ(maps.GetBettlaMapData(20), nullptr);
}

TEST_F(Maps, CastleFilesOutOfTheRulesAreRefused) {
    struct Case {
        const char* text;
        const char* line;
    };
    // Each line names the path to the bad field, with indices from 0, and the rule it breaks. A
    // level needs 1 to 99 lists, y lies in 0..10, and `specified` is a string that must hold a
    // whole number.
    const Case cases[] = {
        {R"({"list":[]})", "lists: the key is missing"},
        {R"({"lists":[]})", "lists: 0 entries, out of range 1..99"},
        {R"({"lists":[{}]})", "lists[0].objTower: the key is missing"},
        {R"({"lists":[{"objTower":[{"kind":1,"x":3}]}]})", "lists[0].objTower[0].y: the key is missing"},
        {R"({"lists":[{"objTower":[{"kind":1,"x":3,"y":40}]}]})",
         "lists[0].objTower[0].y: 40 is out of range 0..10"},
        {R"({"lists":[{"objTower":[{"kind":1,"x":3,"y":4,"specified":"lots"}]}]})",
         "lists[0].objTower[0].specified: 'lots' is not a whole number"},
        {R"({"lists":[{"objTower":[{"kind":"tower","x":3,"y":4}]}]})",
         "lists[0].objTower[0].kind: expected an integer, got a string"},
    };
    auto p = std::filesystem::path(dataDir()) / "bettlaMaps";
    std::filesystem::create_directories(p);
    for (const Case& c : cases) {
        // The same file is rewritten for each case, which works without a reset because castles
        // are not cached.
        std::ofstream(p / "map30.txt") << c.text;
        log().Clear();
        EXPECT_EQ(maps.GetBettlaMapData(30), nullptr) << c.text;
        std::string want = std::string("the castle of level 30 cannot be played: ") + c.line;
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, want)) << want;
    }
}

}  // namespace
