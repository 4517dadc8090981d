#include "core/CoinBar.h"

#include <algorithm>

#include "core/EventTags.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "core/Utils.h"

using namespace engine;

int CoinBar::ShownCoin() {
    // Never below zero, even if the pending coins were already spent.
    return std::max(0, SaveManager::Instance().GetWalletData().coin - Global::coinNum);
}

void CoinBar::Show() {
    curCoin = ShownCoin();
    if (Text* t = m_coinText.Get()) t->text = std::to_string(curCoin);
}

// A count cut short by the bar going inactive would leave a number between; read the balance again.
void CoinBar::OnEnable() {
    Show();
}

void CoinBar::Start() {
    if (m_isAdapter) {
        float s = Utils::NarrowScreenScale();
        transform().SetLocalScale({s, s, 1});
    }
    Show();
    EventManager::Instance().AddEventListener(EventTag::ChangeCoin, this, &CoinBar::ChangeCoin);
    subscribed_ = true;
}

void CoinBar::OnDestroy() {
    if (subscribed_)
        EventManager::Instance().RemoveEventListener(EventTag::ChangeCoin, this, &CoinBar::ChangeCoin);
}

void CoinBar::ChangeCoin(const EventPayload&) {
    int coin = SaveManager::Instance().GetWalletData().coin;
    Text* t = m_coinText.Get();
    if (t) t->text = std::to_string(coin);
    if (t && t->isActiveAndEnabled() && isActiveAndEnabled()) {
        // One count at a time: a short count started after a long one would otherwise be overwritten
        // by the long one's end, and the bar would stop on an old balance.
        if (roll_) StopCoroutine(roll_);
        roll_ = StartCoroutine(Utils::RollNumber(t, "{0}", curCoin, coin));
    }
    curCoin = coin;
}
