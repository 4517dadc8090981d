#pragma once
// The one door to the outside ad SDK (with its mediated networks): everything the ad manager asks of
// it, and nothing more. Results and show events come back later, always on the main thread, and are
// never delivered inside the call that asked for them. The desktop build has DesktopAdNetwork; tests
// put in a scripted one.
#include <functional>
#include <string>

enum class AdFormat { Rewarded, Interstitial, Banner };

// What a full-screen advert reports while it is on screen, in the order it happens: the reward
// (rewarded videos watched to the end only), then exactly one of closed or showFailed.
struct AdShowEvents {
    std::function<void()> opened;
    std::function<void()> rewardEarned;
    std::function<void()> closed;
    std::function<void(const std::string& error)> showFailed;
};

class AdNetwork {
public:
    // An advert or banner view the network handed out; 0 is none.
    using AdId = long;
    // A load's answer: an empty error when the advert is ready.
    using LoadDone = std::function<void(const std::string& error)>;

    virtual ~AdNetwork() = default;

    // Consent of one mediated network, passed on as a key and a value.
    virtual void SetConsent(const std::string& network, const std::string& key, const std::string& value) = 0;
    virtual void Initialize(std::function<void()> done) = 0;

    // Makes an advert of the unit and starts loading it. A banner view is made at once at the bottom
    // of the screen, at the full width, and shows itself once loaded unless it was hidden.
    virtual AdId Load(AdFormat format, const std::string& unitId, LoadDone done) = 0;
    virtual bool CanShow(AdId ad) const = 0;
    // Shows a loaded full-screen advert; a refused show answers with showFailed.
    virtual void Show(AdId ad, AdShowEvents events) = 0;
    virtual void SetBannerVisible(AdId banner, bool visible) = 0;
    // Frees an advert or banner view; its pending answers are dropped.
    virtual void Destroy(AdId ad) = 0;
};
