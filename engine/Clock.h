#pragma once
// The game's only wall clock. It reads the system clock in the local time zone unless a test (or a
// debug tool) has fixed it; a fixed clock stands still until it is advanced.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/DateTime.h"

namespace engine::Clock {

// Local time, kind Local.
DateTime Now();
// Universal time, kind Utc.
DateTime UtcNow();

// Fixes the clock. A Utc value sets UtcNow, any other kind sets Now. The fixed clock's time zone is
// utcOffset (local = universal + offset), without daylight saving.
void Set(DateTime value, TimeSpan utcOffset = TimeSpan());
// Moves a fixed clock on. A system clock is first fixed at its current time.
void Advance(double seconds);
void Advance(TimeSpan span);
// Back to the system clock and time zone.
void UseSystem();
bool IsFixed();

// Time zone conversions by the clock's zone. ToUniversal takes Local and Unspecified values as local
// and returns Utc values unchanged; ToLocal takes Unspecified values as universal.
DateTime ToUniversal(DateTime value);
DateTime ToLocal(DateTime value);

// Unix time: seconds (milliseconds) since 1970-01-01 00:00 UTC; a Local or Unspecified value is taken as
// local time. Fractions are dropped toward the past.
int64_t ToUnixSeconds(DateTime value);
int64_t ToUnixMilliseconds(DateTime value);
DateTime FromUnixSeconds(int64_t seconds);  // kind Utc
DateTime FromUnixMilliseconds(int64_t milliseconds);
inline int64_t UnixSecondsNow() {
    return ToUnixSeconds(UtcNow());
}
inline int64_t UnixMillisecondsNow() {
    return ToUnixMilliseconds(UtcNow());
}

// Reads an ISO 8601 date-time ("2023-01-01T13:22:17.740675+08:00"). With a zone (an offset or Z) the
// instant is turned into local time of the clock's zone, kind Local; without one it is taken as it
// stands, kind Unspecified. nullopt when the text is not such a date-time.
std::optional<DateTime> ParseIso8601(std::string_view text);

constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks

}  // namespace engine::Clock
