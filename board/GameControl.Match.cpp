// Match detection and the special-creation rule: runs and squares through a cell, the board-wide
// cascade search, the locks a swap sets, and the hits a match passes to its neighbours.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "board/Element.h"
#include "board/GameControl.h"
#include "board/MatchRules.h"
#include "engine/Log.h"

using board::Cell;

namespace board {

BuildChoice SpecialFor(int a, int b, bool square) {
    if (a >= 5) return {SpecialType::Color_Clear, true, false};
    if (b >= 5) return {SpecialType::Color_Clear, false, true};
    bool aRun = a == 3 || a == 4, bRun = b == 3 || b == 4;
    if (aRun && bRun) return {SpecialType::Area_Clear, true, true};
    // A four across makes the rocket that fires along the other line.
    if (a == 4) return {SpecialType::Col_Clear, true, false};
    if (b == 4) return {SpecialType::Row_Clear, false, true};
    if (square) return {SpecialType::Fly_Clear, false, false};
    return {};
}

}  // namespace board

bool GameControl::CheckSame(int r, int c, int type, int kind) const {
    if (kind != 0 || !InBoard(r, c) || JamBg_Arr[r][c]) return false;
    // The piece's colour and marks first (it is alive), whether it is on its way out last.
    Element* e = Element_Arr[r][c].Get();
    if (!e || e->m_type != type || e->m_kind != 0 || e->m_falling || e->m_coloring || e->m_jumping)
        return false;
    if (Window_Arr[r][c] >= 1 || Roof_Arr[r][c]) return false;
    return ElementIn(r, c) != nullptr;
}

namespace {
// The members of one run through a cell, kept on the stack: the move loop asks for them on every
// match, and a run never leaves the board.
class RunList {
public:
    template <class Joins>
    RunList(Joins&& joins, int r, int c, int dr, int dc) {
        board::ForEachRunMember(joins, r, c, dr, dc, [this](Cell m) {
            if (n_ < cells_.size()) cells_[n_++] = m;
        });
    }
    const Cell* begin() const { return cells_.data(); }
    const Cell* end() const { return cells_.data() + n_; }
    size_t size() const { return n_; }

private:
    std::array<Cell, 2 * std::max(board::kMaxWidth, board::kMaxHeight)> cells_;
    size_t n_ = 0;
};

// Marks and merges the members of one run; grass on the centre or a member spreads along it.
template <class Grass>
int ApplyRun(GameControl& gc, int r, int c, const RunList& members, bool flag, bool combine, Grass&& grass) {
    if (flag) {
        bool grassed = gc.GrassBg_Arr[r][c];
        for (const Cell& m : members) {
            gc.ElementAt(m.r, m.c)->m_matching = true;
            grassed = grassed || gc.GrassBg_Arr[m.r][m.c];
        }
        if (grassed) grass();
    }
    if (combine)
        for (const Cell& m : members) gc.ElementAt(m.r, m.c)->SetCombine(r, c);
    return 1 + int(members.size());
}

// The match rules through a cell over `same(x, y, type, kind)`: CheckSame, or the cascade search's
// snapshot of it.
template <class Same>
void GrassRun(GameControl& gc, int r, int c, int dr, int dc, Same&& same) {
    if (Element* e = gc.ElementAt(r, c)) {
        int type = e->m_type, kind = e->m_kind;
        for (const Cell& m : RunList([&](int x, int y) { return same(x, y, type, kind); }, r, c, dr, dc))
            gc.SetGrassBg(m.r, m.c);
    }
    gc.GrassBg_Arr[r][c] = true;
}

template <class Same>
int MatchRun(GameControl& gc, int r, int c, int dr, int dc, bool flag, bool combine, Same&& same) {
    Element* e = gc.ElementAt(r, c);
    if (!e) return 0;
    int type = e->m_type, kind = e->m_kind;
    auto joins = [&](int x, int y) { return same(x, y, type, kind); };
    if (!flag && !combine) return 1 + board::RunLength(joins, r, c, dr, dc);
    RunList members(joins, r, c, dr, dc);
    return ApplyRun(gc, r, c, members, flag, combine, [&] { GrassRun(gc, r, c, dr, dc, same); });
}

template <class Same>
bool MatchSquareWith(GameControl& gc, int r, int c, bool flag, Same&& same) {
    Element* e = gc.ElementAt(r, c);
    if (!e) return false;
    int type = e->m_type, kind = e->m_kind;
    auto corners = board::SquareCorners([&](int x, int y) { return same(x, y, type, kind); }, r, c);
    if (!corners) return false;
    if (flag) {
        bool grassed = gc.GrassBg_Arr[r][c];
        for (const Cell& m : *corners) {
            Element* k = gc.ElementAt(m.r, m.c);
            k->m_matching = true;
            k->SetCombine(r, c);
            grassed = grassed || gc.GrassBg_Arr[m.r][m.c];
        }
        if (grassed) {
            gc.SetGrassBg(r, c);
            for (const Cell& m : *corners) gc.SetGrassBg(m.r, m.c);
        }
    }
    return true;
}

template <class Same>
bool MatchItemWith(GameControl& gc, int r, int c, bool flag, Same&& same) {
    if (!gc.InBoard(r, c) || gc.JamBg_Arr[r][c] || gc.Roof_Arr[r][c] || gc.Window_Arr[r][c] >= 1)
        return false;
    Element* e = gc.ElementAt(r, c);
    if (!e || e->m_falling || e->m_jumping) return false;
    if (!flag) {
        int type = e->m_type, kind = e->m_kind;
        return board::MatchesThrough([&](int x, int y) { return same(x, y, type, kind); }, r, c);
    }
    int a = MatchRun(gc, r, c, 1, 0, false, false, same), b = MatchRun(gc, r, c, 0, 1, false, false, same);
    bool d = MatchSquareWith(gc, r, c, false, same);
    if (!board::IsMatch(a, b, d)) return false;
    e->m_matching = true;
    if (a >= 3) MatchRun(gc, r, c, 1, 0, true, false, same);
    if (b >= 3) MatchRun(gc, r, c, 0, 1, true, false, same);
    if (d) MatchSquareWith(gc, r, c, true, same);
    board::BuildChoice build = board::SpecialFor(a, b, d);
    if (build.type != SpecialType::No_Clear) {
        e->m_buildType = build.type;
        e->SetCombine(r, c);
        if (build.absorbX) MatchRun(gc, r, c, 1, 0, true, true, same);
        if (build.absorbY) MatchRun(gc, r, c, 0, 1, true, true, same);
    }
    return true;
}

// CheckSame on the live board.
struct BoardSame {
    const GameControl& gc;
    bool operator()(int x, int y, int type, int kind) const { return gc.CheckSame(x, y, type, kind); }
};
}  // namespace

int GameControl::MatchX(int r, int c, bool flag, bool combine) {
    return MatchRun(*this, r, c, 1, 0, flag, combine, BoardSame{*this});
}

int GameControl::MatchY(int r, int c, bool flag, bool combine) {
    return MatchRun(*this, r, c, 0, 1, flag, combine, BoardSame{*this});
}

bool GameControl::MatchSquare(int r, int c, bool flag) {
    return MatchSquareWith(*this, r, c, flag, BoardSame{*this});
}

bool GameControl::MatchItem(int r, int c, bool flag) {
    return MatchItemWith(*this, r, c, flag, BoardSame{*this});
}

bool GameControl::MatchSpical(Element* box1, Element* box2, bool flag) {
    if (!box1 && !box2) return false;
    auto mayFire = [](Element* special, Element* partner) {
        if (special->m_specialType != SpecialType::Color_Clear) return true;
        return partner && partner->m_kind <= 0;
    };
    Element* decider = nullptr;
    if (box1 && int(box1->m_specialType) > 0) {
        if (mayFire(box1, box2)) decider = box1;
    } else if (box2 && int(box2->m_specialType) > 0) {
        if (mayFire(box2, box1)) decider = box2;
    }
    if (!decider) return false;
    if (flag) decider->m_matching = true;
    return true;
}

// --- locks of a swap's match ---

bool GameControl::LockItem(int r, int c) {
    if (!InBoard(r, c) || JamBg_Arr[r][c] || Roof_Arr[r][c] || Window_Arr[r][c] >= 1) return false;
    Element* e = ElementAt(r, c);
    if (!e || e->m_falling || e->m_jumping) return false;
    LockX(r, c);
    LockY(r, c);
    LockSquare(r, c);
    return true;
}

void GameControl::LockX(int r, int c) {
    Element* e = ElementAt(r, c);
    if (!e) return;
    int type = e->m_type, kind = e->m_kind;
    for (const Cell& m : RunList([&](int x, int y) { return CheckSame(x, y, type, kind); }, r, c, 1, 0))
        ElementAt(m.r, m.c)->m_lock = true;
    e->m_lock = true;
}

void GameControl::LockY(int r, int c) {
    Element* e = ElementAt(r, c);
    if (!e) return;
    int type = e->m_type, kind = e->m_kind;
    for (const Cell& m : RunList([&](int x, int y) { return CheckSame(x, y, type, kind); }, r, c, 0, 1))
        ElementAt(m.r, m.c)->m_lock = true;
    e->m_lock = true;
}

bool GameControl::LockSquare(int r, int c) {
    Element* e = ElementAt(r, c);
    if (!e) return false;
    int type = e->m_type, kind = e->m_kind;
    auto corners = board::SquareCorners([&](int x, int y) { return CheckSame(x, y, type, kind); }, r, c);
    if (!corners) return false;
    for (const Cell& m : *corners) ElementAt(m.r, m.c)->m_lock = true;
    return true;
}

// --- cascade search: columns from the left, each from the top down ---

bool GameControl::MatchAuto(int r, int c, bool flag) {
    return MatchItem(r, c, flag);
}

namespace {
// The colour of every cell a run or a square may take in (CheckSame without the colour), taken once
// for a whole-board search: the full rule asks each cell's piece many times over. A search only sets
// match marks, combines and grass, none of which this reads, and it destroys no piece, so the
// snapshot (the pieces too) holds for all of it.
class ColourGrid {
public:
    // Takes the board afresh: nothing of it read yet.
    void Take(const GameControl& gc) {
        gc_ = &gc;
        w_ = std::min(gc.Row_InMap(), board::kMaxWidth);
        h_ = std::min(gc.Col_InMap(), board::kMaxHeight);
        read_ = 0;
        eqY_.fill(0);
        eqX_.fill(0);
        match_.fill(0);
        taken_.fill(0);
        for (auto& col : key_) col.fill(kNone);
    }
    const GameControl* board() const { return gc_; }
    // Every column read: what a search that found no match leaves.
    bool ReadWhole() const { return read_ == w_; }
    const Element* const* Pieces() const { return piece_.data(); }

    // Reads the board's columns up to (not including) n: a search that stops at its first match reads
    // no further than the column after it.
    void ReadTo(int n) {
        for (n = std::min(n, w_); read_ < n; ++read_) ReadColumn(read_);
    }
    // Bit c: the cell may match; no other cell of the column does, whatever its piece's marks.
    uint32_t Candidates(int r) {
        ReadTo(r + 2);
        // A cell in a run of three along either line, or a corner of a square of one colour.
        uint32_t y3 = eqY_[size_t(r)] & eqY_[size_t(r)] >> 1;
        uint32_t cells = y3 | y3 << 1 | y3 << 2;
        for (int x = r - 2; x <= r; ++x)
            if (x >= 0) cells |= eqX_[size_t(x)] & eqX_[size_t(x) + 1];
        for (int x = r - 1; x <= r; ++x)
            if (x >= 0) {
                uint32_t sq = eqX_[size_t(x)] & eqX_[size_t(x)] >> 1 & eqY_[size_t(x)];
                cells |= sq | sq << 1;
            }
        match_[size_t(r)] = cells;
        return cells | taken_[size_t(r)];
    }
    int width() const { return w_; }
    int height() const { return h_; }
    // CheckSame(x, y, type, kind) as it stood when the grid was taken.
    bool Same(int x, int y, int type, int kind) const { return kind == 0 && Key(x, y) == type; }
    // The piece of the cell when the grid was taken (ElementAt).
    Element* At(int r, int c) const { return piece_[size_t(r * board::kMaxHeight + c)]; }
    // MatchItem(r, c, false) for the board's piece e at (r, c), once Candidates(r) has been asked.
    bool MatchAt(int r, int c, const Element* e) {
        if (match_[size_t(r)] >> c & 1) return true;
        if (!(taken_[size_t(r)] >> c & 1)) return false;
        // A run through a taken centre may reach any column.
        ReadTo(w_);
        int64_t t = e->m_type;
        if (1 + Run(r, c, 1, 0, t) + Run(r, c, -1, 0, t) >= 3) return true;
        if (1 + Run(r, c, 0, 1, t) + Run(r, c, 0, -1, t) >= 3) return true;
        for (int dr : {-1, 1})
            for (int dc : {-1, 1})
                if (Key(r, c + dc) == t && Key(r + dr, c) == t && Key(r + dr, c + dc) == t) return true;
        return false;
    }

private:
    // Off the board and for cells that join nothing; no piece's colour.
    static constexpr int64_t kNone = INT64_MIN;

    void ReadColumn(int r) {
        const GameControl& gc = *gc_;
        for (int c = 0; c < h_; ++c) {
            Element* e = gc.ElementIn(r, c);
            piece_[size_t(r * board::kMaxHeight + c)] = e;
            if (!e || gc.JamBg_Arr[r][c] || gc.Window_Arr[r][c] >= 1 || gc.Roof_Arr[r][c]) continue;
            // A centre that is not a plain piece joins nothing.
            if (e->m_kind != 0 || e->m_falling || e->m_jumping) continue;
            if (e->m_coloring) {
                // A centre that joins no run (a piece a colour ball has taken) still counts its
                // neighbours.
                taken_[size_t(r)] |= 1u << c;
                continue;
            }
            int64_t k = Key(r, c) = e->m_type;
            if (Key(r, c - 1) == k) eqY_[size_t(r)] |= 1u << (c - 1);
            if (Key(r - 1, c) == k) eqX_[size_t(r) - 1] |= 1u << c;
        }
    }
    int64_t& Key(int r, int c) { return key_[size_t(r) + 1][size_t(c) + 1]; }
    int64_t Key(int r, int c) const { return key_[size_t(r) + 1][size_t(c) + 1]; }
    int Run(int r, int c, int dr, int dc, int64_t t) const {
        int n = 0;
        while (Key(r + dr * (n + 1), c + dc * (n + 1)) == t) ++n;
        return n;
    }

    const GameControl* gc_ = nullptr;
    int w_ = 0, h_ = 0;
    int read_ = 0;
    // Bit c of column r: the cell joins the one above it (eqY_) or the one in the next column (eqX_).
    std::array<uint32_t, board::kMaxWidth + 1> eqY_{}, eqX_{};
    // Column r at r + 1 and row c at c + 1: a border of kNone ends every run.
    std::array<std::array<int64_t, board::kMaxHeight + 2>, board::kMaxWidth + 2> key_;
    std::array<Element*, size_t(board::kMaxWidth) * board::kMaxHeight> piece_;
    // Bit c of column r: in a run or a square (match_), a taken centre (taken_).
    std::array<uint32_t, board::kMaxWidth> match_{}, taken_{};
};

// The snapshot of the last search, kept for a marking that follows it on the same board; a search
// takes a new one.
ColourGrid lastSearch;
}  // namespace

bool GameControl::MatchAll(bool flag) {
    return MatchAll(flag, false);
}

const Element* const* GameControl::SearchedPieces() const {
    return lastSearch.board() == this && lastSearch.ReadWhole() ? lastSearch.Pieces() : nullptr;
}

bool GameControl::MatchAll(bool flag, bool sameBoard) {
    ColourGrid& grid = lastSearch;
    if (!sameBoard || grid.board() != this) grid.Take(*this);
    // A lock keeps the pieces beside a swap from being taken as centres while it is in flight, and is
    // never cleared; a match standing on locked pieces alone would stay on the board for good. With no
    // move open no swap is in flight, so such a match frees the locks (below).
    bool lockedMatch = false;
    // Marking reads runs of any length; the check mode compares every cell.
    if (flag || checkScans) grid.ReadTo(grid.width());
    for (int r = 0; r < grid.width(); ++r) {
        // Only the candidates are asked, in the same order; the check mode asks every cell.
        uint32_t candidates = grid.Candidates(r);
        uint32_t ask = checkScans ? (1u << grid.height()) - 1 : candidates;
        while (ask) {
            int c = 31 - __builtin_clz(ask);
            ask &= ~(1u << c);
            Element* e = grid.At(r, c);
            if (checkScans && e != ElementAt(r, c)) {
                scanMismatches++;
                engine::Log::Error("GameControl: the cascade search's snapshot holds another piece at (" +
                                   std::to_string(r) + ", " + std::to_string(c) + ")");
            }
            if (!e || e->m_combining || e->m_swaping) continue;
            if (e->m_lock) {
                if (!flag && !lockedMatch && Holds(HoldReason::Move) == 0)
                    lockedMatch = grid.MatchAt(r, c, e);
                continue;
            }
            bool match = grid.MatchAt(r, c, e);
            if (checkScans && match != MatchAuto(r, c, false)) {
                scanMismatches++;
                engine::Log::Error("GameControl: the cascade search's snapshot disagrees at (" +
                                   std::to_string(r) + ", " + std::to_string(c) + ")");
            }
            if (!match) continue;
            if (!flag) return true;
            // The marks a match sets are none of what the snapshot holds, so it serves them too; the
            // check mode asks the board as well.
            if (!checkScans) {
                MatchItemWith(*this, r, c, true, [&grid](int x, int y, int type, int kind) {
                    return grid.Same(x, y, type, kind);
                });
                continue;
            }
            MatchItemWith(*this, r, c, true, [&](int x, int y, int type, int kind) {
                bool same = grid.Same(x, y, type, kind);
                if (same != CheckSame(x, y, type, kind)) {
                    scanMismatches++;
                    engine::Log::Error("GameControl: the cascade search's snapshot disagrees on (" +
                                       std::to_string(x) + ", " + std::to_string(y) + ") in a match");
                }
                return same;
            });
        }
    }
    if (!lockedMatch) return false;
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (Element* e = ElementIn(r, c)) e->m_lock = false;
    return true;
}

// --- hits a match passes on: rows from the bottom, each from the left ---

void GameControl::MatchObstacle() {
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            // The marks first (the piece is alive), whether it is on its way out only for a match.
            Element* e = Element_Arr[r][c].Get();
            if (e && e->m_matching && e->m_kind == 0 && ElementIn(r, c)) MatchObstacle(r, c, e->m_type);
        }
}

void GameControl::MatchObstacle(int r, int c, int type) {
    MatchObstacle2(r + 1, c, type);
    MatchObstacle2(r - 1, c, type);
    MatchObstacle2(r, c - 1, type);
    MatchObstacle2(r, c + 1, type);
}

void GameControl::MatchObstacle2(int r, int c, int type) {
    if (!InBoard(r, c) || Window_Arr[r][c] > 0 || ChessBoard_Arr[r][c] < 0) return;
    if (JamBg_Arr[r][c]) {
        ObsStatus_Arr[r][c] = 3;
        return;
    }
    if (Roof_Arr[r][c]) return;  // only effects reach a roof
    if (Cage_Arr[r][c] || Obstacle_Arr[r][c]) {
        MatchObstacleBlocker(r, c, type);
        return;
    }
    Element* e = ElementAt(r, c);
    if (!e || e->m_kind <= 0) return;  // a plain piece or special is never hit this way
    bool hit = true;
    if (e->m_kind == Element::bird)
        hit = false;
    else if (e->m_kind == Element::rock)
        hit = e->m_level != 2 || type == 0;
    else if (e->m_kind == Element::pig)
        hit = type == 0;
    if (hit) e->m_matching = true;
}

// --- grass along a run ---

void GameControl::GrassX(int r, int c) {
    GrassRun(*this, r, c, 1, 0, BoardSame{*this});
}

void GameControl::GrassY(int r, int c) {
    GrassRun(*this, r, c, 0, 1, BoardSame{*this});
}

// Tests switch the scan check on for a world of their own.
const engine::StaticReset kScanCheckReset{[] {
    GameControl::checkScans = false;
    GameControl::scanMismatches = 0;
}};
