/*
 * Checks DateTime and TimeSpan arithmetic against fixed tick counts and against a calendar that
 * the test steps forward by itself. Components are converted to ticks and back, then the add,
 * subtract and clamp operations are compared with known dates. Results outside years 1 to 9999
 * must stop at the nearest end and log an error. The last test covers the 64-bit form that packs
 * the kind and the ticks together.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

// One moment written both as components and as ticks of 100 nanoseconds since 0001-01-01, so the
// two constructors can be checked against each other.
struct Instant {
    int y, mo, d, h, mi, s, ms;
    int64_t ticks;
};

// Tick counts from an independent proleptic Gregorian calendar.
const Instant kInstants[] = {
    {1, 1, 1, 0, 0, 0, 0, 0},
    {1, 12, 31, 0, 0, 0, 0, 314496000000000},
    {1600, 12, 31, 12, 0, 0, 0, 504910800000000000},
    {1900, 3, 1, 0, 0, 0, 0, 599317056000000000},
    {1970, 1, 1, 0, 0, 0, 0, 621355968000000000},
    {2000, 1, 1, 0, 0, 0, 0, 630822816000000000},
    {2024, 2, 29, 23, 59, 59, 999, 638448479999990000},
    {2026, 1, 5, 15, 4, 5, 0, 639032222450000000},
    {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000},
};

TEST(DateTime, ComponentsAndTicksAgreeWithTheCalendar) {
    for (const auto& c : kInstants) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        DateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(dt.Ticks(), c.ticks);
        // The reverse direction starts from the table's ticks, not from dt, so an error that
        // cancels out in a round trip still shows.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
    }
}

TEST(DateTime, EveryDayOfTheCalendarFollowsTheDayBefore) {
    // Walks 0001-01-01 .. 9999-12-31 one day at a time: each day must be the calendar successor of
    // the one before, and building it from its components must give the same tick count.
    int y = 1, m = 1, d = 1, dayOfYear = 1, weekday = static_cast<int>(DayOfWeek::Monday);
    // Integer division gives the index of the last day, counting 0001-01-01 as day 0. The loop
    // therefore includes this value.
    const int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    for (int64_t day = 0; day <= lastDay; ++day) {
        // The 13 hours put a time of day on each date, so a date calculation that lets the hours
        // leak into the day would be caught.
        DateTime dt(day * TimeSpan::TicksPerDay + TimeSpan::TicksPerHour * 13);
        if (dt.Year() != y || dt.Month() != m || dt.Day() != d || dt.DayOfYear() != dayOfYear ||
            static_cast<int>(dt.DayOfWeek()) != weekday) {
            // FAIL leaves the test at the first wrong day. Carrying on would repeat the message
            // for up to millions of days.
            FAIL() << "day " << day << " reads " << dt.Year() << "-" << dt.Month() << "-" << dt.Day()
                   << " (day " << dt.DayOfYear() << ", weekday " << static_cast<int>(dt.DayOfWeek())
                   << "), expected " << y << "-" << m << "-" << d;
        }
        auto built = DateTime::TryCreate(y, m, d, 13);
        ASSERT_TRUE(built.has_value());
        ASSERT_EQ(built->Ticks(), dt.Ticks());
        // Relies on the DayOfWeek values running from 0 to 6 in calendar order, so that the
        // remainder wraps the week.
        weekday = (weekday + 1) % 7;
        ++dayOfYear;
        // The expected date moves on by the month length from DaysInMonth, so this walk depends on
        // that function, which the next test checks separately.
        if (++d > DateTime::DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) m = 1, ++y, dayOfYear = 1;
        }
    }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    } years[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true},
                 {2100, false}, {2400, true}, {4, true}};
    for (auto c : years) {
        // Century years are leap only when divisible by 400: 1900 and 2100 are not, 2000 and 2400
        // are.
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // A month outside the year yields 0 days instead of a failure, so a caller can use the length
    // as a validity test.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2024, 4, 31));
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24));
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29));
}

TEST(DateTime, KnownWeekdaysAndDayOfYear) {
    EXPECT_EQ(DateTime(2022, 1, 1).DayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(2023, 1, 1).DayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime(2000, 2, 29).DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(2026, 1, 5).DayOfWeek(), DayOfWeek::Monday);
    // In a leap year the days after February move up by one: 1 March 2024 is 31 + 29 + 1 = 61, and
    // the year ends on day 366.
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
}

TEST(DateTime, AddMonthsClampsToTheEndOfTheMonth) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    } cases[] = {
        {DateTime(2024, 1, 31, 10, 20, 30), 1, DateTime(2024, 2, 29, 10, 20, 30)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
        {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
        {DateTime(2023, 12, 15), 1, DateTime(2024, 1, 15)},
        {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 1, 15), 25, DateTime(2026, 2, 15)},
    };
    for (const auto& c : cases) {
        // The day is kept if the target month has it and otherwise becomes that month's last day.
        // 31 January 2024 plus one month gives 29 February, while 15 January minus 13 months
        // crosses two year ends to 15 December 2022.
        DateTime got = c.from.AddMonths(c.months);
        EXPECT_EQ(got, c.expected) << c.from.Ticks() << " + " << c.months << " months gave " << got.Year()
                                   << "-" << got.Month() << "-" << got.Day();
        // Only the date may be clamped; the time of day passes through unchanged.
        EXPECT_EQ(got.TimeOfDay(), c.from.TimeOfDay());
    }
    EXPECT_EQ(DateTime(2024, 1, 31, DateTimeKind::Local).AddMonths(1).Kind(), DateTimeKind::Local);
}

TEST(DateTime, LeavingTheCalendarClampsAndLogs) {
    engine::LogCapture log;
    EXPECT_EQ(DateTime(9999, 12, 15).AddMonths(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(1, 1, 15).AddMonths(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // An impossible date given to the constructor becomes MinValue with a logged error, unlike
    // TryCreate, which returns an empty result.
    EXPECT_EQ(DateTime(2024, 2, 30, DateTimeKind::Utc), DateTime::MinValue());
    // One error for each of the five calls above, so a clamp neither goes unreported nor is
    // reported twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
}

// Halves round away from zero: 0.0005 s is 0.5 ms and becomes 1 ms, and the negative becomes -1
// ms. 1.0004 s is 1000.4 ms and becomes 1000 ms. AddTicks takes whole ticks and is not rounded, so
// 7 stays 7.
TEST(DateTime, FractionalAddsRoundToTheMillisecond) {
    const DateTime base(2024, 3, 10, 12, 0, 0);
    struct Case {
        DateTime got;
        int64_t expectedTicks;
    } cases[] = {
        {base.AddSeconds(1.0004), 1000 * TimeSpan::TicksPerMillisecond},
        {base.AddSeconds(0.0005), 1 * TimeSpan::TicksPerMillisecond},
        {base.AddSeconds(-0.0005), -1 * TimeSpan::TicksPerMillisecond},
        {base.AddMinutes(1.5), 90 * TimeSpan::TicksPerSecond},
        {base.AddHours(-0.25), -15 * TimeSpan::TicksPerMinute},
        {base.AddDays(1.5), 36 * TimeSpan::TicksPerHour},
        {base.AddDays(-400), -400 * TimeSpan::TicksPerDay},
        {base.AddTicks(7), 7},
    };
    for (const auto& c : cases) EXPECT_EQ((c.got - base).Ticks(), c.expectedTicks);
    // Going back 366 days crosses 29 February 2024 and reaches 10 March 2023; the other 34 days
    // lead to 4 February.
    EXPECT_EQ(base.AddDays(-400), DateTime(2023, 2, 4, 12, 0, 0));
}

TEST(DateTime, DifferencesAsTimeSpans) {
    TimeSpan span = DateTime(2024, 3, 2, 6, 30, 15) - DateTime(2024, 2, 28, 0, 0, 0);
    EXPECT_EQ(span.Days(), 3);  // across 29 February
    EXPECT_EQ(span.Hours(), 6);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 15);
    // The Total values express the whole span in one unit, here about 78.504 hours, while Hours()
    // above is only the part left over after full days.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 3 * 24 + 6 + 30.0 / 60 + 15.0 / 3600);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 3 * 86400 + 6 * 3600 + 30 * 60 + 15);

    // A negative span has negative components and truncates toward zero.
    TimeSpan back = -span;
    EXPECT_EQ(back.Days(), -3);
    EXPECT_EQ(back.Hours(), -6);
    EXPECT_EQ(back.Seconds(), -15);
    // The span is about -3.27 days. The cast drops the fraction toward zero, which agrees with
    // Days() instead of rounding down to -4.
    EXPECT_EQ(static_cast<int>(back.TotalDays()), -3);
    EXPECT_EQ(back.ToString(), "-3.06:30:15");
    // The days prefix is left out when it is zero, and the fraction has seven digits because one
    // tick is a ten-millionth of a second.
    EXPECT_EQ(TimeSpan(0, 0, 1, 2, 500).ToString(), "00:01:02.5000000");

    // Kinds do not take part in differences or comparisons.
    DateTime local(2024, 1, 1, DateTimeKind::Local), utc(2024, 1, 1, DateTimeKind::Utc);
    EXPECT_EQ(local, utc);
    EXPECT_EQ((local - utc).Ticks(), 0);
    // A single tick is enough to order two values, so comparison works at full precision and not
    // by milliseconds.
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1).AddTicks(1));
}

TEST(DateTime, DateDropsTheTimeOfDayAndKeepsTheKind) {
    DateTime dt(2024, 7, 4, 23, 59, 59, 999, DateTimeKind::Local);
    EXPECT_EQ(dt.Date(), DateTime(2024, 7, 4));
    // The kind needs its own check, because the equality above ignores it.
    EXPECT_EQ(dt.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(dt.TimeOfDay(), TimeSpan(0, 23, 59, 59, 999));
}

TEST(DateTime, BinaryFormCarriesTicksAndKind) {
    struct Case {
        DateTimeKind kind;
        uint64_t topBits;
    } kinds[] = {{DateTimeKind::Unspecified, 0}, {DateTimeKind::Utc, 1}, {DateTimeKind::Local, 2}};
    // Both ends of the range are included to show that the largest tick count still fits below the
    // kind bits and that zero ticks keep their kind.
    for (DateTime base : {DateTime(2000, 1, 1), DateTime::MaxValue(), DateTime::MinValue()}) {
        for (auto c : kinds) {
            DateTime dt = DateTime::SpecifyKind(base, c.kind);
            uint64_t raw = dt.ToBinaryRaw();
            EXPECT_EQ(raw >> 62, c.topBits);
            // Clearing the top two bits must leave exactly the tick count in the lower 62.
            EXPECT_EQ(raw & ~(uint64_t{3} << 62), static_cast<uint64_t>(base.Ticks()));
            auto back = DateTime::FromBinaryRaw(raw);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->Ticks(), base.Ticks());
            EXPECT_EQ(back->Kind(), c.kind);
        }
    }
    EXPECT_EQ(DateTime(2000, 1, 1, DateTimeKind::Local).ToBinaryRaw(),
              0x88C1'2202'47E4'4000ull);  // 630822816000000000 | local
    // Kind bits 3 are a local time in a daylight-saving overlap.
    auto ambiguous = DateTime::FromBinaryRaw((uint64_t{3} << 62) | 630822816000000000ull);
    ASSERT_TRUE(ambiguous);
    EXPECT_EQ(ambiguous->Kind(), DateTimeKind::Local);
    // One tick past the maximum fits in the 62 bits but is no valid date, so decoding returns an
    // empty result.
    EXPECT_FALSE(DateTime::FromBinaryRaw(static_cast<uint64_t>(DateTime::MaxTicks) + 1));
}

}  // namespace
