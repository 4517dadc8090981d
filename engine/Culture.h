#pragma once
// The culture the game's texts and weekly features follow. There is one fixed culture, en-US; the
// interface exists so that tests (and a later port) can put another one in its place.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace engine {

enum class CalendarWeekRule { FirstDay = 0, FirstFullWeek = 1, FirstFourDayWeek = 2 };

// Week number of the Gregorian year (1-based) under a week rule. With FirstFullWeek and
// FirstFourDayWeek the first days of January may belong to the last week of the year before.
int WeekOfYear(const DateTime& date, CalendarWeekRule rule, engine::DayOfWeek firstDayOfWeek);

class Culture {
public:
    virtual ~Culture() = default;

    virtual std::string Name() const = 0;
    // The general date-time text (short date, then long time).
    virtual std::string FormatGeneral(const DateTime& value) const = 0;
    // Reads that same text back; nullopt when it is not a date-time. The result's kind is Unspecified.
    virtual std::optional<DateTime> ParseGeneral(std::string_view text) const = 0;
    virtual CalendarWeekRule WeekRule() const = 0;
    virtual engine::DayOfWeek FirstDayOfWeek() const = 0;

    int WeekOfYear(const DateTime& date) const {
        return engine::WeekOfYear(date, WeekRule(), FirstDayOfWeek());
    }

    static const Culture& EnUS();
    static const Culture& Current();
    // nullptr puts en-US back.
    static void SetCurrent(std::shared_ptr<const Culture> culture);
};

// en-US: "M/d/yyyy h:mm:ss tt", weeks start on Sunday and the first week holds 1 January.
class EnUSCulture : public Culture {
public:
    std::string Name() const override { return "en-US"; }
    std::string FormatGeneral(const DateTime& value) const override;
    std::optional<DateTime> ParseGeneral(std::string_view text) const override;
    CalendarWeekRule WeekRule() const override { return CalendarWeekRule::FirstDay; }
    engine::DayOfWeek FirstDayOfWeek() const override { return engine::DayOfWeek::Sunday; }
};

}  // namespace engine
