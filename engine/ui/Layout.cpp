#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

void LayoutGroup::CollectChildren(std::vector<Transform*>& out) const {
    for (auto& ch : gameObject()->children()) {
        if (!ch->activeSelf() || ch->IsDestroying() || !ch->transform.isRect) continue;
        if (auto* le = ch->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(&ch->transform);
    }
}

LayoutGroup::ChildList::ChildList(const LayoutGroup& group)
    : items(std::move(group.spareChildren_)), group_(group) {
    items.clear();
    group.CollectChildren(items);
}

Vec2 LayoutGroup::AlignmentFraction() const {
    int a = int(childAlignment);
    return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};
}

void LayoutGroup::Place(Transform* c, float x, float y, float w, float h) {
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({0, 1});
    c->SetSizeDelta({w, h});
    c->SetAnchoredPosition({x + c->pivot.x * w, -(y + (1 - c->pivot.y) * h)});
}

Vec2 PreferredSizeOf(Transform* t) {
    GameObject* go = t->gameObject();
    Vec2 s = t->rectSize();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled())
        s = g->PreferredSize();
    else if (auto* tx = go->GetComponent<Text>(); tx && tx->enabled())
        s = {tx->preferredWidth(), tx->preferredHeight()};
    if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

// ------------------------------------------------------------ rows and columns

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    ChildList list(*this);
    auto& kids = list.items;
    float main = 0, cross = 0;
    for (auto* k : kids) {
        Vec2 p = childControlWidth || childControlHeight ? PreferredSizeOf(k) : k->rectSize();
        main += vertical_ ? p.y : p.x;
        cross = std::max(cross, vertical_ ? p.x : p.y);
    }
    if (!kids.empty()) main += spacing * float(kids.size() - 1);
    if (vertical_) return {cross + padding.left + padding.right, main + padding.top + padding.bottom};
    return {main + padding.left + padding.right, cross + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    ChildList list(*this);
    auto& kids = list.items;
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    if (kids.empty()) return;
    Vec2 size = transform().rectSize();
    Vec2 align = AlignmentFraction();
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    float availMain =
        vertical_ ? size.y - padding.top - padding.bottom : size.x - padding.left - padding.right;
    float availCross =
        vertical_ ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom;

    std::vector<float> mainSizes, crossSizes;
    float total = 0;
    for (auto* k : kids) {
        Vec2 p = controlMain || controlCross ? PreferredSizeOf(k) : k->rectSize();
        Vec2 cur = k->rectSize();
        float m = controlMain ? (vertical_ ? p.y : p.x) : (vertical_ ? cur.y : cur.x);
        float c =
            controlCross ? (expandCross ? availCross : (vertical_ ? p.x : p.y)) : (vertical_ ? cur.x : cur.y);
        mainSizes.push_back(m);
        crossSizes.push_back(c);
        total += m;
    }
    float gaps = spacing * float(kids.size() - 1);
    float surplus = availMain - total - gaps;
    float extraGap = 0, start = 0;
    if (expandMain && surplus > 0) {
        if (controlMain)
            for (auto& m : mainSizes) m += surplus / float(kids.size());
        else if (kids.size() > 1)
            extraGap = surplus / float(kids.size() - 1);
        else
            start = surplus * (vertical_ ? align.y : align.x);
    } else {
        start = surplus * (vertical_ ? align.y : align.x);
    }
    float pos = start;
    for (size_t i = 0; i < kids.size(); ++i) {
        float crossOff = (availCross - crossSizes[i]) * (vertical_ ? align.x : align.y);
        if (vertical_)
            Place(kids[i], padding.left + crossOff, padding.top + pos, crossSizes[i], mainSizes[i]);
        else
            Place(kids[i], padding.left + pos, padding.top + crossOff, mainSizes[i], crossSizes[i]);
        pos += mainSizes[i] + spacing + extraGap;
    }
}

// ------------------------------------------------------------ grid

void GridLayoutGroup::Grid(int n, int& cols, int& rows) const {
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else {
        Vec2 size = transform().rectSize();
        float w = size.x - padding.left - padding.right;
        cols = std::max(1, int(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (n + cols - 1) / cols;
    }
    if (n == 0) rows = 0;
    cols = std::max(1, std::min(cols, std::max(n, 1)));
}

Vec2 GridLayoutGroup::PreferredSize() {
    int n = int(ChildList(*this).items.size()), cols = 1, rows = 0;
    Grid(n, cols, rows);
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    ChildList list(*this);
    auto& kids = list.items;
    int n = int(kids.size()), cols = 1, rows = 0;
    if (n == 0) return;
    Grid(n, cols, rows);
    Vec2 size = transform().rectSize();
    Vec2 align = AlignmentFraction();
    float gridW = cols * cellSize.x + (cols - 1) * spacing.x;
    float gridH = rows * cellSize.y + (rows - 1) * spacing.y;
    float ox = padding.left + (size.x - padding.left - padding.right - gridW) * align.x;
    float oy = padding.top + (size.y - padding.top - padding.bottom - gridH) * align.y;
    bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int c = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int r = startAxis == Axis::Horizontal ? i / cols : i % rows;
        if (right) c = cols - 1 - c;
        if (lower) r = rows - 1 - r;
        Place(kids[i], ox + c * (cellSize.x + spacing.x), oy + r * (cellSize.y + spacing.y), cellSize.x,
              cellSize.y);
    }
}

// ------------------------------------------------------------ passes

namespace {
void Fit(GameObject* go) {
    auto* f = go->GetComponent<ContentSizeFitter>();
    if (!f || !f->enabled()) return;
    if (f->horizontalFit == ContentSizeFitter::FitMode::Unconstrained &&
        f->verticalFit == ContentSizeFitter::FitMode::Unconstrained)
        return;
    Transform& t = go->transform;
    Vec2 p;
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled())
        p = g->PreferredSize();
    else if (auto* tx = go->GetComponent<Text>(); tx && tx->enabled())
        p = {tx->preferredWidth(), 0};
    else
        return;
    if (f->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) t.SetSizeWithCurrentAnchors(0, p.x);
    if (f->verticalFit == ContentSizeFitter::FitMode::PreferredSize) {
        if (auto* tx = go->GetComponent<Text>(); tx && !go->GetComponent<LayoutGroup>())
            p.y = tx->preferredHeight();
        t.SetSizeWithCurrentAnchors(1, p.y);
    }
}

void SizesUp(GameObject* go) {
    if (!go->activeSelf() || go->IsDestroying()) return;
    for (auto& ch : go->children()) SizesUp(ch.get());
    if (!go->transform.isRect) return;
    auto* g = go->GetComponent<LayoutGroup>();
    if (g && g->enabled()) g->SetLayout();
    Fit(go);
}

void PlaceDown(GameObject* go) {
    if (!go->activeSelf() || go->IsDestroying()) return;
    if (go->transform.isRect)
        if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    for (auto& ch : go->children()) PlaceDown(ch.get());
}
}  // namespace

void RebuildLayout(GameObject* root) {
    SizesUp(root);
    PlaceDown(root);
}

namespace {
std::vector<LayoutRegistered*>& Registered() {
    static std::vector<LayoutRegistered*> list;
    return list;
}
}  // namespace

LayoutRegistered::LayoutRegistered() {
    detail::TreeChanged();
    Registered().push_back(this);
}
LayoutRegistered::~LayoutRegistered() {
    detail::TreeChanged();
    auto& list = Registered();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

namespace {
struct LayoutItem {
    int depth;
    GameObject* go;
    LayoutGroup* group;
    // False when placing the children a second time, on the way down, cannot change them: a grid
    // (it never reads its children's sizes) with no fitter on its object and no layout above it, so
    // nothing else in the pass touches its rectangle or its children.
    bool placeAgain;
};

// The live layouts in pass order, found again only when the tree changed: the pass runs twice a
// frame and the set of layouts rarely changes.
struct LayoutItems {
    std::vector<LayoutItem> items;
    unsigned long version = 0;
    bool valid = false;
};

void CollectLayoutItems(std::vector<LayoutItem>& items) {
    auto& list = Registered();
    struct Item {
        int depth;
        GameObject* go;
    };
    static std::vector<Item> found;  // storage kept between rebuilds
    found.clear();
    found.reserve(list.size());
    for (LayoutRegistered* c : list) {
        GameObject* go = c->gameObject();
        if (!go || !go->transform.isRect || !go->activeInHierarchy()) continue;
        int depth = 0;
        bool dying = false;
        for (GameObject* g = go; g; g = g->parent()) {
            dying = dying || g->IsDestroying();
            ++depth;
        }
        if (!dying) found.push_back({depth, go});
    }
    // Objects at one depth never hold each other, so their order among themselves does not matter.
    std::sort(found.begin(), found.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : std::less<GameObject*>()(a.go, b.go);
    });
    found.erase(
        std::unique(found.begin(), found.end(), [](const Item& a, const Item& b) { return a.go == b.go; }),
        found.end());
    items.clear();
    for (const Item& it : found) {
        LayoutItem li{it.depth, it.go, it.go->GetComponent<LayoutGroup>(), true};
        bool under = false;
        for (GameObject* g = it.go->parent(); g && !under; g = g->parent())
            for (const Item& other : found) under = under || other.go == g;
        li.placeAgain =
            under || !dynamic_cast<GridLayoutGroup*>(li.group) || it.go->GetComponent<ContentSizeFitter>();
        items.push_back(li);
    }
}
}  // namespace

void RebuildAllLayouts() {
    if (Registered().empty()) return;
    static LayoutItems cache;
    if (!cache.valid || cache.version != detail::treeVersion) {
        CollectLayoutItems(cache.items);
        cache.version = detail::treeVersion;
        cache.valid = true;
    }
    // Layouts only write fields, so the tree (and the list) stays as it is while they run.
    const std::vector<LayoutItem>& items = cache.items;
    for (const LayoutItem& it : items) {
        if (it.group && it.group->enabled()) it.group->SetLayout();
        Fit(it.go);
    }
    for (auto i = items.rbegin(); i != items.rend(); ++i)
        if (i->placeAgain && i->group && i->group->enabled()) i->group->SetLayout();
}

}  // namespace engine
