#include "core/PageView.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

void PageView::Awake() {
    if (!GetComponent<ScrollRect>()) Log::Warning("PageView '" + name() + "' has no scroll view beside it");
}

ScrollRect* PageView::rect() const {
    return GetComponent<ScrollRect>();
}

int PageView::pageCount() const {
    ScrollRect* r = rect();
    RectTransform* content = r ? r->content() : nullptr;
    if (!content) return 1;
    int n = 0;
    for (int i = 0; i < content->gameObject()->childCount(); ++i)
        n += content->gameObject()->GetChild(i)->activeSelf();
    return std::max(n, 1);
}

float PageView::pagePosition(int page) const {
    int n = pageCount();
    return n > 1 ? float(page) / float(n - 1) : 0;
}

int PageView::PageAfterDrag(float startPosition, float endPosition) const {
    int n = pageCount();
    float halfPage = n > 1 ? 0.5f / float(n - 1) : 0;
    float push = std::clamp((endPosition - startPosition) * sensitivity, -halfPage, halfPage);
    float pos = std::clamp(endPosition + push, 0.0f, 1.0f);
    int best = 0;
    float bestOff = std::fabs(pagePosition(0) - pos);
    for (int i = 1; i < n; ++i) {
        float off = std::fabs(pagePosition(i) - pos);
        if (off < bestOff) {  // the first of equally near pages
            best = i;
            bestOff = off;
        }
    }
    return best;
}

void PageView::PageTo(int page) {
    ScrollRect* r = rect();
    if (!r) return;
    page = std::clamp(page, 0, pageCount() - 1);
    if (page != currentPage_) {
        currentPage_ = page;
        OnPageChanged.Invoke(page);
    }
    snapFrom_ = r->horizontalNormalizedPosition();
    targetHorizontal_ = pagePosition(page);
    startTime_ = 0;
    stopMove_ = false;
    EventManager::Instance().TriggerEvent(TypedTag::RefreshBtn, page);
}

void PageView::OnBeginDrag(PointerEventData&) {
    ScrollRect* r = rect();
    if (!r) return;
    isDrag_ = true;
    startDragHorizontal_ = r->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(PointerEventData&) {
    ScrollRect* r = rect();
    if (!r) return;
    isDrag_ = false;
    PageTo(PageAfterDrag(startDragHorizontal_, r->horizontalNormalizedPosition()));
}

void PageView::Update() {
    if (isDrag_ || stopMove_) return;
    ScrollRect* r = rect();
    if (!r) return;
    startTime_ += Time::deltaTime();
    float t = std::min(1.0f, startTime_ * smooting);
    float eased = 1 - (1 - t) * (1 - t);  // out-quadratic
    r->StopMovement();
    r->SetHorizontalNormalizedPosition(snapFrom_ + (targetHorizontal_ - snapFrom_) * eased);
    if (t >= 1) stopMove_ = true;
}
