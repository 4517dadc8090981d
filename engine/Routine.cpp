#include "engine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
RoutineEntry* g_current = nullptr;
constexpr size_t kSpareEntries = 32;

TimeState& Clock() {
    return Engine::Current().time();
}

RoutineEntry* RequireCurrent() {
    // Awaiting outside a routine started by a component is a programming error; log it loudly.
    if (!g_current) Log::Error("routine: a wait was awaited outside a running routine");
    return g_current;
}
}  // namespace

RoutineEntry* RoutineScheduler::current() {
    return g_current;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Exception(std::string("routine: ") + ex.what());
    } catch (...) {
        Log::Exception("routine: unknown exception");
    }
    if (g_current) g_current->failed = true;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto next = h.promise().continuation;
    if (next && !(g_current && g_current->failed)) return next;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    if (g_current) g_current->leaf = h_;
    return h_;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

std::unique_ptr<RoutineEntry> RoutineScheduler::NewEntry(Component* host) {
    std::unique_ptr<RoutineEntry> e;
    if (spareEntries_.empty()) {
        e = std::make_unique<RoutineEntry>();
    } else {
        e = std::move(spareEntries_.back());
        spareEntries_.pop_back();
    }
    e->id = nextId_++;
    e->host = Ref<Component>(host);
    e->hostKey = host;
    if (host) host->MarkRoutineHost();
    return e;
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto e = NewEntry(host);
    e->root = h;
    e->leaf = h;
    RoutineEntry* raw = e.get();
    const RoutineHandle handle{raw->id};
    entries_.push_back(std::move(e));
    // A routine that ends in its first step is swept by Resume: the entry is gone after it.
    Resume(*raw);
    return handle;
}

RoutineHandle RoutineScheduler::StartPlain(Component* host, WaitKind kind, float seconds, PlainStep step,
                                           Ref<Component> subject, void* data) {
    auto e = NewEntry(host);
    e->plain = step;
    e->subject = std::move(subject);
    e->data = data;
    WaitAgain(*e, kind, seconds);
    const RoutineHandle handle{e->id};
    entries_.push_back(std::move(e));
    // Where a routine's first step would have ended.
    if (running_ == 0) Cleanup();
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    RoutineEntry* saved = g_current;
    g_current = &e;
    ++running_;
    if (e.plain) {
        bool again = false;
        try {
            again = e.plain(e);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("routine: ") + ex.what());
        } catch (...) {
            Log::Exception("routine: unknown exception");
        }
        --running_;
        g_current = saved;
        if (!again) {
            e.stopped = true;
            sweepDue_ = true;
        }
        if (running_ == 0) Cleanup();
        return;
    }
    auto leaf = e.leaf;
    leaf.resume();
    --running_;
    g_current = saved;
    if (e.failed || e.root.done()) {
        e.stopped = true;
        sweepDue_ = true;
    }
    if (running_ == 0) Cleanup();
}

void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id) e->stopped = sweepDue_ = true;
    if (running_ == 0) Cleanup();
}

void RoutineScheduler::StopAll(const Component* host) {
    for (auto& e : entries_)
        if (e->hostKey == host) e->stopped = sweepDue_ = true;
    if (running_ == 0) Cleanup();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e->id == h.id) return !e->stopped;
    return false;
}

size_t RoutineScheduler::liveCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e->stopped;
    return n;
}

void RoutineScheduler::Cleanup() {
    // Runs after every resume and twice a frame; mostly nothing has ended. A host goes only through
    // StopAll (its destroy or deactivation), so an entry that can go is always a stopped one.
    if (sweepDue_) Sweep();
}

void RoutineScheduler::Sweep() {
    // Destroying a frame may run destructors that start or stop routines: the ended ones leave the list
    // first, in their order, into a list that keeps its storage from sweep to sweep.
    sweepDue_ = false;
    std::vector<std::unique_ptr<RoutineEntry>> dead = std::move(spareDead_);
    dead.clear();
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<RoutineEntry>& e = entries_[i];
        if (!e->stopped && e->host) {
            if (out != i) entries_[out] = std::move(e);
            ++out;
        } else if (!e->root && spareEntries_.size() < kSpareEntries) {
            // A plain wait has no frame whose destructors could run: it is kept at once.
            *e = RoutineEntry{};
            spareEntries_.push_back(std::move(e));
        } else {
            dead.push_back(std::move(e));
        }
    }
    entries_.resize(out);
    if (dead.empty()) {
        spareDead_ = std::move(dead);
        return;
    }
    ++running_;
    for (auto& e : dead)
        if (e->root) e->root.destroy();
    --running_;
    for (auto& e : dead) {
        if (spareEntries_.size() >= kSpareEntries) continue;  // freed by the clear below
        *e = RoutineEntry{};
        spareEntries_.push_back(std::move(e));
    }
    dead.clear();
    spareDead_ = std::move(dead);
}

void RoutineScheduler::RunFrame() {
    auto& t = Clock();
    size_t n = entries_.size();
    ++running_;
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        // The plain fields first: asking whether the host lives costs more, and a predicate is asked
        // only of a routine whose host lives.
        if (e.stopped || e.kind == WaitKind::EndOfFrame || t.frameCount <= e.fromFrame) continue;
        bool ready = false;
        switch (e.kind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = t.time >= e.until;
                break;
            case WaitKind::SecondsRealtime:
                ready = t.realtimeSinceStartup >= e.until;
                break;
            case WaitKind::Until:
                ready = e.host && (!e.pred || e.pred());
                break;
            case WaitKind::EndOfFrame:
                break;
        }
        if (ready && !e.stopped && e.host) Resume(e);
    }
    --running_;
    Cleanup();
}

namespace {
bool g_inEndOfFrame = false;
}

void RoutineScheduler::RunEndOfFrame() {
    auto& t = Clock();
    size_t n = entries_.size();
    ++running_;
    g_inEndOfFrame = true;
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.stopped || e.kind != WaitKind::EndOfFrame) continue;
        // `until` holds the frame whose end the routine waits for.
        if (double(t.frameCount) >= e.until && e.host) Resume(e);
    }
    g_inEndOfFrame = false;
    --running_;
    Cleanup();
}

namespace {
// Every wait of every routine ends here: one look at the clock, taken by the caller.
[[gnu::always_inline]] inline void Suspend(std::coroutine_handle<> h, WaitKind kind, double until,
                                           const TimeState& t) {
    RoutineEntry* e = RequireCurrent();
    if (!e) return;
    e->leaf = h;
    e->kind = kind;
    e->until = until;
    e->fromFrame = t.frameCount;
    // Most waits are frames and seconds: a predicate is there to drop only after a WaitUntil.
    if (e->pred) e->pred = nullptr;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    const TimeState& t = Clock();
    Suspend(h, WaitKind::Seconds, t.time + seconds, t);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    const TimeState& t = Clock();
    Suspend(h, WaitKind::SecondsRealtime, t.realtimeSinceStartup + seconds, t);
}
void RoutineScheduler::WaitAgain(RoutineEntry& e, WaitKind kind, float seconds) {
    const TimeState& t = Clock();
    double until = 0;
    if (kind == WaitKind::Seconds)
        until = t.time + seconds;
    else if (kind == WaitKind::SecondsRealtime)
        until = t.realtimeSinceStartup + seconds;
    else if (kind == WaitKind::EndOfFrame)
        until = double(t.frameCount + (g_inEndOfFrame ? 1 : 0));
    e.kind = kind;
    e.until = until;
    e.fromFrame = t.frameCount;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    Suspend(h, WaitKind::NextFrame, 0, Clock());
}
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    // Waiting from inside the end-of-frame phase means the end of the next frame.
    const TimeState& t = Clock();
    Suspend(h, WaitKind::EndOfFrame, double(t.frameCount + (g_inEndOfFrame ? 1 : 0)), t);
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) {
    Suspend(h, WaitKind::Until, 0, Clock());
    if (auto* e = RoutineScheduler::current()) e->pred = std::move(pred);
}

WaitUntil WaitFor(const std::shared_ptr<AsyncOperation>& op) {
    return WaitUntil(routine_detail::Internal{}, [op] { return !op || op->isDone; });
}

}  // namespace engine
