#pragma once
// The order in which graphics are drawn, which is also the order taps test them (back to front):
// canvases by sorting order, then the tree order of their objects.
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// Pixels, bottom-left origin.
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
    ScreenRect Intersect(const ScreenRect& o) const;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

struct DrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1;             // product of the canvas groups above it
    bool visible = true;         // false for a mask that hides its own graphic
    bool blocksRaycasts = true;  // false under a group that lets taps through
    bool interactable = true;    // false under a group that is not interactable
    bool clipped = false;
    ScreenRect clip;
    int sortingOrder = 0;
};

// Graphics of the active and persistent scenes, back to front.
std::vector<DrawItem> CollectDrawList();
// The four corners of a graphic's rectangle on screen: bottom-left, top-left, top-right, bottom-right.
void ScreenQuad(const Transform& t, Vec2 out[4]);
void ScreenQuad(const Transform& t, Vec2 localMin, Vec2 localMax, Vec2 out[4]);
ScreenRect ScreenBounds(const Transform& t);

}  // namespace engine
