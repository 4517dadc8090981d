/*
 * Scales objects in, scales whole effect trees and schedules removals; a null object is ignored.
 */
#include "board/BoardJoins.h"

#include "engine/Tween.h"

namespace board {

void PopIn(engine::GameObject* go, float delay, float scale) {
    if (!go) return;
    // Zeroed here, so the object stays unseen during the delay as well.
    go->transform.localScale = {0, 0, 0};
    engine::DOScale(go, scale, 0.3f).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

void ScaleParticles(engine::GameObject* go, float scale) {
    if (!go) return;
    go->transform.localScale = {scale, scale, scale};
    for (auto& child : go->children()) ScaleParticles(child.get(), scale);
}

void DestroyAfter(engine::GameObject* go, float seconds) {
    if (go) engine::Destroy(go, seconds);
}

}  // namespace board
