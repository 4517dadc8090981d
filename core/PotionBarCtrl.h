#pragma once
// The potion counter of the home screen: the wallet's potions less the ones still flying in
// (Global::potionNum); "ChangePotion" shows the new total at once.
#include "core/EventManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

class PotionBarCtrl : public engine::Component {
public:
    engine::Ref<engine::Text> potionText;

    static int ShownPotion();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void ChangePotion(const EventPayload& payload);

private:
    void Show(int value);
    bool subscribed_ = false;
};
