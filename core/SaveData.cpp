/*
 * Sets a new record's two dates; a failed parse gives a default DateTime.
 */
#include "core/SaveData.h"

#include "engine/Clock.h"

SingleData::SingleData() : lastTime(engine::Clock::Now()) {
    last_iap_time =
        engine::Clock::ParseIso8601("2023-01-01T13:22:17.740675+08:00").value_or(engine::DateTime());
}
