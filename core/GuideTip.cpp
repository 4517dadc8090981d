/*
 * Starts the frame's pop at the narrow-screen scale, then arms tapping, which destroys the whole
 * object.
 */
#include "core/GuideTip.h"

#include "core/Utils.h"

void GuideTip::Start() {
    if (engine::GameObject* frame = kuangObj.Get()) Utils::PopScale(frame, 0, Utils::NarrowScreenScale());
    isPoint = true;
}

void GuideTip::OnPointerClick(engine::PointerEventData&) {
    if (isPoint) engine::Destroy(gameObject());
}
