#pragma once
// The second analytics wrapper. Its events have no effect; what is left is the store page.
#include <string>

class UmengSdk {
public:
    static inline bool hasInit = false;

    static void Init();
    static void Event(const std::string& eventId);
    static void Event(const std::string& eventId, const std::string& label);
    static void Event(const std::string& eventId, const std::string& paramName, int value);
    static void Event(const std::string& eventId, const std::string& paramName, const std::string& value);
    static void EventSdk(const std::string& eventId);
    static void StartLevel(const std::string& level);
    static void FinishLevel(const std::string& level);
    static void FailLevel(const std::string& level);
    static void initOpenAPPinMarket();
    // The game's page in the store app.
    static void openAPPinMarket();
};
