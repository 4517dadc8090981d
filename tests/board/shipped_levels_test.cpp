// The level files the game ships: each reads, follows the rules of a level file, and builds a board
// that starts without a run of three or a square.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "BoardFixture.h"
#include "board/ElementKinds.h"
#include "board/ObstacleLayout.h"
#include "engine/Random.h"

namespace {

// What a level file must hold for the board to play it as its designer meant, beyond what the build
// refuses (board::LevelProblem): every blocker and cover on cells that can hold it, every spawn rule
// on a cell that takes new pieces, and enough of everything a goal counts. Each returns what is
// wrong, in words a designer can act on; empty for a sound level.
using Cell = std::pair<int, int>;
using Problems = std::vector<std::string>;

// Gives text such as "objSetup[0] at (2, 2)". The expected messages in the LevelChecks cases
// depend on this exact form.
std::string At(const char* list, size_t i, const ObjElement& o) {
    return std::string(list) + "[" + std::to_string(i) + "] at (" + std::to_string(o.x) + ", " +
           std::to_string(o.y) + ")";
}

// A view of the map's cells by (x, y), where x runs to the right and y upwards, so the top row is
// height - 1. It keeps a reference, so the map must outlive it. Code does no range check of its
// own; Playable asks In first.
struct LevelCells {
    const MapData& m;
    bool In(Cell p) const {
        return p.first >= 0 && p.first < m.width && p.second >= 0 && p.second < m.height;
    }
    int Code(Cell p) const { return m.boradData[size_t(m.CellIndex(p.first, p.second))]; }
    bool Playable(Cell p) const { return In(p) && Code(p) == board::kPlayable; }
    // The cells where the refill puts new pieces: the top row, and under a spawner.
    bool Spawns(Cell p) const {
        // The top row is tested first, so the cell above is read only when it exists. With height
        // 5, (2, 4) spawns by itself, while (2, 2) spawns only if (2, 3) is a spawner.
        return Playable(p) && (p.second == m.height - 1 || Code({p.first, p.second + 1}) == board::kSpawner);
    }
};

// Width and height of a multi-cell kind; the anchor is the top-left cell.
Cell BigSize(int kind) {
    // The anchor is the highest row, so users of this size go right with +dx and down with -dy:
    // kind 6 at (1, 3) covers x 1 to 3 and y 3 down to 1.
    if (kind == 6 || kind == 12) return {3, 3};
    if (kind == 11) return {3, 2};
    return {2, 2};
}

bool DigitsOneToFive(const std::string& s) {
    // An empty string passes, so callers deal with the empty case before they ask.
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '1' && ch <= '5'; });
}

// One curtain window's description "WORD:count:w:h".
struct WindowText {
    std::string word;
    int count = 0, w = 0, h = 0;
};
std::optional<WindowText> ReadWindow(const std::string& s) {
    // Starting with one empty field makes the number of fields one more than the number of colons:
    // "RED:5:2:2" gives four, and an empty text gives one and is refused.
    std::vector<std::string> f(1);
    for (char ch : s) {
        if (ch == ':')
            f.emplace_back();
        else
            f.back().push_back(ch);
    }
    if (f.size() != 4) return std::nullopt;
    static const std::set<std::string> words = {"RED", "YLW", "BLUE", "GREEN", "PINK", "bottle"};
    auto count = board::SpecifiedNumber(f[1]), w = board::SpecifiedNumber(f[2]),
         h = board::SpecifiedNumber(f[3]);
    // The missing numbers are ruled out before any is read through its pointer, so the order of
    // these conditions matters.
    if (!words.count(f[0]) || !count || !w || !h || *count < 1 || *w < 1 || *h < 1) return std::nullopt;
    return WindowText{f[0], *count, *w, *h};
}

// Blockers, covers and walkers: known kinds with sound numbers, footprints inside the board on
// playable cells, one blocker (or jelly duck, or placed piece) a cell, closed bubble-gun paths,
// curtains over their own rectangles.
Problems BlockerProblems(const MapData& m) {
    Problems out;
    LevelCells cells{m};
    // The first claimant keeps the cell. The later checks of pieces, cages and covers read this
    // map, so all blockers must be claimed before them.
    std::map<Cell, std::string> taken;  // cell -> the blocker or jelly duck there
    // Pointers into the map's own list, keyed by cell: guns for the path walk, macaroons for the
    // arrows that must lie on them.
    std::map<Cell, const ObjElement*> guns, macaroons;
    // Reports each bad cell of a footprint once, by the first rule it breaks: off the board, not
    // playable, or held already. Since emplace does not overwrite, a box placed on a toaster is
    // reported against the toaster if the toaster is listed first.
    auto claim = [&](const std::string& what, const std::vector<Cell>& footprint) {
        for (Cell p : footprint) {
            std::string at = " covers (" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
            if (!cells.In(p)) {
                out.push_back(what + at + ", off the board");
            } else if (!cells.Playable(p)) {
                out.push_back(what + at + ", which is not playable");
            } else if (auto [it, fresh] = taken.emplace(p, what); !fresh) {
                out.push_back(what + at + ", which " + it->second + " holds already");
            }
        }
    };
    for (size_t i = 0; i < m.objObstacles.size(); ++i) {
        const ObjElement& o = m.objObstacles[i];
        std::string what = At("objObstacles", i, o);
        auto bad = [&](const std::string& why) { out.push_back(what + ": " + why); };
        // One cell unless the kind says otherwise. The cases below extend or empty this list, and
        // the claim after the switch takes whatever is left in it.
        std::vector<Cell> footprint = {{o.x, o.y}};
        switch (o.kind) {
            case 0:
                if (o.type < 1 || o.type > 6) bad("box type " + std::to_string(o.type) + " is not 1 to 6");
                if (o.level < 1) bad("a box needs a level");
                break;
            case 1:
                if (o.type != 1 && o.type != 2)
                    bad("type " + std::to_string(o.type) + " is neither toaster nor cookie box");
                break;
            case 2:
                if (o.level < 1) bad("a stone needs a level");
                break;
            case 3:
            case 8: {
                footprint.clear();
                // The other entries of a ruler claim nothing themselves, because the head claims
                // the whole length; claiming both would report each ruler as overlapping itself.
                if (o.level != 1) break;  // only the head entry builds a ruler
                auto n = board::SpecifiedNumber(o.specified);
                if (o.type < 1 || o.type > 4 || !n || *n < 1) {
                    bad("a ruler head needs a direction 1 to 4 and a length");
                    break;
                }
                // Types 1 to 4 run left, right, up and down. A ruler of type 4 and length 3 at (0,
                // 2) covers (0, 2), (0, 1) and (0, 0).
                static const Cell dirs[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
                for (int k = 0; k < *n; ++k)
                    footprint.push_back(
                        {o.x + dirs[o.type - 1].first * k, o.y + dirs[o.type - 1].second * k});
                break;
            }
            case 5:
            case 6:
                if (o.type < 1) bad("a cupboard or ice cell needs its group");
                break;
            case 7: {
                auto n = board::SpecifiedNumber(o.specified);
                // The range check on the direction must come before the table lookup below, which
                // uses level - 1 as its index. A missile that fails here still claims its anchor
                // cell.
                if (o.type < 1 || o.type > 5 || o.level < 1 || o.level > 4 || !n || *n < 1) {
                    bad("a missile needs a colour 1 to 5, a direction 1 to 4 and a count");
                    break;
                }
                // Directions 1 to 4 put the second cell above, below, left or right of the anchor.
                static const Cell second[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
                footprint.push_back({o.x + second[o.level - 1].first, o.y + second[o.level - 1].second});
                break;
            }
            case 13:
            case 14:
                // An entry with bad numbers is still recorded and still claims its cell, so it can
                // be reported again when a path runs through it.
                if (o.type < 1 || o.type > 3 || o.level < 1 || o.level > 4)
                    bad("needs a part 1 to 3 and a shape 1 to 4");
                (o.kind == 13 ? guns : macaroons)[{o.x, o.y}] = &o;
                break;
            // These kinds have no numbers to check; they only claim their own cell.
            case 4:
            case 9:
            case 10:
            case 12:
                break;
            default:
                bad("kind " + std::to_string(o.kind) + " is not placed by a level file");
                // With no footprint, an unknown kind does not go on to cause overlap messages on
                // top of its own.
                footprint.clear();
        }
        claim(what, footprint);
    }
    for (size_t i = 0; i < m.objBigObstacles.size(); ++i) {
        const ObjElement& o = m.objBigObstacles[i];
        std::string what = At("objBigObstacles", i, o);
        if (o.kind < 0 || o.kind > 12) {
            out.push_back(what + ": kind " + std::to_string(o.kind) + " is not a multi-cell blocker");
            // Skips the claim too, since the size of an unknown kind cannot be told.
            continue;
        }
        // An empty text is allowed here; a text that is present must name all four cans.
        if (o.kind == 1 && !o.specified.empty() && (o.specified.size() != 4 || !DigitsOneToFive(o.specified)))
            out.push_back(what + ": fridge cans '" + o.specified + "' are not four colours 1 to 5");
        if (o.kind == 6) {
            // An empty text stands for the cycle 1234, so a lamp of colour 5 needs a cycle written
            // out. Colour 5 with "123" is reported.
            std::string cycle = o.specified.empty() ? "1234" : o.specified;
            if (!DigitsOneToFive(cycle) || cycle.find(char('0' + o.type)) == std::string::npos)
                out.push_back(what + ": lamp colour " + std::to_string(o.type) + " is not in its cycle '" +
                              cycle + "'");
        }
        if (o.kind == 11 && (o.type < 0 || o.type > 3))
            out.push_back(what + ": alien special " + std::to_string(o.type) + " is not 0 to 3");
        auto [w, h] = BigSize(o.kind);
        // A 2 by 2 blocker anchored at (4, 3) covers (4, 3), (4, 2), (5, 3) and (5, 2); on a board
        // 5 wide, the cells with x = 5 are off the board.
        std::vector<Cell> footprint;
        for (int dx = 0; dx < w; ++dx)
            for (int dy = 0; dy < h; ++dy) footprint.push_back({o.x + dx, o.y - dy});
        claim(what, footprint);
    }
    // Pieces stand on cells without a blocker (covers lie over them).
    for (size_t i = 0; i < m.objBoxes.size(); ++i)
        if (auto it = taken.find({m.objBoxes[i].x, m.objBoxes[i].y}); it != taken.end())
            out.push_back(At("objBoxes", i, m.objBoxes[i]) + ": a piece where " + it->second + " stands");

    // A bubble-gun head's path leads, through bodies and corners, to another head.
    for (auto [p, o] : guns) {
        // Every head starts its own walk, so a sound path is followed from both ends and the
        // starting direction of each head is tested.
        if (o->type != 1) continue;
        int heading = o->level;
        Cell at = p;
        // Each round moves one cell in the current heading, then looks at the gun part found
        // there. The walk ends with a problem when the heading gives no step or the cell holds no
        // part; the step limit ends a path that runs in a circle.
        for (int step = 0;; ++step) {
            auto move = board::GunStepOf(heading);
            if (move) at = {at.first + move->dr, at.second + move->dc};
            auto it = guns.find(at);
            if (!move || it == guns.end() || step > 99) {
                out.push_back("the bubble gun from (" + std::to_string(p.first) + ", " +
                              std::to_string(p.second) + ") has no head at the end of its path");
                break;
            }
            if (it->second->type == 1) break;
            // A corner changes the heading for the next round. A part of type 2 leaves it as it
            // is, so the path goes straight on.
            if (it->second->type == 3) heading = board::GunTurnAt(heading, it->second->level);
        }
    }

    auto bare = [&](Cell p) { return !taken.count(p); };
    // These sets catch a second floor or a second cover on the same cell.
    std::set<Cell> floors, rubber;
    for (size_t i = 0; i < m.objFloor.size(); ++i) {
        const ObjElement& o = m.objFloor[i];
        // The insert stands last on purpose: a cell is recorded only when the entry is otherwise
        // sound, and a failed insert means the cell has a floor already.
        if (o.kind < 0 || o.kind > 2 || (o.kind == 0 && o.level < 1) || !cells.Playable({o.x, o.y}) ||
            !floors.insert({o.x, o.y}).second)
            out.push_back(At("objFloor", i, o) +
                          ": not a grass, spreading grass or tile floor of its own playable cell");
    }
    for (size_t i = 0; i < m.objCage.size(); ++i) {
        const ObjElement& o = m.objCage[i];
        // The two kinds need opposite things: a cage wants a playable cell without a blocker,
        // while an arrow wants a cell that a macaroon holds. Other kinds are refused.
        bool ok = o.kind == 0   ? cells.Playable({o.x, o.y}) && bare({o.x, o.y}) && o.level >= 1
                  : o.kind == 1 ? macaroons.count({o.x, o.y}) && o.level >= 1 && o.level <= 4
                                : false;
        if (!ok)
            out.push_back(At("objCage", i, o) +
                          ": neither a cage over a piece nor an arrow 1 to 4 on a macaroon");
    }
    std::map<int, std::vector<const ObjElement*>> windows;
    for (size_t i = 0; i < m.objRubber.size(); ++i) {
        const ObjElement& o = m.objRubber[i];
        Cell p{o.x, o.y};
        std::string what = At("objRubber", i, o);
        // A cover refused here goes no further. A curtain cell refused here is therefore missing
        // from its window as well, and the rectangle check below reports that curtain too.
        if (!cells.Playable(p) || !rubber.insert(p).second) {
            out.push_back(what + ": a cover needs a playable cell of its own");
        } else if (o.kind == 0) {
            // Jam lies over pieces, boxes and stones only.
            auto blocker = std::find_if(m.objObstacles.begin(), m.objObstacles.end(),
                                        [&](const ObjElement& b) { return b.x == o.x && b.y == o.y; });
            // Only single-cell entries are searched, so jam over any part of a multi-cell blocker
            // is reported.
            bool underBoxOrStone =
                blocker != m.objObstacles.end() && (blocker->kind == 0 || blocker->kind == 2);
            if (!bare(p) && !underBoxOrStone) out.push_back(what + ": jam over " + taken[p]);
        } else if (o.kind == 1) {
            if (o.level < 1 || o.level > 9)
                out.push_back(what + ": curtain id " + std::to_string(o.level) + " never opens");
            // Grouped even when the id is out of range, so the shape of such a curtain is checked
            // as well.
            windows[o.level].push_back(&o);
        } else if (o.kind == 2) {
            if (!bare(p)) out.push_back(what + ": a roof over " + taken[p]);
        } else {
            out.push_back(what + ": kind " + std::to_string(o.kind) + " is no cover");
        }
    }
    for (auto& [id, entries] : windows) {
        std::string what = "curtain " + std::to_string(id);
        std::vector<const ObjElement*> heads;
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(heads),
                     [](const ObjElement* o) { return !o->specified.empty(); });
        // Just one cell of a curtain may carry the description. None, or two, gives no text and is
        // reported like a malformed one.
        auto text = heads.size() == 1 ? ReadWindow(heads[0]->specified) : std::nullopt;
        if (!text) {
            out.push_back(what + ": needs one top-left cell described as WORD:count:w:h");
            continue;
        }
        // The rectangle runs right and down from the described cell: "RED:5:2:2" at (1, 3) wants
        // (1, 3), (1, 2), (2, 3) and (2, 2). Comparing whole sets finds missing cells and extra
        // ones alike.
        std::set<Cell> want, have;
        for (int dx = 0; dx < text->w; ++dx)
            for (int dy = 0; dy < text->h; ++dy) want.insert({heads[0]->x + dx, heads[0]->y - dy});
        for (const ObjElement* o : entries) have.insert({o->x, o->y});
        if (want != have) out.push_back(what + ": its cells are not the rectangle it describes");
    }
    for (size_t i = 0; i < m.objTp.size(); ++i)
        if (!cells.Playable({m.objTp[i].x, m.objTp[i].y}))
            out.push_back(At("objTp", i, m.objTp[i]) + ": an exit on a cell that is not playable");
    for (size_t i = 0; i < m.targets.size(); ++i)
        if (!board::IsKnownGoal(m.targets[i].type))
            out.push_back("targets[" + std::to_string(i) + "]: unknown goal " +
                          std::to_string(m.targets[i].type));
    return out;
}

// Spawn rules on cells that take new pieces, and enough of everything each goal counts: what is
// placed plus what can come (spawn rules, creators, throwers), hits per blocker for the per-hit goals.
Problems SupplyProblems(const MapData& m) {
    Problems out;
    LevelCells cells{m};
    std::set<Cell> blocked;  // cells a blocker, curtain or cage keeps from filling
    // Works on listed cells: only the anchor of a ruler or missile entry is blocked here, whereas
    // RefillProblems works out their full length.
    for (const ObjElement& o : m.objObstacles) blocked.insert({o.x, o.y});
    for (const ObjElement& o : m.objBigObstacles) {
        auto [w, h] = BigSize(o.kind);
        for (int dx = 0; dx < w; ++dx)
            for (int dy = 0; dy < h; ++dy) blocked.insert({o.x + dx, o.y - dy});
    }
    for (const ObjElement& o : m.objRubber)
        if (o.kind == 1) blocked.insert({o.x, o.y});
    for (const ObjElement& o : m.objCage) blocked.insert({o.x, o.y});
    // If no cell of the board takes new pieces, the creators below supply nothing.
    bool spawns = false;
    for (int x = 0; x < m.width; ++x)
        for (int y = 0; y < m.height; ++y) spawns |= cells.Spawns({x, y});

    // Stands for a supply without limit, and is also the cap for every sum.
    constexpr int kEndless = 1 << 30;
    std::map<int, int> supply;  // goal id -> how many can be credited
    auto add = [&](int goal, int n) {
        // The sum is made in 64 bits because two endless supplies give 2^31, one more than an int
        // can hold; the cap then brings it back to 2^30.
        supply[goal] = int(std::min<int64_t>(kEndless, int64_t(supply[goal]) + n));
    };
    for (size_t i = 0; i < m.objSetup.size(); ++i) {
        const ObjElement& o = m.objSetup[i];
        Cell p{o.x, o.y};
        if (!cells.Spawns(p) || blocked.count(p)) {
            out.push_back(At("objSetup", i, o) + ": spawn rule " + std::to_string(o.kind) +
                          " on a cell that never takes a new piece");
            // A rule that can never act adds no supply. So an egg rule under the spawning cell
            // gives two problems: the rule itself, and an egg goal that falls short.
            continue;
        }
        // A missing count reads as 0, which the branches below take as no limit.
        int n = board::SpecifiedNumber(o.specified).value_or(0);
        // For this rule the number is a set of digits, not an amount: 19 contains a 9 and gives
        // endless pigs, while 12 gives none.
        if (o.kind == 4 && n > 0) {
            // Draws a digit of its count: 9 a pig.
            if (std::to_string(n).find('9') != std::string::npos) add(21, kEndless);
        } else if (const board::PieceKind* kind = board::KindOfSpawnRule(o.kind); kind && kind->goal) {
            add(kind->goal, n > 0 ? n : kEndless);
        } else if (o.kind == 1) {
            add(17, n > 0 ? n : kEndless);
        }
    }
    std::set<int> colours;
    for (const Creator& c : m.creators) {
        if (c.v <= 0 || !spawns) continue;
        if (c.k <= 5) colours.insert(c.k);
        if (c.k == 7) add(17, kEndless);
        if (const board::PieceKind* kind = board::KindOfCreatorValue(c.k); kind && kind->goal)
            add(kind->goal, kEndless);
    }
    int walkers = 0, houses = 0, magicBoxes = 0, carrotPots = 0, flowerBeds = 0, tufts = 0, tiles = 0;
    // Spawn rules and creators have been counted by now; a pot placed on the board sets this flag
    // in the loop below. Either way the pots make goals 7 and 27 endless.
    bool flowerPots = supply[23] > 0;
    for (const ObjElement& o : m.objBoxes) {
        static const std::map<int, int> goalOfKind = {{1, 10}, {4, 21},  {5, 22},  {6, 23}, {7, 28},
                                                      {8, 34}, {10, 36}, {11, 43}, {12, 45}};
        if (auto g = goalOfKind.find(o.kind); g != goalOfKind.end()) add(g->second, 1);
        if (o.kind == 0 && o.type == 7 && o.level == 1) add(17, 1);
        if (o.kind == 2) add(o.type == 1 ? 16 : 51, 1);
        // Walkers add nothing yet, because what they are worth depends on the exits, which are
        // looked at further down.
        if (o.kind == 3) walkers++;
        flowerPots |= o.kind == 6;
    }
    for (const ObjElement& o : m.objObstacles) {
        switch (o.kind) {
            case 0:
                add(o.type == 1 ? 6 : 19, 1);
                break;
            case 1:
                // Endless because one such blocker can be credited any number of times, so a
                // single one meets a goal of any size.
                add(o.type == 2 ? 33 : 9, kEndless);
                break;  // credits every hit
            case 2:
                add(12, 1);
                break;
            case 3:
            case 8:
                // Counts the ruler once, through its head, however many entries it has.
                if (o.level == 1) add(o.kind == 3 ? 20 : 32, 1);
                break;
            case 4:
                // Boxes and pots that throw are only counted here. What they supply depends on the
                // goals' quotas and is worked out after all placed things are known.
                magicBoxes++;
                break;
            case 5:
                add(25, 1);
                break;
            case 6:
                add(29, 1);
                break;
            case 9:
                carrotPots++;
                break;
            case 10:
                flowerBeds++;
                break;
            case 12:
                add(41, kEndless);
                break;
            case 13:
                // Counts heads only, so one complete path with its two ends gives two credits.
                if (o.type == 1) add(49, 1);
                break;
            case 14:
                add(52, 1);
                break;
            default:
                break;
        }
    }
    // Credits per multi-cell blocker, by kind.
    static const int bigGoal[13][2] = {{8, 10}, {11, 4}, {13, 1}, {15, 1}, {24, 8}, {26, 1}, {30, 6},
                                       {37, 6}, {40, 4}, {44, 4}, {46, 1}, {47, 1}, {48, 1}};
    for (const ObjElement& o : m.objBigObstacles) {
        if (o.kind < 0 || o.kind > 12) continue;
        // The first number is the goal and the second the credits for one blocker. Two blockers of
        // kind 0 give goal 8 a supply of 20; one of kind 1 gives goal 11 a supply of 4.
        add(bigGoal[o.kind][0], bigGoal[o.kind][1]);
        houses += o.kind == 5;
        tufts += o.kind == 2;
    }
    for (const ObjElement& o : m.objFloor) {
        if (o.kind == 0) add(7, 1);
        // Tiles are summed apart because their number is needed again for the check of the
        // recounted grass goals.
        tiles += o.kind == 2;
    }
    add(50, tiles);
    for (const ObjElement& o : m.objRubber) {
        if (o.kind == 0) add(14, 1);
        if (o.kind == 2) add(38, 1);
    }
    // Must follow every loop that can add honey bottles, whether placed, from rules or from
    // creators.
    if (supply[45] > 0) add(14, kEndless);  // honey bottles lay jam and recount it
    if (tufts > 0) add(7, kEndless);        // grass tufts lay grass and recount it
    if (flowerPots) add(7, kEndless), add(27, kEndless);
    // Spreading grass reaches every playable cell from its seeds.
    if (std::any_of(m.objFloor.begin(), m.objFloor.end(), [](const ObjElement& o) { return o.kind == 1; })) {
        // Cells that hold a seed are taken off, since only newly covered ones count: 23 open cells
        // with 2 seeds give a supply of 21.
        int open = 0;
        for (int x = 0; x < m.width; ++x)
            for (int y = 0; y < m.height; ++y) open += cells.Playable({x, y}) && !blocked.count({x, y});
        add(42, open - int(std::count_if(m.objFloor.begin(), m.objFloor.end(),
                                         [](const ObjElement& o) { return o.kind == 1; })));
    }
    // Only entries of type 2 count as a way out here.
    bool exits = std::any_of(m.objTp.begin(), m.objTp.end(), [](const ObjElement& o) { return o.type == 2; });
    if (exits) {
        // A walker that leaves is replaced by the refill; a hen house brings out three chicks.
        add(18, walkers > 0 ? kEndless : 3 * houses);
        if (walkers > 0) add(31, kEndless);
    } else {
        // Without a way out, the supply of goal 46 from placed blockers is cancelled, and goal 18
        // never receives any, so both are reported if a level asks for them.
        supply[46] = 0;
    }
    auto want = [&](int goal) {
        // Adds up all entries with the same goal id, so a goal split in two needs the supply for
        // both.
        int n = 0;
        for (const Target& t : m.targets)
            if (t.type == goal) n += t.num;
        return n;
    };
    // Throwers share one quota per kind and throw three at a time while the quota has room for three.
    auto thrown = [](int quota) { return quota / 3 * 3; };
    // Whole throws of three only: a goal of 4 carrots gets 3 and is reported, while a goal of 6
    // gets all 6.
    if (carrotPots > 0) add(35, thrown(want(35)));
    if (flowerBeds > 0) add(7, thrown(want(7)));
    // The purple quota is everything that asks for purple: goal 5, the counts of purple missiles
    // and the counts of PINK curtains. With a goal of 4 and a missile count of 5 the quota is 9,
    // which three throws fill.
    int purpleQuota = want(5);
    for (const ObjElement& o : m.objObstacles)
        if (o.kind == 7 && o.type == 5) purpleQuota += board::SpecifiedNumber(o.specified).value_or(0);
    for (const ObjElement& o : m.objRubber)
        if (auto text = o.kind == 1 ? ReadWindow(o.specified) : std::nullopt; text && text->word == "PINK")
            purpleQuota += text->count;

    // Colours: the goals, the missiles and the curtains they feed.
    auto colourFor = [&](int colour, int n, const std::string& what) {
        // Only creators fill this set. A colour that is merely placed on the board, or comes from
        // a spawn rule, does not count as coming.
        if (colours.count(colour)) return;
        // Purple has a second source, the magic boxes, and it is enough only if the whole throws
        // cover the amount wanted.
        if (colour == 5 && magicBoxes > 0 && thrown(purpleQuota) >= n) return;
        out.push_back(what + " wants colour " + std::to_string(colour) + ", which never comes");
    };
    for (const Target& t : m.targets)
        if (t.type >= 1 && t.type <= 5) colourFor(t.type, t.num, "goal " + std::to_string(t.type));
    for (const ObjElement& o : m.objObstacles)
        if (o.kind == 7)
            colourFor(o.type, 0, "the missile at (" + std::to_string(o.x) + ", " + std::to_string(o.y) + ")");
    for (const ObjElement& o : m.objRubber) {
        auto text = o.kind == 1 && !o.specified.empty() ? ReadWindow(o.specified) : std::nullopt;
        if (!text) continue;
        // Shells are pieces with a supply of their own, so this curtain is checked against goal 51
        // and not against the colours.
        if (text->word == "bottle") {
            if (supply[51] < text->count)
                out.push_back("curtain " + std::to_string(o.level) + " wants more shells than come");
        } else {
            static const std::map<std::string, int> colourOf = {
                {"RED", 1}, {"YLW", 2}, {"BLUE", 3}, {"GREEN", 4}, {"PINK", 5}};
            // The lookup cannot fail: ReadWindow lets through only these five words and "bottle",
            // which the branch above has taken.
            colourFor(colourOf.at(text->word), text->count, "curtain " + std::to_string(o.level));
        }
    }
    // Goals of ids 7 and 27 are recounted over every floor tile: tiles would never be credited.
    if (tiles > 0 && (tufts > 0 || flowerPots) && (want(7) > 0 || want(27) > 0))
        out.push_back("a grass goal recounted over tile floors can never be met");
    for (const Target& t : m.targets) {
        // Goals 1 to 5 were checked as colours above; 53 has no supply count in this function and
        // is passed over.
        if ((t.type >= 1 && t.type <= 5) || t.type == 53) continue;
        // For coins the amount is not compared; a single source is enough.
        if (t.type == 17) {
            if (supply[17] == 0) out.push_back("goal 17 counts coins, and no coin comes");
            continue;
        }
        if (supply[t.type] < want(t.type))
            out.push_back("goal " + std::to_string(t.type) + " wants " + std::to_string(want(t.type)) +
                          ", and only " + std::to_string(supply[t.type]) + " can come");
    }
    return out;
}

// Every cell that holds a piece can be filled again while every blocker still stands: new pieces
// come in at the top and under spawners, fall straight (through gaps) and slide down past a
// blocked cell from the cells beside it. A cell under three blocked cells would stay a hole.
Problems RefillProblems(const MapData& m) {
    LevelCells cells{m};
    // Here the exact cells matter, so rulers and missiles are laid out in full, unlike in
    // SupplyProblems.
    std::set<Cell> blocked;
    for (const ObjElement& o : m.objObstacles) {
        switch (o.kind) {
            case 3:
            case 8: {
                auto n = board::SpecifiedNumber(o.specified);
                static const Cell dirs[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
                // Entries that are not a head block nothing by themselves; the length given at the
                // head covers them.
                if (o.level != 1 || o.type < 1 || o.type > 4 || !n) break;
                for (int k = 0; k < *n; ++k)
                    blocked.insert({o.x + dirs[o.type - 1].first * k, o.y + dirs[o.type - 1].second * k});
                break;
            }
            case 7: {
                static const Cell second[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
                blocked.insert({o.x, o.y});
                // An unknown direction blocks just the anchor. BlockerProblems reports the bad
                // number, so this check need not.
                if (o.level >= 1 && o.level <= 4)
                    blocked.insert({o.x + second[o.level - 1].first, o.y + second[o.level - 1].second});
                break;
            }
            default:
                blocked.insert({o.x, o.y});
        }
    }
    for (const ObjElement& o : m.objBigObstacles) {
        auto [w, h] = BigSize(o.kind);
        for (int dx = 0; dx < w; ++dx)
            for (int dy = 0; dy < h; ++dy) blocked.insert({o.x + dx, o.y - dy});
    }
    for (const ObjElement& o : m.objRubber)
        if (o.kind == 1) blocked.insert({o.x, o.y});
    for (const ObjElement& o : m.objCage)
        if (o.kind == 0) blocked.insert({o.x, o.y});
    auto open = [&](Cell p) { return cells.Playable(p) && !blocked.count(p); };
    Problems out;
    std::set<Cell> fed;
    // Rows go from top to bottom because each cell is judged by the row above or by a cell beyond
    // a gap, and those answers must be final by then.
    for (int y = m.height - 1; y >= 0; --y)
        for (int x = 0; x < m.width; ++x) {
            if (!open({x, y})) continue;
            // Climbs over gaps to the next cell that is not one. If it runs past the top edge, the
            // lookup finds nothing and the cell needs another source.
            int above = y + 1;
            while (above < m.height && cells.Code({x, above}) == board::kGap) ++above;
            // Four ways to be filled: spawning, a straight fall, or a slide from the upper left or
            // upper right. With boxes at (1, 3), (2, 3) and (3, 3), cell (2, 2) has none of them,
            // but (1, 2) is fed from (0, 3), and (2, 1) in turn from (1, 2).
            if (cells.Spawns({x, y}) || fed.count({x, above}) || fed.count({x - 1, y + 1}) ||
                fed.count({x + 1, y + 1})) {
                fed.insert({x, y});
            } else {
                // The cell stays out of the fed set, so cells that depend on it are reported as
                // well.
                out.push_back("cell (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is never filled again while the blockers above it stand");
            }
        }
    return out;
}

// Gives an empty string for no problems, so a test can compare with "" and a failure prints the
// whole list at once.
std::string Joined(const Problems& p) {
    std::string s;
    for (const std::string& line : p) s += "\n  " + line;
    return s;
}

// Runs on the game's own level files instead of test grids; the constructor makes that switch
// before any test body opens a level.
class ShippedLevels : public test::BoardWorld {
protected:
    ShippedLevels() { UseShippedData(); }

    std::set<int> LevelNumbers() const {
        // Read from the folder, so a newly added level is tested without a change here. The
        // pattern must match the whole file name, and the set puts the levels in numeric order.
        std::set<int> levels;
        std::regex name("map([0-9]+)\\.txt");
        for (auto& f : std::filesystem::directory_iterator(shippedRoot() + "/maps")) {
            std::smatch m;
            std::string file = f.path().filename().string();
            if (std::regex_match(file, m, name)) levels.insert(std::stoi(m[1]));
        }
        return levels;
    }
};

TEST_F(ShippedLevels, FollowTheRules) {
    std::set<int> levels = LevelNumbers();
    // Guards the loops below: with an empty folder they would check nothing and pass.
    EXPECT_GE(levels.size(), 15u);
    std::set<int> goalsSeen, rulesSeen;
    bool gap = false, spawner = false, wall = false, exits = false, eggs = false, coins = false;
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_NE(level % 10, 0) << "every tenth level is a battle";
        auto text = engine::Resources::LoadText("maps/map" + std::to_string(level));
        ASSERT_TRUE(text);
        engine::json::ReadReport report;
        auto m = engine::json::FromText<MapData>(*text, "level", &report);
        ASSERT_TRUE(m);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list. The same holds for *problem further down.
        EXPECT_TRUE(report.problems.empty()) << report.problems.front();
        // Written as the game writes it: compact, every field in order.
        EXPECT_EQ(engine::json::ToText(*m), *text);
        auto problem = board::LevelProblem(*m);
        EXPECT_FALSE(problem) << *problem;
        EXPECT_LE(m->width, 9);
        EXPECT_LE(m->height, 11);
        // Must stop the test on failure, since the loop below reads the list at indexes worked out
        // from width and height.
        ASSERT_EQ(m->boradData.size(), size_t(m->width * m->height));
        auto playable = board::FilledLayer(false);
        for (int x = 0; x < m->width; ++x)
            for (int y = 0; y < m->height; ++y) {
                int code = m->boradData[size_t(m->CellIndex(x, y))];
                EXPECT_TRUE(code == 0 || code == -1 || code == -2 || code == -3) << code;
                // Filled from the codes alone, to serve as an independent source for the outline
                // and spawner checks below.
                playable[x][y] = code >= 0;
                gap |= code == -1;
                spawner |= code == -2;
                wall |= code == -3;
            }
        // The outline is the outline of the playable cells.
        board::CornerGrid want = board::OutlineOf(m->width, m->height, playable);
        EXPECT_EQ(board::GroundGrid(*m), want);
        for (const Target& t : m->targets) {
            EXPECT_TRUE(board::IsKnownGoal(t.type)) << t.type;
            goalsSeen.insert(t.type);
        }
        for (const ObjElement& o : m->objSetup) rulesSeen.insert(o.kind);
        for (const ObjElement& o : m->objBoxes) {
            eggs |= o.kind == 1;
            coins |= o.kind == 0 && o.type == 7;
        }
        exits |= !m->objTp.empty();
        // A spawner cell feeds a playable cell below it.
        for (int x = 0; x < m->width; ++x)
            for (int y = 1; y < m->height; ++y)
                if (m->boradData[size_t(m->CellIndex(x, y))] == -2) {
                    // The loop starts at y = 1, so the cell below is on the board.
                    EXPECT_TRUE(playable[x][y - 1]);
                }
    }
    // Judged over all levels together: no single level needs every feature, but each feature must
    // occur in at least one of them.
    EXPECT_TRUE(gap && spawner && wall && exits && eggs && coins);
    for (int goal : {1, 2, 3, 4, 5, 10, 17, 18}) EXPECT_TRUE(goalsSeen.count(goal)) << "goal " << goal;
    for (int rule : {1, 2, 4, 7}) EXPECT_TRUE(rulesSeen.count(rule)) << "spawn rule " << rule;
}

TEST_F(ShippedLevels, PlaceBlockersSoundlyAndCanMeetEveryGoal) {
    // Collects the kinds over all levels; the comparison after the loop is about the whole set of
    // levels, not one file.
    std::set<int> small, big, floors, cages, covers;
    for (int level : LevelNumbers()) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto text = engine::Resources::LoadText("maps/map" + std::to_string(level));
        ASSERT_TRUE(text);
        auto m = engine::json::FromText<MapData>(*text, "level");
        ASSERT_TRUE(m);
        EXPECT_EQ(Joined(BlockerProblems(*m)), "");
        EXPECT_EQ(Joined(SupplyProblems(*m)), "");
        EXPECT_EQ(Joined(RefillProblems(*m)), "");
        for (const ObjElement& o : m->objObstacles) small.insert(o.kind);
        for (const ObjElement& o : m->objBigObstacles) big.insert(o.kind);
        for (const ObjElement& o : m->objFloor) floors.insert(o.kind);
        for (const ObjElement& o : m->objCage) cages.insert(o.kind);
        for (const ObjElement& o : m->objRubber) covers.insert(o.kind);
    }
    // Every blocker and cover a level file can place is played somewhere (the popcorn bag, kind 11,
    // only comes out of popcorn machines).
    EXPECT_EQ(small, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14}));
    // The sets must be equal, so the test fails both when a kind drops out of the levels and when
    // one appears that is not listed.
    EXPECT_EQ(big, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(floors, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(cages, (std::set<int>{0, 1}));
    EXPECT_EQ(covers, (std::set<int>{0, 1, 2}));
}

// The checks above find what makes a level unplayable.
TEST(LevelChecks, FindWhatMakesALevelUnplayable) {
    using test::Obj;
    // Each case damages a copy of one sound board and names a part of the message that must
    // follow. The change is a plain function pointer, so its lambda cannot capture anything.
    struct Case {
        const char* name;
        void (*change)(MapData&);
        const char* problem;
    };
    const Case cases[] = {
        {"an egg rule under the cell that spawns, and too few eggs",
         [](MapData& m) {
             m.targets = {{10, 3}};
             m.objBoxes = {Obj(1, 10, 1, 0, 0)};
             m.objSetup = {Obj(2, 0, 0, 2, 2, "2")};
         },
         "objSetup[0] at (2, 2): spawn rule 2 on a cell that never takes a new piece"},
        {"too few eggs",
         [](MapData& m) {
             // One egg lies on the board and there is neither a spawn rule nor a creator for more,
             // so the supply stays at 1.
             m.targets = {{10, 2}}, m.objBoxes = {Obj(1, 10, 1, 0, 0)};
         },
         "goal 10 wants 2, and only 1 can come"},
        {"a spawn rule under a box",
         [](MapData& m) { m.objObstacles = {Obj(0, 1, 1, 1, 4)}, m.objSetup = {Obj(1, 0, 0, 1, 4)}; },
         "on a cell that never takes a new piece"},
        {"a bookcase over the right edge", [](MapData& m) { m.objBigObstacles = {Obj(0, 0, 12, 4, 3)}; },
         "covers (5, 3), off the board"},
        {"a ruler over the wall", [](MapData& m) { m.objObstacles = {Obj(3, 4, 1, 0, 2, "3")}; },
         "covers (0, 0), which is not playable"},
        {"a box on a toaster",
         [](MapData& m) {
             // The order matters: the toaster is entry 0 and takes the cell first, so the message
             // about the box names objObstacles[0].
             m.objObstacles = {Obj(1, 1, 5, 2, 2), Obj(0, 1, 1, 2, 2)};
         },
         "which objObstacles[0]"},
        {"an egg in a lamp",
         [](MapData& m) { m.objBigObstacles = {Obj(6, 1, 6, 1, 3)}, m.objBoxes = {Obj(1, 10, 1, 2, 2)}; },
         "a piece where"},
        {"a missile without its count", [](MapData& m) { m.objObstacles = {Obj(7, 1, 1, 2, 1)}; },
         "a missile needs"},
        {"a popcorn bag from the file", [](MapData& m) { m.objObstacles = {Obj(11, 1, 2, 2, 2)}; },
         "kind 11 is not placed by a level file"},
        {"a toaster goal without toasters",
         [](MapData& m) {
             m.targets = {{9, 5}};
         },
         "goal 9 wants 5, and only 0"},
        {"carrots in a number pots never throw",
         [](MapData& m) {
             m.targets = {{35, 4}}, m.objObstacles = {Obj(9, 0, 3, 2, 2)};
         },
         "goal 35 wants 4, and only 3"},
        {"chicks and no exit",
         [](MapData& m) {
             // The walker alone is not enough: without an exit its chicks never count, and the
             // supply stays 0.
             m.targets = {{18, 1}}, m.objBoxes = {Obj(3, 1, 1, 2, 2)};
         },
         "goal 18 wants 1"},
        {"a bubble gun whose path breaks",
         [](MapData& m) {
             m.objObstacles = {Obj(13, 1, 3, 1, 2), Obj(13, 2, 1, 2, 2), Obj(13, 1, 4, 4, 2)};
         },
         "the bubble gun from (1, 2) has no head"},
        {"a curtain missing a cell",
         [](MapData& m) {
             m.objRubber = {Obj(1, 0, 1, 1, 3, "RED:5:2:2"), Obj(1, 0, 1, 2, 3), Obj(1, 0, 1, 1, 2)};
         },
         "curtain 1: its cells are not the rectangle"},
        {"a purple missile with no purple", [](MapData& m) { m.objObstacles = {Obj(7, 5, 1, 2, 1, "6")}; },
         "wants colour 5, which never comes"},
        {"a lamp colour out of its cycle",
         [](MapData& m) { m.objBigObstacles = {Obj(6, 5, 6, 1, 3, "123")}; }, "is not in its cycle"},
        {"a cell under three boxes",
         [](MapData& m) {
             m.objObstacles = {Obj(0, 1, 1, 1, 3), Obj(0, 1, 1, 2, 3), Obj(0, 1, 1, 3, 3)};
         },
         "cell (2, 2) is never filled again"},
        {"an arrow off the macaroon track", [](MapData& m) { m.objCage = {Obj(1, 0, 3, 2, 2)}; },
         "nor an arrow"},
    };
    // A 5 x 5 board with walls in its bottom corners.
    const MapData base = test::GridLevel(". . . . . / . . . . . / . . . . . / . . . . . / # . . . #");
    // Runs all three checks together, as a fault in the level may show up in more than one of
    // them.
    auto problems = [](const MapData& m) {
        return Joined(BlockerProblems(m)) + Joined(SupplyProblems(m)) + Joined(RefillProblems(m));
    };
    // The base must give no problems at all; otherwise a case could pass on a message that its own
    // change did not cause.
    EXPECT_EQ(problems(base), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapData m = base;
        c.change(m);
        std::string found = problems(m);
        // Looks for a part of the text, so further problems caused by the same change do not fail
        // the case.
        EXPECT_NE(found.find(c.problem), std::string::npos) << found;
    }
}

TEST_F(ShippedLevels, BuildWithoutARunOfThree) {
    for (int level : LevelNumbers()) {
        for (uint32_t seed : {1u, 7u, 2024u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            // Seeded right before the level is opened, so a failure can be repeated from the level
            // and seed named in the trace.
            engine::Random::Seed(seed);
            GameControl* gc = Open(level);
            ASSERT_NE(gc, nullptr);
            ASSERT_TRUE(gc->m_touchEnble);
            // r runs along the width and c up the height, the same way round as x and y in the
            // level file.
            int w = gc->Row_InMap(), h = gc->Col_InMap();
            auto colour = [&](int r, int c) {
                Element* e = r < w && c < h ? gc->ElementAt(r, c) : nullptr;
                // Cells without a plain piece, and cells past the edge, get a negative number. It
                // never equals a colour under test, because negative starting cells are skipped,
                // so the lookups at r + 2 and c + 2 need no range check of their own.
                return e && e->m_kind == 0 ? e->m_type : -100 - r * 11 - c;
            };
            for (int r = 0; r < w; ++r)
                for (int c = 0; c < h; ++c) {
                    bool playable = gc->ChessBoard_Arr[r][c] == 0;
                    // A piece must stand exactly where all three conditions hold, so the check
                    // below catches both a hole and a piece that should not be there.
                    bool filled = playable && gc->Status_Arr[r][c] != 0 && !gc->Obstacle_Arr[r][c];
                    EXPECT_EQ(gc->ElementAt(r, c) != nullptr, filled) << r << "," << c;
                    int v = colour(r, c);
                    if (v < 0) continue;
                    // Looking only to the right and upwards is enough, because each run and each
                    // square is found from its lowest, leftmost cell.
                    EXPECT_FALSE(colour(r + 1, c) == v && colour(r + 2, c) == v)
                        << "row run at " << r << "," << c;
                    EXPECT_FALSE(colour(r, c + 1) == v && colour(r, c + 2) == v)
                        << "column run at " << r << "," << c;
                    EXPECT_FALSE(colour(r + 1, c) == v && colour(r, c + 1) == v && colour(r + 1, c + 1) == v)
                        << "square at " << r << "," << c;
                }
        }
    }
}

}  // namespace
