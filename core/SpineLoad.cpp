/*
 * Sets foundMaterial at start, false when the bundle is missing.
 */
#include "core/SpineLoad.h"

#include "core/ABManager.h"

void SpineLoad::Start() {
    auto bundle = ABManager::Instance().GetBundle("element_prefabs");
    foundMaterial = bundle && bundle->Contains(kMaterialName);
}
