/*
 * Takes the login from ContinueNet to GetTokenRequest, which claims the run's one attempt through
 * isConnect, clears the token and makes sure the profile has an identity.
 */
#include "team/TeamManager.h"

#include "core/DebugMgr.h"
#include "core/Global.h"
#include "engine/Clock.h"
#include "engine/SystemInfo.h"
#include "team/UserManager.h"

using MyFramework::DebugMgr;

void TeamManager::Awake() {
    DebugMgr::Log("TeamManager created");
}

bool TeamManager::ContinueNet() {
    DebugMgr::Log("TeamManager ContinueNet");
    return GetTokenRequest();
}

bool TeamManager::GetTokenRequest() {
    if (isConnect) return false;
    // GetUserConfig loads or creates the profile, so userInfo is set when it is dereferenced
    // below.
    UserConfig& config = UserManager::Instance().GetUserConfig();
    isConnect = true;
    token = "";
    // A missing googleId and an empty one both count as none.
    if (!config.userInfo->googleId || config.userInfo->googleId->empty())
        config.userInfo->googleId = GetDeviceId();
    // The identity is the login credential: it is never written to the log.
    DebugMgr::Log("login: no social server in this build; the request is not sent");
    return false;
}

std::string TeamManager::GetDeviceId() {
    return Global::team_prefix_string + std::to_string(engine::Clock::Now().Ticks()) + "_" +
           engine::SystemInfo::deviceUniqueIdentifier();
}
