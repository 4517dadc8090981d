/*
 * Does Gregorian calendar arithmetic on a single count of 100-nanosecond ticks from 0001-01-01,
 * with a kind carried alongside. DateToDays and SplitDays convert between that count and year,
 * month and day, and the getters split anew on each call. Values must stay within 0 and MaxTicks:
 * sums are clamped and logged, while code that writes ticks_ directly has checked its parts first.
 * Bad input is logged or answered with nullopt, not thrown.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Culture.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Entry m is the number of days before month m + 1, so neighbouring entries differ by a month's
// length and the last entry ends the search in SplitDays.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
// One millisecond past the calendar's span, so a TimeSpan clamped to it still pushes a date out of
// range, yet its tick count fits in 64 bits.
constexpr int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;

int64_t DateToDays(int year, int month, int day) {
    const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int64_t y = year - 1;
    // The divisions count leap days in the finished years. For 1970-01-01, 1969 * 365 + 492 - 19 +
    // 4 gives day 719162. month must be 1 to 12, since it indexes the table.
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

DateParts SplitDays(int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // Example: 31 December 2000 leaves n = 146096 after the 400-year step, and 146096 / 36524 is
    // 4, one century too many. Capping at 3 here, and again for y1, keeps it in year 2000 as day
    // 366.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap cycle
    n -= y1 * 365;
    DateParts p{};
    p.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    p.dayOfYear = n + 1;
    // The fourth year of a block is leap, except in block 24, which ends on a century year; that
    // one is leap when it closes the 400-year cycle.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* table = leap ? kDaysToMonth366 : kDaysToMonth365;
    int m = 1;
    while (n >= table[m]) ++m;
    p.month = m;
    p.day = n - table[m - 1] + 1;
    return p;
}

int64_t Clamped(int64_t ticks, const char* what) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        Log::Error(std::string("DateTime: ") + what + " is outside the calendar (ticks " +
                   std::to_string(ticks) + "), clamped");
        return ticks < 0 ? 0 : DateTime::MaxTicks;
    }
    return ticks;
}

// Whole milliseconds, half away from zero.
int64_t RoundMillis(double value, double scale) {
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // The test comes before the cast because converting an out-of-range double is undefined. It is
    // negated so that NaN fails it; NaN then gives the negative limit.
    if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
        return millis > 0 ? kMaxMillis : -kMaxMillis;  // NaN lands here too; callers clamp
    return static_cast<int64_t>(millis);
}
}  // namespace

TimeSpan TimeSpan::FromDays(double v) {
    return TimeSpan(RoundMillis(v, 86'400'000.0) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromHours(double v) {
    return TimeSpan(RoundMillis(v, 3'600'000.0) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromMinutes(double v) {
    return TimeSpan(RoundMillis(v, 60'000.0) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double v) {
    return TimeSpan(RoundMillis(v, 1000.0) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromMilliseconds(double v) {
    return TimeSpan(RoundMillis(v, 1.0) * TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude in unsigned arithmetic so that the most negative span prints too.
    uint64_t t = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    uint64_t days = t / TicksPerDay;
    uint64_t rest = t % TicksPerDay;
    char buf[64];
    // A span of 1 day, 2 hours and half a second prints as 1.02:00:00.5000000; the day and
    // fraction parts are left out when zero.
    if (days) out += std::to_string(days) + ".";
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
                  static_cast<int>(rest / TicksPerMinute % 60), static_cast<int>(rest / TicksPerSecond % 60));
    out += buf;
    if (uint64_t frac = rest % TicksPerSecond) {
        std::snprintf(buf, sizeof buf, ".%07d", static_cast<int>(frac));
        out += buf;
    }
    return out;
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(Clamped(ticks, "tick count")), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (auto v = TryCreate(year, month, day, hour, minute, second, millisecond, kind)) {
        ticks_ = v->ticks_;
    } else {
        char buf[96];
        std::snprintf(buf, sizeof buf, "DateTime: %d-%d-%d %d:%d:%d.%d is not a valid date-time", year, month,
                      day, hour, minute, second, millisecond);
        Log::Error(buf);
    }
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // DaysInMonth gives 0 for a bad year or month, which must be ruled out before DateToDays uses
    // month as an index.
    if (DaysInMonth(year, month) == 0 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    int64_t ticks = DateToDays(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                    millisecond * TimeSpan::TicksPerMillisecond;
    DateTime dt;
    dt.ticks_ = ticks;
    dt.kind_ = kind;
    return dt;
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

int DateTime::Year() const {
    return SplitDays(ticks_).year;
}
int DateTime::Month() const {
    return SplitDays(ticks_).month;
}
int DateTime::Day() const {
    return SplitDays(ticks_).day;
}
int DateTime::DayOfYear() const {
    return SplitDays(ticks_).dayOfYear;
}

// Day 0 gives 1, so Sunday is 0. 1970-01-01 is day 719162, and 719163 % 7 is 4, a Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    DateTime dt;
    dt.ticks_ = ticks_ - ticks_ % TimeSpan::TicksPerDay;
    dt.kind_ = kind_;
    return dt;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both operands are in range, so a sum can overflow only when ticks itself is absurd.
    int64_t sum;
    // On overflow the sum becomes a value just outside the range, so that Clamped logs it and
    // picks the end that matches the sign.
    if (__builtin_add_overflow(ticks_, ticks, &sum)) sum = ticks > 0 ? MaxTicks + 1 : -1;
    DateTime dt;
    dt.ticks_ = Clamped(sum, "date-time sum");
    dt.kind_ = kind_;
    return dt;
}

// This and the other methods that take a double round to whole milliseconds first:
// AddSeconds(0.0004) adds nothing. AddTicks is the exact way.
DateTime DateTime::AddMilliseconds(double v) const {
    return Add(TimeSpan::FromMilliseconds(v));
}
DateTime DateTime::AddSeconds(double v) const {
    return Add(TimeSpan::FromSeconds(v));
}
DateTime DateTime::AddMinutes(double v) const {
    return Add(TimeSpan::FromMinutes(v));
}
DateTime DateTime::AddHours(double v) const {
    return Add(TimeSpan::FromHours(v));
}
DateTime DateTime::AddDays(double v) const {
    return Add(TimeSpan::FromDays(v));
}

DateTime DateTime::AddMonths(int months) const {
    DateParts p = SplitDays(ticks_);
    // Month index from year 1, in 64 bits so that huge arguments cannot overflow.
    int64_t index = (static_cast<int64_t>(p.year) - 1) * 12 + (p.month - 1) + months;
    // Checked before dividing, since a negative index would round toward zero and give a month
    // below 1.
    if (index < 0 || index >= 9999 * 12) {
        Log::Error("DateTime: AddMonths(" + std::to_string(months) + ") leaves the calendar, clamped");
        return DateTime(index < 0 ? 0 : MaxTicks, kind_);
    }
    int year = static_cast<int>(index / 12) + 1;
    int month = static_cast<int>(index % 12) + 1;
    // 31 January 2023 plus one month is 28 February; going back a month then gives 28 January, so
    // the two steps do not cancel.
    int day = std::min(p.day, DaysInMonth(year, month));
    DateTime dt;
    dt.ticks_ = DateToDays(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay;
    dt.kind_ = kind_;
    return dt;
}

uint64_t DateTime::ToBinaryRaw() const {
    // Ticks use the low 62 bits and the kind the top two, so the kind's value must be 3 or less.
    return static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62);
}

std::optional<DateTime> DateTime::FromBinaryRaw(uint64_t raw) {
    int64_t ticks = static_cast<int64_t>(raw & kTicksMask);
    // A raw value out of range is refused here, not clamped as in the constructor.
    if (ticks > MaxTicks) return std::nullopt;
    unsigned bits = static_cast<unsigned>(raw >> 62);
    DateTime dt;
    dt.ticks_ = ticks;
    // Top bits 2 and 3 both read as Local.
    dt.kind_ = bits == 0 ? DateTimeKind::Unspecified : bits == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
    return dt;
}

std::string DateTime::ToString() const {
    return Culture::Current().FormatGeneral(*this);
}

}  // namespace engine
