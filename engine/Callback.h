#pragma once
// A call with no arguments and no result that keeps a small capture in place: the timers take
// thousands of calls a level, and std::function allocates for nearly every capture that holds a
// Ref. Move-only; a capture larger than the buffer goes to the heap. Calling an empty one throws
// std::bad_function_call, as an empty std::function does.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Callback {
public:
    static constexpr size_t kInline = 64;

    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_v<D&>>>
    Callback(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!f) return;
        }
        if constexpr (kFits<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
            ops_ = &kHeapOps<D>;
        }
    }
    Callback(Callback&& o) noexcept { Take(o); }
    Callback& operator=(Callback&& o) noexcept {
        if (this != &o) {
            reset();
            Take(o);
        }
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { reset(); }

    void operator()() {
        if (!ops_) throw std::bad_function_call();
        ops_->call(buf_);
    }
    explicit operator bool() const { return ops_ != nullptr; }
    void reset() {
        if (ops_) std::exchange(ops_, nullptr)->destroy(buf_);
    }

private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* to, void* from);  // leaves `from` destroyed
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr bool kFits =
        sizeof(D) <= kInline &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
    template <class D>
    static constexpr Ops kInlineOps{[](void* p) { (*static_cast<D*>(p))(); },
                                    [](void* to, void* from) {
                                        ::new (to) D(std::move(*static_cast<D*>(from)));
                                        static_cast<D*>(from)->~D();
                                    },
                                    [](void* p) { static_cast<D*>(p)->~D(); }};
    template <class D>
    static constexpr Ops kHeapOps{
        [](void* p) { (**static_cast<D**>(p))(); },
        [](void* to, void* from) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) { delete *static_cast<D**>(p); }};

    void Take(Callback& o) noexcept {
        if (!o.ops_) return;
        o.ops_->move(buf_, o.buf_);
        ops_ = std::exchange(o.ops_, nullptr);
    }

    alignas(std::max_align_t) unsigned char buf_[kInline];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
