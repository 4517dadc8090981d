#pragma once
// Tweens and sequences on the game clock.
#include "engine/Object.h"

namespace engine {

class TweenManager {
public:
    void Update() {}
    void KillTarget(const Object*) {}
    size_t liveCount() const { return 0; }
};

}  // namespace engine
