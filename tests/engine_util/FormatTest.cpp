/*
 * Checks placeholder formatting against tables of template, arguments and expected text.
 * FormatArgs takes its arguments as a vector, so one loop can run rows that differ in argument
 * count and type, while Format takes them directly and FormatValue applies a bare spec to one
 * value. Good templates must log no warning; a broken placeholder or an unfitting spec must still
 * yield text and also warn. The LogCapture in a test therefore has to exist before the calls it
 * watches.
 */
#include "engine/Format.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"

using engine::FormatArg;
using engine::FormatArgs;

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(Format, CompositeFormats) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a result that rounds to
    // zero loses its minus sign. Hex width follows the argument's type: -1 as an int fills 8
    // digits, as an int64_t 16.
    const Case cases[] = {
        // count-downs
        {"{0:D2}:{1:D2}", {5, 7}, "05:07"},
        {"{0:D2}:{1:D2}:{2:D2}", {1, 0, 59}, "01:00:59"},
        {"{0:D}d {1:D}h", {3, 14}, "3d 14h"},
        {"{0:D}h {1:D}m", {0, 5}, "0h 5m"},
        {"{0:D2}", {123}, "123"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:d4}", {int64_t{-9007199254740993}}, "-9007199254740993"},
        {"{0}/{1}", {3, std::string("9")}, "3/9"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{0:D}%", {75}, "75%"},
        // braces
        {"{{{0}}}", {5}, "{5}"},
        {"}}{{", {}, "}{"},
        // fixed and grouped numbers
        {"{0:F2}", {7}, "7.00"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {1.005}, "1.01"},  // rounded on 15 significant digits, not on the binary value
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:F1}", {0.05f}, "0.1"},
        {"{0:F3}", {1.5}, "1.500"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N}", {-1234567.891}, "-1,234,567.89"},
        {"{0:N1}", {999.95}, "1,000.0"},
        {"{0:N0}", {999}, "999"},
        {"{0:N2}", {int64_t{-1000}}, "-1,000.00"},
        // general form
        {"{0}", {1.5}, "1.5"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1.0 / 3.0}, "0.333333333333333"},
        {"{0}", {1.0f / 3.0f}, "0.3333333"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {-0.0}, "0"},
        {"{0}", {100.0}, "100"},
        {"{0}", {true}, "True"},
        {"{0}", {uint64_t{18446744073709551615ull}}, "18446744073709551615"},
        // hex, alignment, text with a spec
        {"{0:x}", {255}, "ff"},
        {"{0:X8}", {-1}, "FFFFFFFF"},
        {"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"[{0,5}|{1,-3}|{2,3:D2}]", {42, "a", 7}, "[   42|a  | 07]"},
        {"{0:D2}", {"ab"}, "ab"},
    };
    engine::LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(FormatArgs(c.format, c.args), c.expected) << c.format;
    // One capture spans the whole table, so a failure here does not tell which row warned. Text
    // given a number spec, as in the last row, counts as normal use.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST(Format, VariadicFormTakesTheUsualArgumentTypes) {
    const std::string name = "Ann";
    EXPECT_EQ(engine::Format("{0} has {1} coins, {2:F1}% and {3}", name, 1200L, 12.25f, "more"),
              "Ann has 1200 coins, 12.3% and more");
    EXPECT_EQ(engine::Format("{0}", engine::DateTime(2026, 1, 5, 15, 4, 5)), "1/5/2026 3:04:05 PM");
    EXPECT_EQ(engine::Format("no placeholders"), "no placeholders");
    EXPECT_EQ(engine::FormatValue(1234.5, "N1"), "1,234.5");
}

TEST(Format, BrokenTemplatesKeepTheirTextAndWarn) {
    const Case cases[] = {
        {"{1}", {5}, "{1}"},         {"left {0} {2:D2} right", {1, 2}, "left 1 {2:D2} right"},
        {"{0", {5}, "{0"},           {"a}b", {}, "a}b"},
        {"{x}", {5}, "{x}"},         {"{}", {5}, "{}"},
        {"{0,abc}", {5}, "{0,abc}"}, {"{0}", {}, "{0}"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row keeps an earlier row's warning from satisfying the check
        // below.
        engine::LogCapture log;
        EXPECT_EQ(FormatArgs(c.format, c.args), c.expected) << c.format;
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u) << c.format;
    }
}

TEST(Format, SpecsThatDoNotFitTheValueWarnAndFallBack) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Format("{0:D2}", 2.5), "2.5");
    EXPECT_EQ(engine::Format("{0:Q}", 7), "7");
    // Exactly one warning per call: D does not accept 2.5 and Q is no known spec, and both values
    // then print in the general form.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

}  // namespace
