#pragma once
// Layout groups place the active children of their object in a row, a column or a grid; a content
// size fitter sizes its object to what its layout group or text needs. They run in the canvas pass
// (UpdateCanvases), never while drawing, and only when something they read has changed.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;  // < 0: not set
};

// Objects that hold a layout group or a size fitter; the per-frame layout visits only these.
class LayoutRegistered : public Component {
public:
    LayoutRegistered();
    ~LayoutRegistered() override;

private:
    friend class LayoutPass;
    // The bits of every value the last layout run here read or left (see LayoutPass in Layout.cpp): its
    // settings and what it asks of its children, and the rectangles it reads and places.
    std::vector<uint64_t> lastSeen_, lastPlaced_;
};

class LayoutGroup : public LayoutRegistered {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Places the children now.
    virtual void SetLayout() = 0;
    // The size the children need, in the object's units.
    virtual Vec2 PreferredSize() = 0;

protected:
    // The layout children (active, not ignoring the layout) in a list whose storage the group keeps from one
    // layout pass to the next.
    class ChildList {
    public:
        explicit ChildList(const LayoutGroup& group);
        ~ChildList() { group_.spareChildren_ = std::move(items); }
        ChildList(const ChildList&) = delete;
        ChildList& operator=(const ChildList&) = delete;
        std::vector<Transform*> items;

    private:
        const LayoutGroup& group_;
    };
    // 0, 0.5 or 1 along x and along y (from the top) for the child alignment.
    Vec2 AlignmentFraction() const;
    // Puts a child's rectangle at (x, y) from the parent's top-left corner, y downwards.
    static void Place(Transform* child, float x, float y, float w, float h);

private:
    void CollectChildren(std::vector<Transform*>& out) const;
    mutable std::vector<Transform*> spareChildren_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;
    bool reverseArrangement = false;
    void SetLayout() override;
    Vec2 PreferredSize() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void SetLayout() override;
    Vec2 PreferredSize() override;

private:
    void Grid(int n, int& cols, int& rows) const;
};

class ContentSizeFitter : public LayoutRegistered {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// The size an object asks of a layout: a layout element's, its own group's, its text's, or its size.
Vec2 PreferredSizeOf(Transform* t);
// Runs fitters and groups in a subtree.
void RebuildLayout(GameObject* root);
// Runs every live layout of the scenes: deepest objects first for the sizes, then parents before
// children to place them (the same order as RebuildLayout over each root). A layout, with the layouts
// above and below it, is left alone while everything it reads is as its last run left it.
void RebuildAllLayouts();

}  // namespace engine
