#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Timers.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty); z is offset and scaled separately.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;
    Affine operator*(const Affine& o) const {
        Affine r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        r.tz = tz + sz * o.tz;
        r.sz = sz * o.sz;
        return r;
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z}; }
    Vec3 Inverse(Vec3 p) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0};
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, sz != 0 ? (p.z - tz) / sz : 0};
    }
};

Affine LocalMatrix(const Transform& t) {
    Affine m;
    float rad = t.localEulerAngles.z * kDegToRad;
    // Most objects never turn: cos and sin of +0 are exactly 1 and +0.
    bool still = rad == 0 && !std::signbit(rad);
    float cs = still ? 1.0f : std::cos(rad), sn = still ? 0.0f : std::sin(rad);
    m.a = cs * t.localScale.x;
    m.b = sn * t.localScale.x;
    m.c = -sn * t.localScale.y;
    m.d = cs * t.localScale.y;
    Vec3 p = t.localPosition();
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    m.sz = t.localScale.z;
    return m;
}

Affine WorldMatrix(const Transform& t) {
    Affine m = LocalMatrix(t);
    for (Transform* p = t.parent(); p; p = p->parent()) m = LocalMatrix(*p) * m;
    return m;
}

Affine ParentWorld(const Transform& t) {
    return t.parent() ? WorldMatrix(*t.parent()) : Affine{};
}
}  // namespace

namespace detail {
int ComponentTypeId(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> ids;
    auto [it, added] = ids.try_emplace(std::type_index(type), int(ids.size()));
    return it->second;
}
}  // namespace detail

// ---------------------------------------------------------------- Transform

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform : nullptr;
}

Vec2 Transform::AnchorReference() const {
    Transform* p = parent();
    if (!isRect || !p || !p->isRect) return {0, 0};
    Vec2 ps = p->rectSize();
    Vec2 pmin{-p->pivot.x * ps.x, -p->pivot.y * ps.y};  // rectMin() without walking up a second time
    Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {pmin.x + a.x * ps.x, pmin.y + a.y * ps.y};
}

Vec3 Transform::localPosition() const {
    if (!isRect) return pos_;
    Vec2 ref = AnchorReference();
    return {ref.x + pos_.x, ref.y + pos_.y, pos_.z};
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!isRect) {
        pos_ = p;
        return;
    }
    Vec2 ref = AnchorReference();
    pos_ = {p.x - ref.x, p.y - ref.y, p.z};
}

Vec2 Transform::anchoredPosition() const {
    return pos_.xy();
}
void Transform::SetAnchoredPosition(Vec2 p) {
    pos_.x = p.x;
    pos_.y = p.y;
}

Vec2 Transform::rectSize() const {
    Transform* p = parent();
    if (!p || !p->isRect) return sizeDelta;
    Vec2 ps = p->rectSize();
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * ps.x,
            sizeDelta.y + (anchorMax.y - anchorMin.y) * ps.y};
}
Vec2 Transform::rectMin() const {
    Vec2 s = rectSize();
    return {-pivot.x * s.x, -pivot.y * s.y};
}
Vec2 Transform::rectMax() const {
    Vec2 s = rectSize();
    return {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y};
}

void Transform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 cur = rectSize();
    if (axis == 0)
        sizeDelta.x += size - cur.x;
    else
        sizeDelta.y += size - cur.y;
}

Vec3 Transform::position() const {
    return WorldMatrix(*this).Apply({0, 0, 0});
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(ParentWorld(*this).Inverse(world));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

float Transform::worldRotationZ() const {
    float r = localEulerAngles.z;
    for (Transform* p = parent(); p; p = p->parent()) r += p->localEulerAngles.z;
    return r;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldMatrix(*this).Apply(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return WorldMatrix(*this).Inverse(world);
}

int Transform::childCount() const {
    return owner_->childCount();
}
Transform* Transform::GetChild(int index) const {
    GameObject* g = owner_->GetChild(index);
    return g ? &g->transform : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_->Find(path);
    return g ? &g->transform : nullptr;
}
void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}
void Transform::SetAsLastSibling() {
    owner_->SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    owner_->SetSiblingIndex(0);
}
void Transform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}
int Transform::GetSiblingIndex() const {
    return owner_->siblingIndex();
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)) {
    transform.isRect = ui;
}

GameObject::~GameObject() {
    detail::TreeChanged();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    detail::TreeChanged();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), false));
    GameObject* raw = go.get();
    if (parent) {
        parent->AdoptChild(std::move(go));
    } else {
        Scene& s = Engine::Current().activeScene();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(go));
    }
    return raw;
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
    GameObject* g = Create(std::move(name), parent);
    g->transform.isRect = true;
    detail::TreeChanged();
    return g;
}

void GameObject::RefreshActiveCache() {
    detail::TreeChanged();
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    inDestroyedSubtree_ = destroying_ || (parent_ && parent_->inDestroyedSubtree_);
    for (auto& ch : children_) ch->RefreshActiveCache();
}

void GameObject::MarkDestroyedSubtree() {
    detail::TreeChanged();
    inDestroyedSubtree_ = true;
    for (auto& ch : children_) ch->MarkDestroyedSubtree();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    detail::TreeChanged();
    activeSelf_ = active;
    RefreshActiveCache();
    bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    Engine& eng = Engine::Current();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroying()) continue;
        if (nowActive) {
            if (!activeInHierarchy()) return;  // a callback switched us off again
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) {
                c->onEnableCalled_ = true;
                c->OnEnable();
            }
            if (!c->started_) eng.QueueStart(c);
        } else {
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            if (c->routineHost()) eng.routines().StopAll(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        if (ch->activeSelf_) ch->PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c, int typeId) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->typeId_ = typeId;
    detail::TreeChanged();
    // Room for the few components an object has, at once, instead of growing one at a time.
    if (components_.empty()) components_.reserve(4);
    components_.push_back(std::move(c));
    Engine& eng = Engine::Current();
    eng.RegisterComponent(raw);
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && !raw->onEnableCalled_ && activeInHierarchy()) {
            raw->onEnableCalled_ = true;
            raw->OnEnable();
        }
        eng.QueueStart(raw);
    }
}

GameObject* GameObject::GetChild(int i) const {
    if (i < 0 || i >= int(children_.size())) return nullptr;
    return children_[size_t(i)].get();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && !ch->IsDestroying()) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    int cur = siblingIndex();
    if (cur < 0) return;
    detail::TreeChanged();
    auto self = std::move(list[size_t(cur)]);
    list.erase(list.begin() + cur);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    detail::TreeChanged();
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            auto self = std::move(list[i]);
            list.erase(list.begin() + long(i));
            parent_ = nullptr;
            scene_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    detail::TreeChanged();
    child->parent_ = this;
    child->scene_ = nullptr;
    child->RefreshActiveCache();
    if (children_.empty()) children_.reserve(4);
    if (index < 0 || index > int(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this) {
            Log::Error("SetParent: " + Path() + " cannot become a child of its own descendant");
            return;
        }
    Scene* oldScene = scene();
    bool wasActive = activeInHierarchy();
    Vec3 worldPos = transform.position();
    Vec3 worldScale = transform.lossyScale();
    float worldRot = transform.worldRotationZ();
    auto self = DetachFromOwner();
    if (!self) return;
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        scene_ = oldScene ? oldScene : &Engine::Current().activeScene();
        scene_->roots_.push_back(std::move(self));
        RefreshActiveCache();
    }
    if (worldPositionStays) {
        Vec3 ps = newParent ? newParent->transform.lossyScale() : Vec3{1, 1, 1};
        auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.localScale = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
        transform.localEulerAngles.z = worldRot - (newParent ? newParent->transform.worldRotationZ() : 0);
        transform.SetPosition(worldPos);
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

// ---------------------------------------------------------------- Component

Component::~Component() {
    detail::TreeChanged();
}

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    detail::TreeChanged();
    enabled_ = e;
    if (!gameObject_->activeInHierarchy() || IsDestroying()) return;
    if (e) {
        if (!onEnableCalled_) {
            onEnableCalled_ = true;
            OnEnable();
        }
        if (!started_) Engine::Current().QueueStart(this);
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (IsDestroying() || !gameObject_->activeInHierarchy()) {
        Log::Warning("StartCoroutine: " + gameObject_->Path() + " is inactive; the routine does not run");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}
void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAll(this);
}

void Component::Invoke(std::function<void()> fn, float delay) {
    Engine::Current().timers().Schedule(delay, std::move(fn), this);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
    Engine::Current().timers().Schedule(delay, std::move(fn), this, rate);
}

void Component::CancelInvoke() {
    Engine::Current().timers().CancelFor(this);
}

// ---------------------------------------------------------------- free functions

void Destroy(Object* obj, float delay) {
    if (!obj) return;
    Engine& eng = Engine::Current();
    if (delay > 0) {
        // The object hosts the call, and the queue drops a call whose host is gone: when it runs, the
        // object is alive. (A bare pointer also keeps the call within std::function's own storage.)
        eng.timers().Schedule(
            delay, [obj] { Engine::Current().MarkDestroy(obj); }, obj);
        return;
    }
    eng.MarkDestroy(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->parent()) {
        Log::Warning("DontDestroyOnLoad: only root objects can be kept; " + obj->Path() + " is not a root");
        return;
    }
    Engine& eng = Engine::Current();
    Scene* s = obj->scene();
    if (s == &eng.persistentScene()) return;
    detail::TreeChanged();
    auto self = obj->DetachFromOwner();
    if (!self) return;
    obj->scene_ = &eng.persistentScene();
    eng.persistentScene().roots_.push_back(std::move(self));
}

}  // namespace engine
