#pragma once
// Tweens and sequences on the game clock, advanced in the tween phase of Engine::Step.
//
// A tween made in frame F first advances in frame F+1 (never inside the code that made it); its start
// value is read at that first update after its delay, so whatever set the value in between counts.
// Time left over when a tween or a sequence step ends within a frame is carried into the next step.
// A tween whose target is gone (deleted, or being destroyed this frame) stops quietly: no callback.
// Completion callbacks of standalone tweens ending in the same frame run in creation order.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Pool.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
    OutBounce,
    InExpo,
    OutExpo,
};

enum class LoopType { Restart, Yoyo, Incremental };

inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps t in [0, 1] through the ease; 0 maps to 0 and 1 to 1.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

using TweenCallback = std::function<void()>;
using EaseCurve = std::function<float(float)>;

class SequenceTween;
class TweenManager;

// A tween or a sequence. Held by shared pointers: the manager while it runs standalone, the parent
// sequence while nested, and any number of handles.
class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Setup; ignored once the tween has started (nested tweens take their timing from the sequence).
    void SetDelay(float seconds);
    // loops: -1 forever (inside a sequence: once).
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    void SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    void SetEase(EaseCurve curve);
    // The end value is an offset from the start value.
    void SetRelative(bool relative = true);
    // Unscaled: advances by the unscaled frame time, ignoring timeScale.
    void SetUpdate(bool unscaled);
    void SetTarget(const Object* target);
    void OnStart(TweenCallback fn) { onStart_ = std::move(fn); }
    void OnUpdate(TweenCallback fn) { onUpdate_ = std::move(fn); }
    void OnComplete(TweenCallback fn) { onComplete_ = std::move(fn); }

    // Stops the tween; with complete, it first jumps to its end and runs its completion callbacks.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop when looping forever) and runs OnComplete.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsStarted() const { return started_; }
    bool IsNested() const { return parent_ != nullptr; }
    const Object* target() const { return targetKey_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    // One loop, without the delay.
    virtual float Duration() const = 0;

protected:
    Tween() = default;
    friend class SequenceTween;
    friend class TweenManager;

    inline float Eased(float t) const;
    // Time from the start of the delay; applies the state at that time.
    inline void GotoTotal(double t, bool callbacks);
    virtual void ApplyBody(double body, bool callbacks) = 0;
    // Nested: the time this tween takes in its sequence.
    double Span() const;
    Tween* Root();
    // True when the root was killed or asked to complete: whatever runs stops at once.
    inline bool Halted();
    inline bool TargetGone() const;
    inline void Advance(float dt);
    void FinishNow();
    // Once dead: drops the callbacks (they often hold handles to the tween itself) and nested items.
    virtual void Release();
    void RunCallback(const TweenCallback& fn);
    // Where `body` seconds of playing fall with loops of `d` seconds: the loop and the seconds into
    // it (the whole loop once past the last); true once past the last loop.
    inline bool LoopAt(double body, double d, int& loop, double& pos) const;
    // After a step: the update callback, then the completion once `done`.
    inline void ReportStep(bool done, bool callbacks);

    long order_ = 0;
    long createdFrame_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    float overshoot_ = kDefaultOvershoot;
    EaseCurve curve_;
    bool relative_ = false;
    bool unscaled_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool wantComplete_ = false;
    bool inUpdate_ = false;
    bool finishing_ = false;
    bool hasTarget_ = false;
    bool isSequence_ = false;  // else a Tweener
    bool linearEase_ = false;  // no curve and Ease::Linear: a sequence's timeline plays as it is
    SequenceTween* parent_ = nullptr;
    Ref<Object> target_;
    const Object* targetKey_ = nullptr;
    const GameObject* targetGo_ = nullptr;  // the object whose destruction ends the tween
    mutable unsigned long aliveAt_ = 0;     // detail::goneVersion when the target was last found alive
    double total_ = 0;
    TweenCallback onStart_, onUpdate_, onComplete_;
};

// A tween of one value over a duration.
class Tweener : public Tween {
public:
    float Duration() const override { return duration_; }

protected:
    friend class Tween;
    friend class SequenceTween;
    explicit Tweener(float duration) : duration_(duration > 0 ? duration : 0) {}
    void ApplyBody(double body, bool callbacks) override;
    // ApplyBody without the virtual call, for a sequence playing its items.
    inline void Step(double body, bool callbacks);
    // Reads the start value (and makes a relative end absolute).
    virtual void Startup() = 0;
    // eased: the eased progress of the current loop; loop: completed loops that add up (incremental).
    virtual void Apply(float eased, int loop) = 0;

    float duration_;
};

template <class T>
struct TweenValueOps {
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Scale(T a, float s) { return a * s; }
};
template <>
struct TweenValueOps<Color> {
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

// The getter and setter are kept as they are given (no std::function): a moving piece calls its
// setter every frame.
template <class T, class G, class S>
class ValueTweener final : public Tweener {
public:
    ValueTweener(G getter, S setter, T end, float duration)
        : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

private:
    using Ops = TweenValueOps<T>;
    void Startup() override {
        start_ = getter_();
        if (relative_) end_ = Ops::Add(start_, end_);
        change_ = Ops::Sub(end_, start_);
    }
    void Apply(float eased, int loop) override {
        setter_(Ops::Add(start_, Ops::Scale(change_, eased + float(loop))));
    }

    G getter_;
    S setter_;
    T start_{}, end_{}, change_{};
};

// A chainable handle; every call on an empty handle does nothing.
template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> p) : p_(std::move(p)) {}

    Self& SetDelay(float s) {
        return Do([&](Tween& t) { t.SetDelay(s); });
    }
    Self& SetLoops(int n, LoopType type = LoopType::Restart) {
        return Do([&](Tween& t) { t.SetLoops(n, type); });
    }
    Self& SetEase(Ease e, float overshoot = kDefaultOvershoot) {
        return Do([&](Tween& t) { t.SetEase(e, overshoot); });
    }
    Self& SetEase(EaseCurve curve) {
        return Do([&](Tween& t) { t.SetEase(std::move(curve)); });
    }
    Self& SetRelative(bool r = true) {
        return Do([&](Tween& t) { t.SetRelative(r); });
    }
    Self& SetUpdate(bool unscaled) {
        return Do([&](Tween& t) { t.SetUpdate(unscaled); });
    }
    Self& SetTarget(const Object* target) {
        return Do([&](Tween& t) { t.SetTarget(target); });
    }
    Self& OnStart(TweenCallback fn) {
        return Do([&](Tween& t) { t.OnStart(std::move(fn)); });
    }
    Self& OnUpdate(TweenCallback fn) {
        return Do([&](Tween& t) { t.OnUpdate(std::move(fn)); });
    }
    Self& OnComplete(TweenCallback fn) {
        return Do([&](Tween& t) { t.OnComplete(std::move(fn)); });
    }
    Self& Pause() {
        return Do([](Tween& t) { t.Pause(); });
    }
    Self& Play() {
        return Do([](Tween& t) { t.Play(); });
    }

    void Kill(bool complete = false) const {
        if (p_) p_->Kill(complete);
    }
    void Complete() const {
        if (p_) p_->Complete();
    }
    bool IsActive() const { return p_ && p_->IsActive(); }
    bool IsPlaying() const { return p_ && p_->IsPlaying(); }
    bool IsComplete() const { return p_ && p_->IsComplete(); }
    float Duration() const { return p_ ? p_->Duration() : 0; }

    Tween* get() const { return p_.get(); }
    const std::shared_ptr<Tween>& ptr() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

protected:
    template <class F>
    Self& Do(F&& f) {
        if (p_) f(*p_);
        return static_cast<Self&>(*this);
    }
    std::shared_ptr<Tween> p_;
};

class TweenRef : public TweenHandle<TweenRef> {
public:
    using TweenHandle::TweenHandle;
};

// A timeline of tweens, intervals and callbacks, played as one tween.
class SequenceTween final : public Tween {
public:
    SequenceTween() {
        ease_ = Ease::Linear;
        linearEase_ = true;
        isSequence_ = true;
    }
    float Duration() const override { return float(duration_); }

    // The tween starts where the timeline ends now.
    void Append(std::shared_ptr<Tween> t);
    // The tween starts with the last tween, callback or interval added.
    void Join(std::shared_ptr<Tween> t);
    void Insert(float at, std::shared_ptr<Tween> t);
    // The tween goes first; everything else moves later by its length.
    void Prepend(std::shared_ptr<Tween> t);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(TweenCallback fn);
    void InsertCallback(float at, TweenCallback fn);
    // Moves by `by` (as DOLocalMove(t, by, duration).SetRelative().SetEase(ease)) or scales to `end`
    // (as DOScale(t, end, duration).SetEase(ease)), appended or joined, with the same values frame by
    // frame. When `t` belongs to the sequence's target the sequence plays them itself, with no tween
    // of their own (they end with the sequence's target): a piece's fall and landing take a dozen.
    void AppendLocalMoveBy(Transform* t, Vec3 by, float duration, Ease ease = kDefaultEase);
    void JoinLocalMoveBy(Transform* t, Vec3 by, float duration, Ease ease = kDefaultEase);
    void AppendScale(Transform* t, Vec3 end, float duration, Ease ease = kDefaultEase);
    void JoinScale(Transform* t, Vec3 end, float duration, Ease ease = kDefaultEase);
    // As Insert(at, DOScale(t, end, duration).SetEase(ease)), played the same way when `t` belongs to
    // the sequence's target (set the target first): a goal's flight scales its icon on the way.
    void InsertScale(float at, Transform* t, Vec3 end, float duration, Ease ease = kDefaultEase);
    // A float of the sequence's target (a field of one of its components, such as a group's alpha),
    // joined as To<float>(target, get, set, end, duration).SetEase(ease) would be.
    void JoinValue(float* value, float end, float duration, Ease ease = kDefaultEase);
    // As Append(DOPath(t, points, duration).SetEase(ease)), played the same way when `t` belongs to the
    // sequence's target: a goal's flight to its box.
    void AppendPath(Transform* t, std::vector<Vec3> points, float duration, Ease ease = kDefaultEase);

private:
    friend class Tween;
    friend class TweenManager;

    enum class ItemKind : unsigned char { Callback, Nested, Track };
    // A move or scale played by the sequence itself (see AppendLocalMoveBy).
    enum class TrackOf : unsigned char { LocalMove, Scale, Value, Path };
    // A world-position path (see DOPath): the points given, then from the start on, with the lengths
    // added up along it.
    struct PathTrack {
        std::vector<Vec3> given;
        std::vector<Vec3, detail::PoolAllocator<Vec3>> pts;
        std::vector<float, detail::PoolAllocator<float>> cum;
        size_t hint = 1;  // the segment the last step was in
        static void* operator new(std::size_t bytes) { return detail::PoolAllocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept { detail::PoolDeallocate(p, bytes); }
        void Start(Vec3 start);
        Vec3 At(float e);
    };
    struct Track {
        Transform* tr = nullptr;
        float* value = nullptr;
        Vec3 end, start, change;  // a value in x
        float duration = 0;
        Ease ease = kDefaultEase;
        TrackOf what = TrackOf::LocalMove;
        bool started = false;
        // A move with a scale joined to it, of the same length and ease: played as one item (a
        // piece's bounces), the scale written right after the move as its own item would be.
        bool withScale = false;
        Vec3 scaleEnd, scaleStart, scaleChange;
        std::unique_ptr<PathTrack> path;
    };
    // Of a power-of-two size (256 bytes): the frame's loop finds an item by a shift of its index.
    struct alignas(64) Item {
        // Each member as its initializer says, with no zeroing of the whole first: a piece's fall
        // makes a dozen.
        Item() {}
        double start = 0;
        long order = 0;
        std::shared_ptr<Tween> tween;  // Nested
        TweenCallback fn;              // Callback
        double span = 0;
        double pos = 0;  // where the nested tween or track was last put
        ItemKind kind = ItemKind::Callback;
        bool reached = false;  // tween: it has been put somewhere; callback: it ran in this pass
        size_t next = 0;       // the next item not over, in a forward scrub (see settled_)
        Track track;
    };
    bool Adopt(const std::shared_ptr<Tween>& t);
    void Add(Item&& item);
    // Where a track goes: appended, joined, or inserted at a time.
    enum class Place : unsigned char { Append, Join, Insert };
    void AddTrack(Transform* t, Vec3 v, float duration, Ease ease, bool scale, Place place, float at = 0);
    [[gnu::noinline]] void AddTween(Transform* t, Vec3 v, float duration, Ease ease, bool scale, Place place,
                                    float at);
    // A new track item placed as Add would place it; the caller says what it plays.
    Track& AddTrack(float duration, Place place, float at = 0);
    Item& NewItem(double start, double span);
    // The first item's list: one an ended sequence left, or a new one.
    void TakeSpareList();
    static std::vector<std::vector<Item>>& SpareLists();
    // False when the target is gone (the sequence is then killed).
    inline bool PlayTrack(Track& k, double at);
    [[gnu::noinline]] static void PlayPath(Track& k, float t);
    void ApplyBody(double body, bool callbacks) override;
    // ApplyBody without the call: the manager steps most of its sequences every frame through it.
    [[gnu::always_inline]] inline void PlayBody(double body, bool callbacks);
    // The frame's step while only tracks are playing and nothing else is due (see quick_); false when
    // PlayBody must take the step (it then finishes what this began, with the same result).
    [[gnu::always_inline]] inline bool PlayQuick(double body);
    void Scrub(double from, double to, bool callbacks);
    inline void ScrubForward(double to, bool callbacks);
    enum class Reach : unsigned char { Playing, Over, Stopped };
    [[gnu::noinline]] Reach ReachOther(Item& it, double to, bool callbacks);
    // GotoTotal of a nested item, a Tweener's without the virtual call.
    inline void PlayItem(Tween* t, double at, bool callbacks);
    void Rewind();
    void Release() override;

    std::vector<Item> items_;
    double duration_ = 0;
    double lastStart_ = 0;
    long nextOrder_ = 1;
    long nextPrependOrder_ = -1;
    double cur_ = 0;  // timeline position within the current loop
    int curLoop_ = 0;
    // The first item not over for any later forward scrub of this loop; the items' `next` link the
    // rest of those not over (once linked: linkedCount_ is then the count of items), so those that
    // are over are skipped.
    size_t settled_ = 0;
    size_t linkedCount_ = 0;
    // What the last forward scrub left, for the next frame's PlayQuick: the first quickLive_ items
    // linked from settled_ are tracks still playing, and the item after them starts at quickStop_
    // (infinity: none). quick_ is false when anything else was playing or the scrub stopped early.
    bool quick_ = false;
    size_t quickLive_ = 0;
    double quickStop_ = 0;
    // The target was found alive and nothing has run since (a track need not look again).
    bool targetSeen_ = false;
};

class SequenceRef : public TweenHandle<SequenceRef> {
public:
    using TweenHandle::TweenHandle;
    operator TweenRef() const { return TweenRef(p_); }

    SequenceRef& Append(const TweenRef& t) {
        return Seq([&](SequenceTween& s) { s.Append(t.ptr()); });
    }
    SequenceRef& Join(const TweenRef& t) {
        return Seq([&](SequenceTween& s) { s.Join(t.ptr()); });
    }
    SequenceRef& Insert(float at, const TweenRef& t) {
        return Seq([&](SequenceTween& s) { s.Insert(at, t.ptr()); });
    }
    SequenceRef& Prepend(const TweenRef& t) {
        return Seq([&](SequenceTween& s) { s.Prepend(t.ptr()); });
    }
    SequenceRef& AppendInterval(float s) {
        return Seq([&](SequenceTween& q) { q.AppendInterval(s); });
    }
    SequenceRef& PrependInterval(float s) {
        return Seq([&](SequenceTween& q) { q.PrependInterval(s); });
    }
    SequenceRef& AppendCallback(TweenCallback fn) {
        return Seq([&](SequenceTween& s) { s.AppendCallback(std::move(fn)); });
    }
    SequenceRef& InsertCallback(float at, TweenCallback fn) {
        return Seq([&](SequenceTween& s) { s.InsertCallback(at, std::move(fn)); });
    }
    SequenceRef& AppendLocalMoveBy(Transform* t, Vec3 by, float duration, Ease ease = kDefaultEase) {
        return Seq([&](SequenceTween& s) { s.AppendLocalMoveBy(t, by, duration, ease); });
    }
    SequenceRef& JoinLocalMoveBy(Transform* t, Vec3 by, float duration, Ease ease = kDefaultEase) {
        return Seq([&](SequenceTween& s) { s.JoinLocalMoveBy(t, by, duration, ease); });
    }
    SequenceRef& AppendScale(Transform* t, Vec3 end, float duration, Ease ease = kDefaultEase) {
        return Seq([&](SequenceTween& s) { s.AppendScale(t, end, duration, ease); });
    }
    SequenceRef& JoinScale(Transform* t, Vec3 end, float duration, Ease ease = kDefaultEase) {
        return Seq([&](SequenceTween& s) { s.JoinScale(t, end, duration, ease); });
    }
    SequenceRef& InsertScale(float at, Transform* t, Vec3 end, float duration, Ease ease = kDefaultEase) {
        return Seq([&](SequenceTween& s) { s.InsertScale(at, t, end, duration, ease); });
    }
    SequenceRef& JoinValue(float* value, float end, float duration, Ease ease = kDefaultEase) {
        return Seq([&](SequenceTween& s) { s.JoinValue(value, end, duration, ease); });
    }
    SequenceRef& AppendPath(Transform* t, std::vector<Vec3> points, float duration,
                            Ease ease = kDefaultEase) {
        return Seq([&](SequenceTween& s) { s.AppendPath(t, std::move(points), duration, ease); });
    }

private:
    template <class F>
    SequenceRef& Seq(F&& f) {
        if (p_) f(static_cast<SequenceTween&>(*p_));
        return *this;
    }
};

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts running a new tween from the next frame on.
    void Add(std::shared_ptr<Tween> t);
    void Update();
    // Kills every standalone tween and sequence whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    // Standalone tweens and sequences that have not ended.
    size_t liveCount() const;

private:
    std::vector<std::shared_ptr<Tween>> running_;
    long nextOrder_ = 1;
    unsigned long seenEnds_ = 0;  // the count of ended tweens at the last compaction
};

// --- making tweens ---

namespace detail {
TweenRef Register(std::shared_ptr<Tween> t, const Object* target);
}  // namespace detail

// A tween of any float, Vec2, Vec3 or Color value through a getter and a setter.
template <class T, class G, class S>
TweenRef To(G&& getter, S&& setter, T end, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, Color>,
                  "tweens animate float, Vec2, Vec3 or Color");
    using Tw = ValueTweener<T, std::decay_t<G>, std::decay_t<S>>;
    return detail::Register(
        detail::MakePooled<Tw>(std::forward<G>(getter), std::forward<S>(setter), end, duration), nullptr);
}
// The same with a target: the tween stops when the target is gone and is killed with it.
template <class T, class G, class S>
TweenRef To(const Object* target, G&& getter, S&& setter, T end, float duration) {
    return To<T>(std::forward<G>(getter), std::forward<S>(setter), end, duration).SetTarget(target);
}

// A tween that animates nothing; with OnUpdate it is a timed callback.
TweenRef Interval(float duration);
SequenceRef Sequence();

// Calls fn after `delay` seconds (by default of unscaled time, as delayed calls of the tween library
// are). Killed with KillTweens(target) when a target is set on the result.
TweenRef DOVirtualDelayedCall(float delay, TweenCallback fn, bool ignoreTimeScale = true);

int KillTweens(const Object* target, bool complete = false);
int KillTweens(const Transform* transform, bool complete = false);
inline int DOKill(const Transform* transform, bool complete = false) {
    return KillTweens(transform, complete);
}

// --- shortcuts on transforms; the target is the transform's object ---

TweenRef DOMove(Transform* t, Vec3 end, float duration);
TweenRef DOMoveX(Transform* t, float end, float duration);
TweenRef DOMoveY(Transform* t, float end, float duration);
TweenRef DOLocalMove(Transform* t, Vec3 end, float duration);
TweenRef DOLocalMoveX(Transform* t, float end, float duration);
TweenRef DOLocalMoveY(Transform* t, float end, float duration);
TweenRef DOScale(Transform* t, float end, float duration);
TweenRef DOScale(Transform* t, Vec3 end, float duration);
// Euler angles in degrees: DORotate turns the world rotation (only z is world; x and y are local).
// With SetRelative the end is added to the start, so (0, 0, 360) makes a full turn.
TweenRef DORotate(Transform* t, Vec3 end, float duration);
TweenRef DOLocalRotate(Transform* t, Vec3 end, float duration);
TweenRef DOAnchorPos(Transform* t, Vec2 end, float duration);
TweenRef DOAnchorPosX(Transform* t, float end, float duration);
TweenRef DOAnchorPosY(Transform* t, float end, float duration);
TweenRef DOSizeDelta(Transform* t, Vec2 end, float duration);
// World-position arcs: `jumps` hops of height `power` above the line from the start to `end`.
TweenRef DOJump(Transform* t, Vec3 end, float power, int jumps, float duration);
TweenRef DOLocalJump(Transform* t, Vec3 end, float power, int jumps, float duration);
// Through the points in order, from the position at the start, in straight segments at even speed.
TweenRef DOPath(Transform* t, std::vector<Vec3> points, float duration);
TweenRef DOLocalPath(Transform* t, std::vector<Vec3> points, float duration);

inline TweenRef DOMove(GameObject* g, Vec3 e, float d) {
    return DOMove(&g->transform, e, d);
}
inline TweenRef DOMoveX(GameObject* g, float e, float d) {
    return DOMoveX(&g->transform, e, d);
}
inline TweenRef DOMoveY(GameObject* g, float e, float d) {
    return DOMoveY(&g->transform, e, d);
}
inline TweenRef DOLocalMove(GameObject* g, Vec3 e, float d) {
    return DOLocalMove(&g->transform, e, d);
}
inline TweenRef DOLocalMoveX(GameObject* g, float e, float d) {
    return DOLocalMoveX(&g->transform, e, d);
}
inline TweenRef DOLocalMoveY(GameObject* g, float e, float d) {
    return DOLocalMoveY(&g->transform, e, d);
}
inline TweenRef DOScale(GameObject* g, float e, float d) {
    return DOScale(&g->transform, e, d);
}
inline TweenRef DOScale(GameObject* g, Vec3 e, float d) {
    return DOScale(&g->transform, e, d);
}
inline TweenRef DORotate(GameObject* g, Vec3 e, float d) {
    return DORotate(&g->transform, e, d);
}
inline TweenRef DOLocalRotate(GameObject* g, Vec3 e, float d) {
    return DOLocalRotate(&g->transform, e, d);
}
inline TweenRef DOAnchorPos(GameObject* g, Vec2 e, float d) {
    return DOAnchorPos(&g->transform, e, d);
}
inline TweenRef DOSizeDelta(GameObject* g, Vec2 e, float d) {
    return DOSizeDelta(&g->transform, e, d);
}
inline TweenRef DOJump(GameObject* g, Vec3 e, float power, int jumps, float d) {
    return DOJump(&g->transform, e, power, jumps, d);
}
inline TweenRef DOPath(GameObject* g, std::vector<Vec3> points, float d) {
    return DOPath(&g->transform, std::move(points), d);
}

// The calls as the game's code spells them.
namespace DOTween {
inline SequenceRef Sequence() {
    return engine::Sequence();
}
inline int Kill(const Object* target, bool complete = false) {
    return KillTweens(target, complete);
}
inline int Kill(const Transform* transform, bool complete = false) {
    return KillTweens(transform, complete);
}
}  // namespace DOTween
namespace DOVirtual {
inline TweenRef DelayedCall(float delay, TweenCallback fn, bool ignoreTimeScale = true) {
    return DOVirtualDelayedCall(delay, std::move(fn), ignoreTimeScale);
}
}  // namespace DOVirtual

}  // namespace engine
