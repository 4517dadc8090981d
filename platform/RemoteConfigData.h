#pragma once
// The tunables other screens read, with their built-in defaults. Nothing changes them during a run.
#include <string>

#include "core/BaseSingelton.h"

class RemoteConfigData : public BaseSingelton<RemoteConfigData> {
public:
    float game_rate = 1.0f;
    // Banners run from this saved level on.
    int ad_banner_lv = 11;
    // The win screen's double-coins video: saved levels above this.
    int win_double_lv = 21;
    // The free start-booster video: current levels above this, ads not removed.
    int free_bring_lv = 13;

    void MovesJsonToList(const std::string& json);
};
