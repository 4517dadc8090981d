/*
 * Turns the command line into an Options value or an error text, and holds the help text.
 * ParseOptions walks the arguments once from left to right and returns at the first wrong one,
 * with the options read so far still filled in, so a caller must look at the error first. Options
 * that take a value pull the next argument through small lambdas that write the error themselves.
 * A repeated option simply overwrites its earlier value.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
// The whole text must be the number: no sign, no spaces on either side, nothing after it (the same
// rule as ParseUnsigned; std::stod would skip leading spaces only).
bool ParseDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // "12x" stops at the x, so p falls short of the end. from_chars also reads "inf" and "nan";
    // without isfinite a NaN would slip past the range check in ParseOptions, since every
    // comparison with it is false.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseUnsigned(const std::string& s, unsigned& out) {
    // For an unsigned target from_chars takes no minus, so "-1" fails instead of wrapping round,
    // and 4294967296 fails as out of range where unsigned has 32 bits. After "12x" out already
    // holds 12, so use it only when the result is true.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string Usage() {
    return "usage: tilehaven [options]\n"
           "  --help            show this help and exit\n"
           "  --headless        run without a window (same game, no drawing)\n"
           "  --seconds N       run N seconds of game time, then exit\n"
           "  --data-dir DIR    keep saves and preferences in DIR\n"
           "                    (default: $XDG_DATA_HOME/tilehaven or ~/.local/share/tilehaven)\n"
           "  --data-root DIR   read the game's resources (levels, configs, sprites, sounds) from DIR\n"
           "                    (default: the data folder next to tilehaven)\n"
           "  --seed N          seed the game's random numbers with N\n"
           "  --size WxH        window size in pixels (default 540x960)\n"
           "  --screenshot FILE write the last frame to FILE (PNG) when the run ends\n"
           "  --mute            no sound\n"
           "  --debug           developer tools (F12: ImGui demo panel) and the board's phase log\n"
           "  --level N         open level N directly (level designers)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // Moving the loop's own index keeps the value from being read as an option next. The
            // value is taken whatever it looks like: in "--data-dir --mute", "--mute" becomes the
            // folder.
            out = args[++i];
            return true;
        };
        // A folder option: a value that is not empty.
        auto folder = [&](std::string& out) {
            if (!value(out)) return false;
            // An empty folder in Options means the default one, so an empty argument would pass
            // unnoticed as if the option had not been given.
            if (out.empty()) {
                r.error = a + " needs a folder";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a wrong option later in the line still ends in an
            // error rather than the help.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double d = 0;
            // from_chars accepts a minus for a double, so "-5" is turned away here and not in
            // ParseDouble.
            if (!ParseDouble(v, d) || d < 0 || d > kMaxSeconds) {
                r.error = "--seconds needs a number of seconds from 0 to " +
                          std::to_string(long(kMaxSeconds)) + ", not '" + v + "'";
                return r;
            }
            o.seconds = d;
        } else if (a == "--data-dir") {
            if (!folder(o.dataDir)) return r;
        } else if (a == "--data-root") {
            if (!folder(o.dataRoot)) return r;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            unsigned s = 0;
            if (!ParseUnsigned(v, s)) {
                r.error = "--seed needs a whole number, not '" + v + "'";
                return r;
            }
            // The optional keeps "--seed 0" apart from no seed at all.
            o.seed = s;
        } else if (a == "--size") {
            if (!value(v)) return r;
            unsigned w = 0, h = 0;
            auto x = v.find_first_of("xX");
            // For "540x960" x is 3, giving "540" and "960". The npos test must come first, because
            // x + 1 would wrap to 0. With "540x" the second part is empty and fails to parse.
            if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) ||
                !ParseUnsigned(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                r.error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '" + v + "'";
                return r;
            }
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshot = v;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--level") {
            if (!value(v)) return r;
            unsigned n = 0;
            // Zero is refused because Options uses level 0 for the usual start; the upper bound
            // also keeps the cast to int exact.
            if (!ParseUnsigned(v, n) || n < 1 || n > 100000) {
                r.error = "--level needs a level number from 1, not '" + v + "'";
                return r;
            }
            o.level = int(n);
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace app
