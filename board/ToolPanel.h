#pragma once
// The info panel of an armed tool: the dimmed screen with the tool's title and picture, a highlight
// at its button and, for the dice, the shuffle button. A click on the panel disarms the tool; the
// shuffle button fires the dice.
#include <array>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
}

class ToolPanel : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr std::array<const char*, 4> kTitles{"Hammer", "Glove", "Cannon", "Dice"};

    engine::Ref<engine::GameObject> m_toolLight;
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Text> m_title;
    std::array<std::string, 4> m_iconSps{};
    engine::Ref<engine::Button> shuffleBtn;
    // Set in the scene; the code does not use them.
    engine::Ref<engine::Text> m_detailText;
    std::array<std::string, 4> m_titleSps{};
    // The tutorial's dice step leaves only the shuffle button working.
    bool clickEnabled = true;

    void Start() override;
    void SetTitle(int index);
    void SetLightPos(float x, float y, float z);
    void OnClickEvent();
    void OnShuffleEvent();
    void OnPointerClick(engine::PointerEventData& e) override;
};

// The shop the board opens for a tool with none left lives in a folder above the board; the screens
// set these from their registration. A slot left empty logs and the shop shows its defaults.
struct ToolHooks {
    // The booster shop made from its path: show booster entry `booster` (3-6 for the four tools).
    static inline std::function<void(engine::GameObject* shop, int booster)> boosterInitTool;
    // The booster shop slides its coin panel in.
    static inline std::function<void(engine::GameObject* shop)> boosterShowCoin;
};

namespace board {
// The tool bar's templates: the tool animation "game_prefabs/toolSpine".
void RegisterToolAssets();
}  // namespace board
