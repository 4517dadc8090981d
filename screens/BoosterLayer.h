#pragma once
// The booster shop dialog: one booster at a time, its name, detail and the coin price of three. A
// purchase pays the coins, adds three to the wallet, saves and tells the opener ("BuyToolAction" with
// the entry, then "ChangeCoin"); short of coins it opens the coin shop over itself.
#include <string>

#include "core/BaseUI.h"
#include "core/ConfigRecords.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class BoosterLayer : public BaseUI {
public:
    static constexpr const char* resourcePath = "UI/layer/BoosterLayer";
    static constexpr const char* shopPath = "UI/layer/ShopLayer";
    static constexpr const char* configPath = "Configs/BoosterConfig";
    static constexpr int kPackSize = 3;

    engine::Image* m_icon = nullptr;
    engine::Text* m_nameText = nullptr;
    engine::Text* m_detailText = nullptr;
    engine::Text* m_priceText = nullptr;
    engine::Text* m_coinText = nullptr;
    engine::GameObject* m_coinPanel = nullptr;
    engine::Button* m_buyBtn = nullptr;
    engine::Button* m_closeBtn = nullptr;
    BoosterConfig config;
    // The entry shown (RewardType index + 1), -1 before InitTool or for an entry the config lacks.
    int m_index = -1;

    void Awake() override;
    void Start() override;
    // Shows booster entry `index` (0-2 the start boosters, 3-6 the four tools).
    void InitTool(int index);
    void ShowCoin();
    void OnBuyClick();
    // The coin price of three of entry `index`, or -1 when the config has no such entry.
    int Price(int index) const;

private:
    bool bought_ = false;
};

// Registers the dialog's template under its resource path.
void RegisterBoosterLayer();
