#pragma once
// Runs the real game binary the way a player or CI would: no display, output and exit code kept.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace test {

struct GameRun {
    int exitCode = -1;
    std::string output;
    bool Shows(const std::string& s) const { return output.find(s) != std::string::npos; }
    size_t At(const std::string& s) const { return output.find(s); }
};

// The build folder that holds tilehaven and its data.
inline std::string GameBinDir() {
    const char* dir = std::getenv("TILEHAVEN_TEST_BIN");
    return dir ? dir : ".";
}

// Runs the game binary at `binary` (a copy of it, say) with `args`, in `workDir` when one is given.
inline GameRun RunBinary(const std::string& binary, const std::string& args,
                         const std::string& workDir = "") {
    std::string cmd = (workDir.empty() ? "" : "cd '" + workDir + "' && ") +
                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + binary + "' " + args +
                      " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline GameRun RunGame(const std::string& args) {
    return RunBinary(GameBinDir() + "/tilehaven", args);
}

}  // namespace test
