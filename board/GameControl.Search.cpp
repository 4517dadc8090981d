// The still board's moves: the search for a swap that matches, the hint that nudges the first one
// found after four idle seconds, and the shuffle of a board that has none.
#include "board/GameControl.h"
#include "board/Element.h"
#include "board/ElementKinds.h"
#include "core/AudioManger.h"
#include "core/Global.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Timers.h"
#include "engine/Tween.h"

using engine::Vec3;

namespace {
constexpr float kNudgeTime = 0.2f;
constexpr float kNudgeBack = 0.3f;
constexpr float kShuffleDelay = 0.4f;
constexpr float kShuffleMove = 0.6f;
constexpr float kShuffleTime = 1.2f;

// One out-and-back squash of a piece's body by `offset`, played `rounds` times.
void Nudge(engine::Ref<engine::GameObject> body, Vec3 offset, float sx, float sy, int rounds) {
    if (!body || rounds <= 0) return;
    engine::Transform* t = &body->transform;
    float s = t->localScale.x;
    engine::SequenceRef seq = engine::Sequence();
    seq.SetTarget(body.Get());
    seq.Insert(0, engine::DOLocalMove(t, offset, kNudgeTime).SetRelative());
    seq.Insert(0, engine::DOScale(t, Vec3{sx * s, sy * s, s}, kNudgeTime));
    seq.Insert(kNudgeBack, engine::DOLocalMove(t, Vec3{-offset.x, -offset.y, 0}, kNudgeTime).SetRelative());
    seq.Insert(kNudgeBack, engine::DOScale(t, Vec3{s, s, s}, kNudgeTime));
    seq.OnComplete([body, offset, sx, sy, rounds] { Nudge(body, offset, sx, sy, rounds - 1); });
}
}  // namespace

bool GameControl::CheckCanMove(int r, int c) const {
    if (!InBoard(r, c)) return false;
    Element* e = ElementAt(r, c);
    return e && board::IsMovableKind(e->m_kind) && !JamBg_Arr[r][c] && Window_Arr[r][c] == 0 &&
           !Cage_Arr[r][c] && !Roof_Arr[r][c];
}

bool GameControl::CheckSwap(Element* box1, int row2, int col2) {
    int r1 = box1->m_row, c1 = box1->m_col;
    ChangeElementData(box1, row2, col2);
    bool match = MatchItem(r1, c1, false) || MatchItem(row2, col2, false);
    ChangeElementData(box1, r1, c1);
    return match;
}

std::optional<GameControl::FoundMove> GameControl::FindMove() {
    // A neighbour the piece may trade places with: empty or holding anything but a big piece.
    auto open = [this](int r, int c) {
        if (Obstacle_Arr[r][c] || ChessBoard_Arr[r][c] != 0 || Cage_Arr[r][c] || JamBg_Arr[r][c] ||
            Roof_Arr[r][c])
            return false;
        Element* e = ElementAt(r, c);
        return !e || !board::IsBigKind(e->m_kind);
    };
    auto isBall = [this](int r, int c) {
        if (!InBoard(r, c)) return false;
        Element* e = ElementAt(r, c);
        return e && board::IsMovableKind(e->m_kind) && e->m_specialType == SpecialType::Color_Clear;
    };
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (!CheckCanMove(r, c)) continue;
            Element* e = ElementAt(r, c);
            int r2 = -1, c2 = -1;
            if (int(e->m_specialType) <= 0) {
                if (r + 1 < Row_InMap() && open(r + 1, c) && CheckSwap(e, r + 1, c))
                    r2 = r + 1, c2 = c;
                else if (c + 1 < Col_InMap() && open(r, c + 1) && CheckSwap(e, r, c + 1))
                    r2 = r, c2 = c + 1;
            } else if (e->m_specialType != SpecialType::Color_Clear) {
                return FoundMove{r, c, -1, -1};  // a special can always be fired
            } else if (isBall(r, c + 1)) {
                r2 = r, c2 = c + 1;
            } else if (isBall(r + 1, c)) {
                r2 = r + 1, c2 = c;
            }
            if (r2 >= 0) return FoundMove{r, c, r2, c2};
        }
    return std::nullopt;
}

bool GameControl::CheckCanMatch(bool show) {
    std::optional<FoundMove> move = FindMove();
    // No hint points at a lone special.
    if (move && show && move->r2 >= 0) ShowTipAction(ElementAt(move->r, move->c), move->r2, move->c2);
    return move.has_value();
}

void GameControl::ShowTipAction(Element* box1, int row2, int col2) {
    if (!box1 || board::IsBigKind(box1->m_kind)) return;
    int r1 = box1->m_row, c1 = box1->m_col;
    float xx = float(r1 - row2) * 80 / 6, yy = float(c1 - col2) * 80 / 6;
    bool across = r1 != row2;
    float sx = across ? 0.9f : 1.05f, sy = across ? 1.05f : 0.9f;
    Nudge(box1->m_bodyObj, Vec3{-xx, -yy, 0}, sx, sy, 2);
    Element* partner = InBoard(row2, col2) ? ElementAt(row2, col2) : nullptr;
    if (partner && !board::IsBigKind(partner->m_kind)) Nudge(partner->m_bodyObj, Vec3{xx, yy, 0}, sx, sy, 2);
}

void GameControl::ExchangeBox() {
    m_touchEnble = false;
    m_clearing = true;
    AudioManger::getInstance().PlaySound("m_exchange");
    std::vector<Element*> list;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r)
            if (CheckCanMove(r, c) && ElementAt(r, c)->m_kind <= 0) list.push_back(ElementAt(r, c));
    auto moveHome = [this](Element* e) {
        engine::DOLocalMove(&e->transform(), GetPoint(e->m_row, e->m_col), kShuffleMove)
            .SetDelay(kShuffleDelay);
    };
    while (!list.empty()) {
        Element* a = list.front();
        list.erase(list.begin());
        if (!list.empty()) {
            auto k = list.begin() + engine::Random::Range(0, int(list.size()));
            Element* b = *k;
            list.erase(k);
            ChangeElementData(a, b);
            moveHome(b);
        }
        moveHome(a);
    }
    After(kShuffleTime, BoardPhase::Shuffle, [this] {
        m_touchEnble = true;
        FillBox();
    });
}

void GameControl::OnTimer() {
    if (!m_touchEnble) return;
    SetShowTipTime(ShowTipTime() + 1);
    if (Global::isOpenAutoTestMode) {
        if (ShowTipTime() == 1) auto_check_map();
        return;
    }
    if (ShowTipTime() == 4) {
        SetShowTipTime(0);
        CheckCanMatch(true);
    }
}

void GameControl::ShowTip() {
    if (m_touchEnble) CheckCanMatch(true);
}

void GameControl::StartTipAction() {
    SetShowTipTime(0);
}

bool GameControl::ValidateBox() {
    return CheckCanMatch(false) || m_isComplete;
}

bool GameControl::CheckNormalBox(int r, int c) const {
    if (!InBoard(r, c)) return false;
    Element* e = ElementAt(r, c);
    return e && e->m_kind == 0 && e->m_specialType == SpecialType::No_Clear && e->m_type >= 1 &&
           e->m_type <= 5 && !JamBg_Arr[r][c] && Window_Arr[r][c] == 0 && !Cage_Arr[r][c];
}
