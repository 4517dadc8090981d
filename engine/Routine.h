#pragma once
// Resumable routines: C++20 coroutines hosted by a component.
//
//   engine::Routine Blink(GameObject* go) {
//       co_await engine::WaitForSeconds(0.5f);
//       go->SetActive(false);
//       co_await engine::NextFrame();
//       co_await OtherRoutine();           // runs a nested routine to its end
//   }
//   component->StartCoroutine(Blink(go));
//
// A routine runs at once up to its first wait. It stops for good when its host is destroyed or its
// host's object is deactivated, or with StopCoroutine / StopAllCoroutines.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
struct AsyncOperation;

struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

enum class WaitKind { NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame };

struct RoutineEntry;
// A wait without a coroutine frame: run when its wait is over, in the routines' own order. It
// returns true to wait again (the wait is set anew by RoutineScheduler::WaitAgain).
using PlainStep = bool (*)(RoutineEntry& e);

struct RoutineEntry {
    int id = 0;
    Ref<Component> host;
    const Component* hostKey = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    long fromFrame = 0;  // waits are checked from the frame after this one
    std::function<bool()> pred;
    bool stopped = false;
    bool failed = false;
    // A plain wait's step and what it works on; a coroutine has none.
    PlainStep plain = nullptr;
    Ref<Component> subject;
    void* data = nullptr;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* host, Routine routine);
    // A routine of one wait and a plain step (no coroutine frame): what a short routine like
    // `co_await WaitForSeconds(s); step();` does, in the same place among the routines. `seconds`
    // is for WaitKind::Seconds and SecondsRealtime; NextFrame and EndOfFrame wait a frame.
    RoutineHandle StartPlain(Component* host, WaitKind kind, float seconds, PlainStep step,
                             Ref<Component> subject = {}, void* data = nullptr);
    // From inside a plain step: its next wait (then the step returns true).
    static void WaitAgain(RoutineEntry& e, WaitKind kind, float seconds);
    void Stop(RoutineHandle h);
    void StopAll(const Component* host);
    // Resumes routines whose wait is over (frame phase "routines").
    void RunFrame();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrame();
    size_t liveCount() const;
    bool IsRunning(RoutineHandle h) const;

    // The routine being resumed; awaiters record their wait on it.
    static RoutineEntry* current();

private:
    void Resume(RoutineEntry& e);
    void Cleanup();
    [[gnu::noinline]] void Sweep();
    std::unique_ptr<RoutineEntry> NewEntry(Component* host);
    std::vector<std::unique_ptr<RoutineEntry>> entries_, spareDead_;
    // Ended entries kept for the next routines: sounds start two a play.
    std::vector<std::unique_ptr<RoutineEntry>> spareEntries_;
    int nextId_ = 1;
    int running_ = 0;
    bool sweepDue_ = false;  // an entry stopped since the last sweep
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// yield return null: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

namespace routine_detail {
// g++ 12 destroys a closure created inside a co_await expression twice (once more than it builds
// it). A closure that owns nothing (captures only references, pointers and plain values) is safe to
// write in place; anything else must be named before the co_await.
template <class F>
constexpr bool kSafeInPlace =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
struct Internal {};
}  // namespace routine_detail

// Checked once a frame from the next frame on.
struct WaitUntil {
    std::function<bool()> pred;
    template <class F>
    explicit WaitUntil(F&& p) : pred(std::forward<F>(p)) {
        static_assert(routine_detail::kSafeInPlace<F>,
                      "name the predicate before the co_await (auto ready = [...] { ... }; "
                      "co_await WaitUntil(ready);) or capture only references and pointers");
    }
    WaitUntil(routine_detail::Internal, std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

template <class F>
WaitUntil WaitWhile(F&& pred) {
    static_assert(routine_detail::kSafeInPlace<F>,
                  "name the predicate before the co_await or capture only references and pointers");
    std::function<bool()> p(std::forward<F>(pred));
    return WaitUntil(routine_detail::Internal{}, [p = std::move(p)] { return !p(); });
}
// Waits until a scene load is done.
WaitUntil WaitFor(const std::shared_ptr<AsyncOperation>& op);

}  // namespace engine
