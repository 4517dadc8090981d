#pragma once
// Base of everything that lives in the scene (game objects and components), and the weak handle
// that anything outliving a frame must hold: a handle to a destroyed object reads as null.
#include <cstddef>
#include <memory>

#include "engine/Pool.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
// Counts what can end an object for the handles and tweens that name it: a delete, a mark for
// destruction, a move under an object so marked, a handle cut for the pool. Bumped after the change.
// A tween that found its target alive need not look again while the count stays the same.
inline unsigned long goneVersion = 1;
inline void MayBeGone() {
    ++goneVersion;
}
}  // namespace detail

class Object {
public:
    Object() : token_(detail::MakePooled<char>(0)) {}
    // After the derived parts are gone; the token expires right after, with nothing run in between.
    virtual ~Object() { detail::MayBeGone(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Pieces, bursts and their parts come and go by the dozen a move: their blocks (and their tokens')
    // wait in the pool for the next object of their size instead of going back to the heap.
    static void* operator new(std::size_t bytes) { return detail::PoolAllocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { detail::PoolDeallocate(p, bytes); }

    // Expires when the object is deleted.
    std::weak_ptr<char> Token() const { return token_; }
    // True from Destroy() until the object is deleted at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    // What the object is, without a dynamic_cast on the frame's busy paths.
    virtual GameObject* AsGameObject() { return nullptr; }
    virtual Component* AsComponent() { return nullptr; }
    const GameObject* AsGameObject() const { return const_cast<Object*>(this)->AsGameObject(); }
    const Component* AsComponent() const { return const_cast<Object*>(this)->AsComponent(); }

    // Set for good once a timer or a routine names this object as its host, so that destroying one of
    // the many objects that never had either skips the queues' scans.
    void MarkTimerHost() const { timerHost_ = true; }
    bool timerHost() const { return timerHost_; }
    void MarkRoutineHost() const { routineHost_ = true; }
    bool routineHost() const { return routineHost_; }

protected:
    friend class Engine;
    friend class GameObject;
    bool destroying_ = false;

private:
    mutable bool timerHost_ = false;
    mutable bool routineHost_ = false;
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p) t_ = p->Token();
    }
    template <class U>
    Ref(const Ref<U>& o) : p_(o.Raw()), t_(o.RawToken()) {}

    T* Get() const { return (p_ && !t_.expired()) ? p_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    // Same object, alive or not.
    bool Is(const T* p) const { return p_ == p; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }

    T* Raw() const { return p_; }
    const std::weak_ptr<char>& RawToken() const { return t_; }

private:
    T* p_ = nullptr;
    std::weak_ptr<char> t_;
};

}  // namespace engine
