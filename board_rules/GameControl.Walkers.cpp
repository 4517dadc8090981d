// The walkers: chicks, monsters and jelly ducks leaving through the exits, the monsters' climb and the
// lanterns going dark again at the end of a move, and spreading grass laid along a whole row or column.
#include <string>

#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "core/AudioManger.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"

using engine::GameObject;

namespace {
constexpr float kExitRefill = 0.2f;
constexpr float kClimb = 0.2f;
constexpr int kJellyDuck = 10001;

// A piece that another step of the move still moves or reads: it is left where it is for now.
bool Busy(const Element* e) {
    return e->m_falling || e->m_swaping || e->m_jumping || e->m_matching || e->m_combining;
}

// What leaves the board with no goal to fly to shrinks away where it is.
void ShrinkAway(GameObject* go) {
    engine::DOScale(go, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([go] { engine::Destroy(go); });
}
}  // namespace

// --- what the level brings ---

void GameControl::ReadWalkerKinds() {
    if (m_walkersReadFrom == mapData.get()) return;
    m_walkersReadFrom = mapData.get();
    m_levelHasExits = m_levelHasLanterns = false;
    if (!mapData) return;
    for (const ObjElement& o : mapData->objTp) m_levelHasExits |= o.type == 2;
    // Lanterns are placed by the file, or come from the spawner while a lantern goal wants more.
    for (const ObjElement& o : mapData->objBoxes) m_levelHasLanterns |= o.kind == Element::Lantern;
    for (const Target& t : mapData->targets) m_levelHasLanterns |= t.type == 36;
}

// --- exits ---

void GameControl::ShowExits() {
    if (!m_floorRoot) return;
    // A wall level's next part marks its exits afresh.
    for (int i = 0; i < m_floorRoot->childCount(); ++i)
        if (GameObject* old = m_floorRoot->GetChild(i); old->name() == "Exit") engine::Destroy(old);
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) {
            if (NutEnd_Arr[r][c] != 1 || ChessBoard_Arr[r][c] < 0) continue;
            const bool up = c == Col_InMap() - 1 && c > 0;
            GameObject* go = GameObject::CreateUI("Exit", m_floorRoot.Get());
            go->transform.SetSizeDelta({40, 40});
            go->transform.SetLocalPosition(GetPoint(r, c) + engine::Vec3{0, up ? 54.0f : -54.0f, 0});
            if (up) go->transform.SetLocalEulerAngles({0, 0, 180});
            auto* img = go->AddComponent<engine::Image>();
            img->SetSprite("element/exit_arrow");
            img->raycastTarget = false;
        }
}

bool GameControl::DoDuck() {
    ReadWalkerKinds();
    if (!m_levelHasExits) return false;
    bool left = false;
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) {
            if (NutEnd_Arr[r][c] != 1) continue;
            Element* e = ElementIn(r, c);
            if (!e) continue;
            if (e->m_kind == Element::bird && (e->m_type == 1 || e->m_type == 2)) {
                // A falling or swapping walker is taken by the settle step after its move.
                if (Cage_Arr[r][c] || JamBg_Arr[r][c] || e->m_falling || e->m_swaping) continue;
                WalkerLeaves(e, r, c);
                left = true;
            } else if (e->m_kind == kJellyDuck && e->m_level < 1 && !e->m_falling) {
                DuckLeaves(e);
                left = true;
            }
        }
    if (left) After(kExitRefill, BoardPhase::Settle, Hold(HoldReason::Fill), [this] { FillBox(); });
    return left;
}

void GameControl::WalkerLeaves(Element* walker, int r, int c) {
    const bool monster = walker->m_type == 2;
    if (!monster) {
        AudioManger::getInstance().PlaySound("match_chick");
        ChickEggAction(r, c);
    }
    m_existNutNums--;
    m_remainNutNums--;
    Element_Arr[r][c] = nullptr;
    Status_Arr[r][c] = 1;
    walker->StopMove();
    GameObject* go = walker->gameObject();
    // On its way to the goal box it is a picture only: no press or drag reaches a piece off the board.
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
    if (m_targetRoot) go->transform.SetParent(&m_targetRoot->transform, true);
    if (monster) {
        if (auto* m = dynamic_cast<MonsterElment*>(walker)) m->SetFly();
    } else if (auto* chick = dynamic_cast<ChickElement*>(walker)) {
        chick->SetFly();
    }
    if (!CollectTarget(r, c, monster ? 31 : 18, go)) ShrinkAway(go);
}

void GameControl::DuckLeaves(Element* duck) {
    const int row = duck->m_row, col = duck->m_col;
    for (int x : {row, row + 1})
        for (int y : {col, col - 1})
            if (InBoard(x, y) && Element_Arr[x][y].Get() == duck) Element_Arr[x][y] = nullptr;
    engine::Destroy(duck->gameObject());
    CollectTarget(row, col, 46, 0);
}

// --- the monsters' climb ---

void GameControl::MonsterJump() {
    // Monsters come from the level file and from the spawner, which only replaces walkers the level
    // placed: a level that placed none has none.
    if (m_curNutNums <= 0) return;
    // From the top down, so that a monster climbs one row a move at most.
    for (int c = Col_InMap() - 1; c >= 0; --c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (Window_Arr[r][c] != 0 || Cage_Arr[r][c]) continue;
            Element* e = ElementIn(r, c);
            if (e && e->m_kind == Element::bird && e->m_type == 2 && !e->m_jumping) MonsterJump(r, c);
        }
}

void GameControl::MonsterJump(int r, int c) {
    Element* monster = ElementAt(r, c);
    if (!monster || monster->m_kind != Element::bird || monster->m_type != 2 || Busy(monster)) return;
    const int up = c + 1;
    // A curtain window over the cell above keeps it shut, as a cage does.
    if (!InBoard(r, up) || Cage_Arr[r][up] || Window_Arr[r][up] != 0) return;
    Element* other = ElementIn(r, up);
    // Big pieces stand in four cells and never trade one of them.
    if (!other || other->m_kind == Element::bird || !board::IsMovableKind(other->m_kind) || Busy(other))
        return;
    if (IsMonsterDown(r, c)) return;

    Element_Arr[r][up] = std::move(Element_Arr[r][c]);
    Element_Arr[r][c] = other;
    monster->m_row = r;
    monster->m_col = up;
    other->m_row = r;
    other->m_col = c;
    monster->m_jumping = true;
    monster->transform().SetAsLastSibling();
    if (auto* m = dynamic_cast<MonsterElment*>(monster)) m->DoJump();
    AudioManger::getInstance().PlaySound("monst");
    monster->StopMove();
    other->StopMove();
    // Each move is the piece's own, so that a fall starting meanwhile ends it first.
    engine::Ref<Element> climber = monster;
    monster->m_moveTween = engine::Sequence();
    monster->m_moveTween.SetTarget(monster->gameObject());
    monster->m_moveTween.Append(
        engine::DOLocalMove(monster->gameObject(), GetPoint(r, up), kClimb).SetEase(engine::Ease::InSine));
    monster->m_moveTween.AppendCallback([climber] {
        if (climber) climber->m_jumping = false;
    });
    other->m_moveTween = engine::Sequence();
    other->m_moveTween.SetTarget(other->gameObject());
    other->m_moveTween.Append(
        engine::DOLocalMove(other->gameObject(), GetPoint(r, c), kClimb).SetEase(engine::Ease::InSine));
    // The board stays busy until the climb is over; the refill and the settle step then go on.
    After(kClimb, BoardPhase::Landing, Hold(HoldReason::Flight), [this, climber] {
        if (climber) climber->m_jumping = false;
        FlightLanded();
    });
}

bool GameControl::IsMonsterDown(int r, int c) const {
    if (!InBoard(r, c)) return false;
    for (int y = c - 1; y >= 0; --y) {
        if (Obstacle_Arr[r][y]) return false;
        Element* e = ElementIn(r, y);
        if (!e && ChessBoard_Arr[r][y] == 0) return true;
        if (e && e->m_combining) return true;
    }
    return false;
}

// --- lanterns ---

void GameControl::ResetLatern() {
    ReadWalkerKinds();
    if (!m_levelHasLanterns) return;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            // The kind first (the piece is alive): most boards hold no lantern.
            Element* e = Element_Arr[r][c].Get();
            if (!e || e->m_kind != Element::Lantern || !ElementIn(r, c)) continue;
            if (!e->m_can && e->m_level == 1) {
                e->m_level = 2;
                if (auto* lantern = dynamic_cast<LanternElement*>(e)) lantern->ResetLatern();
                AudioManger::getInstance().PlaySound("m_jerry2");
            }
            e->m_can = false;
        }
}

// --- spreading grass ---

void GameControl::SetGrassRow(int col) {
    for (int r = 0; r < Row_InMap(); ++r) SetGrassBg(r, col);
}

void GameControl::SetGrassCol(int row) {
    for (int c = 0; c < Col_InMap(); ++c) SetGrassBg(row, c);
}
