#pragma once
// The fan-out through which game code sends named events with one parameter to the analytics
// service (and to the second wrapper, which drops them), and its attribution events: a watched
// rewarded video, a shown interstitial, a purchase with its revenue. Fire and forget: nothing here
// waits for a service or fails its caller.
#include <string>

// Attribution event tokens, settings of the build.
struct AttributionTokens {
    static inline const char* rewardAd = "k7rpwq";
    static inline const char* interstitialAd = "m5tnxd";
    static inline const char* purchase = "h8vbqe";
};

class UserEventSdk {
public:
    static void Event(const std::string& eventName, const std::string& paramName, int paramValues);
    static void Event(const std::string& eventName, const std::string& paramName,
                      const std::string& paramValues);
    // "level_lose" with "level".
    static void FailLevel(int level);
    static void StartLevel(int level);
    static void FinishLevel(int level);
    // The daily start report: once per whole day counted from the first launch that reached it,
    // "level_user_start" with "day" and the day index, valued the level.
    static void UserLevelGame(int levelValues);
    static void SetUserProperty(const std::string& name, const std::string& value);
    // User properties "isNew" and "days" by the same day index.
    static void SetIsNewUser();
    // The game's page in the store app.
    static void OpenAPPinMarket();
    static void initOpenAPPinMarket();

    static void AdjustRewardAd();
    static void AdjustIntersAd();
    // The purchase to attribution (revenue in "USD"), then to the social SDK.
    static void AdjustPurchasing(float price);

private:
    // Whole days from the stored first launch to now; false when there is none or it cannot be read.
    static bool DayIndex(int& days);
};
