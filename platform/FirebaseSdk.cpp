/*
 * Gates analytics events behind a start-up check and copies remote-config values into
 * RemoteConfigData. initFirebase raises firebaseInitialized once the service reports status 0, and
 * the event and property calls test that flag first. The remote-config path is separate and does
 * not test it: FetchDataAsync leads to FetchComplete, which activates the fetched values and then
 * calls SyncRemoteConfigData.
 */
#include "platform/FirebaseSdk.h"

#include <cstdio>

#include "core/DebugMgr.h"
#include "core/SaveManager.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Singletons.h"
#include "platform/RemoteConfigData.h"
#include "platform/UserEventSdk.h"

using MyFramework::DebugMgr;

namespace {
// Lowers the flag on a reset, so that events are dropped again until a new check passes.
const engine::StaticReset kFirebaseReset{[] { FirebaseSdk::firebaseInitialized = false; }};
}  // namespace

void FirebaseSdk::initFirebase() {
    DebugMgr::Log("FirebaseSdk: checking the analytics service");
    AnalyticsServices::Call("FirebaseSdk", [] {
        AnalyticsServices::Analytics().CheckDependencies([](int status) {
            if (status != 0) {
                DebugMgr::LogError("FirebaseSdk: the analytics service is not available (status " +
                                   std::to_string(status) + "); its events are dropped for this run");
                return;
            }
            // The flag goes up before the level report, since an event sent through this class
            // while it is false would be lost.
            firebaseInitialized = true;
            DebugMgr::Log("FirebaseSdk: the analytics service is ready");
            UserEventSdk::UserLevelGame(SaveManager::Instance().GetWalletData().curLevel);
        });
    });
}

void FirebaseSdk::FirebaseEvent(const std::string& events, const std::string& paramName,
                                const std::string& paramValues) {
    if (!firebaseInitialized) return;
    AnalyticsServices::Call("FirebaseSdk",
                            [&] { AnalyticsServices::Analytics().LogEvent(events, paramName, paramValues); });
}

// Needs no flag test of its own, as the text overload makes it. A value of 12 is sent as "12".
void FirebaseSdk::FirebaseEvent(const std::string& events, const std::string& paramName, int paramValues) {
    FirebaseEvent(events, paramName, std::to_string(paramValues));
}

void FirebaseSdk::FirebaseEvent(const std::string& name) {
    if (!firebaseInitialized) return;
    AnalyticsServices::Call("FirebaseSdk", [&] { AnalyticsServices::Analytics().LogEvent(name); });
}

void FirebaseSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (!firebaseInitialized) return;
    AnalyticsServices::Call("FirebaseSdk",
                            [&] { AnalyticsServices::Analytics().SetUserProperty(name, value); });
}

// Reads the id that FaceBookMgr::AuthCallback stored. With an empty id nothing is logged.
void FirebaseSdk::UpdateUserData() {
    std::string id = engine::Prefs::GetString("UserId");
    if (!id.empty()) DebugMgr::Log("UpdateUserData " + id);
}

void FirebaseSdk::writeNewUser(const std::string&) {}
void FirebaseSdk::readUserData(const std::string&) {}

// The default of 1 matches RemoteConfigData's own game_rate, so syncing without a fetched value
// leaves the rate unchanged.
void FirebaseSdk::InitRemoteConfig() {
    AnalyticsServices::Call("FirebaseSdk", [] {
        AnalyticsServices::Analytics().SetDefaults({{"game_rate", 1}});
    });
}

void FirebaseSdk::FetchDataAsync() {
    DebugMgr::Log("Fetching data...");
    AnalyticsServices::Call("FirebaseSdk", [] {
        AnalyticsServices::Analytics().Fetch(engine::TimeSpan(), [](FetchTask task) { FetchComplete(task); });
    });
}

// An unfinished task stops here before the service is asked for anything. A finished task may
// still have failed, so the fetch status decides separately whether the values are used.
void FirebaseSdk::FetchComplete(FetchTask task) {
    if (!task.completed) {
        DebugMgr::LogError("Retrieval hasn't finished.");
        return;
    }
    AnalyticsService& service = AnalyticsServices::Analytics();
    // Starts as Failure so that a status query that yields nothing ends in the error branch and no
    // values are activated.
    FetchStatus status = FetchStatus::Failure;
    AnalyticsServices::Call("FirebaseSdk", [&] { status = service.LastFetchStatus(); });
    if (status == FetchStatus::Success) {
        engine::DateTime when;
        AnalyticsServices::Call("FirebaseSdk", [&] {
            service.Activate();
            when = service.LastFetchTime();
        });
        DebugMgr::Log(
            engine::Format("Remote data loaded and ready for use. Last fetch time {0}.", when.ToString()));
        // Must follow Activate, which puts the fetched values in force for GetDouble to read.
        SyncRemoteConfigData();
        return;
    }
    // Success has already returned, so whatever is not Pending is reported as "Failure".
    const char* name = status == FetchStatus::Pending ? "Pending" : "Failure";
    DebugMgr::LogError(
        engine::Format("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus", name));
}

void FirebaseSdk::SyncRemoteConfigData() {
    // The rate falls back to 1 if the read gives nothing. A fetched 1.5 ends up as game_rate 1.5f.
    double rate = 1;
    AnalyticsServices::Call("FirebaseSdk",
                            [&] { rate = AnalyticsServices::Analytics().GetDouble("game_rate"); });
    RemoteConfigData::Instance().game_rate = float(rate);
}
