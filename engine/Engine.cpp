#include "engine/Engine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/Timers.h"
#include "engine/Tween.h"

namespace engine {

namespace {
// Logs the exception being handled; called from inside a catch block, where `throw;` rethrows it.
[[gnu::noinline, gnu::cold]] void LogThrown(const char* what, Component* c) {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Exception(std::string(what) + " of " + c->gameObject()->Path() + ": " + ex.what());
    } catch (...) {
        Log::Exception(std::string(what) + " of " + c->gameObject()->Path() + ": unknown exception");
    }
}

// Runs on every component every frame: the call and nothing else while nothing throws, the logging
// out of line.
template <class F>
[[gnu::always_inline]] inline void Guarded(const char* what, Component* c, F&& f) {
    try {
        f();
    } catch (...) {
        LogThrown(what, c);
    }
}

bool SubtreeDestroying(const GameObject* g) {
    return g->inDestroyedSubtree();
}
}  // namespace

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->IsDestroying()) return r.get();
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

Engine::Engine()
    : routines_(std::make_unique<RoutineScheduler>()),
      timers_(std::make_unique<TimerQueue>()),
      tweens_(std::make_unique<TweenManager>()),
      active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    if (current_) Log::Error("Engine: a second engine was created while one is running");
    current_ = this;
}

Engine::~Engine() {
    tearingDown_ = true;
    detail::TreeChanged();
    pooled_.clear();
    for (auto* s : {active_.get(), persistent_.get()})
        for (auto& r : s->roots_) TearDownSubtree(r.get());
    active_->roots_.clear();
    persistent_->roots_.clear();
    // The managers' hosts go after the scene objects, while the timer queue they cancel from stands.
    while (!hosts_.empty()) {
        std::unique_ptr<Object> host = std::move(hosts_.back());
        hosts_.pop_back();
    }
    routines_.reset();
    tweens_.reset();
    timers_.reset();
    if (current_ == this) current_ = nullptr;
}

void Engine::NoEngine() {
    Log::Exception("Engine: no engine is running");
    std::terminate();
}

namespace {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// g++ can tell which function a virtual call would reach; a component whose Update is the base's
// empty one never needs the call.
using Hook = void (*)(Component*);
template <class Method>
bool Overrides(Component* c, Method m) {
    static Component plain;
    return Hook(c->*m) != Hook(plain.*m);
}
// The frame's lists hold only components that override the hook: a plain call through the table,
// without the compiler's guess that it may be the base's.
void CallHook(Component* c, void (Component::*m)()) {
    Hook(c->*m)(c);
}
#pragma GCC diagnostic pop
#else
template <class Method>
bool Overrides(Component*, Method) {
    return true;
}
void CallHook(Component* c, void (Component::*m)()) {
    (c->*m)();
}
#endif
}  // namespace

namespace {
// Out of the way of MarkAwake: the list of words grows only with the list of updaters.
[[gnu::noinline, gnu::cold]] void GrowAwake(std::vector<std::uint64_t>& awake, size_t words) {
    awake.resize(words, 0);
}
}  // namespace

// In every make, destroy, sleep and wake of an updater: kept in the callers, with its growth out of line.
inline void Engine::MarkAwake(size_t slot, bool awake) {
    const size_t w = slot / 64;
    if (w >= awake_.size()) [[unlikely]]
        GrowAwake(awake_, w + 1);
    const std::uint64_t bit = std::uint64_t(1) << (slot % 64);
    if (awake)
        awake_[w] |= bit;
    else
        awake_[w] &= ~bit;
}

size_t& Engine::IndexIn(Component* c, Slots& s) {
    return &s == &all_ ? c->slotAll_ : &s == &updaters_ ? c->slotUpdate_ : c->slotLate_;
}

void Engine::Remove(Slots& s, Component* c) {
    size_t& i = IndexIn(c, s);
    if (i < s.items.size() && Untagged(s.items[i]) == c) {
        if (TagOf(s.items[i]) & 2) DropSleeper(c);
        if (&s == &updaters_) MarkAwake(i, false);
        s.items[i] = nullptr;
        ++s.freed;
    }
    i = size_t(-1);
}

namespace {
// Compact's own test: `freed` empty slots of `size`, squeezed once they are a 1/`share` of the list.
inline bool CompactDue(size_t freed, size_t size, size_t share) {
    return freed != 0 && freed * share >= size;
}
}  // namespace

void Engine::Compact(Slots& s) {
    // Empty slots are skipped by the frame loop; squeezing them out only pays once they are many. The
    // list of the application events' listeners is walked only for those events: it may hold more of them.
    if (s.freed == 0 || s.freed * (&s == &all_ ? 2 : 4) < s.items.size()) return;
    size_t out = 0;
    for (Component* c : s.items)
        if (c) {
            IndexIn(Untagged(c), s) = out;
            s.items[out++] = c;
        }
    s.items.resize(out);
    s.freed = 0;
    if (&s != &updaters_) return;
    awake_.assign((out + 63) / 64, 0);
    for (size_t i = 0; i < out; ++i)
        if (!TagOf(s.items[i])) MarkAwake(i, true);
}

namespace {
// Which of the frame's hooks a class overrides never changes: asked once per class (by its id), not
// for every component made.
enum : signed char { kHooksKnown = 1, kHookUpdate = 2, kHookLate = 4, kHookStartSeen = 8, kHookApp = 16 };
std::vector<signed char> hooksByClass;

// Whether a component has started shows only through its Start, its frame hooks and the application
// events, which all wait for it. A class with none of its own (pictures, groups, most pieces) counts
// as started at once and never waits in the queue of starts.
int HooksOf(Component* c) {
    const bool update = Overrides(c, &Component::Update), late = Overrides(c, &Component::LateUpdate);
    const bool app = Overrides(c, &Component::OnApplicationFocus) ||
                     Overrides(c, &Component::OnApplicationPause) ||
                     Overrides(c, &Component::OnApplicationQuit);
    const bool seen = update || late || app || Overrides(c, &Component::Start);
    return kHooksKnown | (update ? kHookUpdate : 0) | (late ? kHookLate : 0) | (seen ? kHookStartSeen : 0) |
           (app ? kHookApp : 0);
}
}  // namespace

[[gnu::always_inline]] inline void Engine::RegisterComponent(Component* c) {
    // Each list's place is written straight to its field: no asking which list this is.
    ++liveComponents_;
    int hooks;
    if (const int id = c->typeId_; id >= 0) {
        if (size_t(id) >= hooksByClass.size()) hooksByClass.resize(size_t(id) + 1, 0);
        signed char& known = hooksByClass[size_t(id)];
        if (!known) known = static_cast<signed char>(HooksOf(c));
        hooks = known;
    } else {
        hooks = HooksOf(c);
    }
    if (!(hooks & kHookStartSeen)) c->started_ = true;
    // The application events are all that walk the list of all: the others would be called for nothing.
    if (hooks & kHookApp) {
        c->slotAll_ = all_.items.size();
        all_.items.push_back(c);
    }
    if (hooks & kHookUpdate) {
        c->slotUpdate_ = updaters_.items.size();
        updaters_.items.push_back(c);
        MarkAwake(c->slotUpdate_, true);
    }
    if (hooks & kHookLate) {
        c->slotLate_ = lateUpdaters_.items.size();
        lateUpdaters_.items.push_back(c);
    }
}

// GameObject's, defined here with the registration it hands every new component to, which is kept in it.
void GameObject::Attach(std::unique_ptr<Component> c, int typeId) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->typeId_ = typeId;
    detail::TreeChanged();
    UiMayChange();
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
        if (!raw->started_) eng.QueueStart(raw);
    }
}

// Once for every component destroyed, from its teardown only: kept in it.
[[gnu::always_inline]] inline void Engine::UnregisterComponent(Component* c) {
    // Each list's place is read straight from its field, as RegisterComponent wrote it.
    auto drop = [this, c](Slots& s, size_t& i) {
        if (i < s.items.size() && Untagged(s.items[i]) == c) {
            if (TagOf(s.items[i]) & 2) DropSleeper(c);
            if (&s == &updaters_) MarkAwake(i, false);
            s.items[i] = nullptr;
            ++s.freed;
        }
        i = size_t(-1);
    };
    --liveComponents_;
    drop(all_, c->slotAll_);
    drop(updaters_, c->slotUpdate_);
    drop(lateUpdaters_, c->slotLate_);
}

void Engine::QueueStart(Component* c) {
    pendingStart_.emplace_back(c);
}

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    time_.time += time_.deltaTime;
    FileWriter::Poll();  // the saves finished since the last frame report here, on the game's thread

    {
        std::shared_ptr<const Hooks> hooks = preUpdate_;
        // A hook added or removed while they run leaves them in a copy: until then, every one is there.
        for (auto& [id, fn] : *hooks)
            if (preUpdate_ == hooks || preUpdate_->count(id)) fn();
    }
    // Most frames start nothing and switch no scene: asked here, without a call.
    if (!pendingStart_.empty()) RunStarts();
    RunUpdates();
    routines_->RunFrame();
    tweens_->Update();
    timers_->RunFrame();
    routines_->RunEndOfFrame();
    FlushDestroys();
    if (!pendingScene_.empty()) SwitchScene();
}

void Engine::Run(float seconds, float dt) {
    int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // The batch runs from a spare list, so both keep their storage from frame to frame.
    std::vector<Ref<Component>> pending = std::move(spareStart_);
    pending.clear();
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->started_ || c->IsDestroying() || SubtreeDestroying(c->gameObject())) continue;
        // Not active now: it is queued again when it becomes active or enabled.
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded("Start", c, [c] { c->Start(); });
    }
    pending.clear();
    spareStart_ = std::move(pending);
}

template <class F>
void Engine::ForEachActive(Slots& s, F&& f) {
    size_t n = s.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.items[i];
        if (!c || !c->started_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (SubtreeDestroying(c->gameObject())) continue;
        f(c);
    }
}

template <class F>
void Engine::ForEachActiveComponent(F&& f) {
    ForEachActive(all_, std::forward<F>(f));
}

void Engine::SleepUpdates(Component* c, unsigned long wakeAt) {
    const size_t i = c->slotUpdate_;
    if (i >= updaters_.items.size() || updaters_.items[i] != c) return;
    updaters_.items[i] = Tagged(c, wakeAt ? 3 : 1);
    MarkAwake(i, false);
    if (wakeAt == 0) return;
    if (sleepers_.capacity() == 0) sleepers_.reserve(64);
    sleepers_.push_back({c, wakeAt});
    nextWake_ = std::min(nextWake_, wakeAt);
}

void Engine::WakeUpdates(Component* c) {
    const size_t i = c->slotUpdate_;
    if (i >= updaters_.items.size() || updaters_.items[i] == c || Untagged(updaters_.items[i]) != c) return;
    if (TagOf(updaters_.items[i]) & 2) DropSleeper(c);
    updaters_.items[i] = c;
    MarkAwake(i, true);
}

void Engine::DropSleeper(Component* c) {
    for (size_t k = 0; k < sleepers_.size(); ++k)
        if (sleepers_[k].c == c) {
            sleepers_[k] = sleepers_.back();
            sleepers_.pop_back();
            return;
        }
}

// At the start of a pass: the sleepers due now, or all of them when the frame time changed. Their order
// in the list does not matter: the loop calls them in their slots' order.
void Engine::WakeSleepers(bool all) {
    unsigned long next = ~0ul;
    for (size_t k = 0; k < sleepers_.size();) {
        Sleeper& s = sleepers_[k];
        if (all || s.wakeAt <= updatePass_) {
            const size_t i = s.c->slotUpdate_;
            if (i < updaters_.items.size() && updaters_.items[i] == Tagged(s.c, 3)) {
                updaters_.items[i] = s.c;
                MarkAwake(i, true);
            }
            s = sleepers_.back();
            sleepers_.pop_back();
            continue;
        }
        next = std::min(next, s.wakeAt);
        ++k;
    }
    nextWake_ = next;
}

void Engine::RunUpdates() {
    ++updatePass_;
    const float dt = time_.deltaTime;
    frameTimeSteady_ = std::memcmp(&dt, &passFrameTime_, sizeof dt) == 0;
    passFrameTime_ = dt;
    if (!sleepers_.empty() && (!frameTimeSteady_ || updatePass_ >= nextWake_))
        WakeSleepers(!frameTimeSteady_);
    // ForEachActive's loop, passing over the sleepers, with the place of the updater being called kept
    // for PassesThrough.
    inUpdates_ = true;
    const size_t n = updaters_.items.size();
    // The awake slots below n, in order; each word is read again after a call, which may wake, put to
    // sleep or remove the ones after it.
    for (size_t w = 0; w * 64 < n; ++w) {
        const std::uint64_t below =
            n - w * 64 >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << (n - w * 64)) - 1;
        std::uint64_t bits = awake_[w] & below;
        while (bits) {
            const size_t i = w * 64 + size_t(std::countr_zero(bits));
            Component* c = updaters_.items[i];
            if (c->started_ && !c->IsDestroying() && c->isActiveAndEnabled() &&
                !SubtreeDestroying(c->gameObject())) {
                updateCursor_ = i;
                Guarded("Update", c, [c] { CallHook(c, &Component::Update); });
            }
            const std::uint64_t later = (i % 64 == 63) ? 0 : ~((std::uint64_t(2) << (i % 64)) - 1);
            bits = awake_[w] & below & later;
        }
    }
    inUpdates_ = false;
    ForEachActive(lateUpdaters_, [](Component* c) {
        Guarded("LateUpdate", c, [c] { CallHook(c, &Component::LateUpdate); });
    });
}

void Engine::MarkDestroy(Object* obj) {
    if (obj->destroying_) return;
    detail::TreeChanged();
    obj->destroying_ = true;
    if (GameObject* go = obj->AsGameObject())
        go->MarkDestroyedSubtree();
    else if (Component* c = obj->AsComponent())
        c->gameObject()->UiMayChange();
    detail::MayBeGone();
    pendingDestroy_.emplace_back(obj);
}

// For every component of every object destroyed: kept in the teardown's walk.
[[gnu::always_inline]] inline void Engine::DestroyComponentCallbacks(Component* c) {
    if (c->unregistered_) return;
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        Guarded("OnDisable", c, [c] { c->OnDisable(); });
    }
    if (c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    detail::TreeChanged();
    c->destroying_ = true;
    detail::MayBeGone();
    if (c->routineHost()) routines_->StopAll(c);
    if (c->timerHost()) timers_->CancelFor(c);
    UnregisterComponent(c);
    c->unregistered_ = true;
}

void Engine::TearDownSubtree(GameObject* go) {
    for (size_t i = 0; i < go->children_.size(); ++i) TearDownSubtree(go->children_[i].get());
    for (size_t i = 0; i < go->components_.size(); ++i) DestroyComponentCallbacks(go->components_[i].get());
}

void Engine::DestroyNow(GameObject* go) {
    detail::TreeChanged();
    go->destroying_ = true;
    detail::MayBeGone();
    TearDownSubtree(go);
    if (go->timerHost()) timers_->CancelFor(go);
    auto self = go->DetachFromOwner();
    if (self && go->poolShape_ && go->Recycle(self)) return;
    self.reset();
}

void Engine::DestroyComponentNow(Component* c) {
    DestroyComponentCallbacks(c);
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            auto owned = std::move(list[i]);
            list.erase(list.begin() + long(i));
            break;
        }
}

void Engine::FlushDestroys() {
    // OnDestroy may destroy more: keep going until nothing is pending.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
        std::vector<Ref<Object>> batch = std::move(spareDestroy_);
        batch.clear();
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;  // went with its parent
            if (GameObject* go = o->AsGameObject())
                DestroyNow(go);
            else if (Component* c = o->AsComponent())
                DestroyComponentNow(c);
        }
        batch.clear();
        spareDestroy_ = std::move(batch);
    }
    // Most frames have nothing to squeeze: that is asked here, without a call.
    if (CompactDue(all_.freed, all_.items.size(), 2)) Compact(all_);
    if (CompactDue(updaters_.freed, updaters_.items.size(), 4)) Compact(updaters_);
    if (CompactDue(lateUpdaters_.freed, lateUpdaters_.items.size(), 4)) Compact(lateUpdaters_);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return sceneBuilders_.count(name) != 0;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("LoadSceneAsync: no scene named '" + name + "'");
        return op;  // never done, like a load that cannot start
    }
    if (pendingOp_) pendingOp_->progress = 0;
    pendingScene_ = name;
    pendingSceneFrame_ = time_.frameCount;
    pendingOp_ = op;
    op->progress = 0.1f;
    return op;
}

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return false;
    }
    BuildScene(name);
    return true;
}

void Engine::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
    sceneLoaded_.push_back(std::move(fn));
}

void Engine::SwitchScene() {
    if (pendingScene_.empty()) return;
    // The load takes one frame: the switch happens at the end of the frame after the request.
    if (time_.frameCount <= pendingSceneFrame_) {
        if (pendingOp_) pendingOp_->progress = 0.9f;
        return;
    }
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    auto op = std::move(pendingOp_);
    BuildScene(name);
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

void Engine::BuildScene(const std::string& name) {
    for (auto& r : active_->roots_) {
        r->destroying_ = true;
        detail::MayBeGone();
        TearDownSubtree(r.get());
    }
    active_->roots_.clear();
    FlushDestroys();
    detail::TreeChanged();
    active_ = std::make_unique<Scene>(name);
    auto builder = sceneBuilders_[name];
    try {
        builder(*active_);
    } catch (const std::exception& ex) {
        Log::Exception("scene " + name + ": " + ex.what());
    }
    auto listeners = sceneLoaded_;
    for (auto& fn : listeners) fn(*active_);
}

Engine::Hooks& Engine::EditHooks() {
    if (preUpdate_.use_count() > 1) preUpdate_ = std::make_shared<Hooks>(*preUpdate_);
    return *preUpdate_;
}

int Engine::AddPreUpdateHook(std::function<void()> fn) {
    int id = nextHookId_++;
    EditHooks()[id] = std::move(fn);
    return id;
}

void Engine::RemovePreUpdateHook(int id) {
    if (preUpdate_->count(id)) EditHooks().erase(id);
}

void Engine::SendApplicationFocus(bool focus) {
    ForEachActiveComponent([focus](Component* c) {
        Guarded("OnApplicationFocus", c, [c, focus] { c->OnApplicationFocus(focus); });
    });
    NotifyApp(focus ? AppEvent::FocusGained : AppEvent::FocusLost);
    // Preferences reach the disk when the game goes to the background, as players expect.
    if (!focus) Prefs::Save();
}

void Engine::SendApplicationPause(bool pause) {
    ForEachActiveComponent([pause](Component* c) {
        Guarded("OnApplicationPause", c, [c, pause] { c->OnApplicationPause(pause); });
    });
    NotifyApp(pause ? AppEvent::Paused : AppEvent::Resumed);
}

void Engine::SendApplicationQuit() {
    ForEachActiveComponent(
        [](Component* c) { Guarded("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); }); });
    NotifyApp(AppEvent::Quit);
    Prefs::Save();
}

int Engine::AddApplicationListener(std::function<void(AppEvent)> fn) {
    int id = nextHookId_++;
    appListeners_[id] = std::move(fn);
    return id;
}

void Engine::RemoveApplicationListener(int id) {
    appListeners_.erase(id);
}

Object* Engine::AdoptHost(std::unique_ptr<Object> host) {
    hosts_.push_back(std::move(host));
    return hosts_.back().get();
}

void Engine::DropHost(Object* host) {
    auto it = std::find_if(hosts_.begin(), hosts_.end(), [host](auto& h) { return h.get() == host; });
    if (it == hosts_.end()) return;
    // Out of the list before it goes: its destructor may reach the engine.
    std::unique_ptr<Object> owned = std::move(*it);
    hosts_.erase(it);
}

void Engine::NotifyApp(AppEvent e) {
    auto listeners = appListeners_;
    for (auto& [id, fn] : listeners)
        if (appListeners_.count(id)) fn(e);
    // What the game handed to the writer is on disk before it goes to the background or quits.
    if (e == AppEvent::FocusLost || e == AppEvent::Paused || e == AppEvent::Quit) FileWriter::Flush();
}

GameObject* Engine::Find(std::string_view path) const {
    if (auto* g = active_->Find(path)) return g;
    return persistent_->Find(path);
}

}  // namespace engine
