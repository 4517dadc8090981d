/*
 * Checks the en-US culture against fixed tables: date text must format and parse back to the same
 * value, malformed text must be refused, and week numbers must match both hand-picked dates and a
 * day-by-day count. Most cases call the shared en-US object directly. The last test swaps the
 * process-wide current culture, which DateTime::ToString reads, so it has to put the default back
 * before it ends.
 */
#include "engine/Culture.h"

#include <gtest/gtest.h>

using engine::CalendarWeekRule;
using engine::Culture;
using engine::DateTime;
using engine::DayOfWeek;

namespace {

// Bound during static initialization, so EnUS() has to be callable before main starts.
const Culture& enUS = Culture::EnUS();

TEST(Culture, GeneralTextIsShortDateThenLongTime) {
    struct Case {
        DateTime value;
        const char* text;
    } cases[] = {
        {DateTime(2026, 1, 5, 15, 4, 5), "1/5/2026 3:04:05 PM"},
        {DateTime(2026, 1, 5, 0, 0, 0), "1/5/2026 12:00:00 AM"},
        {DateTime(2026, 1, 5, 0, 59, 1), "1/5/2026 12:59:01 AM"},
        {DateTime(2026, 1, 5, 12, 0, 0), "1/5/2026 12:00:00 PM"},
        {DateTime(2026, 1, 5, 11, 59, 59), "1/5/2026 11:59:59 AM"},
        {DateTime(2026, 1, 5, 23, 59, 59), "1/5/2026 11:59:59 PM"},
        {DateTime(2024, 12, 31, 9, 8, 7), "12/31/2024 9:08:07 AM"},
        {DateTime(5, 3, 1, 13, 0, 0), "3/1/0005 1:00:00 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(enUS.FormatGeneral(c.value), c.text);
        // Formatting drops only what the text cannot hold, so whole-second values survive the
        // round trip. The text carries no time zone, which is why the parsed kind is Unspecified.
        auto back = enUS.ParseGeneral(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, c.value) << c.text;
        EXPECT_EQ(back->Kind(), engine::DateTimeKind::Unspecified);
    }
    // Milliseconds are not part of the text.
    EXPECT_EQ(enUS.FormatGeneral(DateTime(2026, 1, 5, 15, 4, 5, 999)), "1/5/2026 3:04:05 PM");
}

TEST(Culture, ParseAcceptsTheShortFormsPeopleType) {
    struct Case {
        const char* text;
        DateTime value;
    } cases[] = {
        {"1/5/2026 3:04:05 pm", DateTime(2026, 1, 5, 15, 4, 5)},
        {"  01/05/2026   3:04:05PM ", DateTime(2026, 1, 5, 15, 4, 5)},
        {"1/5/2026 3:04 PM", DateTime(2026, 1, 5, 15, 4, 0)},
        {"1/5/2026 15:04:05", DateTime(2026, 1, 5, 15, 4, 5)},
        {"1/5/2026 12:30:00 AM", DateTime(2026, 1, 5, 0, 30, 0)},
        {"2/29/2024", DateTime(2024, 2, 29)},
    };
    // Lower-case markers, extra blanks, leading zeros, a missing blank before PM, missing seconds
    // and a 24-hour time are all accepted. A date alone means midnight.
    for (const auto& c : cases) {
        auto got = enUS.ParseGeneral(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.value) << c.text;
    }
}

TEST(Culture, ParseRefusesWhatIsNotADateTime) {
    // Near misses of the accepted forms: 13 with PM mixes the two clocks, 3:4:05 has a one-digit
    // minute, 24:00:00 is past the last hour, and 2/29/2023 has the right shape but no such day.
    for (const char* text :
         {"", "   ", "1/5/2026 13:00:00 PM", "2/29/2023", "13/1/2026", "1/32/2026", "1/5/2026 3:04:05 XM",
          "1-5-2026", "1/5/2026 3:04:05 PM extra", "1/5/2026 3:4:05 PM", "1/5/2026 24:00:00", "1/5/20266",
          "2026-01-05T15:04:05", "1/5/2026 3:04:60 PM", "1/5/0 3:04:05 PM"}) {
        EXPECT_FALSE(enUS.ParseGeneral(text)) << '"' << text << '"';
    }
}

TEST(Culture, WeekOfYearAroundNewYear) {
    struct Case {
        DateTime date;
        int week;
    } cases[] = {
        {DateTime(2021, 12, 31), 53},  // a Friday
        {DateTime(2022, 1, 1), 1},     // 2022 starts on a Saturday: a one-day first week
        {DateTime(2022, 1, 2), 2},    {DateTime(2022, 12, 31), 53},
        {DateTime(2023, 1, 1), 1},  // 2023 starts on a Sunday
        {DateTime(2023, 1, 7), 1},    {DateTime(2023, 1, 8), 2},
        {DateTime(2023, 12, 31), 53}, {DateTime(2024, 12, 31, 23, 59, 59), 53},
    };
    // With a one-day first week, 2022 reaches Sunday 2 January already in week 2, and its last
    // day, a Saturday, closes week 53.
    for (const auto& c : cases) EXPECT_EQ(enUS.WeekOfYear(c.date), c.week) << enUS.FormatGeneral(c.date);
}

TEST(Culture, WeekOfYearCountsSundaysFromFirstJanuary) {
    // By the rule itself: week 1 holds 1 January, and every Sunday after it opens the next week.
    for (int year = 2019; year <= 2030; ++year) {
        int week = 1;
        for (DateTime d(year, 1, 1); d.Year() == year; d = d.AddDays(1)) {
            // 1 January is left out of the count because it is already in week 1. In 2023 it is
            // itself a Sunday, so the first increment comes on 8 January.
            if (d.DayOfYear() > 1 && d.DayOfWeek() == DayOfWeek::Sunday) ++week;
            ASSERT_EQ(enUS.WeekOfYear(d), week) << enUS.FormatGeneral(d);
        }
    }
}

// Friday 1 January 2021 shares its Monday-based week with only three days of 2021, fewer than
// four, so it belongs to week 53 of 2020. Wednesday 1 January 2020 has five days of its week in
// the new year and opens week 1.
TEST(Culture, OtherWeekRulesPutEarlyJanuaryInTheYearBefore) {
    struct Case {
        DateTime date;
        CalendarWeekRule rule;
        DayOfWeek first;
        int week;
    } cases[] = {
        {DateTime(2021, 1, 1), CalendarWeekRule::FirstFourDayWeek, DayOfWeek::Monday, 53},
        {DateTime(2021, 1, 4), CalendarWeekRule::FirstFourDayWeek, DayOfWeek::Monday, 1},
        {DateTime(2020, 1, 1), CalendarWeekRule::FirstFourDayWeek, DayOfWeek::Monday, 1},
        {DateTime(2022, 1, 1), CalendarWeekRule::FirstFullWeek, DayOfWeek::Sunday, 52},
        {DateTime(2022, 1, 2), CalendarWeekRule::FirstFullWeek, DayOfWeek::Sunday, 1},
        {DateTime(2023, 1, 1), CalendarWeekRule::FirstFullWeek, DayOfWeek::Sunday, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::WeekOfYear(c.date, c.rule, c.first), c.week)
            << Culture::EnUS().FormatGeneral(c.date);
}

// Overrides the name and the general format only, and writes no time, so its output cannot be
// mistaken for the en-US text.
struct DayFirstCulture : engine::EnUSCulture {
    std::string Name() const override { return "test"; }
    std::string FormatGeneral(const DateTime& v) const override {
        return std::to_string(v.Day()) + "." + std::to_string(v.Month()) + "." + std::to_string(v.Year());
    }
};

TEST(Culture, CurrentCanBeReplacedAndRestored) {
    EXPECT_EQ(Culture::Current().Name(), "en-US");
    Culture::SetCurrent(std::make_shared<DayFirstCulture>());
    EXPECT_EQ(DateTime(2026, 1, 5).ToString(), "5.1.2026");
    // A null pointer brings back the default culture. Without this step, later tests in the same
    // process would format dates day first.
    Culture::SetCurrent(nullptr);
    EXPECT_EQ(DateTime(2026, 1, 5).ToString(), "1/5/2026 12:00:00 AM");
}

}  // namespace
