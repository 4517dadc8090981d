// Missile sweeps and bubble guns. A fired missile sweeps its line one cell at a time and takes out
// whatever is in each cell, whatever its level; a hit bubble-gun head eats the next piece of its path,
// and two heads that meet fly to their goal.
#include <string>

#include "board/BoardTiles.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "board/Obstacle.h"
#include "board/ObstacleLayout.h"
#include "engine/Log.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr float kSweepStart = 0.18f;
constexpr float kSweepStep = 0.06f;

namespace kind = obstacle_kind;

// Where a sweep starts, how it steps and how many cells it takes.
struct SweepLine {
    int r, c, dr, dc, count;
};

// 1 up: the missile's column from its own cell to the top; 2 down: the whole column from the top; 3
// left: the whole row from the right edge; 4 right: its row from its own cell to the right edge.
SweepLine LineOf(int direction, int row, int col, int width, int height) {
    switch (direction) {
        case 1:
            return {row, col, 0, 1, height - col};
        case 2:
            return {row, height - 1, 0, -1, height};
        case 3:
            return {width - 1, col, -1, 0, width};
        case 4:
            return {row, col, 1, 0, width - row};
        default:
            return {row, col, 0, 0, 0};
    }
}
}  // namespace

// --- one cell ---

namespace {
// The sweep hits what any effect hits: nothing under a curtain window or off the playable cells.
bool SweepReaches(const GameControl& gc, int r, int c) {
    return gc.InBoard(r, c) && gc.Window_Arr[r][c] <= 0 && gc.ChessBoard_Arr[r][c] >= 0;
}
}  // namespace

void GameControl::MissileClear(int r, int c) {
    if (!SweepReaches(*this, r, c)) return;
    if (Cage* cage = Cage_Arr[r][c].Get()) {
        CageAction(r, c);
        Cage_Arr[r][c] = nullptr;
        engine::Destroy(cage->gameObject());
    }
    if (Element* e = ElementAt(r, c)) {
        e->m_jumping = false;
        if (e->m_kind == -1) {
            e->m_matching = true;
            DoSpecial(r, c);
            Element_Arr[r][c] = nullptr;
            engine::Destroy(e->gameObject());
        } else if (e->m_kind > 0) {
            e->m_level = 1;
            ClearElement(r, c);
        } else {
            e->StopMove();
            const int type = e->m_type;
            Element_Arr[r][c] = nullptr;
            CollectTarget(r, c, type, 0);
            BoxAction(r, c, type);
            engine::Destroy(e->gameObject());
        }
    } else if (Obstacle* o = Obstacle_Arr[r][c].Get()) {
        if (o->m_bigObj) {
            // Every level it has left, one hit at a time, while it is still on the board.
            engine::Ref<Obstacle> big(o);
            for (int hits = o->m_level; hits > 0 && big && Obstacle_Arr[r][c].Get() == big.Get(); --hits)
                ClearBigObstacle(r, c);
        } else if (o->m_kind == kind::Ruler || o->m_kind == kind::SteelRuler) {
            o->m_matching = true;
            ClearObstacle(r, c);
        } else if (o->m_kind != kind::Missile) {
            // Blockers whose level counts hits take their last one. A toaster, cookie box or coffee
            // machine is never lowered and a bubble-gun piece's level is its heading or shape: those
            // keep theirs and take one hit.
            if (o->m_kind != kind::Toaster && o->m_kind != kind::Coffee && o->m_kind != kind::BubbleGun)
                o->m_level = 1;
            ClearObstacle(r, c);
        }
    }
    if (Floor* floor = Floor_Arr[r][c].Get()) {
        floor->m_level = 1;
        ClearFloor(r, c);
    }
    if (Roof_Arr[r][c]) ClearRoofItem(r, c);
    if (JamBg_Arr[r][c]) {
        ClearJamBg(r, c);
        JihuoBorad();
    }
}

// --- whole lines ---

engine::Routine GameControl::MissileClearUp(int row, int col) {
    return MissileSweep(row, col, 1);
}
engine::Routine GameControl::MissileClearDown(int row, int col) {
    return MissileSweep(row, col, 2);
}
engine::Routine GameControl::MissileClearRight(int row, int col) {
    return MissileSweep(row, col, 3);
}
engine::Routine GameControl::MissileClearLeft(int row, int col) {
    return MissileSweep(row, col, 4);
}

void GameControl::FireMissile(int direction, int row, int col) {
    switch (direction) {
        case 1:
            StartCoroutine(MissileClearUp(row, col));
            break;
        case 2:
            StartCoroutine(MissileClearDown(row, col));
            break;
        case 3:
            StartCoroutine(MissileClearRight(row, col));
            break;
        case 4:
            StartCoroutine(MissileClearLeft(row, col));
            break;
        default:
            engine::Log::Warning("missile at (" + std::to_string(row) + ", " + std::to_string(col) +
                                 ") has no heading " + std::to_string(direction) + "; it does not sweep");
            break;
    }
}

engine::Routine GameControl::MissileSweep(int row, int col, int direction) {
    // The board may not end or close its move while the sweep runs; the routine owns the hold, so a
    // sweep stopped with its board gives it back too.
    BoardHold flight = Hold(HoldReason::Flight);
    engine::Ref<Obstacle> missile;
    if (InBoard(row, col))
        if (Obstacle* o = Obstacle_Arr[row][col].Get(); o && !o->m_bigObj && o->m_kind == kind::Missile)
            missile = o;
    const SweepLine line = LineOf(direction, row, col, m_row_InMap, m_col_InMap);
    co_await engine::WaitForSeconds(kSweepStart);
    if (direction == 1) {
        // What the upward sweep is about to take must not fall down into the cells it has passed.
        for (int i = 0; i < line.count; ++i) {
            const int r = line.r + line.dr * i, c = line.c + line.dc * i;
            if (!SweepReaches(*this, r, c)) continue;
            if (Element* e = ElementAt(r, c)) e->m_jumping = true;
        }
    }
    for (int i = 0; i < line.count; ++i) {
        MissileClear(line.r + line.dr * i, line.c + line.dc * i);
        co_await engine::WaitForSeconds(kSweepStep);
    }
    // The missile's art goes by itself; its two cells are free now.
    auto empty = [&](int r, int c) {
        if (InBoard(r, c) && Obstacle_Arr[r][c].Get() == missile.Get() && missile)
            Obstacle_Arr[r][c] = nullptr;
    };
    empty(row, col);
    if (auto lie = board::MissileLieOf(direction)) empty(row + lie->second.dr, col + lie->second.dc);
    // Given back first, so the clear pass closes the move and refills as a landing does.
    flight.Release();
    DoClear(true);
}

// --- bubble guns ---

namespace {
// The cell a head looks at by its heading.
bool NextCell(int heading, int r, int c, int& nr, int& nc) {
    auto step = board::GunStepOf(heading);
    if (!step) return false;
    nr = r + step->dr;
    nc = c + step->dc;
    return true;
}

BubbleGunObs* GunPiece(const GameControl& gc, int r, int c) {
    if (!gc.InBoard(r, c)) return nullptr;
    Obstacle* o = gc.Obstacle_Arr[r][c].Get();
    return o && !o->m_bigObj && o->m_kind == obstacle_kind::BubbleGun ? dynamic_cast<BubbleGunObs*>(o)
                                                                      : nullptr;
}
}  // namespace

void GameControl::BubbleGunMoveNext(int r, int c) {
    BubbleGunObs* head = GunPiece(*this, r, c);
    if (!head || head->m_type != 1 || head->m_closing) return;
    int nr = 0, nc = 0;
    if (!NextCell(head->m_level, r, c, nr, nc)) return;
    BubbleGunObs* next = GunPiece(*this, nr, nc);
    if (!next) {
        // A path that does not lead on: the head stays where it is.
        engine::Log::Warning("bubble gun head at (" + std::to_string(r) + ", " + std::to_string(c) +
                             ") has no path ahead");
        return;
    }
    if (next->m_type == 1) {
        // The other head is right ahead: they meet here.
        CheckBuubleGunEnd(r, c);
        return;
    }
    const int heading = head->m_level;
    if (next->m_type == 3) {
        head->m_level = board::GunTurnAt(heading, next->m_level);
        head->InitHead(true);
    }
    Obstacle_Arr[nr][nc] = nullptr;
    engine::Destroy(next->gameObject());
    BubbleAction(nr, nc);
    static const Vec3 moves[4] = {{0, -80, 0}, {0, 80, 0}, {80, 0, 0}, {-80, 0, 0}};
    engine::DOLocalMove(head->gameObject(), moves[heading - 1], 0.1f).SetRelative();
    Obstacle_Arr[nr][nc] = head;
    Obstacle_Arr[r][c] = nullptr;
    head->m_row = nr;
    head->m_col = nc;
    CheckBuubleGunEnd(nr, nc);
}

void GameControl::CheckBuubleGunEnd(int r, int c) {
    BubbleGunObs* head = GunPiece(*this, r, c);
    if (!head || head->m_type != 1 || head->m_closing) return;
    int nr = 0, nc = 0;
    if (!NextCell(head->m_level, r, c, nr, nc)) return;
    BubbleGunObs* other = GunPiece(*this, nr, nc);
    if (!other || other == head || other->m_type != 1 || other->m_closing) return;
    const int cells[2][2] = {{r, c}, {nr, nc}};
    BubbleGunObs* heads[2] = {head, other};
    for (int i = 0; i < 2; ++i) {
        heads[i]->m_closing = true;
        Obstacle_Arr[cells[i][0]][cells[i][1]] = nullptr;
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* go = heads[i]->gameObject();
        // Each head flies to the goal box as its own icon; with no goal to take it, it shrinks away.
        if (m_targetRoot) go->transform.SetParent(&m_targetRoot->transform, true);
        if (!CollectTarget(cells[i][0], cells[i][1], 49, go))
            engine::DOScale(go, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([go] {
                engine::Destroy(go);
            });
    }
}
