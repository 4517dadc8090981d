#pragma once
// The sky race's state, kept in "SkyRaceConfig.save". Read on first use; a missing file is an empty
// record held in memory only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/BaseSingelton.h"
#include "engine/nrbf/Record.h"
#include "team/UserInfo.h"

struct SkyRaceUserInfo : MyTeam::UserInfo {
    static constexpr std::string_view kNrbfClass = "SkyRaceUserInfo";
    int32_t startLevel = 0;
    engine::nrbf::NString teamName;
    engine::nrbf::NString teamImage;
    int32_t sepTime = 0;
    int64_t completedTime = 0;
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
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("isAppear", s.isAppear);
        v("isOpen", s.isOpen);
        v("isStart", s.isStart);
        v("startLevel", s.startLevel);
        v("currLevel", s.currLevel);
        v("userLists", s.userLists);
        v("start_day", s.start_day);
        v("joinRaceTime", s.joinRaceTime);
    }
};

class SkyRaceManager : public SingletonMonoBase<SkyRaceManager> {
public:
    static constexpr const char* fileName = "SkyRaceConfig.save";

    SkyRaceData& GetSkyRaceData();
    void LoadGameData();
    void InitFirstData();

private:
    std::shared_ptr<SkyRaceData> skyRaceData;
};
