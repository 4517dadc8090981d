/*
 * Queues dialogs so that they appear one after another. A dialog joins at the back in Start,
 * unless SetFirst has already put it in front. When it is destroyed it leaves the queue, the new
 * head is activated and an event tells the listeners.
 */
#include "core/UIManager.h"

#include <algorithm>
#include <string>

#include "core/ConfigRecords.h"
#include "core/DebugMgr.h"
#include "core/EventManager.h"
#include "core/EventTags.h"

using MyFramework::DebugMgr;

namespace {
// A dialog inside a subtree that is being destroyed (its scene unloading) is never shown again.
bool Going(const engine::GameObject* go) {
    for (const engine::GameObject* g = go; g; g = g->parent())
        if (g->IsDestroying()) return true;
    return false;
}
}  // namespace

UIInterface* UIManager::Head() const {
    return uIInterfaces.empty() ? nullptr : uIInterfaces.front().Get();
}

bool UIManager::Contains(const UIInterface* ui) const {
    return std::any_of(uIInterfaces.begin(), uIInterfaces.end(),
                       [ui](const engine::Ref<UIInterface>& r) { return r.Is(ui); });
}

void UIManager::AddUIList(UIInterface* ui) {
    if (!ui) return;
    if (!uIInterfaces.empty()) ui->gameObject()->SetActive(false);
    DebugMgr::Log("AddUIList Count" + std::to_string(uIInterfaces.size()));
    uIInterfaces.emplace_back(ui);
}

void UIManager::AddUIFirst(UIInterface* ui) {
    if (!ui) return;
    // The newcomer waits hidden even though it is now the head: with A on screen, adding B gives
    // B, A, and B appears once A is removed.
    if (!uIInterfaces.empty()) ui->gameObject()->SetActive(false);
    uIInterfaces.insert(uIInterfaces.begin(), engine::Ref<UIInterface>(ui));
}

bool UIManager::Remove(UIInterface* ui) {
    auto it = std::find_if(uIInterfaces.begin(), uIInterfaces.end(),
                           [ui](const engine::Ref<UIInterface>& r) { return r.Is(ui); });
    if (it == uIInterfaces.end()) return false;
    DebugMgr::Log("RemoveUIList Count " + std::to_string(uIInterfaces.size()));
    uIInterfaces.erase(it);
    return true;
}

void UIManager::RemoveUIList(UIInterface* ui) {
    Remove(ui);
    // Markers whose dialogs went without telling (a torn-down engine) are dropped here.
    std::erase_if(uIInterfaces, [](const engine::Ref<UIInterface>& r) { return !r.Alive(); });
    if (UIInterface* head = Head(); head && !Going(head->gameObject())) head->gameObject()->SetActive(true);
    EventManager::Instance().TriggerEvent(TypedTag::ui_pop_event, PopUIData::Condistion::keep);
}

void UIManager::RemoveUIListNoNotice(UIInterface* ui) {
    // The next dialog is not shown and no event is sent.
    Remove(ui);
}

void UIManager::RemoveAll() {
    uIInterfaces.clear();
}

void UIInterface::SetFirst() {
    UIManager::Instance().AddUIFirst(this);
    // Tells Start that the dialog is queued already, so it is not added a second time at the back.
    isAddUI = true;
}

void UIInterface::Start() {
    if (!isAddUI) UIManager::Instance().AddUIList(this);
}

void UIInterface::OnDestroy() {
    UIManager::Instance().RemoveUIList(this);
}
