/*
 * Fades the battle loading screen in, waits two seconds in a coroutine while the animation plays
 * and then starts loading the battle scene. Hide fades the screen out again and destroys it. The
 * two ends share LoadingLayer::loading, raised once the load is requested and cleared by Hide.
 */
#include "core/PKLoading.h"

#include "core/CoreHooks.h"
#include "core/LoadingLayer.h"
#include "core/Utils.h"
#include "engine/Engine.h"

using namespace engine;

CanvasGroup* PKLoading::group() const {
    return GetComponent<CanvasGroup>();
}

void PKLoading::Awake() {
    if (!GetComponent<CanvasGroup>()) AddComponent<CanvasGroup>();
}

void PKLoading::Start() {
    bool narrow = false;
    float x = loading_screen::FitScale(&narrow);
    if (!narrow) return;
    for (const char* side : {"bg/red", "bg/blue"})
        if (GameObject* g = gameObject()->Find(side)) g->transform.SetLocalScale(Vec3{x, x, x});
}

void PKLoading::EnterPKGame() {
    CoreHooks::Run(CoreHooks::hideBanner);
    Utils::DoFade(group(), 0, 1, 0.3f, 0);
    StartCoroutine(LoadBattle());
}

Routine PKLoading::LoadBattle() {
    loading_screen::LoadLevelBundles();
    if (SkeletonAnimation* anim = skeletonAnimation.Get()) anim->state.SetAnimation(0, "animation", false);
    co_await WaitForSeconds(2.0f);
    SceneManager::LoadSceneAsync("BattleGame");
    LoadingLayer::loading = true;
}

void PKLoading::Hide(std::function<void()> action) {
    LoadingLayer::loading = false;
    // The fade ends later, when this object may be gone, so it is looked up again through the Ref;
    // `action` runs either way.
    Ref<GameObject> self(gameObject());
    Utils::DoFade(group(), 1, 0, 0.3f, 0.1f, [self, action = std::move(action)] {
        if (GameObject* g = self.Get()) Destroy(g);
        if (action) action();
    });
}
