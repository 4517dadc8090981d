// What a tool's tutorial needs of the tool bar: its button by index, arming the free tool, and giving
// the tutorial's use back to the wallet.
#include "board/GameControl.h"
#include "board/ToolPanel.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;

GameObject* GameControl::GuideToolButton(int index) {
    return ToolButton(index);
}

void GameControl::GuideArmTool(int index) {
    if (index < 0 || index > 3) return;
    m_toolIndex = index;
    ToolSwitch = true;
    if (GameObject* layer = m_boardLayer.Get()) layer->SetActive(true);
    if (index != 3) return;
    // The dice is fired from the panel's shuffle button, and only from there while the step is on.
    ShowPanel(3);
    if (ToolPanel* panel = m_toolPanel ? m_toolPanel->GetComponent<ToolPanel>() : nullptr)
        panel->clickEnabled = false;
    if (GameObject* btn = ToolButton(3))
        if (auto* b = btn->GetComponent<engine::Button>()) b->interactable = false;
}

void GameControl::GuideFreeToolUsed(int index) {
    if (index < 0 || index > 3) return;
    // The tap that fires the tool charges it: the use granted here makes that one free.
    SetToolNoFree(index);
    GrantFreeToolUse(index);
    if (index != 3) return;
    if (ToolPanel* panel = m_toolPanel ? m_toolPanel->GetComponent<ToolPanel>() : nullptr)
        panel->clickEnabled = true;
    if (GameObject* btn = ToolButton(3))
        if (auto* b = btn->GetComponent<engine::Button>()) b->interactable = true;
}
