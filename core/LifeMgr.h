#pragma once
// The lives counter: shows lives or the unlimited-lives time, credits refilled lives when it starts
// and once a second after, and shows the lives team mates sent.
#include <cstdint>

#include "core/EventManager.h"
#include "core/LifeManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

class LifeMgr : public engine::Component {
public:
    // The cap of lives everywhere (see LifeRules).
    static int& Max_Life;
    static constexpr int COUNT_TIME = LifeRules::COUNT_TIME;

    int life = 0;
    int64_t lastTime = 0;
    int totalTime = 0;
    bool isUnlimit = false;
    int64_t unlimitTime = 0;
    int unlimitNum = 0;

    engine::Ref<engine::Text> timeTxt;
    engine::Ref<engine::Text> lifeTxt;
    engine::Ref<engine::GameObject> unlimitObj;
    engine::Ref<engine::Text> m_freeLivesNumText;  // optional badge

    void Start() override;
    void OnDestroy() override;

    void OnUpdateLife(const EventPayload&);
    void OnUpdateFreeLivesNum(const EventPayload&);
    // The once-a-second step.
    void Tick();

private:
    void ShowUnlimited(bool on);
    void SetTime(const std::string& s);
    void SetLife(int n);
    bool subscribed_ = false;
};
