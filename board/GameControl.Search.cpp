// The still board's moves: the search for a swap that matches, the hint that nudges the first one
// found after four idle seconds, and the shuffle of a board that has none.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "board/MatchRules.h"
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

namespace {
// The board as the move search reads it, taken once a search: for every cell whether a run may pass
// it, its piece and the colour that piece joins runs with. A swap is tried on the snapshot with
// MatchItem's own rule, the two pieces traded in the snapshot instead of on the board.
class SwapGrid {
public:
    explicit SwapGrid(const GameControl& gc)
        : gc_(gc),
          w_(std::min(gc.Row_InMap(), board::kMaxWidth)),
          h_(std::min(gc.Col_InMap(), board::kMaxHeight)) {}

    // The rows not read yet: before the board itself is traded on.
    void ReadAll() { ReadTo(h_); }
    // CheckSwap for the piece at (r1, c1) and the cell (r2, c2), both on the board.
    bool SwapMatches(int r1, int c1, int r2, int c2) {
        // A match through either cell reaches two rows beyond it; the search goes up the board row by
        // row and mostly stops early, so the rows above are read only when it gets there.
        ReadTo(std::max(c1, c2) + 3);
        size_t a = At(r1, c1), b = At(r2, c2);
        return MatchAfter(r1, c1, a, b) || MatchAfter(r2, c2, a, b);
    }

private:
    static constexpr int64_t kNone = INT64_MIN;
    // Reads the board's rows up to (not including) n.
    void ReadTo(int n) {
        for (n = std::min(n, h_); read_ < n; ++read_)
            for (int r = 0, c = read_; r < w_; ++r) {
                Element* e = gc_.ElementIn(r, c);
                size_t i = At(r, c);
                piece_[i] = e;
                blocked_[i] = gc_.JamBg_Arr[r][c] || gc_.Window_Arr[r][c] >= 1 || gc_.Roof_Arr[r][c];
                key_[i] = e && e->m_kind == 0 && !e->m_falling && !e->m_coloring && !e->m_jumping ? e->m_type
                                                                                                  : kNone;
            }
    }
    size_t At(int r, int c) const { return size_t(r * board::kMaxHeight + c); }
    // The cell whose piece stands at cell i once the pieces of cells a and b are traded.
    static size_t Traded(size_t i, size_t a, size_t b) { return i == a ? b : i == b ? a : i; }
    // CheckSame's colour of (r, c) after the trade; kNone where no run passes.
    int64_t KeyAfter(int r, int c, size_t a, size_t b) const {
        if (r < 0 || r >= w_ || c < 0 || c >= h_) return kNone;
        size_t i = At(r, c);
        return blocked_[i] ? kNone : key_[Traded(i, a, b)];
    }
    // MatchItem(r, c, false) after the trade.
    bool MatchAfter(int r, int c, size_t a, size_t b) const {
        size_t i = At(r, c);
        if (blocked_[i]) return false;
        const Element* e = piece_[Traded(i, a, b)];
        if (!e || e->m_falling || e->m_jumping) return false;
        // Only a plain piece joins a run.
        if (e->m_kind != 0) return false;
        int64_t type = e->m_type;
        return board::MatchesThrough([&](int x, int y) { return KeyAfter(x, y, a, b) == type; }, r, c);
    }

    const GameControl& gc_;
    int w_, h_;
    int read_ = 0;
    std::array<Element*, size_t(board::kMaxWidth) * board::kMaxHeight> piece_{};
    std::array<int64_t, size_t(board::kMaxWidth) * board::kMaxHeight> key_{};
    std::array<bool, size_t(board::kMaxWidth) * board::kMaxHeight> blocked_{};
};
}  // namespace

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
    // The search only reads the board, so one snapshot serves every swap it tries.
    SwapGrid grid(*this);
    auto swaps = [&](Element* e, int r, int c, int r2, int c2) {
        // A piece that does not know its own cell is traded on the board, as CheckSwap does; the
        // snapshot is taken whole first, from the board as the search found it.
        if (e->m_row != r || e->m_col != c) {
            grid.ReadAll();
            return CheckSwap(e, r2, c2);
        }
        bool match = grid.SwapMatches(r, c, r2, c2);
        if (checkScans && (grid.ReadAll(), match != CheckSwap(e, r2, c2))) {
            scanMismatches++;
            engine::Log::Error("GameControl: the move search's snapshot disagrees on (" + std::to_string(r) +
                               ", " + std::to_string(c) + ") with (" + std::to_string(r2) + ", " +
                               std::to_string(c2) + ")");
        }
        return match;
    };
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (!CheckCanMove(r, c)) continue;
            Element* e = ElementAt(r, c);
            int r2 = -1, c2 = -1;
            if (int(e->m_specialType) <= 0) {
                if (r + 1 < Row_InMap() && open(r + 1, c) && swaps(e, r, c, r + 1, c))
                    r2 = r + 1, c2 = c;
                else if (c + 1 < Col_InMap() && open(r, c + 1) && swaps(e, r, c, r, c + 1))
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
