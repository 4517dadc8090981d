/*
 * Chains two tweens that check the banner still exists; 0.1 + 0.4 in, then 0.6 + 0.4 out, take
 * about 1.5 seconds.
 */
#include "screens/OutOfMove.h"

#include "engine/Tween.h"

using namespace engine;

void OutOfMove::Start() {
    Ref<GameObject> self(gameObject());
    DOLocalMoveY(gameObject(), 0, 0.4f).SetEase(Ease::OutBack, 0.8f).SetDelay(0.1f).OnComplete([self] {
        GameObject* g = self.Get();
        if (!g) return;
        DOLocalMoveY(g, -800, 0.4f).SetEase(Ease::InBack, 0.8f).SetDelay(0.6f).OnComplete([self] {
            if (GameObject* banner = self.Get()) Destroy(banner);
        });
    });
}
