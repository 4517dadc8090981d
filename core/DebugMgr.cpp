/*
 * Writes messages to the platform log and, in debug mode, raises an event with a time-stamped,
 * coloured copy for the console. Plain, pass and error messages reach the platform log in either
 * mode, while warnings and exceptions are dropped entirely when debug mode is off. The public
 * methods share one sender, which builds the console line.
 */
#include "core/DebugMgr.h"

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "engine/Clock.h"
#include "engine/Culture.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace MyFramework {

namespace {
void Send(std::string_view pattern, std::string_view message) {
    // Checked first, so that with debug mode off no date is formatted and no event raised.
    if (!DebugMgr::isDebugMode) return;
    EventManager::Instance().TriggerEvent(TypedTag::DEBUG_ADD_LOG, DebugMgr::FormatLine(pattern, message));
}
}  // namespace

std::string DebugMgr::FormatLine(std::string_view pattern, std::string_view message) {
    std::string when = engine::Culture::Current().FormatGeneral(engine::Clock::Now());
    // A pattern takes the time as {0} and the message as {1}.
    return engine::Format(pattern, when, message);
}

void DebugMgr::Log(std::string_view message) {
    engine::Log::Info(message);
    Send("[Log]{0}{1}", message);
}

void DebugMgr::LogPass(std::string_view message) {
    engine::Log::Info(message);
    Send("<color=#7CFC00>[Pass]{0}{1}</color>", message);
}

void DebugMgr::LogError(std::string_view message) {
    engine::Log::Error(message);
    Send("<color=red>[Error]{0}{1}</color>", message);
}

void DebugMgr::LogWarning(std::string_view message) {
    if (!isDebugMode) return;
    engine::Log::Warning(message);
    Send("<color=yellow>[Warning]{0}{1}</color>", message);
}

void DebugMgr::LogException(std::string_view message) {
    if (!isDebugMode) return;
    engine::Log::Exception(message);
    Send("<color=red>[Exception]{0}{1}</color>", message);
}

}  // namespace MyFramework
