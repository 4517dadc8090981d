// The five home pages and the tab bar: the snap after a swipe, the tabs following the pages and the
// pages following the tabs.
#include <gtest/gtest.h>

#include "HomeWorld.h"
#include "core/PageView.h"
#include "home/BottomCtrl.h"

namespace {

using engine::GameObject;

class Pages : public test::HomeWorld {
protected:
    void SetUp() override {
        Global::firstLogin = false;
        home = Home();
        ASSERT_TRUE(home);
        view = engine().Find("Canvas/PageView")->GetComponent<PageView>();
        scroll = view->GetComponent<engine::ScrollRect>();
        tabs = home->m_bottomPanel->GetComponent<BottomCtrl>();
        ASSERT_TRUE(view && scroll && tabs);
    }
    MainControl* home = nullptr;
    PageView* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    BottomCtrl* tabs = nullptr;
};

TEST_F(Pages, FivePagesStartOnTheHomePage) {
    EXPECT_EQ(view->posList, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    EXPECT_EQ(tabs->m_pageIndex, 2);
    EXPECT_TRUE(tabs->m_pageBtns[2]->gameObject()->GetChild(2)->activeSelf());
    EXPECT_FALSE(tabs->m_pageBtns[1]->gameObject()->GetChild(2)->activeSelf());
}

TEST_F(Pages, AReleaseSnapsToTheNearestPagePushedOnByTheSwipe) {
    struct Case {
        float sensitivity, start, end;
        int page;
    };
    const Case cases[] = {
        {1, 0.5f, 0.55f, 2},    // 0.6 is nearer page 2
        {2, 0.5f, 0.55f, 3},    // 0.65 is nearer page 3
        {2, 0.5f, 0.7f, 3},     // the push is held to half a page: 0.825
        {1, 0.5f, 0.5625f, 2},  // exactly 0.625, halfway: the lower page
        {1, 0.5f, 0.45f, 2},   {2, 0.5f, 0.44f, 1}, {2, 0.25f, 0.0f, 0},
        {2, 0.9f, 1.0f, 4},    {1, 0.1f, -0.2f, 0},
    };
    for (const Case& c : cases) {
        view->sensitivity = c.sensitivity;
        EXPECT_EQ(view->PageAfterDrag(c.start, c.end), c.page)
            << c.start << " -> " << c.end << " x" << c.sensitivity;
    }
}

TEST_F(Pages, ASwipeMovesThePageAndTheTabsFollow) {
    view->sensitivity = 1;
    // Half a screen to the left: the view moves a little over an eighth and snaps on to page 3.
    engine::UITest::Drag(engine::Vec2{600, 640}, engine::Vec2{240, 640}, 6);
    StepFrames(1);
    EXPECT_EQ(tabs->m_pageIndex, 3);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.75f);
    EXPECT_TRUE(tabs->m_pageBtns[3]->gameObject()->GetChild(2)->activeSelf());
    EXPECT_FALSE(tabs->m_pageBtns[2]->gameObject()->GetChild(2)->activeSelf());
}

TEST_F(Pages, ATabOrARefreshFromAnyScreenMovesThePages) {
    Tap(tabs->m_pageBtns[0]);
    EXPECT_EQ(tabs->m_pageIndex, 0);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_EQ(view->currentPage(), 0);
    EventManager::Instance().TriggerEvent(TypedTag::RefreshBtn, 3);
    StepSeconds(0.3f);
    EXPECT_EQ(tabs->m_pageIndex, 3);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.75f);
    // The selected tab again: nothing moves.
    int moves = 0;
    view->OnPageChanged.AddListener([&](int) { ++moves; });
    Tap(tabs->m_pageBtns[3]);
    StepSeconds(0.3f);
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(view->isSnapping());
}

TEST_F(Pages, TheShopDotFollowsRefreshDot) {
    GameObject* dot = tabs->m_pageBtns[0]->gameObject()->GetChild(1)->GetChild(0);
    EventManager::Instance().TriggerEvent(EventTag::RefreshDot, true);
    EXPECT_TRUE(dot->activeSelf());
    EventManager::Instance().TriggerEvent(EventTag::RefreshDot, false);
    EXPECT_FALSE(dot->activeSelf());
}

}  // namespace
