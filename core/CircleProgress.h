#pragma once
// The monthly pass's progress ring: a radial fill between the fill amounts of an empty and of a full
// ring. CircleRoll animates it to a new progress and, when a pass level is reached, queues the pass
// screen first in the home pop-up queue.
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

class CircleProgress : public engine::Component {
public:
    engine::Ref<engine::Image> m_circleImage;
    // Fill amounts of an empty and of a full ring (the screen's look); set both with SetRange.
    float m_startRotate = 0;
    float m_endRotate = 1;
    float m_curProgress = 0;
    float m_totalRotate = 1;
    float m_curRotate = 0;

    void Awake() override;
    void SetRange(float startRotate, float endRotate);
    // Progress 0..1; more than a full ring shows a full ring.
    void SetProgress(float progress);
    void SetFinish();
    // Start it on a component that lives as long as the ring (the panel that holds it). At 1 or more
    // the ring fills up and starts again with the part beyond the level.
    engine::Routine CircleRoll(float progress);
};
