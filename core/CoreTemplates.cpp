/*
 * Builds two full-screen loading layers in code and registers their builders by resource path,
 * next to the widget, HUD and reward templates. Each builder stretches a root under the given
 * parent, gives it an opaque backdrop and a canvas group, adds the pictures and labels, and
 * attaches the screen's own component last. Siblings added later are drawn over earlier ones, so
 * the order of the calls decides what covers what.
 */
#include "core/CoreTemplates.h"

#include <cmath>

#include "core/HudTemplates.h"
#include "core/LoadingLayer.h"
#include "core/PKLoading.h"
#include "core/RewardTemplates.h"
#include "core/UiBuild.h"
#include "core/WidgetTemplates.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using namespace ui_build;

namespace {

constexpr Color kPlum{0.27f, 0.17f, 0.40f, 1};
constexpr Color kGold{1.0f, 0.80f, 0.35f, 1};
constexpr Color kCream{1.0f, 0.96f, 0.90f, 1};

GameObject* BuildLoadingLayer(GameObject* parent) {
    GameObject* root = Stretch("LoadingLayer", parent);
    auto* back = root->AddComponent<Image>();
    back->color = kPlum;  // opaque and a raycast target: nothing behind it takes taps
    root->AddComponent<CanvasGroup>();

    GameObject* title = Node("title", root, {0, 220}, {640, 160});
    // Added before the text so that it lies behind it, 4 units right and 6 down.
    Label("shadow", title, "Tilehaven", {4, -6}, {640, 160}, 100, {0.12f, 0.07f, 0.2f, 0.6f},
          FontStyle::Bold);
    Label("text", title, "Tilehaven", {0, 0}, {640, 160}, 100, kCream, FontStyle::Bold);

    // A ring of dots fading round, as a spinner at rest.
    GameObject* quan = Node("quan", root, {0, -60}, {150, 150});
    for (int i = 0; i < 8; ++i) {
        // Starts at the top and goes clockwise in steps of 45 degrees: dot 2 has angle 0 and sits
        // at (60, 0).
        float a = 3.14159265f / 2 - i * 3.14159265f / 4;
        Color c = kGold;
        // Fades from 1.0 at the first dot to 0.3 at the eighth.
        c.a = 1.0f - i * 0.1f;
        Picture("dot", quan, "element/piece_yellow_dot", {60 * std::cos(a), 60 * std::sin(a)}, {30, 30})
            ->color = c;
    }

    GameObject* loading = Node("loading", root, {0, -260}, {520, 60});
    Label("text", loading, "Loading...", {0, 0}, {520, 60}, 40, kCream);

    root->AddComponent<LoadingLayer>();
    return root;
}

GameObject* BuildPKLoading(GameObject* parent) {
    GameObject* root = Stretch("PKLoading", parent);
    auto* back = root->AddComponent<Image>();
    back->color = {0.1f, 0.08f, 0.14f, 1};
    root->AddComponent<CanvasGroup>();

    // The two sides meet in the middle, so they stay joined when the narrow-screen fit scales them.
    GameObject* bg = Node("bg", root, {0, 0}, {720, 1280});
    Image* red = Solid("red", bg, {0, 0}, {360, 1280}, {0.86f, 0.27f, 0.27f, 1});
    // With the pivot on its right edge and position 0, red covers x from -360 to 0; blue mirrors
    // it from 0 to 360.
    red->transform().SetPivot({1, 0.5f});
    red->transform().SetAnchoredPosition({0, 0});
    Image* blue = Solid("blue", bg, {0, 0}, {360, 1280}, {0.24f, 0.45f, 0.88f, 1});
    blue->transform().SetPivot({0, 0.5f});
    blue->transform().SetAnchoredPosition({0, 0});
    Label("you", red->gameObject(), "You", {0, 260}, {300, 80}, 56, kCream, FontStyle::Bold);
    Label("rival", blue->gameObject(), "Rival", {0, -260}, {300, 80}, 56, kCream, FontStyle::Bold);

    auto* anim = Node("animation", root, {0, 0}, {320, 320})->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(PKLoading::resourcePath);
    Label("vs", root, "VS", {0, 0}, {300, 200}, 140, kGold, FontStyle::Bold);

    // The skeleton is handed over after AddComponent returns, so code that runs inside
    // AddComponent can't count on it.
    root->AddComponent<PKLoading>()->skeletonAnimation = anim;
    return root;
}

}  // namespace

void RegisterCoreTemplates() {
    RegisterWidgetTemplates();
    RegisterHudTemplates();
    RegisterRewardTemplates();
    // Must use the same path that BuildPKLoading passes to SetSkeletonData.
    SkeletonData::Register(PKLoading::resourcePath, {{"animation", 2.0f}});
    Resources::RegisterTemplate(LoadingLayer::resourcePath, BuildLoadingLayer);
    Resources::RegisterTemplate(PKLoading::resourcePath, BuildPKLoading);
}
