/*
 * Turns hand-edited preferences into values within fixed ranges, so callers need no checks of
 * their own. Numbers pass through Number, texts through Text, and an empty text counts as unset.
 */
#include "platform/PlatformSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Prefs.h"

namespace PlatformSettings {

namespace {
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// A setting written by hand may be an int or a float.
float Number(const std::string& key, float fallback) {
    // NAN marks a value not readable as a float, which is then read as an int: a stored 3 gives
    // 3.0f.
    if (!engine::Prefs::HasKey(key)) return fallback;
    float f = engine::Prefs::GetFloat(key, NAN);
    if (!std::isnan(f)) return f;
    return float(engine::Prefs::GetInt(key, int(fallback)));
}
std::string Text(const char* key, const char* fallback) {
    std::string s = engine::Prefs::GetString(key, fallback);
    return s.empty() ? fallback : s;
}
}  // namespace

float AdLoadDelay() {
    float d = Number(kAdLoadDelay, 0);
    return std::isfinite(d) ? std::clamp(d, 0.0f, 600.0f) : 0.0f;
}

float AdFailRate(const std::string& unitId) {
    std::string perUnit = std::string(kAdFailRate) + ":" + unitId;
    // The unit's own key wins even at 0, so one unit can fill while the general rate is 1.
    if (engine::Prefs::HasKey(perUnit)) return Clamp01(Number(perUnit, 0));
    return Clamp01(Number(kAdFailRate, 0));
}

int AdVideoSeconds() {
    float s = Number(kAdVideoSeconds, 5);
    // Fractions are cut before clamping: 2.9 gives 2, and 0.4 gives 0, which is raised to 1.
    return std::isfinite(s) ? std::clamp(int(s), 1, 120) : 5;
}

std::string PrivacyUrl() {
    return Text(kPrivacyUrl, kDefaultPrivacyUrl);
}

std::string PackageName() {
    return Text(kPackageName, kDefaultPackageName);
}

}  // namespace PlatformSettings
