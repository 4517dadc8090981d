// The level build of cells, goals, placed pieces, spawn rules and start colours, and the piece
// factories the rest of the board uses.
#include <string>

#include "board/BoardTiles.h"
#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "board/MapGround.h"
#include "core/ABManager.h"
#include "core/Global.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/Random.h"

using engine::GameObject;

namespace {
// What a goal box shows over its goal icon, so the goal reads like the pieces it asks for.
std::string GoalPieceSprite(int type) {
    // The order follows goal types 1 to 5, so type 3 reads colours[2], the blue piece. A new
    // colour has to be added here and in the range check below.
    static const char* const colours[] = {"element/piece_red", "element/piece_yellow", "element/piece_blue",
                                          "element/piece_green", "element/piece_purple"};
    if (type >= 1 && type <= 5) return colours[type - 1];
    if (type == 10) return "element/Dogclaw";
    if (type == 17) return "element/Item_coin";
    if (type == 18) return "element/item_chick";
    // An empty name tells ShowGoalPiece that the goal has no piece to show.
    return "";
}

// Keeps one child named "icon" per goal box and reuses it, so a box can be given another goal
// without piling up images.
void ShowGoalPiece(engine::Image* box, int type) {
    GameObject* icon = box->gameObject()->Find("icon");
    std::string sprite = GoalPieceSprite(type);
    // A box that showed a piece before must lose it here, or the old piece would stay over the new
    // goal. A box without an icon gets none.
    if (sprite.empty()) {
        if (icon) icon->SetActive(false);
        return;
    }
    if (!icon) {
        icon = GameObject::CreateUI("icon", box->gameObject());
        // First among the siblings, so the box's other children are drawn over the icon.
        icon->SetSiblingIndex(0);
        // The anchors span 0.1 to 0.9 of the box and the size delta is zero, so the icon is always
        // 80% of the box. It follows the cell size InitTarget picks later: 71 units give an icon
        // of 56.8.
        icon->transform.SetAnchorMin({0.1f, 0.1f});
        icon->transform.SetAnchorMax({0.9f, 0.9f});
        icon->transform.SetSizeDelta({0, 0});
        icon->AddComponent<engine::Image>()->raycastTarget = false;
    }
    icon->SetActive(true);
    icon->GetComponent<engine::Image>()->SetSprite(sprite);
}
}  // namespace

// --- colour tables ---

void GameControl::SetShowList() {
    // The values are appended, not replaced, so a second call would double the list. GetBoxType
    // calls this only while the list is empty.
    auto add = board::ShowList(m_creators, false);
    m_showList.insert(m_showList.end(), add.begin(), add.end());
}

void GameControl::SetShowList2() {
    auto add = board::ShowList(m_creators, true);
    m_showList2.insert(m_showList2.end(), add.begin(), add.end());
}

// Draws a spawn value evenly over the entries of m_showList, filling the list on first use. A
// value listed twice comes up twice as often as one listed once.
int GameControl::GetBoxType() {
    if (m_showList.empty()) SetShowList();
    if (m_showList.empty()) return 1;  // a level without creators is refused before it is built
    return m_showList[size_t(engine::Random::Range(0, int(m_showList.size())))];
}

// The same draw over m_showList2, which is filled from the creators with the flag set to true.
int GameControl::GetBoxType2() {
    if (m_showList2.empty()) SetShowList2();
    if (m_showList2.empty()) return 1;
    return m_showList2[size_t(engine::Random::Range(0, int(m_showList2.size())))];
}

// --- cells, goals, outline ---

void GameControl::InitChessBroad(const MapData& map) {
    board::Layer<int> codes = board::CellCodes(map);
    for (int r = 0; r < m_row_InMap; ++r)
        for (int c = 0; c < m_col_InMap; ++c) ChessBoard_Arr[r][c] = codes[r][c];
}

void GameControl::InitTarget(const std::vector<Target>& targets) {
    // A battle has one target of its own with a count of zero and ignores the level's list. The
    // early return leaves the goal boxes and the grid as they are.
    if (Global::isBattleGame) {
        m_collectTargets = {Target(17, 0)};
        m_targetCounts = {0};
        m_targetCounts2 = {0};
        return;
    }
    m_targetNum = int(targets.size());
    // The target list and both count lists share one index, so they have to be sized and ordered
    // together.
    m_collectTargets.assign(targets.begin(), targets.end());
    m_targetCounts.assign(size_t(m_targetNum), 0);
    m_targetCounts2.assign(size_t(m_targetNum), 0);
    for (int i = 0; i < m_targetNum; ++i) {
        const Target& t = targets[size_t(i)];
        m_targetCounts[size_t(i)] = m_targetCounts2[size_t(i)] = t.num;
        // Only the first four goals have a box and a text; later ones are still counted.
        if (i < 4) {
            if (engine::Image* box = m_targetBox[size_t(i)].Get()) {
                box->gameObject()->SetActive(true);
                box->SetSprite("target/" + std::to_string(t.type));
                ShowGoalPiece(box, t.type);
            }
            if (engine::Text* text = m_targeText[size_t(i)].Get()) text->text = std::to_string(t.num);
        }
        // Some goals also feed a counter or a layer of their own, because other code reads the
        // amount there instead of in the count lists.
        switch (t.type) {
            case 5:
                m_jumpTargetNum = t.num;
                break;
            case 7:
                m_jumpTargetNum7 = t.num;
                break;
            case 14:
                if (m_jamGround) {
                    m_jamGround->gameObject()->SetActive(true);
                    m_jamGround->InitGrassData(m_row_InMap, m_col_InMap);
                }
                break;
            case 18:
            case 31:
                m_remainNutNums = t.num;
                break;
            case 35:
                m_jumpTargetNum35 = t.num;
                break;
            default:
                break;
        }
        // A multi-map level shows one lock number in place of the goal boxes, so the box switched
        // on above is hidden again. Goals of type 53 are left out: 20 of type 1 and 5 of type 53
        // add 20. The sum goes on top of what wallLockNum already holds.
        if (isMultiMap) {
            if (i < 4 && m_targetBox[size_t(i)]) m_targetBox[size_t(i)]->gameObject()->SetActive(false);
            if (t.type != 53) wallLockNum += t.num;
            if (wallLockText) wallLockText->text = std::to_string(wallLockNum);
        }
    }
    auto* grid = m_targetBg ? m_targetBg->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    // Fewer goals get larger cells. With no goals or more than three, the grid keeps the size and
    // spacing it had.
    switch (m_targetNum) {
        case 1:
            grid->cellSize = {71, 71};
            break;
        case 2:
            grid->cellSize = {68, 68};
            grid->spacing = {20, 20};
            break;
        case 3:
            grid->cellSize = {65, 65};
            grid->spacing = {12, 12};
            break;
        default:
            break;
    }
}

void GameControl::InitMapGuound(const MapData& map) {
    if (m_mapGround) m_mapGround->setData(m_row_InMap, m_col_InMap, board::GroundGrid(map));
}

// --- pieces placed by the level file ---

GameObject* GameControl::FromPrefabs(const std::string& asset) {
    // Gives nullptr when the bundle is not there. PlacePiece accepts that and a dynamic_cast of
    // its nullptr result stays null, so callers test only once, at the end.
    auto bundle = ABManager::Instance().GetBundle("element_prefabs");
    return bundle ? bundle->Instantiate(asset, m_elementRoot.Get()) : nullptr;
}

// Puts a ready object on the board: position first, then the entry in Element_Arr. The caller
// still has to run the init step that gives the piece its kind and look. The cell's old entry is
// overwritten without being destroyed, so the cell should be free.
Element* GameControl::PlacePiece(GameObject* go, int r, int c) {
    if (!go) return nullptr;
    Element* e = go->GetComponent<Element>();
    if (!e) {
        engine::Log::Error("GameControl: '" + go->name() + "' is not a piece");
        // Without an Element nothing on the board would refer to the object, so it is removed
        // instead of being left under the root.
        engine::Destroy(go);
        return nullptr;
    }
    go->transform.SetLocalPosition(GetPoint(r, c));
    Element_Arr[r][c] = e;
    return e;
}

void GameControl::CreateElements(const std::vector<ObjElement>& list) {
    for (const ObjElement& o : list) {
        // In the level file x is the row and y the column; they are passed on as r and c.
        int x = o.x, y = o.y;
        if (!InBoard(x, y)) continue;
        switch (o.kind) {
            case 0:
                // Types 1 to 5 are plain colours. For type 6 the level counts from 0 and
                // SpecialType from 1, so level 0 becomes SpecialType(1).
                if (o.type >= 1 && o.type <= 5)
                    CreateElement(x, y, o.type);
                else if (o.type == 6)
                    CreateSpecial(x, y, SpecialType(o.level + 1));
                else if (o.type == 7 && o.level == 1) {
                    if (Element* e = PlacePiece(NewPiece(), x, y)) e->InitCoin(x, y);
                } else if (o.type == 7 && o.level == 2) {
                    // No piece is made: status 0 makes InitElements pass over this cell, so it
                    // starts empty.
                    Status_Arr[x][y] = 0;
                }
                break;
            case 1:
                if (Element* e = PlacePiece(NewPiece(), x, y)) e->InitEgg(x, y);
                break;
            case 2:
                if (Element* e = PlacePiece(NewPiece(), x, y)) {
                    // A vase takes its level from the file, while a shell is always made with 2.
                    if (o.type == 1)
                        e->InitVase(x, y, o.level);
                    else
                        e->InitShell(x, y, 2);
                }
                break;
            case 3:
                if (o.type == 1) {
                    if (auto* chick = dynamic_cast<ChickElement*>(PlacePiece(FromPrefabs("chick"), x, y)))
                        chick->InitBird(x, y);
                } else if (auto* monster =
                               dynamic_cast<MonsterElment*>(PlacePiece(FromPrefabs("Monster"), x, y))) {
                    monster->InitMonster(x, y);
                }
                // Birds and monsters share these two counters.
                m_curNutNums++;
                m_existNutNums++;
                break;
            case 4:
                if (Element* e = PlacePiece(NewPiece(), x, y)) e->InitPig(x, y, o.level);
                break;
            case 5:
                if (auto* box = dynamic_cast<RingBox*>(PlacePiece(FromPrefabs("RingBox"), x, y)))
                    box->InitRingBox(x, y);
                break;
            case 6:
                if (auto* pot = dynamic_cast<FlowerPot*>(PlacePiece(FromPrefabs("FlowerPot"), x, y)))
                    pot->InitFlowerPot(x, y);
                break;
            case 7:
                if (Element* e = PlacePiece(NewPiece(), x, y)) e->InitRock(x, y);
                break;
            case 8:
                // For an oven the file's level is handed over as the close argument.
                if (auto* oven = dynamic_cast<OvenElement*>(PlacePiece(FromPrefabs("OvenElement"), x, y)))
                    oven->InitBowtie(x, y, o.level);
                break;
            case 9:
                // The bag's type comes from the specified text, and is 0 when that holds no
                // number.
                if (auto* bag = dynamic_cast<PropsBag*>(PlacePiece(FromPrefabs("PropsBag"), x, y)))
                    bag->InitBag(x, y, board::SpecifiedNumber(o.specified).value_or(0));
                break;
            case 10:
                if (auto* lantern = dynamic_cast<LanternElement*>(PlacePiece(FromPrefabs("Lantern"), x, y)))
                    lantern->InitLatern(x, y, o.level);
                break;
            case 11:
                if (auto* pizza = dynamic_cast<PizzaBox*>(PlacePiece(FromPrefabs("PizzaBox"), x, y)))
                    pizza->InitPizza(x, y);
                break;
            case 12:
                if (Element* e = PlacePiece(NewPiece(), x, y)) e->InitHoneyBottle(x, y);
                break;
            default:
                break;
        }
    }
}

void GameControl::CreateOnly(const std::vector<ObjElement>& list) {
    // No piece is made here; the list only sets the spawn rules per cell.
    board::ReadSpawnRules(list, Only_Arr, OnlySpecified_Arr);
}

void GameControl::CreateTpHole(const std::vector<ObjElement>& list) {
    for (const ObjElement& o : list)
        if (o.type == 2 && InBoard(o.x, o.y)) NutEnd_Arr[o.x][o.y] = 1;
    // Called once after the loop, when all the exits are marked.
    ShowExits();
}

// --- start colours ---

void GameControl::InitElementObs() {
    // Prepares the colour grid for the draw. Blockers and placed pieces must already be on the
    // board, because their cells are settled here and InitElements later builds from the result.
    for (int c = 0; c < m_col_InMap; ++c)
        for (int r = 0; r < m_row_InMap; ++r) {
            // Holes and blockers come first, so a piece lying under a blocker does not give its
            // colour to the grid.
            if (ChessBoard_Arr[r][c] < 0 || Obstacle_Arr[r][c])
                ElementType_Arr[r][c] = -1;
            else if (Element* e = ElementAt(r, c))
                ElementType_Arr[r][c] = e->m_kind == 0 ? e->m_type : -1;
        }
    board::DrawStartColours(ElementType_Arr, ChessBoard_Arr, m_row_InMap, m_col_InMap, m_showList2);
}

void GameControl::InitElementSet() {
    elementSet = m_showList2;
}

int GameControl::GetElementType() {
    // An empty set gives -1, unlike GetBoxType, which falls back to 1.
    if (elementSet.empty()) return -1;
    return elementSet[size_t(engine::Random::Range(0, int(elementSet.size())))];
}

bool GameControl::MatchElement(int r, int c, int type) const {
    // This and the three checks below read ElementType_Arr, the planned start colours, and not the
    // pieces on the board.
    return board::MakesMatch(ElementType_Arr, m_row_InMap, m_col_InMap, r, c, type);
}

int GameControl::MatchElementX(int r, int c, int type) const {
    // X is bounded by the row count and Y by the column count, in keeping with x being the row.
    return board::RunX(ElementType_Arr, m_row_InMap, r, c, type);
}

int GameControl::MatchElementY(int r, int c, int type) const {
    return board::RunY(ElementType_Arr, m_col_InMap, r, c, type);
}

bool GameControl::MatchElementSq(int r, int c, int type) const {
    return board::CompletesSquare(ElementType_Arr, m_row_InMap, m_col_InMap, r, c, type);
}

void GameControl::InitElements(const MapData& map) {
    board::Layer<int> codes = board::CellCodes(map);
    for (int r = 0; r < m_row_InMap; ++r)
        for (int c = 0; c < m_col_InMap; ++c) {
            ChessBoard_Arr[r][c] = codes[r][c];
            // Filling a cell that a placed piece holds would overwrite its entry, and status 0
            // marks cells that must start empty.
            if (ChessBoard_Arr[r][c] < 0 || Obstacle_Arr[r][c] || ElementAt(r, c) || Status_Arr[r][c] == 0)
                continue;
            // Holes, blockers and placed pieces were skipped above, so a value of 0 or less here
            // means the cell got no colour. It receives a Fly_Clear piece instead of staying
            // empty.
            if (ElementType_Arr[r][c] <= 0)
                CreateSpecial(r, c, SpecialType::Fly_Clear);
            else
                CreateElement(r, c, ElementType_Arr[r][c]);
        }
}

void GameControl::InitBoard() {
    if (!m_boardLayer) return;
    // m_geziObj makes one tile under the layer for each cell that is not a hole. Without it there
    // are no tiles, but the layer is still switched off below.
    if (m_geziObj)
        for (int c = 0; c < m_col_InMap; ++c)
            for (int r = 0; r < m_row_InMap; ++r) {
                if (ChessBoard_Arr[r][c] < 0) continue;
                GameObject* tile = m_geziObj(m_boardLayer.Get());
                if (!tile) continue;
                tile->transform.SetLocalPosition(GetPoint(r, c));
                // The tile keeps its own cell, so it can be traced back to a row and column.
                if (auto* b = tile->GetComponent<Board>()) {
                    b->row = r;
                    b->col = c;
                }
            }
    m_boardLayer->SetActive(false);
}

// --- piece factories ---

Element* GameControl::CreateElement(int r, int c, int type) {
    Element* e = PlacePiece(NewPiece(), r, c);
    if (e) e->InitType(r, c, type);
    return e;
}

Element* GameControl::CreateElement(int r, int c) {
    int type = GetBoxType();
    // Value 8 in the creator list stands for a ring box, which has its own template and init step.
    // Any other value goes to a plain piece through InitRandom.
    if (type == 8) {
        auto* box = dynamic_cast<RingBox*>(
            PlacePiece(engine::Resources::Instantiate("game_prefabs/RingBox", m_elementRoot.Get()), r, c));
        if (box) box->InitRingBox(r, c);
        return box;
    }
    Element* e = PlacePiece(NewPiece(), r, c);
    if (e) e->InitRandom(r, c, type);
    return e;
}

Element* GameControl::CreateSpecial(int r, int c, SpecialType type) {
    Element* e = PlacePiece(NewPiece(), r, c);
    if (e) e->InitSpecial(r, c, type);
    return e;
}

Element* GameControl::CreateSpecial(int r, int c, SpecialType type, bool aciton) {
    Element* e = CreateSpecial(r, c, type);
    // The piece is already on the board when the pop starts; the flag changes only how it appears.
    if (e && aciton) Utils::PopScale(e->gameObject(), 0, 1);
    return e;
}

Element* GameControl::CreateSpecialElement(int r, int c, SpecialType type) {
    return CreateSpecial(r, c, type);
}

Element* GameControl::CreateBird(int r, int c) {
    // Unlike the level build, this leaves m_curNutNums and m_existNutNums alone, so a caller that
    // relies on those counts has to raise them.
    auto* chick = dynamic_cast<ChickElement*>(PlacePiece(FromPrefabs("chick"), r, c));
    if (chick) chick->InitBird(r, c);
    return chick;
}

Element* GameControl::CreateCorrot(int r, int c) {
    Element* e = PlacePiece(NewPiece(), r, c);
    if (e) e->InitCarrot(r, c, 2);
    return e;
}
