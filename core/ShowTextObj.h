#pragma once
// The tooltip bubble of the pass and pack tracks, with an arrow up or down at one of three places,
// and its variant that lists rewards. A bubble closes itself when the next touch anywhere ends.
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

class ShowTextObj : public engine::Component {
public:
    static constexpr const char* resourcePath = "UI/vesmarpass/showTextObj";

    bool isShow = true;
    // The arrow of the placements named Up, and of those named Down.
    engine::Ref<engine::GameObject> jiantou1;
    engine::Ref<engine::GameObject> jiantou2;
    // May be empty (the reward-list bubble has none).
    engine::Ref<engine::Text> m_text;
    float Xpoint = 90;

    void RightUp();
    void RightDown();
    void LeftUp(bool ani);
    void LeftDown();
    void MiddleUp();
    void MiddleDown();
    // The arrow at xx, without the pop.
    void LeftDown(float xx);
    void ShowText(const std::string& text);
    void SetPoint(float xx) { Xpoint = xx; }

    void Start() override;
    void Update() override;

private:
    void Place(bool up, float x, bool pop);
};

class ShowBoxes : public ShowTextObj {
public:
    static constexpr const char* resourcePath1 = "UI/vesmarpass/showBoxes";
    static constexpr const char* resourcePath2 = "UI/vesmarpass/showBoxes2";
    // What a cell is made from: the same cell as m_item.
    static constexpr const char* itemPath = "UI/vesmarpass/showBoxesItem";

    // The cell template: its image the icon, child 0 the count text, child 1 the separator.
    engine::Ref<engine::GameObject> m_item;
    engine::Ref<engine::GameObject> m_kuang;

    // More than five rewards go to the two-row variant.
    void SetReward(const std::vector<RewardStep>& list);
    void SetReward2(const std::vector<RewardStep>& list);

    // The cells made, in list order (tests, callers that place the bubble).
    const std::vector<engine::Ref<engine::GameObject>>& cells() const { return cells_; }

private:
    void MakeCells(const std::vector<RewardStep>& list, int rowEnd);
    std::vector<engine::Ref<engine::GameObject>> cells_;
};
