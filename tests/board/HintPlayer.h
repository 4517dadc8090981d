#pragma once
// Plays a level as a patient player would: each time the board is still, the move that the board's
// own hint shows (or the tap of a lone special), until the goals are met, the moves run out or no
// move is left. Used by the tests and the benchmarks.
#include <optional>
#include <string>

#include "RandomPlayer.h"
#include "board/Element.h"
#include "board/GameControl.h"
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

// `frame` runs one frame of the game.
template <class Frame>
HintRun PlayByHints(GameControl* gc, Frame frame, int maxMoves = 500) {
    HintRun run;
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
        std::optional<GameControl::FoundMove> move = gc->FindMove();
        if (!move) {
            run.stuck = "no move on a still board";
            break;
        }
        Element* e = gc->ElementAt(move->r, move->c);
        if (move->r2 >= 0) {
            gc->SwapElement(e, move->r2, move->c2);
        } else {
            engine::PointerEventData tap;
            e->OnPointerDown(tap);
            e->OnPointerUp(tap);
        }
        run.moves++;
        frame();
    }
    return run;
}

}  // namespace test
