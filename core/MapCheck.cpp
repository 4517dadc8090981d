/*
 * Puts each rule on a level or castle into a check that returns the first broken one as text, or
 * nullopt when none is. The key checks walk the raw JSON tree, because a field left at its default
 * in the finished record no longer shows whether its key was there. WrongKind then rewords the
 * reader's report, and the OutOfRange overloads hold the record's numbers against kRanges. Each
 * stage lets through what a later one reports, so a caller has to run all three: keys, kinds,
 * ranges.
 */
#include "core/MapCheck.h"

#include <charconv>
#include <vector>

namespace MapCheck {

namespace {

using Problem = std::optional<std::string>;

std::string At(std::string_view list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Both bounds are allowed values: a width of 9 passes 1..9, while 10 gives "width: 10 is out of
// range 1..9".
Problem Check(const std::string& field, int64_t value, const FieldRange& range) {
    if (value >= range.min && value <= range.max) return std::nullopt;
    return field + ": " + std::to_string(value) + " is out of range " + std::to_string(range.min) + ".." +
           std::to_string(range.max);
}

template <class List>
Problem CheckCount(const std::string& field, const List& list, const FieldRange& range) {
    // The size is made signed first, so that it compares as a plain number with the signed bounds.
    if (int64_t(list.size()) >= range.min && int64_t(list.size()) <= range.max) return std::nullopt;
    return field + ": " + std::to_string(list.size()) + " entries, out of range " +
           std::to_string(range.min) + ".." + std::to_string(range.max);
}

// The kind, type and level rows of one object list.
struct ObjRanges {
    FieldRange kind, type, level;
};

// Object kinds whose `specified` the game reads as a count, by list.
bool SpecifiedIsNumber(std::string_view list, const ObjElement& o) {
    // `list` must be the bare list name, not the path used in messages, or no comparison here
    // would match.
    if (list == "objSetup" || list == "objTower") return true;
    if (list == "objBoxes") return o.kind == 9;
    if (list == "objObstacles") return o.kind == 3 || o.kind == 7 || o.kind == 8;
    return false;
}

// `field` is the path for messages and `list` the bare name for SpecifiedIsNumber. They are equal
// for a level's lists but differ for a castle: "lists[2].objTower" and "objTower".
Problem CheckObjects(const std::string& field, std::string_view list, const std::vector<ObjElement>& objs,
                     const ObjRanges& r) {
    // The count is tested first, so the loop below runs over 999 objects at most.
    if (auto p = CheckCount(field, objs, Range("obj[]"))) return p;
    for (size_t i = 0; i < objs.size(); ++i) {
        const ObjElement& o = objs[i];
        std::string at = At(field, i);
        if (auto p = Check(at + ".kind", o.kind, r.kind)) return p;
        if (auto p = Check(at + ".type", o.type, r.type)) return p;
        if (auto p = Check(at + ".level", o.level, r.level)) return p;
        if (auto p = Check(at + ".x", o.x, Range("obj[].x"))) return p;
        if (auto p = Check(at + ".y", o.y, Range("obj[].y"))) return p;
        // Only the upper bound needs a test, since the lower one is 0 and a size cannot be less.
        constexpr FieldRange length = Range("obj[].specified length");
        if (int64_t(o.specified.size()) > length.max)
            return at + ".specified: " + std::to_string(o.specified.size()) + " characters, out of range " +
                   std::to_string(length.min) + ".." + std::to_string(length.max);
        // An empty text means the value is absent, which is allowed even where a count is read;
        // other texts are bound only by their length.
        if (o.specified.empty() || !SpecifiedIsNumber(list, o)) continue;
        int64_t n = 0;
        const char* end = o.specified.data() + o.specified.size();
        // from_chars skips no spaces and takes no plus sign, and it stops at the first character
        // that is not a digit. So "12a" leaves p short of the end and is refused as text, while
        // "-5" parses and is refused by the range check instead.
        auto [p, ec] = std::from_chars(o.specified.data(), end, n);
        // On overflow from_chars leaves n at 0, which would pass 0..99999. Taking the extreme of
        // the right sign makes the range check refuse it: twenty nines become INT64_MAX.
        if (ec == std::errc::result_out_of_range)
            n = o.specified[0] == '-' ? INT64_MIN : INT64_MAX;
        else if (ec != std::errc() || p != end)
            return at + ".specified: '" + o.specified + "' is not a whole number";
        if (auto p = Check(at + ".specified", n, Range("obj[].specified as a number"))) return p;
    }
    return std::nullopt;
}

// Whether a record's own keys are all there; `fields` are those the file must carry.
Problem MissingIn(const nlohmann::json& obj, const std::string& at,
                  std::initializer_list<const char*> fields) {
    if (!obj.is_object()) return std::nullopt;  // the reader reports the kind
    for (const char* f : fields) {
        // A null value counts as missing, the same as no key at all.
        auto it = obj.find(f);
        if (it == obj.end() || it->is_null())
            return (at.empty() ? "" : at + ".") + f + ": the key is missing";
    }
    return std::nullopt;
}

// An absent list or one that is not an array passes: a required list is demanded by MissingIn on
// its parent, and a wrong kind is left to the reader's report. Entries are named by position, as
// in "creators[2].v: the key is missing".
Problem MissingInList(const nlohmann::json& parent, const char* list,
                      std::initializer_list<const char*> fields) {
    auto it = parent.find(list);
    if (it == parent.end() || !it->is_array()) return std::nullopt;
    for (size_t i = 0; i < it->size(); ++i)
        if (auto p = MissingIn((*it)[i], At(list, i), fields)) return p;
    return std::nullopt;
}

// An object without `type`, `level` or `specified` passes the key check; only its kind and its
// cell are required.
constexpr std::initializer_list<const char*> kObjKeys = {"kind", "x", "y"};

}  // namespace

std::optional<std::string> MissingLevelKey(const nlohmann::json& level) {
    // What the level editor always writes and the board cannot do without; `mode` is read by nobody,
    // the object lists may be absent, a missing `groundData` is refused by the board with its size.
    if (auto p = MissingIn(level, "",
                           {"width", "height", "move", "difficulty", "targets", "creators", "boradData"}))
        return p;
    if (auto p = MissingInList(level, "targets", {"type", "num"})) return p;
    if (auto p = MissingInList(level, "creators", {"k", "v"})) return p;
    for (const char* list : {"objBoxes", "objObstacles", "objBigObstacles", "objCage", "objPaoPao",
                             "objFloor", "objGrass", "objRubber", "objIce", "objTp", "objSetup"})
        if (auto p = MissingInList(level, list, kObjKeys)) return p;
    return std::nullopt;
}

// `castle` must be a JSON object, which ReadRecord makes sure of. For any other kind MissingIn
// reports nothing and the `lists` lookup below would have no element to look at.
std::optional<std::string> MissingCastleKey(const nlohmann::json& castle) {
    if (auto p = MissingIn(castle, "", {"lists"})) return p;
    auto lists = castle.find("lists");
    if (!lists->is_array()) return std::nullopt;
    for (size_t i = 0; i < lists->size(); ++i) {
        if (auto p = MissingIn((*lists)[i], At("lists", i), {"objTower"})) return p;
        // The inner check knows only the path from its own parent, so the layout is put in front:
        // "objTower[1].x" becomes "lists[0].objTower[1].x".
        if ((*lists)[i].is_object())
            if (auto p = MissingInList((*lists)[i], "objTower", kObjKeys)) return At("lists", i) + "." + *p;
    }
    return std::nullopt;
}

// Only the first problem is used. With the root "maps/map7", "maps/map7.move: expected an integer,
// got a string; the default stays" becomes "move: expected an integer, got a string".
std::optional<std::string> WrongKind(const engine::json::ReadReport& report, std::string_view root) {
    if (report.problems.empty()) return std::nullopt;
    std::string_view line = report.problems.front();
    if (line.starts_with(root)) line.remove_prefix(root.size());
    if (line.starts_with(".")) line.remove_prefix(1);
    // A line that starts with a colon once the root is gone is about the root value itself, so it
    // gets "the file" as its subject.
    std::string problem(line.starts_with(":") ? "the file" + std::string(line) : std::string(line));
    // The reader goes on with the default; a level file does not.
    if (size_t keep = problem.find("; the default stays"); keep != std::string::npos) problem.resize(keep);
    return problem;
}

std::optional<std::string> OutOfRange(const MapData& m) {
    if (auto p = Check("mode", m.mode, Range("mode"))) return p;
    if (auto p = Check("width", m.width, Range("width"))) return p;
    if (auto p = Check("height", m.height, Range("height"))) return p;
    if (auto p = Check("move", m.move, Range("move"))) return p;
    if (auto p = Check("difficulty", m.difficulty, Range("difficulty"))) return p;

    if (auto p = CheckCount("targets", m.targets, Range("targets"))) return p;
    bool wall = false;
    for (size_t i = 0; i < m.targets.size(); ++i) {
        if (auto p = Check(At("targets", i) + ".type", m.targets[i].type, Range("targets[].type"))) return p;
        if (auto p = Check(At("targets", i) + ".num", m.targets[i].num, Range("targets[].num"))) return p;
        // Type 53 in any goal makes this a wall level, not just in the first. The part count is
        // still taken from targets[0], which exists because the flag can only be set by an entry
        // of the list.
        wall |= m.targets[i].type == 53;
    }
    // A wall level is played in as many parts as its first goal counts.
    if (wall)
        if (auto p = Check("targets[0].num", m.targets[0].num, Range("targets[0].num of a wall level")))
            return *p + " (the parts of a wall level)";

    if (auto p = CheckCount("creators", m.creators, Range("creators"))) return p;
    // Each weight is checked before it is added, so the sum stays within 17 * 10000 = 170000. The
    // sum has its own lower bound of 1: single weights may be 0, but not all of them together.
    int64_t sum = 0;
    for (size_t i = 0; i < m.creators.size(); ++i) {
        if (auto p = Check(At("creators", i) + ".k", m.creators[i].k, Range("creators[].k"))) return p;
        if (auto p = Check(At("creators", i) + ".v", m.creators[i].v, Range("creators[].v"))) return p;
        sum += m.creators[i].v;
    }
    if (auto p = Check("creators", sum, Range("creators[].v summed"))) return *p + " (the weights summed)";

    // The upper limits come from the largest board: 9 * 11 = 99 cells, and 10 * 12 = 120 corners
    // for groundData. Whether the sizes match this level's own width and height is not tested
    // here.
    if (auto p = CheckCount("boradData", m.boradData, Range("boradData"))) return p;
    for (size_t i = 0; i < m.boradData.size(); ++i)
        if (auto p = Check(At("boradData", i), m.boradData[i], Range("boradData[]"))) return p;
    if (auto p = CheckCount("groundData", m.groundData, Range("groundData"))) return p;
    for (size_t i = 0; i < m.groundData.size(); ++i)
        if (auto p = Check(At("groundData", i), m.groundData[i], Range("groundData[]"))) return p;

    struct List {
        const char* name;
        const std::vector<ObjElement>* objs;
        ObjRanges ranges;
    };
// Builds one row from a member's name: its text, a pointer into `m` and its three ranges. The row
// names are joined from literals ("objIce" "[].kind") and looked up while compiling, so a list
// added here without its rows in kRanges does not build.
#define MAPCHECK_LIST(name)                                                         \
    List {                                                                          \
#name, &m.name, {                                                           \
            Range(#name "[].kind"), Range(#name "[].type"), Range(#name "[].level") \
        }                                                                           \
    }
    const List lists[] = {
        MAPCHECK_LIST(objBoxes), MAPCHECK_LIST(objObstacles), MAPCHECK_LIST(objBigObstacles),
        MAPCHECK_LIST(objCage),  MAPCHECK_LIST(objPaoPao),    MAPCHECK_LIST(objFloor),
        MAPCHECK_LIST(objGrass), MAPCHECK_LIST(objRubber),    MAPCHECK_LIST(objIce),
        MAPCHECK_LIST(objTp),    MAPCHECK_LIST(objSetup),
    };
#undef MAPCHECK_LIST
    for (const List& l : lists)
        if (auto p = CheckObjects(l.name, l.name, *l.objs, l.ranges)) return p;
    return std::nullopt;
}

std::optional<std::string> OutOfRange(const BettlaMapData& castle) {
    if (auto p = CheckCount("lists", castle.lists, Range("lists"))) return p;
    // Every layout of a castle shares these three rows, so they are looked up once before the
    // loop.
    const ObjRanges tower{Range("lists[].objTower[].kind"), Range("lists[].objTower[].type"),
                          Range("lists[].objTower[].level")};
    for (size_t i = 0; i < castle.lists.size(); ++i)
        if (auto p = CheckObjects(At("lists", i) + ".objTower", "objTower", castle.lists[i].objTower, tower))
            return p;
    return std::nullopt;
}

}  // namespace MapCheck
