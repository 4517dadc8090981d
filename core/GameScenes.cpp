/*
 * Builds two scenes in code and registers their builders with the engine by name. The start scene
 * gets a striped background, a logo and a loading bar, then hands these nodes to a StartScene
 * component. The battle scene gets a tinted canvas and publishes its pop-up roots in Global for
 * other code to use.
 */
#include "core/GameScenes.h"

#include <string>

#include "core/DebugMgr.h"
#include "core/Global.h"
#include "core/StartScene.h"
#include "core/UiBuild.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using namespace ui_build;

namespace {

constexpr const char* kPieces[] = {"element/piece_red", "element/piece_yellow", "element/piece_blue",
                                   "element/piece_green", "element/piece_purple"};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

void BuildStartScene(Scene&) {
    GameObject* canvas = CreateUIRoot("Canvas");

    // The background is laid out for 720 x 1280; wider screens scale it up to cover them.
    GameObject* bg = Node("bg", canvas, {0, 0}, {720, 1280});
    const int bands = 64;
    for (int i = 0; i < bands; ++i) {
        // Dividing by bands - 1 lets the last band reach the end colour exactly: t is 0 for band 0
        // and 1 for band 63.
        float t = float(i) / (bands - 1);
        Color c = Mix({0.98f, 0.66f, 0.46f, 1}, {0.30f, 0.18f, 0.45f, 1}, t);
        float h = 1280.0f / bands;
        // Each band is 20 units high, with centres running from -630 to 630. The extra unit makes
        // neighbours overlap, so rounding leaves no gap between them.
        Solid("band", bg, {0, -640 + h * (i + 0.5f)}, {720, h + 1}, c);
    }

    GameObject* logo = Node("logo", canvas, {0, 230}, {680, 360});
    // Made before the title so that the title is drawn over it.
    Label("shadow", logo, "Tilehaven", {5, 48}, {680, 170}, 120, {0.15f, 0.08f, 0.22f, 0.55f},
          FontStyle::Bold);
    Label("title", logo, "Tilehaven", {0, 54}, {680, 170}, 120, {1.0f, 0.97f, 0.9f, 1}, FontStyle::Bold);
    for (int i = 0; i < 5; ++i) Picture("piece", logo, kPieces[i], {-220.0f + 110 * i, -90}, {84, 84});

    GameObject* loading = Node("loading", canvas, {0, -430}, {520, 110});
    Label("text", loading, "Loading...", {0, 30}, {520, 50}, 34, {1.0f, 0.95f, 0.85f, 1});
    Solid("track", loading, {0, -25}, {500, 34}, {0.16f, 0.09f, 0.24f, 0.7f});
    // Smaller than the track by 12 units each way, which leaves a border of 6 all round.
    Image* fill = Solid("fill", loading, {0, -25}, {488, 22}, {1.0f, 0.80f, 0.35f, 1});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;

    auto* boot = canvas->AddComponent<StartScene>();
    // Set after AddComponent returns, so code that runs while the component is being added does
    // not see these nodes yet.
    boot->m_bg = bg;
    boot->m_logo = logo;
    boot->m_loading = loading;
}

// Stands in for the battle scene's controller, which makes no loading screen of its own.
class SceneStandIn : public Component {
public:
    void Start() override { MyFramework::DebugMgr::Log(SceneManager::GetActiveScene().name() + " ready"); }
};

void BuildStandIn(Color tint) {
    GameObject* canvas = CreateUIRoot("Canvas");
    Image* back = Stretch("bg", canvas)->AddComponent<Image>();
    back->color = tint;
    back->raycastTarget = false;
    Label("scene", canvas, SceneManager::GetActiveScene().name(), {0, 0}, {600, 60}, 36, {1, 1, 1, 0.35f});
    // Replaces the roots of the scene before.
    Global::UIRoot = Stretch("UIRoot", canvas);
    Global::UIRoot2 = Stretch("UIRoot2", canvas);
    Global::UIRoot3 = Stretch("UIRoot3", canvas);
    canvas->AddComponent<SceneStandIn>();
}

}  // namespace

void RegisterGameScenes(Engine& engine) {
    engine.RegisterScene(StartScene::sceneName, BuildStartScene);
    engine.RegisterScene("BattleGame", [](Scene&) { BuildStandIn({0.55f, 0.36f, 0.42f, 1}); });
}
