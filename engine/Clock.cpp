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

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int64_t SystemUtcTicks() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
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
    s.utcTicks = value.Kind() == DateTimeKind::Utc ? value.Ticks() : value.Ticks() - s.offsetTicks;
}

void Advance(double seconds) {
    Advance(TimeSpan::FromSeconds(seconds));
}

void Advance(TimeSpan span) {
    auto& s = State();
    if (!s.fixed) {
        int64_t now = SystemUtcTicks();
        s.offsetTicks = SystemOffsetAtUtc(now);
        s.utcTicks = now;
        s.fixed = true;
    }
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
    return DateTime(value.Ticks() - offset, DateTimeKind::Utc);
}

DateTime ToLocal(DateTime value) {
    if (value.Kind() == DateTimeKind::Local) return value;
    auto& s = State();
    int64_t offset = s.fixed ? s.offsetTicks : SystemOffsetAtUtc(value.Ticks());
    return DateTime(value.Ticks() + offset, DateTimeKind::Local);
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

}  // namespace engine::Clock
