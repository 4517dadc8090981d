// Pointer events: raycast from the front-most target, bubbling, drags, and the widgets on top.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {

// Records every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The fields are copied while the event is being handled, so a log entry keeps the values of
    // its own moment whatever happens to the event object later.
    struct Ev {
        std::string kind;
        Vec2 pos, delta, press;
    };
    std::vector<Ev> log;
    // All six handlers end here, so the order of the log is the order of delivery.
    void Add(const char* k, PointerEventData& e) { log.push_back({k, e.position, e.delta, e.pressPosition}); }
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("end", e); }
    // Joins the kinds with single spaces, so a plain tap reads "down up click" and an empty log
    // gives an empty string. One string comparison then checks both which events came and their
    // order.
    std::string Kinds() const {
        std::string s;
        for (auto& e : log) s += (s.empty() ? "" : " ") + e.kind;
        return s;
    }
};

// Takes clicks only.
class Clicks : public Component, public IPointerClickHandler {
public:
    int n = 0;
    void OnPointerClick(PointerEventData&) override { ++n; }
};

using InputTest = uitest::UiTest;

// The panel and its inner box have no graphic, so only the icon can be hit in that branch. A click
// on it climbs past the inner box, which handles nothing, and stops at the panel.
TEST_F(InputTest, TapReachesTheFrontMostTargetAndBubblesToTheNearestHandler) {
    auto* back = Solid("back", nullptr, {0, 0}, {300, 300}, Color::white());
    auto* backClicks = back->gameObject()->AddComponent<Clicks>();
    auto* panel = Box("panel", nullptr, {0, 0}, {200, 200});
    auto* panelClicks = panel->AddComponent<Clicks>();
    auto* inner = Box("inner", panel, {0, 0}, {200, 200});
    Solid("icon", inner, {0, 0}, {100, 100}, Color::white());  // no handler of its own

    // The icon reaches 50 units to each side of the centre and the back image 150. A tap at x = 0
    // therefore lies over both, while one at x = 120 can only hit the back image.
    UITest::Tap(At({0, 0}));
    Step();
    EXPECT_EQ(panelClicks->n, 1);
    EXPECT_EQ(backClicks->n, 0);

    // Outside the icon but inside the back image: the panel has no graphic there.
    UITest::Tap(At({120, 0}));
    Step();
    EXPECT_EQ(panelClicks->n, 1);
    EXPECT_EQ(backClicks->n, 1);

    // This form finds its target by the path of object names from the canvas. The icon still has
    // no handler, so the click is counted by the panel.
    EXPECT_TRUE(UITest::Tap("Canvas/panel/inner/icon"));
    Step();
    EXPECT_EQ(panelClicks->n, 2);
}

TEST_F(InputTest, WhatLetsATapThrough) {
    struct Case {
        const char* name;
        void (*change)(Image* front);
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers. A new case
    // may work only on the front image it is given.
    const Case cases[] = {
        {"not a raycast target", [](Image* f) { f->raycastTarget = false; }},
        {"group does not block",
         [](Image* f) { f->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"inactive", [](Image* f) { f->gameObject()->SetActive(false); }},
        {"graphic switched off", [](Image* f) { f->SetEnabled(false); }},
    };
    // Each round taps twice on a fresh pair. The first tap proves that the front image blocks
    // before the change, so a pass cannot come from a front that never took clicks. After the
    // change the front must still have 1 click and the one behind exactly 1, which also shows that
    // the first tap did not leak through.
    for (const Case& c : cases) {
        auto* behind = Solid("behind", nullptr, {0, 0}, {200, 200}, Color::white());
        auto* behindClicks = behind->gameObject()->AddComponent<Clicks>();
        auto* front = Solid("front", nullptr, {0, 0}, {200, 200}, Color::white());
        auto* frontClicks = front->gameObject()->AddComponent<Clicks>();
        UITest::Tap(At({0, 0}));
        Step();
        EXPECT_EQ(frontClicks->n, 1) << c.name;
        c.change(front);
        UITest::Tap(At({0, 0}));
        Step();
        EXPECT_EQ(behindClicks->n, 1) << c.name;
        EXPECT_EQ(frontClicks->n, 1) << c.name;
        // Both objects go before the next round, or the old pair would stay stacked at the same
        // place and could take its taps.
        Destroy(behind->gameObject());
        Destroy(front->gameObject());
        Step();
    }
}

TEST_F(InputTest, DragReportsBeginMovesAndEndWithDeltas) {
    auto* img = Solid("area", nullptr, {0, 0}, {400, 400}, Color::white());
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    Vec2 from = At({-100, 0}), to = At({100, 50});
    UITest::Drag(from, to, 4);
    Step();
    // The first move (50, 12.5) passes the 10 pixel threshold: the drag begins there. The object that
    // takes the drag also took the press, so its click still comes (code that wants taps only, like
    // the board, tells them apart itself).
    EXPECT_EQ(rec->Kinds(), "down begin drag drag drag drag up click end");
    Vec2 sum;
    for (auto& e : rec->log) {
        // The press position must stay at the starting point in every event, up to the last one.
        EXPECT_EQ(e.press, from);
        // Begin is left out because it comes from the same move as the first drag. Four drags of
        // (50, 12.5) add up to (200, 50), the whole way, so the move that crossed the threshold is
        // not lost.
        if (e.kind == "drag") sum += e.delta;
    }
    EXPECT_EQ(sum, to - from);
    EXPECT_EQ(rec->log.back().pos, to);
}

TEST_F(InputTest, SmallMovementIsStillATap) {
    auto* img = Solid("area", nullptr, {0, 0}, {400, 400}, Color::white());
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    // Three moves of 2 add up to 6, under the 10 pixel threshold, so no drag begins and the click
    // survives.
    UITest::Drag(At({0, 0}), At({6, 0}), 3);
    Step();
    EXPECT_EQ(rec->Kinds(), "down up click");
}

TEST_F(InputTest, ButtonClicksOnlyWhenInteractable) {
    auto* img = Solid("btn", nullptr, {0, 0}, {200, 100}, Color::white());
    auto* b = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    UITest::Tap(At({0, 0}));
    Step();
    b->interactable = false;
    UITest::Tap(At({0, 0}));
    Step();
    // The button's own flag is switched back on so that the third tap tests the group alone. That
    // group sits on the canvas, above the button, and must still block it. Of the three taps only
    // the first may count.
    b->interactable = true;
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    UITest::Tap(At({0, 0}));
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ListenerOfADestroyedObjectIsSkippedAndRemovableByMethod) {
    struct Target : Component {
        int n = 0;
        void Hit() { ++n; }
    };
    auto* b = Solid("btn", nullptr, {0, 0}, {200, 100}, Color::white())->gameObject()->AddComponent<Button>();
    auto* holder = GameObject::Create("holder");
    auto* t = holder->AddComponent<Target>();
    b->onClick.AddListener(t, &Target::Hit);
    b->onClick.Invoke();
    EXPECT_EQ(t->n, 1);
    // Removal finds the entry by the same pair of object and method that was added. The count
    // staying at 1 after the next Invoke shows that it is gone.
    b->onClick.RemoveListener(t, &Target::Hit);
    b->onClick.Invoke();
    EXPECT_EQ(t->n, 1);
    b->onClick.AddListener(t, &Target::Hit);
    Destroy(holder);
    Step();
    b->onClick.Invoke();  // must not touch the destroyed target
    // The dead target's entry is skipped but stays in the list. The count would be 2 if the
    // earlier removal had left its entry behind. From here on t must not be read, since its object
    // is destroyed.
    EXPECT_EQ(b->onClick.listenerCount(), 1u);
}

// A vertical list of buttons: a drag scrolls the list and does not press the button it started on.
TEST_F(InputTest, ScrollViewTakesTheDragFromItsButtons) {
    auto* view = Solid("view", nullptr, {0, 0}, {300, 400}, Color::white());
    view->gameObject()->AddComponent<Mask>();
    auto* sr = view->gameObject()->AddComponent<ScrollRect>();
    sr->horizontal = false;
    // Without inertia, and with clamped movement, the content stops where the last move leaves it,
    // so the positions below can be checked as exact numbers.
    sr->inertia = false;
    sr->movementType = ScrollRect::MovementType::Clamped;
    auto* content = Box("content", view->gameObject(), {0, 0}, {300, 1000});
    // Anchors and pivot on the top edge make the anchored y 0 at the top of the list and growing
    // as it scrolls. The width stretches with the view, hence the size delta of 0 across. A height
    // of 1000 in a view of 400 leaves 600 to scroll.
    content->transform.SetAnchorMin({0, 1});
    content->transform.SetAnchorMax({1, 1});
    content->transform.SetPivot({0.5f, 1});
    content->transform.SetSizeDelta({0, 1000});
    content->transform.SetAnchoredPosition({0, 0});
    sr->SetContent(&content->transform);
    auto* vl = content->AddComponent<VerticalLayoutGroup>();
    vl->childForceExpandHeight = false;
    vl->childControlWidth = true;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        auto* it = Solid("item", content, {0, 0}, {300, 100}, Color::white());
        // The ten buttons share one counter, so a count of 0 after a drag means that none of them
        // was pressed.
        it->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    }
    Step();
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1);  // at the top

    // Six moves of 50: the list follows from the move that started the drag, so it scrolls 250.
    UITest::Drag(At({0, -100}), At({0, 200}), 6);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->transform.anchoredPosition().y, 250, 0.01f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1 - 250.0f / 600, 1e-4f);

    // Clamped: dragging far past the end stops at the bottom.
    UITest::Drag(At({0, -150}), At({0, 600}), 6);
    Step();
    // The first drag left 350 of the 600 to scroll. Moves of 125 go well beyond that, so y stops
    // at 600 and the position is 1 - 600 / 600 = 0. The pointer ends far above the view, whose top
    // is at 200, and the drag still counts.
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-4f);

    // Back at the top, the first item covers y from 100 to 200 in the view, which is where the tap
    // lands.
    sr->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->transform.anchoredPosition().y, 0, 0.01f);
    UITest::Tap(At({0, 150}));  // the first item
    Step();
    EXPECT_EQ(clicks, 1);
}

// A list inside a page view hands sideways drags to the page view, as the shop list does.
TEST_F(InputTest, DragCanBePassedToTheParentHandler) {
    // It handles drags but no presses, so press and drag go to different objects. Each of the
    // three stages has to be passed on, or the outer recorder would miss it.
    struct Inner : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
        void OnBeginDrag(PointerEventData& e) override {
            ExecuteEvents::PassToParent(gameObject(), e, PointerEvent::BeginDrag);
        }
        void OnDrag(PointerEventData& e) override {
            ExecuteEvents::PassToParent(gameObject(), e, PointerEvent::Drag);
        }
        void OnEndDrag(PointerEventData& e) override {
            ExecuteEvents::PassToParent(gameObject(), e, PointerEvent::EndDrag);
        }
    };
    auto* outer = Box("outer", nullptr, {0, 0}, {600, 600});
    auto* rec = outer->AddComponent<Recorder>();
    auto* list = Solid("list", outer, {0, 0}, {300, 300}, Color::white());
    list->gameObject()->AddComponent<Inner>();
    UITest::Drag(At({0, 0}), At({90, 0}), 3);
    Step();
    // The press went to the outer handler (the list has none); the drag took it away from there.
    EXPECT_EQ(rec->Kinds(), "down begin up drag drag drag end");
}

TEST_F(InputTest, InputFieldTakesTypedTextUpToItsLimit) {
    auto* box = Solid("field", nullptr, {0, 0}, {300, 60}, Color::white());
    auto* field = box->gameObject()->AddComponent<InputField>();
    auto* label = Box("text", box->gameObject(), {0, 0}, {300, 60})->AddComponent<Text>();
    label->raycastTarget = false;
    field->textComponent = label;
    field->characterLimit = 5;
    std::string ended;
    field->onEndEdit.AddListener([&](std::string s) { ended = s; });

    // If this text were kept, it would fill the field before the real typing starts. The tap needs
    // its Step before the field has focus.
    UITest::TypeText("ignored");  // not focused yet
    UITest::Tap(At({0, 0}));
    Step();
    EXPECT_TRUE(field->isFocused());
    // This is five characters in nine bytes and fills the limit exactly, so the "by" that follows
    // is dropped whole.
    UITest::TypeText("队长Bob");
    UITest::TypeText("by");
    Step();
    EXPECT_EQ(field->text(), "队长Bob");  // five characters, not five bytes
    // Both keys are handled in order within one Step: the last character goes first, then the
    // submit reports the shortened text and ends the focus.
    UITest::Key(TextInputEvent::Backspace);
    UITest::Key(TextInputEvent::Submit);
    Step();
    EXPECT_EQ(field->text(), "队长Bo");
    EXPECT_EQ(label->text, "队长Bo");
    EXPECT_EQ(ended, "队长Bo");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputTest, TogglesInAGroupKeepOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    for (int i = 0; i < 3; ++i) {
        // The centres are at x = -200, 0 and 200, so the taps at 200 hit the toggle with index 2.
        auto* t = Solid("t", nullptr, {-200.0f + i * 200, 0}, {100, 100}, Color::white())
                      ->gameObject()
                      ->AddComponent<Toggle>();
        t->SetGroup(group);
        ts.push_back(t);
    }
    ts[0]->SetIsOn(true);
    UITest::Tap(At({200, 0}));
    Step();
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_TRUE(ts[2]->isOn());
    UITest::Tap(At({200, 0}));  // the only one on stays on
    Step();
    EXPECT_TRUE(ts[2]->isOn());
}

TEST_F(InputTest, DropdownOpensPicksAndCloses) {
    auto* img = Solid("dd", nullptr, {0, 200}, {300, 60}, Color::white());
    auto* dd = img->gameObject()->AddComponent<Dropdown>();
    auto* caption = Box("label", img->gameObject(), {0, 0}, {300, 60})->AddComponent<Text>();
    caption->raycastTarget = false;
    dd->captionText = caption;
    dd->AddOptions({"English", "Deutsch", "中文"});
    // No option has the index -1, so a 2 later proves that the listener ran.
    int picked = -1;
    dd->onValueChanged.AddListener([&](int v) { picked = v; });
    Step();
    EXPECT_EQ(caption->text, "English");
    UITest::Tap(At({0, 200}));
    Step();
    ASSERT_TRUE(dd->isExpanded());
    // Options hang below the drop-down, 60 high each, after a 4 unit padding.
    UITest::Tap(At({0, 170 - 4 - 60 - 60 - 30}));
    Step(2);
    // The drop-down's lower edge is at 200 - 30 = 170, and the options start at 166. The third
    // covers 46 down to -14, and the tap at y = 16 is its middle, hence index 2.
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(caption->text, "中文");
    EXPECT_FALSE(dd->isExpanded());
}

TEST_F(InputTest, TouchStateFollowsThePress) {
    Solid("area", nullptr, {0, 0}, {400, 400}, Color::white());
    auto* es = EventSystem::current();
    // Press and release are queued with a Step between them, so each phase can be read in a frame
    // of its own. The ended touch can still be read in the frame of the release and is gone after
    // the next Step.
    es->QueuePointerDown(At({0, 0}));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, EventSystem::Touch::Began);
    es->QueuePointerUp(At({0, 0}));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, EventSystem::Touch::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
