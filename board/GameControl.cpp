// The board model and the level's lifecycle: creation, screen fit, the start of a level and the change
// of part in a wall level.
#include "board/GameControl.h"

#include "board/Element.h"
#include "board/MapGround.h"
#include "core/ABManager.h"
#include "core/Global.h"
#include "core/LoadingLayer.h"
#include "core/MapManager.h"
#include "core/SaveManager.h"
#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "platform/TrevakSdk.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// Looks up a component by child path. A null root, a missing child or a missing component all give
// null, so a scene without some object still loads and each user of the result has to test it.
template <class T>
T* Part(GameObject* root, const char* path) {
    GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

// Runs first among the steps of Awake that need the scene, because InitAdapt scales the roots and
// bars found here. The board's parent is taken as the canvas; without one, the bar, goal and
// move-counter references stay empty.
void GameControl::FindSceneObjects() {
    GameObject* self = gameObject();
    GameObject* canvas = self->parent();
    m_mapGround = Part<MapGround>(self, "MapGround");
    m_grassGround = Part<MapGround>(self, "GrassGround");
    m_jamGround = Part<MapGround>(self, "JamGround");
    m_floorRoot = self->Find("FloorRoot");
    m_elementRoot = self->Find("ElementRoot");
    m_obstcaleRoot = self->Find("ObstacleRoot");
    m_boardLayer = self->Find("BoardLayer");
    m_actionRoot = self->Find("ActionRoot");
    m_targetRoot = self->Find("TargetRoot");
    if (canvas) {
        m_topBg = canvas->Find("TopBg");
        m_toolBg = canvas->Find("ToolBg");
        m_targetBg = canvas->Find("TopBg/TargetBg");
        m_moveText = Part<engine::Text>(canvas, "TopBg/MoveBg/MoveText");
        // Builds one path per goal slot: i = 1 gives "TopBg/TargetBg/Target1" for the icon and
        // "TopBg/TargetBg/Target1/Text" for its count.
        for (int i = 0; i < 4; ++i) {
            std::string box = "TopBg/TargetBg/Target" + std::to_string(i);
            m_targetBox[size_t(i)] = Part<engine::Image>(canvas, box.c_str());
            m_targeText[size_t(i)] = Part<engine::Text>(canvas, (box + "/Text").c_str());
        }
    }
    if (auto prefabs = ABManager::Instance().GetBundle("element_prefabs")) {
        // An asset the bundle lacks gives an empty builder, which has to be tested before it is
        // called, as NewPiece does with m_element.
        auto builder = [prefabs](const char* asset) -> engine::TemplateBuilder {
            if (!prefabs->Contains(asset)) return nullptr;
            // A new piece is made on every refill: its builder is found once here.
            if (const engine::TemplateBuilder* slot = prefabs->Template(asset))
                return [prefabs, slot](GameObject* parent) { return (*slot)(parent); };
            // Used when the bundle has no ready template: each call looks the asset up by name.
            // The name is copied into a string so that the builder does not depend on the caller's
            // pointer.
            return [prefabs, name = std::string(asset)](GameObject* parent) {
                return prefabs->Instantiate(name, parent);
            };
        };
        m_element = builder("Element");
        m_obstcle = builder("LittleObstacle");
        m_floor = builder("Floor");
        m_geziObj = builder("Board");
    }
}

void GameControl::Awake() {
    Instance = this;
    FindSceneObjects();
    Global::UIRoot = engine::Engine::Current().Find("Canvas/UIRoot");
    Global::UIRoot2 = engine::Engine::Current().Find("Canvas/UIRoot2");
    Global::UIRoot3 = engine::Engine::Current().Find("Canvas/UIRoot3");
    Global::isGaming = true;
    Global::isBattleGame = false;
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    // A forced level wins over the wallet. Otherwise a champion gets a level from GetRandomLv and
    // any other player the wallet's current level.
    if (forcedLevel > 0)
        curLevel = forcedLevel;
    else
        curLevel = wallet.isChampion ? MapManager::Instance().GetRandomLv() : wallet.curLevel;
    // Must match curLevel: InitMap loads the first part of a wall level by curLevel, while
    // ShowNextMap loads the later parts by this global.
    Global::curLevel = curLevel;
    InitAdapt();
}

// InitData has to come before InitMap, since it empties the layers the build fills. It also turns
// input on, which is why the failure branch turns it off again.
void GameControl::Start() {
    TrevakSdk::Instance().SetLevelStartEvent();
    // Reads the wallet's level, not the one being played, so a forced level does not change the
    // test; wallet level 15 is the first that counts.
    if (SaveManager::Instance().GetWalletData().curLevel > 14) Global::playCount++;
    InitData();
    if (!InitMap()) {
        // The level cannot be played: nothing was placed, input stays off and the player goes home.
        m_touchEnble = false;
        ClearBringBoosts();
        if (engine::Engine::Current().HasScene("MainScene"))
            engine::SceneManager::LoadSceneAsync("MainScene");
        // Leaving here skips the tool bar, the loading layer's hiding and the one-second timer,
        // none of which has a level to work on.
        return;
    }
    InitTool();
    LoadingLayer::HideOnArrival(gameObject()->parent());
    InvokeRepeating([this] { OnTimer(); }, 1, 1);
    if (Global::isDebug) InitAutoMatic();
}

// Here r counts columns and c counts rows. The result depends on the board's size, so it is
// meaningful only once m_row_InMap and m_col_InMap hold the current map's.
Vec3 GameControl::GetPoint(int r, int c) const {
    return board::CellCentre(m_row_InMap, m_col_InMap, r, c);
}

void GameControl::InitAdapt() {
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // Guards the divisions below; with no usable screen size both scales keep the values they had.
    if (w <= 0 || h <= 0) return;
    // This is the screen's width-to-height ratio divided by the design's: a screen with 0.9 of the
    // design ratio gives 0.9.
    screenScale_ = ConfigData::designHeight * w / (ConfigData::designWidth * h);
    if (w / h < ConfigData::designScale) {
        // The board shrinks slightly more than the bars: at a screenScale_ of 0.9 the board layers
        // get 0.882 and the bars 0.9.
        float s = 0.98f * screenScale_;
        engine::Vec3 board{s, s, s};
        for (GameObject* root : {m_elementRoot.Get(), m_floorRoot.Get(), m_obstcaleRoot.Get(),
                                 m_actionRoot.Get(), m_targetRoot.Get(), m_boardLayer.Get()})
            if (root) root->transform.SetLocalScale(board);
        for (MapGround* layer : {m_mapGround.Get(), m_grassGround.Get(), m_jamGround.Get()})
            if (layer) layer->transform().SetLocalScale(board);
        for (GameObject* bar : {m_topBg.Get(), m_toolBg.Get()})
            if (bar) bar->transform.SetLocalScale({screenScale_, screenScale_, screenScale_});
    }
    // Converts screen pixels to design units by width. Above a screenScale_ of 1 the extra factor
    // cancels the width and leaves designHeight / h, so on wide screens the height decides.
    touchScale_ = ConfigData::designWidth / w;
    if (screenScale_ > 1) touchScale_ *= screenScale_;
}

void GameControl::InitData() {
    m_touchEnble = true;
    Element_Arr = {};
    Obstacle_Arr = {};
    Floor_Arr = {};
    Cage_Arr = {};
    m_roofObjs = {};
    ChessBoard_Arr = board::FilledLayer(0);
    // The 1 is _Available_: every cell starts open in both status layers, whereas the cell codes
    // and piece types start at 0.
    Status_Arr = board::FilledLayer(1);
    ObsStatus_Arr = board::FilledLayer(1);
    ElementType_Arr = board::FilledLayer(0);
    Guide_Arr = board::FilledLayer(0);
    Window_Arr = board::FilledLayer(0);
    Jump_Arr = board::FilledLayer(0);
    JumpGrass_Arr = board::FilledLayer(0);
    Only_Arr = board::FilledLayer(0);
    OnlySpecified_Arr = board::FilledLayer(-1);
    NutEnd_Arr = board::FilledLayer(0);
    FlyTarge_Arr = board::FilledLayer(0);
    JamBg_Arr = board::FilledLayer(false);
    Roof_Arr = board::FilledLayer(false);
    GrassBg_Arr = board::FilledLayer(false);
    GrassSp_Arr = board::FilledLayer(false);
}

// Needs no board, being static, and places nothing. A file that cannot be read and a map that
// cannot be built both give false, but only the second is logged here.
bool GameControl::CanStartLevel(int level) {
    auto data = MapManager::Instance().GetMapData(level);
    if (!data) return false;  // the loader has said why
    if (auto problem = board::LevelProblem(*data)) {
        engine::Log::Error("level " + std::to_string(level) + " cannot be played: " + *problem);
        return false;
    }
    return true;
}

// The level is checked before anything is created. For a wall level the whole-level file supplies
// the part count, and then part 1 takes its place as mapData, so size, moves and creators below
// come from that part.
bool GameControl::InitMap() {
    if (!CanStartLevel(curLevel)) return false;
    mapData = MapManager::Instance().GetMapData(curLevel);
    if (CheckMultiMap(mapData->targets)) {
        wallRoot = engine::Resources::Instantiate("game_prefabs/wallRoot", m_actionRoot.Get());
        wallTop = engine::Resources::Instantiate("game_prefabs/wallTop", m_topBg.Get());
        if (wallRoot) wallLockText = wallRoot->GetComponentInChildren<engine::Text>(true);
        isMultiMap = true;
        multiMapIndex = 1;
        // front() has an element to return, because CheckMultiMap has just found a goal in this
        // list.
        multiMapCount = mapData->targets.front().num;
        ShowToolBgUI();
        auto part = MapManager::Instance().GetPartMapData(curLevel, 1);
        if (!part || board::LevelProblem(*part)) return false;
        mapData = part;
    }
    const MapData& map = *mapData;
    // The names run crosswise to the map's: m_row_InMap is the width, the bound of r, and
    // m_col_InMap the height, the bound of c. Both must be set before BuildLevel and GetPoint use
    // them.
    m_row_InMap = map.width;
    m_col_InMap = map.height;
    m_moveNum = map.move;
    SetMove();
    m_creators = map.creators;
    SetShowList();
    SetShowList2();
    BuildLevel(map);
    // Placed from the centre of row 2, so it needs the new board size. ShowNextMap slides the wall
    // to the same height for later parts.
    if (isMultiMap && wallRoot) wallRoot->transform.SetLocalPosition({0, GetPoint(0, 2).y - 42, 0});
    return true;
}

// Shared by the level start and each change of part. The caller must already have set the board
// size and m_creators from the same map. A map 9 wide and 8 high makes the piece root 9 cells wide
// and 8 high.
void GameControl::BuildLevel(const MapData& map) {
    if (m_elementRoot)
        m_elementRoot->transform.SetSizeDelta(
            {m_row_InMap * board::kCellSize, m_col_InMap * board::kCellSize});
    InitChessBroad(map);
    InitTarget(map.targets);
    InitMapGuound(map);
    CreateObstacle(map.objObstacles);
    CreateBigObstacle(map.objBigObstacles);
    CreateFloor(map.objFloor);
    CreateElements(map.objBoxes);
    CreateOnly(map.objSetup);
    CreateTpHole(map.objTp);
    CreateCage(map.objCage);
    CreateJamBg(map.objRubber);
    InitElementObs();
    InitElements(map);
    InitBoard();
}

// One goal of type 53 anywhere in the list makes a wall level; an empty list does not.
bool GameControl::CheckMultiMap(const std::vector<Target>& targets) {
    for (const Target& t : targets)
        if (t.type == 53) return true;
    return false;
}

// Plays the wall burst for 1 s, sends the old part up, and builds the next part below the screen
// while it rises. Input goes off at the start and is not turned back on here, so the caller has to
// see to that.
engine::Routine GameControl::ShowNextMap() {
    m_touchEnble = false;
    multiMapIndex++;
    // With three parts, going from 1 to 2 keeps the wall state; going from 2 to 3 reaches the last
    // part, so the level counts as an ordinary one from then on.
    if (multiMapIndex == multiMapCount) {
        isMultiMap = false;
        if (wallTop) wallTop->SetActive(false);
    }
    if (wallRoot) wallRoot->SetActive(false);
    if (auto fx = ABManager::Instance().GetBundle("effect"); fx && m_actionRoot) {
        if (GameObject* lizi = fx->Instantiate("wallLizi", m_actionRoot.Get())) {
            if (wallLockText) lizi->transform.SetPosition(wallLockText->transform().position());
            Utils::SetLiziScale(lizi, 3);
            engine::Destroy(lizi, 2);
        }
    }
    co_await engine::WaitForSeconds(1);

    // The finished part slides up and away: its tiles and pieces move into two stand-ins that leave.
    float screenH = float(engine::Screen::height());
    // Held as references, not plain pointers, because the routine waits before it removes them and
    // they may be gone by then.
    std::vector<engine::Ref<GameObject>> leaving;
    for (GameObject* root : {m_mapGround ? m_mapGround->gameObject() : nullptr, m_elementRoot.Get()}) {
        if (!root || !root->parent()) continue;
        GameObject* copy = GameObject::CreateUI(root->name() + "_old", root->parent());
        copy->SetSiblingIndex(root->siblingIndex() + 1);
        copy->transform.SetLocalPosition(root->transform.localPosition());
        copy->transform.SetLocalScale(root->transform.localScale);
        while (root->childCount() > 0) root->GetChild(0)->SetParent(copy, true);
        engine::DOLocalMoveY(copy, screenH, 0.8f);
        leaving.emplace_back(copy);
    }
    if (m_mapGround) m_mapGround->m_grassList.clear();
    // The roots drop one screen height before the build, so the new tiles and pieces, created
    // under them, rise into view with them.
    for (GameObject* root :
         {m_mapGround ? m_mapGround->gameObject() : nullptr, m_elementRoot.Get(), m_obstcaleRoot.Get()})
        if (root) root->transform.SetLocalPosition(root->transform.localPosition() - Vec3{0, screenH, 0});
    if (wallRoot && multiMapIndex != multiMapCount) {
        wallRoot->SetActive(true);
        wallRoot->transform.SetLocalPosition(wallRoot->transform.localPosition() - Vec3{0, screenH, 0});
    }
    co_await engine::WaitForSeconds(0.3f);

    for (GameObject* root :
         {m_mapGround ? m_mapGround->gameObject() : nullptr, m_elementRoot.Get(), m_obstcaleRoot.Get()})
        if (root) engine::DOLocalMoveY(root, -58, 0.8f);
    for (int r = 0; r < m_row_InMap; ++r)
        for (int c = 0; c < m_col_InMap; ++c) {
            if (Element* e = Element_Arr[r][c].Get()) {
                if (!e->gameObject()->parent() || !e->gameObject()->parent()->name().ends_with("_old"))
                    engine::Destroy(e->gameObject());
            }
            Element_Arr[r][c] = nullptr;
            ChessBoard_Arr[r][c] = 0;
            ElementType_Arr[r][c] = 0;
        }
    auto part = MapManager::Instance().GetPartMapData(Global::curLevel, multiMapIndex);
    if (part && !board::LevelProblem(*part)) {
        mapData = part;
        // The size is replaced only after the old cells are cleared, and before BuildLevel, which
        // lays the part out by it.
        m_row_InMap = part->width;
        m_col_InMap = part->height;
        m_creators = part->creators;
        BuildLevel(*part);
    } else {
        engine::Log::Error("level " + std::to_string(Global::curLevel) + " part " +
                           std::to_string(multiMapIndex) + " cannot be built");
    }
    if (wallRoot && multiMapIndex != multiMapCount)
        engine::DOLocalMoveY(wallRoot.Get(), GetPoint(0, 2).y - 42, 0.8f);
    co_await engine::WaitForSeconds(1);

    for (auto& copy : leaving)
        if (copy) engine::Destroy(copy.Get());
}

void GameControl::InitAutoMatic() {
    // Sized to the largest board rather than the current map, so it still fits when a wall level
    // moves to a part of another size.
    Auto_Status_Arr.assign(board::kMaxWidth, std::vector<int>(board::kMaxHeight, 0));
    for (const Target& t : m_collectTargets)
        if (t.type == 17) isCoinGameMode = true;
}

void GameControl::SetMove() {
    if (m_moveText) m_moveText->text = std::to_string(m_moveNum);
}

// Hooks the battle board fills; the level board does nothing here.
void GameControl::ItemAttack(int, int, int) {}
void GameControl::MatchTowerBombBomb(int, int) {}
void GameControl::MatchTowerAll() {}
