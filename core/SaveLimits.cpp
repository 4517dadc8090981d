/*
 * Forces the counts and times of a loaded save record into their ranges and reports which fields
 * had to change. One collector gathers the changed names while Clamp walks walletData with its
 * booster slots and then singleData. A part or slot that is null is skipped, never created, so the
 * caller fills gaps itself.
 */
#include "core/SaveLimits.h"

#include <utility>

#include "core/SaveData.h"

namespace SaveLimits {

namespace {
struct Clamper {
    std::vector<std::string> changed;

    template <class T>
    void Range(T& v, T lo, T hi, const std::string& field) {
        T c = std::clamp(v, lo, hi);
        // A value already in range leaves no name, so an untouched record gives back an empty
        // list, which LoadGameData takes as nothing to report.
        if (c == v) return;
        v = c;
        changed.push_back(field);
    }
    // A time later than the clock allows reads as the clock.
    void NotAfter(engine::DateTime& t, int64_t latestSeconds, const engine::DateTime& now,
                  const std::string& field) {
        // Compared in whole seconds: with a slack of 86400 s, a time 86400 s ahead of now is kept
        // and one 86401 s ahead becomes now.
        if (t.Ticks() / engine::TimeSpan::TicksPerSecond <= latestSeconds) return;
        t = now;
        changed.push_back(field);
    }
};
}  // namespace

std::vector<std::string> Clamp(SaveData& d, const engine::DateTime& now) {
    Clamper c;
    const int64_t nowSeconds = now.Ticks() / engine::TimeSpan::TicksPerSecond;
    const int64_t latest = nowSeconds + kClockSlackSeconds;
    if (WalletData* w = d.walletData.get()) {
        c.Range(w->coin, 0, kMaxCoin, "walletData.coin");
        c.Range(w->energy, 0, kMaxLives, "walletData.energy");
        const std::pair<BoosterPtr*, const char*> slots[] = {
            {&w->tool_bring_1, "tool_bring_1"}, {&w->tool_bring_2, "tool_bring_2"},
            {&w->tool_bring_3, "tool_bring_3"}, {&w->tool_game_1, "tool_game_1"},
            {&w->tool_game_2, "tool_game_2"},   {&w->tool_game_3, "tool_game_3"},
            {&w->tool_game_4, "tool_game_4"},   {&w->tool_double_reward, "tool_double_reward"}};
        for (auto [slot, name] : slots) {
            Booster* b = slot->get();
            if (!b) continue;
            const std::string at = std::string("walletData.") + name;
            c.Range(b->num, 0, kMaxBooster, at + ".num");
            c.Range(b->continueCount, 0, kMaxUnlimitSeconds, at + ".continueCount");
            c.NotAfter(b->unlimitTime, latest, now, at + ".unlimitTime");
        }
    }
    if (SingleData* s = d.singleData.get()) {
        c.Range(s->unlimitNum, 0, kMaxUnlimitSeconds, "singleData.unlimitNum");
        // The type is spelled out because the literal 0 is an int and would clash with the 64-bit
        // bounds when T is deduced.
        c.Range<int64_t>(s->unlimitTime, 0, latest, "singleData.unlimitTime");
        // The refill clock never runs ahead: a future start would count lives off.
        c.NotAfter(s->lastTime, nowSeconds, now, "singleData.lastTime");
    }
    return std::move(c.changed);
}

}  // namespace SaveLimits
