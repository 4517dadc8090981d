#pragma once
// The one door to the phone's side of the app: vibration, pages opened outside the game, and the
// device's region. The desktop build has DesktopPhoneBridge; tests put in a scripted one.
#include <cstdint>
#include <string>

class PhoneBridge {
public:
    virtual ~PhoneBridge() = default;
    virtual void Vibrate(int64_t milliseconds) = 0;
    // A web page in the system's browser.
    virtual void OpenUrl(const std::string& url) = 0;
    // The game's page in the store app ("market://details?id=...").
    virtual void OpenStorePage(const std::string& url) = 0;
    // The device's region as a two-letter code ("GB"), or empty when unknown.
    virtual std::string RegionName() = 0;
};

// The desktop: a vibration goes to the first haptic device when there is one (the sound manager logs
// each one anyway); pages open in the system browser; the store page is only logged.
class DesktopPhoneBridge : public PhoneBridge {
public:
    ~DesktopPhoneBridge() override;
    void Vibrate(int64_t milliseconds) override;
    void OpenUrl(const std::string& url) override;
    void OpenStorePage(const std::string& url) override;
    std::string RegionName() override;

private:
    void* haptic_ = nullptr;  // SDL_Haptic, opened on first use
    bool hapticTried_ = false;
    bool hapticLogged_ = false;
};
