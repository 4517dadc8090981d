// The registry of the analytics services and their desktop stand-ins. Each stand-in answers as the
// real service would and appends what it would send to analytics.jsonl, one JSON object a line:
//   {"at":"2026-03-14 09:30:00","channel":"trevak","call":"EventData","event":"open_app","data":{...}}
// "channel" names the service (trevak, analytics, attribution, social), "call" its operation.
#include "platform/AnalyticsServices.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <random>

#include "core/DebugMgr.h"
#include "core/Global.h"
#include "engine/Clock.h"
#include "engine/Culture.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ManagerHost.h"
#include "engine/Prefs.h"
#include "engine/Singletons.h"
#include "platform/AnalyticsLog.h"

namespace {

using Line = nlohmann::ordered_json;

Line Begin(const char* channel, const char* call) {
    const engine::DateTime now = engine::Clock::Now();
    char at[32];
    std::snprintf(at, sizeof at, "%04d-%02d-%02d %02d:%02d:%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    Line line = Line::object();
    line["at"] = at;
    line["channel"] = channel;
    line["call"] = call;
    return line;
}

void Write(const Line& line) {
    // Invalid UTF-8 is written as U+FFFD, so every line stays JSON.
    std::string text = engine::json::ToText(line);
    // The in-house channel shows its own reports in the console.
    if (Global::isDebug && line["channel"] != "trevak") MyFramework::DebugMgr::Log("analytics: " + text);
    AnalyticsLog::Append(AnalyticsLog::DefaultPath(), std::move(text));
}

// The record a caller serialised, kept as JSON in the line; text that is not JSON goes as a string.
Line Embedded(const std::string& json) {
    Line parsed = Line::parse(json, nullptr, false);
    if (parsed.is_discarded()) return json;
    return parsed;
}

class DesktopBridge : public TrevakBridge {
public:
    void EventData(const std::string& eventName, const std::string& json) override {
        Line line = Begin("trevak", "EventData");
        line["event"] = eventName;
        line["data"] = Embedded(json);
        Write(line);
    }
    void TrevakUserSetOnce(const std::string& json) override { User("TrevakUserSetOnce", json); }
    void TrevakUserUpdate(const std::string& json) override { User("TrevakUserUpdate", json); }
    void TrevakUserAdd(const std::string& json) override { User("TrevakUserAdd", json); }

private:
    static void User(const char* call, const std::string& json) {
        Line line = Begin("trevak", call);
        line["data"] = Embedded(json);
        Write(line);
    }
};

class DesktopDevice : public DeviceFacts {
public:
    static constexpr const char* kInstallIdKey = "analytics_install_id";

    // A desktop reaches the internet through its local network, as a phone on Wi-Fi does.
    std::string Network() override { return "WiFi"; }

    // A random id made at the first report and kept in the preferences: nothing about the machine or
    // the player is in it, and deleting the data folder makes a new install.
    std::string DeviceId() override {
        std::string id = engine::Prefs::GetString(kInstallIdKey);
        if (id.size() == 32) return id;
        std::random_device rd;
        char buf[33];
        std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
        engine::Prefs::SetString(kInstallIdKey, buf);
        return buf;
    }

    // The region of the user's locale ("de_DE.UTF-8" gives "DE"), else of the game's culture (en-US).
    std::string Area() override {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (!v || !*v) continue;
            std::string region = Region(v, '_');
            if (!region.empty()) return region;
            break;  // the locale in force has no region ("C")
        }
        return Region(engine::Culture::Current().Name(), '-');
    }

private:
    static std::string Region(const std::string& locale, char sep) {
        size_t at = locale.find(sep);
        if (at == std::string::npos || at + 3 > locale.size()) return {};
        std::string r = locale.substr(at + 1, 2);
        if (!std::isalpha(static_cast<unsigned char>(r[0])) ||
            !std::isalpha(static_cast<unsigned char>(r[1])))
            return {};
        for (char& ch : r) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return r;
    }
};

// The analytics service: always available (its check answers 0 on the next frame), events and
// properties to the file. There is no remote config on the desktop: a fetch fails and the defaults
// stand.
class DesktopAnalytics : public AnalyticsService {
public:
    void CheckDependencies(std::function<void(int)> done) override {
        if (!engine::ManagerHost::EngineRunning()) {
            done(0);
            return;
        }
        host_.Schedule(0, [done = std::move(done)] { done(0); });
    }
    void LogEvent(const std::string& name) override {
        Line line = Begin("analytics", "LogEvent");
        line["name"] = name;
        Write(line);
    }
    void LogEvent(const std::string& name, const std::string& param, const std::string& value) override {
        Line line = Begin("analytics", "LogEvent");
        line["name"] = name;
        line["params"] = Line::object({{param, value}});
        Write(line);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Line line = Begin("analytics", "SetUserProperty");
        line["name"] = name;
        line["value"] = value;
        Write(line);
    }

    void SetDefaults(const std::map<std::string, double>& defaults) override { values_ = defaults; }
    void Fetch(engine::TimeSpan, std::function<void(FetchTask)> done) override {
        status_ = FetchStatus::Failure;
        done(FetchTask{true});
    }
    void Activate() override {}
    FetchStatus LastFetchStatus() override { return status_; }
    engine::DateTime LastFetchTime() override { return {}; }
    double GetDouble(const std::string& key) override {
        auto it = values_.find(key);
        return it == values_.end() ? 0.0 : it->second;
    }

private:
    engine::ManagerHost host_;
    std::map<std::string, double> values_;
    FetchStatus status_ = FetchStatus::Pending;
};

// The social SDK's stand-in: initialised at once; a login succeeds at once as the local player, whose
// user id is "desktop-" and the install id; purchases are written to the file.
class DesktopSocial : public SocialService {
public:
    bool IsInitialized() override { return initialised_; }
    void Init(std::function<void()> initComplete, std::function<void(bool)>) override {
        initialised_ = true;
        if (initComplete) initComplete();
    }
    void ActivateApp() override {}
    bool IsLoggedIn() override { return !userId_.empty(); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void()> result) override {
        userId_ = "desktop-" + AnalyticsServices::Device().DeviceId();
        Line line = Begin("social", "LogIn");
        line["permissions"] = permissions;
        Write(line);
        if (result) result();
    }
    void LogOut() override { userId_.clear(); }
    std::string AccessTokenUserId() override { return userId_; }
    void LogPurchase(float amount, const std::string& currency) override {
        Line line = Begin("social", "LogPurchase");
        line["amount"] = engine::json::detail::FloatForJson(amount);
        line["currency"] = currency;
        Write(line);
    }

private:
    bool initialised_ = false;
    std::string userId_;
};

class DesktopAttribution : public AttributionService {
public:
    void TrackEvent(const AttributionEvent& event) override {
        Line line = Begin("attribution", "TrackEvent");
        line["token"] = event.token;
        if (event.revenue) {
            line["revenue"] = *event.revenue;
            line["currency"] = event.currency;
        }
        Write(line);
    }
};

AnalyticsServices::Set g_services;

template <class T, class Desktop>
T& Get(std::shared_ptr<T>& slot) {
    if (!slot) slot = std::make_shared<Desktop>();
    return *slot;
}

const engine::StaticReset kServicesReset{&AnalyticsServices::Reset};

}  // namespace

void AnalyticsServices::Use(Set services) {
    g_services = std::move(services);
}

void AnalyticsServices::Reset() {
    g_services = {};
}

std::shared_ptr<TrevakBridge> AnalyticsServices::MakeBridge() {
    if (g_services.bridge) return g_services.bridge;
    return std::make_shared<DesktopBridge>();
}

DeviceFacts& AnalyticsServices::Device() {
    return Get<DeviceFacts, DesktopDevice>(g_services.device);
}

AnalyticsService& AnalyticsServices::Analytics() {
    return Get<AnalyticsService, DesktopAnalytics>(g_services.analytics);
}

SocialService& AnalyticsServices::Social() {
    return Get<SocialService, DesktopSocial>(g_services.social);
}

AttributionService& AnalyticsServices::Attribution() {
    return Get<AttributionService, DesktopAttribution>(g_services.attribution);
}

void AnalyticsServices::Call(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + ": the service failed (" + e.what() + "); the report is lost");
    } catch (...) {
        engine::Log::Error(std::string(what) + ": the service failed; the report is lost");
    }
}
