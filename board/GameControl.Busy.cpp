// The board's busy state: holds taken and given back by reason over the move loop's counters and
// flags, the one answer to "is the board still", the spending of a move, and the --debug log of the
// loop's phases.
#include <cstdio>
#include <string>

#include "board/Element.h"
#include "board/GameControl.h"
#include "core/DebugMgr.h"
#include "core/Global.h"

namespace {
const char* PhaseName(GameControl::BoardPhase p) {
    using P = GameControl::BoardPhase;
    switch (p) {
        case P::Swap:
            return "Swap";
        case P::Refused:
            return "Refused";
        case P::Pass:
            return "Pass";
        case P::Closing:
            return "Closing";
        case P::Settle:
            return "Settle";
        case P::Landing:
            return "Landing";
        case P::EffectEnd:
            return "EffectEnd";
        case P::Shuffle:
            return "Shuffle";
    }
    return "?";
}
}  // namespace

void GameControl::TakeHold(HoldReason why) {
    switch (why) {
        case HoldReason::Move:
            m_movesToClose++;
            m_game_swaping = true;
            break;
        case HoldReason::Closing:
            m_closingsDue++;
            break;
        case HoldReason::Fill:
            m_fillNum++;
            break;
        case HoldReason::Flight:
            m_flyNum++;
            break;
        case HoldReason::Effect:
            m_colorEffects++;
            m_color_matching = true;
            break;
    }
}

void GameControl::ReleaseHold(HoldReason why) {
    // A count never goes below zero: a hold given back twice is a fault of its own, not a new hold.
    switch (why) {
        case HoldReason::Move:
            if (m_movesToClose > 0) m_movesToClose--;
            m_game_swaping = m_movesToClose > 0;
            break;
        case HoldReason::Closing:
            if (m_closingsDue > 0) m_closingsDue--;
            break;
        case HoldReason::Fill:
            if (m_fillNum > 0) m_fillNum--;
            break;
        case HoldReason::Flight:
            if (m_flyNum > 0) m_flyNum--;
            break;
        case HoldReason::Effect:
            if (m_colorEffects > 0) m_colorEffects--;
            m_color_matching = m_colorEffects > 0;
            break;
    }
}

int GameControl::Holds(HoldReason why) const {
    switch (why) {
        case HoldReason::Move:
            return m_movesToClose > 0 ? m_movesToClose : int(m_game_swaping);
        case HoldReason::Closing:
            return m_closingsDue;
        case HoldReason::Fill:
            return m_fillNum;
        case HoldReason::Flight:
            return m_flyNum;
        case HoldReason::Effect:
            return m_colorEffects > 0 ? m_colorEffects : int(m_color_matching);
    }
    return 0;
}

bool GameControl::IsSettled() const {
    if (m_clearing || m_game_swaping || m_movesToClose > 0 || m_closingsDue > 0 || m_fillNum > 0 ||
        m_flyNum > 0 || ColorMatching())
        return false;
    // Only reached once the counters are at rest, so the scan costs nothing while the board is busy.
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (Element* e = ElementAt(r, c); e && (e->m_falling || e->m_swaping)) return false;
    return true;
}

std::string GameControl::BusyDump() const {
    std::string out = "move " + std::to_string(Holds(HoldReason::Move)) + ", closing " +
                      std::to_string(Holds(HoldReason::Closing)) + ", fill " +
                      std::to_string(Holds(HoldReason::Fill)) + ", flight " +
                      std::to_string(Holds(HoldReason::Flight)) + ", effect " +
                      std::to_string(Holds(HoldReason::Effect));
    if (m_closingsHeld > 0) out += ", closings held " + std::to_string(m_closingsHeld);
    if (m_clearing) out += ", clearing";
    out += m_touchEnble ? ", input on" : ", input off";
    return out;
}

void GameControl::LogPhase(BoardPhase next, float seconds) const {
    char after[32];
    std::snprintf(after, sizeof after, " in %.2f s (", double(seconds));
    MyFramework::DebugMgr::Log("board: " + std::string(PhaseName(next)) + after + BusyDump() + ")");
}

void GameControl::SpendMove(MoveKind kind) {
    // The test player's swaps are free, so it can play a level through; its taps are counted.
    if (kind == MoveKind::Tap || !Global::isOpenAutoTestMode) m_moveNum--;
    InitFlyTarget();
    SetMove();
    // A swap's move was opened when the drag was accepted; a tap opens its move now. Each open move
    // is closed by its own closing step, so moves that overlap each send their end-of-move events.
    if (kind == MoveKind::Tap) TakeHold(HoldReason::Move);
    // Start boosters still to place keep input shut; the first levels keep it shut while a swap
    // resolves with many moves left.
    if (bringCount > 0 || (kind == MoveKind::Swap && Global::curLevel <= 5 && m_moveNum >= 19))
        m_touchEnble = false;
}
