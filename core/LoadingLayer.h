#pragma once
// The loading screen of scene switches into a level or home. It fades in over the old scene and starts
// the scene load after a short wait; the arriving scene makes its own copy and hides it.
#include <functional>

#include "engine/Singletons.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"

class LoadingLayer : public engine::Component {
public:
    static constexpr const char* resourcePath = "UI/layer/LoadingLayer";
    // True once a scene load has started, false when a loading screen starts to hide.
    static inline bool loading = false;
    float scale = 1;

    void EnterGame();
    void EnterMain();
    // Into a battle level with this plain screen (battle levels take PKLoading).
    void EnterPKGame();
    // Opaque for 0.1 s, clear 0.3 s later; then the screen goes and the action runs.
    void Hide(std::function<void()> action = nullptr);
    // What an arriving scene's controller does: a new loading screen under `parent`, hidden at once,
    // then `action`.
    static void HideOnArrival(engine::GameObject* parent, std::function<void()> action = nullptr);

    void Awake() override;

    engine::CanvasGroup* group() const;

private:
    engine::Routine LoadLevelScene(const char* scene);
    engine::Routine LoadHome();
};
inline const engine::StaticReset kLoadingLayerReset{[] { LoadingLayer::loading = false; }};

namespace loading_screen {
// The boot and loading screens' fit: width·1280/(height·720); `narrow` tells whether width/height is
// below 0.5625.
float FitScale(bool* narrow = nullptr);
// Loads the two bundles every level needs (kept open once loaded).
void LoadLevelBundles();
}  // namespace loading_screen
