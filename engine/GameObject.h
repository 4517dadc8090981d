#pragma once
// The scene tree: named game objects with a transform (a rect transform for UI), components with
// the engine's lifecycle callbacks, and deferred destruction.
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Component;
class Scene;
class Routine;
struct RoutineHandle;

namespace detail {
// Component lookups by type ask a table per (class, wanted type) instead of a dynamic_cast each time:
// whether a class converts to a type never changes.
int ComponentTypeId(const std::type_info& type);
// The id of a class, asked of the table once per class rather than on every AddComponent.
template <class T>
int ComponentTypeIdOf() {
    static const int id = ComponentTypeId(typeid(T));
    return id;
}
template <class T>
inline std::vector<signed char> castKnown;  // by class id: 0 not asked yet, 1 converts, -1 does not
template <class T>
T* ComponentAs(Component* c);
// A node's children or components (and a scene's roots): a handful each, made and dropped with their
// owner, so their storage comes from the small-object pool.
template <class T>
using OwnedList = std::vector<std::unique_ptr<T>, PoolAllocator<std::unique_ptr<T>>>;
// Counts changes to the scene tree: objects made, moved, switched on or off, marked for destruction
// or gone, components added, switched or gone. A pass that runs every frame (the canvases) keeps what
// it found in the tree for as long as the count stays the same.
inline unsigned long treeVersion = 0;
inline void TreeChanged() {
    ++treeVersion;
}
// Counts the tree changes the canvas pass can see: to an object that holds a canvas or a layout, to its
// components, or to its children. The pass finds its canvases and layouts again only when it moved.
inline unsigned long uiTreeVersion = 0;
// Counts the changes of the values of a transform that a canvas or a layout reads (see
// Transform::WatchForUi). While it stays the same, the canvas pass need not look at them again.
inline unsigned long uiValueVersion = 0;
// Counts changes that can move other objects' rectangles: a size, anchor or pivot of an object with
// children set to a new value. Rect sizes and anchor references (and the matrices built on them) are
// kept for as long as it stays the same; sizes change rarely, positions every frame.
inline unsigned long rectVersion = 1;
inline void RectChanged() {
    ++rectVersion;
}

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
}  // namespace detail

// Position, rotation and scale relative to the parent. For UI objects (`isRect`), the anchors, pivot
// and size place the object inside its parent's rectangle; the local position is the pivot's position
// relative to the parent's pivot, kept consistent with the anchored position.
//
// The fields read as before (`t.sizeDelta`, `t.localScale.x`) but are written only through their
// setters, so that what is derived from them can be kept.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    // For a rect transform the stored position is the anchored position, so a parent that changes size
    // moves its children as their anchors say.
    Vec3 localPosition() const;
    inline void SetLocalPosition(Vec3 p);
    const Vec3& localScale = localScale_;
    const Vec3& localEulerAngles = localEulerAngles_;  // degrees; only z turns a 2D object
    inline void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees);

    // Rect transform part.
    const bool& isRect = isRect_;
    const Vec2& anchorMin = anchorMin_;
    const Vec2& anchorMax = anchorMax_;
    const Vec2& pivot = pivot_;
    const Vec2& sizeDelta = sizeDelta_;
    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetPivot(Vec2 p);
    void SetSizeDelta(Vec2 s);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float worldRotationZ() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // The rectangle's size, in local units.
    Vec2 rectSize() const;
    // The rectangle's corners relative to the pivot: (xMin, yMin) and (xMax, yMax).
    Vec2 rectMin() const;
    Vec2 rectMax() const;
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Sets the size by changing sizeDelta along the given axis (0 x, 1 y), as UI code expects.
    void SetSizeWithCurrentAnchors(int axis, float size);

    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    // Asked by the canvas pass of a transform whose values a canvas or a layout reads: from now on, a
    // change of its position, scale, rotation, size, anchors or pivot counts in detail::uiValueVersion.
    void WatchForUi() { uiWatched_ = true; }

private:
    friend class GameObject;
    inline Vec2 AnchorReference() const;
    // What is derived from the fields, worked out when first asked and kept. Each stamp is the rect
    // version its value was worked out at; 0 means not known. A known world matrix always has known
    // ones above it, so marking a subtree stale stops where it meets a stale one.
    void RefreshRect() const;
    const detail::Affine& Local() const;
    const detail::Affine& World() const;
    inline void Moved();   // this object's own position, scale or rotation changed
    void RectMoved();      // its size, anchors or pivot changed
    void ForgetWorld();    // the world matrices of this object and all below it
    void ForgetSubtree();  // all that is kept, here and below: the object has a new parent
    mutable unsigned long rectStamp_ = 0, localStamp_ = 0, worldStamp_ = 0;
    mutable Vec2 rectSize_, anchorRef_;
    mutable detail::Affine local_, world_;
    GameObject* owner_;
    Vec3 pos_;
    Vec3 localScale_{1, 1, 1};
    Vec3 localEulerAngles_;
    bool isRect_ = false;
    bool uiWatched_ = false;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};
using RectTransform = Transform;

// The setters the tweens call for every moving piece every frame, kept inline where they are called.
namespace detail {
// A setter that writes the same bits changes nothing that is kept.
template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace detail

[[gnu::always_inline]] inline Vec2 Transform::AnchorReference() const {
    if (rectStamp_ != detail::rectVersion) RefreshRect();
    return anchorRef_;
}

[[gnu::always_inline]] inline void Transform::Moved() {
    if (uiWatched_) ++detail::uiValueVersion;
    localStamp_ = 0;
    if (worldStamp_ != 0) ForgetWorld();
}

[[gnu::always_inline]] inline void Transform::SetLocalPosition(Vec3 p) {
    Vec3 next = p;
    if (isRect_) {
        Vec2 ref = AnchorReference();
        next = {p.x - ref.x, p.y - ref.y, p.z};
    }
    if (detail::SameBits(next, pos_)) return;
    pos_ = next;
    Moved();
}

[[gnu::always_inline]] inline void Transform::SetLocalScale(Vec3 s) {
    if (detail::SameBits(s, localScale_)) return;
    localScale_ = s;
    Moved();
}

class GameObject : public Object {
public:
    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A UI object: its transform is a rect transform.
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;
    GameObject* AsGameObject() override { return this; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    std::string tag;
    int layer = 0;

    Transform transform{this};
    RectTransform* rectTransform() { return &transform; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date on every activation and reparenting, so the frame loop reads it in O(1).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // True once this object or one above it is marked for destruction.
    bool inDestroyedSubtree() const { return inDestroyedSubtree_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int i) const;
    const detail::OwnedList<GameObject>& children() const { return children_; }
    // Finds a descendant by a relative path "a/b/c" of child names.
    GameObject* Find(std::string_view path) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    Scene* scene() const;
    // Full path from the root, for logs: "Canvas/Panel/Button".
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const detail::OwnedList<Component>& components() const { return components_; }
    // Asked by the canvas pass of an object with a canvas or a layout: from now on, changes here and to
    // the children count in detail::uiTreeVersion.
    void WatchForUi() { uiWatched_ = true; }

    // Shapes made again and again (the board's pieces and bursts) are kept instead of deleted. A builder
    // takes a kind once, makes the shape's objects (names, sizes, activity) and calls KeepInPool on the
    // root before it adds the components. Destroyed as a whole, the root is torn down as any destroy
    // does, its components and whatever was added below it later are deleted, and the objects of the
    // shape wait for TakePooled. A shape that lost or moved one of its objects is deleted as before.
    static int NewPoolKind();
    void KeepInPool(int kind);
    // A kept shape of `kind` as its builder left it, with no components: placed last under `parent` (a
    // root of the active scene without one), with new handles. nullptr when none is kept.
    static GameObject* TakePooled(int kind, GameObject* parent);

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string name, bool ui);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void Attach(std::unique_ptr<Component> c, int typeId);
    // Called when this subtree becomes active / inactive in the hierarchy.
    void PropagateActivation(bool nowActive);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inDestroyedSubtree_ = false;
    bool uiWatched_ = false;
    void UiMayChange() const {
        if (uiWatched_ || (parent_ && parent_->uiWatched_)) ++detail::uiTreeVersion;
    }
    void RefreshActiveCache();
    void MarkDestroyedSubtree();
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children ask their root
    detail::OwnedList<GameObject> children_;
    detail::OwnedList<Component> components_;
    // Pooled shapes: the root keeps how its builder left each object of the shape (in preorder); each
    // object knows its root and place.
    struct PoolShape;
    std::unique_ptr<PoolShape> poolShape_;
    GameObject* poolRoot_ = nullptr;
    int poolIndex_ = -1;
    // Engine::DestroyNow, on a detached pooled root: keeps it for the next TakePooled of its kind, or
    // leaves it to be deleted (false) when its shape changed.
    bool Recycle(std::unique_ptr<GameObject>& self);
    bool StripForPool(const GameObject* root, int& next);
    // `above` is the object it goes under (null for a root): the active flags are worked out on the way.
    void RenewFromPool(const PoolShape& shape, int& next, const GameObject* above);
};

class Component : public Object {
public:
    ~Component() override;
    Component* AsComponent() override { return this; }

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return gameObject_->transform; }
    const std::string& name() const { return gameObject_->name(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* AddComponent() {
        return gameObject_->AddComponent<T>();
    }

    // Resumable routines hosted here: they stop when this component is destroyed or its object is
    // deactivated, like the engine the game was written for.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls fn after `delay` seconds of game time, then every `rate` seconds (rate <= 0: once).
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float delay, float rate);
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*pause*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool unregistered_ = false;
    // Dense id of the component's class, given when it is attached (-1 before).
    int typeId_ = -1;
    template <class T>
    friend T* detail::ComponentAs(Component* c);
    // Places in the engine's lists (see Engine::Slots); -1 when not listed.
    size_t slotAll_ = size_t(-1), slotUpdate_ = size_t(-1), slotLate_ = size_t(-1);
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), detail::ComponentTypeIdOf<T>());
    return raw;
}

namespace detail {
template <class T>
T* ComponentAs(Component* c) {
    constexpr bool kStatic = requires(Component * p) {
        static_cast<T*>(p);
    };
    const int id = c->typeId_;
    auto& known = castKnown<T>;
    if (id >= 0 && size_t(id) < known.size() && known[size_t(id)] != 0) {
        if (known[size_t(id)] < 0) return nullptr;
        if constexpr (kStatic)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    T* t = dynamic_cast<T*>(c);
    if (id >= 0) {
        if (size_t(id) >= known.size()) known.resize(size_t(id) + 1, 0);
        known[size_t(id)] = t ? 1 : -1;
    }
    return t;
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

// Destroys a game object (with its children) or a component at the end of the frame, or after
// `delay` seconds of game time.
void Destroy(Object* obj, float delay = 0);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine
