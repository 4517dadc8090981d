/*
 * Builds the booster dialog from code and sells one pack of the entry it shows. The builder
 * creates the widgets and hands them to the component, Awake loads the prices, and Start wires the
 * buttons. The opener picks the entry with InitTool, which also decides whether buying is
 * possible, and ShowCoin brings in the balance. OnBuyClick then either completes the purchase and
 * closes, or hides the dialog behind the coin shop; m_index and bought_ are the state that gates
 * it.
 */
#include "screens/BoosterLayer.h"

#include <array>

#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/SaveManager.h"
#include "core/UiBuild.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "screens/ScreenLook.h"

using namespace engine;
using namespace ui_build;
using namespace screen_look;
using MyFramework::DebugMgr;

namespace {

// The coin panel's place on screen, and off it to the right before it slides in.
constexpr float kCoinPanelX = 170;
constexpr float kCoinPanelOut = 700;

// The pictures of the entries, start boosters then tools.
constexpr std::array<const char*, 7> kIcons{"element/rocket_row", "element/bomb", "element/color_ball",
                                            "tool/hammer",        "tool/glove",   "tool/cannon",
                                            "tool/dice"};

GameObject* BuildBoosterLayer(GameObject* parent) {
    GameObject* root = Backdrop("BoosterLayer", parent);
    GameObject* body = Body(root, {600, 640});
    Image* band = Picture("ribbon", body, kFrame, {0, 290}, {540, 96});
    band->color = kRibbon;
    Text* name = Label("name", band->gameObject(), "", {0, 0}, {500, 90}, 46, kCream, FontStyle::Bold);
    Image* icon = Picture("icon", body, "tool/hammer", {0, 130}, {170, 170});
    Label("count", icon->gameObject(), "x3", {80, -70}, {90, 50}, 40, kPlum, FontStyle::Bold);
    Text* detail = Label("detail", body, "", {0, -20}, {540, 90}, 32, kPlum);
    detail->horizontalOverflow = HorizontalWrapMode::Wrap;
    Button* buy = RoundButton("buyBtn", body, "", {0, -200}, {300, 100}, kGreen, 40);
    Picture("coin", buy->gameObject(), "ui/coin", {-100, 0}, {60, 60})->color = kGold;
    Text* price = buy->gameObject()->Find("text")->GetComponent<Text>();
    price->transform().SetAnchoredPosition({30, 0});
    Button* close = RoundButton("closeBtn", body, "X", {260, 290}, {80, 80}, kRed, 40);

    // The player's coins, slid in from the right by ShowCoin.
    Image* coinPanel = Picture("coinPanel", root, kFrame, {kCoinPanelOut, 560}, {260, 80});
    coinPanel->color = kRibbon;
    Picture("coin", coinPanel->gameObject(), "ui/coin", {-90, 0}, {60, 60})->color = kGold;
    Text* coins =
        Label("coins", coinPanel->gameObject(), "0", {30, 0}, {160, 70}, 38, kCream, FontStyle::Bold);

    // The component is added once the widgets exist, and its fields are filled only afterwards, so
    // nothing that runs inside AddComponent may rely on them.
    auto* layer = root->AddComponent<BoosterLayer>();
    layer->m_icon = icon;
    layer->m_nameText = name;
    layer->m_detailText = detail;
    layer->m_priceText = price;
    layer->m_coinText = coins;
    layer->m_coinPanel = coinPanel->gameObject();
    layer->m_buyBtn = buy;
    layer->m_closeBtn = close;
    return root;
}

}  // namespace

void BoosterLayer::Awake() {
    BaseUI::Awake();
    // Loaded in Awake, not Start, so that the prices are there for an InitTool that comes before
    // Start.
    config = LoadConfigAsset<BoosterConfig>(configPath);
}

void BoosterLayer::Start() {
    // The template sets the buttons after the component is made.
    if (m_buyBtn) m_buyBtn->onClick.AddListener([this] { OnBuyClick(); });
    if (m_closeBtn) m_closeBtn->onClick.AddListener([this] { OnCloseEvent(); });
}

// The negative result doubles as the "no such entry" test for InitTool and OnBuyClick, so a
// configured price must not be negative.
int BoosterLayer::Price(int index) const {
    if (index < 0 || index >= int(config.boosterDatas.size())) return -1;
    return config.boosterDatas[size_t(index)].price;
}

void BoosterLayer::InitTool(int index) {
    // An entry needs both a picture and a config record. Failing either, m_index becomes -1 and
    // the button is disabled, while the texts keep what they showed before.
    if (index < 0 || index >= int(kIcons.size()) || Price(index) < 0) {
        DebugMgr::LogError("BoosterLayer: no booster " + std::to_string(index));
        m_index = -1;
        if (m_buyBtn) m_buyBtn->interactable = false;
        return;
    }
    m_index = index;
    const BoosterData& d = config.boosterDatas[size_t(index)];
    if (m_nameText) m_nameText->text = d.boosterName;
    if (m_detailText) m_detailText->text = d.detail;
    if (m_priceText) m_priceText->text = std::to_string(d.price);
    if (m_icon) m_icon->SetSprite(kIcons[size_t(index)]);
    if (m_buyBtn) m_buyBtn->interactable = true;
}

// Copies the balance at the moment of the call, so a later change of coins shows only after
// another call. The panel slides from x 700 to 170.
void BoosterLayer::ShowCoin() {
    if (m_coinText) m_coinText->text = std::to_string(SaveManager::Instance().GetWalletData().coin);
    if (m_coinPanel) DOLocalMoveX(&m_coinPanel->transform, kCoinPanelX, 0.3f).SetEase(Ease::OutBack);
}

void BoosterLayer::OnBuyClick() {
    if (bought_ || isClosing || m_index < 0) return;
    AudioManger::getInstance().PlaySound("button");
    SaveManager& save = SaveManager::Instance();
    const int price = Price(m_index);
    if (price < 0) return;
    // Too few coins: bought_ stays false, so the same purchase can be tried again once this dialog
    // is shown. It is hidden only after the shop exists, and the shop keeps it as preObj.
    if (save.GetWalletData().coin < price) {
        GameObject* shop = Resources::Instantiate(shopPath, gameObject()->parent());
        if (!shop) {
            DebugMgr::LogError(std::string("BoosterLayer: no coin shop at ") + shopPath);
            return;
        }
        if (auto* ui = shop->GetComponent<BaseUI>()) ui->preObj = gameObject();
        gameObject()->SetActive(false);
        return;
    }
    // Set before the coins are taken and the events are sent, so a further click while the dialog
    // closes cannot pay twice.
    bought_ = true;
    save.AddCoin(-price);
    // Tool numbers in the wallet lie one above the entry: entry 3, the hammer, is added as tool 4.
    save.AddTool(m_index + 1, kPackSize);
    save.SaveGameData();
    // The events follow the wallet change and the save, so listeners that read the wallet find the
    // new coins and tools.
    EventManager::Instance().TriggerEvent(EventTag::BuyToolAction, m_index);
    EventManager::Instance().TriggerEvent(EventTag::ChangeCoin);
    OnCloseEvent();
}

void RegisterBoosterLayer() {
    Resources::RegisterTemplate(BoosterLayer::resourcePath, BuildBoosterLayer);
}
