#pragma once
// The few calls the core makes into folders above it: the ad and analytics SDKs (platform), the
// social login and the team's help count (team), the sky race (liveops). The core may not include
// those folders, so each one sets its calls here from its registration function; a call left unset
// does nothing, and the core runs alone in its own tests.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct CoreHooks {
    // The boot, before the pop-up queue starts: the ad SDK.
    static inline void (*startAds)() = nullptr;
    // The boot, after the first scene is chosen: the social login, then analytics' "open_app".
    static inline void (*startLogin)() = nullptr;
    static inline void (*startAnalytics)() = nullptr;
    // The app goes to the background or quits: analytics' "close_app".
    static inline void (*endSession)() = nullptr;
    // A vibration of the sound manager, in milliseconds (the phone's motor).
    static inline void (*vibrate)(int milliseconds) = nullptr;
    // The battle loading screen opens.
    static inline void (*hideBanner)() = nullptr;
    // Lives sent by team mates and not yet taken (0 without the team).
    static inline int (*helpCount)() = nullptr;
    // A sky race is running (never without the live events).
    static inline bool (*skyRaceOpen)() = nullptr;

    // Makes `button` a rewarded-video button whose watched video runs `watched` (the double claim).
    static inline void (*videoButton)(engine::GameObject* button, const std::string& playEntry,
                                      std::function<void()> watched) = nullptr;

    static void Run(void (*hook)()) {
        if (hook) hook();
    }
};
