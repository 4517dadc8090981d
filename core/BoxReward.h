#pragma once
// The chest pop-ups: a chest the player taps open, its rewards springing out as reward cells, and a
// second tap that flies them to the home screen's start button. They grant nothing: at the end they
// run the caller's action with false and the caller grants. BoxReward is the small chest of kinds 1
// to 3 (and the other callers' chests), BoxReward2 the big chest of the kinds above.
#include <functional>
#include <vector>

#include "core/ConfigRecords.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Skeleton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

class BoxReward : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* resourcePath = "UI/boxreward/boxreward1";
    // Followed by the chest kind, from kind 2 on.
    static constexpr const char* chestPath = "UI/boxreward/boxSpine";
    static constexpr const char* openBurstPath = "UI/boxreward/BoxOpen";
    static constexpr const char* arrivalBurstPath = "UI/book/RewardIn";
    static constexpr const char* claimPrompt = "Tap to claim";

    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    engine::Ref<engine::GameObject> m_idelPartical;
    engine::Ref<engine::GameObject> m_idelPartical2;
    engine::Ref<engine::Text> m_continueText;
    engine::Ref<engine::GameObject> m_tilleObj;
    // Set while an animation runs: taps are ignored.
    bool m_canTouch = false;
    std::function<void(bool)> m_action;
    BookStep m_bookStep;
    bool m_isOpen = false;
    std::vector<engine::Ref<engine::GameObject>> m_rewardItmes;
    float m_scale = 1;
    engine::Vec3 m_startBtnPos;

    // pos: the world point the rewards fly to.
    virtual void SetReward(std::function<void(bool)> action, const BookStep& bookStep, engine::Vec3 pos);
    // The local place (under Global::UIRoot) of cell index among count cells.
    static engine::Vec3 GetPos(int index, int count);

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    // What the two chests do differently.
    struct Style {
        float openWait;
        float burstY;
        float endWait;
        int arrivalEvery;  // an arrival burst for every cell i with i % arrivalEvery == 0 (0: the first only)
        bool showIdleOnOpen;
    };
    virtual Style style() const { return {0.5f, -200, 1.0f, 0, true}; }
    virtual std::string OpenAnimation() const { return "Lev1IOpen"; }
    virtual engine::Vec3 CellPos(int index, int count) const { return GetPos(index, count); }
    void KeepReward(std::function<void(bool)> action, const BookStep& bookStep, engine::Vec3 pos);

private:
    engine::Routine OpenRoutine();
    engine::Routine ClaimRoutine();
};

class BoxReward2 : public BoxReward {
public:
    static constexpr const char* resourcePath = "UI/boxreward/boxreward2";

    // boxKind - 3: the number in the chest's animation names.
    int m_kind = 1;

    void SetReward(std::function<void(bool)> action, const BookStep& bookStep, engine::Vec3 pos) override;
    // BoxReward's places 20 units lower, for up to five cells.
    static engine::Vec3 GetPos(int index, int count);

protected:
    Style style() const override { return {1.0f, -150, 0.8f, 3, false}; }
    std::string OpenAnimation() const override { return "open" + std::to_string(m_kind); }
    engine::Vec3 CellPos(int index, int count) const override { return GetPos(index, count); }
};
