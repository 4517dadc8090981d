/*
 * Turns tab taps and RefreshBtn events into one call, OnPageItemClick, which folds the old tab,
 * unfolds the new one and sends PageToView. m_pageIndex carries the selection between calls, so
 * the scene must build that tab already unfolded. Start subscribes to both events and OnDestroy
 * takes them off again.
 */
#include "home/BottomCtrl.h"

#include "core/EventTags.h"
#include "engine/Tween.h"

using namespace engine;

namespace {
// Null for an empty tab slot or a tab with too few children (i = 2 needs three), so callers skip
// that part.
GameObject* Part(Button* tab, int i) {
    GameObject* g = tab ? tab->gameObject() : nullptr;
    return g && g->childCount() > i ? g->GetChild(i) : nullptr;
}
}  // namespace

void BottomCtrl::Start() {
    for (int i = 0; i < pageCount; ++i)
        if (Button* b = m_pageBtns[i]) b->onClick.AddListener([this, i] { OnPageItemClick(i); });
    EventManager::Instance().AddEventListener(EventTag::RefreshBtn, this, &BottomCtrl::OnRefreshBtn);
    EventManager::Instance().AddEventListener(EventTag::RefreshDot, this, &BottomCtrl::OnRefreshDot);
    subscribed_ = true;
}

void BottomCtrl::OnDestroy() {
    // Destroyed before Start ran: nothing was registered, so there is nothing to remove.
    if (!subscribed_) return;
    EventManager::Instance().RemoveEventListener(EventTag::RefreshBtn, this, &BottomCtrl::OnRefreshBtn);
    EventManager::Instance().RemoveEventListener(EventTag::RefreshDot, this, &BottomCtrl::OnRefreshDot);
}

void BottomCtrl::OnRefreshBtn(const EventPayload& payload) {
    // A payload that holds no int becomes -1, which the range check drops.
    const int index = PayloadAs<int>(payload, -1);
    if (index >= 0 && index < pageCount) OnPageItemClick(index);
}

void BottomCtrl::OnRefreshDot(const EventPayload& payload) {
    GameObject* icon = Part(m_pageBtns[0], 1);
    if (icon && icon->childCount() > 0) icon->GetChild(0)->SetActive(PayloadAs<bool>(payload, false));
}

void BottomCtrl::OnPageItemClick(int index) {
    if (index == m_pageIndex || index < 0 || index >= pageCount) return;
    if (Button* old = m_pageBtns[m_pageIndex]) {
        DOSizeDelta(old->gameObject(), {130, 119}, 0.15f);
        if (GameObject* extra = Part(old, 2)) extra->SetActive(false);
        if (GameObject* icon = Part(old, 1)) {
            icon->transform.SetLocalScale({0.8f, 0.8f, 0.8f});
            DOLocalMoveY(icon, 0, 0.1f);
        }
        if (GameObject* light = Part(old, 0)) {
            light->transform.SetSizeDelta({130, 119});
            light->SetActive(false);
        }
    }
    if (Button* now = m_pageBtns[index]) {
        DOSizeDelta(now->gameObject(), {180, 119}, 0.15f);
        if (GameObject* extra = Part(now, 2)) extra->SetActive(true);
        if (GameObject* icon = Part(now, 1)) {
            // A pop: up to 1.2 in 0.1 s, then, delayed by that same 0.1 s, back to 1.0.
            DOScale(icon, 1.2f, 0.1f);
            DOScale(icon, 1.0f, 0.1f).SetDelay(0.1f);
            DOLocalMoveY(icon, 40, 0.15f);
        }
        if (GameObject* light = Part(now, 0)) {
            light->SetActive(true);
            DOSizeDelta(light, {193.5f, 175}, 0.15f);
        }
    }
    // Stored before the event goes out, so a listener that asks for this tab again meets the early
    // return above.
    m_pageIndex = index;
    EventManager::Instance().TriggerEvent(EventTag::PageToView, index);
}
