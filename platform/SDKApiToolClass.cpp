#include "platform/SDKApiToolClass.h"

#include "core/DebugMgr.h"
#include "platform/AdmobSDKMono.h"

using MyFramework::DebugMgr;

SDKApiToolClass& SDKApiToolClass::getInstance() {
    static SDKApiToolClass instance;
    return instance;
}

void SDKApiToolClass::initAdSDK() {
    DebugMgr::Log("SDKApiToolClass: desktop build, no phone bridge");
    AdmobSDKMono::Instance()->Init();
    DebugMgr::Log("SDKApiToolClass: no social SDK in the desktop build");
    DebugMgr::Log("SDKApiToolClass: no analytics service in the desktop build");
    isNotch = false;
    initialised_ = true;
}
