/*
 * Calls the seven registration functions in a fixed order, core first and team last; three are
 * handed the engine and the other four take no argument.
 */
#include "app/RegisterGame.h"

#include "board/RegisterBoard.h"
#include "core/RegisterCore.h"
#include "home/RegisterHome.h"
#include "liveops/RegisterLiveops.h"
#include "platform/RegisterPlatform.h"
#include "screens/RegisterScreens.h"
#include "team/RegisterTeam.h"

// In layer order, from the bottom up.
void RegisterGame(engine::Engine& engine) {
    RegisterCore(engine);
    RegisterPlatform();
    RegisterBoard(engine);
    RegisterScreens();
    RegisterHome(engine);
    RegisterLiveops();
    RegisterTeam();
}
