/*
 * Turns a level file's flat lists into the grids the board works on, and names the first reason a
 * file cannot be built. DrawStartColours takes cell codes such as CellCodes returns and a weighted
 * table such as ShowList returns, and asks MakesMatch about each candidate. Outlines take another
 * path: OutlineOf starts from CoveredCorners, carves away each unmarked cell with CarvedCorner,
 * and LookOf splits a resulting code into sprite, mirror and turn. The functions keep no state
 * between calls.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>

#include "board/ObstacleLayout.h"
#include "core/MapCheck.h"
#include "engine/Random.h"

namespace board {

// The half cell moves from a cell's corner to its centre. For width 9, column 4 gives (4 - 4.5) *
// 80 + 40 = 0; for width 8, column 0 gives -4 * 80 + 40 = -280.
engine::Vec3 CellCentre(int width, int height, int r, int c) {
    return {(float(r) - float(width) * 0.5f) * kCellSize + kCellSize / 2,
            (float(c) - float(height) * 0.5f) * kCellSize + kCellSize / 2, 0};
}

Layer<int> CellCodes(const MapData& map) {
    // Cells outside the level or past the end of a short boradData stay 0, which is also
    // kPlayable, so callers must keep to the level's own size.
    Layer<int> codes = FilledLayer(0);
    int w = std::min(map.width, kMaxWidth), h = std::min(map.height, kMaxHeight);
    for (int r = 0; r < w; ++r)
        for (int c = 0; c < h; ++c) {
            size_t i = size_t(map.CellIndex(r, c));
            if (i < map.boradData.size()) codes[r][c] = map.boradData[i];
        }
    return codes;
}

std::vector<std::vector<int>> GroundGrid(const MapData& map) {
    int w = std::max(map.width, 0), h = std::max(map.height, 0);
    // Corners without data keep 8, the sprite with no ground in it.
    std::vector<std::vector<int>> grid(size_t(w + 1), std::vector<int>(size_t(h + 1), 8));
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y <= h; ++y) {
            size_t i = size_t(map.CornerIndex(x, y));
            if (i < map.groundData.size()) grid[x][y] = map.groundData[i];
        }
    return grid;
}

// Repetition is the weight: a uniform draw from the list picks a colour in proportion to its
// entries. A creator with k 2 and v 2 adds six 2s; a weight of 0 or less adds none.
std::vector<int> ShowList(const std::vector<Creator>& creators, bool coloursOnly) {
    std::vector<int> list;
    for (const Creator& cr : creators) {
        if (coloursOnly && cr.k > 5) continue;
        // 64-bit: a weight from a level made in memory has not been through the loader's range.
        for (int64_t i = 0; i < int64_t(cr.v) * 3; ++i) list.push_back(cr.k);
    }
    return list;
}

// The count starts at 1 for the cell itself, whose value is not read, so t can be tried before it
// is written. With 3, 3, ?, 3 and t = 3 the result is 1 + 2 + 1 = 4.
int RunX(const Layer<int>& types, int width, int r, int c, int t) {
    int n = 1;
    for (int x = r - 1; x >= 0 && types[x][c] == t; --x) ++n;
    for (int x = r + 1; x < width && types[x][c] == t; ++x) ++n;
    return n;
}

int RunY(const Layer<int>& types, int height, int r, int c, int t) {
    int n = 1;
    for (int y = c - 1; y >= 0 && types[r][y] == t; --y) ++n;
    for (int y = c + 1; y < height && types[r][y] == t; ++y) ++n;
    return n;
}

// Each diagonal step names one of the four squares that contain the cell; the other three cells
// must all hold t. Cells off the level count as no match.
bool CompletesSquare(const Layer<int>& types, int width, int height, int r, int c, int t) {
    auto is = [&](int x, int y) { return x >= 0 && x < width && y >= 0 && y < height && types[x][y] == t; };
    for (int dy : {-1, 1})
        for (int dx : {-1, 1})
            if (is(r, c + dy) && is(r + dx, c) && is(r + dx, c + dy)) return true;
    return false;
}

bool MakesMatch(const Layer<int>& types, int width, int height, int r, int c, int t) {
    return RunX(types, width, r, c, t) > 2 || RunY(types, height, r, c, t) > 2 ||
           CompletesSquare(types, width, height, r, c, t);
}

// Cells filled before the draw are left alone but still count as neighbours, so the tests must
// look both ways, not just at cells already visited.
void DrawStartColours(Layer<int>& types, const Layer<int>& codes, int width, int height,
                      const std::vector<int>& colourTable) {
    for (int c = 0; c < height; ++c)
        for (int r = 0; r < width; ++r) {
            if (codes[r][c] < 0 || types[r][c] != 0) continue;
            std::vector<int> set = colourTable;
            int colour = -1;
            while (!set.empty()) {
                int drawn = set[size_t(engine::Random::Range(0, int(set.size())))];
                if (!MakesMatch(types, width, height, r, c, drawn)) {
                    colour = drawn;
                    break;
                }
                // Removes every copy of the colour, not one weight entry, so each round leaves one
                // colour fewer and the loop ends. With 1, 1, 1, 2, 2, 2 and 1 refused, only 2s
                // remain.
                std::erase(set, drawn);
            }
            types[r][c] = colour;
        }
}

// The whole string must be used up: "12a", "+5" and a number too large for int give nullopt. "-3"
// gives -3, so callers that need a count test the sign themselves.
std::optional<int> SpecifiedNumber(const std::string& specified) {
    if (specified.empty()) return 0;
    int v = 0;
    auto [p, ec] = std::from_chars(specified.data(), specified.data() + specified.size(), v);
    if (ec != std::errc() || p != specified.data() + specified.size()) return std::nullopt;
    return v;
}

// Cells that no entry names keep what the caller put in both layers. An empty `specified` sets the
// rule but leaves the count as it was, while "0" becomes -1.
void ReadSpawnRules(const std::vector<ObjElement>& objSetup, Layer<int>& only, Layer<int>& onlySpecified) {
    for (const ObjElement& o : objSetup) {
        if (o.x < 0 || o.x >= kMaxWidth || o.y < 0 || o.y >= kMaxHeight) continue;
        only[o.x][o.y] = o.kind;
        if (!o.specified.empty()) {
            int n = SpecifiedNumber(o.specified).value_or(0);
            onlySpecified[o.x][o.y] = n == 0 ? -1 : n;
        }
    }
}

// The tens digit of a code stands for mirror and turn, the units digit for the sprite. Parity
// picks the light or dark variant so that the checkerboard runs on from tile to tile. For 2 x 2
// the top row reads 10, 7, 2 and the middle row 67, 11, 57.
CornerGrid CoveredCorners(int w, int h) {
    CornerGrid g(size_t(w + 1), std::vector<int>(size_t(h + 1), 0));
    for (int j = 0; j <= w; ++j)
        for (int i = 0; i <= h; ++i) {
            bool left = j == 0, right = j == w, top = i == 0, bottom = i == h;
            int code;
            if (top && left)
                code = 10;
            else if (top && right)
                code = w % 2 ? 0 : 2;
            else if (bottom && left)
                code = h % 2 ? 30 : 32;
            else if (bottom && right)
                code = (w + h) % 2 == 0 ? 40 : 42;
            else if (top)
                code = j % 2 ? 7 : 17;
            else if (left)
                code = i % 2 ? 67 : 77;
            else if (right)
                code = (i + w) % 2 == 0 ? 47 : 57;
            else if (bottom)
                code = (h + j) % 2 == 0 ? 27 : 37;
            else
                code = (i + j) % 2 == 0 ? 11 : 1;
            g[j][i] = code;
        }
    return g;
}

// Units 0 and 2 are outer corners with one covered cell left, so uncovering it leaves nothing,
// code 8. Codes absent from the table, 8 among them, come back unchanged.
int CarvedCorner(int code, int index) {
    if (code % 10 == 0 || code % 10 == 2) return 8;
    // code -> new code for corner index 1..4; -1 keeps the code.
    static const std::map<int, std::array<int, 4>> table = {
        {1, {36, 25, 15, 6}},   {3, {42, -1, -1, -1}},  {4, {40, -1, -1, -1}},  {5, {23, 77, 17, -1}},
        {6, {24, 67, 7, -1}},   {7, {0, 12, 12, 12}},   {11, {35, 26, 16, 5}},  {15, {57, 3, -1, -1}},
        {16, {47, 4, -1, -1}},  {17, {2, 10, -1, -1}},  {25, {37, -1, -1, -1}}, {26, {27, -1, -1, -1}},
        {27, {-1, -1, 40, 32}}, {37, {-1, -1, 42, 30}}, {47, {-1, 40, -1, 2}},  {57, {-1, 42, -1, 0}},
        {67, {30, 12, 12, 12}}, {77, {32, -1, 10, -1}},
    };
    auto it = table.find(code);
    if (it == table.end() || index < 1 || index > 4) return code;
    int next = it->second[size_t(index - 1)];
    return next < 0 ? code : next;
}

CornerGrid OutlineOf(int w, int h, const Layer<bool>& marked) {
    CornerGrid g = CoveredCorners(w, h);
    auto change = [&](int j, int i, int index) { g[j][i] = CarvedCorner(g[j][i], index); };
    // The order of this walk matters: an inner corner meets its cells as index 4, 3, 2, 1, and the
    // table in CarvedCorner relies on it. With all four uncovered, 11 becomes 5, 17, 10 and then
    // 8. In reverse, 11 would first become 35, which the table lacks, and stay there.
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            // Outline rows run from the top, `marked` from the bottom: with h = 11, row 0 reads c
            // = 10. Cells beyond the layer count as uncovered and are not read.
            int c = h - 1 - i;
            if (j < kMaxWidth && c < kMaxHeight && marked[j][c]) continue;
            change(j, i, 1);
            change(j + 1, i, 2);
            change(j, i + 1, 3);
            change(j + 1, i + 1, 4);
        }
    return g;
}

TileLook LookOf(int code) {
    TileLook look;
    // Needs its own branch because % keeps the sign: -1 % 10 is -1, which is no sprite.
    if (code < 0) {
        look.sprite = 8;
        return look;
    }
    look.sprite = code % 10;
    switch (code / 10) {
        case 1:
            look.scaleX = -1;
            break;
        case 2:
            look.scaleY = -1;
            break;
        case 3:
            look.scaleX = look.scaleY = -1;
            break;
        case 4:
            look.rotationZ = -90;
            break;
        case 5:
            look.rotationZ = -90, look.scaleX = -1;
            break;
        case 6:
            look.rotationZ = 90, look.scaleX = -1;
            break;
        case 7:
            look.rotationZ = 90;
            break;
        default:
            break;
    }
    return look;
}

// Describes the pictures before LookOf's mirror and turn: code 10 is sprite 0 mirrored, so its
// light quarter moves from bottom-left to bottom-right.
std::array<int, 4> GroundQuadrants(int sprite) {
    // Drawn for the corner codes of an outline whose cell (column + row from the top) even is light.
    static const std::array<std::array<int, 4>, 10> sprites = {{
        {0, 0, 1, 0},  // 0: outer corner, light
        {2, 1, 1, 2},  // 1: inside
        {0, 0, 2, 0},  // 2: outer corner, dark
        {2, 0, 0, 2},  // 3: two opposite cells, dark
        {1, 0, 0, 1},  // 4: two opposite cells, light
        {0, 2, 2, 1},  // 5: inner corner
        {0, 1, 1, 2},  // 6: inner corner
        {0, 0, 1, 2},  // 7: edge
        {0, 0, 0, 0},  // 8: nothing
        {0, 0, 0, 0},  // 9: nothing
    }};
    if (sprite < 0 || sprite > 9) return {0, 0, 0, 0};
    return sprites[size_t(sprite)];
}

bool IsKnownGoal(int type) {
    return type >= 1 && type <= 53 && type != 39;
}

namespace {

std::string At(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

bool KnownCreator(int k) {
    return k >= 1 && k <= 17 && k != 13;
}

// Pieces the level build can place from objBoxes.
std::optional<std::string> PieceProblem(const ObjElement& o) {
    // The texts start with a dot because LevelProblem puts them after the path from At, as in
    // "objBoxes[4].kind: ...".
    if (o.kind < 0 || o.kind > 12) return ".kind: unknown piece kind " + std::to_string(o.kind);
    if (o.kind == 0) {
        if (o.type < 1 || o.type > 7) return ".type: unknown plain piece type " + std::to_string(o.type);
        if (o.type == 6 && (o.level < 0 || o.level > 4))
            return ".level: special piece " + std::to_string(o.level) + " is not 0 to 4";
    }
    if (o.kind == 9 && !SpecifiedNumber(o.specified))
        return ".specified: '" + o.specified + "' is not a number";
    return std::nullopt;
}

std::string Cell(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Colour digits 1 to 5, the lamp's cycle and the fridge's cans.
bool ColourDigits(const std::string& s) {
    // An empty string passes, so a kind 6 block without `specified` is accepted.
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '1' && ch <= '5'; });
}

// What the blocker and cover lists need beyond their anchor cells: the cells the blockers reach,
// the numbers read from `specified`, the curtain windows' ids.
std::optional<std::string> BlockerProblem(const MapData& m) {
    auto onBoard = [&](int x, int y) { return x >= 0 && x < m.width && y >= 0 && y < m.height; };
    for (size_t i = 0; i < m.objObstacles.size(); ++i) {
        const ObjElement& o = m.objObstacles[i];
        const std::string at = At("objObstacles", i);
        if ((o.kind == 3 || o.kind == 8) && o.level == 1) {
            auto lie = RulerLieOf(o.type);
            if (!lie) return at + ".type: ruler direction " + std::to_string(o.type) + " is not 1 to 4";
            // The file's check has read `specified` as a number from 0 up.
            if (o.specified.empty()) continue;
            int n = SpecifiedNumber(o.specified).value_or(0);
            if (n < 1) return at + ".specified: a ruler of length " + o.specified + " covers no cell";
            // The anchor is the first covered cell, hence n - 1 steps: length 3 from (7, 4) with
            // step (1, 0) ends at (9, 4), off a board 9 wide.
            int ex = o.x + lie->step.dr * (n - 1), ey = o.y + lie->step.dc * (n - 1);
            if (!onBoard(ex, ey))
                return at + ".specified: a ruler of length " + o.specified + " from " + Cell(o.x, o.y) +
                       " reaches " + Cell(ex, ey) + ", off the board";
        } else if (o.kind == 7) {
            if (auto lie = MissileLieOf(o.level)) {
                int sx = o.x + lie->second.dr, sy = o.y + lie->second.dc;
                if (!onBoard(sx, sy))
                    return at + ".level: the missile's second cell " + Cell(sx, sy) + " is off the board";
            }
        }
    }
    for (size_t i = 0; i < m.objBigObstacles.size(); ++i) {
        const ObjElement& o = m.objBigObstacles[i];
        const std::string at = At("objBigObstacles", i);
        Footprint fp = FootprintOf(o.kind);
        if (fp.w == 0) continue;
        const std::string block = " the " + std::to_string(fp.w) + " x " + std::to_string(fp.h) +
                                  " block from " + Cell(o.x, o.y) + " reaches off the board";
        // The anchor is the block's top-left cell; since y counts from the bottom, the block
        // reaches down to y - h + 1. A block 2 high fits at y = 1, where that is 0, but not at y =
        // 0.
        if (o.x + fp.w > m.width) return at + ".x:" + block;
        if (o.y - fp.h + 1 < 0) return at + ".y:" + block;
        if (o.kind == 1 && !o.specified.empty()) {
            if (!SpecifiedNumber(o.specified))
                return at + ".specified: '" + o.specified + "' is not a number";
            // Only a four-character value is read as cans: "1236" is refused for its 6, while "12"
            // just has to be a number.
            if (o.specified.size() == 4 && !ColourDigits(o.specified))
                return at + ".specified: '" + o.specified + "' is not four can colours 1 to 5";
        }
        if (o.kind == 6 && !ColourDigits(o.specified))
            return at + ".specified: '" + o.specified + "' is not a cycle of colours 1 to 5";
    }
    for (size_t i = 0; i < m.objRubber.size(); ++i) {
        const ObjElement& o = m.objRubber[i];
        if (o.kind != 1) continue;
        const std::string at = At("objRubber", i);
        if (o.level < 1 || o.level > 9)
            return at + ".level: window id " + std::to_string(o.level) + " is not 1 to 9";
        // "WORD:count:width:height"; any other shape keeps the curtain's own look.
        std::vector<std::string> fields(1);
        for (char ch : o.specified)
            if (ch == ':')
                fields.emplace_back();
            else
                fields.back().push_back(ch);
        if (fields.size() != 4) continue;
        for (size_t f = 1; f < 4; ++f) {
            auto n = SpecifiedNumber(fields[f]);
            // Emptiness is tested apart because SpecifiedNumber reads it as 0; otherwise "AB::2:2"
            // would pass.
            if (fields[f].empty() || !n || *n < 0)
                return at + ".specified: '" + o.specified + "' holds '" + fields[f] +
                       "' where a count is read";
        }
    }
    return std::nullopt;
}

}  // namespace

// The board's limits are the level file's.
static_assert(MapCheck::Range("width").max == kMaxWidth && MapCheck::Range("height").max == kMaxHeight);
static_assert(MapCheck::Range("obj[].x").max == kMaxWidth - 1 &&
              MapCheck::Range("obj[].y").max == kMaxHeight - 1);
static_assert(MapCheck::Range("boradData[]").min == kWall && MapCheck::Range("boradData[]").max >= kPlayable);
static_assert(MapCheck::Range("boradData").max == kMaxWidth * kMaxHeight);
static_assert(MapCheck::Range("groundData").max == (kMaxWidth + 1) * (kMaxHeight + 1));

std::optional<std::string> LevelProblem(const MapData& m) {
    // Every number within the file's ranges first (a level made in memory has not been through the
    // loader), then what the board needs of them together.
    if (auto p = MapCheck::OutOfRange(m)) return p;
    // The range check above bounds both sizes, so these products stay small: at most 99 cells and
    // 120 corners.
    size_t cells = size_t(m.width * m.height), corners = size_t((m.width + 1) * (m.height + 1));
    if (m.boradData.size() != cells)
        return "boradData: " + std::to_string(m.boradData.size()) + " codes for " + std::to_string(cells) +
               " cells";
    if (m.groundData.size() != corners)
        return "groundData: " + std::to_string(m.groundData.size()) + " codes for " +
               std::to_string(corners) + " corners";

    for (size_t i = 0; i < m.targets.size(); ++i)
        if (!IsKnownGoal(m.targets[i].type))
            return At("targets", i) + ".type: unknown goal " + std::to_string(m.targets[i].type);

    bool colour = false;
    for (size_t i = 0; i < m.creators.size(); ++i) {
        const Creator& cr = m.creators[i];
        if (!KnownCreator(cr.k)) return At("creators", i) + ".k: unknown piece " + std::to_string(cr.k);
        if (cr.k <= 5 && cr.v > 0) colour = true;
    }
    // Without such a colour the colour-only table would be empty, and DrawStartColours would put
    // -1 in each cell it fills.
    if (!colour) return std::string("creators: no colour with a weight above 0");

    // Does no bounds check: use it only for cells that passed onBoard, once boradData is known to
    // hold one code per cell.
    auto cellCode = [&](int x, int y) { return m.boradData[size_t(m.CellIndex(x, y))]; };
    auto onBoard = [&](const ObjElement& o) {
        return o.x >= 0 && o.x < m.width && o.y >= 0 && o.y < m.height;
    };
    auto where = [](const ObjElement& o) {
        return "(" + std::to_string(o.x) + ", " + std::to_string(o.y) + ")";
    };
    const std::pair<const char*, const std::vector<ObjElement>*> lists[] = {
        {"objBoxes", &m.objBoxes}, {"objObstacles", &m.objObstacles}, {"objBigObstacles", &m.objBigObstacles},
        {"objCage", &m.objCage},   {"objPaoPao", &m.objPaoPao},       {"objFloor", &m.objFloor},
        {"objGrass", &m.objGrass}, {"objRubber", &m.objRubber},       {"objIce", &m.objIce},
        {"objTp", &m.objTp},       {"objSetup", &m.objSetup},
    };
    // Has to precede the piece loop and BlockerProblem, which index or measure from these cells
    // without testing them again.
    for (auto [name, list] : lists)
        for (size_t i = 0; i < list->size(); ++i)
            if (!onBoard((*list)[i]))
                return At(name, i) + ": cell " + where((*list)[i]) + " is off the board";

    std::set<std::pair<int, int>> taken;
    for (size_t i = 0; i < m.objBoxes.size(); ++i) {
        const ObjElement& o = m.objBoxes[i];
        if (auto p = PieceProblem(o)) return At("objBoxes", i) + *p;
        if (cellCode(o.x, o.y) < 0) return At("objBoxes", i) + ": cell " + where(o) + " is not playable";
        if (!taken.insert({o.x, o.y}).second)
            return At("objBoxes", i) + ": cell " + where(o) + " already holds a piece";
    }
    for (size_t i = 0; i < m.objSetup.size(); ++i) {
        const ObjElement& o = m.objSetup[i];
        if (o.kind < 0 || o.kind > 17)
            return At("objSetup", i) + ".kind: unknown spawn rule " + std::to_string(o.kind);
        auto n = SpecifiedNumber(o.specified);
        // An empty count passes as 0; refusing negatives leaves -1 to ReadSpawnRules as its mark
        // for unlimited.
        if (!n || *n < 0) return At("objSetup", i) + ".specified: '" + o.specified + "' is not a count";
    }
    if (auto p = BlockerProblem(m)) return p;
    return std::nullopt;
}

}  // namespace board
