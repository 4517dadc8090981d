#pragma once
// The tab bar at the bottom of the home screen: five tabs, one per page of the page view, the
// selected one wider with its icon raised. A tab tap (or "RefreshBtn" from any screen) selects a tab
// and asks the page view to move there ("PageToView"); "RefreshDot" shows or hides the dot on the
// shop tab.
#include <array>

#include "core/EventManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Widgets.h"

class BottomCtrl : public engine::Component {
public:
    static constexpr int pageCount = 5;
    // Each tab: child 0 the highlight, 1 the icon (its first child the dot), 2 shown while selected.
    std::array<engine::Button*, pageCount> m_pageBtns{};
    int m_pageIndex = 2;

    void Start() override;
    void OnDestroy() override;
    void OnPageItemClick(int index);
    void OnRefreshBtn(const EventPayload& payload);
    void OnRefreshDot(const EventPayload& payload);

private:
    bool subscribed_ = false;
};
