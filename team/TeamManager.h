#pragma once
// The client of the social server. This build has no server connection yet: the login takes the local
// profile, gives it an identity when it has none and stops where the request would go out.
#include <string>

#include "core/BaseSingelton.h"

class TeamManager : public SingletonMonoBase<TeamManager> {
public:
    std::string server_address;
    std::string token;
    // A login is under way (or failed); no second login is made in this run.
    bool isConnect = false;

    // Boot entry: starts the login and returns false at once; the boot does not wait for it.
    bool ContinueNet();
    bool GetTokenRequest();
    // A new login identity: the team prefix, the local clock's ticks, "_" and the device id.
    static std::string GetDeviceId();

    void Awake() override;
};
