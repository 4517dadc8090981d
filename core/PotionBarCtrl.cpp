/*
 * Writes a potion count into a text: OnEnable and Start show the wallet's total less
 * Global::potionNum, ChangePotion the whole total. Start subscribes to the event and OnDestroy
 * unsubscribes.
 */
#include "core/PotionBarCtrl.h"

#include <algorithm>

#include "core/EventTags.h"
#include "core/Global.h"
#include "core/SaveManager.h"

int PotionBarCtrl::ShownPotion() {
    // A wallet of 5 with a potionNum of 7 shows 0, not -2.
    return std::max(0, SaveManager::Instance().GetWalletData().potion - Global::potionNum);
}

void PotionBarCtrl::Show(int value) {
    if (engine::Text* t = potionText.Get()) t->text = std::to_string(value);
}

void PotionBarCtrl::OnEnable() {
    Show(ShownPotion());
}

void PotionBarCtrl::Start() {
    Show(ShownPotion());
    EventManager::Instance().AddEventListener(EventTag::ChangePotion, this, &PotionBarCtrl::ChangePotion);
    subscribed_ = true;
}

void PotionBarCtrl::OnDestroy() {
    // Without a Start there is no listener to remove.
    if (subscribed_)
        EventManager::Instance().RemoveEventListener(EventTag::ChangePotion, this,
                                                     &PotionBarCtrl::ChangePotion);
}

void PotionBarCtrl::ChangePotion(const EventPayload&) {
    Show(SaveManager::Instance().GetWalletData().potion);
}
