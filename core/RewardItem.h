#pragma once
// The reward cell: a reward's icon with its count or unlimited time, and the doubling a claim by
// video plays. A cell shows the caller's own record, so the doubling changes it for the caller too.
#include <functional>
#include <memory>
#include <string>

#include "core/ConfigRecords.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

// How every reward widget writes a reward; each widget adds its own exceptions.
namespace RewardDisplay {
// "Reward/tool8" is the coin.
std::string IconName(RewardType type);
// "x" followed by the count.
std::string CountText(int num);
// Whole hours from 60 minutes on ("1h" for 90), else minutes ("30m").
std::string UnlimitText(int minutes);
// "Reward/box_3_small".
std::string BoxIcon(int kind);
}  // namespace RewardDisplay

class RewardItem : public engine::Component {
public:
    static constexpr const char* resourcePath = "Reward/rewardItem";

    engine::Ref<engine::Image> m_iconImage;
    engine::Ref<engine::Text> m_numText;
    engine::Ref<engine::GameObject> m_unlimitObj;
    // Element 0 for boosters and time rewards, element 1 for coins: the pictures of "unlimtBg" and
    // "unlimtBg2".
    std::string m_coinBgSp[2];
    std::string m_coinBgSp2[2];
    engine::Ref<engine::Image> m_unlimtBg;
    engine::Ref<engine::Image> m_unlimtBg2;
    // The caller's record, shared: a cell never keeps a copy.
    std::shared_ptr<RewardStep> m_step;

    void InitStep(std::shared_ptr<RewardStep> step);
    void InitBox(int kind);
    std::string SetUnlimitText(int num) const { return RewardDisplay::UnlimitText(num); }
    // Doubles the record with its animation; `action` (may be empty) runs at the end.
    void SetDouble(std::function<void()> action);
    void InitCoin(int num);
    void NoStreamer() {}

private:
    engine::Routine DoubleRoutine(std::function<void()> action);
};
