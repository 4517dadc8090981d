/*
 * Describes the saved sky race record and the manager that hands it out. GetSkyRaceData is the way
 * in: it loads on first use and returns the shared record by reference, so changes made through it
 * are seen by later callers.
 */
#pragma once
// The sky race's state, kept in "SkyRaceConfig.save". Read on first use; a missing file is an empty
// record held in memory only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/BaseSingelton.h"
#include "core/UserInfo.h"
#include "engine/nrbf/Record.h"

struct SkyRaceUserInfo : MyTeam::UserInfo {
    static constexpr std::string_view kNrbfClass = "SkyRaceUserInfo";
    int32_t startLevel = 0;
    engine::nrbf::NString teamName;
    engine::nrbf::NString teamImage;
    int32_t sepTime = 0;
    int64_t completedTime = 0;
    // S is a template parameter, so one list can serve const and mutable records; the type's own
    // fields are visited before those of UserInfo.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("startLevel", s.startLevel);
        v("teamName", s.teamName);
        v("teamImage", s.teamImage);
        v("sepTime", s.sepTime);
        v("completedTime", s.completedTime);
        MyTeam::UserInfo::Fields(s, v);
    }
};

struct SkyRaceData {
    static constexpr std::string_view kNrbfClass = "SkyRaceData";
    bool isAppear = false;
    bool isOpen = false;  // a race is under way
    bool isStart = false;
    int32_t startLevel = 0;
    int32_t currLevel = 0;
    engine::nrbf::ListPtr<std::shared_ptr<SkyRaceUserInfo>> userLists;
    int32_t start_day = 0;
    engine::nrbf::NString joinRaceTime;
    NRBF_FIELDS(isAppear, isOpen, isStart, startLevel, currLevel, userLists, start_day, joinRaceTime)
};

class SkyRaceManager : public SingletonMonoBase<SkyRaceManager> {
public:
    static constexpr const char* fileName = "SkyRaceConfig.save";

    SkyRaceData& GetSkyRaceData();
    void LoadGameData();
    void InitFirstData();

private:
    // Null until the first GetSkyRaceData, which takes null as the sign to load.
    std::shared_ptr<SkyRaceData> skyRaceData;
};
