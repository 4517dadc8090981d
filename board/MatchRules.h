#pragma once
// The match rules as plain functions over a "joins" test (does cell (r, c) hold a piece that may
// join the run being scanned?), so they can be checked on a grid without a scene. GameControl's
// MatchX, MatchY, MatchSquare and MatchItem scan the board with them.
#include <array>
#include <optional>
#include <vector>

#include "board/SpecialType.h"

namespace board {

struct Cell {
    int r = 0, c = 0;
    bool operator==(const Cell&) const = default;
};

// The members of the run through (r, c) along (dr, dc), the centre not counted. Two cursors step
// outward at the same time and each stops for good at the first cell that does not join; `joins`
// answers false off the board.
template <class Joins, class Member>
void ForEachRunMember(Joins&& joins, int r, int c, int dr, int dc, Member&& member) {
    bool lo = true, hi = true;
    for (int k = 1; lo || hi; ++k) {
        if (lo) {
            if (joins(r - dr * k, c - dc * k))
                member(Cell{r - dr * k, c - dc * k});
            else
                lo = false;
        }
        if (hi) {
            if (joins(r + dr * k, c + dc * k))
                member(Cell{r + dr * k, c + dc * k});
            else
                hi = false;
        }
    }
}

template <class Joins>
std::vector<Cell> RunMembers(Joins&& joins, int r, int c, int dr, int dc) {
    std::vector<Cell> out;
    ForEachRunMember(joins, r, c, dr, dc, [&out](Cell m) { out.push_back(m); });
    return out;
}

// How many members RunMembers would give, without making the list (the cascade search asks often).
template <class Joins>
int RunLength(Joins&& joins, int r, int c, int dr, int dc) {
    int n = 0;
    ForEachRunMember(joins, r, c, dr, dc, [&n](Cell) { ++n; });
    return n;
}

// The three other corners of the first complete 2 x 2 square with (r, c) as a corner, tried below-left,
// below-right, above-left, above-right.
template <class Joins>
std::optional<std::array<Cell, 3>> SquareCorners(Joins&& joins, int r, int c) {
    const int dirs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& d : dirs) {
        Cell v{r, c + d[1]}, h{r + d[0], c}, diag{r + d[0], c + d[1]};
        if (joins(v.r, v.c) && joins(h.r, h.c) && joins(diag.r, diag.c))
            return std::array<Cell, 3>{v, h, diag};
    }
    return std::nullopt;
}

// Which special a match builds at its tested cell, from the run lengths along x (a) and y (b) and
// whether a square was found, and which runs merge into it.
struct BuildChoice {
    SpecialType type = SpecialType::No_Clear;
    bool absorbX = false, absorbY = false;
    bool operator==(const BuildChoice&) const = default;
};
BuildChoice SpecialFor(int a, int b, bool square);

// Whether a match stands at a cell: a run of three either way or a square.
inline bool IsMatch(int a, int b, bool square) {
    return a >= 3 || b >= 3 || square;
}

// IsMatch of the runs and the square through (r, c) without their lengths: a run of three needs only
// the two cells each way, so at most twelve cells are asked, and fewer when a match shows early.
template <class Joins>
bool MatchesThrough(Joins&& joins, int r, int c) {
    bool left = joins(r - 1, c), right = joins(r + 1, c);
    if ((left && (right || joins(r - 2, c))) || (right && joins(r + 2, c))) return true;
    bool down = joins(r, c - 1), up = joins(r, c + 1);
    if ((down && (up || joins(r, c - 2))) || (up && joins(r, c + 2))) return true;
    return (down && ((left && joins(r - 1, c - 1)) || (right && joins(r + 1, c - 1)))) ||
           (up && ((left && joins(r - 1, c + 1)) || (right && joins(r + 1, c + 1))));
}

}  // namespace board
