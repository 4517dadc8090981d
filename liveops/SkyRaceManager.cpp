/*
 * Loads the sky race record on first use and keeps it in memory; a missing or damaged save both
 * end in an empty record.
 */
#include "liveops/SkyRaceManager.h"

#include "core/DebugMgr.h"
#include "core/SaveFile.h"

SkyRaceData& SkyRaceManager::GetSkyRaceData() {
    if (!skyRaceData) LoadGameData();
    // The reference holds only until LoadGameData or InitFirstData runs again and replaces the
    // record.
    return *skyRaceData;
}

void SkyRaceManager::LoadGameData() {
    auto load = LoadSaveFile<SkyRaceData>(fileName);
    if (load.status == SaveFileStatus::Loaded) {
        skyRaceData = load.record;
        return;
    }
    if (load.status == SaveFileStatus::Damaged)
        MyFramework::DebugMgr::LogError("SkyRaceConfig.save cannot be read; the race starts empty");
    InitFirstData();
}

void SkyRaceManager::InitFirstData() {
    // Not written: the file appears with the first race.
    skyRaceData = std::make_shared<SkyRaceData>();
}
