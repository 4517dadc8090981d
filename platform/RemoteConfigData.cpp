/*
 * Logs the JSON it is given and changes no tunable.
 */
#include "platform/RemoteConfigData.h"

#include "core/DebugMgr.h"

void RemoteConfigData::MovesJsonToList(const std::string& json) {
    MyFramework::DebugMgr::Log(json);
}
