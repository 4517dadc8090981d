/*
 * Drives buttons, toggles, scroll areas, text fields and dropdowns from pointer and text events.
 * Clicks first ask IsInteractable, which also consults the canvas groups above the object. Setters
 * store the new state and refresh what is shown before they fire the widget's event, so a listener
 * reads the finished state. Scrolling compares view and content rectangles measured in one shared
 * space; a drag places the content directly, while LateUpdate coasts, springs back or clamps it
 * when no drag is on. An open dropdown is made of ordinary buttons under a layout group, and Hide
 * destroys it.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

namespace engine {

// ------------------------------------------------------------ Selectable, Button

bool Selectable::IsInteractable() const {
    // Walks from the object to the root. One enabled group with interactable off blocks the
    // widget, until a group that ignores its parents ends the walk; the other groups on that same
    // object still count.
    if (!interactable || !isActiveAndEnabled()) return false;
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        bool stop = false;
        for (auto* grp : g->GetComponents<CanvasGroup>()) {
            if (!grp->enabled()) continue;
            if (!grp->interactable) return false;
            if (grp->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

void Selectable::Awake() {
    EventSystem::current();
    // A graphic that was assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Releases without asking IsInteractable, so a widget disabled during the press does not stay
// pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

// ------------------------------------------------------------ Toggle

void Toggle::ShowGraphic() {
    if (auto* g = graphic.Get()) g->SetEnabled(isOn_);
}

// Changes the state and keeps the group's rule of one toggle on. Setting the present value again
// redraws the mark but fires nothing.
void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        ShowGraphic();
        return;
    }
    ToggleGroup* grp = group_.Get();
    // Switching off is refused when no other toggle of the group is on, unless the group allows
    // it.
    if (grp && !on && !grp->allowSwitchOff) {
        bool other = false;
        for (auto& t : grp->toggles_)
            if (t && t.Get() != this && t->isOn_) other = true;
        if (!other) return;  // the last one on stays on
    }
    // Must come before the others are switched off: their own Set looks for another toggle that is
    // on, and finds this one.
    isOn_ = on;
    ShowGraphic();
    if (grp && on)
        for (auto& t : grp->toggles_)
            if (t && t.Get() != this && t->isOn_) t->Set(false, notify);
    // The toggles switched off above have already fired their events by now, so listeners hear
    // "off" before "on".
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

// Leaves the old group before joining the new one. If this toggle is on, it wins over the one
// already on in the new group.
void Toggle::SetGroup(ToggleGroup* g) {
    if (auto* old = group_.Get())
        std::erase_if(old->toggles_, [&](const Ref<Toggle>& t) { return t.Is(this); });
    group_ = g;
    if (g) {
        // Joining comes before the loop, so that the others find this toggle on and agree to
        // switch off.
        g->toggles_.emplace_back(this);
        if (isOn_)
            for (auto& t : g->toggles_)
                if (t && t.Get() != this && t->isOn_) t->Set(false, true);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

// Entries whose toggle is gone are skipped.
bool ToggleGroup::AnyTogglesOn() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return true;
    return false;
}

// ------------------------------------------------------------ ScrollRect

RectTransform* ScrollRect::content() const {
    GameObject* g = content_.Get();
    return g ? &g->transform : nullptr;
}
void ScrollRect::SetContent(RectTransform* t) {
    content_ = t ? t->gameObject() : nullptr;
}
// Without a viewport of its own, the scroll area's rectangle is the view.
RectTransform* ScrollRect::viewport() const {
    GameObject* g = viewport_.Get();
    return g ? &g->transform : &transform();
}
void ScrollRect::SetViewport(RectTransform* t) {
    viewport_ = t ? t->gameObject() : nullptr;
}

// Bounds are measured in the content's parent, where its anchored position lives.
Transform* ScrollRect::Space() const {
    Transform* c = content();
    return c && c->parent() ? c->parent() : &transform();
}

namespace {
void Extend(Vec2& mn, Vec2& mx, Vec2 p) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
}

// How far the content may be pulled past its edge for a pointer overshoot of over. The result
// grows ever more slowly and stays below viewSize: 50 over in a view of 100 gives 100 * (1 -
// 1/1.275), about 21.6. The sign follows over.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Moves cur towards target like a critically damped spring. The caller keeps vel from frame to
// frame, and e approximates exp(-omega * dt), which keeps long frames stable.
float SmoothDamp(float cur, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step went past the target: stop on it, with no speed left.
    if ((target - cur > 0) == (out > target)) {
        out = target;
        vel = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

// Takes all four corners, since a rotated view's extremes need not be at its min and max corners.
// The inverted start values let the first corner set both ends.
ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Transform* space = Space();
    Transform* vp = viewport();
    Vec2 a = vp->rectMin(), b = vp->rectMax();
    Bounds r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 p : {a, b, Vec2{a.x, b.y}, Vec2{b.x, a.y}})
        Extend(r.min, r.max, space->InverseTransformPoint(vp->TransformPoint(p)).xy());
    return r;
}

// Without content this equals the view, so nothing is out of place and there is no room to scroll.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Transform* c = content();
    if (!c) return ViewBounds();
    Transform* space = Space();
    Vec2 a = c->rectMin(), b = c->rectMax();
    Bounds r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 p : {a, b, Vec2{a.x, b.y}, Vec2{b.x, a.y}})
        Extend(r.min, r.max, space->InverseTransformPoint(c->TransformPoint(p)).xy());
    // A content smaller than the view stays put on that axis (pinned at its pivot side).
    Bounds v = ViewBounds();
    Vec2 vs = v.size(), cs = r.size();
    for (int axis = 0; axis < 2; ++axis) {
        float& mn = axis ? r.min.y : r.min.x;
        float& mx = axis ? r.max.y : r.max.x;
        float vsz = axis ? vs.y : vs.x, csz = axis ? cs.y : cs.x;
        // The bounds are widened to the view's size, split by the pivot. With a view of 100, a
        // content of 60 and pivot 0, the max side gains 40 and the min side none, so the content
        // rests against the min edge.
        if (csz < vsz) {
            float piv = axis ? c->pivot.y : c->pivot.x;
            float extra = vsz - csz;
            mn -= extra * piv;
            mx += extra * (1 - piv);
        }
    }
    return r;
}

// The correction to add to the content, once moved by delta, so that it leaves no gap inside the
// view; zero when there is none. With the view's left edge at 0 and the content's at 5, x is -5.
// Axes that do not scroll stay at zero.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 off;
    if (movementType == MovementType::Unrestricted) return off;
    Bounds v = ViewBounds(), c = ContentBounds();
    c.min += delta;
    c.max += delta;
    if (horizontal) {
        if (c.min.x > v.min.x)
            off.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x)
            off.x = v.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < v.max.y)
            off.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y)
            off.y = v.min.y - c.min.y;
    }
    return off;
}

Vec2 ScrollRect::LocalPointer(Vec2 screen) const {
    return Space()->InverseTransformPoint(Camera::ScreenToWorldPoint(screen)).xy();
}

// Holds the axes that do not scroll at their present value, and fires the event only for a real
// move.
void ScrollRect::SetContentPosition(Vec2 p) {
    Transform* c = content();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops content that is still coasting.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    // Both starting points are kept so that OnDrag works from the whole pointer movement. Adding
    // up steps would apply the elastic resistance again and again.
    pointerStart_ = LocalPointer(e.position);
    contentStart_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content()) return;
    Vec2 delta = LocalPointer(e.position) - pointerStart_;
    Vec2 pos = contentStart_ + delta;
    // CalculateOffset measures the content where it stands now, so it needs the step from there,
    // not from the start of the drag.
    Vec2 off = CalculateOffset(pos - content()->anchoredPosition());
    pos += off;
    // Adding off has put the content back at the edge; the elastic mode now lets it stick out by
    // the damped amount. For an off of -50 in a view of 100 it stands about 21.6 past the edge.
    if (movementType == MovementType::Elastic) {
        Vec2 vs = ViewBounds().size();
        if (off.x != 0) pos.x -= RubberDelta(off.x, vs.x);
        if (off.y != 0) pos.y -= RubberDelta(off.y, vs.y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

// Moves the content when no drag is on, and during a drag measures the speed it will coast with.
// Unscaled time keeps scrolling independent of the time scale.
void ScrollRect::LateUpdate() {
    Transform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 pos = c->anchoredPosition();
    if (!dragging_ && dt > 0) {
        Vec2 off = CalculateOffset({0, 0});
        Vec2 p = pos;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis ? velocity_.y : velocity_.x;
            float& pp = axis ? p.y : p.x;
            float o = axis ? off.y : off.x;
            float& ev = axis ? elasticVel_.y : elasticVel_.x;
            // Out of bounds in elastic mode, the spring takes over from coasting on this axis, and
            // the last hundredth of a unit is closed at once so that it comes to rest.
            if (movementType == MovementType::Elastic && o != 0) {
                pp = SmoothDamp(pp, pp + o, ev, elasticity, dt);
                v = 0;
                if (std::fabs(pp - (axis ? pos.y : pos.x) - o) < 0.01f) pp = (axis ? pos.y : pos.x) + o;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second; raising it to dt
                // makes the slowdown independent of the frame rate. Below 1 unit a second the
                // content stops.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                pp += v * dt;
            } else {
                v = 0;
            }
        }
        // Coasting may have carried the content past an edge: pull it back and drop the speed on
        // that axis.
        if (movementType == MovementType::Clamped) {
            Vec2 o2 = CalculateOffset(p - pos);
            p += o2;
            if (o2.x != 0) velocity_.x = 0;
            if (o2.y != 0) velocity_.y = 0;
        }
        SetContentPosition(p);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vec2 nv = (pos - prevPosition_) / dt;
        // Smooths the speed over several frames, so one jerky frame does not decide the throw. A
        // frame of 0.02 s counts for 0.2 of the result, and one of 0.1 s or longer replaces it.
        velocity_ = Vec2::Lerp(velocity_, nv, std::min(1.0f, dt * 10));
    }
    // Read again after the move, so the next frame's speed starts from where the content really
    // is.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

// 0 shows the left edge and 1 the right. With a content of 300 in a view of 100 the room is 200; a
// content that starts 50 left of the view gives 0.25.
float ScrollRect::horizontalNormalizedPosition() const {
    Bounds v = ViewBounds(), c = ContentBounds();
    float room = c.size().x - v.size().x;
    // With no room to scroll, the answer just says which side the content lies on, and the
    // division by zero is avoided.
    if (room <= 0) return v.min.x > c.min.x ? 1.0f : 0.0f;
    return (v.min.x - c.min.x) / room;
}

// 0 shows the bottom and 1 the top, as y grows upwards.
float ScrollRect::verticalNormalizedPosition() const {
    Bounds v = ViewBounds(), c = ContentBounds();
    float room = c.size().y - v.size().y;
    if (room <= 0) return v.min.y > c.min.y ? 1.0f : 0.0f;
    return (v.min.y - c.min.y) / room;
}

// The inverse of the normalized getters: for a room of 200 and a value of 0.25, the content's min
// goes 50 below the view's. Unlike SetContentPosition it moves an axis even when scrolling is off
// there, and value is not clamped.
void ScrollRect::SetNormalized(int axis, float value) {
    Transform* c = content();
    if (!c) return;
    Bounds v = ViewBounds(), cb = ContentBounds();
    float room = axis ? cb.size().y - v.size().y : cb.size().x - v.size().x;
    float vmin = axis ? v.min.y : v.min.x, cmin = axis ? cb.min.y : cb.min.x;
    float want = vmin - value * room;  // where the content's min should be
    Vec2 p = c->anchoredPosition();
    (axis ? p.y : p.x) += want - cmin;
    Vec2 cur = c->anchoredPosition();
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

// Each axis that moves fires onValueChanged, so one call can fire it twice.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

// ------------------------------------------------------------ InputField

void InputField::SetText(const std::string& t) {
    std::u32string cps = DecodeUtf8(t);
    if (contentType == ContentType::IntegerNumber)
        std::erase_if(cps, [&](char32_t c) { return !(c >= '0' && c <= '9') && c != '-'; });
    if (characterLimit > 0 && int(cps.size()) > characterLimit) cps.resize(size_t(characterLimit));
    std::string s = EncodeUtf8(cps);
    if (s == text_) return;
    text_ = s;
    Refresh();
    onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
    auto* es = EventSystem::current();
    return es && es->focusedInput() == this;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (auto* es = EventSystem::current()) es->SetFocus(this);
}

void InputField::DeactivateInputField() {
    // isFocused has already found an event system, so current() is not null here.
    if (isFocused()) EventSystem::current()->SetFocus(nullptr);
}

void InputField::EndEdit() {
    onEndEdit.Invoke(text_);
}

// Gives up the focus, so that a hidden field does not go on receiving keys.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::ProcessText(const TextInputEvent& e) {
    switch (e.kind) {
        case TextInputEvent::Text:
            // Typed text goes at the end; SetText applies the filter and the limit to the whole.
            SetText(text_ + e.text);
            break;
        case TextInputEvent::Backspace: {
            // Works on code points, so a backspace removes a whole multi-byte character.
            std::u32string cps = DecodeUtf8(text_);
            if (!cps.empty()) {
                cps.pop_back();
                SetText(EncodeUtf8(cps));
            }
            break;
        }
        // Both just drop the focus; Cancel does not bring back the earlier text.
        case TextInputEvent::Submit:
        case TextInputEvent::Cancel:
            DeactivateInputField();
            break;
    }
}

void InputField::Refresh() {
    if (auto* t = textComponent.Get()) t->text = text_;
    if (auto* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

// ------------------------------------------------------------ Dropdown

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    RefreshShownValue();
}

// Compares after clamping: with three options and the last one chosen, SetValue(9) gives 2 again
// and fires nothing.
void Dropdown::SetValue(int v) {
    int old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Null when there are no options, which empties the caption and hides its image.
    const OptionData* o = value_ >= 0 && value_ < int(options.size()) ? &options[size_t(value_)] : nullptr;
    if (auto* t = captionText.Get()) t->text = o ? o->text : "";
    if (auto* img = captionImage.Get()) {
        img->sprite = o ? o->image : nullptr;
        img->SetEnabled(img->sprite != nullptr);
    }
}

// Builds the list anew at each opening, so it shows the options and the choice of that moment.
void Dropdown::Show() {
    if (isExpanded() || !IsInteractable()) return;
    Transform& t = transform();
    Vec2 size = t.rectSize();
    float itemH = std::max(30.0f, size.y);

    // A see-through layer over the whole canvas closes the list when tapped outside it.
    GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    GameObject* blocker = GameObject::CreateUI("Blocker", root);
    blocker->transform.SetAnchorMin({0, 0});
    blocker->transform.SetAnchorMax({1, 1});
    blocker->transform.SetSizeDelta({0, 0});
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list's order, so the list stays above this layer and can be tapped.
    bc->sortingOrder = 29999;
    auto* bi = blocker->AddComponent<Image>();
    bi->color = Color::clear();
    blocker->AddComponent<Button>()->onClick.AddListener(this, &Dropdown::Hide);
    blocker_ = blocker;

    GameObject* list = GameObject::CreateUI("Dropdown List", gameObject());
    Transform& lt = list->transform;
    // Anchored along the bottom edge with the pivot at its top, the list hangs below the dropdown
    // at the same width.
    lt.SetAnchorMin({0, 0});
    lt.SetAnchorMax({1, 0});
    lt.SetPivot({0.5f, 1});
    // The 8 is the top and bottom padding set below: three options of 40 need 128.
    lt.SetSizeDelta({0, itemH * float(options.size()) + 8});
    lt.SetAnchoredPosition({0, 0});
    auto* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = 30000;
    auto* bg = list->AddComponent<Image>();
    bg->SetSprite("ui/dropdown_list");
    bg->color = {0.97f, 0.97f, 0.99f, 1};
    auto* vl = list->AddComponent<VerticalLayoutGroup>();
    vl->padding = {4, 4, 4, 4};
    vl->childControlWidth = vl->childControlHeight = true;
    vl->childForceExpandHeight = false;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::CreateUI("Item " + std::to_string(i) + ": " + options[i].text, list);
        item->AddComponent<LayoutElement>()->preferredHeight = itemH;
        auto* img = item->AddComponent<Image>();
        // The current choice is tinted; the other rows are fully transparent and let the list's
        // background show.
        img->color = int(i) == value_ ? Color{0.80f, 0.88f, 1, 1} : Color{1, 1, 1, 0};
        int index = int(i);
        // A plain function listener is not dropped when its object goes, so the lambda checks the
        // dropdown itself through ref.
        item->AddComponent<Button>()->onClick.AddListener([this, index, ref = Ref<Dropdown>(this)] {
            if (!ref) return;
            SetValue(index);
            Hide();
        });
        GameObject* label = GameObject::CreateUI("Item Label", item);
        label->transform.SetAnchorMin({0, 0});
        label->transform.SetAnchorMax({1, 1});
        label->transform.SetSizeDelta({-20, 0});
        auto* tx = label->AddComponent<Text>();
        tx->text = options[i].text;
        tx->raycastTarget = false;
        tx->alignment = TextAnchor::MiddleLeft;
        tx->fontSize = int(std::max(12.0f, itemH * 0.45f));
    }
    list_ = list;
    // Places the rows at once instead of waiting for the next canvas pass.
    RebuildLayout(list);
}

// Does nothing when the list is closed. The references are cleared here, so a second call does not
// destroy the same objects again.
void Dropdown::Hide() {
    if (auto* l = list_.Get()) Destroy(l);
    if (auto* b = blocker_.Get()) Destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

}  // namespace engine
