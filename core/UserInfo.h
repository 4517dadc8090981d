#pragma once
// The two social-server records that the local profile file also keeps: the player's user record and
// one help received from a team mate. Member order is the file's (and the server's) member order.
// They sit in the core, not with the team's client, because the live events' records (the sky race's
// racers) extend the user record and the live events sit below the team.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/nrbf/Record.h"

namespace MyTeam {

using engine::nrbf::NString;

struct UserInfo {
    static constexpr std::string_view kNrbfClass = "MyTeam.UserInfo";
    NString country;
    NString googleId;
    int32_t id = 0;
    int32_t isGoldenPass = 0;
    int32_t isLeader = 0;
    int32_t teamId = 0;
    int32_t level = 0;
    int32_t userStar = 0;
    NString avatar;
    NString joinTeamTime;
    int32_t kingSCupLevel = 0;
    int32_t lightingFlushLevel = 0;
    NString name;
    int32_t skyRaceLevel = 0;
    int32_t teamBattleLevel = 0;
    int32_t teamTreasureLevel = 0;
    int32_t helps = 0;
    int32_t champion = 0;
    NRBF_FIELDS(country, googleId, id, isGoldenPass, isLeader, teamId, level, userStar, avatar, joinTeamTime,
                kingSCupLevel, lightingFlushLevel, name, skyRaceLevel, teamBattleLevel, teamTreasureLevel,
                helps, champion)
};

struct HelpInfo {
    static constexpr std::string_view kNrbfClass = "MyTeam.HelpInfo";
    int32_t id = 0;
    int32_t livesId = 0;
    int32_t helpUserId = 0;
    NString createTime;
    NString userName;
    bool isUse = false;
    int32_t type = 0;  // 0 one life, 1 potions
    NRBF_FIELDS(id, livesId, helpUserId, createTime, userName, isUse, type)
};

}  // namespace MyTeam
