#pragma once
// Developer logging that can be switched off as a whole.
#include <string_view>

#include "engine/Format.h"
#include "engine/Log.h"

class LogUtils {
public:
    static inline bool isDebug = true;

    static void Log(std::string_view txt) {
        if (isDebug) engine::Log::Info(txt);
    }
    template <class... Args>
    static void LogFormat(std::string_view txt, const Args&... objs) {
        if (isDebug) engine::Log::Info(engine::Format(txt, objs...));
    }
};
