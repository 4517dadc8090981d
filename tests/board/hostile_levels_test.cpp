// Level files spoilt on purpose: each is refused before anything is built, with one error line naming
// the level and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoardFixture.h"

namespace {

using Json = nlohmann::json;

// Takes one level that builds, breaks it in a single way per case, and checks that
// GameControl::CanStartLevel refuses it with exactly one error line. Base makes the sound level as
// JSON, a case's spoil function edits that copy, and the result is written out as a level file, so
// each fault goes through the same reading path as a real file. The sound level is tried first,
// because a refusal only proves something if the unspoilt level is accepted. The expected line
// starts with the level number and then names the field, so the order of the cases sets the number
// each one expects.
class HostileLevels : public test::BoardWorld {
protected:
    // A level that builds, with one object in every list the cases spoil.
    static Json Base() {
        // Nine cells, one target and four creators. The cases index into these, up to creators[3]
        // and groundData[3], so shrinking the level would break them. The weights sum to 40, well
        // inside 1..170000.
        MapData m = test::GridLevel(". . . / . . . / . . .", {{1, 10}}, {{1, 10}, {2, 10}, {3, 10}, {4, 10}});
        // The four objects stand on different cells, (0, 0), (1, 1), (2, 2) and (2, 0), so they do
        // not overlap.
        m.objBoxes = {test::Obj(1, 0, 0, 0, 0)};
        m.objObstacles = {test::Obj(0, 1, 1, 1, 1)};
        // The specified value is text holding a whole number, which is why cases below can put
        // "-5" or "3x" in its place.
        m.objSetup = {test::Obj(2, 0, 0, 2, 2, "3")};
        m.objTp = {test::Obj(0, 2, 0, 2, 0)};
        // Going through text gives a JSON tree instead of a MapData, so a case can erase a key or
        // store a value of a type the struct's field could not hold.
        return Json::parse(engine::json::ToText(m));
    }
};

// One table drives every case. The checks inside the loop are EXPECT, so a wrong message in one
// case does not hide the others.
TEST_F(HostileLevels, AreRefusedNamingLevelAndField) {
    struct Case {
        const char* line;  // after "level N cannot be played: "
        std::function<void(Json&)> spoil;
    };
    // The parentheses matter: braces around the vector could be read as a JSON initializer list
    // and wrap the array in another one. Cases that call this capture it by reference, which holds
    // because they run inside this function.
    auto many = [](int n, const Json& item) { return Json(std::vector<Json>(size_t(n), item)); };
    const Case cases[] = {
        // Numbers out of range.
        {"creators[2].v: 715827883 is out of range 0..10000",
         [](Json& j) { j["creators"][2]["v"] = 715827883; }},
        {"creators[0].v: 100000000 is out of range 0..10000",
         [](Json& j) { j["creators"][0]["v"] = 100000000; }},
        {"creators[3].v: 2147483647 is out of range", [](Json& j) { j["creators"][3]["v"] = 2147483647; }},
        {"creators[1].v: -1 is out of range", [](Json& j) { j["creators"][1]["v"] = -1; }},
        {"creators: 0 is out of range 1..170000 (the weights summed)",
         [](Json& j) {
             // Each weight of 0 is allowed by 0..10000, so only the check on the sum can refuse
             // this. Its upper bound is 17 creators times 10000, which is 170000.
             for (Json& c : j["creators"]) c["v"] = 0;
         }},
        {"creators[0].k: 18 is out of range 1..17", [](Json& j) { j["creators"][0]["k"] = 18; }},
        {"creators: 18 entries, out of range 1..17",
         [&](Json& j) {
             // Every entry is valid and the weights sum to 18, so the length of the list is the
             // only fault.
             j["creators"] = many(18, {{"k", 1}, {"v", 1}});
         }},
        {"targets[0].num: 2147483647 is out of range 0..100000",
         [](Json& j) {
             // The outer braces make an array and the inner pairs one object, so the list holds a
             // single target. The number is past even the general limit, and that wider range is
             // the one reported.
             j["targets"] = {{{"type", 53}, {"num", 2147483647}}};
         }},
        {"targets[0].num: 10 is out of range 1..9 (the parts of a wall level)",
         [](Json& j) {
             // 10 passes the general 0..100000, so this reaches the narrower range that a type 53
             // target brings.
             j["targets"] = {{{"type", 53}, {"num", 10}}};
         }},
        {"targets[0].num: 0 is out of range 1..9 (the parts",
         [](Json& j) {
             // The type 53 target comes second, yet the error names the first: one such target
             // puts the whole list under 1..9, where a 0 that the general range allows is refused.
             j["targets"] = {{{"type", 1}, {"num", 0}}, {{"type", 53}, {"num", 2}}};
         }},
        {"targets[0].num: -3 is out of range", [](Json& j) { j["targets"][0]["num"] = -3; }},
        {"targets[0].type: 54 is out of range 1..53", [](Json& j) { j["targets"][0]["type"] = 54; }},
        {"targets: 5 entries, out of range 0..4",
         [&](Json& j) {
             j["targets"] = many(5, {{"type", 1}, {"num", 1}});
         }},
        {"difficulty: -1 is out of range 0..2", [](Json& j) { j["difficulty"] = -1; }},
        {"difficulty: 3 is out of range 0..2", [](Json& j) { j["difficulty"] = 3; }},
        {"difficulty: 2147483647 is out of range 0..2", [](Json& j) { j["difficulty"] = 2147483647; }},
        {"move: 100001 is out of range 1..100000", [](Json& j) { j["move"] = 100001; }},
        {"move: 0 is out of range", [](Json& j) { j["move"] = 0; }},
        {"width: 0 is out of range 1..9", [](Json& j) { j["width"] = 0; }},
        {"height: 12 is out of range 1..11", [](Json& j) { j["height"] = 12; }},
        {"mode: -1 is out of range", [](Json& j) { j["mode"] = -1; }},
        {"boradData: 1000 entries, out of range 1..99", [&](Json& j) { j["boradData"] = many(1000, 0); }},
        {"groundData[3]: 80 is out of range 0..79", [](Json& j) { j["groundData"][3] = 80; }},
        {"objBoxes: 1000 entries, out of range 0..999",
         [&](Json& j) { j["objBoxes"] = many(1000, j["objBoxes"][0]); }},
        {"objBoxes[0].x: 2147483647 is out of range 0..8",
         [](Json& j) { j["objBoxes"][0]["x"] = 2147483647; }},
        {"objBoxes[0].y: -1 is out of range 0..10", [](Json& j) { j["objBoxes"][0]["y"] = -1; }},
        // Blockers and covers of unknown kinds, types and levels.
        {"objObstacles[0].kind: 15 is out of range 0..14",
         [](Json& j) { j["objObstacles"][0]["kind"] = 15; }},
        {"objObstacles[0].type: 100 is out of range 0..99",
         [](Json& j) { j["objObstacles"][0]["type"] = 100; }},
        {"objObstacles[0].level: 16 is out of range 0..15",
         [](Json& j) { j["objObstacles"][0]["level"] = 16; }},
        {"objObstacles[0].level: -7 is out of range", [](Json& j) { j["objObstacles"][0]["level"] = -7; }},
        {"objBigObstacles[0].kind: 13 is out of range 0..12",
         [](Json& j) {
             // Base puts nothing in this list, so the case supplies a whole entry, and kind must
             // be the field that is reported.
             j["objBigObstacles"] = {{{"kind", 13}, {"type", 0}, {"level", 4}, {"x", 0}, {"y", 1}}};
         }},
        {"objCage[0].kind: 2 is out of range 0..1",
         [](Json& j) {
             j["objCage"] = {{{"kind", 2}, {"x", 0}, {"y", 0}}};
         }},
        {"objFloor[0].level: 10 is out of range 0..9",
         [](Json& j) {
             j["objFloor"] = {{{"kind", 0}, {"level", 10}, {"x", 0}, {"y", 0}}};
         }},
        {"objRubber[0].kind: 3 is out of range 0..2",
         [](Json& j) {
             j["objRubber"] = {{{"kind", 3}, {"x", 0}, {"y", 0}}};
         }},
        {"objTp[0].type: 3 is out of range 0..2", [](Json& j) { j["objTp"][0]["type"] = 3; }},
        {"objSetup[0].specified: -5 is out of range 0..99999",
         [](Json& j) { j["objSetup"][0]["specified"] = "-5"; }},
        {"objSetup[0].specified: 9223372036854775807 is out of range",
         [](Json& j) { j["objSetup"][0]["specified"] = "99999999999999999999"; }},
        {"objSetup[0].specified: '3x' is not a whole number",
         [](Json& j) { j["objSetup"][0]["specified"] = "3x"; }},
        {"objBoxes[0].specified: 65 characters",
         [](Json& j) { j["objBoxes"][0]["specified"] = std::string(65, 'a'); }},
        // Values of the wrong kind.
        {"move: expected an integer, got a string", [](Json& j) { j["move"] = "many"; }},
        {"move: the number 3.5 does not fit the field", [](Json& j) { j["move"] = 3.5; }},
        {"move: the number 1e+55 does not fit the field", [](Json& j) { j["move"] = 1e55; }},
        {"move: the number -2147483649.0 does not fit the field", [](Json& j) { j["move"] = -2147483649.0; }},
        {"width: the number 4294967296 does not fit the field", [](Json& j) { j["width"] = 4294967296ll; }},
        {"targets: expected an array, got an integer", [](Json& j) { j["targets"] = 5; }},
        {"creators[0].k: expected an integer, got a string", [](Json& j) { j["creators"][0]["k"] = "red"; }},
        {"creators[1]: expected an object, got an integer", [](Json& j) { j["creators"][1] = 7; }},
        {"boradData[1]: expected an integer, got a boolean", [](Json& j) { j["boradData"][1] = true; }},
        {"objBoxes[0].specified: expected a string, got an integer",
         [](Json& j) { j["objBoxes"][0]["specified"] = 5; }},
        {"objTp: expected an array, got an object", [](Json& j) { j["objTp"] = Json::object(); }},
        // Keys the file must carry.
        {"move: the key is missing", [](Json& j) { j.erase("move"); }},
        {"move: the key is missing", [](Json& j) { j["move"] = nullptr; }},
        {"targets: the key is missing", [](Json& j) { j.erase("targets"); }},
        {"width: the key is missing", [](Json& j) { j.erase("width"); }},
        {"difficulty: the key is missing", [](Json& j) { j.erase("difficulty"); }},
        {"creators: the key is missing", [](Json& j) { j.erase("creators"); }},
        {"boradData: the key is missing", [](Json& j) { j.erase("boradData"); }},
        {"targets[0].num: the key is missing", [](Json& j) { j["targets"][0].erase("num"); }},
        {"creators[2].v: the key is missing", [](Json& j) { j["creators"][2].erase("v"); }},
        {"objObstacles[0].kind: the key is missing", [](Json& j) { j["objObstacles"][0].erase("kind"); }},
        {"objSetup[0].x: the key is missing", [](Json& j) { j["objSetup"][0].erase("x"); }},
        {"the file is a JSON array, not an object",
         [](Json& j) {
             // The root itself is replaced, so there is no field to name and the message speaks of
             // the file.
             j = Json::array({1, 2});
         }},
    };
    // The base itself is taken.
    WriteLevelText(1, Base().dump());
    // ASSERT stops here if the base is refused, since every refusal below would then pass or fail
    // for the wrong reason. The streamed log line is only read on failure.
    ASSERT_TRUE(GameControl::CanStartLevel(1)) << log().Lines().back().text;
    // Level 1 holds the base, so the cases start at 2 and each gets its own file.
    int level = 2;
    for (const Case& c : cases) {
        // A fresh copy each time keeps faults from piling up, so one error can be tied to one
        // change.
        Json j = Base();
        c.spoil(j);
        // The dump keeps the form of a number: -2147483649.0 is written with its fraction and is
        // read back as a floating-point value. A null is written as null, which counts as a
        // missing key.
        WriteLevelText(level, j.dump());
        // Without this, errors from earlier cases would be counted below.
        log().Clear();
        // The first case expects "level 2 cannot be played: creators[2].v: 715827883 is out of
        // range 0..10000". Some cases give only the start of the message, so the text is searched
        // for within a line.
        std::string want = "level " + std::to_string(level) + " cannot be played: " + c.line;
        EXPECT_FALSE(GameControl::CanStartLevel(level)) << want;
        // Exactly one, so a fault that sets off a second error also fails the case.
        EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u) << want;
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, want)) << want;
        ++level;
    }
}

}  // namespace
