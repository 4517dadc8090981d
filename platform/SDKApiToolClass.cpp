#include "platform/SDKApiToolClass.h"

#include "core/DebugMgr.h"
#include "platform/AdmobSDKMono.h"
#include "platform/TrevakSdk.h"

using MyFramework::DebugMgr;

SDKApiToolClass& SDKApiToolClass::getInstance() {
    static SDKApiToolClass instance;
    return instance;
}

void SDKApiToolClass::initAdSDK() {
    DebugMgr::Log("SDKApiToolClass: desktop build, no phone bridge");
    AdmobSDKMono::Instance()->Init();
    FaceBookEvent::Init();
    FirebaseSdk::initFirebase();
    isNotch = false;
    initialised_ = true;
}
