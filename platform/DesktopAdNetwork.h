#pragma once
// The desktop's ad network: adverts load after the configured delay and fail at the configured rate
// (platform/PlatformSettings.h), drawn from a random stream of its own so the game's seeded stream
// never sees an advert. A rewarded video is a full-screen panel with a countdown that can be watched
// to the end or closed early, an interstitial a full-screen panel with a close button, a banner a
// strip at the bottom of the screen. While a full-screen advert is up, game time stands still and
// the panel takes every touch, as the phone's advert screen does over the game.
#include <map>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ManagerHost.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "platform/AdNetwork.h"

class DesktopAdNetwork : public AdNetwork {
public:
    DesktopAdNetwork();
    ~DesktopAdNetwork() override;

    void SetConsent(const std::string& network, const std::string& key, const std::string& value) override;
    void Initialize(std::function<void()> done) override;
    AdId Load(AdFormat format, const std::string& unitId, LoadDone done) override;
    bool CanShow(AdId ad) const override;
    void Show(AdId ad, AdShowEvents events) override;
    void SetBannerVisible(AdId banner, bool visible) override;
    void Destroy(AdId ad) override;

    // The layer the adverts draw on (made on first use, kept across scenes), and the panel of the
    // full-screen advert on screen (null when none).
    engine::GameObject* Layer();
    engine::GameObject* fullScreenPanel() const { return panel_.Get(); }
    // A rewarded panel's close button, and the panel's countdown text (tests, screenshots).
    static constexpr const char* kPanelName = "AdvertPanel";
    static constexpr const char* kBannerName = "BannerAdvert";
    // Sorting order of the advert layer: above every screen of the game.
    static constexpr int kSortingOrder = 30000;

private:
    enum class State { Loading, Ready, Failed, Shown };
    struct Ad {
        AdFormat format;
        std::string unit;
        State state = State::Loading;
        LoadDone done;
        bool visible = true;
        engine::Ref<engine::GameObject> view;
    };
    void Finish(AdId id);
    void OpenPanel(AdId id, Ad& ad, AdShowEvents events);
    void Tick();
    void EndShow(bool closedByPlayer);
    void Pause();
    void Resume();
    void UpdateBanner(Ad& ad);

    std::map<AdId, Ad> ads_;
    AdId nextId_ = 1;
    engine::RandomStream rng_;
    engine::ManagerHost host_;
    // Expires with the network: what the scene still holds (buttons, timers) then does nothing.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    engine::Ref<engine::GameObject> layer_;

    // The full-screen advert on screen.
    engine::Ref<engine::GameObject> panel_;
    AdShowEvents showing_;
    AdFormat showingFormat_ = AdFormat::Interstitial;
    int secondsLeft_ = 0;
    engine::TimerHandle tick_;
    bool paused_ = false;
    float scaleBefore_ = 1;
};
