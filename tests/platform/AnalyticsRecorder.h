#pragma once
// Scripted stand-ins for the analytics services: each call is recorded in order as one Call, and the
// device facts and the analytics service's start-up check answer as the test says.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "platform/AnalyticsServices.h"

namespace test {

struct AnalyticsCall {
    std::string service;  // "trevak", "analytics", "social", "attribution"
    std::string call;     // the operation, e.g. "EventData", "TrevakUserAdd", "LogEvent"
    std::string name;     // the event or property name, the token
    std::string json;     // the record's text as handed over (trevak), else a summary
};

class AnalyticsRecorder : public TrevakBridge,
                          public DeviceFacts,
                          public AnalyticsService,
                          public SocialService,
                          public AttributionService {
public:
    std::vector<AnalyticsCall> calls;
    std::string network = "WiFi", deviceId = "0123456789abcdef0123456789abcdef", area = "DE";
    // The start-up check's answer, given when the test calls FinishCheck.
    std::function<void(int)> pendingCheck;
    bool socialReady = true, loginSucceeds = true, loggedIn = false;
    // Makes every call throw, as a broken service would.
    bool fail = false;

    // Puts this recorder in place of every service.
    static std::shared_ptr<AnalyticsRecorder> Install() {
        auto r = std::make_shared<AnalyticsRecorder>();
        AnalyticsServices::Use({r, r, r, r, r});
        return r;
    }

    void FinishCheck(int status) {
        auto done = std::move(pendingCheck);
        pendingCheck = nullptr;
        if (done) done(status);
    }

    // The records handed to the in-house channel's EventData under `event`, in order.
    std::vector<std::string> Events(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.call == "EventData" && c.name == event) out.push_back(c.json);
        return out;
    }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.call + (c.name.empty() ? "" : " " + c.name));
        return out;
    }

    // TrevakBridge
    void EventData(const std::string& eventName, const std::string& json) override {
        Add("trevak", "EventData", eventName, json);
    }
    void TrevakUserSetOnce(const std::string& json) override { Add("trevak", "TrevakUserSetOnce", "", json); }
    void TrevakUserUpdate(const std::string& json) override { Add("trevak", "TrevakUserUpdate", "", json); }
    void TrevakUserAdd(const std::string& json) override { Add("trevak", "TrevakUserAdd", "", json); }

    // DeviceFacts
    std::string Network() override { return Fail(), network; }
    std::string DeviceId() override { return Fail(), deviceId; }
    std::string Area() override { return Fail(), area; }

    // AnalyticsService
    void CheckDependencies(std::function<void(int)> done) override {
        Fail();
        pendingCheck = std::move(done);
    }
    void LogEvent(const std::string& name) override { Add("analytics", "LogEvent", name, ""); }
    void LogEvent(const std::string& name, const std::string& param, const std::string& value) override {
        Add("analytics", "LogEvent", name, param + "=" + value);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Add("analytics", "SetUserProperty", name, value);
    }
    void SetDefaults(const std::map<std::string, double>&) override {}
    void Fetch(engine::TimeSpan, std::function<void(FetchTask)>) override {}
    void Activate() override {}
    FetchStatus LastFetchStatus() override { return FetchStatus::Pending; }
    engine::DateTime LastFetchTime() override { return {}; }
    double GetDouble(const std::string&) override { return 0; }

    // SocialService
    bool IsInitialized() override { return socialReady; }
    void Init(std::function<void()> initComplete, std::function<void(bool)>) override {
        if (initComplete) initComplete();
    }
    void ActivateApp() override {}
    bool IsLoggedIn() override { return loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void()> result) override {
        std::string list;
        for (const auto& p : permissions) list += (list.empty() ? "" : ",") + p;
        Add("social", "LogIn", "", list);
        loggedIn = loginSucceeds;
        result();
    }
    void LogOut() override { loggedIn = false; }
    std::string AccessTokenUserId() override { return loggedIn ? "fb-42" : ""; }
    void LogPurchase(float amount, const std::string& currency) override {
        Add("social", "LogPurchase", currency,
            nlohmann::json(engine::json::detail::FloatForJson(amount)).dump());
    }

    // AttributionService
    void TrackEvent(const AttributionEvent& e) override {
        Add("attribution", "TrackEvent", e.token,
            e.revenue ? nlohmann::json(*e.revenue).dump() + " " + e.currency : "");
    }

private:
    void Fail() {
        if (fail) throw std::runtime_error("the service is down");
    }
    void Add(std::string service, std::string call, std::string name, std::string json) {
        Fail();
        calls.push_back({std::move(service), std::move(call), std::move(name), std::move(json)});
    }
};

}  // namespace test
