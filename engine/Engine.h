#pragma once
// One frame of the game: Engine::Step(dt) runs, in this order,
//   1. input dispatch (and other pre-update hooks such as HTTP polling),
//   2. Start of components that have not started,
//   3. Update of every active, enabled, started component (in creation order), then LateUpdate,
//   4. resumable routines whose wait is over,
//   5. tweens and sequences,
//   6. timers and delayed calls (due time, then the order they were scheduled),
//   7. routines waiting for the end of the frame,
//   8. deferred destroys,
//   9. a requested scene switch.
// Time advances at the start of the frame, and the file writes finished since the last one report
// (engine/FileWriter). Everything runs on the calling thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class RoutineScheduler;
class TimerQueue;
class TweenManager;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    const detail::OwnedList<GameObject>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    // Finds by path from a root: "Canvas/Panel".
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject*);
    std::string name_;
    detail::OwnedList<GameObject> roots_;
};

// Loading state of a scene switch.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    long frameCount = 0;
    int targetFrameRate = 60;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; there is one at a time. Asked everywhere, every frame: inline.
    static Engine& Current() {
        if (!current_) NoEngine();
        return *current_;
    }
    static Engine* CurrentOrNull() { return current_; }

    void Step(float dt);
    // Steps frames of `dt` until `seconds` of unscaled time have passed.
    void Run(float seconds, float dt = 1.0f / 60);

    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return *routines_; }
    TimerQueue& timers() { return *timers_; }
    TweenManager& tweens() { return *tweens_; }

    // Scenes.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Switches to the named scene at the end of the next frame; the current scene runs until then.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds the named scene at once (start-up and tests).
    bool LoadScene(const std::string& name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Called after each scene load with the new scene.
    void AddSceneLoadedListener(std::function<void(Scene&)> fn);

    // Hooks run in the input phase of every frame (input dispatch, network polling).
    int AddPreUpdateHook(std::function<void()> fn);
    void RemovePreUpdateHook(int id);

    // Application events. Listeners outside the scene tree (managers) hear them after the components.
    enum class AppEvent { FocusLost, FocusGained, Paused, Resumed, Quit };
    int AddApplicationListener(std::function<void(AppEvent)> fn);
    void RemoveApplicationListener(int id);
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool pause);
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Hosts of the work that something outliving engines does on this one (engine/ManagerHost.h):
    // owned by the engine and gone with it, after the scene objects; DropHost deletes one at once.
    Object* AdoptHost(std::unique_ptr<Object> host);
    void DropHost(Object* host);

    // Finds an object by path in the active scene, then the persistent one.
    GameObject* Find(std::string_view path) const;
    size_t componentCount() const { return liveComponents_; }

    // A component whose Update has nothing to do for a while (a particle burst playing out) leaves the
    // frame loop without losing its place in it: the loop passes over it until it is woken, and it then
    // updates in the same order as before. With `wakeAt` (an update pass, see updatePass()) the loop
    // wakes it at the start of that pass, and at the start of any pass whose frame time differs from
    // the pass before (a sleeper counts its own time in steps of the frame time it slept at).
    void SleepUpdates(Component* c, unsigned long wakeAt = 0);
    void WakeUpdates(Component* c);
    // Update passes begun so far (one a frame).
    unsigned long updatePass() const { return updatePass_; }
    // The update passes that have gone past `c`'s place in the loop: the current one only once it has.
    unsigned long PassesThrough(const Component* c) const {
        return inUpdates_ && c->slotUpdate_ >= updateCursor_ ? updatePass_ - 1 : updatePass_;
    }
    // True when this pass's frame time is, to the bit, the one of the pass before.
    bool FrameTimeSteady() const { return frameTimeSteady_; }

private:
    static inline Engine* current_ = nullptr;
    [[noreturn]] static void NoEngine();
    friend class GameObject;
    friend class Component;
    friend void Destroy(Object*, float);
    friend void DontDestroyOnLoad(GameObject*);

    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void QueueStart(Component* c);
    void MarkDestroy(Object* obj);
    void RunStarts();
    void RunUpdates();
    void FlushDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DestroyComponentCallbacks(Component* c);
    void TearDownSubtree(GameObject* go);
    void SwitchScene();
    void BuildScene(const std::string& name);
    template <class F>
    void ForEachActiveComponent(F&& f);

    TimeState time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TimerQueue> timers_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    std::string pendingScene_;
    long pendingSceneFrame_ = 0;
    std::shared_ptr<AsyncOperation> pendingOp_;
    // Shared with the frame that runs them, so a hook removed while the hooks run stays alive until they
    // are done; changed by copying while a frame holds it.
    using Hooks = std::map<int, std::function<void()>>;
    std::shared_ptr<Hooks> preUpdate_ = std::make_shared<Hooks>();
    Hooks& EditHooks();
    std::map<int, std::function<void(AppEvent)>> appListeners_;
    std::vector<std::unique_ptr<Object>> hosts_;
    void NotifyApp(AppEvent e);
    int nextHookId_ = 1;

    // Creation order; slots of destroyed components are nulled and compacted at the end of the frame.
    // Only the components that listen to application events are in all_ (the events are all that walk
    // it), and those that override Update or LateUpdate are listed on their own, so the frame loop never
    // calls the thousands of empty ones.
    struct Slots {
        std::vector<Component*> items;
        size_t freed = 0;
    };
    Slots all_, updaters_, lateUpdaters_;
    size_t liveComponents_ = 0;  // registered and not unregistered since
    size_t& IndexIn(Component* c, Slots& s);
    void Remove(Slots& s, Component* c);
    void Compact(Slots& s);
    template <class F>
    void ForEachActive(Slots& s, F&& f);
    // Sleeping updaters keep their slot, with its lowest bit set (and the next one when they are listed
    // in sleepers_ to be woken at a pass); awake_ has a bit for each slot of an awake updater, which is
    // all the frame loop looks at.
    static Component* Tagged(Component* c, uintptr_t bits) {
        return reinterpret_cast<Component*>(reinterpret_cast<uintptr_t>(c) | bits);
    }
    static uintptr_t TagOf(const Component* c) { return reinterpret_cast<uintptr_t>(c) & 3; }
    static Component* Untagged(Component* c) {
        return reinterpret_cast<Component*>(reinterpret_cast<uintptr_t>(c) & ~uintptr_t(3));
    }
    void MarkAwake(size_t slot, bool awake);
    std::vector<std::uint64_t> awake_;
    struct Sleeper {
        Component* c;
        unsigned long wakeAt;
    };
    std::vector<Sleeper> sleepers_;
    unsigned long nextWake_ = ~0ul;  // no later than the earliest wakeAt listed
    void WakeSleepers(bool all);
    void DropSleeper(Component* c);
    unsigned long updatePass_ = 0;
    size_t updateCursor_ = 0;  // the updater being called, while inUpdates_
    bool inUpdates_ = false;
    bool frameTimeSteady_ = false;
    float passFrameTime_ = -1;
    std::vector<Ref<Component>> pendingStart_, spareStart_;
    std::vector<Ref<Object>> pendingDestroy_, spareDestroy_;
    // Shapes kept by their destroy, by pool kind (GameObject::KeepInPool).
    std::vector<std::vector<std::unique_ptr<GameObject>>> pooled_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

// The game clock, as components read it.
namespace Time {
inline float deltaTime() {
    return Engine::Current().time().deltaTime;
}
inline float unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
inline float time() {
    return float(Engine::Current().time().time);
}
inline double timeAsDouble() {
    return Engine::Current().time().time;
}
inline float unscaledTime() {
    return float(Engine::Current().time().unscaledTime);
}
inline float realtimeSinceStartup() {
    return float(Engine::Current().time().realtimeSinceStartup);
}
inline float timeScale() {
    return Engine::Current().time().timeScale;
}
inline void SetTimeScale(float s) {
    Engine::Current().time().timeScale = s < 0 ? 0 : s;
}
inline long frameCount() {
    return Engine::Current().time().frameCount;
}
inline int targetFrameRate() {
    return Engine::Current().time().targetFrameRate;
}
inline void SetTargetFrameRate(int fps) {
    Engine::Current().time().targetFrameRate = fps;
}
}  // namespace Time

namespace SceneManager {
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
inline Scene& GetActiveScene() {
    return Engine::Current().activeScene();
}
}  // namespace SceneManager

}  // namespace engine
