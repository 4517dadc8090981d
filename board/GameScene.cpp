#include "board/GameScene.h"

#include <array>
#include <string>

#include "board/GameControl.h"
#include "board/MapGround.h"
#include "board/SettingCtrl.h"
#include "board/ToolPanel.h"
#include "core/ABManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

GameObject* Ui(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->transform.SetSizeDelta(size);
    go->transform.SetAnchoredPosition(pos);
    return go;
}

engine::Image* Panel(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color colour) {
    auto* img = Ui(name, parent, pos, size)->AddComponent<engine::Image>();
    img->color = colour;
    img->raycastTarget = false;
    return img;
}

engine::Text* Label(const char* name, GameObject* parent, const std::string& s, Vec2 pos, Vec2 size,
                    int fontSize, Color colour) {
    auto* t = Ui(name, parent, pos, size)->AddComponent<engine::Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->color = colour;
    t->raycastTarget = false;
    return t;
}

void Stretch(GameObject* go) {
    go->transform.SetAnchorMin({0, 0});
    go->transform.SetAnchorMax({1, 1});
    go->transform.SetSizeDelta({0, 0});
    go->transform.SetAnchoredPosition({0, 0});
}

MapGround* OutlineLayer(const char* name, GameObject* parent, Color light, Color dark, Color rim) {
    GameObject* go = Ui(name, parent, {0, -58}, {80, 80});
    auto* layer = go->AddComponent<MapGround>();
    auto prefabs = ABManager::Instance().GetBundle("element_prefabs");
    if (prefabs) layer->m_ground = [prefabs](GameObject* p) { return prefabs->Instantiate("Ground", p); };
    layer->lightColour = light;
    layer->darkColour = dark;
    layer->rimColour = rim;
    return layer;
}

// Anchored at the top centre of its parent, as the top bar is, so that it keeps its place on the bar.
GameObject* TopAnchored(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = Ui(name, parent, pos, size);
    go->transform.SetAnchorMin({0.5f, 1});
    go->transform.SetAnchorMax({0.5f, 1});
    go->transform.SetAnchoredPosition(pos);
    return go;
}

constexpr const char* kTileSprite = "ui/bg";  // a rounded tile without a label
constexpr Color kGold{1.0f, 0.80f, 0.35f, 1};
constexpr Color kCream{1.0f, 0.96f, 0.90f, 1};
constexpr Color kPlum{0.3f, 0.22f, 0.42f, 1};
constexpr const char* kToolButtonSprite = "tool/button";
constexpr const char* kToolBadgeSprite = "tool/badge";
constexpr std::array<const char*, 4> kToolIcons{"tool/hammer", "tool/glove", "tool/cannon", "tool/dice"};

engine::Image* Tile(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color colour) {
    engine::Image* img = Panel(name, parent, pos, size, colour);
    img->SetSprite(kTileSprite);
    img->raycastTarget = true;
    img->gameObject()->AddComponent<engine::Button>();
    return img;
}

// One fold-out switch: a tile with its symbol and a caption beside it. The first child is the "off"
// mark, a red bar across the tile.
engine::Image* FoldButton(const char* name, GameObject* parent, float y, const char* symbol,
                          const char* caption, bool isSwitch) {
    engine::Image* btn = Tile(name, parent, {SettingCtrl::kFoldedX, y}, {96, 96}, kCream);
    if (isSwitch) {
        // Longer than the tile, so that it reads as struck through beside the symbol drawn over it.
        engine::Image* off = Panel("off", btn->gameObject(), {0, 0}, {124, 14}, {0.86f, 0.2f, 0.2f, 1});
        off->gameObject()->transform.SetLocalEulerAngles({0, 0, 45});
        off->gameObject()->SetActive(false);
    }
    Label("symbol", btn->gameObject(), symbol, {0, 2}, {96, 96}, 54, kPlum)->fontStyle =
        engine::FontStyle::Bold;
    engine::Text* text = Label("caption", btn->gameObject(), caption, {130, 0}, {160, 60}, 34, kCream);
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = engine::TextAnchor::MiddleLeft;
    btn->gameObject()->SetActive(false);
    return btn;
}

// The settings gear at the left end of the top bar and its fold-out.
void BuildSettings(GameObject* canvas) {
    GameObject* parentRoot = Ui("SettingRoot", canvas, {0, 0}, {0, 0});
    Stretch(parentRoot);
    GameObject* root = Ui("Setting", parentRoot, {0, 0}, {0, 0});
    Stretch(root);

    GameObject* black = Ui("blackLayer", root, {0, 0}, {0, 0});
    Stretch(black);
    auto* blackImg = black->AddComponent<engine::Image>();
    blackImg->color = {0.08f, 0.05f, 0.12f, 0.7f};
    black->AddComponent<engine::Button>();
    black->SetActive(false);

    engine::Image* gear =
        Tile("settingBtn", TopAnchored("gear", root, {-295, -135}, {84, 84}), {0, 0}, {84, 84}, kGold);
    engine::Text* icon = Label("icon", gear->gameObject(), "\u2699", {0, 2}, {84, 84}, 60, kPlum);

    GameObject* column = TopAnchored("btnRoot", root, {-295, -135}, {96, 96});
    auto* ctrl = root->AddComponent<SettingCtrl>();
    ctrl->m_soundBtn = FoldButton("soundBtn", column, -150, "\u266A", "Sound", true);
    ctrl->m_musicBtn = FoldButton("musicBtn", column, -260, "\u266B", "Music", true);
    ctrl->m_hitBtn = FoldButton("hitBtn", column, -370, "\u2248", "Vibration", true);
    ctrl->m_quitBtn = FoldButton("quitBtn", column, -480, "\u2715", "Quit", false);
    ctrl->m_quitBtn->color = {0.95f, 0.55f, 0.45f, 1};
    ctrl->m_blackLayer = black;
    ctrl->m_settingBtn = gear->gameObject()->GetComponent<engine::Button>();
    ctrl->m_settingIcon = icon->gameObject();
    ctrl->m_parentRoot = parentRoot;
    ctrl->m_canvasRoot = canvas;
}

// The tool bar's buttons, hammer to dice: each with its picture "icon", its count badge "numbg" with
// "numbg/Text", the lock "suo" and the tutorial's "freebg".
void BuildToolButtons(GameObject* bar) {
    for (int i = 0; i < 4; ++i) {
        std::string name = "Tool" + std::to_string(i);
        engine::Image* btn =
            Panel(name.c_str(), bar, {-255.0f + 170.0f * float(i), 0}, {100, 100}, Color::white());
        btn->SetSprite(kToolButtonSprite);
        btn->raycastTarget = true;
        auto* button = btn->gameObject()->AddComponent<engine::Button>();
        button->onClick.AddListener([i] {
            if (GameControl* gc = GameControl::Instance.Get()) gc->UseTool(i);
        });
        GameObject* go = btn->gameObject();
        Panel("icon", go, {0, 0}, {78, 78}, Color::white())->SetSprite(kToolIcons[size_t(i)]);
        engine::Image* badge = Panel("numbg", go, {40, -38}, {50, 50}, Color::white());
        badge->SetSprite(kToolBadgeSprite);
        Label("Text", badge->gameObject(), "", {0, 0}, {50, 50}, 30, Color::white())->fontStyle =
            engine::FontStyle::Bold;
        Panel("suo", go, {0, 0}, {84, 84}, Color::white())->SetSprite("tool/lock");
        go->Find("suo")->SetActive(false);
        engine::Image* free = Panel("freebg", go, {0, -46}, {96, 36}, {0.35f, 0.7f, 0.35f, 1});
        free->SetSprite(kTileSprite);
        Label("Text", free->gameObject(), "Free", {0, 0}, {96, 36}, 26, Color::white())->fontStyle =
            engine::FontStyle::Bold;
        free->gameObject()->SetActive(false);
    }
}

// A child drawn in its own layer above the board and the bars.
void OwnLayer(GameObject* go, int order) {
    auto* c = go->AddComponent<engine::Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = order;
}

// The armed tool's panel: the dimmed screen (a click disarms), a ring at the armed button, the tool's
// name and picture at the top and, for the dice, the shuffle button.
void BuildToolPanel(GameObject* canvas) {
    GameObject* go = Ui("ToolPanel", canvas, {0, 0}, {0, 0});
    Stretch(go);
    auto* dim = go->AddComponent<engine::Image>();
    dim->color = {0, 0, 0, 0};
    dim->raycastTarget = true;
    auto* panel = go->AddComponent<ToolPanel>();

    engine::Image* light = Panel("light", go, {0, 0}, {150, 150}, {1, 0.95f, 0.6f, 0.9f});
    light->SetSprite("tool/light");
    OwnLayer(light->gameObject(), 9);
    panel->m_toolLight = light->gameObject();

    GameObject* info = TopAnchored("info", go, {0, -135}, {520, 170});
    OwnLayer(info, 9);
    engine::Image* box = Panel("bg", info, {0, 0}, {520, 170}, {0.3f, 0.22f, 0.42f, 0.95f});
    box->SetSprite(kTileSprite);
    engine::Image* icon = Panel("icon", info, {-170, 0}, {120, 120}, Color::white());
    panel->m_icon = icon;
    GameObject* titleRoot = Ui("titleRoot", info, {60, 0}, {320, 150});
    panel->m_title = Label("title", titleRoot, "", {0, 30}, {320, 60}, 44, kGold);
    panel->m_title->fontStyle = engine::FontStyle::Bold;
    panel->m_detailText = Label("detail", titleRoot, "Tap the board", {0, -30}, {320, 50}, 28, kCream);
    for (size_t i = 0; i < kToolIcons.size(); ++i) panel->m_iconSps[i] = kToolIcons[i];

    engine::Image* shuffle = Tile("shuffleBtn", go, {0, -40}, {320, 120}, kGold);
    Label("Text", shuffle->gameObject(), "Shuffle", {0, 0}, {300, 110}, 48, kPlum)->fontStyle =
        engine::FontStyle::Bold;
    OwnLayer(shuffle->gameObject(), 9);
    panel->shuffleBtn = shuffle->gameObject()->GetComponent<engine::Button>();
    shuffle->gameObject()->SetActive(false);
    go->SetActive(false);
}

}  // namespace

void BuildGameScene(engine::Scene&) {
    GameObject* canvas = engine::CreateUIRoot("Canvas");
    Stretch(Panel("bg", canvas, {0, 0}, {0, 0}, {0.99f, 0.93f, 0.84f, 1})->gameObject());
    // Under the board, so that the board's tap tiles take the taps of an armed tool.
    BuildToolPanel(canvas);

    // The board's layers, back to front.
    GameObject* boardGo = Ui("GameBoard", canvas, {0, 0}, {720, 1280});
    OutlineLayer("MapGround", boardGo, {0.96f, 0.92f, 1, 1}, {0.86f, 0.80f, 0.96f, 1},
                 {0.45f, 0.33f, 0.62f, 1});
    OutlineLayer("GrassGround", boardGo, {0.72f, 0.9f, 0.55f, 0.9f}, {0.64f, 0.85f, 0.48f, 0.9f},
                 {0.33f, 0.6f, 0.25f, 1})
        ->gameObject()
        ->SetActive(false);
    OutlineLayer("JamGround", boardGo, {1, 0.82f, 0.4f, 0.75f}, {0.98f, 0.76f, 0.32f, 0.75f},
                 {0.85f, 0.5f, 0.1f, 1})
        ->gameObject()
        ->SetActive(false);
    for (const char* root :
         {"FloorRoot", "ElementRoot", "ObstacleRoot", "BoardLayer", "ActionRoot", "TargetRoot"})
        Ui(root, boardGo, {0, -58}, {720, 880});

    // The top bar: the goal panel and the move counter.
    GameObject* top = Ui("TopBg", canvas, {0, -130}, {700, 200});
    top->transform.SetAnchorMin({0.5f, 1});
    top->transform.SetAnchorMax({0.5f, 1});
    top->transform.SetAnchoredPosition({0, -135});
    auto* topImg = top->AddComponent<engine::Image>();
    topImg->color = {0.55f, 0.42f, 0.72f, 1};
    topImg->raycastTarget = false;
    // The settings gear takes the bar's left end (BuildSettings).
    GameObject* goals = Panel("TargetBg", top, {-64, 0}, {358, 170}, {0.97f, 0.94f, 1, 1})->gameObject();
    auto* grid = goals->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {60, 60};
    grid->spacing = {14, 14};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->padding.bottom = 36;
    for (int i = 0; i < 4; ++i) {
        std::string name = "Target" + std::to_string(i);
        engine::Image* box = Panel(name.c_str(), goals, {0, 0}, {60, 60}, Color::white());
        Label("Text", box->gameObject(), "0", {0, -62}, {90, 40}, 34, {0.3f, 0.22f, 0.42f, 1});
        // The tick of a finished goal, shown by the goal collection.
        Panel("Gou", box->gameObject(), {0, -62}, {44, 44}, Color::white())->SetSprite("target/Tick_green");
        box->gameObject()->Find("Gou")->SetActive(false);
        box->gameObject()->SetActive(false);
    }
    GameObject* moves = Panel("MoveBg", top, {235, 0}, {200, 170}, {0.97f, 0.94f, 1, 1})->gameObject();
    Label("MoveTitle", moves, "Moves", {0, 45}, {200, 40}, 30, {0.45f, 0.35f, 0.58f, 1});
    Label("MoveText", moves, "0", {0, -15}, {200, 80}, 64, {0.3f, 0.22f, 0.42f, 1});

    // The tool bar: four tool buttons, set up by the board for the level.
    GameObject* tools = Ui("ToolBg", canvas, {0, 70}, {700, 120});
    tools->transform.SetAnchorMin({0.5f, 0});
    tools->transform.SetAnchorMax({0.5f, 0});
    tools->transform.SetAnchoredPosition({0, 70});
    auto* toolImg = tools->AddComponent<engine::Image>();
    toolImg->color = {0.55f, 0.42f, 0.72f, 0.35f};
    toolImg->raycastTarget = false;
    BuildToolButtons(tools);

    BuildSettings(canvas);

    Stretch(Ui("UIRoot", canvas, {0, 0}, {0, 0}));
    Stretch(Ui("UIRoot2", canvas, {0, 0}, {0, 0}));
    Stretch(Ui("UIRoot3", canvas, {0, 0}, {0, 0}));
    boardGo->AddComponent<GameControl>();
    // The board fits the top bar to narrow screens when it wakes; the gear and its column follow.
    float s = top->transform.localScale.x;
    for (const char* part : {"SettingRoot/Setting/gear", "SettingRoot/Setting/btnRoot"}) {
        GameObject* go = canvas->Find(part);
        if (!go) continue;
        go->transform.SetLocalScale({s, s, s});
        Vec2 p = go->transform.anchoredPosition();
        go->transform.SetAnchoredPosition({p.x * s, p.y});
    }
}
