// The goals that feed or close blockers: pieces flying into curtain windows and missiles (a window
// folds away and frees its cells when its count is met, a missile fires), and the toasters, cookie
// boxes and coffee machines that close or go once their goal is done.
#include <memory>
#include <string>

#include "board/Element.h"
#include "board/GameControl.h"
#include "board/Obstacle.h"
#include "board/ObstacleLayout.h"
#include "board_rules/TargetItem.h"
#include "core/AudioManger.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr float kWindowFoldWait = 0.5f;
constexpr float kWindowFold = 0.4f;
constexpr float kCloseWithGoal = 1.0f;

// The last piece sent to a missile landed before the others: the board stays held until they are in
// (the missile has fired and its sweep holds the board) or the missile is gone.
engine::Routine HoldUntilLaunch(engine::Ref<GameControl> gc, engine::Ref<MissileObs> missile,
                                std::shared_ptr<GameControl::BoardHold> hold) {
    co_await engine::WaitUntil([&missile] { return !missile || missile->m_num <= 0; });
    hold->Release();
    if (gc) gc->FlightLanded();
}
}  // namespace

// --- curtain windows ---

void GameControl::WindowCollect(int r, int c, int type) {
    for (auto& [id, ref] : m_windowList) {
        CurtainWindow* window = ref.Get();
        if (!window || window->m_closed || window->GoalId() != type || window->m_curNum <= 0) continue;
        window->m_curNum--;
        GameObject* icon = m_targetRoot ? goals::MakeIcon(m_targetRoot.Get(), type, GetPoint(r, c)) : nullptr;
        engine::Ref<GameControl> self(this);
        engine::Ref<CurtainWindow> target(window);
        engine::Ref<GameObject> iconRef(icon);
        auto landed = [self, target, iconRef, windowId = id] {
            if (iconRef) engine::Destroy(iconRef.Get());
            CurtainWindow* w = target.Get();
            if (!self || !w) return;
            AudioManger::getInstance().PlaySoundAndHit("collect1");
            w->SetTarget();
            if (w->m_num != 0 || w->m_closed) return;
            // Met: it takes nothing more, and folds up to free its cells.
            w->m_closed = true;
            GameControl* gc = self.Get();
            engine::DelayedCall(
                kWindowFoldWait, [] { AudioManger::getInstance().PlaySoundAndHit("window"); }, gc);
            Vec3 folded = w->transform().localScale;
            folded.y = 0;
            engine::DOScale(&w->transform(), folded, kWindowFold)
                .SetDelay(kWindowFoldWait)
                .OnComplete([self, target, windowId] {
                    if (target) target->gameObject()->SetActive(false);
                    if (self) self->ResetWindow(windowId);
                });
        };
        if (icon && window->m_lockObj)
            goals::WindowFlight(icon, window->m_lockObj->transform.position(), landed);
        else
            landed();
        return;
    }
}

void GameControl::ResetWindow(int id) {
    if (id <= 0) return;
    for (int r = 0; r < m_row_InMap; ++r)
        for (int c = 0; c < m_col_InMap; ++c)
            if (Window_Arr[r][c] == id) Window_Arr[r][c] = 0;
    if (CheckHasFill()) FillBox();
}

// --- missiles ---

void GameControl::MissileCollect(int r, int c, int type) {
    for (auto& ref : m_missileList) {
        MissileObs* missile = ref.Get();
        if (!missile || missile->m_type != type || missile->m_curNum <= 0) continue;
        missile->m_curNum--;
        // The last piece on its way holds the board until the missile has fired and swept.
        std::shared_ptr<BoardHold> launch;
        if (missile->m_curNum == 0) launch = std::make_shared<BoardHold>(Hold(HoldReason::Flight));
        GameObject* icon = m_targetRoot ? goals::MakeIcon(m_targetRoot.Get(), type, GetPoint(r, c)) : nullptr;
        Vec3 landing = missile->transform().localPosition();
        switch (missile->m_direction) {
            case 2:
                landing += Vec3{0, -42, 0};
                break;
            case 3:
                landing += Vec3{-48, 0, 0};
                break;
            case 4:
                landing += Vec3{48, 0, 0};
                break;
            default:
                landing += Vec3{0, 42, 0};
                break;
        }
        engine::Ref<GameControl> self(this);
        engine::Ref<MissileObs> target(missile);
        engine::Ref<GameObject> iconRef(icon);
        auto landed = [self, target, iconRef, launch] {
            if (iconRef) engine::Destroy(iconRef.Get());
            MissileObs* m = target.Get();
            if (self && m) {
                m->SetTarget();
                // Whichever piece lands last fires it: the last one sent may overtake the others.
                if (m->m_num == 0) {
                    m->DoMissile();
                    // The sweep takes its own hold before the launch's is given back.
                    self->FireMissile(m->m_direction, m->m_row, m->m_col);
                }
            }
            if (!launch || !self) return;
            if (m && m->m_num > 0) {
                self->StartCoroutine(HoldUntilLaunch(self, target, launch));
                return;
            }
            launch->Release();
            // Fired, its sweep holds the board now; a missile gone before it could fire hands the
            // board back here.
            self->FlightLanded();
        };
        if (icon)
            goals::MissileFlight(icon, landing, landed);
        else
            landed();
        return;
    }
}

// --- blockers that close with their goal ---

void GameControl::SetToasterClose() {
    After(kCloseWithGoal, BoardPhase::EffectEnd, [this] {
        for (int r = 0; r < m_row_InMap; ++r)
            for (int c = 0; c < m_col_InMap; ++c) {
                Obstacle* o = Obstacle_Arr[r][c].Get();
                if (!o || o->m_bigObj || o->m_kind != obstacle_kind::Toaster || o->m_type != 1 ||
                    o->m_closing)
                    continue;
                if (auto* toaster = dynamic_cast<LittleObstacle*>(o)) toaster->CloseToaster();
            }
    });
}

namespace {
bool IsSmall(const Obstacle* o, int kind, int type) {
    return o && !o->m_bigObj && o->m_kind == kind && o->m_type == type;
}
}  // namespace

void GameControl::SetCookieBoxClose() {
    After(kCloseWithGoal, BoardPhase::EffectEnd, Hold(HoldReason::Fill), [this] {
        for (int r = 0; r < m_row_InMap; ++r)
            for (int c = 0; c < m_col_InMap; ++c) {
                Obstacle* o = Obstacle_Arr[r][c].Get();
                if (!IsSmall(o, obstacle_kind::Toaster, 2)) continue;
                CandyVanAction(r, c);
                Obstacle_Arr[r][c] = nullptr;
                engine::Destroy(o->gameObject());
            }
        FillBox();
    });
}

void GameControl::SetCoffeeClose() {
    After(kCloseWithGoal, BoardPhase::EffectEnd, Hold(HoldReason::Fill), [this] {
        for (int r = 0; r < m_row_InMap; ++r)
            for (int c = 0; c < m_col_InMap; ++c) {
                Obstacle* o = Obstacle_Arr[r][c].Get();
                if (!IsSmall(o, obstacle_kind::Coffee, 1)) continue;
                CandyVanAction(r, c);
                Obstacle_Arr[r][c] = nullptr;
                engine::Destroy(o->gameObject());
            }
        FillBox();
    });
}
