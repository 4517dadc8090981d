/*
 * Maps a progress of 0 to 1 linearly onto a fill amount; CircleRoll drives the same setter frame
 * by frame, each step starting from the progress the last one left.
 */
#include "core/CircleProgress.h"

#include <algorithm>
#include <cmath>

#include "core/UIPopManager.h"

using namespace engine;

void CircleProgress::Awake() {
    m_totalRotate = m_endRotate - m_startRotate;
}

void CircleProgress::SetRange(float startRotate, float endRotate) {
    m_startRotate = startRotate;
    m_endRotate = endRotate;
    m_totalRotate = m_endRotate - m_startRotate;
}

void CircleProgress::SetProgress(float progress) {
    // Below zero (or not a number) is an empty ring.
    if (!(progress > 0)) progress = 0;
    progress = std::min(progress, 1.0f);
    m_curProgress = progress;
    // A range of 0.1 to 0.9 at progress 0.5 gives 0.1 + 0.5 * 0.8 = 0.5.
    m_curRotate = m_startRotate + progress * m_totalRotate;
    if (Image* img = m_circleImage.Get()) img->SetFillAmount(m_curRotate);
}

void CircleProgress::SetFinish() {
    SetProgress(0);
}

Routine CircleProgress::CircleRoll(float progress) {
    Ref<CircleProgress> self = this;
    const float target = std::min(progress, 1.0f);
    const bool levelUp = progress >= 1;
    if (levelUp) UIPopManager::Instance()->AddPopListFirst(UIPopManager::PopLayerName::VesmarPassUI);
    co_await WaitForSeconds(0.5f);
    // The ring can be destroyed during a wait, so this is checked after each one.
    if (!self) co_return;
    // From 0.2 to 0.6, each step is 0.01.
    const float step = (target - m_curProgress) / 40;
    for (int i = 0; i < 40; ++i) {
        co_await WaitForEndOfFrame();
        if (!self) co_return;
        SetProgress(m_curProgress + step);
    }
    if (levelUp) {
        // The last step and the restart would fall in one frame, and the full ring would never show.
        co_await WaitForEndOfFrame();
        if (!self) co_return;
        // A progress of 1.3 ends at 0.3.
        SetProgress(progress - 1);
    } else {
        // Lands exactly on the target, without the rounding of forty additions.
        SetProgress(target);
    }
}
