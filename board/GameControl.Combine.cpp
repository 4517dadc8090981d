// Two specials swapped together, or a colour ball swapped with a plain piece, play one effect of
// their own instead of firing one by one: which pair makes what, and the effects themselves. Each
// effect ends with input back on and a clear pass that carries the move to its end.
#include <memory>

#include "board/Element.h"
#include "board/GameControl.h"
#include "core/ABManager.h"
#include "core/AudioManger.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/ui/UiTween.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {
constexpr float kBallBallWait = 2.5f;
constexpr float kBombColWait = 0.6f;
constexpr float kBombBombWait = 1.0f;
constexpr float kTrailTime = 0.36f;

bool IsRocket(SpecialType s) {
    return s == SpecialType::Row_Clear || s == SpecialType::Col_Clear;
}

// The pair goes into the effect: no longer specials, out of sight; the clear pass removes them once
// the effect hits their cells.
void Hide(Element* e) {
    e->m_specialType = SpecialType::No_Clear;
    e->gameObject()->SetActive(false);
}

// The ball has become the effect's source: it fires no more and goes with the first pass.
void Spend(Element* ball) {
    ball->m_specialType = SpecialType::No_Clear;
    ball->m_matching = true;
}

void DestroyFx(const Ref<GameObject>& fx, float after = 0) {
    if (fx) engine::Destroy(fx.Get(), after);
}

void PlayOnce(GameObject* fx, const char* animation) {
    if (!fx) return;
    if (auto* skel = fx->GetComponentInChildren<engine::SkeletonAnimation>(true))
        skel->state.SetAnimation(0, animation, false);
}

bool DroneTask() {
    return Global::isOpenBooks && SaveManager::Instance().GetBookData().taskType == BookData::TaskType::drone;
}
}  // namespace

// --- holding the board while an effect runs ---

void GameControl::HoldColorMatching() {
    TakeHold(HoldReason::Effect);
}

void GameControl::ReleaseColorMatching() {
    ReleaseHold(HoldReason::Effect);
}

// --- which pair makes what ---

bool GameControl::IsCombination(const Element* box1, const Element* box2) {
    if (!box1 || !box2) return false;
    using S = SpecialType;
    const S s1 = box1->m_specialType, s2 = box2->m_specialType;
    // A ball goes with any special or a plain piece; two other specials go together.
    if (s1 == S::Color_Clear) return s2 != S::No_Clear || box2->m_kind == 0;
    if (s2 == S::Color_Clear) return s1 != S::No_Clear || box1->m_kind == 0;
    return s1 != S::No_Clear && s2 != S::No_Clear;
}

bool GameControl::MatchSuper(Element* box1, Element* box2) {
    if (!box1 || !box2) return false;
    const int r1 = box1->m_row, c1 = box1->m_col, r2 = box2->m_row, c2 = box2->m_col;
    // Grass spreads between the swapped cells whatever the pair does.
    if (GrassBg_Arr[r1][c1] && !GrassBg_Arr[r2][c2]) {
        SetGrassBg(r2, c2);
        DoGrass();
    }
    if (!GrassBg_Arr[r1][c1] && GrassBg_Arr[r2][c2]) {
        SetGrassBg(r1, c1);
        DoGrass();
    }
    if (!IsCombination(box1, box2)) return false;

    using S = SpecialType;
    const S s1 = box1->m_specialType, s2 = box2->m_specialType;
    // A ball with a partner: the effect stands on the ball's cell whichever piece was dragged.
    auto withBall = [&](Element* ball, Element* other) {
        const int r = ball->m_row, c = ball->m_col;
        const S so = other->m_specialType;
        if (so == S::Color_Clear) {
            Hide(box1);
            Hide(box2);
            MatchAll(r1, c1, r2, c2);
            return true;
        }
        if (IsRocket(so) || so == S::Area_Clear || so == S::Fly_Clear) {
            Spend(ball);
            other->m_matching = true;
            if (so == S::Area_Clear) {
                MatchColorArea(r, c);
            } else if (so == S::Fly_Clear) {
                other->m_coloring = true;
                MatchColorFly(r, c);
            } else {
                MatchColorCol(r, c);
            }
            return true;
        }
        if (so == S::No_Clear && other->m_kind == 0) {
            Spend(ball);
            MatchColor(r, c, other->m_type);
            return true;
        }
        return false;  // an egg, a coin or a blocker beside a ball
    };
    if (s1 == S::Color_Clear) return withBall(box1, box2);
    if (s2 == S::Color_Clear) return withBall(box2, box1);

    // The rest centre on the dragged piece's new cell.
    const int r = r1, c = c1;
    if (s1 == S::No_Clear || s2 == S::No_Clear) return false;  // a special fires alone
    if (s1 == S::Fly_Clear || s2 == S::Fly_Clear) {
        const S cargo = s1 == S::Fly_Clear ? s2 : s1;
        Hide(box1);
        Hide(box2);
        switch (cargo) {
            case S::Row_Clear:
                FlyRow(r, c);
                break;
            case S::Col_Clear:
                FlyCol(r, c);
                break;
            case S::Area_Clear:
                FlyArea(r, c);
                break;
            default:
                box1->m_matching = box2->m_matching = true;
                FlyFly(r, c);
                break;
        }
        return true;
    }
    Hide(box1);
    Hide(box2);
    if (s1 == S::Area_Clear && s2 == S::Area_Clear)
        MatchBombBomb(r, c);
    else if (s1 == S::Area_Clear || s2 == S::Area_Clear)
        MatchBombCol(r, c);
    else
        MatchColRow(r, c, true);
    return true;
}

// --- colour ball + colour ball ---

void GameControl::MatchAll(int r, int c, int r2, int c2) {
    AudioManger::getInstance().PlaySound("color_color");
    // Nothing of this move may close while the board waits for the blast.
    HoldColorMatching();
    Ref<GameObject> panel;
    if (auto fx = ABManager::Instance().GetBundle("effect"); fx && Global::UIRoot)
        panel = fx->Instantiate("EffPanel", Global::UIRoot.Get());
    Ref<engine::Image> shade = panel ? panel->GetComponentInChildren<engine::Image>(true) : nullptr;
    if (shade) engine::DOFade(shade.Get(), 0.36f, 0.3f);
    const Vec3 mid = (GetPoint(r, c) + GetPoint(r2, c2)) * 0.5f;
    Ref<GameObject> boost = BoardEffect("DoubleBooster01", m_actionRoot.Get(), mid);
    Ref<GameObject> spine = BoardEffect("colorSpine", m_actionRoot.Get(), mid);
    PlayOnce(spine.Get(), "two");
    After(kBallBallWait, BoardPhase::EffectEnd, [this, r, c, mid, panel, shade, boost, spine] {
        if (shade) {
            engine::DOFade(shade.Get(), 0, 0.3f);
            DestroyFx(panel, 0.3f);
        } else {
            DestroyFx(panel);
        }
        DestroyFx(boost);
        DestroyFx(spine);
        MatchTowerAll();
        SpawnEffect("DoubleBosster02", mid, 2);
        const bool grass = GrassBg_Arr[r][c];
        for (int y = 0; y < Col_InMap(); ++y)
            for (int x = 0; x < Row_InMap(); ++x) {
                MarkAvail(x, y);
                if (grass) SetGrassBg(x, y);
            }
        InputAfterEffect();
        ReleaseColorMatching();
        DoClear(true);
    });
}

// --- colour ball + rocket, bomb or propeller ---

void GameControl::MatchColorCol(int r, int c) {
    ColorCombine(r, c, SpecialType::Row_Clear);
}

void GameControl::MatchColorFly(int r, int c) {
    ColorCombine(r, c, SpecialType::Fly_Clear);
}

namespace {
// The plain pieces of one colour that a ball's effect takes, in board order. Pieces another effect
// has already taken stay with it.
std::vector<Element*> TakeColour(GameControl& gc, int type) {
    std::vector<Element*> out;
    if (type <= 0) return out;
    for (int x = 0; x < gc.Row_InMap(); ++x)
        for (int y = 0; y < gc.Col_InMap(); ++y) {
            if (gc.Window_Arr[x][y] != 0 || gc.JamBg_Arr[x][y] || gc.Roof_Arr[x][y]) continue;
            Element* e = gc.ElementAt(x, y);
            if (e && e->m_kind == 0 && e->m_type == type && !e->m_coloring) out.push_back(e);
        }
    return out;
}

// A taken piece still on the board (it may have fallen to another cell meanwhile); null once gone.
Element* Live(GameControl& gc, const Ref<Element>& piece) {
    Element* e = piece.Get();
    return e && gc.ElementAt(e->m_row, e->m_col) == e ? e : nullptr;
}

// After `start` the trail leaves the ball for the piece, wherever the piece stands by then.
void SendTrail(GameControl& gc, const Ref<Element>& piece, const Ref<GameObject>& trail, float start) {
    engine::DelayedCall(
        start,
        [&gc, piece, trail] {
            AudioManger::getInstance().PlaySound("color_line");
            if (Element* p = Live(gc, piece); p && trail)
                engine::DOLocalMove(trail.Get(), gc.GetPoint(p->m_row, p->m_col), kTrailTime);
        },
        &gc);
}
}  // namespace

GameControl::ColourStart GameControl::StartColourCombine(int r, int c) {
    AudioManger::getInstance().PlaySound("color_begin");
    HoldColorMatching();
    ColourStart start;
    start.at = GetPoint(r, c);
    start.eff1 = BoardEffect("BoosterEff01", m_actionRoot.Get(), start.at);
    start.eff2 = BoardEffect("colorSpine", m_actionRoot.Get(), start.at);
    start.type = GetColorType();
    start.hasGrass = GrassBg_Arr[r][c];
    start.taken = TakeColour(*this, start.type);
    return start;
}

void GameControl::ColorCombine(int r, int c, SpecialType into) {
    auto [at, eff1, eff2, type, hasGrass, taken] = StartColourCombine(r, c);
    const bool fly = into == SpecialType::Fly_Clear;
    const int n = int(taken.size());
    // The last piece's turn comes just after the closing step: the board stays held until both
    // have run, so the move cannot close with that piece still waiting.
    auto stepsLeft = std::make_shared<int>(n + 1);
    auto stepDone = [this, stepsLeft] {
        if (--*stepsLeft == 0) ReleaseColorMatching();
    };
    for (int k = 1; k <= n; ++k) {
        Element* e = taken[size_t(k - 1)];
        e->m_coloring = true;
        Ref<Element> piece = e;
        Ref<GameObject> trail = BoardEffect("trail", m_actionRoot.Get(), at);
        const float start = k * 0.04f + 0.1f;
        const float built = start + kTrailTime + 0.1f;
        SendTrail(*this, piece, trail, start);
        engine::DelayedCall(
            start + kTrailTime,
            [this, piece] {
                if (Element* p = Live(*this, piece)) BuildAction(p->m_row, p->m_col);
            },
            this);
        engine::DelayedCall(
            built,
            [this, piece, type = type, hasGrass = hasGrass, fly] {
                Element* p = Live(*this, piece);
                if (!p) return;
                const int x = p->m_row, y = p->m_col;
                if (fly) {
                    // Only the look: it flies at its turn as a single-hit propeller, never as a special.
                    p->SetSpecial(SpecialType::Fly_Clear);
                    p->m_specialType = SpecialType::No_Clear;
                } else {
                    p->SetSpecial(engine::Random::Range(0, 2) == 0 ? SpecialType::Row_Clear
                                                                   : SpecialType::Col_Clear);
                }
                if (hasGrass) {
                    SetGrassBg(x, y);
                    DoGrass();
                }
                if (fly && !m_isWin && DroneTask()) {
                    DroneAction(x, y, 1);
                    m_bookScore++;
                    Global::bookScore = m_bookScore;
                }
                CollectTarget(x, y, type, 0);
            },
            this);
        engine::DelayedCall(
            built + 0.5f, [trail] { DestroyFx(trail); }, this);
        engine::DelayedCall(
            built + 0.5f + k * 0.04f + 0.5f,
            [this, piece, fly, k, n, stepDone] {
                if (Element* p = Live(*this, piece)) {
                    p->m_matching = true;
                    if (fly) MatchFly(p->m_row, p->m_col, 0, true);
                }
                stepDone();
                DoClear(k == n);
            },
            this);
    }
    engine::DelayedCall(
        n * 0.08f + 0.5f,
        [this, eff1 = eff1, eff2 = eff2, at = at] {
            DestroyFx(eff1);
            DestroyFx(eff2);
            SpawnEffect("BoosterEff02", at, 1);
        },
        this);
    engine::DelayedCall(
        n * 0.08f + 1.5f,
        [this, stepsLeft, stepDone] {
            stepDone();
            InputAfterEffect();
            // With the last piece's turn still to come, that turn carries the move to its end.
            DoClear(*stepsLeft == 0);
        },
        this);
}

void GameControl::MatchColorArea(int r, int c) {
    auto [at, eff1, eff2, type, hasGrass, taken] = StartColourCombine(r, c);
    const int n = int(taken.size());
    for (int k = 1; k <= n; ++k) {
        Element* e = taken[size_t(k - 1)];
        e->m_coloring = true;
        Ref<Element> piece = e;
        Ref<GameObject> trail = BoardEffect("trail", m_actionRoot.Get(), at);
        const float start = k * 0.05f + 0.1f;
        SendTrail(*this, piece, trail, start);
        engine::DelayedCall(
            start + kTrailTime + 0.1f,
            [this, piece, trail, type = type, hasGrass = hasGrass] {
                DestroyFx(trail, 0.5f);
                Element* p = Live(*this, piece);
                if (!p) return;
                const int x = p->m_row, y = p->m_col;
                p->SetSpecial(SpecialType::Area_Clear);
                p->m_matching = true;
                BuildAction(x, y);
                if (hasGrass) {
                    SetGrassBg(x, y);
                    DoGrass();
                }
                CollectTarget(x, y, type, 0);
            },
            this);
    }
    After(n * 0.05f + 1.0f, BoardPhase::EffectEnd, [this, eff1 = eff1, eff2 = eff2, at = at] {
        DestroyFx(eff1);
        DestroyFx(eff2);
        SpawnEffect("BoosterEff02", at, 1);
        ReleaseColorMatching();
        InputAfterEffect();
        DoClear(true);
    });
}

// --- propeller pairs ---

void GameControl::FlyCarrying(int r, int c, int eff) {
    MarkAvail(r, c);
    MatchFly(r, c, eff, false);
    InputAfterEffect();
    DoClear(true);
}

void GameControl::FlyRow(int r, int c) {
    FlyCarrying(r, c, 5);
}

void GameControl::FlyCol(int r, int c) {
    FlyCarrying(r, c, 6);
}

void GameControl::FlyArea(int r, int c) {
    FlyCarrying(r, c, 7);
}

void GameControl::FlyFly(int r, int c) {
    MatchFly(r, c, 0, false);
    engine::DelayedCall(
        0.1f, [this, r, c] { MatchFly(r, c, 0, false); }, this);
    After(0.2f, BoardPhase::EffectEnd, [this, r, c] {
        MatchFly(r, c, 0, false);
        InputAfterEffect();
        DoClear(true);
    });
}

// --- bomb pairs and rockets ---

engine::Routine GameControl::MatchBombColCoro(int r, int c) {
    // The routine owns its hold: stopped with the board, it gives the hold back as it goes.
    BoardHold effect = Hold(HoldReason::Effect);
    const Vec3 at = GetPoint(r, c);
    Ref<GameObject> boost = BoardEffect("DoubleBooster01", m_actionRoot.Get(), at);
    if (boost) boost->transform.SetLocalScale({2, 2, 2});
    Ref<GameObject> spine = BoardEffect("boomcolSpine", m_actionRoot.Get(), at);
    co_await engine::WaitForSeconds(kBombColWait);
    const bool grass = GrassBg_Arr[r][c];
    for (int y = c - 1; y <= c + 1; ++y) {
        if (!InBoard(r, y)) continue;
        if (grass) SetGrassBg(r, y);
        MatchRow(r, y, false);
        HengAction(r, y);
    }
    for (int x = r - 1; x <= r + 1; ++x) {
        if (!InBoard(x, c)) continue;
        if (grass) SetGrassBg(x, c);
        MatchCol(x, c, false);
        ShuAction(x, c);
    }
    DestroyFx(boost);
    DestroyFx(spine);
    InputAfterEffect();
    effect.Release();
    DoClear(true);
}

void GameControl::MatchBombCol(int r, int c) {
    StartCoroutine(MatchBombColCoro(r, c));
}

void GameControl::MatchBombBomb(int r, int c) {
    AudioManger::getInstance().PlaySound("bigboom");
    SpawnEffect("BigBoom", GetPoint(r, c), 2);
    HoldColorMatching();
    MatchTowerBombBomb(r, c);
    After(kBombBombWait, BoardPhase::EffectEnd, [this, r, c] {
        BigBombAction(r, c);
        const bool grass = GrassBg_Arr[r][c];
        for (int y = c - 4; y <= c + 4; ++y)
            for (int x = r - 4; x <= r + 4; ++x) {
                if (grass) SetGrassBg(x, y);
                MarkAvail(x, y);
            }
        InputAfterEffect();
        ReleaseColorMatching();
        DoClear(true);
    });
}

void GameControl::MatchColRow(int r, int c, bool flag) {
    MatchRow(r, c, flag);
    MatchCol(r, c, flag);
    InputAfterEffect();
    DoClear(true);
}
