// A vertical list inside the horizontal page view: who takes a drag, and where the page view snaps
// when a drag ends.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetWorld.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/PageView.h"
#include "core/ShopScroll.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Stands in for the page view beside the outer scroll view: counts the drag calls it is handed.
class RecordingPageView : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
public:
    // Placed on the same object as the outer scroll view, so it receives the drag calls that the
    // list hands to that object.
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

class RefreshBtnListener : public Component {
public:
    std::vector<int> pages;
    // A payload that holds no int is stored as -1, which is no page, so it would show up in the
    // comparison.
    void OnRefresh(const EventPayload& p) { pages.push_back(PayloadAs<int>(p, -1)); }
};

// Three pages of 720 side by side; the first holds a list taller than its view.
class Pages : public test::WidgetWorld {
protected:
    // Builds the page view with the list inside its first page. The list is not linked to the page
    // view here: tests that want drags handed over call SetAnotherScroll first.
    Pages() {
        GameObject* view = GameObject::CreateUI("PageView", canvas);
        view->transform.SetSizeDelta({720, 1280});
        outer = view->AddComponent<ScrollRect>();
        outer->vertical = false;
        // Without inertia the content does not glide on after release, so positions compared after
        // a drag come from the drag itself.
        outer->inertia = false;
        GameObject* pages = GameObject::CreateUI("pages", view);
        // Anchored and pivoted at the left edge, so x = 0 shows the first page and x = -720 the
        // second.
        pages->transform.SetAnchorMin({0, 0.5f});
        pages->transform.SetAnchorMax({0, 0.5f});
        pages->transform.SetPivot({0, 0.5f});
        pages->transform.SetSizeDelta({3 * 720, 1280});
        pages->transform.SetAnchoredPosition({0, 0});
        outer->SetContent(&pages->transform);
        GameObject* first = nullptr;
        for (int i = 0; i < 3; ++i) {
            GameObject* page = GameObject::CreateUI("page" + std::to_string(i), pages);
            page->transform.SetSizeDelta({720, 1280});
            // Offsets count from the middle of the 2160-wide strip: -720, 0 and 720 for the three
            // pages.
            page->transform.SetAnchoredPosition({float(i - 1) * 720, 0});
            if (!first) first = page;
        }
        GameObject* list = GameObject::CreateUI("list", first);
        list->transform.SetSizeDelta({600, 1000});
        // Gives the pointer something to hit; the list has no other graphic.
        list->AddComponent<Image>()->raycastTarget = true;
        inner = list->AddComponent<ScrollRect>();
        inner->horizontal = false;
        inner->inertia = false;
        GameObject* items = GameObject::CreateUI("items", list);
        // Hangs from the top edge, so y = 0 is the top of the list, with 3000 - 1000 = 2000 left
        // to scroll.
        items->transform.SetAnchorMin({0.5f, 1});
        items->transform.SetAnchorMax({0.5f, 1});
        items->transform.SetPivot({0.5f, 1});
        items->transform.SetSizeDelta({600, 3000});
        items->transform.SetAnchoredPosition({0, 0});
        inner->SetContent(&items->transform);
        shop = list->AddComponent<ShopScroll>();
        StepFrames(1);
    }
    Vec2 OuterContent() const { return outer->content()->anchoredPosition(); }
    Vec2 InnerContent() const { return inner->content()->anchoredPosition(); }
    ScrollRect* outer = nullptr;
    ScrollRect* inner = nullptr;
    ShopScroll* shop = nullptr;
};

struct DragCase {
    Vec2 offset;  // in five even steps
    bool pageViewTakes;
};

TEST_F(Pages, TheFirstMovementDecidesWhoTakesTheDrag) {
    auto* recorder = outer->gameObject()->AddComponent<RecordingPageView>();
    shop->SetAnotherScroll(outer);
    // The page view takes a drag only when it goes further sideways than up or down: 200 across
    // and 190 up is about 46 degrees from vertical and goes to the page view, while 190 across and
    // 200 up is about 44 and stays with the list.
    const DragCase cases[] = {
        {{0, 200}, false},     {{0, -200}, false},  {{200, 0}, true},    {{-200, 0}, true},
        {{200, 190}, true},    {{-200, 190}, true}, {{200, -190}, true}, {{190, 200}, false},
        {{200, 200}, false},   // exactly 45 degrees from up stays with the list
        {{200, -200}, false},  // exactly 135 degrees
        {{-200, -200}, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        // One recorder serves all cases, so its counts start over each time.
        recorder->begins = recorder->drags = recorder->ends = 0;
        Vec2 outerBefore = OuterContent(), innerBefore = InnerContent();
        UITest::Drag(At({0, 0}), At(c.offset), 5);
        StepFrames(1);
        // Begin and end reach the page view once whoever wins; only the drag calls between them
        // depend on the direction.
        EXPECT_EQ(recorder->begins, 1);
        EXPECT_EQ(recorder->ends, 1);
        EXPECT_EQ(recorder->drags > 0, c.pageViewTakes);
        EXPECT_EQ(OuterContent().x != outerBefore.x, c.pageViewTakes);
        if (!c.pageViewTakes) {
            EXPECT_NE(InnerContent().y, innerBefore.y);
        }
        // Between drags both views are on again and the next drag is undecided.
        EXPECT_TRUE(outer->enabled());
        EXPECT_TRUE(inner->enabled());
        EXPECT_EQ(shop->srollingDir, 0);
        // Puts both contents back so that each case starts from the same position.
        outer->content()->SetAnchoredPosition({0, 0});
        inner->content()->SetAnchoredPosition({0, 0});
        StepSeconds(0.5f);
    }
}

TEST_F(Pages, WithoutAPageViewTheListScrollsAlone) {
    auto* recorder = outer->gameObject()->AddComponent<RecordingPageView>();
    // A sideways drag would go to the page view if the two were linked. Here nothing is passed on,
    // although the list lies inside it.
    UITest::Drag(At({0, 0}), At({200, 0}), 5);
    StepFrames(1);
    EXPECT_EQ(recorder->begins + recorder->drags + recorder->ends, 0);
    EXPECT_EQ(OuterContent().x, 0);
}

// Positions are normalized, with 0 for the first page, 0.5 for the second and 1 for the third.
struct SnapCase {
    float start, end;
    int page;
};

TEST_F(Pages, APageViewDragEndsOnTheNearestPagePushedOnByTheDrag) {
    auto* view = outer->gameObject()->AddComponent<PageView>();
    // The cases fit a target of end + (end - start) * 0.5, then the nearest page. From 0 to 0.2
    // gives 0.3, nearer to 0.5 than to 0, so page 1; from 0 to 0.1 gives 0.15 and falls back to
    // page 0.
    view->sensitivity = 0.5f;
    ASSERT_EQ(view->pageCount(), 3);
    const SnapCase cases[] = {
        {0, 0.1f, 0},     {0, 0.2f, 1}, {0.5f, 0.45f, 1}, {0.5f, 0.3f, 0},   {0, 0.9f, 2},
        {0, 1, 2},        {1, 0.8f, 1}, {1, 0.95f, 2},    {0.25f, 0.25f, 0},  // equally near: the first
        {0.9f, 0.74f, 1},
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(view->PageAfterDrag(c.start, c.end), c.page) << c.start << " -> " << c.end;

    // A real drag, handed on by the list: it snaps to the page, tells the listener and the tab bar.
    auto* listener = GameObject::Create("tabs")->AddComponent<RefreshBtnListener>();
    EventManager::Instance().AddEventListener(EventTag::RefreshBtn, listener, &RefreshBtnListener::OnRefresh);
    std::vector<int> changed;
    view->OnPageChanged.AddListener([&](int p) { changed.push_back(p); });
    shop->SetAnotherScroll(outer);
    // Moves at most 350 of the 1440 the strip can scroll, about 0.24. That alone is nearer to the
    // first page; the push from the drag carries it to the second.
    UITest::Drag(At({100, 0}), At({-250, 0}), 5);  // about half a page to the left
    StepFrames(1);
    // Both are told once, and already while the view is still moving; it comes to rest at 0.5
    // within the following second.
    EXPECT_EQ(listener->pages, std::vector<int>{1});
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_TRUE(view->isSnapping());
    StepSeconds(1);
    EXPECT_FALSE(view->isSnapping());
    EXPECT_NEAR(outer->horizontalNormalizedPosition(), 0.5f, 1e-3);
}

}  // namespace
