/*
 * Carries out vibration, page opening and region lookup on a desktop through SDL and the
 * environment. The haptic device is looked for once, at the first vibration, and then held until
 * the bridge is destroyed. A non-null haptic_ also means that the SDL haptic subsystem is held, so
 * the two are released together, device first.
 */
#include "platform/PhoneBridge.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "core/DebugMgr.h"

using MyFramework::DebugMgr;

DesktopPhoneBridge::~DesktopPhoneBridge() {
    if (haptic_) {
        SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void DesktopPhoneBridge::Vibrate(int64_t milliseconds) {
    if (!hapticTried_) {
        // Set before the attempt, so a failed search is not repeated at each vibration. A device
        // plugged in later is not picked up by this bridge.
        hapticTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
            if (SDL_NumHaptics() > 0) {
                SDL_Haptic* h = SDL_HapticOpen(0);
                if (h && SDL_HapticRumbleInit(h) == 0) {
                    haptic_ = h;
                } else if (h) {
                    SDL_HapticClose(h);
                }
            }
            // With no usable device the subsystem is given back at once, as the destructor
            // releases it only when haptic_ is set.
            if (!haptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        }
    }
    if (haptic_) {
        // Clamped before narrowing to 32 bits, where a negative length would wrap to a huge one:
        // -5 becomes 0 and 60000 becomes 10000.
        Uint32 ms = milliseconds < 0 ? 0 : milliseconds > 10000 ? 10000 : Uint32(milliseconds);
        SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.5f, ms);
        return;
    }
    if (!hapticLogged_) DebugMgr::Log("no haptic device: vibrations are only logged");
    hapticLogged_ = true;
}

void DesktopPhoneBridge::OpenUrl(const std::string& url) {
    DebugMgr::Log("open page " + url);
#if SDL_VERSION_ATLEAST(2, 0, 14)
    // Headless runs and tests have no browser to hand it to.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null when SDL video is not running, and that test must come first because a
    // std::string cannot be built from null.
    if (!driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy") return;
    if (SDL_OpenURL(url.c_str()) != 0)
        DebugMgr::LogWarning(std::string("no browser for the page: ") + SDL_GetError());
#endif
}

void DesktopPhoneBridge::OpenStorePage(const std::string& url) {
    DebugMgr::Log("store page " + url + " (no store app on the desktop)");
}

std::string DesktopPhoneBridge::RegionName() {
    // "en_GB.UTF-8" -> "GB"
    const char* lang = std::getenv("LC_ALL");
    // LANG counts only when LC_ALL is unset or empty. LC_ALL set to "C" therefore gives no region,
    // whatever LANG holds.
    if (!lang || !*lang) lang = std::getenv("LANG");
    if (!lang) return {};
    std::string s = lang;
    auto us = s.find('_');
    // Two characters must follow the underscore: "en_G" has length 4, less than 2 + 3, and gives
    // an empty region.
    if (us == std::string::npos || us + 3 > s.size()) return {};
    std::string region = s.substr(us + 1, 2);
    for (char c : region)
        if (!std::isupper(static_cast<unsigned char>(c))) return {};
    return region;
}
