#pragma once
// Runs a mono peer (a C# program built with PeerCommon.cs) and takes its "read" output apart.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace nrbf_test {

// Runs `mono peer args...`; returns whether it exited with 0, its output (stdout and stderr) in *out.
inline bool RunMonoPeer(const std::string& mono, const std::string& peer,
                        const std::vector<std::string>& args, std::string* out) {
    std::string cmd = "'" + mono + "' '" + peer + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
    if (!pipe) return false;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
    const int status = pclose(pipe);
    if (out) *out = text;
    return status == 0;
}

// The output of "read FILE...": each file's print (or "ERROR: ...") by file name.
inline std::map<std::string, std::string> SplitPrints(const std::string& out) {
    std::map<std::string, std::string> prints;
    std::string* current = nullptr;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("== ", 0) == 0) {
            current = &prints[line.substr(3)];
        } else if (current) {
            *current += line + "\n";
        }
    }
    return prints;
}

}  // namespace nrbf_test
