#pragma once
// The win streak: each level won in a row raises the streak up to 3, and the level start gives bonus
// specials by it. Its panel on the start screen (DorrenGiftStart), its meter on the win screen
// (DoreenPanel) and the dialog that explains it (DoreenGiftLayer).
#include <string>
#include <vector>

#include "core/BaseUI.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class DoreenGiftLayer : public BaseUI {
public:
    engine::Button* m_playBtn = nullptr;
    engine::Button* m_closeBtn = nullptr;
    // One flag per streak step.
    std::vector<engine::GameObject*> m_qiziObjs;

    void Start() override;
    void OnOkEvent();
};

// On the start screen's "bg/DoreenGift".
class DorrenGiftStart : public engine::Component {
public:
    engine::Button* m_boxBtn = nullptr;
    engine::Button* m_infoBtn = nullptr;
    engine::Image* m_jingduImage = nullptr;
    // Per streak count 0-3.
    std::vector<std::string> m_boxSps;
    std::vector<std::string> m_jingduSps;

    void Start() override;
    void ShowGiftLayer();
};

// On the win screen: raises the streak for the level just won and shows it.
class DoreenPanel : public engine::Component {
public:
    engine::Text* text = nullptr;
    engine::GameObject* guangObj = nullptr;
    std::vector<engine::Image*> boxObjs;
    // The three boxes once earned.
    std::vector<std::string> boxSprites;

    void Start() override;

    // Whether the streak counts wins now: opened by an offer and the level at or past its level.
    static bool StreakActive();
};
