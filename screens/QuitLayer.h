#pragma once
// The quit confirmation of the level's settings menu. Quitting ends the level as lost; when the loss
// forfeits the event's points or the win-streak gift, a second page says so first.
#include <functional>

#include "core/BaseUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class QuitLayer : public BaseUI {
public:
    static constexpr const char* resourcePath = "UI/layer/QuitLayer";

    engine::Button* m_quitBtn = nullptr;
    engine::Button* m_closeBtn = nullptr;
    engine::GameObject* m_pane11 = nullptr;
    engine::GameObject* m_panel2 = nullptr;
    engine::Text* m_numText = nullptr;
    int m_score = 0;

    // Ends the running level as lost (the level end's lose screen); set at registration.
    static inline std::function<void()> showLose;

    void Start() override;
    void OnQuitEvent();

private:
    bool quitting_ = false;
};
