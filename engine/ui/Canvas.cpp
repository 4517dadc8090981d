#include "engine/ui/Canvas.h"

#include <cmath>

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

// The roots that hold a canvas, in scene order, found again only when the tree changed: every frame
// asks twice and the roots rarely change.
struct RootCanvas {
    GameObject* root;
    Canvas* canvas;
    CanvasScaler* scaler;
};
struct RootCanvases {
    std::vector<RootCanvas> list;
    unsigned long version = 0;
    const Engine* engine = nullptr;
    bool valid = false;
};

void FitRoots() {
    Engine* eng = Engine::CurrentOrNull();
    if (!eng) return;
    static RootCanvases found;
    if (!found.valid || found.version != detail::treeVersion || found.engine != eng) {
        found.list.clear();
        for (Scene* sc : {&eng->activeScene(), &eng->persistentScene()})
            for (const auto& r : sc->roots())
                if (auto* c = r->GetComponent<Canvas>())
                    found.list.push_back({r.get(), c, c->GetComponent<CanvasScaler>()});
        found.version = detail::treeVersion;
        found.engine = eng;
        found.valid = true;
    }
    for (const RootCanvas& rc : found.list) FitRootWith(rc.root, rc.canvas, rc.scaler);
}
}  // namespace

void UpdateCanvases() {
    FitRoots();
    RebuildAllLayouts();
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
