// Blockers that throw: emptied magic boxes, carrot pots, flower beds, hen houses, aliens, popcorn
// machines and bags throw pieces, grass, chicks, specials, bags and popcorn onto cells drawn from a
// target list, and a finished firework box hits the whole board.
//
// Every throw reserves its landing cell (Jump_Arr for things that stand on the cell, JumpGrass_Arr
// for grass, which lands under them) and holds the board as a flight until it lands; the piece it is
// aimed at is held by weak handle and released at the landing. Each thrower's routine holds the board
// too, from its start to its end, and ends by re-entering the move loop as a propeller's landing
// does. None of them touches m_clearing: the clear pass that set it gives it back.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "board/Obstacle.h"
#include "board/ObstacleLayout.h"
#include "core/ABManager.h"
#include "core/AudioManger.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

namespace kind = obstacle_kind;

constexpr float kThrowEnd = 1.0f;    // from the throws to the routine's end
constexpr float kCloseAfter = 0.8f;  // from the throw that met the quota to the shutting
constexpr float kTrailLife = 2.0f;
constexpr float kBombDelay = 0.6f;
constexpr int kTopListMax = 8;

void Sound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

Obstacle* BlockerIn(const GameControl& gc, int r, int c) {
    if (!gc.InBoard(r, c)) return nullptr;
    Obstacle* o = gc.Obstacle_Arr[r][c].Get();
    return o && !o->IsDestroying() && !o->gameObject()->IsDestroying() ? o : nullptr;
}

bool HasWindow(const GameControl& gc, int r, int c) {
    return gc.Window_Arr[r][c] > 0;
}

// An empty normal cell with no blocker.
bool EmptyNormal(const GameControl& gc, int r, int c) {
    return gc.ChessBoard_Arr[r][c] == 0 && !gc.ElementIn(r, c) && !BlockerIn(gc, r, c);
}

// A flying object takes no taps: a drag on it would swap the piece it is aimed at.
void NoTaps(GameObject* go) {
    if (!go) return;
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::CanvasGroup>();
    if (group) group->blocksRaycasts = false;
}

using CellList = std::vector<std::pair<int, int>>;

bool Listed(const CellList& cells, int r, int c) {
    for (auto [x, y] : cells)
        if (x == r && y == c) return true;
    return false;
}

// The cells the refill still reaches with the blockers as they stand, those on their way, and the
// `extra` cells blocked too: new pieces come in at the top and under spawners, fall straight
// (through gaps) and slide down past a blocked cell from the cells beside it.
board::Layer<bool> Reached(const GameControl& gc, const CellList& extra) {
    board::Layer<bool> fed{};
    auto open = [&](int r, int c) {
        return gc.IsFillable(r, c) && !Listed(extra, r, c) && !Listed(gc.m_blockerLandings, r, c);
    };
    auto was = [&](int r, int c) { return gc.InBoard(r, c) && fed[size_t(r)][size_t(c)]; };
    for (int c = gc.Col_InMap() - 1; c >= 0; --c)
        for (int r = 0; r < gc.Row_InMap(); ++r) {
            if (!open(r, c)) continue;
            int above = c + 1;
            while (above < gc.Col_InMap() && gc.ChessBoard_Arr[r][above] == board::kGap) ++above;
            const bool spawns = c == gc.Col_InMap() - 1 || gc.ChessBoard_Arr[r][c + 1] == board::kSpawner;
            fed[size_t(r)][size_t(c)] = spawns || was(r, above) || was(r - 1, c + 1) || was(r + 1, c + 1);
        }
    return fed;
}

// Whether a blocker landing on the cells of `extra` would take a cell below it out of the refill's
// reach: a hole no piece could fill until that blocker goes.
bool Shelters(const GameControl& gc, const board::Layer<bool>& now, const CellList& extra) {
    const board::Layer<bool> after = Reached(gc, extra);
    for (int r = 0; r < gc.Row_InMap(); ++r)
        for (int c = 0; c < gc.Col_InMap(); ++c)
            if (!Listed(extra, r, c) && now[size_t(r)][size_t(c)] && !after[size_t(r)][size_t(c)])
                return true;
    return false;
}

}  // namespace

// --- target lists ---

std::vector<Vec2> GameControl::InitBoxListNotType(int type) {
    std::vector<Vec2> list;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (JamBg_Arr[r][c] || HasWindow(*this, r, c) || Jump_Arr[r][c] > 0 || Roof_Arr[r][c]) continue;
            Element* e = ElementIn(r, c);
            const bool piece = e && e->m_kind == 0 && !e->m_combining && !e->m_jumping && e->m_type != type;
            if (piece || EmptyNormal(*this, r, c)) list.push_back({float(r), float(c)});
        }
    if (list.size() > 2) return list;
    // Too few: any plain piece or empty cell will do, reserved or not; a cell of the first scan
    // comes again, so it may be drawn twice.
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (HasWindow(*this, r, c)) continue;
            Element* e = ElementIn(r, c);
            if ((e && e->m_kind == 0) || EmptyNormal(*this, r, c)) list.push_back({float(r), float(c)});
        }
    return list;
}

std::vector<Vec2> GameControl::InitGrassVec() {
    std::vector<Vec2> list;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r)
            if (!JamBg_Arr[r][c] && !HasWindow(*this, r, c) && Jump_Arr[r][c] == 0 &&
                JumpGrass_Arr[r][c] == 0 && ChessBoard_Arr[r][c] == 0 && !BlockerIn(*this, r, c) &&
                !Floor_Arr[r][c])
                list.push_back({float(r), float(c)});
    return list;
}

bool GameControl::CanJumpPos(int r, int c) const {
    if (!InBoard(r, c) || JamBg_Arr[r][c] || HasWindow(*this, r, c) || Roof_Arr[r][c] ||
        Jump_Arr[r][c] != 0 || JumpGrass_Arr[r][c] != 0 || ChessBoard_Arr[r][c] != 0 ||
        BlockerIn(*this, r, c))
        return false;
    Element* e = ElementIn(r, c);
    return !e || e->m_kind == 0;
}

std::vector<Vec2> GameControl::InitPopcornBagVec1() {
    std::vector<Vec2> list;
    const board::Layer<bool> now = Reached(*this, CellList{});
    // Upright: the bag stands on (r, c) and the cell below, never with its foot in the bottom row, and
    // never over a cell that would then stay empty.
    for (int c = 2; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r)
            if (CanJumpPos(r, c) && CanJumpPos(r, c - 1) &&
                !Shelters(*this, now, CellList{{r, c}, {r, c - 1}}))
                list.push_back({float(r), float(c)});
    return list;
}

std::vector<Vec2> GameControl::InitPopcornBagVec2() {
    std::vector<Vec2> list;
    const board::Layer<bool> now = Reached(*this, CellList{});
    // Lying: on (r, c) and the cell to its right.
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r + 1 < Row_InMap(); ++r)
            if (CanJumpPos(r, c) && CanJumpPos(r + 1, c) &&
                !Shelters(*this, now, CellList{{r, c}, {r + 1, c}}))
                list.push_back({float(r), float(c)});
    return list;
}

std::vector<Vec2> GameControl::InitTopList() {
    std::vector<Vec2> list;
    for (int c = Col_InMap() - 1; c >= 0; --c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (HasWindow(*this, r, c) || Jump_Arr[r][c] >= 1 || JamBg_Arr[r][c]) continue;
            Element* e = ElementIn(r, c);
            if ((e && e->m_kind == 0 && !e->m_jumping) || EmptyNormal(*this, r, c)) {
                list.push_back({float(r), float(c)});
                if (int(list.size()) >= kTopListMax) return list;
            }
        }
    return list;
}

std::optional<Vec2> GameControl::GetVectorList(std::vector<Vec2>& list) {
    if (list.empty()) return std::nullopt;
    const size_t i = size_t(engine::Random::Range(0, int(list.size())));
    Vec2 v = list[i];
    list.erase(list.begin() + std::ptrdiff_t(i));
    return v;
}

// --- landings ---

bool GameControl::ReplaceElement(int row, int col) {
    if (!InBoard(row, col) || ChessBoard_Arr[row][col] != 0 || HasWindow(*this, row, col) ||
        BlockerIn(*this, row, col))
        return false;
    Element* e = ElementIn(row, col);
    if (!e) return true;
    // A jelly duck stands in four cells, and chicks and monsters are goals that leave only through an
    // exit: a landing does not take them.
    if (board::IsBigKind(e->m_kind) || e->m_kind == Element::bird) return false;
    if (e->m_kind == 0)
        CollectTarget(row, col, e->m_type, 0);
    else if (e->m_kind == Element::vase && e->m_type == 2)
        CollectTarget(row, col, 35, 0);
    else if (e->m_kind == Element::egg && e->m_type == 10)
        CollectTarget(row, col, 10, 0);
    e->StopMove();
    Element_Arr[row][col] = nullptr;
    engine::Destroy(e->gameObject());
    return true;
}

struct GameControl::Throw {
    enum class What { Purple, Carrot, Grass, Chick, Special, Bag, Popcorn };
    What what = What::Purple;
    int row = 0, col = 0;
    int row2 = -1, col2 = -1;  // a bag's second cell
    int type = 0;              // the special, or the bag's 1 upright / 2 lying
    Ref<GameObject> flyer, trail;
    Ref<Element> held;
    Vec3 from{};
    float grow = 0;  // the size it grows to on the way, 0: none
    float delay = 0, power = 300, duration = 0.8f;
    bool inSine = true;
    Ref<GameControl> gc;
    BoardHold flight;
    bool landed = false;

    Throw() = default;
    Throw(Throw&&) = default;
    Throw& operator=(Throw&&) = delete;
    // A flight dropped on the way (its flying object went with the board) gives back its cells.
    ~Throw() {
        if (landed) return;
        if (GameControl* g = gc.Get()) g->Unreserve(*this);
    }
};

void GameControl::Unreserve(Throw& t) {
    Layer<int>& layer = t.what == Throw::What::Grass ? JumpGrass_Arr : Jump_Arr;
    auto free = [&](int r, int c) {
        if (InBoard(r, c) && layer[r][c] > 0) layer[r][c]--;
    };
    free(t.row, t.col);
    if (t.row2 >= 0) free(t.row2, t.col2);
    if (t.what == Throw::What::Bag || t.what == Throw::What::Popcorn)
        std::erase_if(m_blockerLandings, [&](const std::pair<int, int>& p) {
            return (p.first == t.row && p.second == t.col) || (p.first == t.row2 && p.second == t.col2);
        });
    // The last flight to the cell lets its piece go.
    if (Element* h = t.held.Get(); h && (!InBoard(h->m_row, h->m_col) || Jump_Arr[h->m_row][h->m_col] == 0))
        h->m_jumping = false;
}

void GameControl::LaunchThrow(Throw&& t) {
    t.gc = this;
    t.flight = Hold(HoldReason::Flight);
    Layer<int>& layer = t.what == Throw::What::Grass ? JumpGrass_Arr : Jump_Arr;
    layer[t.row][t.col]++;
    if (t.row2 >= 0) layer[t.row2][t.col2]++;
    if (t.what == Throw::What::Bag || t.what == Throw::What::Popcorn) {
        m_blockerLandings.push_back({t.row, t.col});
        if (t.row2 >= 0) m_blockerLandings.push_back({t.row2, t.col2});
    }
    if (t.what == Throw::What::Purple || t.what == Throw::What::Carrot || t.what == Throw::What::Chick ||
        t.what == Throw::What::Special)
        if (Element* e = ElementIn(t.row, t.col)) {
            e->m_jumping = true;
            t.held = e;
        }
    auto shared = std::make_shared<Throw>(std::move(t));
    t.landed = true;  // what is left of it has nothing to give back
    Throw& th = *shared;
    Ref<GameControl> self(this);
    auto land = [self, shared] {
        if (GameControl* g = self.Get()) g->LandThrow(*shared);
    };
    GameObject* go = th.flyer.Get();
    if (!go) {
        // No picture to fly: it lands on time all the same.
        engine::DelayedCall(th.delay + th.duration, land, this);
        return;
    }
    NoTaps(go);
    go->transform.SetLocalPosition(th.from);
    if (th.grow > 0) {
        go->transform.SetLocalScale({0, 0, 0});
        engine::Sequence()
            .AppendInterval(th.delay)
            .Append(engine::DOScale(go, th.grow, 0.2f))
            .AppendInterval(0.3f)
            .Append(engine::DOScale(go, 1.0f, 0.3f))
            .SetTarget(go);
    }
    auto jump = engine::DOLocalJump(&go->transform, GetPoint(th.row, th.col), th.power, 1, th.duration);
    jump.SetDelay(th.delay);
    if (th.inSine) jump.SetEase(engine::Ease::InSine);
    jump.OnComplete(land);
}

void GameControl::LandThrow(Throw& t) {
    if (t.landed) return;
    t.landed = true;
    if (GameObject* trail = t.trail.Get(); trail && m_actionRoot)
        trail->transform.SetParent(&m_actionRoot->transform, true);  // it fades out by itself
    // A grass throw's flyer is its trail, which fades out on its own time.
    if (GameObject* go = t.flyer.Get(); go && t.what != Throw::What::Grass) engine::Destroy(go);
    Sound("m_jumpdown");
    Unreserve(t);
    const int r = t.row, c = t.col;
    switch (t.what) {
        case Throw::What::Purple: {
            Element* e = ElementIn(r, c);
            if (e && e->m_kind != 0) {
                CollectTarget(r, c, 5, 0);
            } else if (ReplaceElement(r, c)) {
                CreateElement(r, c, 5);
            } else {
                // The cell closed on the way: the piece counts as arrived.
                CollectTarget(r, c, 5, 0);
            }
            break;
        }
        case Throw::What::Carrot:
            if (ReplaceElement(r, c))
                CreateCorrot(r, c);
            else
                CollectTarget(r, c, 35, 0);
            break;
        case Throw::What::Grass:
            CreateGrassItem(r, c);
            GrassAction5(r, c);
            break;
        case Throw::What::Chick:
            if (ReplaceElement(r, c))
                CreateBird(r, c);
            else
                m_remainNutNums++;  // the refill brings it instead
            break;
        case Throw::What::Special:
            if (ReplaceElement(r, c)) CreateSpecialElement(r, c, SpecialType(t.type));
            break;
        case Throw::What::Bag: {
            auto open = [this](int x, int y) {
                Element* e = ElementIn(x, y);
                return InBoard(x, y) && ChessBoard_Arr[x][y] == 0 && !HasWindow(*this, x, y) &&
                       !BlockerIn(*this, x, y) &&
                       (!e || (!board::IsBigKind(e->m_kind) && e->m_kind != Element::bird));
            };
            if (open(r, c) && open(t.row2, t.col2)) {
                ReplaceElement(r, c);
                ReplaceElement(t.row2, t.col2);
                CreatePopcornBag(r, c, t.type);
            } else {
                // Its two popcorn count, so that the popcorn goal stays within reach.
                CollectTarget(r, c, 40, 0);
                CollectTarget(r, c, 40, 0);
            }
            break;
        }
        case Throw::What::Popcorn:
            if (ReplaceElement(r, c))
                CreatePopcornItem(r, c);
            else
                CollectTarget(r, c, 40, 0);
            break;
    }
    t.flight.Release();
    FlightLanded();
}

void GameControl::EndThrows(BoardHold& hold) {
    hold.Release();
    FlightLanded();
}

// --- throwing pieces and carrots ---

namespace {
// A copy of the plain piece under the effect layer.
GameObject* FlyingPiece(GameControl& gc) {
    return gc.m_element && gc.m_actionRoot ? gc.m_element(gc.m_actionRoot.Get()) : nullptr;
}

// A trail of the bundle "effect" riding on `flyer`.
GameObject* Trail(GameObject* flyer, const char* asset, float life) {
    auto fx = ABManager::Instance().GetBundle("effect");
    GameObject* trail = fx && flyer ? fx->Instantiate(asset, flyer) : nullptr;
    if (trail) {
        trail->transform.SetLocalPosition({0, 0, 0});
        engine::Destroy(trail, life);
    }
    return trail;
}
}  // namespace

bool GameControl::TakeThrowQuota(int& thrown, int quota, engine::Routine (GameControl::*shut)()) {
    thrown += 3;
    const int remaining = quota - thrown;
    if (remaining < 0) return false;
    if (remaining == 0) StartCoroutine((this->*shut)());
    return true;
}

void GameControl::ThrowThreePieces(std::vector<Vec2>& list, int r, int c, bool carrots) {
    for (int i = 0; i < 3; ++i) {
        auto to = GetVectorList(list);
        if (!to) break;
        Throw t;
        t.what = carrots ? Throw::What::Carrot : Throw::What::Purple;
        t.row = int(to->x);
        t.col = int(to->y);
        t.from = GetPoint(r, c) + Vec3{0, carrots ? 30.0f : 10.0f, 0};
        t.grow = carrots ? 1.3f : 1.25f;
        t.delay = 0.05f * float(i);
        GameObject* go = FlyingPiece(*this);
        if (Element* e = go ? go->GetComponent<Element>() : nullptr) {
            if (carrots)
                e->InitCarrot(t.row, t.col, 2);
            else
                e->InitType(t.row, t.col, 5);
        }
        t.flyer = go;
        t.trail = Trail(go, carrots ? "CarrotTrail" : "FlowerTrail", kTrailLife);
        LaunchThrow(std::move(t));
    }
}

engine::Routine GameControl::JumpElement(int r, int c) {
    if (!TakeThrowQuota(m_jumpElementNum, m_jumpTargetNum, &GameControl::CloseMagicBox)) co_return;
    BoardHold hold = Hold(HoldReason::Flight);
    std::vector<Vec2> list = InitBoxListNotType(5);
    if (list.size() < 3) {
        m_jumpElementNum -= 3;
    } else {
        ThrowThreePieces(list, r, c, false);
    }
    co_await engine::WaitForSeconds(kThrowEnd);
    EndThrows(hold);
}

engine::Routine GameControl::JumpCarrot(int r, int c) {
    BoardHold hold = Hold(HoldReason::Flight);
    co_await engine::WaitForSeconds(0.2f);
    if (!TakeThrowQuota(m_jumpElementNum35, m_jumpTargetNum35, &GameControl::CloseCarrotPot)) {
        EndThrows(hold);
        co_return;
    }
    std::vector<Vec2> list = InitBoxListNotType(5);
    if (list.size() < 3) {
        m_jumpElementNum35 -= 3;
    } else {
        ThrowThreePieces(list, r, c, true);
    }
    co_await engine::WaitForSeconds(kThrowEnd);
    EndThrows(hold);
}

engine::Routine GameControl::JumpGrass(int r, int c) {
    BoardHold hold = Hold(HoldReason::Flight);
    co_await engine::WaitForSeconds(0.2f);
    if (!TakeThrowQuota(m_jumpGrassNum7, m_jumpTargetNum7, &GameControl::CloseGrassPot)) {
        EndThrows(hold);
        co_return;
    }
    std::vector<Vec2> list = InitGrassVec();
    if (list.size() < 3) {
        m_jumpGrassNum7 -= 3;
    } else {
        for (int i = 0; i < 3; ++i) {
            auto to = GetVectorList(list);
            if (!to) break;
            Throw t;
            t.what = Throw::What::Grass;
            t.row = int(to->x);
            t.col = int(to->y);
            // The trail itself is what flies; it goes a little after it lands.
            t.flyer = BoardEffect("CarrotTrail", m_actionRoot.Get(), GetPoint(r, c) + Vec3{0, 30, 0});
            if (GameObject* go = t.flyer.Get()) engine::Destroy(go, 1.1f + 0.06f * float(i));
            t.from = GetPoint(r, c) + Vec3{0, 30, 0};
            t.power = float(Col_InMap() - t.col) * 15 + 160;
            t.duration = 0.75f;
            t.delay = 0.06f * float(i);
            LaunchThrow(std::move(t));
        }
    }
    // The grass lands under the pieces: nothing to wait for but the flights themselves.
    EndThrows(hold);
}

engine::Routine GameControl::CloseMagicBox() {
    co_await engine::WaitForSeconds(kCloseAfter);
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (auto* box = dynamic_cast<MagicBox*>(BlockerIn(*this, r, c));
                box && !box->m_bigObj && !box->m_closing)
                box->CloseMagicHat();
}

engine::Routine GameControl::CloseCarrotPot() {
    co_await engine::WaitForSeconds(kCloseAfter);
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (auto* pot = dynamic_cast<CarrotPot*>(BlockerIn(*this, r, c));
                pot && !pot->m_bigObj && !pot->m_closing)
                pot->Close();
}

engine::Routine GameControl::CloseGrassPot() {
    co_await engine::WaitForSeconds(kCloseAfter);
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (auto* bed = dynamic_cast<FlowerBed*>(BlockerIn(*this, r, c));
                bed && !bed->m_bigObj && !bed->m_closing)
                bed->Close();
}

// --- hen houses and aliens ---

engine::Routine GameControl::JumpChick(int r, int c) {
    BoardHold hold = Hold(HoldReason::Flight);
    co_await engine::WaitForSeconds(0.2f);
    std::vector<Vec2> list = InitTopList();
    bool flew = false;
    for (int i = 0; i < 3; ++i) {
        auto to = GetVectorList(list);
        if (!to) {
            // No cell for it: the refill brings it later, so the chick goal stays within reach.
            m_remainNutNums++;
            continue;
        }
        Throw t;
        t.what = Throw::What::Chick;
        t.row = int(to->x);
        t.col = int(to->y);
        t.from = GetPoint(r, c);
        t.power = 150;
        t.inSine = false;
        GameObject* go = FlyingPiece(*this);
        if (Element* e = go ? go->GetComponent<Element>() : nullptr) e->InitBird22(t.row, t.col);
        t.flyer = go;
        LaunchThrow(std::move(t));
        flew = true;
    }
    if (flew) Sound("fly_bird");
    co_await engine::WaitForSeconds(kThrowEnd);
    EndThrows(hold);
}

engine::Routine GameControl::AlienBoomAction(int rr, int cc, Ref<Obstacle> obs) {
    BoardHold hold = Hold(HoldReason::Flight);
    const int special = obs ? obs->m_type + 1 : 0;
    co_await engine::WaitForSeconds(0.5f);
    Obstacle* alien = obs.Get();
    if (!alien) {
        // Taken off the board meanwhile: nothing is left to release.
        EndThrows(hold);
        co_return;
    }
    AlienAction(rr, cc);
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (Obstacle_Arr[r][c].Get() == alien) Obstacle_Arr[r][c] = nullptr;
    engine::Destroy(alien->gameObject());
    CollectTarget(rr, cc, 47, 0);
    if (special < 1 || special > 4) {
        engine::Log::Warning("alien at (" + std::to_string(rr) + ", " + std::to_string(cc) +
                             ") holds no special " + std::to_string(special));
    } else {
        std::vector<Vec2> list = InitTopList();
        bool flew = false;
        for (int i = 0; i < 3; ++i) {
            auto to = GetVectorList(list);
            if (!to) break;
            Throw t;
            t.what = Throw::What::Special;
            t.type = special;
            t.row = int(to->x);
            t.col = int(to->y);
            t.from = GetPoint(rr, cc) + Vec3{80, -40, 0};
            t.power = 150;
            t.inSine = false;
            GameObject* go = FlyingPiece(*this);
            if (Element* e = go ? go->GetComponent<Element>() : nullptr)
                e->InitSpecial(t.row, t.col, SpecialType(special));
            t.flyer = go;
            LaunchThrow(std::move(t));
            flew = true;
        }
        if (flew) Sound("fly_bird");
    }
    co_await engine::WaitForSeconds(kThrowEnd);
    EndThrows(hold);
}

// --- popcorn ---

engine::Routine GameControl::DoPopcornMachine(int r, int c) {
    BoardHold hold = Hold(HoldReason::Flight);
    for (int i = 0; i < 2; ++i) {
        co_await engine::WaitForSeconds(0.1f);
        if (engine::Random::Range(0, 2) == 0)
            JumpPopcornBag2(r, c);
        else
            JumpPopcornBag1(r, c);
    }
    co_await engine::WaitForSeconds(kThrowEnd);
    EndThrows(hold);
}

namespace {
GameObject* PopcornPrefab(const std::string& asset, GameObject* parent) {
    auto bundle = ABManager::Instance().GetBundle("element_prefabs");
    return bundle && parent ? bundle->Instantiate(asset, parent) : nullptr;
}
}  // namespace

void GameControl::JumpPopcornBag1(int r, int c) {
    std::vector<Vec2> list = InitPopcornBagVec1();
    auto to = GetVectorList(list);
    if (!to) {
        // Nowhere to stand: its two popcorn count, so that the popcorn goal stays within reach.
        CollectTarget(r, c, 40, 0);
        CollectTarget(r, c, 40, 0);
        return;
    }
    Throw t;
    t.what = Throw::What::Bag;
    t.type = 1;
    t.row = int(to->x);
    t.col = int(to->y);
    t.row2 = t.row;
    t.col2 = t.col - 1;
    t.from = GetPoint(r, c) + Vec3{0, 30, 0};
    t.grow = 1.2f;
    t.flyer = PopcornPrefab("PopcornBag1", m_actionRoot.Get());
    t.trail = Trail(t.flyer.Get(), "CarrotTrail", kTrailLife);
    LaunchThrow(std::move(t));
}

void GameControl::JumpPopcornBag2(int r, int c) {
    std::vector<Vec2> list = InitPopcornBagVec2();
    auto to = GetVectorList(list);
    if (!to) {
        CollectTarget(r, c, 40, 0);
        CollectTarget(r, c, 40, 0);
        return;
    }
    Throw t;
    t.what = Throw::What::Bag;
    t.type = 2;
    t.row = int(to->x);
    t.col = int(to->y);
    t.row2 = t.row + 1;
    t.col2 = t.col;
    t.from = GetPoint(r, c) + Vec3{0, 30, 0};
    t.grow = 1.2f;
    t.flyer = PopcornPrefab("PopcornBag2", m_actionRoot.Get());
    t.trail = Trail(t.flyer.Get(), "CarrotTrail", kTrailLife);
    LaunchThrow(std::move(t));
}

Obstacle* GameControl::CreatePopcornBag(int r, int c, int type) {
    if (type != 1 && type != 2) {
        engine::Log::Warning("no popcorn bag of type " + std::to_string(type));
        return nullptr;
    }
    const int r2 = type == 1 ? r : r + 1, c2 = type == 1 ? c - 1 : c;
    if (!InBoard(r, c) || !InBoard(r2, c2)) return nullptr;
    GameObject* go = PopcornPrefab("PopcornBag" + std::to_string(type), m_elementRoot.Get());
    auto* bag = go ? go->GetComponent<PopcornBag>() : nullptr;
    if (!bag) {
        if (go) engine::Destroy(go);
        engine::Log::Error("GameControl: no popcorn bag template");
        return nullptr;
    }
    go->transform.SetLocalPosition(GetPoint(r, c));
    bag->Init(r, c, type);
    for (auto [x, y] : {std::pair{r, c}, std::pair{r2, c2}}) {
        if (Element* e = ElementIn(x, y)) {
            e->StopMove();
            Element_Arr[x][y] = nullptr;
            engine::Destroy(e->gameObject());
        }
        Obstacle_Arr[x][y] = bag;
    }
    return bag;
}

Obstacle* GameControl::CreatePopcornItem(int r, int c) {
    if (!InBoard(r, c)) return nullptr;
    GameObject* go = PopcornPrefab("PopcornItem", m_elementRoot.Get());
    auto* item = go ? go->GetComponent<PopcornItem>() : nullptr;
    if (!item) {
        if (go) engine::Destroy(go);
        engine::Log::Error("GameControl: no popcorn template");
        return nullptr;
    }
    go->transform.SetLocalPosition(GetPoint(r, c));
    item->Init(r, c, 3);
    Obstacle_Arr[r][c] = item;
    return item;
}

engine::Routine GameControl::JumpPopcornItem(int r, int c) {
    BoardHold hold = Hold(HoldReason::Flight);
    co_await engine::WaitForSeconds(0.1f);
    std::vector<Vec2> list = InitBoxListNotType(5);
    // Popcorn is a blocker: none lands where it would leave a hole below it.
    const board::Layer<bool> now = Reached(*this, CellList{});
    std::erase_if(list, [&](Vec2 v) { return Shelters(*this, now, CellList{{int(v.x), int(v.y)}}); });
    for (int i = 0; i < 2; ++i) {
        if (i > 0) co_await engine::WaitForSeconds(0.1f);
        // Drawn with the popcorn already on its way counted in.
        std::optional<Vec2> to;
        while (!to && !list.empty()) {
            to = GetVectorList(list);
            const int x = int(to->x), y = int(to->y);
            if (!InBoard(x, y) || Shelters(*this, Reached(*this, CellList{}), CellList{{x, y}})) to.reset();
        }
        if (!to) {
            CollectTarget(r, c, 40, 0);
            continue;
        }
        Throw t;
        t.what = Throw::What::Popcorn;
        t.row = int(to->x);
        t.col = int(to->y);
        t.from = GetPoint(r, c) + Vec3{0, 30, 0};
        t.grow = 1.2f;
        t.flyer = PopcornPrefab("PopcornItem", m_actionRoot.Get());
        t.trail = Trail(t.flyer.Get(), "CarrotTrail", kTrailLife);
        LaunchThrow(std::move(t));
    }
    co_await engine::WaitForSeconds(0.1f);
    EndThrows(hold);
}

// --- the firework box ---

engine::Routine GameControl::DoDynamiteBomb(Ref<GameObject> obj) {
    BoardHold hold = Hold(HoldReason::Flight);
    Vec3 at{};
    if (GameObject* box = obj.Get()) {
        at = box->transform.localPosition();
        if (box->childCount() > 0) board::PunchPicture(&box->GetChild(0)->transform, 15, 15, kBombDelay);
        engine::Destroy(box, kBombDelay);
    }
    co_await engine::WaitForSeconds(kBombDelay);
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) MarkAvail(r, c);
    AudioManger::getInstance().PlaySoundAndHit("bomb_all");
    SpawnEffect("fwBoxPiece", at, 2);
    SpawnEffect("DoubleBosster02", at, 2);
    // Given back first, so the clear pass closes the move and refills as a landing does.
    hold.Release();
    DoClear(true);
}
