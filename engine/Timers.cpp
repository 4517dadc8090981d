#include "engine/Timers.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

TimerHandle TimerQueue::Schedule(float delay, std::function<void()> fn, const Object* host, float repeatRate,
                                 bool unscaled) {
    auto& t = Engine::Current().time();
    auto e = std::make_shared<Entry>();
    e->due = (unscaled ? t.unscaledTime : t.time) + (delay > 0 ? delay : 0);
    e->seq = nextSeq_++;
    e->id = nextId_++;
    e->scheduledFrame = t.frameCount;
    e->hasHost = host != nullptr;
    e->unscaled = unscaled;
    e->rate = repeatRate;
    e->host = Ref<Object>(const_cast<Object*>(host));
    e->hostKey = host;
    if (host) host->MarkTimerHost();
    e->fn = std::move(fn);
    live_[e->id] = e;
    long id = e->id;
    Push(std::move(e));
    return TimerHandle{id};
}

void TimerQueue::Push(EntryPtr e) {
    (e->unscaled ? unscaled_ : scaled_).push(std::move(e));
}

void TimerQueue::Cancel(TimerHandle h) {
    auto it = live_.find(h.id);
    if (it == live_.end()) return;
    it->second->cancelled = true;
    live_.erase(it);
}

void TimerQueue::CancelFor(const Object* host) {
    for (auto it = live_.begin(); it != live_.end();) {
        if (it->second->hasHost && it->second->hostKey == host) {
            it->second->cancelled = true;
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TimerQueue::IsPending(TimerHandle h) const {
    return live_.count(h.id) != 0;
}

bool TimerQueue::IsPending(TimerHandle h, const Object* host) const {
    auto it = live_.find(h.id);
    return it != live_.end() && it->second->hasHost && it->second->hostKey == host && it->second->host;
}

void TimerQueue::RunQueue(Heap& q, double now, long frame) {
    while (!q.empty()) {
        EntryPtr e = q.top();
        if (e->cancelled || (e->hasHost && !e->host)) {
            q.pop();
            live_.erase(e->id);
            continue;
        }
        if (e->due > now || e->scheduledFrame >= frame) break;
        q.pop();
        bool repeat = e->rate > 0;
        if (repeat) {
            e->due += e->rate;
            e->seq = nextSeq_++;
            e->scheduledFrame = frame;  // at most once a frame; a long frame catches up on the next ones
            Push(e);
        } else {
            live_.erase(e->id);
        }
        try {
            e->fn();
        } catch (const std::exception& ex) {
            Log::Exception(std::string("timer: ") + ex.what());
        } catch (...) {
            Log::Exception("timer: unknown exception");
        }
    }
}

void TimerQueue::RunFrame() {
    auto& t = Engine::Current().time();
    RunQueue(scaled_, t.time, t.frameCount);
    RunQueue(unscaled_, t.unscaledTime, t.frameCount);
}

TimerHandle DelayedCall(float delay, std::function<void()> fn, const Object* target) {
    return Engine::Current().timers().Schedule(delay, std::move(fn), target);
}

void CancelDelayedCall(TimerHandle h) {
    if (auto* e = Engine::CurrentOrNull()) e->timers().Cancel(h);
}

}  // namespace engine
