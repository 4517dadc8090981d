/*
 * Runs a guide overlay: GuideCtrl places the text, frame, hand, arrow and the cells that mark
 * openings, and GuideMaskShade darkens the panel around those cells. Callers only add or move
 * cells; the shade reads their rectangles again in each LateUpdate and rebuilds its dark pieces
 * when one has changed. A click closes the overlay and runs the stored callback only while
 * m_showTap is set. Parts are held as handles, and a missing one is skipped.
 */
#include "core/GuideCtrl.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/ui/UiTween.h"

using namespace engine;

namespace {
struct Gesture {
    const char* name;
    Vec3 offset;
};
// Where the hand sits for each direction, relative to the spot it points at.
const Gesture* GestureFor(HandDirection d) {
    // Static, so the returned pointer stays valid after the call.
    static const Gesture left{"left", {120, -180, 0}};
    static const Gesture down{"down", {130, -100, 0}};
    static const Gesture right{"right", {120, -180, 0}};
    static const Gesture click{"click", {80, -110, 0}};
    switch (d) {
        case HandDirection::Left:
            return &left;
        case HandDirection::Down:
            return &down;
        case HandDirection::Right:
            return &right;
        case HandDirection::Click:
            return &click;
        default:
            return nullptr;  // Up has no gesture: the hand shows where it was
    }
}
}  // namespace

void GuideCtrl::Start() {
    // The shade copies the panel's colour each frame, so the dark pieces fade along with it.
    if (Image* p = m_panel.Get()) DOFade(p, kPanelAlpha, 0.2f);
}

void GuideCtrl::SetTxt(const std::string& text, std::function<void()> action) {
    if (Text* t = m_contentText.Get()) t->text = text;
    // One callback is kept: the latest SetTxt or ShowNoFrame wins, and an empty action clears it.
    m_callBack = std::move(action);
    m_index = 0;
}

void GuideCtrl::Show(bool isTap, Vec3 vec) {
    m_showTap = isTap;
    if (GameObject* frame = m_kuangBg.Get()) {
        frame->transform.SetLocalPosition(vec);
        Utils::PopScale4(frame, 0.4f, 1, 0.3f);
    }
    // The panel must take pointer hits for a tap to arrive. With isTap false the flag is left as
    // it was, not cleared.
    if (isTap) SetPanelRaycastTarget(true);
}

// Copies the layout and the Image by hand; other components and children of the template are not
// carried over. Gives null when the template or the mask root is missing.
GameObject* GuideCtrl::CopyCeil(Vec2 pos) {
    GameObject* tpl = m_ceil.Get();
    GameObject* root = m_maskRoot.Get();
    if (!tpl || !root) return nullptr;
    GameObject* cell = GameObject::CreateUI(tpl->name(), root);
    cell->transform.SetAnchorMin(tpl->transform.anchorMin);
    cell->transform.SetAnchorMax(tpl->transform.anchorMax);
    cell->transform.SetPivot(tpl->transform.pivot);
    cell->transform.SetSizeDelta(tpl->transform.sizeDelta);
    cell->transform.SetLocalScale(tpl->transform.localScale);
    if (auto* src = tpl->GetComponent<Image>()) {
        auto* img = cell->AddComponent<Image>();
        img->sprite = src->sprite;
        img->color = src->color;
        img->raycastTarget = src->raycastTarget;
    }
    cell->transform.SetLocalPosition({pos.x, pos.y, 0});
    cell->SetActive(true);
    return cell;
}

void GuideCtrl::AddCeil(Vec2 pos) {
    CopyCeil(pos);
}

void GuideCtrl::AddCeilRect(Vec2 pos, Vec2 size) {
    if (GameObject* cell = CopyCeil(pos)) cell->transform.SetSizeDelta(size);
}

void GuideCtrl::ClearMask() {
    if (GameObject* root = m_maskRoot.Get())
        for (auto& child : root->children()) Destroy(child.get());
}

void GuideCtrl::SetHandPos(Vec3 vec, HandDirection director) {
    GameObject* hand = m_handObj.Get();
    if (!hand) return;
    hand->SetActive(true);
    const Gesture* g = GestureFor(director);
    if (!g) return;
    if (auto* skel = hand->GetComponent<SkeletonGraphic>()) skel->state.SetAnimation(0, g->name, true);
    // The offset is added to the target: Click at (100, 200) puts the hand at (180, 90).
    hand->transform.SetLocalPosition(vec + g->offset);
}

void GuideCtrl::SetJiantou(Vec3 pos) {
    if (GameObject* hand = m_handObj.Get()) hand->SetActive(false);
    GameObject* arrow = m_jiantouObj.Get();
    if (!arrow) return;
    arrow->SetActive(true);
    // A world position, unlike the local one SetHandPos takes. Being the last sibling keeps the
    // arrow above the rest.
    arrow->transform.SetPosition(pos);
    arrow->transform.SetAsLastSibling();
}

void GuideCtrl::SetJiantouRotation(Vec3 rotation) {
    if (GameObject* arrow = m_jiantouObj.Get()) arrow->transform.SetLocalEulerAngles(rotation);
}

void GuideCtrl::ShowNoFrame(std::function<void()> action) {
    // The panel blocks what lies beneath, but with m_showTap off a click on it does not close the
    // overlay. The callback then waits for a call to Dismiss.
    SetPanelRaycastTarget(true);
    m_showTap = false;
    if (GameObject* frame = m_kuangBg.Get()) frame->SetActive(false);
    m_callBack = std::move(action);
}

void GuideCtrl::AddCeilRectAndClick(Vec2 pos, Vec2 size) {
    // Moves the template cell itself instead of copying it, so a second call shifts this opening
    // and does not add another.
    if (GameObject* cell = m_ceil.Get()) {
        cell->SetActive(true);
        cell->transform.SetLocalPosition({pos.x, pos.y, 0});
        cell->transform.SetSizeDelta(size);
    }
    if (Button* b = m_targetBtn.Get()) {
        GameObject* go = b->gameObject();
        go->SetActive(true);
        go->transform.SetLocalPosition({pos.x, pos.y, 0});
        go->transform.SetSizeDelta(size);
        // Brought to the front so that the button, not the panel, gets the click inside the
        // opening.
        go->transform.SetAsLastSibling();
    }
}

void GuideCtrl::SetPanelRaycastTarget(bool flag) {
    if (Image* p = m_panel.Get()) p->raycastTarget = flag;
}

void GuideCtrl::HidePanelBg() {
    if (GameObject* frame = m_kuangBg.Get()) frame->SetActive(false);
    if (Image* p = m_panel.Get()) p->SetEnabled(false);
}

void GuideCtrl::OnPointerClick(PointerEventData&) {
    if (m_showTap) Dismiss();
}

// The callback is copied to a local before it runs, so it may replace m_callBack without
// destroying the function being executed.
void GuideCtrl::Dismiss() {
    Destroy(gameObject());
    // The callback may hide or reuse other screens; the overlay is already on its way out.
    if (auto cb = m_callBack) cb();
}

// ------------------------------------------------------------------------------------------------

std::vector<GuideMaskShade::Rect> GuideMaskShade::Windows() const {
    std::vector<Rect> out;
    GuideCtrl* ctrl = owner.Get();
    if (!ctrl) return out;
    Transform& panel = transform();
    auto add = [&](GameObject* cell) {
        // Cells removed by ClearMask may still be in the list for a while; skipping them closes
        // their openings at once.
        if (!cell->activeInHierarchy() || cell->IsDestroying()) return;
        Transform& t = cell->transform;
        Vec2 mn = t.rectMin(), mx = t.rectMax();
        // Goes through world space because cells may sit under another parent or scale than the
        // panel. Two opposite corners are enough as long as the cell is not turned against the
        // panel; min and max below put them in order if a negative scale swaps them.
        Vec3 a = panel.InverseTransformPoint(t.TransformPoint({mn.x, mn.y, 0}));
        Vec3 b = panel.InverseTransformPoint(t.TransformPoint({mx.x, mx.y, 0}));
        out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    };
    if (GameObject* root = ctrl->m_maskRoot.Get())
        for (auto& child : root->children()) add(child.get());
    if (GameObject* tpl = ctrl->m_ceil.Get()) add(tpl);
    return out;
}

void GuideMaskShade::LateUpdate() {
    GuideCtrl* ctrl = owner.Get();
    Image* panel = ctrl ? ctrl->m_panel.Get() : nullptr;
    if (!panel) return;
    Vec2 pmn = transform().rectMin(), pmx = transform().rectMax();
    std::vector<Rect> windows = Windows();
    windows.push_back({pmn.x, pmn.y, pmx.x, pmx.y});  // a resized panel rebuilds too

    if (!built_ || windows != lastWindows_) {
        built_ = true;
        lastWindows_ = windows;
        // Takes the panel's own entry out again; left in, it would count as one opening over
        // everything.
        windows.pop_back();
        // Cut the panel into a grid along every window edge; the grid cells outside all windows
        // are dark, merged into runs along each row.
        std::vector<float> xs{pmn.x, pmx.x}, ys{pmn.y, pmx.y};
        // Clamping keeps a window that reaches past the panel from creating dark pieces outside
        // it.
        for (auto& w : windows) {
            xs.push_back(std::clamp(w.x0, pmn.x, pmx.x));
            xs.push_back(std::clamp(w.x1, pmn.x, pmx.x));
            ys.push_back(std::clamp(w.y0, pmn.y, pmx.y));
            ys.push_back(std::clamp(w.y1, pmn.y, pmx.y));
        }
        for (auto* v : {&xs, &ys}) {
            std::sort(v->begin(), v->end());
            // Dropping equal edges avoids strips of zero width or height.
            v->erase(std::unique(v->begin(), v->end()), v->end());
        }
        // Asked only for the centre of a grid cell. As every window edge is a grid line, a cell
        // lies wholly inside or wholly outside a window, and its centre decides for all of it.
        auto open = [&](float x, float y) {
            for (auto& w : windows)
                if (x > w.x0 && x < w.x1 && y > w.y0 && y < w.y1) return true;
            return false;
        };
        pieces_.clear();
        // Example: a panel from 0 to 100 both ways with a window from 40 to 60 gives the edges 0,
        // 40, 60, 100. The first and last rows become one piece each, the middle row two (0 to 40
        // and 60 to 100), so four pieces in all.
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            float cy = (ys[j] + ys[j + 1]) / 2;
            size_t i = 0;
            while (i + 1 < xs.size()) {
                if (open((xs[i] + xs[i + 1]) / 2, cy)) {
                    ++i;
                    continue;
                }
                // Cell i is known to be dark, so k moves at least one step and the outer loop
                // always advances.
                size_t k = i;
                while (k + 1 < xs.size() && !open((xs[k] + xs[k + 1]) / 2, cy)) ++k;
                pieces_.push_back({xs[i], ys[j], xs[k], ys[j + 1]});
                i = k;
            }
        }
        // The images are a pool that only grows; those beyond the current number of pieces are
        // switched off below and used again later.
        while (images_.size() < pieces_.size()) {
            GameObject* go = GameObject::CreateUI("shade", gameObject());
            auto* img = go->AddComponent<Image>();
            // The pieces are only for show; pointer hits are left to the panel.
            img->raycastTarget = false;
            images_.push_back(img);
        }
        for (size_t n = 0; n < images_.size(); ++n) {
            Image* img = images_[n].Get();
            if (!img) continue;
            bool used = n < pieces_.size();
            img->gameObject()->SetActive(used);
            if (!used) continue;
            const Rect& r = pieces_[n];
            img->transform().SetSizeDelta({r.x1 - r.x0, r.y1 - r.y0});
            img->transform().SetLocalPosition({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, 0});
        }
    }
    // Done each frame, even without a rebuild, so that the fade in Start and the switch-off in
    // HidePanelBg reach the pieces.
    for (size_t n = 0; n < pieces_.size() && n < images_.size(); ++n)
        if (Image* img = images_[n].Get()) {
            img->color = panel->color;
            img->SetEnabled(panel->enabled());
        }
}
