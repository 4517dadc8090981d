#pragma once
// What a level file or a castle file may hold: the keys it must have, the kind of every value (the
// JSON reader's report) and the range of every number. The loader refuses a file that breaks any of
// them, so nothing downstream sees a weight of a billion or a board of a thousand columns.
//
// Problems read "field: what is wrong", the field as written in the file ("creators[2].v").
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/MapData.h"
#include "engine/Json.h"

namespace MapCheck {

// The range of one field. `field` is its path with "[]" for any list entry; a list's own row bounds
// its number of entries.
struct FieldRange {
    const char* field;
    int64_t min, max;
};

// Every range in one table; the board's limits are checked against it where they are defined.
inline constexpr FieldRange kRanges[] = {
    {"mode", 0, 99},
    {"width", 1, 9},
    {"height", 1, 11},
    // Moves and goal counts: room for an "endless" level of 100000, and still far below where the
    // board's sums of them (goal counts, wall locks) could overflow.
    {"move", 1, 100000},
    {"difficulty", 0, 2},
    {"targets", 0, 4},
    {"targets[].type", 1, 53},
    {"targets[].num", 0, 100000},
    {"targets[0].num of a wall level", 1, 9},  // the number of parts
    // The colour tables hold every weight three times: at most 17 * 10000 * 3 entries.
    {"creators", 1, 17},
    {"creators[].k", 1, 17},
    {"creators[].v", 0, 10000},
    {"creators[].v summed", 1, 170000},
    {"boradData", 1, 99},
    // Cell codes: -3 to -1 a wall, a spawner or a gap; 0 or more a playable cell (a code above 0 is
    // never filled, spawned into or swapped with).
    {"boradData[]", -3, INT32_MAX},
    {"groundData", 0, 120},
    {"groundData[]", 0, 79},
    // Every object list (and a castle layout) holds at most this many objects, each on a cell of the
    // largest board, with a `specified` text of at most 64 characters; where that text is a count
    // (spawn rules, props bags, ruler lengths, missile counts, castle hit points) it is a whole number
    // in the range of "specified as a number".
    {"obj[]", 0, 999},
    {"obj[].x", 0, 8},
    {"obj[].y", 0, 10},
    {"obj[].specified length", 0, 64},
    {"obj[].specified as a number", 0, 99999},
    {"objBoxes[].kind", 0, 12},
    {"objBoxes[].type", 0, 20},  // colours and special pieces; 10 and 17 as eggs and coins are written
    {"objBoxes[].level", 0, 9},
    {"objObstacles[].kind", 0, 14},
    {"objObstacles[].type", 0, 99},  // box colours, directions, cupboard and ice group ids
    {"objObstacles[].level", 0, 15},
    {"objBigObstacles[].kind", 0, 12},
    {"objBigObstacles[].type", 0, 9},
    {"objBigObstacles[].level", 0, 15},
    {"objCage[].kind", 0, 1},
    {"objCage[].type", 0, 9},
    {"objCage[].level", 0, 9},
    {"objPaoPao[].kind", 0, 9},
    {"objPaoPao[].type", 0, 9},
    {"objPaoPao[].level", 0, 9},
    {"objFloor[].kind", 0, 2},
    {"objFloor[].type", 0, 9},
    {"objFloor[].level", 0, 9},
    {"objGrass[].kind", 0, 9},
    {"objGrass[].type", 0, 9},
    {"objGrass[].level", 0, 9},
    {"objRubber[].kind", 0, 2},
    {"objRubber[].type", 0, 9},
    {"objRubber[].level", 0, 99},  // curtain window ids
    {"objIce[].kind", 0, 9},
    {"objIce[].type", 0, 9},
    {"objIce[].level", 0, 9},
    {"objTp[].kind", 0, 9},
    {"objTp[].type", 0, 2},
    {"objTp[].level", 0, 9},
    {"objSetup[].kind", 0, 17},
    {"objSetup[].type", 0, 9},
    {"objSetup[].level", 0, 9},
    {"lists", 1, 99},
    {"lists[].objTower[].kind", 0, 99},
    {"lists[].objTower[].type", 0, 99},
    {"lists[].objTower[].level", 0, 99},
};

// The row of `field`; every caller names a row of the table, so a missing one stops the build.
consteval FieldRange Range(std::string_view field) {
    for (const FieldRange& r : kRanges)
        if (field == r.field) return r;
    throw "no such row in MapCheck::kRanges";
}

// The first key the text must have and lacks (or holds null), in a level file or in a castle file.
std::optional<std::string> MissingLevelKey(const nlohmann::json& level);
std::optional<std::string> MissingCastleKey(const nlohmann::json& castle);
// The first value the reader could not take as the field's kind ("move: expected an integer, got a
// string"); `root` is the name the read was given.
std::optional<std::string> WrongKind(const engine::json::ReadReport& report, std::string_view root);
// The first number out of its range.
std::optional<std::string> OutOfRange(const MapData& level);
std::optional<std::string> OutOfRange(const BettlaMapData& castle);

}  // namespace MapCheck
