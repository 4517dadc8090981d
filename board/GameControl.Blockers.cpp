// What the move loop asks of the blockers: which of them a match of a colour or an effect marks, what
// a propeller may aim at and how many hits a cell can still take, the immediate hit of one cell, and
// the blockers that the spawner and the goals look for. The hits themselves (levels, goals, looks) are
// the blocker hit code's.
#include <algorithm>

#include "board/BoardTiles.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "board/Obstacle.h"

namespace kind = obstacle_kind;

namespace {

// Whether a mark of colour `type` (0: an effect) reaches a single-cell blocker, and whether it flags
// the blocker itself (the rulers take a hit only when flagged). Where a kind takes effects only, or a
// match of one colour, it has to be decided here: the pending mark carries no source.
bool SmallTakes(Obstacle& o, int type, bool& flag) {
    flag = false;
    switch (o.m_kind) {
        case kind::Box:
            return type == 0 || o.MatchObs(type);
        case kind::Stone:
        case kind::Coffee:
            return type == 0;
        case kind::Ruler:
            flag = true;
            return true;
        case kind::SteelRuler:
            flag = true;
            return type == 0;
        case kind::Missile:
            return false;
        case kind::BubbleGun:
            return o.m_type == 1;  // a head; the body and corners are never hit
        default:
            return true;
    }
}

bool BigTakes(Obstacle& o, int type) {
    switch (o.m_kind) {
        case kind::Refrigerator:
        case kind::Firework:
        case kind::Lamp:
            // Asked only for a match: the fridge and the firework keep the colour that hit them.
            return type == 0 || o.MatchObs(type);
        case kind::Trunk:
            return type == 0;
        case kind::BasketBall:
            // Shut at 7: the first hit opens it and only an effect does that.
            return o.m_level == 7 ? type == 0 : o.m_level < 7;
        case kind::Alien:
            return o.m_level == 4 ? type == 0 : true;
        case kind::FlowerFruit:
            return o.m_level <= 4 ? type == 0 : true;
        default:
            return true;
    }
}

bool IsSmall(const Obstacle* o, int k) {
    return o && !o->m_bigObj && o->m_kind == k;
}

}  // namespace

// --- the hit filter's cage and blocker steps ---

void GameControl::MatchObstacleBlocker(int r, int c, int type) {
    if (!InBoard(r, c)) return;
    if (Cage* cage = Cage_Arr[r][c].Get()) {
        if (type == 0) cage->m_matching = true;  // only effects break cages
        return;
    }
    Obstacle* o = Obstacle_Arr[r][c].Get();
    if (!o) return;
    bool flag = false;
    if (o->m_bigObj ? !BigTakes(*o, type) : !SmallTakes(*o, type, flag)) return;
    ObsStatus_Arr[r][c] = 3;
    if (flag) o->m_matching = true;
}

// --- propellers ---

int GameControl::BlockerFlyHits(int r, int c) const {
    int n = 0;
    if (const Obstacle* o = Obstacle_Arr[r][c].Get(); o && !o->m_closing) n += o->m_level;
    if (const Floor* f = Floor_Arr[r][c].Get()) n += f->m_level;
    return n;
}

bool GameControl::NeedsHits(int r, int c) const {
    const bool left = FlyTarge_Arr[r][c] >= 1;
    if ((JamBg_Arr[r][c] && left) || (Roof_Arr[r][c] && left) || Cage_Arr[r][c]) return true;
    if (const Obstacle* o = Obstacle_Arr[r][c].Get()) {
        if (IsSmall(o, kind::Missile)) return false;  // a missile is only ever fired
        if (!o->m_closing && left && !IsBubbleGunPath(r, c)) return true;
    }
    if (Element* e = ElementAt(r, c);
        e && e->m_kind > 0 && e->m_kind != Element::bird && !e->m_closing && left)
        return true;
    return Floor_Arr[r][c] && left;
}

bool GameControl::IsBubbleGunPath(int r, int c) const {
    const Obstacle* o = Obstacle_Arr[r][c].Get();
    return IsSmall(o, kind::BubbleGun) && o->m_type > 1;
}

bool GameControl::CheckMagicBoxInBroad() const {
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (const Obstacle* o = Obstacle_Arr[r][c].Get(); IsSmall(o, kind::Magic) && !o->m_closing)
                return true;
    return false;
}

// --- floors ---

void GameControl::MarkFloor(int r, int c) {
    if (Floor* f = Floor_Arr[r][c].Get()) f->m_matching = true;
}

bool GameControl::FloorMarked(int r, int c) const {
    const Floor* f = Floor_Arr[r][c].Get();
    return f && f->m_matching;
}

// --- one cell at once ---

void GameControl::ClearBlocker(int r, int c) {
    Obstacle* o = Obstacle_Arr[r][c].Get();
    if (!o) return;
    if (o->m_bigObj) {
        ClearBigObstacle(r, c);
    } else {
        o->m_matching = true;  // a ruler takes a hit only when flagged
        ClearObstacle(r, c);
    }
}

// --- the spawner ---

int GameControl::GetWindowNum(int type) const {
    int n = 0;
    for (const auto& [id, window] : m_windowList)
        if (const CurtainWindow* w = window.Get(); w && !w->m_closed && !w->m_broken && w->GoalId() == type)
            n += std::max(w->m_curNum, 0);
    return n;
}
