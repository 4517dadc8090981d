/*
 * Hit-tests graphics against their rectangles, sizes images to their sprites, and measures text by
 * laying it out again on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Fonts.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Graphic::Awake() {
    EventSystem::current();
}

bool Graphic::ContainsWorldPoint(Vec3 world) const {
    const Transform& t = transform();
    // In local space the test still holds for a rotated or scaled rectangle; edges count as inside
    // and z is ignored.
    Vec3 local = t.InverseTransformPoint(world);
    Vec2 mn = t.rectMin(), mx = t.rectMax();
    return local.x >= mn.x && local.x <= mx.x && local.y >= mn.y && local.y <= mx.y;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    Transform& t = transform();
    Vec2 s = sprite->size();
    t.SetSizeWithCurrentAnchors(0, s.x);
    t.SetSizeWithCurrentAnchors(1, s.y);
}

namespace {
TextBlock Layout(const Text& t, float wrapWidth) {
    bool bold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
    bool italic = t.fontStyle == FontStyle::Italic || t.fontStyle == FontStyle::BoldAndItalic;
    std::vector<TextRun> runs = t.supportRichText ? ParseRichText(t.text, t.color, bold, italic)
                                                  : std::vector<TextRun>{{t.text, t.color, bold, italic, 0}};
    return LayoutText(runs, float(t.fontSize), float(t.fontSize), wrapWidth, t.lineSpacing);
}
}  // namespace

float Text::preferredWidth() const {
    return Layout(*this, -1).width;
}

float Text::preferredHeight() const {
    // Wrapped height depends on the current width, so the width must be set first, as FitWith
    // does: a 200-unit rectangle wraps at 200, while overflowing text passes -1, no wrapping.
    float w = horizontalOverflow == HorizontalWrapMode::Wrap ? transform().rectSize().x : -1;
    return Layout(*this, w).height;
}

}  // namespace engine
