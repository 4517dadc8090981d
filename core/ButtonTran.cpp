/*
 * Scales the object down on press and restores the size recorded in Awake on release, both only
 * while the button is interactable.
 */
#include "core/ButtonTran.h"

#include "engine/Tween.h"
#include "engine/ui/Widgets.h"

using namespace engine;

void ButtonTran::Awake() {
    localScale = transform().localScale;
}

bool ButtonTran::Interactable() const {
    auto* button = GetComponent<Button>();
    return button && button->IsInteractable();
}

void ButtonTran::OnPointerDown(PointerEventData&) {
    if (!Interactable()) return;
    DOScale(&transform(), localScale * scale, 0.1f);
}

void ButtonTran::OnPointerUp(PointerEventData&) {
    if (!Interactable()) return;
    // Stop the press tween first, or it would go on writing the scale after the reset.
    DOKill(&transform());
    transform().SetLocalScale(localScale);
}
