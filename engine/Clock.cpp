/*
 * Supplies the current instant and converts between universal time, local time, Unix counts and
 * ISO text. A single process-wide state says whether time comes from the system or from a fixed
 * instant with a constant offset. Now is derived from UtcNow, and the Unix writers and the ISO
 * reader go through ToUniversal or ToLocal, so a fixed clock's offset reaches them too.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine::Clock {

namespace {
struct ClockState {
    bool fixed = false;
    int64_t utcTicks = 0;  // when fixed
    int64_t offsetTicks = 0;
};
ClockState& State() {
    static ClockState state;
    return state;
}

// Rounds toward negative infinity where plain division rounds toward zero: FloorDiv(-5000, 10000)
// is -1, not 0. Without it, instants before 1970 would round toward the future. b must not be
// zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Zone shifts near the ends of the calendar stop at the ends, quietly.
DateTime Shifted(DateTime value, int64_t offset, DateTimeKind kind) {
    int64_t t = value.Ticks() + offset;
    return DateTime(t < 0 ? 0 : t > DateTime::MaxTicks ? DateTime::MaxTicks : t, kind);
}

int64_t SystemUtcTicks() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // One tick is 100 ns, so anything finer is cut off.
    return UnixEpochTicks + ns / 100;
}

// Offset of the system's local time from UTC at the given universal instant, in ticks.
int64_t SystemOffsetAtUtc(int64_t utcTicks) {
    std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<int64_t>(tm.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Offset at a local wall time; in a gap or overlap of daylight saving the C library picks one.
int64_t SystemOffsetAtLocal(int64_t localTicks) {
    // Start from the offset at the same instant read as UTC, then correct once for a change between.
    int64_t guess = SystemOffsetAtUtc(localTicks);
    // Example: a zone goes from -5 to -4 hours at 07:00 UTC. For local 03:30 the guess reads 03:30
    // UTC and gives -5; the second look, at 08:30 UTC, gives the right -4.
    return SystemOffsetAtUtc(localTicks - guess);
}
}  // namespace

DateTime UtcNow() {
    auto& s = State();
    return DateTime(s.fixed ? s.utcTicks : SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime Now() {
    return ToLocal(UtcNow());
}

void Set(DateTime value, TimeSpan utcOffset) {
    auto& s = State();
    s.fixed = true;
    s.offsetTicks = utcOffset.Ticks();
    // A local value needs offsetTicks, hence the order: 10:00 at +8 hours is stored as 02:00 UTC.
    s.utcTicks = value.Kind() == DateTimeKind::Utc ? value.Ticks() : value.Ticks() - s.offsetTicks;
}

void Advance(double seconds) {
    // FromSeconds rounds to whole milliseconds, so steps under half a millisecond move nothing;
    // the TimeSpan overload keeps single ticks.
    Advance(TimeSpan::FromSeconds(seconds));
}

void Advance(TimeSpan span) {
    auto& s = State();
    if (!s.fixed) {
        // One reading serves both fields, so the offset belongs to the instant at which the clock
        // stops. Later advances keep that offset even across a daylight saving change.
        int64_t now = SystemUtcTicks();
        s.offsetTicks = SystemOffsetAtUtc(now);
        s.utcTicks = now;
        s.fixed = true;
    }
    // AddTicks clamps at the ends of the calendar, so utcTicks stays a valid date.
    s.utcTicks = DateTime(s.utcTicks).AddTicks(span.Ticks()).Ticks();
}

void UseSystem() {
    State() = ClockState{};
}

bool IsFixed() {
    return State().fixed;
}

DateTime ToUniversal(DateTime value) {
    if (value.Kind() == DateTimeKind::Utc) return value;
    auto& s = State();
    int64_t offset = s.fixed ? s.offsetTicks : SystemOffsetAtLocal(value.Ticks());
    return Shifted(value, -offset, DateTimeKind::Utc);
}

DateTime ToLocal(DateTime value) {
    if (value.Kind() == DateTimeKind::Local) return value;
    auto& s = State();
    int64_t offset = s.fixed ? s.offsetTicks : SystemOffsetAtUtc(value.Ticks());
    return Shifted(value, offset, DateTimeKind::Local);
}

int64_t ToUnixMilliseconds(DateTime value) {
    return FloorDiv(ToUniversal(value).Ticks() - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

int64_t ToUnixSeconds(DateTime value) {
    return FloorDiv(ToUniversal(value).Ticks() - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

namespace {
DateTime FromUnix(int64_t count, int64_t ticksPerUnit) {
    int64_t ticks;
    // An absurd count saturates and the DateTime clamps (and logs) it.
    if (__builtin_mul_overflow(count, ticksPerUnit, &ticks))
        ticks = count > 0 ? INT64_MAX / 2 : INT64_MIN / 2;
    return DateTime(UnixEpochTicks, DateTimeKind::Utc).AddTicks(ticks);
}
}  // namespace

DateTime FromUnixSeconds(int64_t seconds) {
    return FromUnix(seconds, TimeSpan::TicksPerSecond);
}
DateTime FromUnixMilliseconds(int64_t milliseconds) {
    return FromUnix(milliseconds, TimeSpan::TicksPerMillisecond);
}

std::optional<DateTime> ParseIso8601(std::string_view s) {
    size_t i = 0;
    // Reads exactly n digits and moves i on success alone, as take does, so a failed try leaves
    // the position for the next alternative.
    auto digits = [&](int n) -> std::optional<int> {
        if (i + static_cast<size_t>(n) > s.size()) return std::nullopt;
        int v = 0;
        for (int k = 0; k < n; ++k) {
            char c = s[i + static_cast<size_t>(k)];
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        i += static_cast<size_t>(n);
        return v;
    };
    auto take = [&](char c) {
        if (i >= s.size() || s[i] != c) return false;
        ++i;
        return true;
    };
    auto year = digits(4);
    if (!year || !take('-')) return std::nullopt;
    auto month = digits(2);
    if (!month || !take('-')) return std::nullopt;
    auto day = digits(2);
    if (!day) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (take('T') || take(' ')) {
        auto h = digits(2);
        if (!h || !take(':')) return std::nullopt;
        auto m = digits(2);
        if (!m) return std::nullopt;
        hour = *h, minute = *m;
        if (take(':')) {
            auto sec = digits(2);
            if (!sec) return std::nullopt;
            second = *sec;
            if (take('.')) {
                // Ticks are 7 digits; further digits are dropped.
                int n = 0;
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                    // n counts the digits kept: .740675 is read as 740675 with n at 6, and the
                    // padding below makes it 7406750 ticks.
                    if (n < 7) fraction = fraction * 10 + (s[i] - '0'), ++n;
                    ++i;
                }
                if (n == 0) return std::nullopt;
                for (; n < 7; ++n) fraction *= 10;
            }
        }
    }
    auto date = DateTime::TryCreate(*year, *month, *day, hour, minute, second);
    if (!date) return std::nullopt;
    DateTime value = date->AddTicks(fraction);
    if (i == s.size()) return value;
    int64_t offset = 0;
    if (!take('Z')) {
        int sign = take('+') ? 1 : take('-') ? -1 : 0;
        if (sign == 0) return std::nullopt;
        auto oh = digits(2);
        if (!oh) return std::nullopt;
        // The colon is optional, so +08:00 and +0800 both pass, but the minutes are required.
        take(':');
        auto om = digits(2);
        if (!om || *oh > 14 || *om > 59) return std::nullopt;
        offset = sign * (*oh * TimeSpan::TicksPerHour + *om * TimeSpan::TicksPerMinute);
    }
    if (i != s.size()) return std::nullopt;
    // Subtracting the offset gives the universal instant: 13:22:17 at +08:00 becomes 05:22:17 UTC
    // before ToLocal applies the clock's zone.
    return ToLocal(Shifted(value, -offset, DateTimeKind::Utc));
}

}  // namespace engine::Clock
