/*
 * Covers a scene switch from both sides. The leaving scene calls one of the Enter methods, which
 * fades the layer in while a coroutine waits and then starts the load. The arriving scene calls
 * HideOnArrival, which makes a fresh layer, fades it out, destroys it and runs the action. The
 * static loading flag spans the two copies.
 */
#include "core/LoadingLayer.h"

#include "core/ABManager.h"
#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Screen.h"

using namespace engine;

namespace loading_screen {

float FitScale(bool* narrow) {
    float w = float(Screen::width()), h = float(Screen::height());
    // A screen of 1080 by 2400 has a ratio of 0.45, so it is narrow and its scale is
    // 1080·1280/(2400·720) = 0.8. A height of zero gives 1 and not narrow, avoiding the division.
    bool isNarrow = h > 0 && w / h < 0.5625f;
    if (narrow) *narrow = isNarrow;
    return h > 0 ? w * 1280 / (h * 720) : 1.0f;
}

void LoadLevelBundles() {
    ABManager::Instance().LoadFromFile("effect");
    ABManager::Instance().LoadFromFile("element_prefabs");
}

}  // namespace loading_screen

CanvasGroup* LoadingLayer::group() const {
    return GetComponent<CanvasGroup>();
}

void LoadingLayer::Awake() {
    scale = 1;
    // The fades work on this group, so one is added when the object lacks it.
    if (!GetComponent<CanvasGroup>()) AddComponent<CanvasGroup>();
    bool narrow = false;
    float x = loading_screen::FitScale(&narrow);
    // Wider screens keep a scale of 1, although FitScale returns more than 1 for them.
    if (!narrow) return;
    scale = x;
    for (const char* child : {"quan", "title", "loading"})
        if (GameObject* g = gameObject()->Find(child)) g->transform.SetLocalScale(Vec3{x, x, x});
}

void LoadingLayer::EnterGame() {
    Utils::DoFade(group(), 0, 1, 0.3f, 0);
    StartCoroutine(LoadLevelScene("GameScene"));
}

void LoadingLayer::EnterPKGame() {
    Utils::DoFade(group(), 0, 1, 0.3f, 0);
    StartCoroutine(LoadLevelScene("BattleGame"));
}

void LoadingLayer::EnterMain() {
    Utils::DoFade(group(), 0, 1, 0.2f, 0);
    StartCoroutine(LoadHome());
}

Routine LoadingLayer::LoadLevelScene(const char* scene) {
    loading_screen::LoadLevelBundles();
    // Longer than the 0.3 second fade, so the old scene is covered before the load starts;
    // LoadHome likewise waits 0.3 against a fade of 0.2.
    co_await WaitForSeconds(0.5f);
    SceneManager::LoadSceneAsync(scene);
    loading = true;
}

Routine LoadingLayer::LoadHome() {
    co_await WaitForSeconds(0.3f);
    SceneManager::LoadSceneAsync("MainScene");
    loading = true;
}

void LoadingLayer::Hide(std::function<void()> action) {
    loading = false;
    // Held as a Ref because the object may be gone by the time the fade ends; the action runs
    // either way.
    Ref<GameObject> self(gameObject());
    Utils::DoFade(group(), 1, 0, 0.3f, 0.1f, [self, action = std::move(action)] {
        if (GameObject* g = self.Get()) Destroy(g);
        if (action) action();
    });
}

void LoadingLayer::HideOnArrival(GameObject* parent, std::function<void()> action) {
    GameObject* screen = Resources::Instantiate(resourcePath, parent);
    auto* layer = screen ? screen->GetComponent<LoadingLayer>() : nullptr;
    if (!layer) {
        // Without a layer there is nothing to fade, but the action must still run or the arriving
        // scene would wait for it.
        if (action) action();
        return;
    }
    layer->Hide(std::move(action));
}
