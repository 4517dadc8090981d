#pragma once
// Plays a level as a patient player would: each time the board is still, the move that the board's
// own hint shows (or the tap of a lone special), until the goals are met, the moves run out or no
// move is left. Used by the tests and the benchmarks.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RandomPlayer.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "core/GuideCtrl.h"
#include "engine/ui/EventSystem.h"

namespace test {

struct HintRun {
    bool won = false;
    int moves = 0;
    // What ended a run that was not won: "" when the moves ran out.
    std::string stuck;
    // The first broken rule of a still board before a move (a run left standing, an empty cell ...).
    std::string fault;
};

inline bool BoardStill(GameControl* gc) {
    return gc->IsSettled();
}

// A tap on a piece, as the player's finger gives it.
inline void Tap(Element* e) {
    engine::PointerEventData tap;
    e->OnPointerDown(tap);
    e->OnPointerUp(tap);
}

// Plays a move the board's search found: its swap, or the tap on a special.
inline void PlayFound(GameControl* gc, const GameControl::FoundMove& move) {
    Element* e = gc->ElementAt(move.r, move.c);
    if (move.r2 >= 0)
        gc->SwapElement(e, move.r2, move.c2);
    else
        Tap(e);
}

// A tutorial step waiting on a still board: the player does what it shows (the guided swap, the tap
// on its cell, the free tool and its cell) or taps a tap step away. True when it did something;
// `moved` when that spent a move.
inline bool FollowGuide(GameControl* gc, bool& moved) {
    moved = false;
    if (gc->GuideSwitch) {
        for (int i = 0; i < 4 && !gc->ToolSwitch; ++i)
            if (gc->m_toolFree[size_t(i)]) {
                gc->UseTool(i);
                if (gc->ToolSwitch) return true;
            }
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (gc->Guide_Arr[size_t(r)][size_t(c)]) cells.emplace_back(r, c);
        if (cells.empty()) return false;
        auto [r, c] = cells.front();
        if (gc->ToolSwitch) {
            // The armed free tool fires on the step's cell, as a tap on the board would.
            gc->BoostClick(std::any(engine::Vec3{float(r), float(c), 0}));
            return !gc->GuideSwitch;
        }
        Element* e = gc->ElementAt(r, c);
        if (!e) return false;
        if (cells.size() >= 2) {
            moved = true;
            gc->SwapElement(e, cells[1].first, cells[1].second);
            return true;
        }
        moved = e->m_kind == -1;
        Tap(e);
        return true;
    }
    engine::GameObject* tip = gc->gradeTip.Get();
    GuideCtrl* ctrl =
        tip && !tip->IsDestroying() && tip->activeInHierarchy() ? tip->GetComponent<GuideCtrl>() : nullptr;
    if (!ctrl || !ctrl->m_showTap) return false;
    engine::PointerEventData tap;
    ctrl->OnPointerClick(tap);
    return true;
}

// `frame` runs one frame of the game.
template <class Frame>
HintRun PlayByHints(GameControl* gc, Frame frame, int maxMoves = 500) {
    HintRun run;
    // A step that the player's action does not end is left to the hint after a few tries.
    int guideTries = 0;
    for (;;) {
        for (int f = 0; f < 60 * 60 && !BoardStill(gc); ++f) frame();
        if (!BoardStill(gc)) {
            run.stuck = "the board never came to rest";
            break;
        }
        if (gc->CheckWin()) {
            run.won = true;
            break;
        }
        if (gc->m_moveNum <= 0 || run.moves >= maxMoves) break;
        if (std::string broken = BoardFault(gc); !broken.empty() && run.fault.empty())
            run.fault = "after " + std::to_string(run.moves) + " moves: " + broken;
        if (bool moved = false; guideTries < 8 && FollowGuide(gc, moved)) {
            guideTries++;
            run.moves += moved;
            frame();
            continue;
        }
        std::optional<GameControl::FoundMove> move = gc->FindMove();
        if (!move) {
            run.stuck = "no move on a still board";
            break;
        }
        PlayFound(gc, *move);
        run.moves++;
        frame();
    }
    return run;
}

}  // namespace test
