#pragma once
// The outside services behind the analytics wrappers (TrevakSdk, FirebaseSdk, FaceBookEvent,
// UserEventSdk), each one narrow interface. None of the real ones exists on the desktop: the desktop
// stand-ins append what they would send to analytics.jsonl (AnalyticsLog.h). Tests put scripted ones
// in their place with AnalyticsServices::Use.
//
// Every call hands its data over and returns at once; a callback runs on the main thread (a service
// finishing on another thread hands it over first). The wrappers still catch anything a service
// throws: a report is never worth a frame.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

// The phone side of the in-house channel, which forwards to the maker's back end.
class TrevakBridge {
public:
    virtual ~TrevakBridge() = default;
    virtual void EventData(const std::string& eventName, const std::string& json) = 0;
    // Sets the properties that have no value yet.
    virtual void TrevakUserSetOnce(const std::string& json) = 0;
    virtual void TrevakUserUpdate(const std::string& json) = 0;
    // Adds to numeric properties.
    virtual void TrevakUserAdd(const std::string& json) = 0;
};

// Facts about the device that the reports carry.
class DeviceFacts {
public:
    virtual ~DeviceFacts() = default;
    // "2G/3G/4G/5G" (carrier data), "WiFi" (local network) or "No NetWork".
    virtual std::string Network() = 0;
    virtual std::string DeviceId() = 0;
    // The device's region, a two-letter code; empty when unknown.
    virtual std::string Area() = 0;
};

enum class FetchStatus { Success, Failure, Pending };

// What a remote-config fetch hands back.
struct FetchTask {
    bool completed = false;
};

// The analytics and remote-config service.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // The start-up check; `done` hears its status later (0: available).
    virtual void CheckDependencies(std::function<void(int status)> done) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& param, const std::string& value) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    virtual void SetDefaults(const std::map<std::string, double>& defaults) = 0;
    virtual void Fetch(engine::TimeSpan cacheAge, std::function<void(FetchTask)> done) = 0;
    virtual void Activate() = 0;
    virtual FetchStatus LastFetchStatus() = 0;
    virtual engine::DateTime LastFetchTime() = 0;
    virtual double GetDouble(const std::string& key) = 0;
};

// The social SDK.
class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool IsInitialized() = 0;
    virtual void Init(std::function<void()> initComplete, std::function<void(bool isGameShown)> hideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() = 0;
    // `result` runs once the login ended, whichever way; IsLoggedIn then tells.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void()> result) = 0;
    virtual void LogOut() = 0;
    // The current access token's user id; empty when logged out.
    virtual std::string AccessTokenUserId() = 0;
    virtual void LogPurchase(float amount, const std::string& currency) = 0;
};

// One attribution event, made from its token.
struct AttributionEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;

    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

// Where the wrappers find their services: the desktop stand-ins unless a test put others in place.
// A test world puts the desktop ones back.
struct AnalyticsServices {
    struct Set {
        std::shared_ptr<TrevakBridge> bridge;
        std::shared_ptr<DeviceFacts> device;
        std::shared_ptr<AnalyticsService> analytics;
        std::shared_ptr<SocialService> social;
        std::shared_ptr<AttributionService> attribution;
    };

    // Any service left empty stays the desktop one.
    static void Use(Set services);
    static void Reset();

    // The bridge object the in-house channel makes at its start.
    static std::shared_ptr<TrevakBridge> MakeBridge();
    static DeviceFacts& Device();
    static AnalyticsService& Analytics();
    static SocialService& Social();
    static AttributionService& Attribution();

    // Runs one service call; what it throws is logged, never passed on.
    static void Call(const char* what, const std::function<void()>& call);
};
