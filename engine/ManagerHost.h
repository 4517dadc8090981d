#pragma once
// The engine-bound side of something that outlives engines: a manager made on first use and kept for
// the run (or made again by a test). Its timers and its application listener live on a host object
// that the running engine owns, so they go with that engine: the manager never calls into a dead
// engine, and on the next one it starts over with a new host. When the manager goes first, its host
// goes with it at once. The manager holds this, never an engine pointer.
#include <functional>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Timers.h"

namespace engine {

class ManagerHost {
public:
    ManagerHost() = default;
    ~ManagerHost();
    ManagerHost(const ManagerHost&) = delete;
    ManagerHost& operator=(const ManagerHost&) = delete;

    // Whether an engine runs to take the work.
    static bool EngineRunning() { return Engine::CurrentOrNull() != nullptr; }

    // A call on the running engine's clock, dropped with that engine; a null handle with no engine.
    TimerHandle Schedule(float delay, std::function<void()> fn, float repeatRate = 0, bool unscaled = false);
    // Both answer for this host's calls on the running engine only: a handle kept from an engine
    // that has gone names nothing.
    void Cancel(TimerHandle h);
    bool IsPending(TimerHandle h) const;

    // Hears the application events of each engine the host is bound to (by its first Schedule there),
    // after the components, like any listener outside the scene tree.
    void SetApplicationListener(std::function<void(Engine::AppEvent)> fn) { appListener_ = std::move(fn); }

private:
    class Anchor;
    Anchor* Bind();
    void Hear(Engine::AppEvent e);

    Ref<Anchor> anchor_;
    std::function<void(Engine::AppEvent)> appListener_;
};

}  // namespace engine
