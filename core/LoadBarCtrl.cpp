#include "core/LoadBarCtrl.h"

#include <algorithm>

#include "engine/Tween.h"

using namespace engine;

void LoadBarCtrl::Awake() {
    m_width = transform().sizeDelta.x;
    m_height = transform().sizeDelta.y;
}

// Above 1 the bar is full; below 0 it is empty rather than a rectangle of negative width.
float LoadBarCtrl::Clamped(float percent) const {
    return std::clamp(percent, 0.0f, 1.0f);
}

void LoadBarCtrl::SetPercent(float percent) {
    m_percent = Clamped(percent);
    transform().SetSizeDelta({m_percent * m_width, transform().sizeDelta.y});
}

void LoadBarCtrl::FillPercent(float percent, float tt) {
    m_percent = Clamped(percent);
    DOSizeDelta(&transform(), Vec2(m_percent * m_width, m_height), tt);
}
