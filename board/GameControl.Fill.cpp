// Gravity and refill: the sweeps that move pieces down and sideways on the grid and spawn new ones,
// the playback of every piece's recorded steps, the spawner's choice of a new piece, and the settle
// step that decides what comes after the longest fall.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Timers.h"
#include "engine/ui/Canvas.h"

using engine::Vec2;

namespace {
// Steps a piece's fall usually takes at most (it may take more).
constexpr size_t kFallSteps = 2 * board::kMaxHeight;

bool ColourValue(int v) {
    return v >= 1 && v <= 5;
}

// A random one of the non-zero digits of the thousands, hundreds, tens and units places; 0 when all
// four are zero.
int RandomDigit(int count) {
    std::vector<int> digits;
    for (int place : {1000, 100, 10, 1})
        if (int d = count / place % 10; d != 0) digits.push_back(d);
    if (digits.empty()) return 0;
    return digits[size_t(engine::Random::Range(0, int(digits.size())))];
}

// The lowest set bit of `bits` above bit `after` (-1: from bit 0); -1 for none.
int NextBit(uint32_t bits, int after) {
    if (after >= 0) bits &= ~((2u << after) - 1);
    return bits ? __builtin_ctz(bits) : -1;
}

// The open cells (playable, no blocker, no piece) of each row as one bit a column, and the cells
// whose Fill may act. A piece only moves into an open cell: straight down in its own column (past
// gaps), or one row down beside it into a column that holds a wall, a blocker, a curtain window, a
// cage or a big piece above (what CheckColBoard asks); an open cell only takes a new piece
// (IsExistDown). So a sweep asks an open cell that takes new pieces, a piece over an open cell, a
// piece one row above an open cell of a column it may slide into, and in a column with gaps (or on a
// board with a big piece) every cell at or above an open one. During a sweep the cells a fill changed
// are read again; in a column with gaps and around a big piece they are marked open until the next
// sweep reads their columns: more cells asked, never fewer.
struct OpenCells {
    // Bit r of row c; fillable as IsFillable says.
    std::array<uint16_t, board::kMaxHeight> open{}, spawn{}, fillable{};
    // Sets of columns: the board's; those whose pieces only fall into the cell under them; those
    // asked at and above any open cell; those a piece may slide into.
    uint16_t columns = 0, straight = 0, anyBelow = 0, slideInto = 0;
    bool anyBig = false;
    int width = 0, height = 0;

    // Reads the whole board; false when it has no open cell.
    bool Find(const GameControl& gc) {
        width = std::min(gc.Row_InMap(), board::kMaxWidth);
        height = std::min(gc.Col_InMap(), board::kMaxHeight);
        uint16_t gaps = 0, any = 0;
        bool big = false;
        for (int r = 0; r < width; ++r) {
            uint16_t bit = uint16_t(1u << r);
            // Rows from the top, so that the code above a cell is known (IsExistDown): the top row
            // always takes new pieces.
            int above = board::kSpawner;
            for (int c = height - 1; c >= 0; --c) {
                int code = gc.ChessBoard_Arr[r][c];
                bool blocker = bool(gc.Obstacle_Arr[r][c]);
                if (above == board::kSpawner) spawn[size_t(c)] |= bit;
                above = code;
                int window = gc.Window_Arr[r][c];
                bool cage = bool(gc.Cage_Arr[r][c]);
                if (code == 0 && !blocker && window == 0 && !cage) {
                    fillable[size_t(c)] |= bit;
                } else {
                    if (code == board::kGap) gaps |= bit;
                    if (blocker || code == board::kWall || window >= 1 || cage) slideInto |= bit;
                }
                if (Element* e = gc.ElementIn(r, c)) {
                    big |= board::IsBigKind(e->m_kind);
                } else if (code == 0 && !blocker) {
                    open[size_t(c)] |= bit;
                    any = bit;
                }
            }
        }
        anyBig = big;
        columns = uint16_t((1u << width) - 1);
        anyBelow = gaps;
        straight = columns & ~gaps;
        if (anyBig) BecomeBig();
        return any != 0;
    }
    // What Find returns, without reading the rest of the board: most settles leave it full. With the
    // pieces a search has just read (SearchedPieces), those stand for ElementIn.
    static bool AnyOpen(const GameControl& gc, const Element* const* pieces) {
        const int w = std::min(gc.Row_InMap(), board::kMaxWidth),
                  h = std::min(gc.Col_InMap(), board::kMaxHeight);
        for (int r = 0; r < w; ++r)
            for (int c = 0; c < h; ++c)
                if (gc.ChessBoard_Arr[r][c] == 0 &&
                    !(pieces ? pieces[r * board::kMaxHeight + c] : gc.ElementIn(r, c)) &&
                    !gc.Obstacle_Arr[r][c])
                    return true;
        return false;
    }
    // The lowest and the highest row holding an open cell; height and -1 for none.
    int Lowest() const {
        int c = 0;
        while (c < height && !open[size_t(c)]) ++c;
        return c;
    }
    int Highest() const {
        int c = height - 1;
        while (c >= 0 && !open[size_t(c)]) --c;
        return c;
    }
    // A big piece asks every slide and every cell over an open one.
    void BecomeBig() {
        anyBig = true;
        straight = 0;
        anyBelow = slideInto = columns;
    }
    // The fillable cells of row c whose Fill may act now; `below` holds the columns with an open cell
    // at or under row c.
    uint16_t Ask(int c, uint16_t below) const {
        uint16_t ask = (open[size_t(c)] & spawn[size_t(c)]) | (below & anyBelow);
        if (c > 0) {
            uint16_t under = open[size_t(c) - 1], slide = under & slideInto;
            ask |= (under & straight) | uint16_t(slide << 1) | uint16_t(slide >> 1);
        }
        return ask & fillable[size_t(c)];
    }
    // Reads the open cells of the columns a sweep has touched again (bit r + 1 for column r); a
    // sweep changes no blocker.
    void Refresh(const GameControl& gc, uint32_t touched) {
        for (int r = 0; r < width; ++r) {
            if (!(touched >> (r + 1) & 1)) continue;
            uint16_t bit = uint16_t(1u << r);
            for (int c = 0; c < height; ++c) {
                open[size_t(c)] &= uint16_t(~bit);
                if (gc.ChessBoard_Arr[r][c] == 0 && !gc.Obstacle_Arr[r][c] && !gc.ElementIn(r, c))
                    open[size_t(c)] |= bit;
            }
        }
    }
    // Reads cell (r, c) again.
    void Update(const GameControl& gc, int r, int c) {
        if (r < 0 || r >= width || c < 0) return;
        uint16_t bit = uint16_t(1u << r);
        if (gc.ChessBoard_Arr[r][c] == 0 && !gc.Obstacle_Arr[r][c] && !gc.ElementIn(r, c))
            open[size_t(c)] |= bit;
        else
            open[size_t(c)] &= uint16_t(~bit);
    }
    // After a fill at (r, c): a piece left the cell or a new one came (and may have gone on), into the
    // cell under it, past gaps, or one row down beside it. The cells it can have changed are read
    // again; a column with gaps, and the columns of a big piece's block, are marked instead and
    // returned (bit r + 1 for column r) to be read again before the next sweep.
    uint32_t MarkFilled(const GameControl& gc, int r, int c) {
        // New pieces are never big; should one be, every slide is asked again.
        if (!anyBig)
            if (Element* e = gc.ElementAt(r, c); e && board::IsBigKind(e->m_kind)) BecomeBig();
        if (anyBig) {
            for (int y : {c, c + 1})
                if (y < height) open[size_t(y)] |= uint16_t(3u << r) & columns;
            return 7u << r;
        }
        Update(gc, r, c);
        uint32_t touched = 0;
        if (anyBelow >> r & 1)
            touched = 2u << r;
        else
            Update(gc, r, c - 1);
        if (slideInto >> (r + 1) & 1) Update(gc, r + 1, c - 1);
        if (r > 0 && slideInto >> (r - 1) & 1) Update(gc, r - 1, c - 1);
        return touched;
    }
};
}  // namespace

void GameControl::CheckSkippedFill(int r, int c) {
    // A piece's Fill without replace only looks; an open cell that takes new pieces would spawn, so it
    // is never asked, and one that takes none does nothing.
    if (!IsFillable(r, c)) return;
    if (ElementAt(r, c) ? !Fill(r, c, false) : !IsExistDown(r, c)) return;
    scanMismatches++;
    engine::Log::Error("GameControl: a refill sweep passed over (" + std::to_string(r) + ", " +
                       std::to_string(c) + ") that fills");
}

bool GameControl::IsFillable(int r, int c) const {
    return InBoard(r, c) && ChessBoard_Arr[r][c] == 0 && !Obstacle_Arr[r][c] && Window_Arr[r][c] == 0 &&
           !Cage_Arr[r][c];
}

void GameControl::ResetColCount() {
    m_col_count.fill(0);
}

// --- one refill ---

void GameControl::FillBox() {
    m_fillAfterFlights = false;
    ResetColCount();
    roundNum = 0;
    FindNeedFill();
    float duration = RunAllBoxAction();
    After(duration, BoardPhase::Settle, Hold(HoldReason::Fill), [this] { SettleFill(); });
}

bool GameControl::FindNeedFill() {
    bool first = false;
    // Every move or new piece of a sweep lands in an open cell; a sweep asks only the cells that have
    // one within reach, and with none left it does nothing. The check mode visits every cell.
    OpenCells open;
    open.Find(*this);
    uint32_t touched = 0;
    for (bool changed = true; changed;) {
        changed = false;
        if (touched) open.Refresh(*this, std::exchange(touched, 0));
        uint16_t below = 0;
        // No row under the lowest open cell is asked, nor one over the row above the highest, but in
        // a column with gaps. A fill opens cells only in its own row and the one under it. The check
        // mode visits those rows too and asks none of their cells.
        const int lowest = open.Lowest();
        int top = open.Highest();
        for (int c = checkScans ? 0 : lowest; c < open.height; ++c) {
            below |= open.open[size_t(c)];
            const bool past = c > top + 1 && !(below & open.anyBelow);
            if (past && !checkScans) break;
            uint16_t ask = c < lowest || past ? 0 : open.Ask(c, below);
            for (int r = NextBit(checkScans ? open.columns : ask, -1); r >= 0;
                 r = NextBit(checkScans ? open.columns : ask, r)) {
                if (!(ask >> r & 1)) {
                    CheckSkippedFill(r, c);
                    continue;
                }
                if (Jump_Arr[r][c] < 1 && Fill(r, c, true)) {
                    changed = true;
                    touched |= open.MarkFilled(*this, r, c);
                    below |= open.open[size_t(c)];
                    ask = open.Ask(c, below);
                    top = std::max(top, c + 1);
                }
            }
        }
        if (roundNum == 0) first = changed;
        roundNum++;
    }
    return first;
}

bool GameControl::Fill(int r, int c, bool replace) {
    Element* e = ElementAt(r, c);
    if (!e) {
        if (!IsExistDown(r, c)) return false;
        AddNewBox(r, c);
        if (!ElementAt(r, c)) return false;
        if (replace) Fill(r, c, true);
        return true;
    }
    if (board::IsBigKind(e->m_kind) && c > 0 && IsDuckPos(r, c, e->m_type)) return FillDuck(r, c, replace);
    if (e->m_jumping || !board::IsMovableKind(e->m_kind)) return false;
    return FillDown(r, c, replace);
}

bool GameControl::IsExistDown(int r, int c) const {
    return c == Col_InMap() - 1 || (c + 1 < board::kMaxHeight && ChessBoard_Arr[r][c + 1] == board::kSpawner);
}

bool GameControl::IsDuckPos(int r, int c, int type) const {
    for (auto [x, y] : {std::pair{r, c}, {r + 1, c}, {r, c + 1}, {r + 1, c + 1}}) {
        Element* e = InBoard(x, y) ? ElementAt(x, y) : nullptr;
        if (!e || !board::IsBigKind(e->m_kind) || e->m_type != type) return false;
    }
    return true;
}

bool GameControl::FillDown(int r, int c, bool replace) {
    // A landing reservation holds for any count of one or more.
    if (c > 0 && Jump_Arr[r][c - 1] >= 1) return false;
    auto free = [this](int x, int y) {
        return InBoard(x, y) && ChessBoard_Arr[x][y] == 0 && !ElementAt(x, y) && !Obstacle_Arr[x][y] &&
               Jump_Arr[x][y] < 1;
    };
    int y = c - 1;
    while (y >= 0 && ChessBoard_Arr[r][y] == board::kGap) --y;
    if (y >= 0 && free(r, y) && Window_Arr[r][y] == 0) {
        if (replace) Replare(r, y, r, c);
        return true;
    }
    Element* e = ElementAt(r, c);
    // A piece over gaps slides too, and past a gap beside it: a cell under a wall that only such a
    // piece can reach would otherwise never be filled again.
    if (c == 0 || !e) return false;
    // Other pieces (chicks, coins, eggs ...) slide only under a jelly duck: with one of the two cells
    // below the duck taken, the other is reached from beside the duck alone.
    bool plain = e->m_kind <= 0;
    for (int side : {-1, 1}) {
        int x = r + side;
        if (x < 0 || x >= Row_InMap()) continue;
        // The cheap test first: on a full board the cell below is rarely free.
        if (!free(x, c - 1)) continue;
        if (!CheckColBoard(x, c)) continue;
        if (!CheckIsNoBox(x, c) && !CheckIsObstacle(x, c) && ChessBoard_Arr[x][c] != board::kGap) continue;
        bool underDuck = CheckColBigDuck(x, c);
        if (!plain && !underDuck) continue;
        if (underDuck) {
            int beyond = r + 2 * side;
            if (InBoard(beyond, c - 1) && !ElementAt(beyond, c - 1) && !Obstacle_Arr[beyond][c - 1]) continue;
        }
        if (replace) Replare(x, c - 1, r, c);
        return true;
    }
    return false;
}

bool GameControl::CheckColBoard(int r, int c) const {
    for (int y = c; y < Col_InMap(); ++y) {
        int code = ChessBoard_Arr[r][y];
        if (code == board::kWall || Obstacle_Arr[r][y] || Window_Arr[r][y] >= 1 || Cage_Arr[r][y])
            return true;
        if (Element* e = ElementAt(r, y); e && board::IsBigKind(e->m_kind)) return true;
        if (code == board::kSpawner) return false;
    }
    return false;
}

bool GameControl::CheckIsNoBox(int r, int c) const {
    return InBoard(r, c) && ChessBoard_Arr[r][c] == 0 && !Obstacle_Arr[r][c] && !ElementAt(r, c);
}

bool GameControl::CheckIsObstacle(int r, int c) const {
    if (!InBoard(r, c)) return false;
    Element* e = ElementAt(r, c);
    return ChessBoard_Arr[r][c] == board::kWall || Obstacle_Arr[r][c] || Window_Arr[r][c] >= 1 ||
           Cage_Arr[r][c] || (e && board::IsBigKind(e->m_kind));
}

bool GameControl::CheckColBigDuck(int r, int c) const {
    for (int y = c; y < Col_InMap(); ++y) {
        int code = ChessBoard_Arr[r][y];
        if (code == board::kWall || code == board::kSpawner || Obstacle_Arr[r][y] || Window_Arr[r][y] > 0 ||
            Cage_Arr[r][y])
            return false;
        if (Element* e = ElementAt(r, y); e && board::IsBigKind(e->m_kind)) return true;
    }
    return false;
}

void GameControl::Replare(int oldr, int oldc, int newr, int newc) {
    Element* e = Element_Arr[newr][newc].Get();
    // The handle moves with its piece: no new token taken.
    Element_Arr[oldr][oldc] = std::move(Element_Arr[newr][newc]);
    Element_Arr[newr][newc] = nullptr;
    e->m_row = oldr;
    e->m_col = oldc;
    // Room for a whole fall at once: the steps are cleared after each fall and the room kept.
    if (e->arrayOfPoint.capacity() < kFallSteps) e->arrayOfPoint.reserve(kFallSteps);
    if (e->arrayOfPoint.empty() && roundNum >= 3)
        for (int i = 0; i < roundNum - 2; ++i) e->arrayOfPoint.push_back({0, 0});
    e->arrayOfPoint.push_back({float(oldr - newr), float(oldc - newc)});
    m_stepColumns |= 1u << oldr;
}

bool GameControl::FillDuck(int r, int c, bool replace) {
    if (c == 0) return false;
    int row = c - 1;
    bool passed = false;
    while (row >= 0 && ChessBoard_Arr[r][row] == board::kGap && InBoard(r + 1, row) &&
           ChessBoard_Arr[r + 1][row] == board::kGap) {
        --row;
        passed = true;
    }
    if (row < 0) return false;
    int landing = passed ? row - 1 : row;
    if (landing < 0) return false;
    int top = landing + 1;
    for (int x : {r, r + 1}) {
        if (!CheckIsNoBox(x, landing)) return false;
        // After gap rows the block's top comes to rest in a cell the bottom never checked.
        if (passed && !CheckIsNoBox(x, top)) return false;
    }
    if (!replace) return true;
    Element* e = Element_Arr[r][c].Get();
    for (int x : {r, r + 1}) {
        Element_Arr[x][c + 1] = nullptr;
        if (passed) Element_Arr[x][c] = nullptr;
        Element_Arr[x][landing] = e;
        Element_Arr[x][top] = e;
    }
    e->m_row = r;
    e->m_col = top;
    e->arrayOfPoint.push_back({0, float(-(c - landing))});
    m_stepColumns |= 3u << r;
    return true;
}

float GameControl::RunAllBoxAction() {
    float longest = 0;
    // A big piece covers several cells and moves once; any other piece stands in one cell.
    std::array<Element*, size_t(board::kMaxWidth) * board::kMaxHeight> seen;
    auto seenEnd = seen.begin();
    uint32_t columns = std::exchange(m_stepColumns, 0);
    for (int r = 0; r < Row_InMap(); ++r) {
        if (!(columns >> r & 1)) {
            if (checkScans) CheckSkippedSteps(r);
            continue;
        }
        for (int c = 0; c < Col_InMap(); ++c) {
            Element* e = ElementIn(r, c);
            if (!e || e->arrayOfPoint.empty()) continue;
            if (board::IsBigKind(e->m_kind)) {
                if (std::find(seen.begin(), seenEnd, e) != seenEnd) continue;
                *seenEnd++ = e;
            }
            longest = std::max(longest, e->Move());
        }
    }
    return longest;
}

void GameControl::CheckSkippedSteps(int r) {
    for (int c = 0; c < Col_InMap(); ++c)
        if (Element* e = ElementAt(r, c); e && !e->arrayOfPoint.empty()) {
            scanMismatches++;
            engine::Log::Error("GameControl: the fall playback passed over a piece with steps at (" +
                               std::to_string(r) + ", " + std::to_string(c) + ")");
        }
}

bool GameControl::CheckHasFill() {
    return CheckHasFill(false);
}

bool GameControl::CheckHasFill(bool afterSearch) {
    const bool any = OpenCells::AnyOpen(*this, afterSearch ? SearchedPieces() : nullptr);
    if (!any && !checkScans) return false;
    OpenCells open;
    const bool found = open.Find(*this);
    if (found != any) {
        scanMismatches++;
        engine::Log::Error("GameControl: the open-cell test and the refill plan disagree on an open cell");
    }
    if (!found) return false;
    uint16_t below = 0;
    for (int c = 0; c < open.height; ++c) {
        below |= open.open[size_t(c)];
        uint16_t ask = open.Ask(c, below);
        for (int r = NextBit(checkScans ? open.columns : ask, -1); r >= 0;
             r = NextBit(checkScans ? open.columns : ask, r)) {
            if (!(ask >> r & 1)) {
                CheckSkippedFill(r, c);
                continue;
            }
            if (Fill(r, c, false)) return true;
        }
    }
    return false;
}

// --- the settle step ---

void GameControl::SettleFill() {
    if (MatchAll(false)) {
        // Walkers that leave change the board; otherwise only match marks change before the marking.
        const bool left = DoDuck();
        SeSpecialMatching();
        MatchAll(true, !left);
        MatchObstacle();
        m_combo++;
        DoClear(true);
        return;
    }
    if (CheckHasFill(true)) {
        FillBox();
        return;
    }
    if (DoDuck()) return;
    // Another chain still due to close keeps the board busy; the last to settle decides.
    m_clearing = m_closingsDue > 0;
    if (m_flyNum > 0 || m_fillNum > 0 || ColorMatching() || m_closingsDue > 0) {
        m_touchEnble = true;
        m_combo = 0;
        return;
    }
    if (bringCount > 0 && EnoughtCount() && !m_isWin) {
        InitBringTool();
        m_combo = 0;
        return;
    }
    if (!m_isComplete && !CheckCanMatch(false)) {
        // A board that no arrangement can unlock is left to the end check instead of shuffling forever.
        if (m_shuffleCount < m_maxShuffles) {
            m_shuffleCount++;
            ExchangeBox();
            return;
        }
        if (m_maxShuffles > 0) {
            engine::Log::Warning("GameControl: no move after " + std::to_string(m_maxShuffles) +
                                 " shuffles; the plain pieces are dealt new colours");
            if (!DealNewColours() && !CheckWin()) {
                engine::Log::Warning("GameControl: no deal gives a move; the level is lost");
                m_shuffleCount = 0;
                m_combo = 0;
                LoseStuckBoard();
                return;
            }
        }
    }
    m_shuffleCount = 0;
    if (CheckGame()) return;
    ShowGuide();
    m_touchEnble = true;
    SetShowTipTime(0);
    m_combo = 0;
}

// --- counts the spawner asks for ---

int GameControl::GetElementCountByBroad(int kind, int type) const {
    int n = 0;
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (Element* e = ElementAt(r, c); e && e->m_kind == kind && e->m_type == type) n++;
    return n;
}

int GameControl::GetCountByTarget(int type) const {
    for (size_t i = 0; i < m_collectTargets.size() && i < m_targetCounts.size(); ++i)
        if (m_collectTargets[i].type == type) return m_targetCounts[i];
    return 0;
}

int GameControl::GetElementCountInBroad(int type) const {
    return GetElementCountByBroad(0, type);
}

bool GameControl::FallBigElement(int, int) {
    return false;
}

// --- new pieces ---

void GameControl::AddNewBox(int r, int c) {
    if (ElementAt(r, c)) return;
    Element* e = nullptr;
    if (m_isComplete) e = CreateElement(r, c, engine::Random::Range(1, 6));
    if (!e) e = SpawnRulePiece(r, c);
    if (!e && m_existNutNums < m_curNutNums && m_existNutNums < m_remainNutNums &&
        engine::Random::Range(0, 100) < 50) {
        m_existNutNums++;
        if (GetCountByTarget(31) <= 0) {
            e = CreateBird(r, c);
        } else if (auto* monster = dynamic_cast<MonsterElment*>(PlacePiece(FromPrefabs("Monster"), r, c))) {
            monster->InitMonster(r, c);
            e = monster;
        }
    }
    if (!e) e = CreatorPiece(r, c);
    if (!e) return;
    // New pieces wait one cell above, hidden, and drop in after the earlier ones of their column.
    e->transform().SetLocalPosition(GetPoint(r, c + 1));
    e->gameObject()->SetActive(false);
    if (auto* group = e->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    size_t col = size_t(std::clamp(r, 0, int(m_col_count.size()) - 1));
    e->arrayOfPoint.reserve(std::max(e->arrayOfPoint.size() + size_t(m_col_count[col]) + 1, kFallSteps));
    for (int i = 0; i < m_col_count[col]; ++i) e->arrayOfPoint.push_back({0, 0});
    e->arrayOfPoint.push_back({0, -1});
    m_col_count[col]++;
    m_stepColumns |= 1u << col;
}

Element* GameControl::SpawnRulePiece(int r, int c) {
    int rule = Only_Arr[r][c];
    if (rule == 0) return nullptr;
    int& count = OnlySpecified_Arr[r][c];
    auto bad = [&](const std::string& what) {
        engine::Log::Warning("GameControl: spawn rule " + std::to_string(rule) + " at (" + std::to_string(r) +
                             ", " + std::to_string(c) + ") " + what + "; the creators decide");
        return nullptr;
    };
    Element* e = nullptr;
    switch (rule) {
        case 4: {
            if (count < 1) {
                if ((e = PlacePiece(NewPiece(), r, c))) e->InitType(r, c, 5);
                return e;
            }
            int d = RandomDigit(count);
            if (d == 9) {
                if ((e = PlacePiece(NewPiece(), r, c))) e->InitPig(r, c, 1);
                return e;
            }
            if (d < 1 || d > 6) return bad("count " + std::to_string(count) + " names no piece");
            if ((e = PlacePiece(NewPiece(), r, c))) e->InitType(r, c, d);
            return e;
        }
        case 7: {
            int s = count < 1 ? engine::Random::Range(1, 5) : RandomDigit(count);
            if (s < 1 || s > 5) return bad("count " + std::to_string(count) + " names no special");
            return CreateSpecial(r, c, SpecialType(s));
        }
        default:
            break;
    }
    const board::PieceKind* kind = board::KindOfSpawnRule(rule);
    if (!kind) return bad("is not a rule");
    // A goal's piece comes while the rule's count lasts (-1: no limit) and the goal still wants more.
    if (kind->goal != 0) {
        if (count == 0 || !BelowGoal(*kind)) return nullptr;
        if (count > 0) count--;
    }
    return CreateKind(*kind, r, c, kind->level);
}

Element* GameControl::CreatorPiece(int r, int c) {
    int value = GetBoxType();
    if (ColourValue(value) || value == 7) {
        Element* e = PlacePiece(NewPiece(), r, c);
        if (e) e->InitRandom(r, c, value);
        return e;
    }
    if (const board::PieceKind* kind = board::KindOfCreatorValue(value)) {
        if (BelowGoal(*kind)) return CreateKind(*kind, r, c, kind->level);
    } else {
        engine::Log::Warning("GameControl: creator value " + std::to_string(value) +
                             " names no piece; a colour is drawn");
    }
    int colour = GetBoxType2();
    if (!ColourValue(colour)) {
        engine::Log::Warning("GameControl: colour value " + std::to_string(colour) + " names no colour; red");
        colour = 1;
    }
    return CreateElement(r, c, colour);
}
