#pragma once
// Delayed calls and repeating timers on the game clock (they follow timeScale unless unscaled).
// Calls due at the same instant run in the order they were scheduled; a call scheduled in a frame
// runs at the earliest in the next frame, never inside the code that scheduled it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Callback.h"
#include "engine/Object.h"

namespace engine {

struct TimerHandle {
    long id = 0;
    explicit operator bool() const { return id != 0; }
};

class TimerQueue {
public:
    // `host` (optional): the call is dropped once the host is gone.
    TimerHandle Schedule(float delay, Callback fn, const Object* host = nullptr, float repeatRate = 0,
                         bool unscaled = false);
    void Cancel(TimerHandle h);
    // Cancels every call hosted by `host`.
    void CancelFor(const Object* host);
    bool IsPending(TimerHandle h) const;
    // Pending and hosted by `host`: a handle kept from another queue may name another call here.
    bool IsPending(TimerHandle h, const Object* host) const;
    void RunFrame();
    size_t pendingCount() const { return live_; }

private:
    // One call. Slots are reused once their call is done; a handle names a slot and the use of it
    // (`gen`), so a handle of a finished call never names the call that took its slot. Each slot
    // in use has exactly one item in one of the heaps, and is given back when that item leaves.
    struct Slot {
        Callback fn;
        Ref<Object> host;
        const Object* hostKey = nullptr;
        long scheduledFrame = 0;
        float rate = 0;
        uint32_t gen = 0;
        bool hasHost = false;
        bool live = false;  // scheduled, not yet run (a repeating call stays live) nor cancelled
    };
    struct Item {
        double due;
        long seq;
        uint32_t slot;
    };
    struct Later {
        bool operator()(const Item& a, const Item& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    using Heap = std::vector<Item>;
    // Slot of a pending handle, or null.
    Slot* Find(TimerHandle h) const;
    // No longer pending (cancelled, run or its host gone); the slot stays taken until its item leaves.
    void Unlive(uint32_t slot);
    void Release(uint32_t slot);
    static void Push(Heap& q, Item it);
    static void Pop(Heap& q);
    static size_t HostBucket(const Object* host) {
        return (reinterpret_cast<uintptr_t>(host) >> 4) * 0x9E3779B97F4A7C15ull >> 54;
    }
    void RunQueue(Heap& q, double now, long frame);

    Heap scaled_, unscaled_;
    // Stable addresses: a call runs in place while the calls it schedules take new slots.
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<uint32_t> free_;
    // The host of every live hosted slot (null otherwise), and a count of them by a hash of the host:
    // most objects destroyed host no call, and CancelFor answers them without a scan.
    std::vector<const Object*> hostOf_;
    std::array<uint32_t, 1024> hostBuckets_{};
    size_t live_ = 0;
    long nextSeq_ = 1;
};

// A call after `delay` seconds of game time. With a target, it is dropped when the target is gone.
TimerHandle DelayedCall(float delay, Callback fn, const Object* target = nullptr);
void CancelDelayedCall(TimerHandle h);

}  // namespace engine
