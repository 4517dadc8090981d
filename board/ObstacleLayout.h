#pragma once
// Where the level file's blockers lie: the cells a ruler, a missile and a multi-cell blocker cover
// from the cell the file names, and how their art turns. The level build places them by these
// tables and the level check refuses a file whose blockers would reach off the board by the same.
#include <optional>

namespace board {

struct CellStep {
    int dr = 0, dc = 0;
};

// A ruler lies from its head cell in its direction (m_type): 1 toward smaller r, 2 toward larger r,
// 3 toward larger c, 4 toward smaller c. Its art is turned and moved from the head cell's centre so
// that the head sits at the cell's edge.
struct RulerLie {
    CellStep step;  // from one covered cell to the next
    float turn;     // degrees about the view axis
    float artX, artY;
};
constexpr std::optional<RulerLie> RulerLieOf(int direction) {
    switch (direction) {
        case 1:
            return RulerLie{{-1, 0}, 180, 38, 0};
        case 2:
            return RulerLie{{1, 0}, 0, -38, 0};
        case 3:
            return RulerLie{{0, 1}, 90, 0, -38};
        case 4:
            return RulerLie{{0, -1}, -90, 0, 38};
        default:
            return std::nullopt;
    }
}

// A missile covers its own cell and a second one by its level (its heading): 1 above, 2 below,
// 3 to the left, 4 to the right.
struct MissileLie {
    CellStep second;
    float turn;
};
constexpr std::optional<MissileLie> MissileLieOf(int level) {
    switch (level) {
        case 1:
            return MissileLie{{0, 1}, 0};
        case 2:
            return MissileLie{{0, -1}, 180};
        case 3:
            return MissileLie{{-1, 0}, 90};
        case 4:
            return MissileLie{{1, 0}, -90};
        default:
            return std::nullopt;
    }
}

// A bubble-gun head moves by its heading (m_level): 1 toward c - 1, 2 toward c + 1, 3 toward r + 1,
// 4 toward r - 1; other headings do not move.
constexpr std::optional<CellStep> GunStepOf(int heading) {
    switch (heading) {
        case 1:
            return CellStep{0, -1};
        case 2:
            return CellStep{0, 1};
        case 3:
            return CellStep{1, 0};
        case 4:
            return CellStep{-1, 0};
        default:
            return std::nullopt;
    }
}

// A corner piece of shape `corner` (1-4) turns a head arriving with `heading` to its new heading.
constexpr int GunTurnAt(int heading, int corner) {
    switch (heading) {
        case 1:
            return corner == 1 ? 3 : 4;
        case 2:
            return corner == 3 ? 3 : 4;
        case 3:
            return corner == 2 ? 2 : 1;
        default:
            return corner == 3 ? 1 : 2;
    }
}

// The block a multi-cell kind covers, w wide and h high, reaching right and down from its anchor:
// r .. r + w - 1 by c - h + 1 .. c. Kinds the board does not know cover nothing (w 0).
struct Footprint {
    int w = 0, h = 0;
};
constexpr Footprint FootprintOf(int bigKind) {
    switch (bigKind) {
        case 6:   // lamp
        case 12:  // flower-fruit tree
            return {3, 3};
        case 11:  // alien
            return {3, 2};
        default:
            return bigKind >= 0 && bigKind <= 12 ? Footprint{2, 2} : Footprint{};
    }
}

}  // namespace board
