#include "team/RegisterTeam.h"

#include "core/CoreHooks.h"
#include "team/TeamManager.h"
#include "team/UserManager.h"

void RegisterTeam() {
    CoreHooks::startLogin = [] {
        UserManager::Instance().Init();
        TeamManager::Instance()->ContinueNet();
    };
    CoreHooks::helpCount = [] { return UserManager::Instance().GetTotalHelpCount(); };
}
