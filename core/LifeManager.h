#pragma once
// Lives: spent to play, given back by a win, capped, refilled with time by the lives counter, and
// overridden by periods of unlimited lives. Nothing here saves; callers do.
#include <cstdint>

#include "core/BaseSingelton.h"
#include "engine/DateTime.h"
#include "engine/Singletons.h"

class LifeManager : public BaseSingelton<LifeManager> {
public:
    void AddLife(int num);
    void RestoreMaxLife();
    void UseLife(int num);
    void SetUnlimit(int seconds);
    void ResetUnlimit();
    bool IsFullLife();
    bool IsNoEnoughLife();

    // The local clock in whole seconds since 1 January of year 1.
    static int64_t NowSeconds();
    static int64_t ToSeconds(const engine::DateTime& t);
};

// The cap and the refill step, shared with the lives counter.
struct LifeRules {
    static inline int Max_Life = 5;  // 8 once the gold pass is owned; never lowered within a run
    static constexpr int COUNT_TIME = 1200;
};
inline const engine::StaticReset kLifeRulesReset{[] { LifeRules::Max_Life = 5; }};
