/*
 * Describes each record twice, as plain members with defaults and as a Fields walk that hands
 * every member to a visitor under its stored name. Code that reads or writes a record can thus
 * work from Fields alone, without knowing the struct.
 */
#pragma once
// The two social-server records that the local profile file also keeps: the player's user record and
// one help received from a team mate. Member order is the file's (and the server's) member order.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/nrbf/Record.h"

namespace MyTeam {

using engine::nrbf::NString;

// A new member needs a line in Fields too, at the same place in the order; without it the visitor
// never sees the value.
struct UserInfo {
    static constexpr std::string_view kNrbfClass = "MyTeam.UserInfo";
    NString country;
    // Doubles as the login identity: TeamManager::GetDeviceId supplies it when the profile is new
    // or has none.
    NString googleId;
    int32_t id = 0;
    int32_t isGoldenPass = 0;
    int32_t isLeader = 0;
    int32_t teamId = 0;
    int32_t level = 0;
    int32_t userStar = 0;
    // A number kept as text; a new profile draws "0" to "5".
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
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("country", s.country);
        v("googleId", s.googleId);
        v("id", s.id);
        v("isGoldenPass", s.isGoldenPass);
        v("isLeader", s.isLeader);
        v("teamId", s.teamId);
        v("level", s.level);
        v("userStar", s.userStar);
        v("avatar", s.avatar);
        v("joinTeamTime", s.joinTeamTime);
        v("kingSCupLevel", s.kingSCupLevel);
        v("lightingFlushLevel", s.lightingFlushLevel);
        v("name", s.name);
        v("skyRaceLevel", s.skyRaceLevel);
        v("teamBattleLevel", s.teamBattleLevel);
        v("teamTreasureLevel", s.teamTreasureLevel);
        v("helps", s.helps);
        v("champion", s.champion);
    }
};

// Counts as a spare life only while type is 0 and isUse is false.
struct HelpInfo {
    static constexpr std::string_view kNrbfClass = "MyTeam.HelpInfo";
    int32_t id = 0;
    int32_t livesId = 0;
    int32_t helpUserId = 0;
    NString createTime;
    NString userName;
    bool isUse = false;
    int32_t type = 0;  // 0 one life, 1 potions
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.id);
        v("livesId", s.livesId);
        v("helpUserId", s.helpUserId);
        v("createTime", s.createTime);
        v("userName", s.userName);
        v("isUse", s.isUse);
        v("type", s.type);
    }
};

}  // namespace MyTeam
