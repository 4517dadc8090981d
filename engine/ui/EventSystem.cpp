/*
 * Turns queued pointer and text events into calls on UI components, and keeps the press, drag,
 * focus and touch state that Input reads. A pre-update hook runs ProcessFrame, which brings the
 * canvases up to date and then replays the queue through Down, Move and Up. These raycast against
 * the draw list and dispatch through ExecuteEvents, which climbs from the hit object to the
 * nearest handler. One press is tracked at a time, and its targets are held as refs because
 * handlers may destroy objects between events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Widgets.h"

namespace engine {

// ------------------------------------------------------------ dispatch

namespace {
// The handler interfaces are not related to Component, so the dynamic_cast crosses over to the
// interface if the concrete class also derives from it.
template <class I>
bool Send(Component* c, PointerEventData& e, void (I::*fn)(PointerEventData&)) {
    auto* h = dynamic_cast<I*>(c);
    if (!h) return false;
    (h->*fn)(e);
    return true;
}

bool Handles(Component* c, PointerEvent ev) {
    switch (ev) {
        case PointerEvent::Down:
            return dynamic_cast<IPointerDownHandler*>(c);
        case PointerEvent::Up:
            return dynamic_cast<IPointerUpHandler*>(c);
        case PointerEvent::Click:
            return dynamic_cast<IPointerClickHandler*>(c);
        case PointerEvent::InitializePotentialDrag:
            return dynamic_cast<IInitializePotentialDragHandler*>(c);
        case PointerEvent::BeginDrag:
            return dynamic_cast<IBeginDragHandler*>(c);
        case PointerEvent::Drag:
            return dynamic_cast<IDragHandler*>(c);
        case PointerEvent::EndDrag:
            return dynamic_cast<IEndDragHandler*>(c);
    }
    return false;
}

// Execute checks this twice: when it gathers handlers and again just before each call.
bool Live(Component* c) {
    return !c->IsDestroying() && c->isActiveAndEnabled();
}

bool HasHandler(GameObject* go, PointerEvent ev) {
    for (auto& c : go->components())
        if (Live(c.get()) && Handles(c.get(), ev)) return true;
    return false;
}
}  // namespace

// An object that is being destroyed is skipped, but the climb goes on through its parents.
GameObject* ExecuteEvents::GetEventHandler(GameObject* from, PointerEvent ev) {
    for (GameObject* g = from; g; g = g->parent())
        if (!g->IsDestroying() && HasHandler(g, ev)) return g;
    return nullptr;
}

bool ExecuteEvents::Execute(GameObject* target, PointerEventData& e, PointerEvent ev) {
    if (!target || target->IsDestroying()) return false;
    // Handlers may add or remove components; take them first.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (Live(c.get()) && Handles(c.get(), ev)) handlers.emplace_back(c.get());
    // An earlier handler may have destroyed or disabled a later one, so each ref is resolved and
    // checked again before its call.
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !Live(c)) continue;
        switch (ev) {
            case PointerEvent::Down:
                Send(c, e, &IPointerDownHandler::OnPointerDown);
                break;
            case PointerEvent::Up:
                Send(c, e, &IPointerUpHandler::OnPointerUp);
                break;
            case PointerEvent::Click:
                Send(c, e, &IPointerClickHandler::OnPointerClick);
                break;
            case PointerEvent::InitializePotentialDrag:
                Send(c, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
                break;
            case PointerEvent::BeginDrag:
                Send(c, e, &IBeginDragHandler::OnBeginDrag);
                break;
            case PointerEvent::Drag:
                Send(c, e, &IDragHandler::OnDrag);
                break;
            case PointerEvent::EndDrag:
                Send(c, e, &IEndDragHandler::OnEndDrag);
                break;
        }
    }
    // Reports that handlers were found, even if they were gone or disabled by the time their turn
    // came.
    return !handlers.empty();
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* from, PointerEventData& e, PointerEvent ev) {
    GameObject* target = GetEventHandler(from, ev);
    if (target) Execute(target, e, ev);
    return target;
}

GameObject* ExecuteEvents::PassToParent(GameObject* from, PointerEventData& e, PointerEvent ev) {
    return from && from->parent() ? ExecuteHierarchy(from->parent(), e, ev) : nullptr;
}

// ------------------------------------------------------------ event system

namespace {
// The ref outlives any one engine. When it no longer resolves, current() makes a new event system.
Ref<EventSystem>& CurrentRef() {
    static Ref<EventSystem> ref;
    return ref;
}
}  // namespace

// Creates the system on demand, so even a plain read such as Input::touchCount can add the object.
// Without an engine it returns null.
EventSystem* EventSystem::current() {
    if (auto* es = CurrentRef().Get()) return es;
    if (!Engine::CurrentOrNull()) return nullptr;
    GameObject* go = GameObject::Create("EventSystem");
    DontDestroyOnLoad(go);
    auto* es = go->AddComponent<EventSystem>();
    CurrentRef() = es;
    return es;
}

void EventSystem::Awake() {
    hook_ = Engine::Current().AddPreUpdateHook([this] { ProcessFrame(); });
    // EndOfFrameLoop's wait and step, as a plain wait: it runs every frame, and a coroutine's resume
    // costs more than the step's own check of the canvases.
    if (IsDestroying() || !gameObject()->activeInHierarchy()) {
        Log::Warning("StartCoroutine: " + gameObject()->Path() + " is inactive; the routine does not run");
        return;
    }
    // The step queues its own next wait before returning, which keeps it running at the end of
    // each frame.
    Engine::Current().routines().StartPlain(this, WaitKind::EndOfFrame, 0, [](RoutineEntry& e) {
        UpdateCanvases();
        RoutineScheduler::WaitAgain(e, WaitKind::EndOfFrame, 0);
        return true;
    });
}

// The hook's lambda captures this, so it must be removed before the component goes away.
void EventSystem::OnDestroy() {
    if (auto* eng = Engine::CurrentOrNull(); eng && hook_) eng->RemovePreUpdateHook(hook_);
    hook_ = 0;
}

Routine EventSystem::EndOfFrameLoop() {
    for (;;) {
        co_await WaitForEndOfFrame();
        UpdateCanvases();
    }
}

void EventSystem::QueuePointerDown(Vec2 pos, int id) {
    queue_.push_back({Queued::Down, pos, id, {}});
}
void EventSystem::QueuePointerMove(Vec2 pos, int id) {
    queue_.push_back({Queued::Move, pos, id, {}});
}
void EventSystem::QueuePointerUp(Vec2 pos, int id) {
    queue_.push_back({Queued::Up, pos, id, {}});
}
void EventSystem::QueueText(TextInputEvent e) {
    queue_.push_back({Queued::TextIn, {}, 0, std::move(e)});
}

// Walks the draw list from its end, so the graphic drawn last is tested first. The clip is
// compared in screen pixels, while the graphic's own shape is tested with the world point.
std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<GameObject*> hits;
    auto list = CollectDrawList();
    Vec3 world = Camera::ScreenToWorldPoint(screen);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts || !g->isActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (g->ContainsWorldPoint(world)) hits.push_back(g->gameObject());
    }
    return hits;
}

GameObject* EventSystem::RaycastTarget(Vec2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

InputField* EventSystem::focusedInput() const {
    return dynamic_cast<InputField*>(focus_.Get());
}

// The new focus is stored before EndEdit runs, so code called from there already sees it. Setting
// the same field again does nothing, which avoids a needless EndEdit and callback.
void EventSystem::SetFocus(InputField* field) {
    InputField* old = focusedInput();
    if (old == field) return;
    focus_ = field;
    if (old) old->EndEdit();
    if (onTextInputWanted) onTextInputWanted(field != nullptr);
}

void EventSystem::ProcessFrame() {
    UpdateCanvasesIfTreeChanged();
    downThisFrame_ = upThisFrame_ = false;
    Vec2 before = lastPos_;
    bool wasPressed = pressed_;
    // Moving the queue out (or making an empty one) allocates: only done when something was queued.
    if (!queue_.empty()) {
        // The queue is emptied before dispatch, so events queued by a handler wait for the next
        // frame and cannot prolong this loop.
        auto q = std::move(queue_);
        queue_.clear();
        for (auto& ev : q) {
            switch (ev.kind) {
                case Queued::Down:
                    Down(ev.pos);
                    break;
                case Queued::Move:
                    Move(ev.pos);
                    break;
                case Queued::Up:
                    Up(ev.pos);
                    break;
                case Queued::TextIn:
                    if (auto* f = focusedInput()) f->ProcessText(ev.text);
                    break;
            }
        }
    }
    // Holds at most one touch, rebuilt from the net result of the frame. Ended is tested first, so
    // a press and release within one frame reports Ended and not Began.
    touches_.clear();
    if (pressed_ || upThisFrame_ || downThisFrame_) {
        Touch t;
        t.position = lastPos_;
        // The delta covers the whole frame, not the last event: held at (100, 100) and moved by
        // two events to (110, 100), it is (10, 0). A press that began this frame reports zero.
        t.deltaPosition = wasPressed ? lastPos_ - before : Vec2{};
        if (upThisFrame_)
            t.phase = Touch::Ended;
        else if (downThisFrame_)
            t.phase = Touch::Began;
        else
            t.phase = t.deltaPosition == Vec2{} ? Touch::Stationary : Touch::Moved;
        touches_.push_back(t);
    }
}

void EventSystem::Down(Vec2 pos) {
    // A second press without a release first ends the current one at its last position, so its
    // handlers still get their up and end-drag events.
    if (pressed_) Up(lastPos_);
    press_ = PointerEventData{};
    press_.position = press_.pressPosition = pos;
    press_.eligibleForClick = true;
    press_.clickCount = 1;
    pressed_ = true;
    downThisFrame_ = true;
    lastPos_ = pos;
    GameObject* hit = RaycastTarget(pos);
    press_.pointerCurrentRaycast = press_.pointerPressRaycast = hit;
    if (auto* f = focusedInput()) {
        bool inside = false;
        // The hit may be a child of the field, so its parents are searched too. A press elsewhere,
        // or on nothing, drops the focus before any down handler runs.
        for (GameObject* g = hit; g; g = g->parent())
            if (g == f->gameObject()) inside = true;
        if (!inside) SetFocus(nullptr);
    }
    if (!hit) return;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, press_, PointerEvent::Down);
    // An object that handles only clicks has no down handler to claim the press, so the nearest
    // click handler is recorded instead. Up needs this to match the click against.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler(hit, PointerEvent::Click);
    press_.pointerPress = pressed;
    pressRef_ = pressed;
    // The drag target is found separately from the press target: pressing a button inside a list
    // can give the press to the button and the drag to the list.
    GameObject* drag = ExecuteEvents::GetEventHandler(hit, PointerEvent::Drag);
    press_.pointerDrag = drag;
    dragRef_ = drag;
    if (drag) ExecuteEvents::Execute(drag, press_, PointerEvent::InitializePotentialDrag);
}

void EventSystem::Move(Vec2 pos) {
    if (!pressed_) {
        lastPos_ = pos;
        return;
    }
    // Taken before lastPos_ is overwritten, otherwise the delta would be zero.
    press_.delta = pos - lastPos_;
    press_.position = pos;
    lastPos_ = pos;
    press_.pointerCurrentRaycast = RaycastTarget(pos);
    // The raw pointers in press_ are refreshed from the refs, as a handler may have destroyed the
    // objects since the last event.
    press_.pointerPress = pressRef_.Get();
    press_.pointerDrag = dragRef_.Get();
    // Distance is measured from where the press began, so slow movement adds up. With the
    // threshold at 10, a press at (100, 100) starts dragging at (106, 108), which is exactly 10
    // away.
    if (press_.pointerDrag && !press_.dragging &&
        Vec2::Distance(press_.pressPosition, pos) >= pixelDragThreshold) {
        ExecuteEvents::Execute(press_.pointerDrag, press_, PointerEvent::BeginDrag);
        press_.dragging = true;
        if (press_.pointerPress != press_.pointerDrag) {
            // A drag that starts on a button is not a tap on it.
            if (press_.pointerPress) ExecuteEvents::Execute(press_.pointerPress, press_, PointerEvent::Up);
            press_.eligibleForClick = false;
            press_.pointerPress = nullptr;
            pressRef_ = nullptr;
        }
    }
    // Resolved again because the begin-drag or up handlers may have destroyed the target. The move
    // that starts a drag also delivers the first drag event.
    press_.pointerDrag = dragRef_.Get();
    if (press_.dragging && press_.pointerDrag)
        ExecuteEvents::Execute(press_.pointerDrag, press_, PointerEvent::Drag);
}

void EventSystem::Up(Vec2 pos) {
    if (!pressed_) return;
    // Plays the last stretch as a move first, so a release far from the press can still start a
    // drag and is then not taken for a tap.
    if (pos != lastPos_) Move(pos);
    press_.delta = {0, 0};
    press_.position = pos;
    press_.pointerCurrentRaycast = RaycastTarget(pos);
    press_.pointerPress = pressRef_.Get();
    press_.pointerDrag = dragRef_.Get();
    if (GameObject* p = press_.pointerPress) {
        ExecuteEvents::Execute(p, press_, PointerEvent::Up);
        // A click needs the release to lead to the same object as the press. Releasing over a
        // different button finds that button's handler, which differs from p, so no click is sent.
        GameObject* clickTarget =
            ExecuteEvents::GetEventHandler(press_.pointerCurrentRaycast, PointerEvent::Click);
        if (press_.eligibleForClick && clickTarget == p && !p->IsDestroying())
            ExecuteEvents::Execute(p, press_, PointerEvent::Click);
    }
    press_.pointerDrag = dragRef_.Get();
    if (press_.dragging && press_.pointerDrag)
        ExecuteEvents::Execute(press_.pointerDrag, press_, PointerEvent::EndDrag);
    // Cleared only after the handlers have run, so during up, click and end-drag pointerDown()
    // still reports true.
    pressed_ = false;
    upThisFrame_ = true;
    press_.dragging = false;
    pressRef_ = nullptr;
    dragRef_ = nullptr;
}

// ------------------------------------------------------------ Input

namespace Input {
int touchCount() {
    auto* es = EventSystem::current();
    return es ? int(es->touches().size()) : 0;
}
EventSystem::Touch GetTouch(int i) {
    auto* es = EventSystem::current();
    // An index out of range gives a default Touch, whose phase is Began, so callers should check
    // touchCount first.
    if (!es || i < 0 || i >= int(es->touches().size())) return {};
    return es->touches()[size_t(i)];
}
bool GetMouseButton(int button) {
    auto* es = EventSystem::current();
    return button == 0 && es && es->pointerDown();
}
bool GetMouseButtonDown(int button) {
    auto* es = EventSystem::current();
    return button == 0 && es && es->pressedThisFrame();
}
bool GetMouseButtonUp(int button) {
    auto* es = EventSystem::current();
    return button == 0 && es && es->releasedThisFrame();
}
Vec2 mousePosition() {
    auto* es = EventSystem::current();
    return es ? es->pointerPosition() : Vec2{};
}
}  // namespace Input

// ------------------------------------------------------------ test helpers

namespace UITest {
Vec2 ScreenCenter(GameObject* go) {
    // Layout must be current before the corners are read, or the point could miss an object
    // created or moved since the last pass.
    UpdateCanvases();
    ScreenRect r = ScreenBounds(go->transform);
    return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
}

// Both events are handled in the same input phase, so the whole tap completes in one frame.
void Tap(Vec2 p) {
    auto* es = EventSystem::current();
    es->QueuePointerDown(p);
    es->QueuePointerUp(p);
}

bool Tap(const std::string& path) {
    GameObject* go = Engine::Current().Find(path);
    if (!go) return false;
    Tap(ScreenCenter(go));
    return true;
}

void Drag(Vec2 from, Vec2 to, int steps) {
    auto* es = EventSystem::current();
    es->QueuePointerDown(from);
    steps = steps < 1 ? 1 : steps;
    // The last step lands exactly on the end point: from x = 0 to 100 in 5 steps gives 20, 40, 60,
    // 80, 100. The casts avoid integer division, which would give 0 until the last step.
    for (int i = 1; i <= steps; ++i) es->QueuePointerMove(Vec2::Lerp(from, to, float(i) / float(steps)));
    es->QueuePointerUp(to);
}

bool Drag(const std::string& path, Vec2 offset, int steps) {
    GameObject* go = Engine::Current().Find(path);
    if (!go) return false;
    Vec2 c = ScreenCenter(go);
    Drag(c, c + offset, steps);
    return true;
}

// Text goes to whichever field has focus when its turn in the queue comes, so a tap queued earlier
// can focus the field first. With no focus it is dropped.
void TypeText(const std::string& text) {
    EventSystem::current()->QueueText({TextInputEvent::Text, text});
}

void Key(TextInputEvent::Kind kind) {
    EventSystem::current()->QueueText({kind, {}});
}
}  // namespace UITest

}  // namespace engine
