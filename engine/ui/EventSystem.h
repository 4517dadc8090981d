#pragma once
// Pointer input for the UI. Each frame's input phase takes the queued pointer events (from the
// window or from a test), raycasts from the front-most raycast target and sends each event to the
// nearest object above the hit that handles it: down, up, click, begin drag, drag, end drag.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

struct PointerEventData {
    Vec2 position;       // screen pixels, bottom-left origin
    Vec2 delta;          // movement since the last event of this press
    Vec2 pressPosition;  // where the press began
    int pointerId = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    GameObject* pointerCurrentRaycast = nullptr;  // what lies under the pointer now
    GameObject* pointerPressRaycast = nullptr;    // what lay under it at the press
    GameObject* pointerPress = nullptr;           // the object that took the press
    GameObject* pointerDrag = nullptr;            // the object that takes the drag
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

enum class PointerEvent { Down, Up, Click, InitializePotentialDrag, BeginDrag, Drag, EndDrag };

namespace ExecuteEvents {
// The nearest object from `from` upwards with an active handler for the event, or null.
GameObject* GetEventHandler(GameObject* from, PointerEvent ev);
// Sends the event to every active handler on `target` itself; false when it has none.
bool Execute(GameObject* target, PointerEventData& e, PointerEvent ev);
// Sends the event to the nearest handler at or above `from`; returns the object that took it.
GameObject* ExecuteHierarchy(GameObject* from, PointerEventData& e, PointerEvent ev);
// Passes an event on to the nearest handler strictly above `from` (a nested list handing a drag to
// the page view that holds it).
GameObject* PassToParent(GameObject* from, PointerEventData& e, PointerEvent ev);
}  // namespace ExecuteEvents

// What text input an input field receives.
struct TextInputEvent {
    enum Kind { Text, Backspace, Submit, Cancel } kind = Text;
    std::string text;
};

class InputField;

// One per engine, made on first use on a persistent object "EventSystem".
class EventSystem : public Component {
public:
    static EventSystem* current();
    // Press movement below this many pixels is still a tap.
    float pixelDragThreshold = 10;

    // Pointer events for the next input phase (screen pixels).
    void QueuePointerDown(Vec2 pos, int pointerId = 0);
    void QueuePointerMove(Vec2 pos, int pointerId = 0);
    void QueuePointerUp(Vec2 pos, int pointerId = 0);
    void QueueText(TextInputEvent e);
    bool hasQueuedInput() const { return !queue_.empty(); }

    // The front-most raycast target at a screen point, or null.
    GameObject* RaycastTarget(Vec2 screen) const;
    // Every raycast hit at a point, front first.
    std::vector<GameObject*> RaycastAll(Vec2 screen) const;

    // The input field with keyboard focus.
    InputField* focusedInput() const;
    void SetFocus(InputField* field);
    // Told when the focused field changes (the window starts and stops SDL text input).
    std::function<void(bool wantsText)> onTextInputWanted;

    // Touch state of this frame, for code that reads touches directly.
    struct Touch {
        int fingerId = 0;
        Vec2 position, deltaPosition;
        enum Phase { Began, Moved, Stationary, Ended } phase = Began;
    };
    const std::vector<Touch>& touches() const { return touches_; }
    bool pointerDown() const { return pressed_; }
    Vec2 pointerPosition() const { return lastPos_; }
    bool pressedThisFrame() const { return downThisFrame_; }
    bool releasedThisFrame() const { return upThisFrame_; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Queued {
        enum Kind { Down, Move, Up, TextIn } kind;
        Vec2 pos;
        int id;
        TextInputEvent text;
    };
    void ProcessFrame();
    void Down(Vec2 pos);
    void Move(Vec2 pos);
    void Up(Vec2 pos);
    Routine EndOfFrameLoop();

    int hook_ = 0;
    std::deque<Queued> queue_;
    PointerEventData press_;
    Ref<GameObject> pressRef_, dragRef_;
    bool pressed_ = false;
    bool downThisFrame_ = false, upThisFrame_ = false;
    Vec2 lastPos_;
    std::vector<Touch> touches_;
    Ref<Component> focus_;
};

// Input as the game reads it directly.
namespace Input {
int touchCount();
EventSystem::Touch GetTouch(int i);
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vec2 mousePosition();
}  // namespace Input

// Test and tool helpers: they queue events for the next frame's input phase (they do not step).
namespace UITest {
// The centre of an object's rectangle on screen.
Vec2 ScreenCenter(GameObject* go);
void Tap(Vec2 screen);
// Taps an object by path ("Canvas/Panel/Button"); false when it is not found.
bool Tap(const std::string& path);
// Press at `from`, `steps` moves evenly to `to`, release.
void Drag(Vec2 from, Vec2 to, int steps = 5);
bool Drag(const std::string& path, Vec2 offset, int steps = 5);
void TypeText(const std::string& text);
void Key(TextInputEvent::Kind kind);
}  // namespace UITest

}  // namespace engine
