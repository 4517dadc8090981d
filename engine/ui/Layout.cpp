#include "engine/ui/Layout.h"

#include <algorithm>
#include <bit>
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
// `f`, `g` and `tx` are the object's fitter, first layout group and text as GetComponent finds them
// (each may be null).
void FitWith(GameObject* go, ContentSizeFitter* f, LayoutGroup* g, Text* tx) {
    if (!f || !f->enabled()) return;
    if (f->horizontalFit == ContentSizeFitter::FitMode::Unconstrained &&
        f->verticalFit == ContentSizeFitter::FitMode::Unconstrained)
        return;
    Transform& t = go->transform;
    Vec2 p;
    if (g && g->enabled())
        p = g->PreferredSize();
    else if (tx && tx->enabled())
        p = {tx->preferredWidth(), 0};
    else
        return;
    if (f->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) t.SetSizeWithCurrentAnchors(0, p.x);
    if (f->verticalFit == ContentSizeFitter::FitMode::PreferredSize) {
        if (tx && !g) p.y = tx->preferredHeight();
        t.SetSizeWithCurrentAnchors(1, p.y);
    }
}

void Fit(GameObject* go) {
    auto* f = go->GetComponent<ContentSizeFitter>();
    if (!f || !f->enabled()) return;
    FitWith(go, f, go->GetComponent<LayoutGroup>(), go->GetComponent<Text>());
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
// Asked by every pass.
[[gnu::always_inline]] inline std::vector<LayoutRegistered*>& Registered() {
    static std::vector<LayoutRegistered*> list;
    return list;
}
}  // namespace

LayoutRegistered::LayoutRegistered() {
    detail::TreeChanged();
    ++detail::uiTreeVersion;
    Registered().push_back(this);
}
LayoutRegistered::~LayoutRegistered() {
    detail::TreeChanged();
    ++detail::uiTreeVersion;
    auto& list = Registered();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The pass over every live layout. A layout's run is a function of what it reads: its settings, its
// rectangle, which children it places with their anchors, pivots, sizes and positions, the preferred
// sizes it asks of them, and what its fitter fits to. The pass lists those values as raw bits after a
// run and lists them again at the next pass: while the bits are the same, a run would only write what
// is there already, so it is skipped. Layouts nested in each other read and write each other's
// rectangles, so they run or rest together, as a family under their outermost layout.
//
// The rectangles are listed apart from the rest: the transforms they come from (the layout's object,
// the objects above it and the children it places) are watched, and while none of them changed since
// the last pass, their values are still the kept ones and only the settings are listed again.
class LayoutPass {
public:
    static void Run();

private:
    enum class Kind { None, Row, Grid, Other };
    // A child that a layout places while the tree stays as it is (active, not going, a rect), with its
    // layout element, which may still tell it to ignore the layout.
    struct Child {
        Transform* t;
        LayoutElement* element;
    };
    // A grid's settings field by field (with no fitter, they are all its listed settings read), taken
    // when its list was last kept or found as kept: while they read the same bits, so would the list.
    struct GridSeen {
        bool known = false;
        bool enabled = false;
        RectOffset padding;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Vec2 cellSize, spacing;
        GridLayoutGroup::Corner corner = GridLayoutGroup::Corner::UpperLeft;
        GridLayoutGroup::Axis axis = GridLayoutGroup::Axis::Horizontal;
        GridLayoutGroup::Constraint constraint = GridLayoutGroup::Constraint::Flexible;
        int count = 0;
    };
    struct Item {
        int depth;
        GameObject* go;
        LayoutGroup* group;  // as GetComponent finds them: the cache lives only while the tree stays
        ContentSizeFitter* fitter;
        Text* text;
        LayoutRegistered* owner;  // keeps what the runs here read: the group, or else the fitter
        Kind kind;
        size_t family;  // index of the outermost layout holding this one (its own when none does)
        size_t firstChild, endChild;  // in Items::children
        // False when placing the children a second time, on the way down, cannot change them: a grid
        // (it never reads its children's sizes) with no fitter on its object and no layout above it, so
        // nothing else in the pass touches its rectangle or its children.
        bool placeAgain;
        GridSeen grid;
    };
    // The live layouts in pass order, found again only when the tree changed where a layout sees it.
    struct Items {
        std::vector<Item> items;
        std::vector<Child> children;
        std::vector<char> ignoredSeen;         // by child: whether its element told it to ignore the layout
        std::vector<unsigned long> changedIn;  // by family: the number of the last pass that ran it
        unsigned long pass = 0;
        unsigned long version = 0;
        bool valid = false;
        // The watched transforms' count at the end of the last pass, when every listed rectangle was
        // as kept.
        unsigned long placedAt = 0;
        bool placedKnown = false;
        bool anyOther = false;  // a layout of a kind the pass cannot list: it runs every time
    };
    // The pass when it would run nothing: see Run.
    static bool AllAsKept(Items& cache);
    static bool Ignored(const Child& c) {
        return c.element && c.element->enabled() && c.element->ignoreLayout;
    }
    static bool Seeable(const Item& it) {
        return it.kind == Kind::Grid && !it.fitter && it.owner == it.group;
    }
    static void SeeGrid(Item& it, Items& cache);
    [[gnu::always_inline]] static bool GridAsSeen(const Item& it, const Items& cache);

    // What a layout keeps, in each of its two lists: the number of values, then the values, then zeros
    // up to the room. The room is the most values the item can list while the cache stays, so a
    // comparison never asks where the kept values end.
    static size_t SettingsRoom(const Item& it) { return 8 + 2 * (it.endChild - it.firstChild); }
    static size_t PlacedRoom(const Item& it) { return 4 + 5 * (it.endChild - it.firstChild); }
    // Keeps the listed values.
    struct Keep {
        uint64_t* at;
        void Bits(uint64_t v) { *at++ = v; }
    };
    // Compares the listed values, in order, with the kept ones (with room for all of them).
    struct Compare {
        const uint64_t* at;
        uint64_t diff = 0;
        void Bits(uint64_t v) { diff |= *at++ ^ v; }
    };
    // The same, for kept values with less room: kept under an earlier cache.
    struct CompareBounded {
        const uint64_t* at;
        const uint64_t* end;
        uint64_t diff = 0;
        void Bits(uint64_t v) {
            if (at == end) {
                diff = 1;
                return;
            }
            diff |= *at++ ^ v;
        }
        bool same() const { return diff == 0 && at == end; }
    };

    static void Collect(Items& cache);
    // Takes and gives back the sink by value, so that a comparison stays in registers.
    template <class Sink>
    [[gnu::always_inline]] static Sink ListSettings(const Item& it, const Items& cache, Sink s);
    template <class Sink>
    [[gnu::always_inline]] static Sink ListPlaced(const Item& it, const Items& cache, Sink s);
    template <bool Placed>
    [[gnu::always_inline]] static bool SameAs(const Item& it, const Items& cache,
                                              const std::vector<uint64_t>& kept);
    template <bool Placed>
    static void KeepIn(const Item& it, const Items& cache, std::vector<uint64_t>& kept);
};
void LayoutPass::Collect(Items& cache) {
    auto& list = Registered();
    struct Found {
        int depth;
        GameObject* go;
    };
    static std::vector<Found> found;  // storage kept between rebuilds
    found.clear();
    found.reserve(list.size());
    for (LayoutRegistered* c : list) {
        GameObject* go = c->gameObject();
        if (go) go->WatchForUi();  // so that a change there or to its children finds the layouts again
        if (!go || !go->transform.isRect || !go->activeInHierarchy()) continue;
        int depth = 0;
        bool dying = false;
        for (GameObject* g = go; g; g = g->parent()) {
            dying = dying || g->IsDestroying();
            ++depth;
        }
        if (!dying) found.push_back({depth, go});
    }
    if (found.size() > 1) {
        // Objects at one depth never hold each other, so their order among themselves does not matter.
        std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
            return a.depth != b.depth ? a.depth > b.depth : std::less<GameObject*>()(a.go, b.go);
        });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const Found& a, const Found& b) { return a.go == b.go; }),
                    found.end());
    }
    auto& items = cache.items;
    items.clear();
    cache.children.clear();
    for (size_t i = 0; i < found.size(); ++i) {
        GameObject* go = found[i].go;
        Item li{found[i].depth,
                go,
                go->GetComponent<LayoutGroup>(),
                go->GetComponent<ContentSizeFitter>(),
                go->GetComponent<Text>(),
                nullptr,
                Kind::None,
                i,
                cache.children.size(),
                cache.children.size(),
                true,
                {}};
        li.owner = li.group ? static_cast<LayoutRegistered*>(li.group) : li.fitter;
        if (li.group) {
            li.kind = detail::ComponentAs<GridLayoutGroup>(li.group)                   ? Kind::Grid
                      : detail::ComponentAs<HorizontalOrVerticalLayoutGroup>(li.group) ? Kind::Row
                                                                                       : Kind::Other;
            // What CollectChildren asks of the tree.
            for (auto& ch : go->children())
                if (ch->activeSelf() && !ch->IsDestroying() && ch->transform.isRect) {
                    ch->transform.WatchForUi();
                    cache.children.push_back({&ch->transform, ch->GetComponent<LayoutElement>()});
                }
            li.endChild = cache.children.size();
        }
        // The layout's rectangle comes from its own transform and from those above it.
        for (GameObject* g = go; g; g = g->parent()) g->transform.WatchForUi();
        // Deeper objects come first, so the last one found above is the outermost.
        for (GameObject* g = go->parent(); g; g = g->parent())
            for (size_t j = i + 1; j < found.size(); ++j)
                if (found[j].go == g) li.family = j;
        li.placeAgain = li.family != i || li.kind != Kind::Grid || li.fitter;
        items.push_back(li);
    }
    cache.anyOther = false;
    for (const Item& it : items) cache.anyOther = cache.anyOther || (it.owner && it.kind == Kind::Other);
    cache.placedKnown = false;
}

namespace {
uint64_t BitsOf(Vec2 v) {
    return std::bit_cast<uint64_t>(v);
}
uint64_t BitsOf(float a, float b) {
    return BitsOf(Vec2{a, b});
}
}  // namespace

template <class Sink>
inline Sink LayoutPass::ListSettings(const Item& it, const Items& cache, Sink s) {
    LayoutGroup* g = it.group;
    ContentSizeFitter* f = it.fitter;
    bool grouped = g && g->enabled();
    bool fits = f && f->enabled();
    // What the fitter fits to, when not the group listed below.
    bool texts = fits && !grouped && it.text && it.text->enabled();
    s.Bits(uint64_t(grouped ? int(it.kind) : 0) | uint64_t(fits) << 8 |
           uint64_t(fits ? int(f->horizontalFit) | int(f->verticalFit) << 1 : 0) << 9 |
           uint64_t(texts) << 12);
    if (texts) {
        float h = f->verticalFit == ContentSizeFitter::FitMode::PreferredSize && !g
                      ? it.text->preferredHeight()
                      : 0;
        s.Bits(BitsOf(it.text->preferredWidth(), h));
    }
    if (!grouped) return s;
    s.Bits(BitsOf(g->padding.left, g->padding.right));
    s.Bits(BitsOf(g->padding.top, g->padding.bottom));
    bool asks = false;  // for its children's preferred sizes
    if (it.kind == Kind::Row) {
        auto* row = static_cast<HorizontalOrVerticalLayoutGroup*>(g);
        s.Bits(uint64_t(std::bit_cast<uint32_t>(row->spacing)) | uint64_t(g->childAlignment) << 32 |
               uint64_t(row->childForceExpandWidth) << 40 | uint64_t(row->childForceExpandHeight) << 41 |
               uint64_t(row->childControlWidth) << 42 | uint64_t(row->childControlHeight) << 43 |
               uint64_t(row->reverseArrangement) << 44);
        asks = row->childControlWidth || row->childControlHeight;
    } else if (it.kind == Kind::Grid) {
        auto* grid = static_cast<GridLayoutGroup*>(g);
        s.Bits(BitsOf(grid->cellSize));
        s.Bits(BitsOf(grid->spacing));
        s.Bits(uint64_t(uint32_t(grid->constraintCount)) | uint64_t(g->childAlignment) << 32 |
               uint64_t(grid->startCorner) << 40 | uint64_t(grid->startAxis) << 44 |
               uint64_t(grid->constraint) << 48);
    }
    for (size_t i = it.firstChild; i < it.endChild; ++i) {
        const Child& c = cache.children[i];
        if (c.element && c.element->enabled() && c.element->ignoreLayout) continue;
        s.Bits(uint64_t(reinterpret_cast<uintptr_t>(c.t)));
        // Asked every time: a child's text or layout element can change with no transform moving.
        if (asks) s.Bits(BitsOf(PreferredSizeOf(c.t)));
    }
    return s;
}

template <class Sink>
inline Sink LayoutPass::ListPlaced(const Item& it, const Items& cache, Sink s) {
    const Transform& t = it.go->transform;
    bool grouped = it.group && it.group->enabled();
    s.Bits(BitsOf(t.rectSize()));
    if (it.fitter && it.fitter->enabled()) {
        // What SetSizeWithCurrentAnchors reads and writes.
        s.Bits(BitsOf(t.sizeDelta));
        s.Bits(BitsOf(t.anchorMin));
        s.Bits(BitsOf(t.anchorMax));
    }
    if (!grouped) return s;
    for (size_t i = it.firstChild; i < it.endChild; ++i) {
        const Child& c = cache.children[i];
        if (c.element && c.element->enabled() && c.element->ignoreLayout) continue;
        Transform* k = c.t;
        s.Bits(BitsOf(k->anchorMin));
        s.Bits(BitsOf(k->anchorMax));
        s.Bits(BitsOf(k->pivot));
        s.Bits(BitsOf(k->sizeDelta));
        s.Bits(BitsOf(k->anchoredPosition()));
    }
    return s;
}

template <bool Placed>
inline bool LayoutPass::SameAs(const Item& it, const Items& cache, const std::vector<uint64_t>& kept) {
    if (kept.empty()) return false;
    const uint64_t* values = kept.data() + 1;
    if (kept.size() >= 1 + (Placed ? PlacedRoom(it) : SettingsRoom(it))) {
        Compare c =
            Placed ? ListPlaced(it, cache, Compare{values}) : ListSettings(it, cache, Compare{values});
        return c.diff == 0 && uint64_t(c.at - values) == kept[0];
    }
    CompareBounded b{values, values + kept[0]};
    return (Placed ? ListPlaced(it, cache, b) : ListSettings(it, cache, b)).same();
}

template <bool Placed>
void LayoutPass::KeepIn(const Item& it, const Items& cache, std::vector<uint64_t>& kept) {
    kept.assign(1 + (Placed ? PlacedRoom(it) : SettingsRoom(it)), 0);
    uint64_t* values = kept.data() + 1;
    Keep k = Placed ? ListPlaced(it, cache, Keep{values}) : ListSettings(it, cache, Keep{values});
    kept[0] = uint64_t(k.at - values);
}

// Most passes find every layout as it was: the tree and the watched transforms as the last pass left
// them, and every setting as kept. Such a pass would only count itself, so it is answered by the
// comparisons alone, away from the bookkeeping of a pass that runs something.
bool LayoutPass::AllAsKept(Items& cache) {
    if (!cache.valid || cache.version != detail::uiTreeVersion || cache.anyOther || !cache.placedKnown ||
        cache.placedAt != detail::uiValueVersion || cache.changedIn.size() < cache.items.size())
        return false;
    for (Item& it : cache.items) {
        if (!it.owner) continue;
        if (it.grid.known) {
            if (!GridAsSeen(it, cache)) return false;
            continue;
        }
        if (!SameAs<false>(it, cache, it.owner->lastSeen_)) return false;
        if (Seeable(it)) SeeGrid(it, cache);
    }
    return true;
}

void LayoutPass::SeeGrid(Item& it, Items& cache) {
    const auto* g = static_cast<const GridLayoutGroup*>(it.group);
    it.grid = {true,       g->enabled(),   g->padding,   g->childAlignment, g->cellSize,
               g->spacing, g->startCorner, g->startAxis, g->constraint,     g->constraintCount};
    if (cache.ignoredSeen.size() < cache.children.size()) cache.ignoredSeen.resize(cache.children.size());
    for (size_t i = it.firstChild; i < it.endChild; ++i) cache.ignoredSeen[i] = Ignored(cache.children[i]);
}

inline bool LayoutPass::GridAsSeen(const Item& it, const Items& cache) {
    const auto* g = static_cast<const GridLayoutGroup*>(it.group);
    const GridSeen& s = it.grid;
    auto same = [](const auto& a, const auto& b) { return detail::SameBits(a, b); };
    if (g->enabled() != s.enabled || !same(g->padding, s.padding) || g->childAlignment != s.alignment ||
        !same(g->cellSize, s.cellSize) || !same(g->spacing, s.spacing) || g->startCorner != s.corner ||
        g->startAxis != s.axis || g->constraint != s.constraint || g->constraintCount != s.count)
        return false;
    for (size_t i = it.firstChild; i < it.endChild; ++i)
        if (Ignored(cache.children[i]) != bool(cache.ignoredSeen[i])) return false;
    return true;
}

void LayoutPass::Run() {
    if (Registered().empty()) return;
    static Items cache;
    if (AllAsKept(cache)) return;
    if (!cache.valid || cache.version != detail::uiTreeVersion) {
        Collect(cache);
        cache.version = detail::uiTreeVersion;
        cache.valid = true;
    }
    // Layouts only write fields, so the tree (and the list) stays as it is while they run.
    std::vector<Item>& items = cache.items;
    std::vector<unsigned long>& changedIn = cache.changedIn;
    if (changedIn.size() < items.size()) changedIn.resize(items.size(), 0);
    const unsigned long pass = ++cache.pass;
    // No watched transform changed since the last pass: the rectangles are as kept.
    const bool placedAsKept = cache.placedKnown && cache.placedAt == detail::uiValueVersion;
    bool any = false;
    for (const Item& it : items) {
        if (changedIn[it.family] == pass || !it.owner) continue;
        // A layout of a kind the pass cannot list runs every time.
        if (it.kind == Kind::Other || !SameAs<false>(it, cache, it.owner->lastSeen_) ||
            (!placedAsKept && !SameAs<true>(it, cache, it.owner->lastPlaced_))) {
            changedIn[it.family] = pass;
            any = true;
        }
    }
    if (any) {
        for (const Item& it : items) {
            if (changedIn[it.family] != pass) continue;
            if (it.group && it.group->enabled()) it.group->SetLayout();
            FitWith(it.go, it.fitter, it.group, it.text);
        }
        for (auto i = items.rbegin(); i != items.rend(); ++i)
            if (changedIn[i->family] == pass && i->placeAgain && i->group && i->group->enabled())
                i->group->SetLayout();
        for (Item& it : items) {
            if (changedIn[it.family] != pass || !it.owner) continue;
            KeepIn<false>(it, cache, it.owner->lastSeen_);
            KeepIn<true>(it, cache, it.owner->lastPlaced_);
            if (Seeable(it)) SeeGrid(it, cache);
        }
    }
    // A layout of a kind the pass cannot list keeps nothing, and its runs move what they place.
    cache.placedAt = detail::uiValueVersion;
    cache.placedKnown = true;
}

void RebuildAllLayouts() {
    LayoutPass::Run();
}

}  // namespace engine
