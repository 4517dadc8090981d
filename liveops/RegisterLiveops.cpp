/*
 * Installs the hook that reads isOpen afresh on each call.
 */
#include "liveops/RegisterLiveops.h"

#include "core/CoreHooks.h"
#include "liveops/SkyRaceManager.h"

void RegisterLiveops() {
    CoreHooks::skyRaceOpen = [] { return SkyRaceManager::Instance()->GetSkyRaceData().isOpen; };
}
