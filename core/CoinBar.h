#pragma once
// The coin counter of the top bars. It shows the wallet's coins less the ones still flying in
// (Global::coinNum), and counts up to the new balance on "ChangeCoin", when the fly-in lands.
#include "core/EventManager.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

class CoinBar : public engine::Component {
public:
    engine::Ref<engine::Text> m_coinText;
    // Fit the bar to narrow screens when it starts.
    bool m_isAdapter = true;
    // The balance the text last counted to.
    int curCoin = 0;

    // The balance shown before the flying coins land.
    static int ShownCoin();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void ChangeCoin(const EventPayload& payload);

private:
    void Show();
    engine::RoutineHandle roll_;
    bool subscribed_ = false;
};
