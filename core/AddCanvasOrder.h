#pragma once
// Lifts the top bar above a full-screen view: "show_top_panel" true gives its object a canvas of its
// own drawn at sorting order 29; false takes that canvas away again.
#include "core/EventManager.h"
#include "engine/GameObject.h"

class AddCanvasOrder : public engine::Component {
public:
    static constexpr int kSortingOrder = 29;

    void Start() override;
    void OnDestroy() override;
    void ShowTopPanel(const EventPayload& payload);

private:
    bool subscribed_ = false;
};
