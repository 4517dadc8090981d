/*
 * Builds the two bars in code and registers each builder under its resource path. Both builders
 * make a root node, fill it through one shared pill helper and hand the returned number label to
 * the component that will write to it. They differ in icon, tint and component.
 */
#include "core/HudTemplates.h"

#include "core/CoinBar.h"
#include "core/PotionBarCtrl.h"
#include "core/UiBuild.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"

using namespace engine;
using namespace ui_build;

namespace {

constexpr const char* kFrameSprite = "ui/bg";
constexpr Color kBarBack{0.22f, 0.14f, 0.32f, 0.85f};
constexpr Color kCream{1.0f, 0.96f, 0.90f, 1};
constexpr Color kPlum{0.3f, 0.22f, 0.42f, 1};

// A pill with its icon on the left and the number beside it.
Text* Bar(GameObject* root, const char* icon, Color iconColour) {
    Image* back = Picture("bg", root, kFrameSprite, {20, 0}, {200, 64});
    back->color = kBarBack;
    Picture("icon", root, icon, {-90, 0}, {76, 76})->color = iconColour;
    // Shows "0" until the owning component writes a number; returned because the helper doesn't
    // know which component that is.
    Text* t = Label("num", root, "0", {30, 0}, {150, 60}, 38, kCream, FontStyle::Bold);
    return t;
}

GameObject* BuildCoinBar(GameObject* parent) {
    GameObject* root = Node("CoinBar", parent, {0, 0}, {260, 80});
    Text* t = Bar(root, "ui/coin", {1, 0.84f, 0.3f, 1});
    root->AddComponent<CoinBar>()->m_coinText = t;
    return root;
}

GameObject* BuildPotionBar(GameObject* parent) {
    GameObject* root = Node("PotionBar", parent, {0, 0}, {260, 80});
    Text* t = Bar(root, "ui/potion", {0.55f, 0.8f, 1, 1});
    root->AddComponent<PotionBarCtrl>()->potionText = t;
    return root;
}

}  // namespace

const std::vector<std::string>& HudTemplates::Paths() {
    // Built once, on the first call, so the returned reference stays valid. A new template needs
    // an entry here as well as its registration below.
    static const std::vector<std::string> paths{CoinBar, PotionBar};
    return paths;
}

void RegisterHudTemplates() {
    Resources::RegisterTemplate(HudTemplates::CoinBar, BuildCoinBar);
    Resources::RegisterTemplate(HudTemplates::PotionBar, BuildPotionBar);
}
