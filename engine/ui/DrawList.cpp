/*
 * Walks the object trees of the active and persistent scenes and flattens their enabled graphics
 * into one back-to-front list. CollectDrawList opens a batch for each root, Visit fills it while
 * passing alpha, input switches and clip down by value, and a sort then orders the batches. The
 * screen helpers turn a transform's rectangle into pixel corners and bounds, which masks use for
 * clipping.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Rectangles that do not meet give an inverted result: x 0..10 with x 20..30 yields x0 = 20, x1 =
// 10, for which Empty is true and Contains is false at any point.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void ScreenQuad(const Transform& t, Vec2 mn, Vec2 mx, Vec2 out[4]) {
    out[0] = Camera::WorldToScreenPoint(t.TransformPoint({mn.x, mn.y, 0}));
    out[1] = Camera::WorldToScreenPoint(t.TransformPoint({mn.x, mx.y, 0}));
    out[2] = Camera::WorldToScreenPoint(t.TransformPoint({mx.x, mx.y, 0}));
    out[3] = Camera::WorldToScreenPoint(t.TransformPoint({mx.x, mn.y, 0}));
}

void ScreenQuad(const Transform& t, Vec2 out[4]) {
    ScreenQuad(t, t.rectMin(), t.rectMax(), out);
}

ScreenRect ScreenBounds(const Transform& t) {
    Vec2 q[4];
    ScreenQuad(t, q);
    // Starts from a real corner, since a default rectangle would pull the screen origin into the
    // bounds. A rotated rectangle gets its enclosing upright box.
    ScreenRect r{q[0].x, q[0].y, q[0].x, q[0].y};
    for (auto& p : q) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

namespace {
struct Batch {
    int sortingOrder;
    std::vector<DrawItem> items;
};

struct VisitState {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    ScreenRect clip;
    int batch = 0;
};

void Visit(GameObject* go, VisitState st, std::vector<Batch>& batches) {
    if (!go->activeSelf() || go->IsDestroying()) return;
    auto* canvas = go->GetComponent<Canvas>();
    if (canvas && !canvas->enabled()) return;  // a switched-off canvas hides what it holds
    if (auto* c = canvas; c && c->startsBatch()) {
        batches.push_back({c->sortingOrder, {}});
        // An index, because later push_backs may move the vector's storage.
        st.batch = int(batches.size()) - 1;
    }
    for (auto* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Nested groups multiply: 0.5 under 0.5 gives 0.25.
        st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
        st.blocks = st.blocks && g->blocksRaycasts;
        st.interactable = st.interactable && g->interactable;
    }
    auto* mask = go->GetComponent<Mask>();
    bool masking = mask && mask->enabled();
    for (auto& comp : go->components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->enabled() || g->IsDestroying()) continue;
        DrawItem it;
        it.graphic = g;
        it.alpha = st.alpha;
        // The hidden graphic stays in the list, so raycasts can still hit it.
        it.visible = !(masking && !mask->showMaskGraphic);
        it.blocksRaycasts = st.blocks;
        it.interactable = st.interactable;
        it.clipped = st.clipped;
        it.clip = st.clip;
        it.sortingOrder = batches[st.batch].sortingOrder;
        batches[st.batch].items.push_back(it);
    }
    // Set after the object's own graphics were added, so a mask clips its children but not itself.
    // Nested masks intersect.
    if (masking) {
        ScreenRect r = ScreenBounds(go->transform);
        st.clip = st.clipped ? st.clip.Intersect(r) : r;
        st.clipped = true;
    }
    for (auto& ch : go->children()) Visit(ch.get(), st, batches);
}
}  // namespace

std::vector<DrawItem> CollectDrawList() {
    std::vector<DrawItem> out;
    Engine* eng = Engine::CurrentOrNull();
    if (!eng) return out;
    std::vector<Batch> batches;
    for (Scene* sc : {&eng->activeScene(), &eng->persistentScene()}) {
        for (auto& root : sc->roots()) {
            // Graphics outside any canvas draw in a batch of their own at order 0.
            batches.push_back({0, {}});
            VisitState st;
            st.batch = int(batches.size()) - 1;
            Visit(root.get(), st, batches);
        }
    }
    // Stability keeps tree order among equals: orders 0, 5, 0 come out as the first 0, the second
    // 0, then 5.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
    for (auto& b : batches) out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
}

}  // namespace engine
