/*
 * Checks a clock that either follows the system or stands at a set time with a set zone offset.
 * The tests fix it, then read local and universal time, convert between them, and go to and from
 * Unix time and ISO 8601 text. The clock is shared by the whole process, so the fixture returns it
 * to system time after each test. Equality of two DateTime values looks at the time and not at the
 * kind, which is why the kind is checked separately.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
namespace Clock = engine::Clock;

namespace {

class ClockTest : public testing::Test {
protected:
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, AFixedClockStandsStillUntilAdvanced) {
    Clock::Set(DateTime(2026, 1, 5, 23, 59, 30, DateTimeKind::Local), TimeSpan(8, 0, 0));
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 5, 23, 59, 30));
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    // Eight hours behind the local side: 23:59:30 - 8:00 = 15:59:30.
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 1, 5, 15, 59, 30));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::Now(), Clock::Now());

    Clock::Advance(45.5);
    // 23:59:30 plus 45.5 seconds passes midnight, so the date moves on as well.
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 6, 0, 0, 15, 500));
    // With four numbers the first is days; the three-number form used for the zone starts with
    // hours.
    Clock::Advance(TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 7, 0, 0, 15, 500));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 1, 6, 16, 0, 15, 500));

    // A universal value sets the universal side.
    Clock::Set(DateTime(2026, 1, 5, 12, 0, 0, DateTimeKind::Utc), TimeSpan(-5, 0, 0));
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 5, 7, 0, 0));
}

TEST_F(ClockTest, ConversionsUseTheClocksZone) {
    Clock::Set(DateTime(2026, 6, 1), TimeSpan(5, 30, 0));
    // 05:30 local minus the offset of 5:30 is midnight universal time.
    EXPECT_EQ(Clock::ToUniversal(DateTime(2026, 6, 1, 5, 30, 0, DateTimeKind::Local)), DateTime(2026, 6, 1));
    EXPECT_EQ(Clock::ToUniversal(DateTime(2026, 6, 1, 5, 30, 0)),
              DateTime(2026, 6, 1));  // unspecified = local
    EXPECT_EQ(Clock::ToUniversal(DateTime(2026, 6, 1, DateTimeKind::Utc)), DateTime(2026, 6, 1));
    DateTime local = Clock::ToLocal(DateTime(2026, 6, 1, DateTimeKind::Utc));
    EXPECT_EQ(local, DateTime(2026, 6, 1, 5, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
}

TEST_F(ClockTest, UnixTime) {
    struct Case {
        int64_t seconds;
        DateTime utc;
    } cases[] = {
        {0, DateTime(1970, 1, 1)},
        {-1, DateTime(1969, 12, 31, 23, 59, 59)},
        {1'700'000'000, DateTime(2023, 11, 14, 22, 13, 20)},
        {4'102'444'800, DateTime(2100, 1, 1)},
    };
    for (const auto& c : cases) {
        // Marks the value as universal without shifting it. Left unspecified it would count as
        // local, and the result would depend on the machine's zone.
        DateTime utc = DateTime::SpecifyKind(c.utc, DateTimeKind::Utc);
        EXPECT_EQ(Clock::FromUnixSeconds(c.seconds), utc);
        EXPECT_EQ(Clock::FromUnixSeconds(c.seconds).Kind(), DateTimeKind::Utc);
        EXPECT_EQ(Clock::ToUnixSeconds(utc), c.seconds);
        EXPECT_EQ(Clock::ToUnixMilliseconds(utc), c.seconds * 1000);
    }
    // Fractions are dropped toward the past, also before 1970.
    EXPECT_EQ(Clock::ToUnixSeconds(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), -1);
    // One tick is 100 nanoseconds, so this is -0.0001 ms. Rounding down gives -1, where cutting
    // toward zero would give 0.
    EXPECT_EQ(Clock::ToUnixMilliseconds(DateTime(1970, 1, 1, DateTimeKind::Utc).AddTicks(-1)), -1);
    EXPECT_EQ(Clock::FromUnixMilliseconds(1'500), DateTime(1970, 1, 1, 0, 0, 1, 500));
    // A local value goes through the zone.
    Clock::Set(DateTime(2026, 1, 1), TimeSpan(2, 0, 0));
    EXPECT_EQ(Clock::ToUnixSeconds(DateTime(1970, 1, 1, 2, 0, 0, DateTimeKind::Local)), 0);
    EXPECT_EQ(Clock::UnixSecondsNow(), Clock::ToUnixSeconds(DateTime(2026, 1, 1, DateTimeKind::Local)));
}

TEST_F(ClockTest, TheSystemClockIsLocalTimeOfTheSystemZone) {
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFixed());
    // The two calls to time() bracket the clock's own reads, so the result must lie between them.
    std::time_t before = std::time(nullptr);
    DateTime utc = Clock::UtcNow();
    DateTime local = Clock::Now();
    std::time_t after = std::time(nullptr);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The epoch and the zone offset are right when the clock agrees with the C library's view.
    // time() reads a coarse clock that can trail the precise one by a tick across a second boundary.
    EXPECT_GE(Clock::ToUnixSeconds(utc), before - 1);
    EXPECT_LE(Clock::ToUnixSeconds(utc), after + 1);
    std::tm tm{};
    localtime_r(&after, &tm);
    // Subtracting ignores the kinds, so the difference is the zone offset itself. The two values
    // were read one after the other, hence the second of tolerance.
    EXPECT_NEAR((local - utc).TotalSeconds(), static_cast<double>(tm.tm_gmtoff), 1.0);

    // Advancing a system clock fixes it first.
    Clock::Advance(3600);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_GE(Clock::ToUnixSeconds(Clock::UtcNow()), after + 3600 - 1);
}

}  // namespace

namespace {

TEST_F(ClockTest, Iso8601WithAZoneBecomesLocalTime) {
    // With the clock's zone at -5:00, the first text goes from 13:22 at +08:00 to 05:22 universal
    // and 00:22 local. The one at -0130 goes from 05:00 to 06:30 and then 01:30. Texts without a
    // zone are not shifted and stay unspecified. Digits beyond the seventh of a fraction are
    // dropped, as a tick can hold no more.
    Clock::Set(DateTime(2026, 1, 1), TimeSpan(-5, 0, 0));
    struct Case {
        const char* text;
        DateTime value;
        DateTimeKind kind;
    } cases[] = {
        {"2023-01-01T13:22:17.740675+08:00", DateTime(2023, 1, 1, 0, 22, 17).AddTicks(7406750),
         DateTimeKind::Local},
        {"2023-01-01T05:00:00Z", DateTime(2023, 1, 1, 0, 0, 0), DateTimeKind::Local},
        {"2023-01-01T05:00:00-0130", DateTime(2023, 1, 1, 1, 30, 0), DateTimeKind::Local},
        {"2024-02-29T23:59:59.123456789", DateTime(2024, 2, 29, 23, 59, 59).AddTicks(1234567),
         DateTimeKind::Unspecified},
        {"2024-02-29 08:15", DateTime(2024, 2, 29, 8, 15, 0), DateTimeKind::Unspecified},
        {"2024-02-29", DateTime(2024, 2, 29), DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        auto got = Clock::ParseIso8601(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(got->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(got->Kind(), c.kind) << c.text;
    }
    // Each text breaks one rule, such as a leap day in a common year, a one-digit month, hour 25,
    // a point with no digits after it, or text left over at the end. The result is empty, not a
    // partial value.
    for (const char* bad : {"", "2023-02-29", "2023-1-01", "2023-01-01T25:00", "2023-01-01T10:00:00.",
                            "2023-01-01T10:00:00+8", "2023-01-01T10:00:00 junk", "01/01/2023"})
        EXPECT_FALSE(Clock::ParseIso8601(bad)) << bad;
}

}  // namespace
