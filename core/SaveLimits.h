#pragma once
// The sane ranges of the saved counts and times, and the saturating arithmetic on them. A save file
// carries no checksum, so an edited one may hold any number: the game clamps it when it loads, and a
// grant or a spend stops at the range's end instead of wrapping round.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"

struct SaveData;

namespace SaveLimits {
constexpr int32_t kMaxCoin = 999'999'999;
constexpr int32_t kMaxBooster = 9999;
// Lives may stand above the cap (the gold pass's cap, a gift), never far above it.
constexpr int32_t kMaxLives = 99;
// The longest period of unlimited lives or of an unlimited booster: 90 days.
constexpr int32_t kMaxUnlimitSeconds = 90 * 24 * 3600;
// A saved time may be this far ahead of the clock (a device clock set back, a time zone crossed);
// later ones read as now.
constexpr int64_t kClockSlackSeconds = 24 * 3600;

// value + add, kept within [lo, hi].
constexpr int32_t SatAdd(int64_t value, int64_t add, int32_t lo, int32_t hi) {
    // Both operands fit in 32 bits wherever this is called, so the 64-bit sum cannot wrap.
    return int32_t(std::clamp<int64_t>(value + add, lo, hi));
}

// The seconds of unlimited use a reward line of `num` stands for (num <= 0: -num minutes).
constexpr int32_t UnlimitSecondsOf(int32_t num) {
    return int32_t(std::clamp<int64_t>(int64_t(num) * -60, 0, kMaxUnlimitSeconds));
}

// Brings every count and time of a loaded record into its range, times against the local clock `now`.
// Returns the fields it changed ("walletData.coin").
std::vector<std::string> Clamp(SaveData& d, const engine::DateTime& now);
}  // namespace SaveLimits
