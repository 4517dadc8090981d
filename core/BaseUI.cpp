/*
 * Runs a pop-up from creation to removal: Awake finds and scales the body, OnEnable pops it in,
 * and OnCloseEvent takes the dialog away once. Closing either destroys the dialog at once or after
 * a shrink and fade, and a live preObj is reactivated first.
 */
#include "core/BaseUI.h"

#include "core/AudioManger.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/SwallowTouch.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;

// A 720 by 1600 screen has a ratio of 0.45 and gives 720·1440/(1600·720) = 0.9. A height of zero
// gives 1 and avoids the division.
float BaseUI::ScreenFitScale() {
    float w = float(Screen::width()), h = float(Screen::height());
    if (h <= 0 || w / h >= 0.5f) return 1;
    return w * 1440 / (h * 720);
}

void BaseUI::Awake() {
    scale = 1;
    bg = gameObject()->Find("bg");
    if (GameObject* body = bg.Get()) {
        if (!body->GetComponent<SwallowTouch>()) body->AddComponent<SwallowTouch>();
        // HideUiAni fades the body through this group.
        if (!body->GetComponent<CanvasGroup>()) body->AddComponent<CanvasGroup>();
    }
    scale = ScreenFitScale();
    EventManager::Instance().TriggerEvent(EventTag::HideBtn);
}

void BaseUI::OnEnable() {
    if (enableUiAni) ShowUiAni(bg.Get(), 0, scale);
}

void BaseUI::OnPointerClick(PointerEventData&) {
    if (isPointer) OnCloseEvent();
}

// isClosing is not reset here, so repeated taps during the closing animation do nothing.
void BaseUI::OnCloseEvent() {
    if (isClosing) return;
    isClosing = true;
    AudioManger::getInstance().PlayButtonSound();
    if (enableUiAni) {
        HideUiAni(bg.Get(), 0, scale);
        return;
    }
    if (GameObject* pre = preObj.Get()) pre->SetActive(true);
    Destroy(gameObject());
}

// Earlier tweens are killed first so they cannot fight over the scale. The body starts at 0.9·s,
// overshoots to 1.05·s and settles at s, 0.1 s each, after tt seconds.
void BaseUI::ShowUiAni(GameObject* node, float tt, float s) {
    if (!node) return;
    node->SetActive(true);
    KillTweens(&node->transform);
    node->transform.SetLocalScale(Vec3{0.9f * s, 0.9f * s, 0.9f * s});
    DOTween::Sequence()
        .AppendInterval(tt)
        .Append(DOScale(node, 1.05f * s, 0.1f))
        .Append(DOScale(node, s, 0.1f))
        .SetTarget(node);
}

// A live previous screen or a missing body skips the animation and destroys the dialog straight
// away.
void BaseUI::HideUiAni(GameObject* node, float tt, float s) {
    if (GameObject* pre = preObj.Get()) {
        pre->SetActive(true);
        Destroy(gameObject());
        return;
    }
    if (!node) {
        Destroy(gameObject());
        return;
    }
    if (auto* dim = GetComponent<Image>())
        To<float>(
            dim, [dim] { return dim->color.a; }, [dim](float a) { dim->color.a = a; }, 0.0f, 0.2f);
    KillTweens(&node->transform);
    auto* group = node->GetComponent<CanvasGroup>();
    SequenceRef seq = DOTween::Sequence();
    seq.AppendInterval(tt).Append(DOScale(node, 1.05f * s, 0.1f)).Append(DOScale(node, 0.9f * s, 0.1f));
    // Join runs the fade alongside the last appended step, the shrink to 0.9·s.
    if (group)
        seq.Join(To<float>(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.1f));
    // A weak reference, as the dialog may be destroyed elsewhere before the sequence completes.
    Ref<GameObject> self(gameObject());
    seq.OnComplete([self] {
           if (GameObject* g = self.Get()) Destroy(g);
       })
        .SetTarget(gameObject());
}
