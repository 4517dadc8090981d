/*
 * Accepts event and level calls and discards them, so callers need not know that nothing is sent.
 * Only the init flag and the store page request, passed on to SDKApiToolClass, have an effect.
 */
#include "platform/UmengSdk.h"

#include "core/DebugMgr.h"
#include "engine/Singletons.h"
#include "platform/SDKApiToolClass.h"

namespace {
// Init only ever sets the flag; this registered lambda is what puts it back to false.
const engine::StaticReset kUmengReset{[] { UmengSdk::hasInit = false; }};
}  // namespace

void UmengSdk::Init() {
    hasInit = true;
}
void UmengSdk::Event(const std::string&) {}
void UmengSdk::Event(const std::string&, const std::string&) {}
void UmengSdk::Event(const std::string&, const std::string&, int) {}
void UmengSdk::Event(const std::string&, const std::string&, const std::string&) {}
void UmengSdk::EventSdk(const std::string&) {}
void UmengSdk::StartLevel(const std::string&) {}
void UmengSdk::FinishLevel(const std::string&) {}
void UmengSdk::FailLevel(const std::string&) {}
void UmengSdk::initOpenAPPinMarket() {}

void UmengSdk::openAPPinMarket() {
    // The bridge logs the store page's address on the desktop.
    SDKApiToolClass::getInstance().OpenStorePage();
}
