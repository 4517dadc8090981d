#pragma once
// The analytics and remote-config service's wrapper. Until its start-up check has passed, every event
// and property is dropped without a message. The remote-config fetch is kept for later: nothing
// starts it, so RemoteConfigData's defaults are the values in force.
#include <string>

#include "platform/AnalyticsServices.h"

class FirebaseSdk {
public:
    static inline bool firebaseInitialized = false;

    // The start-up check; on success the daily start report follows.
    static void initFirebase();
    static void FirebaseEvent(const std::string& events, const std::string& paramName,
                              const std::string& paramValues);
    static void FirebaseEvent(const std::string& events, const std::string& paramName, int paramValues);
    static void FirebaseEvent(const std::string& name);
    static void SetUserProperty(const std::string& name, const std::string& value);
    // Logs the social login's stored user id.
    static void UpdateUserData();
    static void writeNewUser(const std::string& userId);
    static void readUserData(const std::string& userId);

    static void InitRemoteConfig();
    static void FetchDataAsync();
    static void FetchComplete(FetchTask task);
    static void SyncRemoteConfigData();
};
