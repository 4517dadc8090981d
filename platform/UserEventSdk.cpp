/*
 * Passes game events to the analytics wrappers and attribution events to the attribution service.
 * The daily report and the new-user properties share one clock: UserLevelGame stores the first
 * launch in the preferences, and DayIndex turns it into a number of days. Until UserLevelGame has
 * run once, SetIsNewUser treats the player as new.
 */
#include "platform/UserEventSdk.h"

#include "core/DebugMgr.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Culture.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "platform/AnalyticsServices.h"
#include "platform/FaceBookMgr.h"
#include "platform/FirebaseSdk.h"
#include "platform/UmengSdk.h"

namespace {

// A null revenue sends the event without an amount; a pointer to 0 still sets one.
void Track(const char* token, const float* revenue) {
    AnalyticsServices::Call("UserEventSdk", [&] {
        AttributionEvent event(token);
        // 4.99f goes as 4.99, not as the float's longer double.
        if (revenue) event.SetRevenue(engine::json::detail::FloatForJson(*revenue), "USD");
        AnalyticsServices::Attribution().TrackEvent(event);
    });
}

}  // namespace

void UserEventSdk::Event(const std::string& eventName, const std::string& paramName, int paramValues) {
    UmengSdk::Event(eventName, paramName, paramValues);
    FirebaseSdk::FirebaseEvent(eventName, paramName, std::to_string(paramValues));
}

void UserEventSdk::Event(const std::string& eventName, const std::string& paramName,
                         const std::string& paramValues) {
    UmengSdk::Event(eventName, paramName, paramValues);
    FirebaseSdk::FirebaseEvent(eventName, paramName, paramValues);
}

// The three level reports go to Firebase directly and skip UmengSdk, unlike Event.
void UserEventSdk::FailLevel(int level) {
    FirebaseSdk::FirebaseEvent("level_lose", "level", std::to_string(level));
}

void UserEventSdk::StartLevel(int level) {
    FirebaseSdk::FirebaseEvent("level_start", "level", std::to_string(level));
}

void UserEventSdk::FinishLevel(int level) {
    FirebaseSdk::FirebaseEvent("level_win", "level", std::to_string(level));
}

bool UserEventSdk::DayIndex(int& days) {
    if (!engine::Prefs::HasKey("first_login_day")) return false;
    // Stored in the culture's own text; after a change of culture it may no longer read back.
    auto first = engine::Culture::Current().ParseGeneral(engine::Prefs::GetString("first_login_day"));
    if (!first) return false;
    // Counts elapsed time, not calendar dates: a first launch at 23:00 is still day 0 at 08:00 the
    // next morning and becomes day 1 at 23:00.
    days = (engine::Clock::Now() - *first).Days();
    return true;
}

void UserEventSdk::UserLevelGame(int levelValues) {
    if (!engine::Prefs::HasKey("first_login_day"))
        engine::Prefs::SetString("first_login_day",
                                 engine::Culture::Current().FormatGeneral(engine::Clock::Now()));
    int prev = engine::Prefs::GetInt("user_login_day", 0);
    int days = 0;
    if (!DayIndex(days)) return;
    // The stored day defaults to 0, so nothing is sent on day 0 and the first report is for day 1.
    // Further calls on the same day stop here, and days without a call are skipped: after day 1, a
    // call on day 3 sends "day3" only.
    if (days == prev) return;
    engine::Prefs::SetInt("user_login_day", days);
    Event("level_user_start", "day" + std::to_string(days), levelValues);
}

void UserEventSdk::SetUserProperty(const std::string& name, const std::string& value) {
    FirebaseSdk::SetUserProperty(name, value);
}

void UserEventSdk::SetIsNewUser() {
    int days = 0;
    // With no stored launch days stays 0 and the player is reported as new. A stored text that
    // cannot be read sends nothing, so the earlier properties stay.
    if (engine::Prefs::HasKey("first_login_day") && !DayIndex(days)) return;
    FirebaseSdk::SetUserProperty("isNew", days == 0 ? "true" : "false");
    FirebaseSdk::SetUserProperty("days", std::to_string(days));
}

void UserEventSdk::OpenAPPinMarket() {
    UmengSdk::openAPPinMarket();
}

void UserEventSdk::initOpenAPPinMarket() {
    UmengSdk::initOpenAPPinMarket();
}

void UserEventSdk::AdjustRewardAd() {
    Track(AttributionTokens::rewardAd, nullptr);
}

void UserEventSdk::AdjustIntersAd() {
    Track(AttributionTokens::interstitialAd, nullptr);
}

void UserEventSdk::AdjustPurchasing(float price) {
    Track(AttributionTokens::purchase, &price);
    FaceBookEvent::LogPurchase(price);
}
