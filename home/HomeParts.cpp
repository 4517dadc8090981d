/*
 * Runs the clicks, captions and tips of the home page's small widgets. Button handlers are hooked
 * up in Start and open their screens under Global::UIRoot, while tutorial tips go under
 * Global::UIRoot2, so both roots must be set before use. BookPanel and MainGuide keep state
 * between calls: an end action that is used up once, and the tip now on screen.
 */
#include "home/HomeParts.h"

#include "core/AudioManger.h"
#include "core/ConfigRecords.h"
#include "core/DebugMgr.h"
#include "core/Global.h"
#include "core/GuideCtrl.h"
#include "core/WidgetTemplates.h"
#include "engine/Resources.h"
#include "engine/Timers.h"

using namespace engine;

void DecorBtn::Start() {
    if (decorBtn) decorBtn->onClick.AddListener(this, &DecorBtn::ShowDecorLayer);
}

void DecorBtn::UpdateProgress(bool) {
    ++updates;
    if (progressText) progressText->text = isCompleted ? "Done" : "Decorate";
}

void DecorBtn::ShowDecorLayer() {
    AudioManger::getInstance().PlayButtonSound();
    Resources::Instantiate(isCompleted ? "decor/DecorFinish" : "decor/DecorLayer", Global::UIRoot.Get());
}

// The total and its text change at once and only the end action waits, so m_endAction has to be
// set before the 0.8 s are over.
void BookPanel::SetScore(int add) {
    score += add;
    if (scoreText) scoreText->text = std::to_string(score);
    MyFramework::DebugMgr::Log("book panel: +" + std::to_string(add));
    // The count-in of the real panel takes about a second; its end hands the sequence back.
    Invoke([this] { End(); }, 0.8f);
}

void BookPanel::End() {
    // Emptied before the call, so the action can set a new m_endAction without it being wiped, and
    // a second End finds nothing to run.
    auto action = std::move(m_endAction);
    m_endAction = nullptr;
    if (action) action();
}

void MainGuide::ShowDecorGrade(std::function<void()>, GameObject* node) {
    // The first call sees 0 and goes on; later ones see 1 or more and return.
    if (shownDecor++ > 0) return;
    Show("Decorate your home with the potions you win!", node);
}

void MainGuide::ShowBattleGrade(std::function<void()>, GameObject* node) {
    if (shownBattle++ > 0) return;
    Show("Battle levels: knock the castle down!", node);
}

void MainGuide::Show(const std::string& fallback, GameObject* node) {
    HideGuide();
    GameObject* tip = Resources::Instantiate(WidgetTemplates::GuideMaskPanel, Global::UIRoot2.Get());
    auto* ctrl = tip ? tip->GetComponent<GuideCtrl>() : nullptr;
    if (!ctrl) return;
    gradeTip = tip;
    ctrl->SetTxt(fallback, [this] { HideGuide(); });
    ctrl->Show(true, {0, 150, 0});
    if (node) {
        // Just above the button, pointing down at it.
        ctrl->SetJiantou(node->transform.TransformPoint({0, 110, 0}));
        ctrl->SetJiantouRotation({0, 0, 180});
    }
    MyFramework::DebugMgr::Log("home tutorial shown");
}

void MainGuide::HideGuide() {
    // Reached from the tip's own tap and from the next Show, so a tip already being destroyed is
    // left alone.
    if (GameObject* g = gradeTip.Get(); g && !g->IsDestroying()) Destroy(g);
    gradeTip = nullptr;
}

void OfferBtn::Start() {
    if (auto* b = GetComponent<Button>()) b->onClick.AddListener(this, &OfferBtn::OnClick);
}

void OfferBtn::OnClick() {
    AudioManger::getInstance().PlayButtonSound();
    if (!popPath.empty()) Resources::Instantiate(popPath, Global::UIRoot.Get());
}
