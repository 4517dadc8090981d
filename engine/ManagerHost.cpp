#include "engine/ManagerHost.h"

#include <memory>

namespace engine {

// Owned by one engine. It keeps that engine's pointer, which is safe only because the engine owns it.
class ManagerHost::Anchor : public Object {
public:
    Anchor(Engine& engine, ManagerHost* owner) : engine_(engine), owner_(owner) {}
    ~Anchor() override {
        if (listenerId_) engine_.RemoveApplicationListener(listenerId_);
        engine_.timers().CancelFor(this);
    }

    void Listen() {
        listenerId_ = engine_.AddApplicationListener([self = Ref<Anchor>(this)](Engine::AppEvent e) {
            if (Anchor* a = self.Get(); a && a->owner_) a->owner_->Hear(e);
        });
    }
    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
    ManagerHost* owner_;
    int listenerId_ = 0;
};

ManagerHost::~ManagerHost() {
    // Alive means its engine is the running one.
    if (Anchor* a = anchor_.Get()) a->engine().DropHost(a);
}

ManagerHost::Anchor* ManagerHost::Bind() {
    if (Anchor* a = anchor_.Get()) return a;
    Engine* eng = Engine::CurrentOrNull();
    if (!eng) return nullptr;
    auto* a = static_cast<Anchor*>(eng->AdoptHost(std::make_unique<Anchor>(*eng, this)));
    anchor_ = Ref<Anchor>(a);
    a->Listen();
    return a;
}

void ManagerHost::Hear(Engine::AppEvent e) {
    // A copy: the listener may drop the manager that holds it.
    if (auto fn = appListener_) fn(e);
}

TimerHandle ManagerHost::Schedule(float delay, std::function<void()> fn, float repeatRate, bool unscaled) {
    Anchor* a = Bind();
    if (!a) return {};
    return a->engine().timers().Schedule(delay, std::move(fn), a, repeatRate, unscaled);
}

void ManagerHost::Cancel(TimerHandle h) {
    if (IsPending(h)) anchor_->engine().timers().Cancel(h);
}

bool ManagerHost::IsPending(TimerHandle h) const {
    Anchor* a = anchor_.Get();
    return a && h && a->engine().timers().IsPending(h, a);
}

}  // namespace engine
