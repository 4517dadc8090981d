#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
    auto* scaler = root->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(Screen::width(), Screen::height()) : 1.0f;
}

namespace {
// Every canvas there is, so that the pass finds the root canvases without asking every root. Never
// freed: a canvas of an engine that outlives the statics still leaves it.
std::vector<Canvas*>& Canvases() {
    static auto* list = new std::vector<Canvas*>;
    return *list;
}
}  // namespace

Canvas::Canvas() {
    ++detail::uiTreeVersion;
    Canvases().push_back(this);
}
Canvas::~Canvas() {
    ++detail::uiTreeVersion;
    auto& list = Canvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::Awake() {
    EventSystem::current();
}

float CanvasScaler::ScaleFactorFor(int w, int h) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (w == last_.w && h == last_.h && referenceResolution == last_.reference &&
        matchWidthOrHeight == last_.match)
        return last_.factor;
    float lw = std::log2(float(w) / referenceResolution.x);
    float lh = std::log2(float(h) / referenceResolution.y);
    float factor = std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
    last_ = {w, h, referenceResolution, matchWidthOrHeight, factor};
    return factor;
}

namespace {
// `scaler` is the root's CanvasScaler (null without one): what canvas->scaleFactor() reads for a root.
void FitRootWith(GameObject* root, Canvas* canvas, CanvasScaler* scaler) {
    if (!canvas || !canvas->enabled() || canvas->renderMode != RenderMode::ScreenSpace) return;
    Transform& t = root->transform;
    if (!t.isRect) return;
    float sf = scaler ? scaler->ScaleFactorFor(Screen::width(), Screen::height()) : 1.0f;
    float w = float(Screen::width()), h = float(Screen::height());
    t.SetAnchorMin({0.5f, 0.5f});
    t.SetAnchorMax({0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta({w / sf, h / sf});
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 0, 0});
    // World units per canvas unit, so that the canvas exactly covers the camera's view.
    float s = sf / Camera::pixelsPerUnit();
    t.SetLocalScale({s, s, 1});
}

void FitRoot(GameObject* root) {
    auto* canvas = root->GetComponent<Canvas>();
    FitRootWith(root, canvas, canvas ? canvas->GetComponent<CanvasScaler>() : nullptr);
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool SameBits(Vec2 a, Vec2 b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The roots that hold a canvas, found again only when the tree changed where a canvas is: every frame
// asks and the roots rarely change.
struct RootCanvas {
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    // What FitRootWith writes for the inputs it read last (screen, pixels per unit, scaler settings).
    bool known = false;
    int w = 0, h = 0;
    float ortho = 0, ppu = 0;
    Vec2 reference;
    float match = 0;
    Vec2 size;
    float scale = 0;
    // The watched transforms' count when the root was last seen fitted to those inputs: its transform
    // is watched, so while the count stays, so does the fit.
    unsigned long fittedAt = 0;
    bool fittedKnown = false;
};
struct RootCanvases {
    std::vector<RootCanvas> list, spare;
    unsigned long version = 0;
    const Engine* engine = nullptr;
    bool valid = false;
};

// Pixels per unit are the screen height over the camera's height: the same inputs give the same bits,
// and only other inputs need the division.
bool SamePixelsPerUnit(int h, float ortho, int lastH, float lastOrtho, float lastPpu) {
    if (h == lastH && SameBits(ortho, lastOrtho)) return true;
    return SameBits(Camera::pixelsPerUnit(), lastPpu);
}

// Fits a root when FitRootWith would change it: when what it writes is not what the root holds, to
// the bit (a -0 is written again). True when it did.
bool Refit(RootCanvas& rc) {
    const Canvas* canvas = rc.canvas;
    if (!canvas || !canvas->enabled() || canvas->renderMode != RenderMode::ScreenSpace) return false;
    const Transform& t = rc.root->transform;
    if (!t.isRect) return false;
    const CanvasScaler* scaler = rc.scaler;
    int sw = Screen::width(), sh = Screen::height();
    float ortho = detail::cameraOrtho;
    const bool inputsMoved = !rc.known || sw != rc.w ||
                             !SamePixelsPerUnit(sh, ortho, rc.h, rc.ortho, rc.ppu) || sh != rc.h ||
                             (scaler && (!SameBits(scaler->referenceResolution, rc.reference) ||
                                         !SameBits(scaler->matchWidthOrHeight, rc.match)));
    if (!inputsMoved && rc.fittedKnown && rc.fittedAt == detail::uiValueVersion) return false;
    if (inputsMoved) {
        // FitRootWith's arithmetic.
        float ppu = Camera::pixelsPerUnit();
        float sf = scaler ? scaler->ScaleFactorFor(sw, sh) : 1.0f;
        float w = float(sw), h = float(sh);
        rc.known = true;
        rc.w = sw;
        rc.h = sh;
        rc.ortho = ortho;
        rc.ppu = ppu;
        if (scaler) {
            rc.reference = scaler->referenceResolution;
            rc.match = scaler->matchWidthOrHeight;
        }
        rc.size = {w / sf, h / sf};
        rc.scale = sf / ppu;
    }
    // Every field at once, without a branch each. A root's anchored position is its local position:
    // SetLocalPosition({0, 0, 0}) leaves +0s.
    const uint64_t centre = std::bit_cast<uint64_t>(Vec2{0.5f, 0.5f});
    const Vec3 scale = t.localScale, turn = t.localEulerAngles;
    uint64_t diff = (std::bit_cast<uint64_t>(t.anchorMin) ^ centre) |
                    (std::bit_cast<uint64_t>(t.anchorMax) ^ centre) |
                    (std::bit_cast<uint64_t>(t.pivot) ^ centre) |
                    (std::bit_cast<uint64_t>(t.sizeDelta) ^ std::bit_cast<uint64_t>(rc.size)) |
                    std::bit_cast<uint64_t>(t.anchoredPosition()) |
                    (std::bit_cast<uint32_t>(turn.x) | std::bit_cast<uint32_t>(turn.y) |
                     std::bit_cast<uint32_t>(turn.z)) |
                    (std::bit_cast<uint32_t>(scale.x) ^ std::bit_cast<uint32_t>(rc.scale)) |
                    (std::bit_cast<uint32_t>(scale.y) ^ std::bit_cast<uint32_t>(rc.scale)) |
                    (std::bit_cast<uint32_t>(scale.z) ^ std::bit_cast<uint32_t>(1.0f));
    const bool fitted = diff == 0 && SameBits(t.localPosition().z, 0);
    if (!fitted) FitRootWith(rc.root, rc.canvas, rc.scaler);
    rc.fittedAt = detail::uiValueVersion;
    rc.fittedKnown = true;
    return !fitted;
}

// True when a root was fitted anew.
bool FitRoots() {
    Engine* eng = Engine::CurrentOrNull();
    if (!eng) return false;
    static RootCanvases found;
    if (!found.valid || found.version != detail::uiTreeVersion || found.engine != eng) {
        std::swap(found.list, found.spare);
        found.list.clear();
        // The roots of the scenes with their first canvas: every object without a parent is a root of
        // the active or the persistent scene.
        for (Canvas* c : Canvases()) {
            GameObject* r = c->gameObject();
            if (r) {
                r->WatchForUi();  // so that a new parent or component there finds the roots again
                r->transform.WatchForUi();
            }
            if (!r || r->parent() || r->GetComponent<Canvas>() != c) continue;
            RootCanvas rc;
            rc.root = r;
            rc.canvas = c;
            rc.scaler = c->GetComponent<CanvasScaler>();
            // A root found again keeps what its last fit read.
            size_t i = found.list.size();
            if (found.engine == eng && i < found.spare.size() && found.spare[i].root == rc.root &&
                found.spare[i].canvas == rc.canvas && found.spare[i].scaler == rc.scaler) {
                rc = found.spare[i];
                rc.fittedKnown = false;  // it may be a new root where an old one was
            }
            found.list.push_back(rc);
        }
        found.version = detail::uiTreeVersion;
        found.engine = eng;
        found.valid = true;
    }
    bool fitted = false;
    for (RootCanvas& rc : found.list) fitted = Refit(rc) || fitted;
    return fitted;
}

// What the last full pass saw.
struct LastPass {
    unsigned long version = 0;
    const Engine* engine = nullptr;
    int w = 0, h = 0;
    float ortho = 0, ppu = 0;
    bool valid = false;
};
LastPass& lastPass() {
    static LastPass last;
    return last;
}
}  // namespace

void UpdateCanvases() {
    FitRoots();
    RebuildAllLayouts();
    LastPass& last = lastPass();
    // The division only when its inputs moved.
    if (!last.valid || last.h != Screen::height() || !SameBits(last.ortho, detail::cameraOrtho))
        last.ppu = Camera::pixelsPerUnit();
    last.version = detail::treeVersion;
    last.engine = Engine::CurrentOrNull();
    last.w = Screen::width();
    last.h = Screen::height();
    last.ortho = detail::cameraOrtho;
    last.valid = true;
}

void UpdateCanvasesIfTreeChanged() {
    const LastPass& last = lastPass();
    if (last.valid && last.version == detail::treeVersion && last.engine == Engine::CurrentOrNull() &&
        last.w == Screen::width() &&
        SamePixelsPerUnit(Screen::height(), detail::cameraOrtho, last.h, last.ortho, last.ppu) &&
        last.h == Screen::height())
        return;
    UpdateCanvases();
}

GameObject* CreateUIRoot(std::string name, int sortingOrder) {
    GameObject* go = GameObject::CreateUI(std::move(name));
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    FitRoot(go);
    return go;
}

}  // namespace engine
