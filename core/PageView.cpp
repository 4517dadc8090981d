/*
 * Moves a ScrollRect between pages through its normalised position, 0 at the first page and 1 at
 * the last. Drags and events choose a page and set a target, and Update eases towards it until
 * stopMove_ is set again. pageTo skips the easing and jumps.
 */
#include "core/PageView.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManger.h"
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

// Hidden children are not pages. The result is at least 1, even without content, so page clamps
// have a valid range.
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
    // posList counts only while its size matches the present number of pages; after a page is
    // shown or hidden, even spacing takes over, such as 0.5 for page 2 of 5.
    if (int(posList.size()) == n && page >= 0 && page < n) return posList[page];
    return n > 1 ? float(page) / float(n - 1) : 0;
}

void PageView::InitPosList() {
    posList.clear();
    ScrollRect* r = rect();
    RectTransform* content = r ? r->content() : nullptr;
    if (!content) return;
    const int n = pageCount();
    const float view = transform().rectSize().x;
    // A position of 1 means scrolled by the content's width less one view. With three pages, a
    // view of 1000 and content of 3000, the middle page sits at 1000 / 2000 = 0.5.
    const float range = content->rectSize().x - view;
    if (n < 2 || range <= 0) return;
    posList.push_back(0);
    for (int i = 1; i < n - 1; ++i) posList.push_back(i * view / range);
    posList.push_back(1);
}

void PageView::Start() {
    InitPosList();
    EventManager::Instance().AddEventListener(EventTag::PageToView, this, &PageView::PageToView);
    subscribed_ = true;
    if (startPage >= 0) pageTo(startPage);
}

void PageView::OnDestroy() {
    // Without a Start there is no listener to remove.
    if (subscribed_)
        EventManager::Instance().RemoveEventListener(EventTag::PageToView, this, &PageView::PageToView);
}

// Leaves OnPageChanged silent, and setting stopMove_ drops a snap still under way.
void PageView::pageTo(int index) {
    ScrollRect* r = rect();
    if (!r || index < 0 || index >= pageCount()) {
        Log::Warning("页码不存在");
        return;
    }
    r->StopMovement();
    r->SetHorizontalNormalizedPosition(pagePosition(index));
    currentPage_ = index;
    stopMove_ = true;
}

// Sets only the target and restarts the clock; currentPage_ is the caller's task.
void PageView::srollTo(int index) {
    if (index < 0 || index >= pageCount()) return;
    targetHorizontal_ = pagePosition(index);
    isDrag_ = false;
    startTime_ = 0;
    stopMove_ = false;
}

void PageView::gotoPageView(int index) {
    AudioManger::getInstance().PlayButtonSound();
    srollTo(index);
}

void PageView::PageToView(const EventPayload& payload) {
    // A payload that holds no int becomes -1 and is ignored.
    const int index = PayloadAs<int>(payload, -1);
    if (index < 0 || index >= pageCount()) return;
    if (index != currentPage_) {
        currentPage_ = index;
        OnPageChanged.Invoke(index);
    }
    gotoPageView(index);
}

int PageView::PageAfterDrag(float startPosition, float endPosition) const {
    int n = pageCount();
    // The push is capped at half a page. With three pages and a sensitivity of 0.5, a drag from 0
    // to 0.2 is pushed by 0.1 to 0.3, which is nearer to page 1 at 0.5 than to page 0.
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
    srollTo(page);
    EventManager::Instance().TriggerEvent(TypedTag::RefreshBtn, page);
}

void PageView::OnBeginDrag(PointerEventData&) {
    ScrollRect* r = rect();
    if (!r) return;
    // Holds Update off, so a running snap does not pull against the drag.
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
    // Each frame a share of the way left that grows with the time: eased, and there at 1 / smooting.
    startTime_ += Time::deltaTime();
    const float t = startTime_ * smooting;
    const float p = r->horizontalNormalizedPosition();
    // Stops the ScrollRect's own motion, which would otherwise add to the eased step.
    r->StopMovement();
    r->SetHorizontalNormalizedPosition(p + std::clamp(t, 0.0f, 1.0f) * (targetHorizontal_ - p));
    if (t >= 1) stopMove_ = true;
}
