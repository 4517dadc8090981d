#pragma once
// The tutorial overlay ("guide/GuideMaskPanel"): a dark layer over the screen with see-through
// windows, a text frame, a pointing hand, an arrow and an optional see-through button. Dismissed by a
// tap (when asked for), by the button, or by its owner.
#include <functional>
#include <vector>

#include "core/ConfigRecords.h"
#include "engine/GameObject.h"
#include "engine/Skeleton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

class GuideCtrl : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> m_maskRoot;
    engine::Ref<engine::GameObject> m_ceil;
    engine::Ref<engine::GameObject> m_kuangBg;
    engine::Ref<engine::Text> m_contentText;
    engine::Ref<engine::GameObject> m_handObj;
    engine::Ref<engine::Image> m_panel;
    engine::Ref<engine::GameObject> m_jiantouObj;
    std::function<void()> m_callBack;
    int m_index = 0;
    bool m_showTap = false;
    engine::Ref<engine::Button> m_targetBtn;

    static constexpr float kPanelAlpha = 0.75f;

    void SetTxt(const std::string& text, std::function<void()> action);
    void Show(bool isTap, engine::Vec3 vec);
    void AddCeil(engine::Vec2 pos);
    void ClearMask();
    void SetHandPos(engine::Vec3 vec, HandDirection director);
    void SetJiantou(engine::Vec3 pos);
    void SetJiantouRotation(engine::Vec3 rotation);
    void ShowNoFrame(std::function<void()> action);
    void AddCeilRectAndClick(engine::Vec2 pos, engine::Vec2 size);
    void SetPanelRaycastTarget(bool flag);
    void HidePanelBg();
    void AddCeilRect(engine::Vec2 pos, engine::Vec2 size);

    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // The see-through button's click.
    void OnTargetClick() { Dismiss(); }

private:
    engine::GameObject* CopyCeil(engine::Vec2 pos);
    void Dismiss();
};

// Draws the dark layer with the windows left out: the panel's own image only holds the colour and
// catches touches, and this fills the rest of its rectangle around the windows (the visible cells
// under the mask root, and the template cell while it is shown) with pieces in that colour.
class GuideMaskShade : public engine::Component {
public:
    engine::Ref<GuideCtrl> owner;
    void LateUpdate() override;
    // The rectangles drawn last frame, in the panel's local units (xMin, yMin, xMax, yMax).
    struct Rect {
        float x0, y0, x1, y1;
        bool operator==(const Rect&) const = default;
    };
    const std::vector<Rect>& pieces() const { return pieces_; }

private:
    std::vector<Rect> Windows() const;
    std::vector<Rect> pieces_;
    std::vector<Rect> lastWindows_;
    bool built_ = false;
    std::vector<engine::Ref<engine::Image>> images_;
};
