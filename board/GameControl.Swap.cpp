// The player's swap: which neighbour a drag reaches, the accepted swap that spends the move when the
// dragged piece arrives, the refused swap that plays there and back, and the bounce of a drag that
// has no neighbour to swap with.
#include "board/GameControl.h"
#include "board/Element.h"
#include "board/ElementKinds.h"
#include "core/AudioManger.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "engine/Timers.h"
#include "engine/Tween.h"

using engine::Ref;

namespace {
constexpr float kSwapTime = 0.18f;
}

bool GameControl::CanSwap(int r, int c) const {
    if (!InBoard(r, c)) return false;
    return !JamBg_Arr[r][c] && Jump_Arr[r][c] < 1;
}

bool GameControl::HasElementType() const {
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) {
            Element* e = ElementAt(r, c);
            if (e && e->m_kind == 0 && !e->m_coloring && !e->m_matching && e->m_type >= 1 && e->m_type <= 5)
                return true;
        }
    return false;
}

engine::Vec2 GameControl::GetElementByDirection(int r, int c, Direction dir) const {
    int r2 = r, c2 = c;
    switch (dir) {
        case Direction::Left:
            r2--;
            break;
        case Direction::Down:
            c2--;
            break;
        case Direction::Right:
            r2++;
            break;
        case Direction::Up:
            c2++;
            break;
    }
    if (!InBoard(r2, c2) || Obstacle_Arr[r2][c2] || JamBg_Arr[r2][c2] || Window_Arr[r2][c2] >= 1 ||
        Cage_Arr[r2][c2] || Jump_Arr[r2][c2] >= 1 || Roof_Arr[r2][c2] || ChessBoard_Arr[r2][c2] != 0)
        return {-1, -1};
    Element* e = ElementAt(r2, c2);
    if (e && (e->m_falling || board::IsBigKind(e->m_kind))) return {-1, -1};
    return {float(r2), float(c2)};
}

void GameControl::ChangeElementData(Element* element1, int row2, int col2) {
    int r1 = element1->m_row, c1 = element1->m_col;
    Element* other = Element_Arr[row2][col2].Get();
    Element_Arr[row2][col2] = element1;
    element1->m_row = row2;
    element1->m_col = col2;
    Element_Arr[r1][c1] = other;
    if (other) {
        other->m_row = r1;
        other->m_col = c1;
    }
}

void GameControl::ChangeElementData(Element* box1, Element* box2) {
    std::swap(box1->m_row, box2->m_row);
    std::swap(box1->m_col, box2->m_col);
    Element_Arr[box1->m_row][box1->m_col] = box1;
    Element_Arr[box2->m_row][box2->m_col] = box2;
}

void GameControl::NotSwapAction(Element* element1, Direction direction) {
    int r = element1->m_row, c = element1->m_col;
    if (JamBg_Arr[r][c] || Window_Arr[r][c] >= 1) return;
    float mx = 0, my = 0, sx = 1, sy = 1;
    switch (direction) {
        case Direction::Left:
            mx = -16, sx = 0.92f;
            break;
        case Direction::Down:
            my = -16, sy = 0.9f;
            break;
        case Direction::Right:
            mx = 16, sx = 0.92f;
            break;
        case Direction::Up:
            my = 16, sy = 0.9f;
            break;
    }
    engine::Transform* t = &element1->transform();
    engine::SequenceRef seq = engine::Sequence();
    seq.SetTarget(element1->gameObject());
    // Played by the sequence itself (the piece is its target), as the scale and move tweens would.
    seq.AppendScale(t, engine::Vec3{sx, sy, 0}, 0.16f);
    seq.JoinLocalMoveBy(t, {mx, my, 0}, 0.16f);
    seq.AppendScale(t, engine::Vec3(1.0f, 1.0f, 1.0f), 0.16f);
    seq.JoinLocalMoveBy(t, {-mx, -my, 0}, 0.16f);
    seq.SetEase(engine::Ease::OutSine);
}

void GameControl::SwapElement(Element* element1, int r2, int c2) {
    if (GuideSwitch) {
        if (!Guide_Arr[element1->m_row][element1->m_col] || !Guide_Arr[r2][c2]) return;
        GuideSwitch = false;
        Guide_Arr[element1->m_row][element1->m_col] = 0;
        Guide_Arr[r2][c2] = 0;
        HideGuide();
    }
    if (m_isWin) return;
    static const AudioManger::Sound kSwipe("match_item_swipe");
    AudioManger::getInstance().PlaySound(kSwipe);
    int r1 = element1->m_row, c1 = element1->m_col;
    Element* element2 = ElementAt(r2, c2);
    // A landing bounce or an earlier swap still playing would pin the pieces where it started: it ends
    // now.
    element1->m_moveTween.Kill(true);
    element1->m_swapTween.Kill(true);
    if (element2) {
        element2->m_moveTween.Kill(true);
        element2->m_swapTween.Kill(true);
    }
    ChangeElementData(element1, r2, c2);
    bool match1 = MatchItem(r1, c1, false);
    bool match2 = MatchItem(r2, c2, false);
    bool spical = MatchSpical(element1, element2, false);

    element1->transform().SetAsLastSibling();
    if (match1 || match2 || (spical && m_moveNum > 0)) {
        if (match1) LockItem(r1, c1);
        if (match2) LockItem(r2, c2);
        TakeHold(HoldReason::Move);
        element1->m_swaping = true;
        element1->m_swapTween = engine::DOLocalMove(&element1->transform(), GetPoint(r2, c2), kSwapTime)
                                    .SetEase(engine::Ease::InSine);
        if (element2) {
            element2->m_swaping = true;
            Ref<Element> e2 = element2;
            element2->m_swapTween = engine::DOLocalMove(&element2->transform(), GetPoint(r1, c1), kSwapTime)
                                        .SetEase(engine::Ease::InSine)
                                        .OnComplete([e2] {
                                            if (e2) e2->m_swaping = false;
                                        });
        }
        // The move is spent on the game clock when the dragged piece arrives, whatever became of it.
        Ref<Element> e1 = element1, e2 = element2;
        After(kSwapTime, BoardPhase::Swap, [this, e1, e2, r1, c1, r2, c2, match1, match2, spical] {
            ArriveSwap(e1, e2, r1, c1, r2, c2, match1, match2, spical);
        });
        return;
    }

    // Refused: the grid is put back at once and both pieces play there and back.
    ChangeElementData(element1, r1, c1);
    engine::SequenceRef there = engine::Sequence();
    there.SetTarget(element1->gameObject());
    there.Append(engine::DOLocalMove(&element1->transform(), GetPoint(r2, c2), kSwapTime)
                     .SetEase(engine::Ease::InSine));
    there.AppendInterval(kSwapTime);
    there.Append(engine::DOLocalMove(&element1->transform(), GetPoint(r1, c1), kSwapTime)
                     .SetEase(engine::Ease::InSine));
    if (element2) {
        Ref<Element> e2 = element2;
        engine::SequenceRef back = engine::Sequence();
        back.SetTarget(element2->gameObject());
        back.Append(engine::DOLocalMove(&element2->transform(), GetPoint(r1, c1), kSwapTime)
                        .SetEase(engine::Ease::InSine)
                        .OnComplete([e2] {
                            if (e2) e2->transform().SetAsLastSibling();
                        }));
        back.AppendInterval(kSwapTime);
        back.Append(engine::DOLocalMove(&element2->transform(), GetPoint(r2, c2), kSwapTime)
                        .SetEase(engine::Ease::InSine));
    }
    After(3 * kSwapTime, BoardPhase::Refused, [this] { m_touchEnble = true; });
}

void GameControl::ArriveSwap(Ref<Element> element1, Ref<Element> element2, int r1, int c1, int r2, int c2,
                             bool match1, bool match2, bool spical) {
    // Both pieces arrive together; the partner's flag goes here too, so that no lost tween leaves it set.
    if (element1) element1->m_swaping = false;
    if (element2) element2->m_swaping = false;
    SpendMove(MoveKind::Swap);
    // The lamps step their colour once a move, when it is made and before anything of it clears: a
    // combination (MatchSuper plays one exactly when IsCombination says so) may clear at once, so they
    // step before it; a plain swap's match first marks its neighbours by the colours the player saw.
    if (element1 && IsCombination(element1.Get(), element2.Get()))
        EventManager::Instance().TriggerEvent(TypedTag::ChangeColor);
    if (element1 && MatchSuper(element1.Get(), element2.Get())) {
        m_touchEnble = false;
    } else {
        if (match1) MatchItem(r1, c1, true);
        if (match2) MatchItem(r2, c2, true);
        if (spical && element1) {
            MatchSpical(element1.Get(), element2.Get(), true);
            if (GrassBg_Arr[r1][c1] && !GrassBg_Arr[r2][c2] && element1->m_kind == -1) {
                SetGrassBg(r2, c2);
                DoGrass();
            }
            if (element2 && GrassBg_Arr[r2][c2] && !GrassBg_Arr[r1][c1] && element2->m_kind == -1) {
                SetGrassBg(r1, c1);
                DoGrass();
            }
        }
        m_combo = 1;
        MatchObstacle();
        EventManager::Instance().TriggerEvent(TypedTag::ChangeColor);
        DoClear(true);
    }
}
