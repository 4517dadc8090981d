/*
 * Plays the part of an ad network with adverts drawn by the game's own UI. Load makes a record and
 * schedules Finish, which decides between ready and failed and answers the caller. A ready banner
 * is shown and hidden through SetBannerVisible, while other formats go through Show to a
 * full-screen panel that stops game time until EndShow. Scheduled callbacks hold a weak pointer to
 * alive_ and do nothing once it has expired, so they never touch a destroyed network.
 */
#include "platform/DesktopAdNetwork.h"

#include "core/DebugMgr.h"
#include "core/UiBuild.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "platform/PlatformSettings.h"

using MyFramework::DebugMgr;
using namespace engine;

namespace {

// BannerCtrl lifts its objects by the same 120 by default.
constexpr float kBannerHeight = 120;
constexpr Color kShade{0.06f, 0.07f, 0.1f, 0.96f};
constexpr Color kCard{0.16f, 0.2f, 0.3f, 1};
constexpr Color kAccent{0.98f, 0.78f, 0.25f, 1};

const char* FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Interstitial:
            return "interstitial";
        default:
            return "banner";
    }
}

// A stored seed makes the sequence of load failures repeatable; without one, the low 32 bits of
// the clock vary it from run to run.
uint32_t Seed() {
    if (Prefs::HasKey(PlatformSettings::kAdSeed))
        return uint32_t(Prefs::GetInt(PlatformSettings::kAdSeed, 1));
    return uint32_t(Clock::UnixMillisecondsNow());
}

std::string CountdownText(int seconds) {
    return "Reward in " + std::to_string(seconds) + " s";
}

Button* MakeButton(GameObject* parent, const char* name, const std::string& label, Vec2 pos, Vec2 size) {
    Image* img = ui_build::Solid(name, parent, pos, size, kAccent, true);
    ui_build::Label("label", img->gameObject(), label, {0, 0}, size, 34, {0.2f, 0.14f, 0.05f, 1},
                    FontStyle::Bold);
    return img->gameObject()->AddComponent<Button>();
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork() : rng_(Seed()) {}

DesktopAdNetwork::~DesktopAdNetwork() {
    // Gives the game its time scale back if the network goes while an advert is up, but only while
    // an engine still exists to take it.
    if (paused_ && Engine::CurrentOrNull()) Resume();
    // The banners and the panel are children of the layer and go with it. The namespace is needed
    // because the member Destroy(AdId) would hide the engine's function.
    if (GameObject* layer = layer_.Get()) engine::Destroy(layer);
}

void DesktopAdNetwork::SetConsent(const std::string& network, const std::string& key,
                                  const std::string& value) {
    DebugMgr::Log("ad network consent: " + network + " " + key + "=" + value);
}

void DesktopAdNetwork::Initialize(std::function<void()> done) {
    // As the SDK does, the answer comes later, never inside the call.
    std::weak_ptr<char> alive = alive_;
    host_.Schedule(
        0,
        [alive, done = std::move(done)] {
            if (!alive.expired() && done) done();
        },
        0, true);
}

GameObject* DesktopAdNetwork::Layer() {
    if (GameObject* layer = layer_.Get()) return layer;
    GameObject* layer = CreateUIRoot("AdvertLayer", kSortingOrder);
    // Adverts outlive a scene change, so their root must too.
    DontDestroyOnLoad(layer);
    layer_ = layer;
    return layer;
}

AdNetwork::AdId DesktopAdNetwork::Load(AdFormat format, const std::string& unitId, LoadDone done) {
    AdId id = nextId_++;
    // The record exists before the load is scheduled, so the returned id can be used at once, for
    // example to make a banner visible before it has loaded.
    Ad& ad = ads_[id];
    ad.format = format;
    ad.unit = unitId;
    ad.done = std::move(done);
    std::weak_ptr<char> alive = alive_;
    // Loads go on while the game is paused under an advert: wall time, not game time.
    host_.Schedule(
        PlatformSettings::AdLoadDelay(),
        [this, alive, id] {
            if (!alive.expired()) Finish(id);
        },
        0, true);
    return id;
}

void DesktopAdNetwork::Finish(AdId id) {
    auto it = ads_.find(id);
    // The advert may have been destroyed while loading; then its callback never runs.
    if (it == ads_.end() || it->second.state != State::Loading) return;
    Ad& ad = it->second;
    float rate = PlatformSettings::AdFailRate(ad.unit);
    // A random number is drawn only for rates between 0 and 1. At a rate of 0.3, a draw of 0.25
    // fails and one of 0.5 loads; 0 always loads and 1 always fails without a draw.
    bool fails = rate >= 1 || (rate > 0 && rng_.Value() < rate);
    ad.state = fails ? State::Failed : State::Ready;
    if (ad.format == AdFormat::Banner) UpdateBanner(ad);
    LoadDone done = ad.done;  // the answer may destroy this very advert
    if (done) done(fails ? "no fill" : "");
}

// Called both when loading ends and when visibility changes, so the two may come in either order.
// The view is built the first time it has to show and afterwards only switched on and off.
void DesktopAdNetwork::UpdateBanner(Ad& ad) {
    bool show = ad.state == State::Ready && ad.visible;
    GameObject* view = ad.view.Get();
    if (!view && show) {
        GameObject* layer = Layer();
        view = GameObject::CreateUI(kBannerName, layer);
        // Spans the bottom edge of the layer: the width follows the layer and the height is fixed.
        view->transform.SetAnchorMin({0, 0});
        view->transform.SetAnchorMax({1, 0});
        view->transform.SetPivot({0.5f, 0});
        view->transform.SetSizeDelta({0, kBannerHeight});
        view->transform.SetAnchoredPosition({0, 0});
        auto* img = view->AddComponent<Image>();
        img->color = {0.96f, 0.96f, 0.93f, 1};
        img->raycastTarget = true;  // a tap on the banner is the banner's, not the game's
        ui_build::Solid("edge", view, {0, kBannerHeight / 2}, {720, 3}, {0.7f, 0.7f, 0.66f, 1});
        ui_build::Label("title", view, "Advert", {-260, 0}, {140, 60}, 26, {0.5f, 0.5f, 0.5f, 1});
        ui_build::Label("text", view, "Tiles & Tea - play free today", {40, 0}, {460, 60}, 30,
                        {0.15f, 0.2f, 0.3f, 1}, FontStyle::Bold);
        ui_build::Label("unit", view, ad.unit, {0, -42}, {600, 30}, 18, {0.55f, 0.55f, 0.55f, 1});
        ad.view = view;
    }
    if (view) view->SetActive(show);
}

// Banners are refused here because they have no panel, and a living panel blocks a second advert
// until the first is closed.
bool DesktopAdNetwork::CanShow(AdId id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.state == State::Ready && it->second.format != AdFormat::Banner &&
           !panel_.Alive();
}

void DesktopAdNetwork::Show(AdId id, AdShowEvents events) {
    std::weak_ptr<char> alive = alive_;
    if (!CanShow(id)) {
        // A refusal is also answered later, never inside the call, so callers see the same order
        // of events either way.
        host_.Schedule(
            0,
            [alive, failed = events.showFailed] {
                if (!alive.expired() && failed) failed("the advert is not ready");
            },
            0, true);
        return;
    }
    Ad& ad = ads_[id];
    // Nothing sets the state back to Ready, so each loaded advert can be shown once.
    ad.state = State::Shown;
    OpenPanel(id, ad, std::move(events));
}

void DesktopAdNetwork::OpenPanel(AdId, Ad& ad, AdShowEvents events) {
    showing_ = std::move(events);
    showingFormat_ = ad.format;
    bool rewarded = ad.format == AdFormat::Rewarded;

    GameObject* panel = ui_build::Stretch(kPanelName, Layer());
    auto* shade = panel->AddComponent<Image>();
    shade->color = kShade;
    shade->raycastTarget = true;  // every touch stops here while the advert is up
    // From here CanShow refuses other adverts, and Tick and EndShow have a panel to work on.
    panel_ = panel;

    ui_build::Label("tag", panel, rewarded ? "Rewarded video" : "Advert", {0, 520}, {600, 60}, 36,
                    {0.7f, 0.74f, 0.8f, 1});
    Image* card = ui_build::Solid("card", panel, {0, 60}, {600, 640}, kCard);
    ui_build::Label("title", card->gameObject(), "Tiles & Tea", {0, 200}, {560, 90}, 64, Color::white(),
                    FontStyle::Bold);
    ui_build::Label("detail", card->gameObject(), "Brew, match and decorate your tea house", {0, 100},
                    {560, 60}, 28, {0.85f, 0.88f, 0.95f, 1});
    ui_build::Solid("picture", card->gameObject(), {0, -110}, {420, 280}, {0.35f, 0.55f, 0.45f, 1});
    ui_build::Label("unit", panel, ad.unit, {0, -330}, {600, 30}, 20, {0.5f, 0.54f, 0.6f, 1});

    std::weak_ptr<char> alive = alive_;
    if (rewarded) {
        secondsLeft_ = PlatformSettings::AdVideoSeconds();
        ui_build::Label("countdown", panel, CountdownText(secondsLeft_), {0, -420}, {600, 70}, 44, kAccent,
                        FontStyle::Bold);
        // Counts in wall time, since Pause stops game time below.
        tick_ = host_.Schedule(
            1,
            [this, alive] {
                if (!alive.expired()) Tick();
            },
            1, true);
    }
    Button* close =
        MakeButton(panel, "close", rewarded ? "Close" : "X", rewarded ? Vec2{0, -540} : Vec2{280, 560},
                   rewarded ? Vec2{260, 90} : Vec2{90, 90});
    close->onClick.AddListener([this, alive] {
        if (!alive.expired()) EndShow(true);
    });

    // Typing goes nowhere either while the advert is up.
    if (auto* events = EventSystem::current()) events->SetFocus(nullptr);
    Pause();
    DebugMgr::Log(std::string("ad network shows a ") + FormatName(ad.format) + " advert of " + ad.unit);
    // The callback is copied now because EndShow empties showing_, which may happen before this
    // runs.
    host_.Schedule(
        0,
        [alive, opened = showing_.opened] {
            if (!alive.expired() && opened) opened();
        },
        0, true);
}

// Runs once a second for a rewarded advert. From 3 the text goes to 2, then 1, then "Reward
// earned", and the reward callback fires once at zero. The panel stays up until the player closes
// it; closing earlier cancels the countdown, so only the closed callback runs.
void DesktopAdNetwork::Tick() {
    GameObject* panel = panel_.Get();
    if (!panel || secondsLeft_ <= 0) return;
    --secondsLeft_;
    if (GameObject* text = panel->Find("countdown"))
        if (auto* t = text->GetComponent<Text>())
            t->text = secondsLeft_ > 0 ? CountdownText(secondsLeft_) : "Reward earned";
    if (secondsLeft_ > 0) return;
    host_.Cancel(tick_);
    tick_ = {};
    if (showing_.rewardEarned) showing_.rewardEarned();
}

void DesktopAdNetwork::EndShow(bool) {
    GameObject* panel = panel_.Get();
    // A second click on the close button finds no panel and ends here.
    if (!panel) return;
    host_.Cancel(tick_);
    tick_ = {};
    engine::Destroy(panel);
    panel_ = nullptr;
    Resume();
    // Moved out before the call, with the panel already cleared and time running again, so the
    // closed callback can show the next advert straight away without its events being overwritten.
    AdShowEvents ended = std::move(showing_);
    showing_ = {};
    if (ended.closed) ended.closed();
}

void DesktopAdNetwork::Pause() {
    // Pausing twice would record 0 as the scale to return to and leave the game frozen.
    if (paused_) return;
    paused_ = true;
    scaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0);
}

void DesktopAdNetwork::Resume() {
    if (!paused_) return;
    paused_ = false;
    Time::SetTimeScale(scaleBefore_);
}

void DesktopAdNetwork::SetBannerVisible(AdId id, bool visible) {
    auto it = ads_.find(id);
    if (it == ads_.end() || it->second.format != AdFormat::Banner) return;
    // Remembered even while the banner is loading; Finish then shows it as soon as it is ready.
    it->second.visible = visible;
    UpdateBanner(it->second);
}

void DesktopAdNetwork::Destroy(AdId id) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    if (GameObject* view = it->second.view.Get()) engine::Destroy(view);
    // A load still under way finds no record and ends quietly. A full-screen advert on show keeps
    // its panel, since closing it does not need the record.
    ads_.erase(it);
}
