/*
 * Numbers weeks, and reads and writes en-US date-time text. One process-wide slot holds a
 * replacement culture, and while it is empty Current falls back to EnUS. Parsing runs a forward
 * cursor over the text, mainly checks its shape, and leaves calendar and clock ranges to
 * DateTime::TryCreate.
 */
#include "engine/Culture.h"

#include <cctype>
#include <cstdio>

namespace engine {

int WeekOfYear(const DateTime& date, CalendarWeekRule rule, engine::DayOfWeek firstDayOfWeek) {
    const int first = static_cast<int>(firstDayOfWeek);
    const int dayOfYear = date.DayOfYear() - 1;  // 1 January is day 0
    // Weekday of 1 January, 0..6.
    const int jan1 = ((static_cast<int>(date.DayOfWeek()) - dayOfYear % 7) % 7 + 7) % 7;
    // The shift counts the days of the first week that fall before 1 January. With weeks from
    // Sunday and 1 January on a Saturday it is 6, so 1 January is in week 1 and 2 January gives (1
    // + 6) / 7 + 1 = 2.
    if (rule == CalendarWeekRule::FirstDay) return (dayOfYear + (jan1 - first + 7) % 7) / 7 + 1;

    const int fullDays = rule == CalendarWeekRule::FirstFullWeek ? 7 : 4;
    // Days from 1 January to the first day of week 1; negative when week 1 starts in December.
    int offset = (first - jan1 + 7) % 7;
    // With FirstFourDayWeek and Monday, 1 January on a Wednesday gives 5, which becomes -2: week 1
    // starts on 30 December. On a Friday it gives 3, and week 1 starts on 4 January. FirstFullWeek
    // offsets are at most 6 and stay as they are.
    if (offset != 0 && offset >= fullDays) offset -= 7;
    const int day = dayOfYear - offset;
    if (day >= 0) return day / 7 + 1;
    if (date.Year() == 1) return 1;  // nothing before the calendar starts
    // The last week of the year before: ask about 31 December.
    return WeekOfYear(date.Date().AddTicks(-(dayOfYear + 1) * TimeSpan::TicksPerDay), rule, firstDayOfWeek);
}

namespace {
std::shared_ptr<const Culture>& CurrentSlot() {
    static std::shared_ptr<const Culture> current;
    return current;
}

struct Cursor {
    std::string_view s;
    size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    void SkipSpaces() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    bool Take(char c) {
        if (AtEnd() || s[i] != c) return false;
        ++i;
        return true;
    }
    // An unsigned number of minDigits..maxDigits digits.
    std::optional<int> Number(int minDigits, int maxDigits) {
        int value = 0, n = 0;
        while (!AtEnd() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            value = value * 10 + (s[i++] - '0');
            ++n;
        }
        // A failed read may already have moved i, so callers give up instead of trying another
        // form.
        if (n < minDigits) return std::nullopt;
        if (!AtEnd() && std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;  // too long
        return value;
    }
};
}  // namespace

const Culture& Culture::EnUS() {
    static const EnUSCulture culture;
    return culture;
}

const Culture& Culture::Current() {
    auto& slot = CurrentSlot();
    // The reference may end at the next SetCurrent, so it should not be kept across one.
    return slot ? *slot : EnUS();
}

void Culture::SetCurrent(std::shared_ptr<const Culture> culture) {
    CurrentSlot() = std::move(culture);
}

std::string EnUSCulture::FormatGeneral(const DateTime& v) const {
    int hour = v.Hour();
    int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", v.Month(), v.Day(), v.Year(), hour12,
                  v.Minute(), v.Second(), hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<DateTime> EnUSCulture::ParseGeneral(std::string_view text) const {
    // "M/d/yyyy[ h:mm[:ss][ AM|PM]]": what FormatGeneral writes, plus the short forms people type.
    Cursor c{text};
    c.SkipSpaces();
    auto month = c.Number(1, 2);
    if (!month || !c.Take('/')) return std::nullopt;
    auto day = c.Number(1, 2);
    if (!day || !c.Take('/')) return std::nullopt;
    auto year = c.Number(1, 4);
    if (!year) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    c.SkipSpaces();
    if (!c.AtEnd()) {
        auto h = c.Number(1, 2);
        if (!h || !c.Take(':')) return std::nullopt;
        auto m = c.Number(2, 2);
        if (!m) return std::nullopt;
        // Starts at 0 so that missing seconds mean zero, while a colon without two digits after it
        // leaves s empty and fails.
        std::optional<int> s = 0;
        if (c.Take(':')) s = c.Number(2, 2);
        if (!s) return std::nullopt;
        hour = *h, minute = *m, second = *s;
        c.SkipSpaces();
        if (!c.AtEnd()) {
            auto upper = [&](size_t k) {
                return k < c.s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(c.s[k])))
                                      : '\0';
            };
            char first = upper(c.i);
            if ((first != 'A' && first != 'P') || upper(c.i + 1) != 'M') return std::nullopt;
            c.i += 2;
            if (hour > 12) return std::nullopt;
            // 12 AM becomes 0 and 12 PM becomes 0 + 12, so midnight and noon need no further case.
            if (hour == 12) hour = 0;
            if (first == 'P') hour += 12;
            c.SkipSpaces();
        }
        if (!c.AtEnd()) return std::nullopt;
    }
    return DateTime::TryCreate(*year, *month, *day, hour, minute, second);
}

}  // namespace engine
