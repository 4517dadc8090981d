#pragma once
// The booster-unlock gift: after the levels that open an in-level tool, the home screen shows which
// tool is now open and gives three of it. Closing it flies the three tools in on the home screen.
#include "core/BaseUI.h"
#include "core/ConfigRecords.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class UnlockBooster : public BaseUI {
public:
    static constexpr const char* resourcePath = "UI/layer/UnlockBooster";

    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_okBtn = nullptr;
    engine::Image* m_iconImage = nullptr;
    engine::Text* m_titleText = nullptr;
    engine::Text* m_detailText = nullptr;
    BoosterConfig m_config;
    // 0 Hammer, 1 Glove, 2 Cannon, 3 Dice; -1 until InitTool.
    int m_index = -1;

    void Start() override;
    void OnDestroy() override;
    void InitTool(int index);
};

void RegisterUnlockBooster();
