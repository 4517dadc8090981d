// The covers over and under the pieces: one hit on a floor, a cage, a roof or jam; the spreading grass
// counted for its goal; the grass, pink grass and jam that blockers lay when they go, with the goals
// recounted after them; and the outlines and roof edges redrawn when covers change.
#include <cstring>
#include <string>

#include "board/BoardTiles.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "board/MapGround.h"
#include "board/Obstacle.h"
#include "core/AudioManger.h"
#include "engine/Log.h"
#include "engine/Tween.h"

using engine::GameObject;

namespace {
// Blocker kinds of the single-cell family that matter to the covers.
constexpr int kBoxKind = 0, kToasterKind = 1, kStoneKind = 2, kMagicBoxKind = 4, kCarrotPotKind = 9;

Obstacle* SingleCellBlocker(const GameControl& gc, int r, int c) {
    Obstacle* o = gc.Obstacle_Arr[r][c].Get();
    return o && !o->m_bigObj ? o : nullptr;
}

// Grass takes a playable cell unless a toaster or cookie box, a magic box or a carrot pot stands on it.
bool GrassMayLie(const GameControl& gc, int r, int c) {
    if (!gc.InBoard(r, c) || gc.ChessBoard_Arr[r][c] != 0) return false;
    Obstacle* o = SingleCellBlocker(gc, r, c);
    return !o || (o->m_kind != kToasterKind && o->m_kind != kMagicBoxKind && o->m_kind != kCarrotPotKind);
}

// Jam takes a playable cell with no blocker but a box or a stone.
bool JamMayLie(const GameControl& gc, int r, int c) {
    if (!gc.InBoard(r, c) || gc.ChessBoard_Arr[r][c] != 0) return false;
    Obstacle* o = gc.Obstacle_Arr[r][c].Get();
    return !o || (!o->m_bigObj && (o->m_kind == kBoxKind || o->m_kind == kStoneKind));
}

// A new floor tile at (r, c) from the floor template; null (logged) without one.
Floor* NewFloor(GameControl& gc, int r, int c) {
    GameObject* go = gc.m_floor ? gc.m_floor(gc.m_floorRoot.Get()) : nullptr;
    Floor* f = go ? go->GetComponent<Floor>() : nullptr;
    if (!f) {
        if (go) engine::Destroy(go);
        engine::Log::Error("GameControl: no floor template, the grass at (" + std::to_string(r) + ", " +
                           std::to_string(c) + ") is left out");
        return nullptr;
    }
    go->transform.SetLocalPosition(gc.GetPoint(r, c));
    gc.Floor_Arr[r][c] = f;
    return f;
}

// Grass of level 2 on an eligible cell: a new tile or the one there, popping in either way.
void LayGrass(GameControl& gc, int r, int c) {
    if (!GrassMayLie(gc, r, c)) return;
    Floor* f = gc.Floor_Arr[r][c].Get();
    if (!f) f = NewFloor(gc, r, c);
    if (!f) return;
    f->InitGrass(2);
    f->ShowGrass();
}

void ShowGoalCount(GameControl& gc, size_t i, int n) {
    if (i < gc.m_targetCounts.size()) gc.m_targetCounts[i] = n;
    if (i < gc.m_targetCounts2.size()) gc.m_targetCounts2[i] = n;
    if (i < gc.m_targeText.size())
        if (engine::Text* text = gc.m_targeText[i].Get()) text->text = std::to_string(n);
}
}  // namespace

// --- hits ---

void GameControl::ClearFloor(int r, int c) {
    if (!InBoard(r, c)) return;
    Floor* f = Floor_Arr[r][c].Get();
    if (!f) return;
    // A tile at 2 is broken only by an effect on its own cell, not by the piece on it going in a run.
    if (f->m_type == 3 && f->m_level == 2 && !f->m_matching) return;
    f->m_matching = false;
    f->m_level--;
    AudioManger::getInstance().PlaySound("match_grass");
    if (f->m_level > 0) {
        if (f->m_type == 3) {
            f->InitFloor(f->m_level);
        } else {
            f->InitGrass(f->m_level);
            GrassAction5(r, c);
        }
        return;
    }
    if (f->m_type == 3) {
        CollectTarget(r, c, 50, 0);
    } else if (f->m_type == 2) {
        GrassPurpleAction(r, c);
        CollectTarget(r, c, 27, 0);
    } else {
        GrassAction4(r, c);
        CollectTarget(r, c, 7, 0);
    }
    Floor_Arr[r][c] = nullptr;
    GameObject* go = f->gameObject();
    engine::DOScale(go, 0.0f, 0.1f).OnComplete([go] { engine::Destroy(go); });
}

void GameControl::ClearCage(int r, int c) {
    if (!InBoard(r, c)) return;
    Cage* cage = Cage_Arr[r][c].Get();
    if (!cage) return;
    cage->m_matching = false;
    cage->m_level--;
    CageAction(r, c);
    if (cage->m_level > 0) {
        cage->DoCage();
        return;
    }
    Cage_Arr[r][c] = nullptr;
    engine::Destroy(cage->gameObject());
}

void GameControl::ClearRoofItem(int r, int c) {
    if (!InBoard(r, c)) return;
    if (Roof_Arr[r][c]) {
        Roof_Arr[r][c] = false;
        CollectTarget(r, c, 38, 0);
        RoofAction(r, c);
        if (GameObject* tile = m_roofObjs[r][c].Get()) engine::Destroy(tile);
        m_roofObjs[r][c] = nullptr;
        ResetRoofItem(r + 1, c);
        ResetRoofItem(r - 1, c);
        ResetRoofItem(r, c + 1);
        ResetRoofItem(r, c - 1);
    }
    ObsStatus_Arr[r][c] = 1;
}

void GameControl::ClearJamBg(int r, int c) {
    if (!InBoard(r, c)) return;
    if (JamBg_Arr[r][c]) {
        CollectTarget(r, c, 14, 0);
        JamBg_Arr[r][c] = false;
        JamBgAction(r, c);
    }
    ObsStatus_Arr[r][c] = 1;
}

void GameControl::DoGrass() {
    // Every clear pass asks; most boards have no spreading grass at all, and one look says so.
    static_assert(sizeof(GrassBg_Arr) == sizeof(bool) * board::kMaxWidth * board::kMaxHeight);
    if (!std::memchr(GrassBg_Arr.data(), true, sizeof(GrassBg_Arr))) return;
    bool changed = false;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (!GrassBg_Arr[r][c] || GrassSp_Arr[r][c] || ChessBoard_Arr[r][c] != 0 || Cage_Arr[r][c])
                continue;
            GrassSp_Arr[r][c] = true;
            CollectTarget(r, c, 42, 0);
            changed = true;
        }
    if (changed) JihuoGrassBorad();
}

// --- outlines and roof edges ---

void GameControl::JihuoBorad() {
    if (!m_jamGround) return;
    m_jamGround->gameObject()->SetActive(true);
    m_jamGround->InitGrassData(Row_InMap(), Col_InMap());
    m_jamGround->JihuoBorad(Row_InMap(), Col_InMap(), JamBg_Arr);
}

void GameControl::JihuoGrassBorad() {
    if (!m_grassGround) return;
    m_grassGround->gameObject()->SetActive(true);
    m_grassGround->InitGrassData(Row_InMap(), Col_InMap());
    m_grassGround->JihuoBorad(Row_InMap(), Col_InMap(), GrassBg_Arr);
}

void GameControl::ResetRoofItem(int r, int c) {
    if (!InBoard(r, c) || !Roof_Arr[r][c]) return;
    GameObject* tile = m_roofObjs[r][c].Get();
    RoofItem* item = tile ? tile->GetComponent<RoofItem>() : nullptr;
    if (!item) return;
    auto roof = [this](int x, int y) { return InBoard(x, y) && Roof_Arr[x][y]; };
    item->Init(roof(r, c + 1), roof(r, c - 1), roof(r + 1, c), roof(r - 1, c));
}

// --- covers laid by blockers that go ---

void GameControl::CreateGrassBg(int r, int c) {
    // The tuft's 2 x 2 and one cell around it.
    for (int y = c - 2; y <= c + 1; ++y)
        for (int x = r - 1; x <= r + 2; ++x) LayGrass(*this, x, y);
}

void GameControl::CreatePinkGrassBg(int r, int c) {
    for (int y = c - 1; y <= c + 1; ++y)
        for (int x = r - 1; x <= r + 1; ++x) {
            if (!GrassMayLie(*this, x, y)) continue;
            if (Floor* f = Floor_Arr[x][y].Get()) {
                f->InitPinkGrass();
            } else if (Floor* made = NewFloor(*this, x, y)) {
                made->InitPinkGrass();
                made->ShowGrass();
            }
        }
}

void GameControl::CreateGrassItem(int r, int c) {
    LayGrass(*this, r, c);
}

void GameControl::UpdateGrassBgTarget() {
    // Both floor goals take the number of floor tiles of every type.
    int n = 0;
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) n += Floor_Arr[r][c] ? 1 : 0;
    for (size_t i = 0; i < m_collectTargets.size(); ++i)
        if (m_collectTargets[i].type == 7 || m_collectTargets[i].type == 27) ShowGoalCount(*this, i, n);
}

void GameControl::CreateJamBg(int r, int c) {
    for (int y = c - 1; y <= c + 1; ++y)
        for (int x = r - 1; x <= r + 1; ++x)
            if (JamMayLie(*this, x, y)) JamBg_Arr[x][y] = true;
    JihuoBorad();
}

void GameControl::UpdateJamBgTarget() {
    int n = 0;
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) n += JamBg_Arr[r][c] ? 1 : 0;
    for (size_t i = 0; i < m_collectTargets.size(); ++i)
        if (m_collectTargets[i].type == 14) ShowGoalCount(*this, i, n);
}
