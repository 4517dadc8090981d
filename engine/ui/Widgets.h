#pragma once
// Interactive widgets: buttons, toggles, scroll views, input fields and drop-downs.
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

// Base of everything that can be pressed. Not interactable when switched off or under a canvas
// group that is not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    bool IsInteractable() const;
    // Held down right now (the drawing darkens the target graphic).
    bool isPressed() const { return pressed_; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UnityEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Shown while on (the check mark).
    Ref<Graphic> graphic;
    UnityEvent<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);
    ToggleGroup* group() const { return group_.Get(); }
    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override { ShowGraphic(); }
    void OnDestroy() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> toggles_;
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UnityEvent<Vec2> onValueChanged;

    RectTransform* content() const;
    void SetContent(RectTransform* t);
    // The visible area; the scroll view itself when not set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* t);

    // 0 at the left / bottom, 1 at the right / top.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool isDragging() const { return dragging_; }

    // Public so that a list inside another scroll view can hand its drags on.
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Transform* Space() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 LocalPointer(Vec2 screen) const;
    void SetContentPosition(Vec2 p);
    void SetNormalized(int axis, float v);

    Ref<GameObject> content_, viewport_;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 velocity_, prevPosition_;
    bool hasPrev_ = false;
    Vec2 elasticVel_;
};

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (counted in characters, not bytes)
    ContentType contentType = ContentType::Standard;
    UnityEvent<std::string> onValueChanged;
    UnityEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit.
    void SetText(const std::string& t);
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    // Text typed while focused (the event system forwards it).
    void ProcessText(const TextInputEvent& e);

    void OnPointerClick(PointerEventData& e) override;
    void Start() override { Refresh(); }
    void OnDisable() override;

private:
    friend class EventSystem;
    void Refresh();
    void EndEdit();
    std::string text_;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UnityEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();
    // Opens the option list over everything else; picking an option or tapping outside closes it.
    void Show();
    void Hide();
    bool isExpanded() const { return list_.Alive(); }

    void OnPointerClick(PointerEventData& e) override;
    void Start() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }

private:
    int value_ = 0;
    Ref<GameObject> list_, blocker_;
};

}  // namespace engine
