#pragma once
// The desktop stand-ins' settings, read from the key-value preferences each time they are used, so a
// developer can change them in prefs.json (or from the debug tools) while the game runs. The defaults
// make the desktop behave like a phone on a good network: every advert fills at once.
#include <string>

namespace PlatformSettings {

// Seconds an advert takes to load (game-independent wall time). Default 0.
inline constexpr const char* kAdLoadDelay = "ads_load_delay";
// Share of loads that fail, 0 to 1: for every unit, or for one unit with the unit id appended
// ("ads_fail_rate:tilehaven-rewarded-high"), which wins. Default 0.
inline constexpr const char* kAdFailRate = "ads_fail_rate";
// Seed of the stand-in's own random stream (never the game's); unset, each run draws differently.
inline constexpr const char* kAdSeed = "ads_seed";
// Length of a rewarded video in whole seconds. Default 5.
inline constexpr const char* kAdVideoSeconds = "ads_video_seconds";
// The privacy-policy page and the app's store id.
inline constexpr const char* kPrivacyUrl = "privacy_url";
inline constexpr const char* kPackageName = "package_name";

inline constexpr const char* kDefaultPrivacyUrl = "https://tilehaven.example/privacy";
inline constexpr const char* kDefaultPackageName = "com.tilehaven.game";

float AdLoadDelay();
float AdFailRate(const std::string& unitId);
int AdVideoSeconds();
std::string PrivacyUrl();
std::string PackageName();

}  // namespace PlatformSettings
