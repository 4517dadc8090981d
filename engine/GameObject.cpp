#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeindex>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Timers.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Takes the element at `i` out of an owned list, keeping the order of the rest. An owner with the
// default deleter is one pointer and moves by its bytes, so the rest shifts as one block instead of a
// reset per element: a piece leaves a list of some eighty.
template <class T>
std::unique_ptr<T> TakeAt(detail::OwnedList<T>& list, size_t i) {
    static_assert(sizeof(std::unique_ptr<T>) == sizeof(T*));
    std::unique_ptr<T> out = std::move(list[i]);
    if (size_t after = list.size() - i - 1)
        std::memmove(static_cast<void*>(&list[i]), static_cast<const void*>(&list[i + 1]),
                     after * sizeof(list[i]));
    // The last slot's pointer now lives one slot down: dropped without deleting it.
    (void)list.back().release();
    list.pop_back();
    return out;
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

void Transform::RefreshRect() const {
    Transform* p = parent();
    if (!p || !p->isRect_) {
        rectSize_ = sizeDelta_;
        anchorRef_ = {0, 0};
    } else {
        Vec2 ps = p->rectSize();
        rectSize_ = {sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * ps.x,
                     sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * ps.y};
        if (isRect_) {
            Vec2 pmin{-p->pivot_.x * ps.x, -p->pivot_.y * ps.y};  // the parent's rectMin()
            Vec2 a{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
            anchorRef_ = {pmin.x + a.x * ps.x, pmin.y + a.y * ps.y};
        } else {
            anchorRef_ = {0, 0};
        }
    }
    rectStamp_ = detail::rectVersion;
}

const detail::Affine& Transform::Local() const {
    if (localStamp_ == detail::rectVersion) return local_;
    detail::Affine m;
    float rad = localEulerAngles_.z * kDegToRad;
    // Most objects never turn: cos and sin of +0 are exactly 1 and +0.
    bool still = rad == 0 && !std::signbit(rad);
    float cs = still ? 1.0f : std::cos(rad), sn = still ? 0.0f : std::sin(rad);
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    Vec3 p = localPosition();
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    m.sz = localScale_.z;
    local_ = m;
    localStamp_ = detail::rectVersion;
    return local_;
}

// Multiplied from this object up to the root, as it always was: the parent's world matrix times ours
// would round differently. The parent's is brought up to date first all the same, so that a known
// matrix always has known ones above it and ForgetWorld can stop at a stale one.
const detail::Affine& Transform::World() const {
    if (worldStamp_ == detail::rectVersion) return world_;
    Transform* p = parent();
    if (p) p->World();
    detail::Affine m = Local();
    for (Transform* a = p; a; a = a->parent()) m = a->Local() * m;
    world_ = m;
    worldStamp_ = detail::rectVersion;
    return world_;
}

// In every rect setter's path: kept in it, not called.
[[gnu::always_inline]] inline void Transform::RectMoved() {
    if (uiWatched_) ++detail::uiValueVersion;
    // Only this object and those below it depend on its rectangle: a leaf, as most new objects are when
    // they get their size, forgets its own values and leaves everyone else's.
    if (owner_->children_.empty()) {
        rectStamp_ = localStamp_ = 0;
        ForgetWorld();
    } else {
        detail::RectChanged();
    }
}

void Transform::ForgetWorld() {
    if (worldStamp_ == 0) return;
    worldStamp_ = 0;
    for (auto& ch : owner_->children_) ch->transform.ForgetWorld();
}

void Transform::ForgetSubtree() {
    rectStamp_ = localStamp_ = worldStamp_ = 0;
    for (auto& ch : owner_->children_) ch->transform.ForgetSubtree();
}

Vec3 Transform::localPosition() const {
    if (!isRect_) return pos_;
    Vec2 ref = AnchorReference();
    return {ref.x + pos_.x, ref.y + pos_.y, pos_.z};
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    if (detail::SameBits(degrees, localEulerAngles_)) return;
    localEulerAngles_ = degrees;
    Moved();
}
void Transform::SetAnchorMin(Vec2 a) {
    if (detail::SameBits(a, anchorMin_)) return;
    anchorMin_ = a;
    RectMoved();
}
void Transform::SetAnchorMax(Vec2 a) {
    if (detail::SameBits(a, anchorMax_)) return;
    anchorMax_ = a;
    RectMoved();
}
void Transform::SetPivot(Vec2 p) {
    if (detail::SameBits(p, pivot_)) return;
    pivot_ = p;
    RectMoved();
}
void Transform::SetSizeDelta(Vec2 s) {
    if (detail::SameBits(s, sizeDelta_)) return;
    sizeDelta_ = s;
    RectMoved();
}

Vec2 Transform::anchoredPosition() const {
    return pos_.xy();
}
void Transform::SetAnchoredPosition(Vec2 p) {
    Vec3 next{p.x, p.y, pos_.z};
    if (detail::SameBits(next, pos_)) return;
    pos_ = next;
    Moved();
}

Vec2 Transform::rectSize() const {
    if (rectStamp_ != detail::rectVersion) RefreshRect();
    return rectSize_;
}
Vec2 Transform::rectMin() const {
    Vec2 s = rectSize();
    return {-pivot_.x * s.x, -pivot_.y * s.y};
}
Vec2 Transform::rectMax() const {
    Vec2 s = rectSize();
    return {(1 - pivot_.x) * s.x, (1 - pivot_.y) * s.y};
}

void Transform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 cur = rectSize();
    Vec2 s = sizeDelta_;
    if (axis == 0)
        s.x += size - cur.x;
    else
        s.y += size - cur.y;
    SetSizeDelta(s);
}

Vec3 Transform::position() const {
    return World().Apply({0, 0, 0});
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->World().Inverse(world) : detail::Affine{}.Inverse(world));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

float Transform::worldRotationZ() const {
    float r = localEulerAngles_.z;
    for (Transform* p = parent(); p; p = p->parent()) r += p->localEulerAngles_.z;
    return r;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return World().Apply(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return World().Inverse(world);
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
    transform.isRect_ = ui;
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

// Made like Create's, with a rect transform from the start: the board makes a few of these for every
// new piece and burst.
GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
    detail::TreeChanged();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), true));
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

void GameObject::RefreshActiveCache() {
    detail::TreeChanged();
    UiMayChange();
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    inDestroyedSubtree_ = destroying_ || (parent_ && parent_->inDestroyedSubtree_);
    if (inDestroyedSubtree_) detail::MayBeGone();
    for (auto& ch : children_) ch->RefreshActiveCache();
}

void GameObject::MarkDestroyedSubtree() {
    detail::TreeChanged();
    UiMayChange();
    inDestroyedSubtree_ = true;
    detail::MayBeGone();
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
    UiMayChange();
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
    UiMayChange();
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    // Looked for from both ends at once: what goes is mostly among the oldest or the newest of a list
    // (bursts leave in the order they came, new pieces are placed last).
    const std::unique_ptr<GameObject>* items = list.data();
    for (size_t lo = 0, hi = list.size(); lo < hi; ++lo) {
        size_t i = lo;
        if (items[lo].get() != this) {
            if (items[--hi].get() != this) continue;
            i = hi;
        }
        auto self = TakeAt(list, i);
        parent_ = nullptr;
        scene_ = nullptr;
        return self;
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
    transform.ForgetSubtree();
    if (worldPositionStays) {
        Vec3 ps = newParent ? newParent->transform.lossyScale() : Vec3{1, 1, 1};
        auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.SetLocalScale(
            {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
        Vec3 e = transform.localEulerAngles;
        e.z = worldRot - (newParent ? newParent->transform.worldRotationZ() : 0);
        transform.SetLocalEulerAngles(e);
        transform.SetPosition(worldPos);
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

// ---------------------------------------------------------------- pooled shapes

// How the builder left one object of a pooled shape, before any component was added.
struct GameObject::PoolShape {
    struct Node {
        std::string name;
        bool active;
        Vec3 pos, scale, euler;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
    };
    int kind = -1;
    std::vector<Node> nodes;  // preorder
};

namespace {
// A cap on what one kind keeps: more than this many destroyed in one go are deleted.
constexpr size_t kPoolCap = 64;
int nextPoolKind = 0;

template <class F>
void Preorder(GameObject* go, F&& f) {
    f(go);
    for (auto& ch : go->children()) Preorder(ch.get(), f);
}
}  // namespace

int GameObject::NewPoolKind() {
    return nextPoolKind++;
}

void GameObject::KeepInPool(int kind) {
    if (kind < 0 || kind >= nextPoolKind) return;
    auto shape = std::make_unique<PoolShape>();
    shape->kind = kind;
    Preorder(this, [&](GameObject* g) {
        const Transform& t = g->transform;
        g->poolRoot_ = this;
        g->poolIndex_ = int(shape->nodes.size());
        shape->nodes.push_back({g->name_, g->activeSelf_, t.pos_, t.localScale_, t.localEulerAngles_,
                                t.anchorMin_, t.anchorMax_, t.pivot_, t.sizeDelta_});
    });
    poolShape_ = std::move(shape);
}

// The components go as a delete takes them (this object's, then each child's in order), and so does
// every object that came below the shape later. False when an object of the shape is missing or
// out of its place.
bool GameObject::StripForPool(const GameObject* root, int& next) {
    if (poolRoot_ != root || poolIndex_ != next) return false;
    ++next;
    components_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->poolRoot_ != root) {
            children_[i].reset();
            continue;
        }
        if (!children_[i]->StripForPool(root, next)) {
            // The rest goes with the delete of the whole; what was kept so far is put back in order.
            children_.erase(std::remove(children_.begin(), children_.end(), nullptr), children_.end());
            return false;
        }
        if (kept != i) children_[kept] = std::move(children_[i]);
        ++kept;
    }
    children_.resize(kept);
    // Handles to the destroyed object read as null from here, as after a delete.
    token_.reset();
    detail::MayBeGone();
    return true;
}

bool GameObject::Recycle(std::unique_ptr<GameObject>& self) {
    Engine& eng = Engine::Current();
    const int kind = poolShape_->kind;
    int next = 0;
    if (!StripForPool(this, next) || size_t(next) != poolShape_->nodes.size()) return false;
    if (size_t(kind) >= eng.pooled_.size()) eng.pooled_.resize(size_t(kind) + 1);
    auto& kept = eng.pooled_[size_t(kind)];
    if (kept.size() >= kPoolCap) return false;
    kept.push_back(std::move(self));
    return true;
}

void GameObject::RenewFromPool(const PoolShape& shape, int& next, const GameObject* above) {
    const PoolShape::Node& n = shape.nodes[size_t(next++)];
    token_ = detail::MakePooled<char>(0);
    destroying_ = false;
    timerHost_ = routineHost_ = false;
    name_ = n.name;
    tag.clear();
    layer = 0;
    activeSelf_ = n.active;
    // What RefreshActiveCache works out once the shape is placed, in this walk instead of one more.
    detail::TreeChanged();
    UiMayChange();
    activeInHierarchy_ = activeSelf_ && (!above || above->activeInHierarchy_);
    inDestroyedSubtree_ = above && above->inDestroyedSubtree_;
    if (inDestroyedSubtree_) detail::MayBeGone();
    Transform& t = transform;
    t.rectStamp_ = t.localStamp_ = t.worldStamp_ = 0;
    t.pos_ = n.pos;
    t.localScale_ = n.scale;
    t.localEulerAngles_ = n.euler;
    t.anchorMin_ = n.anchorMin;
    t.anchorMax_ = n.anchorMax;
    t.pivot_ = n.pivot;
    t.sizeDelta_ = n.sizeDelta;
    for (auto& ch : children_) ch->RenewFromPool(shape, next, this);
}

GameObject* GameObject::TakePooled(int kind, GameObject* parent) {
    Engine& eng = Engine::Current();
    if (kind < 0 || size_t(kind) >= eng.pooled_.size() || eng.pooled_[size_t(kind)].empty()) return nullptr;
    auto& kept = eng.pooled_[size_t(kind)];
    std::unique_ptr<GameObject> go = std::move(kept.back());
    kept.pop_back();
    detail::TreeChanged();
    int next = 0;
    GameObject* raw = go.get();
    // AdoptChild's work, with the active flags set by the renewing walk: the shape has no components, so
    // nothing runs before it is in its place.
    raw->parent_ = parent;
    raw->scene_ = nullptr;
    raw->RenewFromPool(*raw->poolShape_, next, parent);
    if (parent) {
        auto& list = parent->children_;
        if (list.empty()) list.reserve(4);
        list.push_back(std::move(go));
    } else {
        Scene& s = eng.activeScene();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(go));
    }
    return raw;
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
        // object is alive. (A bare pointer also keeps the capture small enough to live in the call itself.)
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
