/*
 * Builds the booster pop-up in code and runs it from the grant to the closing.
 * RegisterUnlockBooster ties the builder to the resource path, so the path yields an object tree
 * with its component already wired up. InitTool must then be called with the tool's index: it
 * stores the gift and fills in the texts and the icon. m_index links it to OnDestroy, which
 * announces the reward only when a valid tool was set.
 */
#include "screens/UnlockBooster.h"

#include "core/DebugMgr.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/SaveManager.h"
#include "core/UiBuild.h"
#include "engine/Resources.h"

using namespace engine;
using namespace ui_build;

namespace {
constexpr const char* kTools[] = {"Hammer", "Glove", "Cannon", "Dice"};
}

void UnlockBooster::Start() {
    // Both buttons run the same close, so the gift does not depend on which one is pressed.
    if (m_closeBtn) m_closeBtn->onClick.AddListener([this] { OnCloseEvent(); });
    if (m_okBtn) m_okBtn->onClick.AddListener([this] { OnCloseEvent(); });
}

void UnlockBooster::InitTool(int index) {
    if (index < 0 || index > 3) {
        MyFramework::DebugMgr::LogError("UnlockBooster: no tool " + std::to_string(index));
        return;
    }
    m_index = index;
    // The gift is credited and saved before anything is shown, so it does not hang on how the
    // screen is closed; a second call would add three more. Tool ids start at 4 and their config
    // entries at 3: index 2 gives tool 6, the sprite "Reward/tool6" and boosterDatas[5].
    SaveManager::Instance().AddTool(index + 4, 3);
    SaveManager::Instance().SaveGameData();
    if (m_titleText) m_titleText->text = kTools[index];
    if (m_iconImage) m_iconImage->SetSprite("Reward/tool" + std::to_string(index + 4));
    const size_t entry = size_t(index) + 3;
    if (m_detailText && entry < m_config.boosterDatas.size())
        m_detailText->text = m_config.boosterDatas[entry].detail;
}

void UnlockBooster::OnDestroy() {
    if (m_index < 0) return;
    RewardConfig reward;
    // Three entries of one tool each, not one entry of three, so listeners get a separate item per
    // tool.
    for (int i = 0; i < 3; ++i) reward.list.emplace_back(RewardType(m_index + 4), 1);
    EventManager::Instance().TriggerEvent(EventTag::OnGetReward, reward);
}

namespace {

GameObject* BuildUnlockBooster(GameObject* parent) {
    const Color plum{0.3f, 0.22f, 0.42f, 1}, cream{1, 0.96f, 0.9f, 1};
    GameObject* root = Stretch("UnlockBooster", parent);
    auto* dim = root->AddComponent<Image>();
    dim->color = {0, 0, 0, 0.6f};
    // As a raycast target the dimmer takes the touches that miss the panel.
    dim->raycastTarget = true;
    Image* body = Picture("bg", root, "ui/bg", {0, 0}, {600, 640});
    body->color = {1, 0.97f, 0.9f, 1};
    body->raycastTarget = true;
    GameObject* b = body->gameObject();
    Image* ribbon = Picture("ribbon", b, "ui/bg", {0, 280}, {520, 96});
    ribbon->color = {0.55f, 0.3f, 0.6f, 1};
    Label("text", ribbon->gameObject(), "New booster!", {0, 0}, {500, 90}, 44, cream, FontStyle::Bold);
    Text* title = Label("title", b, "", {0, 170}, {520, 70}, 48, plum, FontStyle::Bold);
    Image* icon = Picture("icon", b, "Reward/tool4", {0, 30}, {170, 170});
    Text* detail = Label("detail", b, "", {0, -110}, {520, 110}, 32, plum);
    detail->horizontalOverflow = HorizontalWrapMode::Wrap;
    Image* ok = Picture("okBtn", b, "ui/bg", {0, -240}, {300, 100});
    ok->color = {0.45f, 0.75f, 0.4f, 1};
    ok->raycastTarget = true;
    Label("text", ok->gameObject(), "Got it!", {0, 0}, {280, 90}, 40, cream, FontStyle::Bold);
    Image* close = Picture("closeBtn", b, "ui/bg", {260, 290}, {80, 80});
    close->color = {0.85f, 0.35f, 0.35f, 1};
    close->raycastTarget = true;
    Label("text", close->gameObject(), "X", {0, 0}, {70, 70}, 40, cream, FontStyle::Bold);
    // Start skips a null button, so these fields must be set before it runs.
    auto* u = root->AddComponent<UnlockBooster>();
    u->m_okBtn = ok->gameObject()->AddComponent<Button>();
    u->m_closeBtn = close->gameObject()->AddComponent<Button>();
    u->m_iconImage = icon;
    u->m_titleText = title;
    u->m_detailText = detail;
    u->m_config = LoadConfigAsset<BoosterConfig>("Configs/BoosterConfig");
    return root;
}

}  // namespace

void RegisterUnlockBooster() {
    Resources::RegisterTemplate(UnlockBooster::resourcePath, BuildUnlockBooster);
}
