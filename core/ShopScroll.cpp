/*
 * Shares one drag between a list and the page view around it. The start is forwarded to the outer
 * view, the first movement settles srollingDir and switches the losing view off, and the end
 * switches both on again and resets the state for the next drag.
 */
#include "core/ShopScroll.h"

#include <cmath>

using namespace engine;

namespace {
// Below this squared length a movement counts as none.
constexpr float kNoMovement = 1e-10f;
}  // namespace

float ShopScroll::AngleFromUp(Vec2 delta) {
    float len2 = delta.x * delta.x + delta.y * delta.y;
    if (len2 < kNoMovement) return 0;
    // Rounding can push the ratio just past 1, where acos yields NaN. A movement of (1, 1) gives
    // about 0.7071 and so 45 degrees.
    float c = std::clamp(delta.y / std::sqrt(len2), -1.0f, 1.0f);
    return std::acos(c) * 180.0f / 3.14159265f;
}

bool ShopScroll::IsSideways(Vec2 delta) {
    float len2 = delta.x * delta.x + delta.y * delta.y;
    if (len2 < kNoMovement) return false;
    return std::fabs(delta.x) > std::fabs(delta.y);
}

void ShopScroll::Awake() {
    thisScrollRect = GetComponent<ScrollRect>();
}

GameObject* ShopScroll::Outer() const {
    ScrollRect* outer = anotherScrollRect.Get();
    return outer ? outer->gameObject() : nullptr;
}

void ShopScroll::OnBeginDrag(PointerEventData& e) {
    // Sent before the direction is known, so the outer view has its starting point if it wins the
    // drag.
    if (GameObject* outer = Outer()) ExecuteEvents::Execute(outer, e, PointerEvent::BeginDrag);
}

void ShopScroll::OnDrag(PointerEventData& e) {
    GameObject* outer = Outer();
    if (!outer) return;
    if (srollingDir == 1) {
        ExecuteEvents::Execute(outer, e, PointerEvent::Drag);
    } else if (srollingDir == 0) {
        // The deciding movement is itself passed on, so the page view loses none of the travel. A
        // zero movement also decides, in favour of the list.
        if (IsSideways(e.delta)) {
            if (ScrollRect* own = thisScrollRect.Get()) own->SetEnabled(false);
            ExecuteEvents::Execute(outer, e, PointerEvent::Drag);
            srollingDir = 1;
        } else {
            anotherScrollRect->SetEnabled(false);
            srollingDir = 2;
        }
    }
}

void ShopScroll::OnEndDrag(PointerEventData& e) {
    GameObject* outer = Outer();
    if (!outer) return;
    // Both views on first: the page view snaps from where the drag left it in either case.
    anotherScrollRect->SetEnabled(true);
    if (ScrollRect* own = thisScrollRect.Get()) own->SetEnabled(true);
    ExecuteEvents::Execute(outer, e, PointerEvent::EndDrag);
    srollingDir = 0;
}
