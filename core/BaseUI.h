#pragma once
// The base of the pop-up dialogs: fits the body ("bg") to narrow screens, pops it in whenever the
// dialog becomes active, closes on a tap on the dimmed area around the body, closes once with its
// animation, and shows again the screen that opened it.
//
// A template adds its BaseUI (or subclass) after the dialog's children are built: the creation step
// looks for the body then.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

class BaseUI : public engine::Component, public engine::IPointerClickHandler {
public:
    // The screen that opened this dialog and hid itself; shown again when the dialog closes.
    engine::Ref<engine::GameObject> preObj;
    // The body's base scale: 1, or smaller on screens narrower than 1:2.
    float scale = 1;
    // The body, the child "bg"; a dialog without one opens and closes without the body animation.
    engine::Ref<engine::GameObject> bg;
    bool enableUiAni = true;
    // A tap on the dialog's root (outside the body) closes it.
    bool isPointer = true;
    bool isClosing = false;

    // In this order the dialog's overridable steps: the tap on the root, creation, becoming active,
    // and the close that every close button is bound to.
    void OnPointerClick(engine::PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    virtual void OnCloseEvent();

    void ShowUiAni(engine::GameObject* node, float tt, float scale);
    void HideUiAni(engine::GameObject* node, float tt, float scale);

    // width·1440/(height·720) below a width/height of 0.5, else 1.
    static float ScreenFitScale();
};
