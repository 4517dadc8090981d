#pragma once
// Stand-in for skeletal animation: a skeleton knows its animations' names and lengths; its state
// plays, queues and loops them on tracks and runs completion callbacks on the game clock. It draws as
// a placeholder tile named after the skeleton with the current animation's name, in its colour (the
// colour's alpha fades it).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Engine;

class SkeletonData {
public:
    // Registers (or replaces) a skeleton with its animations and their lengths in seconds.
    static void Register(const std::string& name, std::map<std::string, float> animations);
    // Null for a skeleton nobody registered.
    static std::shared_ptr<const SkeletonData> Find(const std::string& name);

    const std::string& name() const { return name_; }
    // Length of an animation, or -1 when the skeleton has none of that name.
    float Duration(const std::string& animation) const;
    const std::map<std::string, float>& animations() const { return animations_; }

    SkeletonData(std::string name, std::map<std::string, float> a)
        : name_(std::move(name)), animations_(std::move(a)) {}

private:
    std::string name_;
    std::map<std::string, float> animations_;
};

struct TrackEntry {
    int trackIndex = 0;
    std::string animationName;
    bool loop = false;
    float animationEnd = 0;  // the animation's length
    float trackTime = 0;     // seconds since it started
    float delay = 0;         // when queued: seconds into the previous entry at which it starts
    float timeScale = 1;
    std::function<void(TrackEntry*)> Start, Complete, End;
    bool IsComplete() const { return trackTime >= animationEnd; }

private:
    friend class AnimationState;
    int completions_ = 0;
};

class AnimationState {
public:
    float timeScale = 1;
    // For every entry of every track.
    std::function<void(TrackEntry*)> Start, Complete, End;

    // Plays an animation now, dropping what the track had queued.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation after the track's last one: `delay` seconds after that one starts, or,
    // with delay <= 0, when it completes (its current loop, for a looping one) plus delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void Update(float dt);

    void SetData(std::shared_ptr<const SkeletonData> data, std::string skeletonName);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
    void Begin(Track& t, std::shared_ptr<TrackEntry> e);
    void Fire(const std::function<void(TrackEntry*)>& own, const std::function<void(TrackEntry*)>& all,
              const std::shared_ptr<TrackEntry>& e);
    std::map<int, Track> tracks_;
    std::shared_ptr<const SkeletonData> data_;
    std::string skeletonName_;
    std::vector<std::string> warned_;
};

class SkeletonAnimation : public Graphic {
public:
    SkeletonAnimation() { raycastTarget = false; }
    AnimationState state;
    float timeScale = 1;
    bool freeze = false;
    // The animation to loop when the component starts (as set in a template).
    std::string startingAnimation;
    bool startingLoop = true;

    void SetSkeletonData(const std::string& name);
    const std::string& skeletonName() const { return skeletonName_; }
    // The skeleton's colour alpha, which fades do tween.
    float alpha() const { return color.a; }

    void Awake() override;
    void Start() override;
    void Update() override;
    std::string placeholderName() const override { return "skeleton/" + skeletonName_; }
    std::string caption() const override;

private:
    std::string skeletonName_;
};
using SkeletonGraphic = SkeletonAnimation;

// Stand-in particle effect: plays for `duration` (or loops), then stops, and with a stop action
// disables or destroys its object. Drawn as a few twinkling sparkles over its rectangle while it
// plays.
class ParticleSystem : public Graphic {
public:
    enum class StopAction { None, Disable, Destroy };
    ParticleSystem() { raycastTarget = false; }
    // Set before it plays: a sleeping burst (see below) reads them again only when it wakes.
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;
    int maxParticles = 12;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // A sleeping burst (see below) never reaches its end unseen: the engine wakes it in the frame
    // that ends it, so these need not catch up first.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isStopped() const { return !playing_; }
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    int sparkleCount() const override { return isPlaying() ? maxParticles : 0; }

private:
    void Finish();
    // Between the frames that change it, a burst sleeps out of the frame loop (Engine::SleepUpdates):
    // a playing one owes itself the frame time of every update pass since sleptAt_, added when it is
    // looked at or woken, in the same float steps its updates would have added; the engine wakes it
    // for the pass that ends it (wakeAt_).
    void Doze(Engine& e, float dt);
    void CatchUp(unsigned long upTo) const;
    void WakeUp();
    bool playing_ = false, paused_ = false;
    mutable float time_ = 0;
    mutable bool asleep_ = false;
    mutable unsigned long sleptAt_ = 0;
    unsigned long wakeAt_ = 0;  // 0: not timed (stopped or paused: nothing owed)
    float sleepDt_ = 0;
    float timeBeforeWake_ = 0;  // time_ with the updates owed up to the pass before wakeAt_
};

}  // namespace engine
