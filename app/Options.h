#pragma once
// The desktop build's command line.
#include <optional>
#include <string>
#include <vector>

namespace app {

// The longest run --seconds asks for (a week): its frame count fits a long at any frame rate.
inline constexpr double kMaxSeconds = 7 * 24 * 3600;

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<double> seconds;  // run this much game time, then exit
    std::string dataDir;            // empty: the default data folder
    std::string dataRoot;           // empty: the resources next to the executable (or the source tree's)
    std::optional<unsigned> seed;
    int width = 540, height = 960;  // window (and headless screen) size
    std::string screenshot;         // write the last frame here as a PNG when the run ends
    bool mute = false;
    bool debug = false;  // developer tools (the ImGui demo panel on F12)
    int level = 0;       // open this level directly in the level scene (0: the usual start)
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: the command line is wrong
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
