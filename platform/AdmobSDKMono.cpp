#include "platform/AdmobSDKMono.h"

#include "core/DebugMgr.h"

void AdmobSDKMono::Init() {
    MyFramework::DebugMgr::Log("AdmobSDKMono: no ad SDK in the desktop build; no adverts load");
}

void AdmobSDKMono::HideBanner() {
    // No banner view exists, so there is nothing to hide and the flag stays as it is.
    MyFramework::DebugMgr::Log("AdmobSDKMono: HideBanner (no banner on the desktop)");
}
