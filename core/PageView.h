#pragma once
// A horizontal page view: sits beside a ScrollRect whose content holds one child per page. A drag
// moves the pages freely; when it ends the view snaps, eased, to the nearest page (pushed on a little
// in the drag's direction), tells its listener of a new page and sends "RefreshBtn" with the page
// index for the tab bar. Lists nested in it hand their sideways drags to it (ShopScroll). The tab bar
// moves it with "PageToView" (an int page).
#include <vector>

#include "core/EventManager.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UnityEvent.h"
#include "engine/ui/Widgets.h"

class PageView : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    // How far a drag carries on past where it was let go, as a multiple of its length.
    float sensitivity = 0.5f;
    // Snap speed: the snap takes 1 / smooting seconds.
    float smooting = 4;
    engine::UnityEvent<int> OnPageChanged;
    // The page shown at the start; -1 leaves the view where it is.
    int startPage = -1;
    // Normalised position of each page, from the content's and the view's widths (built at start).
    std::vector<float> posList;

    // Page 0 at the left; normalised positions i / (pages - 1).
    int pageCount() const;
    int currentPage() const { return currentPage_; }
    float pagePosition(int page) const;
    // The page a drag ends on: from the position at its start and at its end.
    int PageAfterDrag(float startPosition, float endPosition) const;
    void PageTo(int page);
    bool isSnapping() const { return !stopMove_; }
    // Straight to the page, no snap; a page that is not there is logged.
    void pageTo(int index);
    // The eased move to the page.
    void srollTo(int index);
    // From the tab bar: the button sound, then the move.
    void gotoPageView(int index);
    void PageToView(const EventPayload& payload);
    void InitPosList();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    engine::ScrollRect* rect() const;
    int currentPage_ = 0;
    bool isDrag_ = false;
    bool stopMove_ = true;
    float startDragHorizontal_ = 0;
    float targetHorizontal_ = 0, startTime_ = 0;
    bool subscribed_ = false;
};
