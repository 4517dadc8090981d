#pragma once
// The boot scene's component: fits the logo, starts the platform services, the pop-up queue, the
// local profile and the social login, loads the level bundles and after 2 s opens the first scene.
#include "engine/GameObject.h"
#include "engine/Routine.h"

class StartScene : public engine::Component {
public:
    static constexpr const char* sceneName = "StartScene";
    static constexpr float switchDelay = 2.0f;

    // Set by the scene's builder.
    engine::Ref<engine::GameObject> m_bg;
    engine::Ref<engine::GameObject> m_logo;
    engine::Ref<engine::GameObject> m_loading;

    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

    // The boot screen's fit: the logo and the bar on narrow screens, the background otherwise.
    void FitScreen();

private:
    engine::Routine Boot();
    engine::Routine SwitchToFirstScene();
};
