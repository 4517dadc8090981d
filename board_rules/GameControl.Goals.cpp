// Goal collection: the one entry through which whatever leaves the board asks to be credited, the two
// counts of each goal (the logical one that decides the win, lowered at once, and the shown one,
// lowered when the flying icon lands), the ticks, the wall counter, the event score popups and the
// win condition.
#include <algorithm>
#include <functional>
#include <string>

#include "board/Element.h"
#include "board/GameControl.h"
#include "board/Obstacle.h"
#include "board_rules/TargetItem.h"
#include "core/AudioManger.h"
#include "core/Global.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Goal ids whose collected thing sends an icon on the standard flight.
bool IsIconGoal(int type) {
    switch (type) {
        case 18:
        case 22:
        case 25:
        case 28:
        case 34:
        case 40:
            return true;
        default:
            return false;
    }
}

// The goal box of goal i, or null: the bar has four boxes.
engine::Image* GoalBox(const GameControl& gc, int i) {
    return i >= 0 && i < int(gc.m_targetBox.size()) ? gc.m_targetBox[size_t(i)].Get() : nullptr;
}

void ShowCount(GameControl& gc, int i) {
    if (i < 0 || i >= int(gc.m_targeText.size())) return;
    if (engine::Text* text = gc.m_targeText[size_t(i)].Get())
        text->text = std::to_string(gc.m_targetCounts2[size_t(i)]);
}

// An icon lands: the shown count follows by `step` and the tick shows when it reaches 0.
void Land(GameControl& gc, int i, int step, bool tickAtZero = true) {
    if (i < 0 || i >= int(gc.m_targetCounts2.size())) return;
    int& shown = gc.m_targetCounts2[size_t(i)];
    shown += step;
    if (shown < 0) shown = 0;  // a recounted goal can fall below icons still in the air
    ShowCount(gc, i);
    if (tickAtZero && step < 0 && shown == 0) gc.DaGouAction(i);
}

// Runs `landed` at once when goal i has no box to fly to.
template <class Fly>
void FlyOrLand(GameControl& gc, int i, GameObject* node, Fly fly, std::function<void()> landed) {
    engine::Image* box = GoalBox(gc, i);
    if (!node || !box) {
        if (node) engine::Destroy(node);
        landed();
        return;
    }
    fly(node, box->transform().position(), std::move(landed));
}

// The goal box shows the piece it asks for over its goal sprite; the flying icon carries it too, so
// the player sees the same thing leave the board and arrive.
void DressLikeBox(const GameControl& gc, int i, GameObject* icon) {
    engine::Image* box = GoalBox(gc, i);
    GameObject* piece = box ? box->gameObject()->Find("icon") : nullptr;
    auto* pieceImg = piece && piece->activeSelf() ? piece->GetComponent<engine::Image>() : nullptr;
    if (!icon || !pieceImg) return;
    GameObject* copy = GameObject::CreateUI("icon", icon);
    copy->transform.SetAnchorMin(piece->transform.anchorMin);
    copy->transform.SetAnchorMax(piece->transform.anchorMax);
    copy->transform.SetSizeDelta(piece->transform.sizeDelta);
    auto* img = copy->AddComponent<engine::Image>();
    img->sprite = pieceImg->sprite;
    img->raycastTarget = false;
}

std::function<void()> Landing(GameControl* gc, int i, GameObject* node, int step,
                              const char* sound = nullptr) {
    engine::Ref<GameControl> self(gc);
    engine::Ref<GameObject> icon(node);
    return [self, i, icon, step, sound] {
        if (icon) engine::Destroy(icon.Get());
        if (!self) return;
        Land(*self, i, step);
        if (sound) AudioManger::getInstance().PlaySound(sound);
    };
}

}  // namespace

// --- taking a credit ---

bool GameControl::CollectTarget(int r, int c, int type, int lv) {
    if (type < 6 || type == 51) {
        WindowCollect(r, c, type);
        MissileCollect(r, c, type);
    }
    if (Global::isBattleGame || m_targetNum <= 0) return false;
    const int open = std::min(
        {m_targetNum, int(m_collectTargets.size()), int(m_targetCounts.size()), int(m_targetCounts2.size())});
    int i = 0;
    auto icon = [&](Vec3 at) {
        GameObject* go = m_targetRoot ? goals::MakeIcon(m_targetRoot.Get(), type, at) : nullptr;
        DressLikeBox(*this, i, go);
        return go;
    };
    for (; i < open; ++i) {
        const int kind = m_collectTargets[size_t(i)].type;
        int& count = m_targetCounts[size_t(i)];
        if (kind != type) continue;
        const Vec3 cell = GetPoint(r, c);  // most cleared pieces are no goal's: no point for those
        if (type == 17) {
            count++;
            CoinCollect(i, r, c, icon(cell));
            return true;
        }
        if (count <= 0) continue;  // done: a later goal of the same id takes the credit
        count--;
        if (type <= 5 || IsIconGoal(type)) {
            BoxCollect(i, r, c, icon(cell), type <= 5 ? lv : 0);
        } else if (type == 9 || type == 41) {
            BoxCollect(i, r, c, icon(cell), 0);
            if (count == 0 && type == 9) SetToasterClose();
            if (count == 0 && type == 41) SetCoffeeClose();
        } else if (type == 33) {
            GameObject* cookie = icon(cell + Vec3{0, 20, 0});
            if (cookie) cookie->transform.SetLocalScale({0.4f, 0.4f, 0.4f});
            CookieCollect(i, r, c, cookie);
            if (count == 0) SetCookieBoxClose();
        } else if (type == 46) {
            GameObject* duck = icon(cell + Vec3{40, -40, 0});
            if (duck)
                if (auto* img = duck->GetComponent<engine::Image>()) img->SetNativeSize();
            BoxCollect(i, r, c, duck, 0);
        } else {
            BoxCollect(i, r, c, nullptr, 0);
        }
        return true;
    }
    return false;
}

bool GameControl::CollectTarget(int r, int c, int type, GameObject* node) {
    if (Global::isBattleGame || m_targetNum <= 0) return false;
    if (type != 18 && type != 31 && type != 49) return false;
    const int open = std::min(
        {m_targetNum, int(m_collectTargets.size()), int(m_targetCounts.size()), int(m_targetCounts2.size())});
    for (int i = 0; i < open; ++i) {
        int& count = m_targetCounts[size_t(i)];
        if (m_collectTargets[size_t(i)].type != type || count <= 0) continue;
        count--;
        if (type == 31)
            MonsterCollect(i, r, c, node);
        else
            BoxCollect(i, r, c, node, 0);
        return true;
    }
    return false;
}

// --- flights and landings ---

void GameControl::BoxCollect(int i, int r, int c, GameObject* node, int lv) {
    if (isMultiMap) {
        WallTargetCollect(r, c);
        if (node) engine::Destroy(node);
        return;
    }
    if (node) {
        FlyOrLand(
            *this, i, node,
            [&](GameObject* n, Vec3 goal, std::function<void()> landed) {
                GameObject* shadow = nullptr;
                auto* img = n->GetComponent<engine::Image>();
                if (img && m_targetRoot) {
                    // Drawn first, so it stays under the icon all the way.
                    shadow =
                        goals::MakeIcon(m_targetRoot.Get(), 0, n->transform.localPosition() - Vec3{0, 28, 0});
                    if (shadow) {
                        auto* copy = shadow->GetComponent<engine::Image>();
                        copy->sprite = img->sprite;
                        copy->color = {0, 0, 0, 0.16f};
                        shadow->transform.SetSizeDelta(n->transform.sizeDelta);
                        shadow->transform.SetLocalScale(n->transform.localScale);
                        shadow->SetSiblingIndex(n->siblingIndex());
                    }
                }
                goals::StandardFlight(n, goal, r, lv, shadow, std::move(landed));
            },
            Landing(this, i, node, -1));
    } else {
        const int kind = i < int(m_collectTargets.size()) ? m_collectTargets[size_t(i)].type : 0;
        // Grass and jam goals wait for their tick while something on the board can still spread more.
        bool mayGrow =
            ((kind == 7 || kind == 27) && CheckFlowerInBroad()) || (kind == 14 && CheckJellyInBroad());
        Land(*this, i, -1, !mayGrow);
    }
    if (i < int(m_targetCounts.size()) && m_targetCounts[size_t(i)] == 0 && CheckWin()) m_isWin = true;
}

void GameControl::CookieCollect(int i, int, int c, GameObject* node) {
    if (node) {
        node->SetActive(false);
        node->transform.SetLocalScale({0.4f, 0.4f, 0.4f});
        node->transform.SetLocalEulerAngles({0, 0, -90});
    }
    FlyOrLand(
        *this, i, node,
        [c](GameObject* n, Vec3 goal, std::function<void()> landed) {
            goals::CookieFlight(n, goal, c, std::move(landed));
        },
        Landing(this, i, node, -1));
}

void GameControl::CoinCollect(int i, int, int c, GameObject* node) {
    FlyOrLand(
        *this, i, node,
        [c](GameObject* n, Vec3 goal, std::function<void()> landed) {
            goals::CoinFlight(n, goal, c, std::move(landed));
        },
        Landing(this, i, node, +1, "coin_collect"));
}

void GameControl::MonsterCollect(int i, int, int c, GameObject* node) {
    FlyOrLand(
        *this, i, node,
        [c](GameObject* n, Vec3 goal, std::function<void()> landed) {
            goals::MonsterFlight(n, goal, c, std::move(landed));
        },
        Landing(this, i, node, -1));
    if (i < int(m_targetCounts.size()) && m_targetCounts[size_t(i)] == 0 && CheckWin()) m_isWin = true;
}

void GameControl::DaGouAction(int i) {
    if (i >= 0 && i < int(m_targeText.size()) && m_targeText[size_t(i)])
        m_targeText[size_t(i)]->gameObject()->SetActive(false);
    engine::Image* box = GoalBox(*this, i);
    if (GameObject* tick = box ? box->gameObject()->Find("Gou") : nullptr) Utils::PopScale(tick, 0, 1);
}

void GameControl::WallTargetCollect(int r, int c) {
    if (GameObject* trail = SpawnEffect("Trail_3", GetPoint(r, c), 0.8f)) {
        Utils::SetLiziScale(trail, m_screenScale() * 0.4f);
        if (wallLockText) engine::DOMove(trail, wallLockText->transform().position(), 0.5f);
    }
    wallLockNum--;
    if (wallLockText) wallLockText->text = std::to_string(wallLockNum);
}

// --- what is still on the board ---

bool GameControl::CheckFlowerInBroad() {
    // Flower pots among the pieces, grass tufts among the multi-cell blockers.
    for (int r = 0; r < m_row_InMap; ++r)
        for (int c = 0; c < m_col_InMap; ++c) {
            if (Element* e = ElementAt(r, c); e && e->m_kind == 6) return true;
            if (Obstacle* o = Obstacle_Arr[r][c].Get();
                o && o->m_bigObj && o->m_kind == obstacle_kind::GrassTuft)
                return true;
        }
    return false;
}

bool GameControl::CheckJellyInBroad() {
    for (int r = 0; r < m_row_InMap; ++r)
        for (int c = 0; c < m_col_InMap; ++c)
            if (Element* e = ElementAt(r, c); e && e->m_kind == 12) return true;
    return false;
}

// Curtain windows, missiles and the blockers that close with their goal are fed and closed in
// GameControl.BlockerGoals.cpp.

void GameControl::UpdateCactusTarget() {
    // A finished level keeps its goals closed.
    if (m_isFinish) return;
    const int open = std::min(
        {m_targetNum, int(m_collectTargets.size()), int(m_targetCounts.size()), int(m_targetCounts2.size())});
    for (int i = 0; i < open; ++i) {
        if (m_collectTargets[size_t(i)].type != 44) continue;
        m_targetCounts[size_t(i)]++;
        m_targetCounts2[size_t(i)]++;
        ShowCount(*this, i);
        // A goal ticked off by its last hit is open again: the count comes back in place of the tick.
        engine::Text* text = i < int(m_targeText.size()) ? m_targeText[size_t(i)].Get() : nullptr;
        if (text && !text->gameObject()->activeSelf()) {
            text->gameObject()->SetActive(true);
            engine::Image* box = GoalBox(*this, i);
            if (GameObject* tick = box ? box->gameObject()->Find("Gou") : nullptr) tick->SetActive(false);
        }
    }
}

// --- the win condition ---

bool GameControl::CheckWin() {
    if (!m_isFinish) {
        const size_t open = std::min(m_collectTargets.size(), m_targetCounts.size());
        for (size_t i = 0; i < open; ++i) {
            // A coin level ends with its moves; goals behind the coin goal are not read.
            if (m_collectTargets[i].type == 17) return m_moveNum <= 0;
            // The wall marker counts the parts; nothing collects it.
            if (m_collectTargets[i].type == 53) continue;
            if (m_targetCounts[i] > 0) return false;
        }
        m_isFinish = true;
        m_touchEnble = false;
    }
    return m_flyNum <= 0 && !m_clearing;
}

bool GameControl::CheckWin2() {
    if (Global::isBattleGame) return false;
    const size_t open = std::min(m_collectTargets.size(), m_targetCounts2.size());
    for (size_t i = 0; i < open; ++i) {
        if (m_collectTargets[i].type == 17) return m_moveNum <= 0;
        if (m_targetCounts2[i] > 0) return false;
    }
    return m_flyNum <= 0 && !m_clearing;
}

bool GameControl::CheckLose() {
    return m_moveNum <= 0 && m_flyNum <= 0 && !m_clearing;
}

// --- event score popups ---

namespace {
void ScorePopup(GameControl& gc, const char* resource, int r, int c, int num) {
    if (!gc.m_actionRoot) return;
    GameObject* go = engine::Resources::Instantiate(resource, gc.m_actionRoot.Get());
    if (!go) return;
    Vec3 at = gc.GetPoint(r, c) + Vec3{0, 20, 0};
    go->transform.SetLocalPosition(at);
    if (auto* text = go->GetComponentInChildren<engine::Text>()) text->text = std::to_string(num);
    Utils::DoFade(go->GetComponent<engine::CanvasGroup>(), 1, 0, 0.6f, 0.3f);
    engine::Ref<GameObject> popup(go);
    engine::DOLocalMoveY(go, at.y + 60, 1).OnComplete([popup] {
        if (popup) engine::Destroy(popup.Get());
    });
}
}  // namespace

void GameControl::BookAction(int r, int c, int num) {
    ScorePopup(*this, "game_prefabs/bookPrefab", r, c, num);
}

void GameControl::DroneAction(int r, int c, int num) {
    ScorePopup(*this, "game_prefabs/dronekPrefab", r, c, num);
}
