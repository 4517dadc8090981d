#pragma once
// The log facade: writes to the platform log and, in debug mode, sends each line to the on-screen
// console as "DEBUG_ADD_LOG". The line prefixes are fixed: the console files lines by them.
#include <string>
#include <string_view>

namespace MyFramework {

class DebugMgr {
public:
    static inline const std::string DEBUG_ADD_LOG = "DEBUG_ADD_LOG";
    static inline bool isDebugMode = true;

    static void Log(std::string_view message);
    static void LogPass(std::string_view message);
    static void LogError(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogException(std::string_view message);
    static void Assert(bool, std::string_view) {}

    // The console line for a message: "[Log]" + date and time + message, and so on.
    static std::string FormatLine(std::string_view pattern, std::string_view message);
};

}  // namespace MyFramework
