#include "engine/Singletons.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Made on first use: statics of other files register while the program starts.
std::vector<ResetFn>& Registry() {
    static std::vector<ResetFn> resets;
    return resets;
}
}  // namespace

void RegisterReset(ResetFn fn) {
    if (!fn) return;
    auto& r = Registry();
    if (auto it = std::find(r.begin(), r.end(), fn); it != r.end()) {
        if (it + 1 == r.end()) return;
        r.erase(it);
    }
    r.push_back(fn);
}

void ResetAll() {
    // A copy: a reset may register again (a manager made while another goes).
    std::vector<ResetFn> resets = Registry();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine
