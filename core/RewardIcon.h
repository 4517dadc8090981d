#pragma once
// The plain reward icon of the pass and pack tracks: a picture and one text.
#include "core/ConfigRecords.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

class RewardIcon : public engine::Component {
public:
    static constexpr const char* resourcePath1 = "UI/vesmarpass/rewardIcon1";
    static constexpr const char* resourcePath2 = "UI/vesmarpass/rewardIcon2";
    static constexpr const char* boxPath = "UI/vesmarpass/rewardbox";

    engine::Ref<engine::Image> m_iconImage;
    engine::Ref<engine::Text> m_numText;

    // Coins show the bare number, a little lower and centred; the rest "x" + num, 0 included.
    void InitTool(RewardType type, int num);
    // For a count of zero or less: the unlimited time of -num minutes.
    void InitUnlimit(RewardType type, int num);
    void InitBox(int kind);
};
