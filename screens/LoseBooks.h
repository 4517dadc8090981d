#pragma once
// The content of a forfeit warning (revive give-up, quit): what the loss will take, the running
// event's points and the win-streak gift, with the matching text. Filled when its panel first shows.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

class LoseBooks : public engine::Component {
public:
    engine::GameObject* m_bookObj = nullptr;
    engine::GameObject* m_giftObj = nullptr;
    engine::Text* m_detailText = nullptr;
    engine::Text* m_bookNumText = nullptr;
    std::string m_droneSprite;
    std::vector<std::string> m_giftSprites;

    static constexpr const char* kDroneText = "<color=#A7282E>You will lose your</color> Drones!";
    static constexpr const char* kGiftText = "<color=#A7282E>You will lose your</color> Korvel Gift!";
    static constexpr const char* kGiftAndDronesText =
        "<color=#A7282E>You will lose your</color> Korvel Gift <color=#A7282E>and</color> Drones!";
    static constexpr const char* kGiftAndBooksText =
        "<color=#A7282E>You will lose your</color> Korvel Gift <color=#A7282E>and</color> Books!";

    void Start() override;
};
