#pragma once
// Tween shortcuts on the fields the UI widgets expose: a canvas group's alpha, a graphic's colour
// (images, texts, skeleton pictures) and an image's fill. The target is the component, so the tween
// stops when its object goes and KillTweens(component) ends it.
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

TweenRef DOFade(CanvasGroup* group, float end, float duration);
// The colour's alpha only.
TweenRef DOFade(Graphic* graphic, float end, float duration);
TweenRef DOColor(Graphic* graphic, Color end, float duration);
TweenRef DOFillAmount(Image* image, float end, float duration);

}  // namespace engine
