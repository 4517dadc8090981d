#include "board/GameScene.h"

#include "board/GameControl.h"
#include "board/MapGround.h"
#include "core/ABManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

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

}  // namespace

void BuildGameScene(engine::Scene&) {
    GameObject* canvas = engine::CreateUIRoot("Canvas");
    Stretch(Panel("bg", canvas, {0, 0}, {0, 0}, {0.99f, 0.93f, 0.84f, 1})->gameObject());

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
    GameObject* goals = Panel("TargetBg", top, {-105, 0}, {440, 170}, {0.97f, 0.94f, 1, 1})->gameObject();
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

    // The tool bar, filled by the tools.
    GameObject* tools = Ui("ToolBg", canvas, {0, 70}, {700, 120});
    tools->transform.SetAnchorMin({0.5f, 0});
    tools->transform.SetAnchorMax({0.5f, 0});
    tools->transform.SetAnchoredPosition({0, 70});
    auto* toolImg = tools->AddComponent<engine::Image>();
    toolImg->color = {0.55f, 0.42f, 0.72f, 0.35f};
    toolImg->raycastTarget = false;

    Stretch(Ui("UIRoot", canvas, {0, 0}, {0, 0}));
    Stretch(Ui("UIRoot2", canvas, {0, 0}, {0, 0}));
    Stretch(Ui("UIRoot3", canvas, {0, 0}, {0, 0}));
    boardGo->AddComponent<GameControl>();
}
