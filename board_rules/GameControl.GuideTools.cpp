// What a tool's tutorial needs of the tool bar: its button by index, arming a free tool, and giving
// the tutorial's use back to the wallet. These are the least that the tutorial needs on a board with
// a bare bar (the buttons in m_toolBtns, the info panel in m_toolPanel); the bar's own arming and
// badge refresh take their place where the bar has them.
#include "board/GameControl.h"
#include "core/SaveManager.h"

using engine::GameObject;

GameObject* GameControl::GuideToolButton(int index) {
    return index >= 0 && index <= 3 ? m_toolBtns[size_t(index)].Get() : nullptr;
}

void GameControl::GuideArmTool(int index) {
    if (index < 0 || index > 3) return;
    m_toolIndex = index;
    ToolSwitch = true;
    if (GameObject* layer = m_boardLayer.Get()) layer->SetActive(true);
    // The dice is fired from the panel's shuffle button.
    if (GameObject* panel = m_toolPanel.Get(); panel && index == 3) panel->SetActive(true);
}

void GameControl::GuideFreeToolUsed(int index) {
    if (index < 0 || index > 3) return;
    m_toolFree[size_t(index)] = false;
    if (GameObject* btn = GuideToolButton(index)) {
        if (GameObject* free = btn->Find("freebg")) free->SetActive(false);
        if (GameObject* badge = btn->Find("numbg")) badge->SetActive(true);
    }
    // The tap that fired the tool charges it: this one makes that use free.
    SaveManager::Instance().AddTool(index + 4, 1);
    m_toolNums[size_t(index)]++;
}
