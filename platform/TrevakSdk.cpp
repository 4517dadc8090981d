#include "platform/TrevakSdk.h"

#include <string>

#include "core/DebugMgr.h"

void TrevakSdk::InitSDK() {
    MyFramework::DebugMgr::Log("TrevakSdk: no analytics bridge in the desktop build; reports are dropped");
}

void TrevakSdk::SetFristLoginGameEvent() {
    Drop("open_app");
}

void TrevakSdk::SetEndGameEvent() {
    Drop("close_app");
}

void TrevakSdk::Drop(std::string_view eventName) {
    MyFramework::DebugMgr::Log("TrevakSdk: " + std::string(eventName) + " (not sent)");
}
