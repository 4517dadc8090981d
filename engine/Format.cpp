/*
 * Turns a template and its arguments into text. FormatArgs scans the template once from left to
 * right, copying literal text and handing a placeholder's spec to FormatArg::ToString, which
 * splits it with ParseSpec and picks a rendering by the argument's type. Floating values then go
 * through Fixed or General, while integers are built from their decimal digits. A bad placeholder
 * or an unfit number spec does not stop the work: a warning is logged and the output carries on
 * with the placeholder as written or the number in its plain form. No state is kept between calls.
 */
#include "engine/Format.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/Culture.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct Spec {
    char letter = 0;     // upper-cased; 0 for none
    bool lower = false;  // x rather than X
    int precision = -1;  // -1 when not given
    bool valid = true;
};

// Splits a spec into its letter and up to two digits: "n1" gives letter N, lower true, precision
// 1. An empty spec is valid with letter 0, which callers treat as the general form. An invalid one
// is only flagged here; ToString does the warning, since it knows the type.
Spec ParseSpec(std::string_view s) {
    Spec spec;
    if (s.empty()) return spec;
    if (!std::isalpha(static_cast<unsigned char>(s[0]))) {
        spec.valid = false;
        return spec;
    }
    spec.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    spec.lower = std::islower(static_cast<unsigned char>(s[0]));
    if (s.size() > 1) {
        if (s.size() > 3) spec.valid = false;  // .NET allows up to 99 digits of precision
        int p = 0;
        for (char c : s.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) spec.valid = false;
            p = p * 10 + (c - '0');
        }
        spec.precision = spec.valid ? p : -1;
    }
    return spec;
}

// Expects bare digits without a sign. A comma goes in wherever the number of digits still to come
// is a multiple of three, so "1234567" gets one before the 2 and one before the 5.
std::string Grouped(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Fixed-point text of |v| from its first sigDigits significant digits, rounded half away from zero.
std::string Fixed(double v, int sigDigits, int decimals, bool groups) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    bool negative = v < 0;
    std::string digits = "0";
    int point = 1;  // digits before the decimal point
    if (v != 0) {
        char buf[64];
        // Rounding works on decimal text, not on the binary value. 1.005 is stored slightly below
        // itself, but its 15 digits read 100500000000000, so two decimals give 1.01.
        std::snprintf(buf, sizeof buf, "%.*e", sigDigits - 1, std::fabs(v));
        std::string_view text(buf);
        size_t e = text.find('e');
        digits.clear();
        for (char c : text.substr(0, e))
            if (c != '.') digits += c;
        // The exponent counts from the first digit: 1234.5 prints with e+03, so four digits stand
        // before the point.
        point = std::atoi(buf + e + 1) + 1;
    }
    // Values below 0.1 need leading zeros, so that at least one digit stands before the point:
    // 0.05 has point -1 and becomes "005...", with point 1.
    if (point < 1) {
        digits.insert(0, static_cast<size_t>(1 - point), '0');
        point = 1;
    }
    size_t keep = static_cast<size_t>(point + decimals);
    // Pads far enough that digits[keep], the first digit to be dropped, exists even when more
    // decimals are asked for than there are significant digits.
    if (digits.size() <= keep) digits.append(keep + 1 - digits.size(), '0');
    bool up = digits[keep] >= '5';
    digits.resize(keep);
    // Carries the round-up leftwards through nines. If it runs off the front, a new leading 1 is
    // added below: 9.99 to one decimal goes "99", "00", "100" and prints as 10.0.
    for (size_t i = keep; up && i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            up = false;
        }
    }
    if (up) {
        digits.insert(0, 1, '1');
        ++point;
    }
    std::string whole = digits.substr(0, static_cast<size_t>(point));
    size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    std::string out;
    // The sign is decided after rounding, so -0.001 with two decimals prints 0.00, not -0.00.
    if (negative && digits.find_first_not_of('0') != std::string::npos) out += '-';
    out += groups ? Grouped(whole) : whole;
    if (decimals > 0) out += "." + digits.substr(static_cast<size_t>(point));
    return out;
}

std::string General(double v, int precision) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    // Catches negative zero too, which printf would write as "-0".
    if (v == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    std::string out(buf);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

void Warn(std::string_view what, std::string_view format) {
    Log::Warning("Format: " + std::string(what) + " in \"" + std::string(format) + "\"");
}

}  // namespace

std::string FormatArg::ToString(std::string_view specText) const {
    // Parsed for every type, but text, booleans and dates ignore the result, so a bad spec on them
    // passes without a warning.
    Spec spec = ParseSpec(specText);
    switch (type_) {
        case Type::String:
            return text_;  // specs do not apply to text
        case Type::Bool:
            return int_ ? "True" : "False";
        case Type::DateTime:
            return Culture::Current().FormatGeneral(engine::DateTime(int_, kind_));
        case Type::Integer: {
            uint64_t bitsValue = static_cast<uint64_t>(int_);
            bool negative = !unsigned_ && int_ < 0;
            // Negating in unsigned arithmetic keeps the lowest int64_t correct, whose magnitude
            // does not fit in an int64_t.
            uint64_t magnitude = negative ? 0 - bitsValue : bitsValue;
            std::string digits = std::to_string(magnitude);
            std::string sign = negative ? "-" : "";
            // '?' matches no case, so an invalid spec lands in default with the unknown letters.
            switch (spec.valid ? spec.letter : '?') {
                case 0:
                case 'G':
                    return sign + digits;
                case 'D':
                    // The precision counts digits without the sign: -5 under D3 gives -005.
                    if (spec.precision > static_cast<int>(digits.size()))
                        digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
                    return sign + digits;
                case 'F':
                case 'N': {
                    std::string out = sign + (spec.letter == 'N' ? Grouped(digits) : digits);
                    int decimals = spec.precision < 0 ? 2 : spec.precision;
                    // An integer has no fraction, so the decimals are plain zeros: 1234 under N
                    // gives 1,234.00.
                    if (decimals > 0) out += "." + std::string(static_cast<size_t>(decimals), '0');
                    return out;
                }
                // A 64-bit value skips the mask because shifting by the full width is undefined.
                // The precision is a minimum width: 10 under X4 gives 000A, and longer values are
                // not cut.
                case 'X': {
                    // Two's complement at the argument's own width, as an int prints FFFFFFFF for -1.
                    uint64_t v = bits_ >= 64 ? bitsValue : bitsValue & ((uint64_t{1} << bits_) - 1);
                    char buf[32];
                    std::snprintf(buf, sizeof buf, spec.lower ? "%llx" : "%llX",
                                  static_cast<unsigned long long>(v));
                    std::string out(buf);
                    if (spec.precision > static_cast<int>(out.size()))
                        out.insert(0, static_cast<size_t>(spec.precision) - out.size(), '0');
                    return out;
                }
                default:
                    Log::Warning("Format: unknown spec \"" + std::string(specText) + "\" for an integer");
                    return sign + digits;
            }
        }
        case Type::Float:
        case Type::Double: {
            // A float is held widened to double; seven digits hide the widening noise, so 0.1f
            // prints as 0.1.
            int significant = type_ == Type::Float ? 7 : 15;
            switch (spec.valid ? spec.letter : '?') {
                case 0:
                case 'G':
                case 'R':
                    // Only G takes its own precision, and G0 counts as none given. R prints like
                    // an empty spec.
                    return General(double_,
                                   spec.letter == 'G' && spec.precision > 0 ? spec.precision : significant);
                case 'F':
                case 'N':
                    return Fixed(double_, significant, spec.precision < 0 ? 2 : spec.precision,
                                 spec.letter == 'N');
                default:
                    Log::Warning("Format: spec \"" + std::string(specText) +
                                 "\" does not fit a floating-point value");
                    return General(double_, significant);
            }
        }
    }
    return {};
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Warn("a lone '}'", format);
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder, so a spec cannot contain an escaped brace.
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            Warn("an unclosed '{'", format);
            out.append(format.substr(i));
            break;
        }
        std::string_view placeholder = format.substr(i, close - i + 1);
        std::string_view body = format.substr(i + 1, close - i - 1);
        // Moved on before parsing, so the early continues below resume after the placeholder
        // instead of looping on it.
        i = close + 1;

        std::string_view spec;
        // The spec is cut off before the comma is looked for, so a comma inside it is not taken
        // for an alignment. "{0,-6:N2}" splits into index 0, alignment -6 and spec N2.
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            spec = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int alignment = 0;
        bool ok = true;
        if (size_t comma = body.find(','); comma != std::string_view::npos) {
            std::string_view a = body.substr(comma + 1);
            body = body.substr(0, comma);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            bool left = !a.empty() && a.front() == '-';
            if (left) a.remove_prefix(1);
            // Six digits at most are accepted, which bounds the padding; an empty alignment, as in
            // "{0,}", is malformed.
            ok = !a.empty() && a.size() <= 6;
            for (char d : a) {
                ok = ok && std::isdigit(static_cast<unsigned char>(d));
                alignment = alignment * 10 + (d - '0');
            }
            if (left) alignment = -alignment;
        }
        while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
        size_t index = 0;
        // Keeps a failure already found in the alignment, so both parts must be well formed.
        ok = ok && !body.empty() && body.size() <= 6;
        for (char d : body) {
            ok = ok && std::isdigit(static_cast<unsigned char>(d));
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (!ok) {
            Warn("a malformed placeholder " + std::string(placeholder), format);
            out.append(placeholder);
            continue;
        }
        if (index >= args.size()) {
            Warn("no argument for " + std::string(placeholder), format);
            out.append(placeholder);
            continue;
        }
        std::string text = args[index].ToString(spec);
        // A positive alignment pads on the left and a negative one on the right: 42 under 5 gets
        // three spaces before it, under -5 three after. Text that is already wide enough stays
        // whole.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width) {
            std::string pad(width - text.size(), ' ');
            text = alignment < 0 ? text + pad : pad + text;
        }
        // Appended to the output and not scanned again, so braces inside an argument come out as
        // they are.
        out += text;
    }
    return out;
}

}  // namespace engine
