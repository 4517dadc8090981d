#include "engine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Registry() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> r;
    return r;
}
}  // namespace

void SkeletonData::Register(const std::string& name, std::map<std::string, float> animations) {
    Registry()[name] = std::make_shared<SkeletonData>(name, std::move(animations));
}

std::shared_ptr<const SkeletonData> SkeletonData::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

float SkeletonData::Duration(const std::string& a) const {
    auto it = animations_.find(a);
    return it == animations_.end() ? -1 : it->second;
}

// ------------------------------------------------------------ AnimationState

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data, std::string name) {
    data_ = std::move(data);
    skeletonName_ = std::move(name);
}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animationName = name;
    e->loop = loop;
    float d = data_ ? data_->Duration(name) : -1;
    if (d < 0) {
        // An unknown animation plays for no time at all, so whatever waits for it goes on.
        std::string key = skeletonName_ + "/" + name;
        if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
            warned_.push_back(key);
            Log::Warning("skeleton '" + skeletonName_ + "' has no animation '" + name + "'");
        }
        d = 0;
    }
    e->animationEnd = d;
    return e;
}

void AnimationState::Fire(const std::function<void(TrackEntry*)>& own,
                          const std::function<void(TrackEntry*)>& all, const std::shared_ptr<TrackEntry>& e) {
    auto keep = e;  // a callback may replace the entry
    if (own) own(keep.get());
    if (all) all(keep.get());
}

void AnimationState::Begin(Track& t, std::shared_ptr<TrackEntry> e) {
    if (auto old = t.current) {
        t.current = nullptr;
        Fire(old->End, End, old);
    }
    t.current = e;
    Fire(e->Start, Start, e);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    Track& t = tracks_[track];
    t.queue.clear();
    auto e = Make(track, name, loop);
    Begin(t, e);
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop,
                                                         float delay) {
    Track& t = tracks_[track];
    auto e = Make(track, name, loop);
    std::shared_ptr<TrackEntry> last = !t.queue.empty() ? t.queue.back() : t.current;
    if (!last) {
        e->delay = std::max(0.0f, delay);
        if (e->delay <= 0) {
            Begin(t, e);
            return e;
        }
        // Nothing plays before it: it waits on an empty track.
        t.queue.push_back(e);
        return e;
    }
    if (delay <= 0) {
        float d = last->animationEnd;
        if (d > 0 && last->loop)
            delay += d * float(1 + int(last->trackTime / d));
        else
            delay += d;
    }
    e->delay = std::max(0.0f, delay);
    t.queue.push_back(e);
    return e;
}

void AnimationState::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    it->second.queue.clear();
    if (auto old = it->second.current) {
        it->second.current = nullptr;
        Fire(old->End, End, old);
    }
}

void AnimationState::ClearTracks() {
    std::vector<int> ids;
    for (auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) ClearTrack(id);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

void AnimationState::Update(float dt) {
    dt *= timeScale;
    std::vector<int> ids;
    for (auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) {
        float carry = dt;
        // Each pass advances the current entry; when a queued entry is due it takes over with the time
        // left. Bounded so a run of zero-length entries cannot spin.
        for (int guard = 0; guard < 16; ++guard) {
            Track& t = tracks_[id];
            auto cur = t.current;
            if (!cur) {
                if (t.queue.empty()) break;
                auto next = t.queue.front();
                next->delay -= carry;
                if (next->delay > 0) break;
                carry = -next->delay;
                next->delay = 0;
                t.queue.erase(t.queue.begin());
                Begin(t, next);
                continue;
            }
            cur->trackTime += carry * cur->timeScale;
            carry = 0;
            float d = cur->animationEnd;
            int done = d > 0 ? int(std::floor(cur->trackTime / d)) : 1;
            if (!cur->loop) done = std::min(done, 1);
            if (cur->loop && d <= 0) done = cur->completions_ + 1;  // a looping empty animation: once a frame
            while (cur->completions_ < done && tracks_[id].current == cur) {
                ++cur->completions_;
                Fire(cur->Complete, Complete, cur);
            }
            Track& t2 = tracks_[id];
            if (t2.current != cur || t2.queue.empty()) break;
            auto next = t2.queue.front();
            if (cur->trackTime < next->delay) break;
            carry = (cur->trackTime - next->delay) / std::max(cur->timeScale, 1e-6f);
            t2.queue.erase(t2.queue.begin());
            next->delay = 0;
            Begin(t2, next);
            // The new entry gets the time left over in this frame.
            if (carry <= 0) break;
        }
    }
}

// ------------------------------------------------------------ SkeletonAnimation

void SkeletonAnimation::SetSkeletonData(const std::string& name) {
    skeletonName_ = name;
    auto data = SkeletonData::Find(name);
    if (!data) Log::Warning("skeleton '" + name + "' is not registered; its animations take no time");
    state.SetData(data, name);
}

void SkeletonAnimation::Awake() {
    Graphic::Awake();
    if (!transform().isRect && transform().sizeDelta == Vec2(100, 100)) transform().SetSizeDelta({1, 1});
}

void SkeletonAnimation::Start() {
    if (!startingAnimation.empty() && !state.GetCurrent(0))
        state.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    if (!freeze) state.Update(Time::deltaTime() * timeScale);
}

std::string SkeletonAnimation::caption() const {
    auto cur = state.GetCurrent(0);
    std::string last = skeletonName_.substr(
        skeletonName_.find_last_of('/') == std::string::npos ? 0 : skeletonName_.find_last_of('/') + 1);
    return cur ? last + "\n" + cur->animationName : last;
}

// ------------------------------------------------------------ ParticleSystem

void ParticleSystem::Awake() {
    Graphic::Awake();
    if (!transform().isRect && transform().sizeDelta == Vec2(100, 100)) transform().SetSizeDelta({1, 1});
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    WakeUp();
    if (!playing_) time_ = 0;
    playing_ = true;
    paused_ = false;
    if (withChildren)
        for (auto* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (p != this) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    WakeUp();
    playing_ = paused_ = false;
    time_ = 0;
    if (withChildren)
        for (auto* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (p != this) p->Stop(false);
}

void ParticleSystem::Pause(bool withChildren) {
    WakeUp();
    if (playing_) paused_ = true;
    if (withChildren)
        for (auto* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (p != this) p->Pause(false);
}

void ParticleSystem::Clear(bool withChildren) {
    WakeUp();
    time_ = 0;
    if (withChildren)
        for (auto* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (p != this) p->Clear(false);
}

// Out of the frame's path: most systems loop, or play on.
[[gnu::noinline]] void ParticleSystem::Finish() {
    Stop(false);
    if (stopAction == StopAction::Destroy)
        Destroy(gameObject());
    else if (stopAction == StopAction::Disable)
        gameObject()->SetActive(false);
}

void ParticleSystem::Update() {
    // Updates run inside the engine's frame: there is an engine.
    Engine& e = *Engine::CurrentOrNull();
    // Woken by the engine: first what the passes it slept through added.
    if (asleep_) {
        CatchUp(e.updatePass() - 1);
        asleep_ = false;
    }
    if (!isPlaying()) {
        // Nothing to count until it plays again (Play wakes it).
        asleep_ = true;
        wakeAt_ = 0;
        e.SleepUpdates(this);
        return;
    }
    const float dt = e.time().deltaTime;
    time_ += dt;
    if (!loop && !(time_ < duration)) {
        Finish();
        return;
    }
    // A frame time that changes every frame (a window's) would wake it every frame: it sleeps only on a
    // steady clock, as headless frames are.
    if (e.FrameTimeSteady()) Doze(e, dt);
}

namespace {
// A burst counts its time from the start in frames of the same length, most often 1 s at 60 frames a
// second: where that leads is worked out once for all of them.
struct DozeMemo {
    std::uint32_t from = 0, dt = 0, duration = 0;
    bool loop = false, known = false;
    unsigned passes = 0;
    float before = 0;
};
thread_local DozeMemo t_doze;

template <class T>
std::uint32_t Bits(T v) {
    std::uint32_t b;
    static_assert(sizeof b == sizeof v);
    std::memcpy(&b, &v, sizeof b);
    return b;
}
// The longest sleep: a looping burst (or a long one) wakes now and then, so catching up never adds more
// than this many steps at once.
constexpr unsigned kMaxDoze = 1024;
}  // namespace

void ParticleSystem::Doze(Engine& e, float dt) {
    // The passes until the one whose update ends it (or the longest sleep), and the time before it, in
    // the steps Update would add.
    DozeMemo& m = t_doze;
    if (!m.known || m.from != Bits(time_) || m.dt != Bits(dt) || m.duration != Bits(duration) ||
        m.loop != loop) {
        float t = time_;
        unsigned k = 1;
        for (;; ++k) {
            const float next = t + dt;
            if (k == kMaxDoze || (!loop && !(next < duration))) break;
            t = next;
        }
        m = {Bits(time_), Bits(dt), Bits(duration), loop, true, k, t};
    }
    if (m.passes < 2) return;  // it ends in the next pass anyway
    asleep_ = true;
    sleptAt_ = e.updatePass();
    sleepDt_ = dt;
    wakeAt_ = sleptAt_ + m.passes;
    timeBeforeWake_ = m.before;
    e.SleepUpdates(this, wakeAt_);
}

void ParticleSystem::CatchUp(unsigned long upTo) const {
    if (!asleep_ || upTo <= sleptAt_) return;
    if (wakeAt_ != 0 && isPlaying()) {
        // Never past the pass before its wake: it updates in that one itself (a burst being destroyed
        // then misses it, as its update would have).
        if (upTo >= wakeAt_ - 1) {
            time_ = timeBeforeWake_;
        } else {
            for (unsigned long p = sleptAt_; p < upTo; ++p) time_ += sleepDt_;
        }
    }
    sleptAt_ = upTo;
}

void ParticleSystem::WakeUp() {
    if (!asleep_) return;
    if (Engine* e = Engine::CurrentOrNull()) {
        CatchUp(e->PassesThrough(this));
        e->WakeUpdates(this);
    }
    asleep_ = false;
}

float ParticleSystem::time() const {
    if (asleep_)
        if (Engine* e = Engine::CurrentOrNull()) CatchUp(e->PassesThrough(this));
    return time_;
}

void ParticleSystem::OnDisable() {
    // Not updated while inactive: what it is owed is counted up to now.
    WakeUp();
}

}  // namespace engine
