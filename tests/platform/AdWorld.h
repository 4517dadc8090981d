/*
 * Ad calls from the game land in a recording network that keeps each callback until a test fires
 * it. A load returns its id at once and waits for Answer, which may mark that id ready; a show
 * uses the readiness up and stores its events for the test to raise. The fixture puts a new
 * network and bridge into the long-lived singletons on construction, and Boot then starts the SDK
 * and answers it. Tests read what happened from the recorded lists through the shared pointers the
 * fixture holds.
 */
#pragma once
// A widget world with a scripted ad network and phone bridge in place of the desktop ones: the test
// answers every load and ends every show itself, on the world's fake clock.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveManager.h"
#include "core/WidgetWorld.h"
#include "platform/AdmobSDKMono.h"
#include "platform/PhoneBridge.h"
#include "platform/SDKApiToolClass.h"

namespace test {

class ScriptedAdNetwork : public AdNetwork {
public:
    struct LoadCall {
        AdId id;
        AdFormat format;
        std::string unit;
        LoadDone done;
        // Set before the callback runs, so a nested search for a waiting load skips this one.
        bool answered = false;
    };
    struct ShowCall {
        AdId id;
        AdShowEvents events;
    };
    std::vector<std::string> consent;
    std::function<void()> initDone;
    std::vector<LoadCall> loads;
    std::vector<ShowCall> shows;
    // An id missing from ready counts as not ready. Load marks ads of every format visible, not
    // just banners.
    std::map<AdId, bool> ready, visible;
    std::vector<AdId> destroyed;

    void SetConsent(const std::string& network, const std::string& key, const std::string& value) override {
        consent.push_back(network + " " + key + "=" + value);
    }
    void Initialize(std::function<void()> done) override { initDone = std::move(done); }
    AdId Load(AdFormat format, const std::string& unitId, LoadDone done) override {
        // Ids start at 1 and are not reused, which leaves 0 free to mean no ad; Destroy does not
        // record it.
        AdId id = next_++;
        loads.push_back({id, format, unitId, std::move(done)});
        visible[id] = true;
        return id;
    }
    bool CanShow(AdId ad) const override {
        auto it = ready.find(ad);
        return it != ready.end() && it->second;
    }
    void Show(AdId ad, AdShowEvents events) override {
        // One fill allows one show: CanShow is false again before the events are handed over.
        ready[ad] = false;
        shows.push_back({ad, std::move(events)});
    }
    void SetBannerVisible(AdId banner, bool v) override { visible[banner] = v; }
    void Destroy(AdId ad) override {
        if (ad) destroyed.push_back(ad);
        ready.erase(ad);
    }

    // The oldest load of the format still waiting for its answer.
    LoadCall* Pending(AdFormat format) {
        // Loads are kept in call order, so the first match is the oldest. The pointer goes stale
        // once another Load grows the vector.
        for (auto& l : loads)
            if (!l.answered && l.format == format) return &l;
        return nullptr;
    }
    // Answers the oldest waiting load of the format; returns its unit.
    std::string Answer(AdFormat format, bool fills) {
        LoadCall* l = Pending(format);
        if (!l) return "(no load waiting)";
        l->answered = true;
        // Unit and callback are copied out because the callback may call Load again, and growing
        // the vector would leave l dangling.
        std::string unit = l->unit;
        // Marked before the callback, so code reacting to the fill already sees CanShow return
        // true.
        if (fills) ready[l->id] = true;
        LoadDone done = l->done;
        // An empty error text means the load succeeded.
        done(fills ? "" : "no fill");
        return unit;
    }
    std::vector<std::string> UnitsSince(size_t from, AdFormat format) const {
        std::vector<std::string> out;
        // Take loads.size() before a step and pass it as from to see just the loads that step
        // caused.
        for (size_t i = from; i < loads.size(); ++i)
            if (loads[i].format == format) out.push_back(loads[i].unit);
        return out;
    }
    bool WasDestroyed(AdId id) const {
        return std::find(destroyed.begin(), destroyed.end(), id) != destroyed.end();
    }

private:
    AdId next_ = 1;
};

class ScriptedBridge : public PhoneBridge {
public:
    std::vector<int64_t> vibrations;
    std::vector<std::string> urls, storePages;
    std::string region = "GB";
    void Vibrate(int64_t ms) override { vibrations.push_back(ms); }
    void OpenUrl(const std::string& url) override { urls.push_back(url); }
    void OpenStorePage(const std::string& url) override { storePages.push_back(url); }
    std::string RegionName() override { return region; }
};

class AdWorld : public WidgetWorld {
protected:
    AdWorld() { Fresh(); }
    // A new run: the managers made again, with a new scripted network and bridge.
    void Fresh() {
        if (AdmobSDKMono::Exists()) {
            engine::Destroy(ads()->gameObject());
            StepFrames(1);
            engine::ResetAll();
        }
        net = std::make_shared<ScriptedAdNetwork>();
        bridge = std::make_shared<ScriptedBridge>();
        ads()->network = net;
        SDKApiToolClass::getInstance().SDKTool = bridge;
    }
    static AdmobSDKMono* ads() { return AdmobSDKMono::Instance(); }
    static WalletData& wallet() { return SaveManager::Instance().GetWalletData(); }

    // The boot's start-up, with the network's start answered.
    void Boot() {
        SDKApiToolClass::getInstance().initAdSDK();
        // A failed ASSERT leaves Boot only, not the calling test, but it keeps the empty function
        // from being called.
        ASSERT_TRUE(net->initDone);
        net->initDone();
    }
    RewardAdInstance* Rewarded(int number) {
        GameObject* go = ads()->gameObject()->Find("RewardAd" + std::to_string(number));
        return go ? go->GetComponent<RewardAdInstance>() : nullptr;
    }
    BannerAdInstance* Banner(int number) {
        GameObject* go = ads()->gameObject()->Find("Banner" + std::to_string(number));
        return go ? go->GetComponent<BannerAdInstance>() : nullptr;
    }
    // Log lines holding the fragment since the test began.
    int Count(const std::string& fragment) const {
        int n = 0;
        // Counts lines, not occurrences: a line holding the fragment twice adds one.
        for (const auto& l : const_cast<AdWorld*>(this)->log().Lines())
            if (l.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    using GameObject = engine::GameObject;
    std::shared_ptr<ScriptedAdNetwork> net;
    std::shared_ptr<ScriptedBridge> bridge;
};

}  // namespace test
