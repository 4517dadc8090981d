/*
 * Replaces the sprite of the object's Image by index, leaving it alone when the input does not
 * fit.
 */
#include "core/AddStepCtrl.h"

#include "core/DebugMgr.h"
#include "engine/ui/Graphic.h"

using MyFramework::DebugMgr;

void AddStepCtrl::SetStep(int index) {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        DebugMgr::LogError("AddStepCtrl: the badge has no image");
        return;
    }
    // With five pictures 4 passes and 5 is refused; an empty list refuses every index.
    if (index < 0 || size_t(index) >= addStepSps.size()) {
        DebugMgr::LogError("AddStepCtrl: no badge picture " + std::to_string(index) + " of " +
                           std::to_string(addStepSps.size()));
        return;
    }
    image->sprite = addStepSps[size_t(index)];
}
