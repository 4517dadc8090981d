#pragma once
// Composite formatting in the style of the game's text templates: Format("{0:D2}:{1:D2}", m, s).
// Placeholders are {index[,alignment][:spec]}; "{{" and "}}" are literal braces. Specs: none/G (general),
// D[n] (integers, zero-padded), F[n] and N[n] (fixed decimals, N with thousands separators; 2 by default),
// X[n]/x[n] (hex of integers). Numbers use the en-US separators. Floating values are rounded half away
// from zero on their 15 (double) or 7 (float) significant digits, as the game's original runtime did.
// A placeholder without an argument stays in the text as it was, and a warning is logged.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/DateTime.h"

namespace engine {

class FormatArg {
public:
    enum class Type { Integer, Float, Double, Bool, String, DateTime };

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v)
        : type_(Type::Integer),
          int_(static_cast<int64_t>(v)),
          bits_(static_cast<int>(sizeof(T) * 8)),
          unsigned_(std::is_unsigned_v<T>) {}
    FormatArg(bool v) : type_(Type::Bool), int_(v) {}
    FormatArg(char c) : type_(Type::String), text_(1, c) {}
    FormatArg(float v) : type_(Type::Float), double_(v) {}
    FormatArg(double v) : type_(Type::Double), double_(v) {}
    FormatArg(const char* s) : type_(Type::String), text_(s ? s : "") {}
    FormatArg(std::string_view s) : type_(Type::String), text_(s) {}
    FormatArg(const std::string& s) : type_(Type::String), text_(s) {}
    FormatArg(const engine::DateTime& d) : type_(Type::DateTime), int_(d.Ticks()), kind_(d.Kind()) {}

    Type type() const { return type_; }
    // The value as text under one spec ("", "D2", "N0", ...).
    std::string ToString(std::string_view spec) const;

private:
    Type type_;
    int64_t int_ = 0;
    double double_ = 0;
    std::string text_;
    int bits_ = 64;
    bool unsigned_ = false;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

// One value under one spec: FormatValue(1234.5, "N1") == "1,234.5".
inline std::string FormatValue(const FormatArg& value, std::string_view spec = {}) {
    return value.ToString(spec);
}

}  // namespace engine
