/*
 * Each shortcut gives To a getter and a setter that capture the component's bare pointer, so the
 * tween must not outlive its target.
 */
#include "engine/ui/UiTween.h"

namespace engine {

TweenRef DOFade(CanvasGroup* group, float end, float duration) {
    return To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, duration);
}

TweenRef DOFade(Graphic* graphic, float end, float duration) {
    return To(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, end,
        duration);
}

TweenRef DOColor(Graphic* graphic, Color end, float duration) {
    return To(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, end,
        duration);
}

// The end is clamped to 0..1 before the tween starts, and each step goes through SetFillAmount
// instead of writing the field.
TweenRef DOFillAmount(Image* image, float end, float duration) {
    return To(
        image, [image] { return image->fillAmount; }, [image](float f) { image->SetFillAmount(f); },
        Clamp01(end), duration);
}

}  // namespace engine
