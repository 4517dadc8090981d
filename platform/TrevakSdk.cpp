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

void TrevakSdk::SetLevelStartEvent() {
    Drop("level_begin");
}

void TrevakSdk::Drop(std::string_view eventName) {
    MyFramework::DebugMgr::Log("TrevakSdk: " + std::string(eventName) + " (not sent)");
}

void TrevakSdk::SetClickRewardADSEvent(int, const std::string&) {}
void TrevakSdk::SetCloseRewardADS(int) {}
void TrevakSdk::SetInterstitialEvent(int) {}
void TrevakSdk::SetBannerEvent(int) {}
void TrevakSdk::ADSCacheEvent(int, const std::string&, int, int, const std::string&) {}
void UserEventSdk::AdjustRewardAd() {}
void UserEventSdk::AdjustIntersAd() {}
