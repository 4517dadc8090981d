/*
 * Fills the hooks of other modules with lambdas that ask the team singletons at call time, so
 * registering loads no profile.
 */
#include "team/RegisterTeam.h"

#include "core/CoreHooks.h"
#include "home/HomeHooks.h"
#include "platform/TrevakSdk.h"
#include "team/TeamManager.h"
#include "team/UserManager.h"

void RegisterTeam() {
    CoreHooks::startLogin = [] {
        UserManager::Instance().Init();
        TeamManager::Instance()->ContinueNet();
    };
    CoreHooks::helpCount = [] { return UserManager::Instance().GetTotalHelpCount(); };
    HomeHooks::teamId = [] { return int(UserManager::Instance().GetUserInfo().teamId); };
    // A profile without a googleId is passed on with an empty string.
    TrevakSdk::profile = [] {
        const MyTeam::UserInfo& u = UserManager::Instance().GetUserInfo();
        return TrevakSdk::Profile{u.googleId.value_or(""), u.teamId};
    };
}
