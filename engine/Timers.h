#pragma once
// Delayed calls and repeating timers on the game clock (they follow timeScale unless unscaled).
// Calls due at the same instant run in the order they were scheduled; a call scheduled in a frame
// runs at the earliest in the next frame, never inside the code that scheduled it.
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

struct TimerHandle {
    long id = 0;
    explicit operator bool() const { return id != 0; }
};

class TimerQueue {
public:
    // `host` (optional): the call is dropped once the host is gone.
    TimerHandle Schedule(float delay, std::function<void()> fn, const Object* host = nullptr,
                         float repeatRate = 0, bool unscaled = false);
    void Cancel(TimerHandle h);
    // Cancels every call hosted by `host`.
    void CancelFor(const Object* host);
    bool IsPending(TimerHandle h) const;
    // Pending and hosted by `host`: a handle kept from another queue may name another call here.
    bool IsPending(TimerHandle h, const Object* host) const;
    void RunFrame();
    size_t pendingCount() const { return live_.size(); }

private:
    struct Entry {
        double due;
        long seq;
        long id;
        long scheduledFrame;
        bool hasHost;
        bool unscaled;
        float rate;
        Ref<Object> host;
        const Object* hostKey;
        std::function<void()> fn;
        bool cancelled = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct Later {
        bool operator()(const EntryPtr& a, const EntryPtr& b) const {
            return a->due != b->due ? a->due > b->due : a->seq > b->seq;
        }
    };
    using Heap = std::priority_queue<EntryPtr, std::vector<EntryPtr>, Later>;
    void Push(EntryPtr e);
    void RunQueue(Heap& q, double now, long frame);

    Heap scaled_, unscaled_;
    std::unordered_map<long, EntryPtr> live_;
    long nextSeq_ = 1;
    long nextId_ = 1;
};

// A call after `delay` seconds of game time. With a target, it is dropped when the target is gone.
TimerHandle DelayedCall(float delay, std::function<void()> fn, const Object* target = nullptr);
void CancelDelayedCall(TimerHandle h);

}  // namespace engine
