/*
 * Lifts its object above other canvases while the top panel shows, by adding a Canvas with its own
 * sorting order on the event and destroying it when the event carries false.
 */
#include "core/AddCanvasOrder.h"

#include "core/EventTags.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

using namespace engine;

void AddCanvasOrder::Start() {
    EventManager::Instance().AddEventListener(EventTag::show_top_panel, this, &AddCanvasOrder::ShowTopPanel);
    subscribed_ = true;
}

void AddCanvasOrder::OnDestroy() {
    if (subscribed_)
        EventManager::Instance().RemoveEventListener(EventTag::show_top_panel, this,
                                                     &AddCanvasOrder::ShowTopPanel);
}

void AddCanvasOrder::ShowTopPanel(const EventPayload& payload) {
    Canvas* canvas = GetComponent<Canvas>();
    if (PayloadAs<bool>(payload, false)) {
        // A repeated show keeps the existing Canvas.
        if (canvas) return;
        canvas = AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kSortingOrder;
    } else if (canvas) {
        Destroy(canvas);
    }
}
