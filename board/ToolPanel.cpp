/*
 * Fills in the armed tool's panel and turns its clicks into events. SetTitle picks title, icon and
 * shuffle button from one tool index. The panel neither hides itself nor fires a tool: it only
 * raises HidePanel or BoostClick and leaves the rest to the listeners. The second half builds the
 * tool animation's template, which RegisterToolAssets makes available by path.
 */
#include "board/ToolPanel.h"

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Skeleton.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;

void ToolPanel::Start() {
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (w > 0 && h > 0 && ConfigData::designScale > w / h && m_title) {
        if (GameObject* titleRoot = m_title->gameObject()->parent()) {
            // The screen's width-to-height ratio divided by the design's, so the title shrinks on
            // narrower screens. A 1000 x 2000 design on a 400 x 1000 screen gives 2000 * 400 /
            // (1000 * 1000) = 0.8.
            const float s = ConfigData::designHeight * w / (ConfigData::designWidth * h);
            titleRoot->transform.SetLocalScale({s, s, s});
        }
    }
    if (engine::Button* b = shuffleBtn.Get()) b->onClick.AddListener([this] { OnShuffleEvent(); });
}

// The index runs 0-3 in the order of kTitles, and m_iconSps must keep that order too. Any other
// index leaves the panel as it was; 3, the dice, is the one that shows the shuffle button.
void ToolPanel::SetTitle(int index) {
    if (index < 0 || index >= int(kTitles.size())) return;
    if (m_title) m_title->text = kTitles[size_t(index)];
    if (engine::Image* icon = m_icon.Get()) {
        icon->SetSprite(m_iconSps[size_t(index)]);
        // Has to follow SetSprite, as the size is taken from the sprite now set.
        icon->SetNativeSize();
    }
    if (engine::Button* b = shuffleBtn.Get()) b->gameObject()->SetActive(index == 3);
}

void ToolPanel::SetLightPos(float x, float y, float z) {
    if (GameObject* light = m_toolLight.Get()) light->transform.SetPosition({x, y, z});
}

void ToolPanel::OnClickEvent() {
    if (!clickEnabled) return;
    EventManager::Instance().TriggerEvent(EventTag::HidePanel);
}

// Does not look at clickEnabled, so the dice can still be fired while clicks on the panel are off.
void ToolPanel::OnShuffleEvent() {
    EventManager::Instance().TriggerEvent(TypedTag::BoostClick, engine::Vec3(0, 0, 0));
}

void ToolPanel::OnPointerClick(engine::PointerEventData&) {
    OnClickEvent();
}

namespace {

// The tool animation: one skeleton with the glove's, cannon's and dice's animations (the hammer plays
// its first), and the two effect children the cannon and the dice switch on.
GameObject* MakeToolSpine(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("toolSpine", parent);
    root->transform.SetSizeDelta({220, 220});
    auto* skel = root->AddComponent<engine::SkeletonAnimation>();
    skel->SetSkeletonData("toolSpine");
    skel->startingAnimation = "animation";
    skel->startingLoop = false;
    // The skeleton keeps the animations' clock; the tool's own picture is what shows.
    skel->color.a = 0;
    auto* picture = GameObject::CreateUI("picture", root)->AddComponent<engine::Image>();
    picture->gameObject()->transform.SetSizeDelta({150, 150});
    // Keeps the picture from catching taps meant for what lies beneath it.
    picture->raycastTarget = false;
    for (const char* name : {"eff1", "eff2"}) {
        GameObject* eff = GameObject::CreateUI(name, root);
        eff->transform.SetSizeDelta({160, 160});
        auto* p = eff->AddComponent<engine::ParticleSystem>();
        p->duration = 0.8f;
        p->maxParticles = 10;
        p->color = {1, 0.9f, 0.5f, 1};
        eff->SetActive(false);
    }
    return root;
}

}  // namespace

namespace board {

void RegisterToolAssets() {
    // The skeleton's name and its "animation" entry must match what MakeToolSpine sets.
    engine::SkeletonData::Register("toolSpine",
                                   {{"animation", 0.8f}, {"Box", 0.8f}, {"Fire", 1.0f}, {"Dice", 1.0f}});
    engine::Resources::RegisterTemplate("game_prefabs/toolSpine", MakeToolSpine);
}

}  // namespace board
