/*
 * Runs delayed and repeating callbacks from two heaps, one on scaled and one on unscaled time,
 * which share one pool of slots. Schedule fills a slot and pushes a heap item that points to it;
 * RunFrame calls what is due. Cancelling only marks the slot dead: it returns to the free list
 * when its item reaches the front of the heap, so a reused slot never has an old item pointing at
 * it.
 */
#include "engine/Timers.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

TimerHandle TimerQueue::Schedule(float delay, Callback fn, const Object* host, float repeatRate,
                                 bool unscaled) {
    auto& t = Engine::Current().time();
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = uint32_t(slots_.size());
        slots_.push_back(std::make_unique<Slot>());
        hostOf_.push_back(nullptr);
    }
    Slot& s = *slots_[i];
    s.fn = std::move(fn);
    s.host = Ref<Object>(const_cast<Object*>(host));
    s.hostKey = host;
    s.scheduledFrame = t.frameCount;
    s.rate = repeatRate;
    // Handles to the slot's previous timer stop matching in Find.
    s.gen++;
    s.hasHost = host != nullptr;
    s.live = true;
    live_++;
    if (host) {
        host->MarkTimerHost();
        hostOf_[i] = host;
        hostBuckets_[HostBucket(host)]++;
    }
    Push(unscaled ? unscaled_ : scaled_,
         Item{(unscaled ? t.unscaledTime : t.time) + (delay > 0 ? delay : 0), nextSeq_++, i});
    // Generation in the high half, slot + 1 in the low: slot 0 at generation 1 gives 4294967297.
    return TimerHandle{long(uint64_t(s.gen) << 32 | (uint64_t(i) + 1))};
}

void TimerQueue::Push(Heap& q, Item it) {
    q.push_back(it);
    std::push_heap(q.begin(), q.end(), Later{});
}

void TimerQueue::Pop(Heap& q) {
    std::pop_heap(q.begin(), q.end(), Later{});
    q.pop_back();
}

TimerQueue::Slot* TimerQueue::Find(TimerHandle h) const {
    uint64_t id = uint64_t(h.id);
    // A zero handle wraps to a huge index here and fails the range check.
    uint64_t i = (id & 0xffffffffu) - 1;
    if (i >= slots_.size()) return nullptr;
    Slot* s = slots_[i].get();
    return s->live && s->gen == uint32_t(id >> 32) ? s : nullptr;
}

void TimerQueue::Unlive(uint32_t i) {
    Slot& s = *slots_[i];
    // Keeps the counts right when a timer is cancelled first and released later.
    if (!s.live) return;
    s.live = false;
    live_--;
    if (hostOf_[i]) {
        hostBuckets_[HostBucket(hostOf_[i])]--;
        hostOf_[i] = nullptr;
    }
}

void TimerQueue::Release(uint32_t i) {
    Unlive(i);
    Slot& s = *slots_[i];
    s.fn.reset();
    s.host = nullptr;
    free_.push_back(i);
}

void TimerQueue::Cancel(TimerHandle h) {
    if (Find(h)) Unlive(uint32_t((uint64_t(h.id) & 0xffffffffu) - 1));
}

void TimerQueue::CancelFor(const Object* host) {
    // Hosts may share a bucket, so zero proves there is nothing to cancel, while more than zero
    // still needs the scan.
    if (!host || hostBuckets_[HostBucket(host)] == 0) return;
    for (size_t i = 0; i < hostOf_.size(); ++i)
        if (hostOf_[i] == host) Unlive(uint32_t(i));
}

bool TimerQueue::IsPending(TimerHandle h) const {
    return Find(h) != nullptr;
}

bool TimerQueue::IsPending(TimerHandle h, const Object* host) const {
    Slot* s = Find(h);
    return s && s->hasHost && s->hostKey == host && s->host;
}

void TimerQueue::RunQueue(Heap& q, double now, long frame) {
    while (!q.empty()) {
        Item top = q.front();
        Slot& s = *slots_[top.slot];
        if (!s.live || (s.hasHost && !s.host)) {
            Pop(q);
            Release(top.slot);
            continue;
        }
        // A zero-delay call made during this frame waits for the next, so callbacks that
        // reschedule themselves cannot keep the loop going.
        if (top.due > now || s.scheduledFrame >= frame) break;
        Pop(q);
        bool repeat = s.rate > 0;
        if (repeat) {
            s.scheduledFrame = frame;  // at most once a frame; a long frame catches up on the next ones
            // Counted from the due time, not from now: due at 1.0 with rate 0.5 and run at 1.2, it
            // is next due at 1.5.
            Push(q, Item{top.due + s.rate, nextSeq_++, top.slot});
        } else {
            // Already dead during its own call, so IsPending is false there and Cancel does
            // nothing.
            Unlive(top.slot);
        }
        // The slot stays taken while its call runs, so the calls it schedules never reuse it.
        try {
            s.fn();
        } catch (const std::exception& ex) {
            // Caught here so that the slot is still released and the remaining timers run.
            Log::Exception(std::string("timer: ") + ex.what());
        } catch (...) {
            Log::Exception("timer: unknown exception");
        }
        if (!repeat) Release(top.slot);
    }
}

void TimerQueue::RunFrame() {
    auto& t = Engine::Current().time();
    RunQueue(scaled_, t.time, t.frameCount);
    RunQueue(unscaled_, t.unscaledTime, t.frameCount);
}

TimerHandle DelayedCall(float delay, Callback fn, const Object* target) {
    return Engine::Current().timers().Schedule(delay, std::move(fn), target);
}

void CancelDelayedCall(TimerHandle h) {
    // Does nothing once the engine is gone.
    if (auto* e = Engine::CurrentOrNull()) e->timers().Cancel(h);
}

}  // namespace engine
