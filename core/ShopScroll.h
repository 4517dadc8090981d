#pragma once
// A vertical list inside a horizontal page view. The first movement of a drag decides who takes it:
// a mainly sideways one goes to the page view (the outer scroll view and every drag handler beside
// it, such as PageView), anything else stays with the list, until the drag ends. Without an outer
// view set the list scrolls alone.
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

class ShopScroll : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    // 0 undecided, 1 the outer page view takes this drag, 2 the list takes it.
    int srollingDir = 0;
    engine::Ref<engine::ScrollRect> anotherScrollRect;
    engine::Ref<engine::ScrollRect> thisScrollRect;

    void SetAnotherScroll(engine::ScrollRect* scroll) { anotherScrollRect = scroll; }
    // Degrees between a movement and straight up, 0 for no movement.
    static float AngleFromUp(engine::Vec2 delta);
    // Whether a movement is mainly sideways (strictly between 45 and 135 degrees from up). Decided on
    // the components, so that an exact diagonal stays with the list whatever the rounding of an angle.
    static bool IsSideways(engine::Vec2 delta);

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    engine::GameObject* Outer() const;
};
