#pragma once
// Plays random legal moves: every swap that the board would accept (a match at either cell, or two
// specials), one drawn from a seeded stream. With what must hold whenever the board is still. Used by
// the random-move tests and the endless soak.
#include <cmath>
#include <string>
#include <vector>

#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "core/MapData.h"

namespace test {

struct Swap {
    int r, c, r2, c2;
};

// Whether the piece at (r, c) may be swapped with its neighbour (r2, c2) to the right or above.
inline bool LegalSwap(GameControl* gc, int r, int c, int r2, int c2) {
    Element* a = gc->ElementAt(r, c);
    if (!a || a->m_kind > 10000 || !gc->CanSwap(r, c) || a->m_falling) return false;
    engine::Vec2 to = gc->GetElementByDirection(r, c, r2 > r ? Direction::Right : Direction::Up);
    if (int(to.x) != r2 || int(to.y) != c2) return false;
    Element* b = gc->ElementAt(r2, c2);
    gc->ChangeElementData(a, r2, c2);
    bool ok = gc->MatchItem(r, c, false) || gc->MatchItem(r2, c2, false) || gc->MatchSpical(a, b, false);
    gc->ChangeElementData(a, r, c);
    return ok;
}

inline std::vector<Swap> LegalSwaps(GameControl* gc) {
    std::vector<Swap> out;
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c) {
            if (LegalSwap(gc, r, c, r + 1, c)) out.push_back({r, c, r + 1, c});
            if (LegalSwap(gc, r, c, r, c + 1)) out.push_back({r, c, r, c + 1});
        }
    return out;
}

// The level played without end: goals and moves that never run out.
inline MapData Endless(MapData m) {
    for (Target& t : m.targets) t.num = 100000;
    m.move = 100000;
    return m;
}

// A run of three or a 2 x 2 square of one colour standing on the board, as "a run at (r, c)"; empty
// when there is none. Scanned here cell by cell rather than asked of the board's match search, which
// passes over the pieces a swap has locked.
inline std::string StandingMatch(GameControl* gc) {
    // The colour a cell lends a match: a plain piece's, where nothing covers it; 0 for none.
    auto colour = [gc](int r, int c) {
        if (!gc->InBoard(r, c) || gc->JamBg_Arr[r][c] || gc->Roof_Arr[r][c] || gc->Window_Arr[r][c] >= 1)
            return 0;
        Element* e = gc->ElementAt(r, c);
        return e && e->m_kind == 0 && e->m_type >= 1 && e->m_type <= 5 ? e->m_type : 0;
    };
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c) {
            int v = colour(r, c);
            if (v == 0) continue;
            std::string at = " at (" + std::to_string(r) + ", " + std::to_string(c) + ")";
            if (colour(r + 1, c) == v && colour(r + 2, c) == v) return "a run across" + at;
            if (colour(r, c + 1) == v && colour(r, c + 2) == v) return "a run up" + at;
            if (colour(r + 1, c) == v && colour(r, c + 1) == v && colour(r + 1, c + 1) == v)
                return "a square" + at;
        }
    return "";
}

// What must hold whenever the board has settled; empty when it does.
inline std::string BoardFault(GameControl* gc) {
    if (std::string match = StandingMatch(gc); !match.empty()) return match + " stands at rest";
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c) {
            if (!gc->IsFillable(r, c)) continue;
            Element* e = gc->ElementAt(r, c);
            std::string at = " at (" + std::to_string(r) + ", " + std::to_string(c) + ")";
            if (!e) return "an empty cell" + at;
            if (e->m_falling || e->m_swaping || e->m_matching || e->m_coloring)
                return "a busy piece" + at + " f" + std::to_string(e->m_falling) + " s" +
                       std::to_string(e->m_swaping) + " m" + std::to_string(e->m_matching) + " c" +
                       std::to_string(e->m_coloring) + " kind " + std::to_string(e->m_kind) + " sp " +
                       std::to_string(int(e->m_specialType));
            // A jelly duck stands in each of its four cells and knows its top-left one.
            if (board::IsBigKind(e->m_kind)) {
                if (r < e->m_row || r > e->m_row + 1 || c > e->m_col || c < e->m_col - 1)
                    return "a big piece that thinks it is elsewhere" + at;
                continue;
            }
            if (e->m_row != r || e->m_col != c) return "a piece that thinks it is elsewhere" + at;
            // The landing bounce may still be playing: a few units off, never a cell.
            engine::Vec3 off = e->transform().localPosition() - gc->GetPoint(r, c);
            if (std::abs(off.x) > 4 || std::abs(off.y) > 4)
                return "a piece drawn away from its cell" + at + " by " + std::to_string(off.x) + ", " +
                       std::to_string(off.y) + " kind " + std::to_string(e->m_kind) + " special " +
                       std::to_string(int(e->m_specialType)) + " active " +
                       std::to_string(e->gameObject()->activeSelf());
        }
    if (gc->m_fillNum || gc->m_flyNum || gc->m_movesToClose || gc->m_combo || gc->m_game_swaping ||
        gc->m_clearing || gc->m_color_matching)
        return "a counter left over";
    if (!gc->m_touchEnble) return "input shut";
    return "";
}

}  // namespace test
