/*
 * Checks conversion between JSON text and structs whose members are listed for a field visitor,
 * mostly through ENGINE_FIELDS. FromText begins with a default-built struct and overwrites what
 * the text supplies, so a missing, null or mistyped entry leaves the default standing. It returns
 * nothing when the text does not parse or the root has the wrong type; lesser problems go to the
 * log and to an optional ReadReport, with the path of the entry. ToText writes members in list
 * order, and its output must read back to the same content.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace json = engine::json;

namespace {

// Travels as its number, so Green is written as 2 and 3 reads as Blue. Zero is not a named value,
// which makes a wrongly zeroed color show up.
enum class Color { Red = 1, Green = 2, Blue = 3 };

struct Cell {
    int x = 0;
    int y = 0;
    std::string tag = "none";
    ENGINE_FIELDS(x, y, tag)
};

// Holds one member of each kind the converter has to handle. Many defaults are deliberately not
// zero, so a reader that clears a member instead of leaving it alone fails the tests. The order of
// the field list is also the order of the written keys.
struct Level {
    int width = 9;
    int64_t seed = 0;
    bool hard = false;
    float weight = 1.5f;
    double ratio = 0.25;
    std::string name = "untitled";
    Color color = Color::Red;
    Cell start;
    std::vector<int> codes;
    std::vector<Cell> cells;
    std::shared_ptr<Cell> exit;
    std::optional<std::string> note;
    std::map<std::string, int> counts;
    std::map<int, Cell> byId;
    std::vector<std::vector<int>> grid;
    ENGINE_FIELDS(width, seed, hard, weight, ratio, name, color, start, codes, cells, exit, note, counts,
                  byId, grid)
};

TEST(Json, MissingKeysKeepTheDefaults) {
    engine::LogCapture log;
    auto level = json::FromText<Level>(R"({"width": 7, "start": {"y": 3}, "unknown": [1, 2]})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->width, 7);
    EXPECT_EQ(level->name, "untitled");
    EXPECT_FLOAT_EQ(level->weight, 1.5f);
    EXPECT_EQ(level->color, Color::Red);
    EXPECT_EQ(level->start.x, 0);
    EXPECT_EQ(level->start.y, 3);
    EXPECT_EQ(level->start.tag, "none");  // a nested record keeps its own defaults too
    EXPECT_EQ(level->exit, nullptr);
    EXPECT_FALSE(level->note);
    // Neither the missing keys nor the unknown one is worth a log line, which lets older and newer
    // data be read by the same struct.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Json, NullMeansAbsent) {
    // Null is accepted for plain members such as width as well as for the pointer and the
    // optional, and acts as if the key were not there.
    auto level = json::FromText<Level>(R"({"name": null, "exit": null, "note": null, "width": null})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "untitled");
    EXPECT_EQ(level->width, 9);
    EXPECT_EQ(level->exit, nullptr);
    EXPECT_FALSE(level->note);
}

TEST(Json, WrongTypesKeepTheDefaultAndAreReported) {
    struct Case {
        const char* text;
        const char* path;  // where the report points
    } cases[] = {
        {R"({"width": "7"})", "level.width"},
        {R"({"width": 2.5})", "level.width"},
        {R"({"width": 3000000000})", "level.width"},
        {R"({"hard": 1})", "level.hard"},
        {R"({"name": 12})", "level.name"},
        {R"({"weight": "heavy"})", "level.weight"},
        {R"({"start": [1, 2]})", "level.start"},
        {R"({"start": {"x": "left"}})", "level.start.x"},
        {R"({"cells": {"x": 1}})", "level.cells"},
        {R"({"exit": 5})", "level.exit"},
        {R"({"counts": {"a": true}})", "level.counts.a"},
        {R"({"byId": {"one": {}}})", "level.byId.one"},
        {R"({"grid": [[1], [2, "x"]]})", "level.grid[1][1]"},
    };
    // Gives the values to compare with, so the checks below still hold if a default in Level is
    // changed.
    const Level defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        json::ReadReport report;
        // The second argument names the root and becomes the first part of each reported path, as
        // in level.grid[1][1] for the second element of the second row.
        auto level = json::FromText<Level>(c.text, "level", &report);
        ASSERT_TRUE(level);
        // One mistake gives one report: a bad inner value must not also be reported by the objects
        // or arrays around it.
        ASSERT_EQ(report.problems.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The colon ends the path: a report on level.start.x would not pass for level.start.
        EXPECT_EQ(report.problems[0].rfind(std::string(c.path) + ":", 0), 0u) << report.problems[0];
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.path));
        EXPECT_EQ(level->width, defaults.width);
        EXPECT_EQ(level->hard, defaults.hard);
        EXPECT_EQ(level->name, defaults.name);
        EXPECT_EQ(level->start.x, defaults.start.x);
        EXPECT_EQ(level->exit, nullptr);
    }
}

TEST(Json, ABadElementKeepsItsPlace) {
    json::ReadReport report;
    auto level = json::FromText<Level>(R"({"codes": [1, "two", 3], "cells": [{"x": 1}, 7, {"x": 3}]})",
                                       "level", &report);
    ASSERT_TRUE(level);
    // An unreadable element becomes a default one instead of being dropped, so the elements behind
    // it keep their index: "two" turns into 0 and 3 stays at position 2.
    EXPECT_EQ(level->codes, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(level->cells.size(), 3u);
    EXPECT_EQ(level->cells[1].tag, "none");
    EXPECT_EQ(level->cells[2].x, 3);
    EXPECT_EQ(report.problems.size(), 2u);
}

TEST(Json, IntegralFloatsAndWideIntegersRead) {
    // A float without a fraction is accepted for an int, so 4.0 reads as 4, whereas 2.5 is
    // reported as a wrong type. The seed is 2^53 + 1, which a double cannot hold; it would arrive
    // as 9007199254740992 if it passed through one.
    auto level = json::FromText<Level>(R"({"width": 4.0, "seed": 9007199254740993, "ratio": 3, "color": 3})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->width, 4);
    EXPECT_EQ(level->seed, 9007199254740993);
    EXPECT_DOUBLE_EQ(level->ratio, 3.0);
    EXPECT_EQ(level->color, Color::Blue);
}

TEST(Json, InvalidTextOrWrongRootGivesNothing) {
    for (const char* text : {"", "{", R"({"width": 3,})", "[1, 2]", "\"level\"", "{} trailing"}) {
        engine::LogCapture log;
        EXPECT_FALSE(json::FromText<Level>(text, "maps/map1")) << text;
        // The caller's name for the text has to appear in the log, since the empty result alone
        // does not say which source failed.
        EXPECT_TRUE(log.Contains("maps/map1")) << text;
    }
    // Comments are allowed in hand-written files.
    EXPECT_TRUE(json::FromText<Level>("// a level\n{\"width\": 5 /* narrow */}"));
}

TEST(Json, WritesCompactlyInDeclarationOrder) {
    Level level;
    level.width = 8;
    // Must be written as 0.1. Widening the float to double first would give 0.10000000149011612.
    level.weight = 0.1f;
    level.name = "A \"quoted\" name";
    level.color = Color::Green;
    level.start = {2, 3, "s"};
    level.codes = {1, 2};
    level.cells = {{4, 5, "c"}};
    level.exit = std::make_shared<Cell>(Cell{6, 7, "e"});
    level.counts = {{"b", 2}, {"a", 1}};
    // Integer keys become strings but keep the map's numeric order, so 2 comes before 10, although
    // "10" sorts before "2" as text.
    level.byId = {{10, {1, 1, "x"}}, {2, {}}};
    level.grid = {{1}, {}};
    const std::string expected =
        R"({"width":8,"seed":0,"hard":false,"weight":0.1,"ratio":0.25,"name":"A \"quoted\" name","color":2,)"
        R"("start":{"x":2,"y":3,"tag":"s"},"codes":[1,2],"cells":[{"x":4,"y":5,"tag":"c"}],)"
        R"("exit":{"x":6,"y":7,"tag":"e"},"note":null,"counts":{"a":1,"b":2},)"
        R"("byId":{"2":{"x":0,"y":0,"tag":"none"},"10":{"x":1,"y":1,"tag":"x"}},"grid":[[1],[]]})";
    std::string text = json::ToText(level);
    EXPECT_EQ(text, expected);

    auto back = json::FromText<Level>(text);
    ASSERT_TRUE(back);
    // Level has no comparison operator, so writing the copy again compares all listed fields at
    // once, including the Cell behind the exit pointer.
    EXPECT_EQ(json::ToText(*back), expected);
    ASSERT_NE(back->exit, nullptr);
    EXPECT_EQ(back->byId.at(10).tag, "x");
}

struct Report {
    int level = 0;
    int result = 0;
    float seconds = 0;
    bool first = false;
    std::string source;
    std::shared_ptr<Cell> where;
    std::optional<std::string> label;
    std::vector<int> boosters;
    ENGINE_FIELDS(level, result, seconds, first, source, where, label, boosters)
};

TEST(Json, OmitDefaultsLeavesOutZeroValues) {
    json::WriteOptions omit;
    omit.omitDefaults = true;
    Report r;
    // An empty list is still written, while zero numbers, false, the null pointer and the unset
    // optional are left out.
    EXPECT_EQ(json::ToText(r, omit), R"({"boosters":[]})");
    r.level = 12;
    r.result = -1;  // the reason reports use -1 for "no": 0 would vanish
    r.seconds = 2.5f;
    r.first = true;
    r.source = "shop";
    r.where = std::make_shared<Cell>();
    r.label = "";
    // Omission goes by zero, not by the declared default: inside where, x and y vanish but tag
    // stays, although "none" is what Cell starts with. A pointer or optional that holds something
    // is written whatever it holds.
    EXPECT_EQ(json::ToText(r, omit), R"({"level":12,"result":-1,"seconds":2.5,"first":true,"source":"shop",)"
                                     R"("where":{"tag":"none"},"label":"","boosters":[]})");
}

struct Base {
    int id = 0;
    std::string kind;
    ENGINE_FIELDS(id, kind)
};
struct Derived : Base {
    int extra = 0;
    // Visits the fields of Base before its own, which puts id and kind ahead of extra.
    ENGINE_FIELDS_WITH_BASE(Base, extra)
};
struct Renamed {
    int value = 0;
    // What the macro otherwise supplies, written by hand so that the key can differ from the
    // member name. Reader and writer both pass through this one list, so the key "type" holds in
    // both directions.
    template <class V>
    void Fields(V& v) {
        v("type", value);
    }
};

TEST(Json, BaseFieldsComeFirstAndKeysCanBeRenamed) {
    Derived d;
    d.id = 1;
    d.kind = "k";
    d.extra = 2;
    EXPECT_EQ(json::ToText(d), R"({"id":1,"kind":"k","extra":2})");
    auto back = json::FromText<Derived>(R"({"extra": 5, "id": 4})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 4);
    EXPECT_EQ(back->extra, 5);
    auto renamed = json::FromText<Renamed>(R"({"type": 3})");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->value, 3);
    EXPECT_EQ(json::ToText(*renamed), R"({"type":3})");
}

// Has 50 members to test the field macro with a long list. A member added here must also go into
// the list and into the expected size in the test below.
struct Wide {
    int f0 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0, f8 = 0, f9 = 0, f10 = 0, f11 = 0,
        f12 = 0, f13 = 0, f14 = 0, f15 = 0, f16 = 0, f17 = 0, f18 = 0, f19 = 0, f20 = 0, f21 = 0, f22 = 0,
        f23 = 0, f24 = 0, f25 = 0, f26 = 0, f27 = 0, f28 = 0, f29 = 0, f30 = 0, f31 = 0, f32 = 0, f33 = 0,
        f34 = 0, f35 = 0, f36 = 0, f37 = 0, f38 = 0, f39 = 0, f40 = 0, f41 = 0, f42 = 0, f43 = 0, f44 = 0,
        f45 = 0, f46 = 0, f47 = 0, f48 = 0, f49 = 0;
    ENGINE_FIELDS(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
                  f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37,
                  f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49)
};

TEST(Json, LongFieldListsAreComplete) {
    Wide w;
    w.f49 = 49;
    auto j = json::ToJson(w);
    ASSERT_EQ(j.size(), 50u);
    EXPECT_EQ(j.begin().key(), "f0");
    // Shows that the tree keeps the order of the list: sorted by name, the last key would be f9.
    EXPECT_EQ((--j.end()).key(), "f49");
    auto back = json::FromText<Wide>(R"({"f49": 7, "f25": 3})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->f49, 7);
    EXPECT_EQ(back->f25, 3);
}

TEST(Json, InvalidUtf8IsWrittenNotThrown) {
    Cell c;
    // The byte FF cannot occur in UTF-8. The space after it matters in the source too, because a
    // hex escape runs on through following hex digits, and the b of byte is one.
    c.tag = std::string("bad \xff byte");
    // The bad byte is replaced by U+FFFD, whose UTF-8 form is EF BF BD, and the text around it
    // survives.
    EXPECT_EQ(json::ToText(c), "{\"x\":0,\"y\":0,\"tag\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
