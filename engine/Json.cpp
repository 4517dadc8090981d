/*
 * Parses text into a JSON tree and dumps a tree back to text, around the header's templates that
 * convert between tree and fields. While those templates read, mismatches gather in a ReadContext.
 * Finish runs once the read is over and turns them into warnings and report entries.
 */
#include "engine/Json.h"

#include <cstdlib>

#include "engine/Log.h"

namespace engine::json {

namespace detail {

namespace {
const char* TypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}
constexpr size_t kMaxLoggedProblems = 10;
}  // namespace

void ReadContext::WrongType(const char* expected, const nlohmann::json& got) {
    Problem(std::string("expected ") + expected + ", got " + TypeName(got) + "; the default stays");
}

void Finish(ReadContext& ctx, ReadReport* report) {
    // The cap holds for the log only: 12 problems give ten warnings and "... and 2 more".
    for (size_t i = 0; i < ctx.problems.size() && i < kMaxLoggedProblems; ++i)
        Log::Warning("JSON: " + ctx.problems[i]);
    if (ctx.problems.size() > kMaxLoggedProblems)
        Log::Warning("JSON: ... and " + std::to_string(ctx.problems.size() - kMaxLoggedProblems) + " more");
    // Appends all problems, uncapped, so one report can collect several reads.
    if (report) {
        report->problems.insert(report->problems.end(), ctx.problems.begin(), ctx.problems.end());
    }
}

// Widening 0.1f directly gives 0.10000000149011612; going through its shortest text, "0.1", gives
// the double nearest 0.1, which dumps as 0.1.
double FloatForJson(float f) {
    char buf[32];
    // to_chars writes no terminator, so one byte stays free for the one strtod needs.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

std::string Dump(const nlohmann::ordered_json& j, int indent) {
    // Invalid UTF-8 in a string must not throw: it is written as U+FFFD.
    return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace detail

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what) {
    try {
        // The two flags turn on exceptions, caught below, and skipping of comments.
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const std::exception& e) {
        Log::Error("JSON: " + std::string(what) + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine::json
