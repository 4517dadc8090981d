#pragma once
// The double claim: a list of rewards with a claim button and a video button that doubles them. The
// rewards are the caller's own records: a watched video doubles them in place, and the claim grants
// them through the save manager's reward rule, once. The cells hang under Global::UIRoot2, so they
// stay to fade out after the pop-up (under Global::UIRoot3) is gone.
#include <functional>
#include <memory>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/RewardItem.h"
#include "engine/GameObject.h"
#include "engine/ui/Widgets.h"

class DoubleClaim : public engine::Component {
public:
    static constexpr const char* resourcePath = "UI/boxreward/DoubleClaim";
    static constexpr const char* lightPath = "Reward/RewardLight";
    // The offer's name in the video reports.
    static constexpr const char* playEntry = "double_claim";

    // Kept and never run: no caller needs to hear of the end.
    std::function<void(bool)> m_action;
    std::shared_ptr<std::vector<RewardStep>> m_list;
    std::vector<engine::Ref<RewardItem>> m_rewardItmes;
    engine::Ref<engine::GameObject> m_title;
    engine::Ref<engine::Button> m_claimBtn;
    // The video button: the platform makes it a rewarded-video button when the pop-up starts.
    engine::Ref<engine::GameObject> m_doubleBtn;
    // A claim has begun; later taps and video results change nothing.
    bool isTouch = false;

    void SetReward(std::function<void(bool)> action, std::shared_ptr<std::vector<RewardStep>> list);
    static engine::Vec3 GetPos(int index, int count);
    void VideoSuccess();
    void OnClaimEvent();

    bool granted() const { return granted_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ClaimStep();
    // The cells fade out and go, 0.8 s from now.
    void FadeCells();
    void Grant();
    bool granted_ = false;
};
