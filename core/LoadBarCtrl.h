#pragma once
// A horizontal bar filled by its width; its size when it wakes is the full bar.
#include "engine/GameObject.h"

class LoadBarCtrl : public engine::Component {
public:
    float m_width = 0;
    float m_height = 0;
    float m_percent = 0;

    void Awake() override;
    void SetPercent(float percent);
    void FillPercent(float percent, float tt);

private:
    float Clamped(float percent) const;
};
