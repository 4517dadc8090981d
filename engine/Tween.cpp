#include "engine/Tween.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Shortest way round for an absolute angle target.
float NearestAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return from + d;
}
}  // namespace

namespace {
// Every live tween eases every frame: kept inline where the tweens run.
inline float EaseAt(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float c = s * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((c + 1) * u - c) / 2;
            u -= 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InExpo:
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    }
    return t;
}
}  // namespace

float EaseValue(Ease ease, float t, float s) {
    return EaseAt(ease, t, s);
}

// ---------------------------------------------------------------- Tween

namespace {
// Counts the tweens that ended (killed) or went into a sequence: the manager compacts its list only
// in a frame after one did, instead of looking at every tween again each frame.
thread_local unsigned long t_ends = 0;
inline void Ended() {
    ++t_ends;
}
}  // namespace

Tween::~Tween() = default;

void Tween::SetDelay(float seconds) {
    if (!started_) delay_ = seconds > 0 ? seconds : 0;
}

void Tween::SetLoops(int loops, LoopType type) {
    if (started_) return;
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    if (parent_ && loops_ < 0) loops_ = 1;
    loopType_ = type;
}

void Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    curve_ = nullptr;
    linearEase_ = ease == Ease::Linear;
}

void Tween::SetEase(EaseCurve curve) {
    curve_ = std::move(curve);
    linearEase_ = !curve_ && ease_ == Ease::Linear;
}

void Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
}

void Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
}

void Tween::SetTarget(const Object* target) {
    hasTarget_ = target != nullptr;
    target_ = Ref<Object>(const_cast<Object*>(target));
    targetKey_ = target;
    aliveAt_ = 0;  // a new target is looked at afresh
    targetGo_ = target ? target->AsGameObject() : nullptr;
    if (target && !targetGo_)
        if (const Component* c = target->AsComponent()) targetGo_ = c->gameObject();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !parent_) {
        if (finishing_) return;  // already on its way to the end
        Complete();
        if (wantComplete_) return;  // it is mid-update: the pending completion ends it
    }
    killed_ = true;
    Ended();
}

void Tween::Complete() {
    // A nested tween plays as its sequence says.
    if (killed_ || parent_ || finishing_) return;
    if (inUpdate_) {
        wantComplete_ = true;
        return;
    }
    FinishNow();
}

void Tween::FinishNow() {
    if (killed_) return;
    double d = Duration();
    if (loops_ < 0) {
        double body = std::max(0.0, total_ - delay_);
        loops_ = d > 0 ? int(body / d) + 1 : 1;
    }
    finishing_ = true;
    total_ = delay_ + d * loops_;
    GotoTotal(total_, true);
    finishing_ = false;
    wantComplete_ = false;
    killed_ = true;
    Ended();
}

// The helpers below run for every live tween every frame, nested ones included: inline.
// The eases the board's pieces use every frame are spelled out here, the same arithmetic as EaseAt.
namespace {
// std::cos of the last angle asked again: the pieces of a column fall the same way in the same frames,
// so the same angle comes up several times in a row. The same value, looked up instead of worked out.
struct LastCos {
    float x = 0, c = 1;  // cos(0) is 1
};
thread_local LastCos t_lastCos;
inline float CosAgain(float x) {
    LastCos& l = t_lastCos;
    if (std::bit_cast<std::uint32_t>(x) != std::bit_cast<std::uint32_t>(l.x)) {
        l.x = x;
        l.c = std::cos(x);
    }
    return l.c;
}

[[gnu::always_inline]] inline float EaseQuick(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InSine:
            return 1 - CosAgain(t * kPi / 2);
        default:
            return EaseValue(ease, t, s);  // called: the rest are rare
    }
}
}  // namespace

[[gnu::always_inline]] inline float Tween::Eased(float t) const {
    return curve_ ? curve_(t) : EaseQuick(ease_, t, overshoot_);
}

double Tween::Span() const {
    return delay_ + double(Duration()) * (loops_ < 0 ? 1 : loops_);
}

Tween* Tween::Root() {
    Tween* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

[[gnu::always_inline]] inline bool Tween::Halted() {
    if (killed_) return true;
    if (!parent_) return wantComplete_;  // most sequences run on their own
    Tween* r = Root();
    return r->killed_ || r->wantComplete_;
}

[[gnu::always_inline]] inline bool Tween::TargetGone() const {
    if (!hasTarget_) return false;
    // Nothing can have ended it since it was last found alive.
    if (aliveAt_ == detail::goneVersion) return false;
    // A target was given (never null): only its token tells whether it is still there.
    if (target_.RawToken().expired() || targetKey_->IsDestroying()) return true;
    if (targetGo_ && targetGo_->inDestroyedSubtree()) return true;
    aliveAt_ = detail::goneVersion;
    return false;
}

void Tween::RunCallback(const TweenCallback& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Exception(std::string("tween callback: ") + ex.what());
    } catch (...) {
        Log::Exception("tween callback: unknown exception");
    }
}

inline void Tween::GotoTotal(double t, bool callbacks) {
    if (TargetGone()) {
        // Quietly: nothing of this tween, or of the sequence holding it, runs again.
        Root()->killed_ = true;
        killed_ = true;
        Ended();
        return;
    }
    if (!started_ && t < delay_) return;
    // Most of what runs every frame is a sequence: no virtual call for it.
    if (isSequence_)
        static_cast<SequenceTween*>(this)->SequenceTween::ApplyBody(std::max(0.0, t - delay_), callbacks);
    else
        ApplyBody(std::max(0.0, t - delay_), callbacks);
}

void Tween::Release() {
    killed_ = true;
    // In the order the chained assignment dropped them, without copying empty functions.
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
    onStart_ = nullptr;
    curve_ = nullptr;
    linearEase_ = ease_ == Ease::Linear;
}

// ---------------------------------------------------------------- Tweener

void Tweener::ApplyBody(double body, bool callbacks) {
    Step(body, callbacks);
}

[[gnu::always_inline]] inline void Tweener::Step(double body, bool callbacks) {
    if (!started_) {
        started_ = true;
        Startup();
        if (callbacks && onStart_) {
            RunCallback(onStart_);
            if (Halted()) return;
        }
    }
    if (loops_ == 1 && duration_ > 0) {
        // One loop, as LoopAt has it: done at the end, else `body` seconds into it.
        double d = duration_;
        bool done = body >= d;
        Apply(Eased(done ? 1.0f : float(body / d)), 0);
        ReportStep(done, callbacks);
        return;
    }
    int loop;
    double pos;
    double d = duration_;
    bool done = LoopAt(body, d, loop, pos);
    double frac = done ? 1 : pos / d;
    if (loopType_ == LoopType::Yoyo && (loop & 1)) frac = 1 - frac;
    Apply(Eased(float(frac)), loopType_ == LoopType::Incremental ? loop : 0);
    ReportStep(done, callbacks);
}

inline bool Tween::LoopAt(double body, double d, int& loop, double& pos) const {
    if (d <= 0 || (loops_ >= 0 && body >= d * loops_)) {
        loop = loops_ > 0 ? loops_ - 1 : 0;
        pos = d;
        return true;
    }
    // Most tweens run a single loop: inside the first, floor(body / d) is 0 (body >= 0) and the
    // division for it can go.
    loop = body < d ? 0 : int(std::floor(body / d));
    pos = body - loop * d;
    return false;
}

[[gnu::always_inline]] inline void Tween::ReportStep(bool done, bool callbacks) {
    if (callbacks && onUpdate_) {
        RunCallback(onUpdate_);
        if (Halted()) return;
    }
    if (!done) {
        completed_ = false;
    } else if (!completed_) {
        completed_ = true;
        if (callbacks && onComplete_) RunCallback(onComplete_);
    }
}

namespace {

class IntervalTweener final : public Tweener {
public:
    explicit IntervalTweener(float d) : Tweener(d) {}

private:
    void Startup() override {}
    void Apply(float, int) override {}
};

class RotateTweener final : public Tweener {
public:
    RotateTweener(Transform* t, Vec3 end, float d, bool world)
        : Tweener(d), tr_(t), end_(end), world_(world) {}

private:
    Vec3 Read() const {
        Vec3 e = tr_->localEulerAngles;
        if (world_) e.z = tr_->worldRotationZ();
        return e;
    }
    void Startup() override {
        start_ = Read();
        if (relative_) {
            end_ = start_ + end_;
        } else {
            end_ = {NearestAngle(start_.x, end_.x), NearestAngle(start_.y, end_.y),
                    NearestAngle(start_.z, end_.z)};
        }
    }
    void Apply(float e, int loop) override {
        Vec3 v = start_ + (end_ - start_) * (e + float(loop));
        if (world_) v.z -= tr_->worldRotationZ() - tr_->localEulerAngles.z;
        tr_->SetLocalEulerAngles(v);
    }
    Transform* tr_;
    Vec3 start_, end_;
    bool world_;
};

class JumpTweener final : public Tweener {
public:
    JumpTweener(Transform* t, Vec3 end, float power, int jumps, float d, bool local)
        : Tweener(d), tr_(t), end_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps), local_(local) {}

private:
    void Startup() override {
        start_ = local_ ? tr_->localPosition() : tr_->position();
        if (relative_) end_ = start_ + end_;
    }
    void Apply(float e, int loop) override {
        Vec3 p = start_ + (end_ - start_) * (e + float(loop));
        float hop = e * float(jumps_);
        float f = hop - std::floor(hop);
        if (e >= 1 || e <= 0) f = 0;
        p.y += power_ * 4 * f * (1 - f);  // a parabola per hop, up fast and down fast
        if (local_)
            tr_->SetLocalPosition(p);
        else
            tr_->SetPosition(p);
    }
    Transform* tr_;
    Vec3 start_, end_;
    float power_;
    int jumps_;
    bool local_;
};

class PathTweener final : public Tweener {
public:
    PathTweener(Transform* t, std::vector<Vec3> points, float d, bool local)
        : Tweener(d), tr_(t), local_(local), given_(std::move(points)) {}

private:
    void Startup() override {
        Vec3 start = local_ ? tr_->localPosition() : tr_->position();
        pts_.clear();
        pts_.reserve(given_.size() + 1);
        pts_.push_back(start);
        for (Vec3 p : given_) pts_.push_back(relative_ ? start + p : p);
        cum_.assign(pts_.size(), 0.0f);
        for (size_t i = 1; i < pts_.size(); ++i) cum_[i] = cum_[i - 1] + Vec3::Distance(pts_[i - 1], pts_[i]);
        hint_ = 1;
    }
    Vec3 At(float e) const {
        float total = cum_.back();
        if (pts_.size() == 1 || total <= 0) return pts_.back();
        float d = Clamp(e, 0, 1) * total;
        // The segment the last frame was in, or one after it: found from there when the path only
        // goes on (the lengths add up in order when their sum is finite), as upper_bound would find it.
        size_t i = hint_;
        if (std::isfinite(total) && i >= 1 && i < cum_.size() && cum_[i - 1] <= d) {
            while (i < cum_.size() && !(d < cum_[i])) ++i;
        } else {
            i = size_t(std::upper_bound(cum_.begin(), cum_.end(), d) - cum_.begin());
        }
        hint_ = i;
        if (i >= pts_.size()) return pts_.back();
        float seg = cum_[i] - cum_[i - 1];
        float u = seg > 0 ? (d - cum_[i - 1]) / seg : 1;
        return Vec3::Lerp(pts_[i - 1], pts_[i], u);
    }
    void Apply(float e, int loop) override {
        Vec3 p = At(e) + (pts_.back() - pts_.front()) * float(loop);
        if (local_)
            tr_->SetLocalPosition(p);
        else
            tr_->SetPosition(p);
    }
    Transform* tr_;
    bool local_;
    std::vector<Vec3> given_;
    std::vector<Vec3> pts_;
    std::vector<float> cum_;
    mutable size_t hint_ = 1;
};

}  // namespace

// ---------------------------------------------------------------- SequenceTween

bool SequenceTween::Adopt(const std::shared_ptr<Tween>& t) {
    if (!t) return false;
    if (started_) {
        Log::Warning("Sequence: items can only be added before the sequence starts");
        return false;
    }
    for (Tween* p = this; p; p = p->parent_)
        if (p == t.get()) {
            Log::Warning("Sequence: a sequence cannot hold itself");
            return false;
        }
    if (t->parent_ || t->started_ || t->killed_ || t->total_ > 0) {
        Log::Warning("Sequence: the tween is already playing, nested or killed");
        return false;
    }
    t->parent_ = this;
    Ended();
    if (t->loops_ < 0) t->loops_ = 1;
    return true;
}

// Where Add would put an item starting at `start` (given the next order), made there in place: a
// piece's fall adds a dozen tracks and callbacks, with no item to move.
SequenceTween::Item& SequenceTween::NewItem(double start, double span) {
    if (items_.capacity() == 0) TakeSpareList();
    const long order = nextOrder_++;
    duration_ = std::max(duration_, start + span);
    auto before = [start, order](const Item& b) {
        return start != b.start ? start < b.start : order < b.order;
    };
    Item* it;
    if (items_.empty() || !before(items_.back())) {
        it = &items_.emplace_back();
    } else {
        auto at = std::find_if(items_.begin(), items_.end(), before);  // upper_bound's place
        it = &*items_.emplace(at);
    }
    it->start = start;
    it->span = span;
    it->order = order;
    return *it;
}

void SequenceTween::Add(Item&& item) {
    if (items_.capacity() == 0) TakeSpareList();
    if (item.order == 0) item.order = nextOrder_++;
    duration_ = std::max(duration_, item.start + item.span);
    auto later = [](const Item& a, const Item& b) {
        return a.start != b.start ? a.start < b.start : a.order < b.order;
    };
    // Mostly appended: it goes last.
    if (items_.empty() || !later(item, items_.back()))
        items_.push_back(std::move(item));
    else
        items_.insert(std::upper_bound(items_.begin(), items_.end(), item, later), std::move(item));
}

namespace {
// Item lists of ended sequences, emptied and kept with their room for the next ones: a piece's fall
// and landing take about a dozen items, and pieces fall by the dozen a move. Plain storage (nothing
// of a tween is kept), at most a few hundred lists.
constexpr size_t kListRoom = 16, kSpareLists = 256;
}  // namespace

std::vector<std::vector<SequenceTween::Item>>& SequenceTween::SpareLists() {
    static thread_local std::vector<std::vector<Item>> lists;
    return lists;
}

void SequenceTween::TakeSpareList() {
    auto& spare = SpareLists();
    if (spare.empty()) {
        items_.reserve(kListRoom);
        return;
    }
    items_ = std::move(spare.back());
    spare.pop_back();
}

void SequenceTween::Append(std::shared_ptr<Tween> t) {
    if (!Adopt(t)) return;
    Item it;
    it.start = duration_;
    it.span = t->Span();
    it.kind = ItemKind::Nested;
    it.tween = std::move(t);
    lastStart_ = it.start;
    Add(std::move(it));
}

void SequenceTween::Join(std::shared_ptr<Tween> t) {
    if (!Adopt(t)) return;
    Item it;
    it.start = lastStart_;
    it.span = t->Span();
    it.kind = ItemKind::Nested;
    it.tween = std::move(t);
    Add(std::move(it));
}

void SequenceTween::Insert(float at, std::shared_ptr<Tween> t) {
    if (!Adopt(t)) return;
    Item it;
    it.start = at > 0 ? at : 0;
    it.span = t->Span();
    it.kind = ItemKind::Nested;
    it.tween = std::move(t);
    lastStart_ = it.start;
    Add(std::move(it));
}

void SequenceTween::Prepend(std::shared_ptr<Tween> t) {
    if (!Adopt(t)) return;
    double span = t->Span();
    for (auto& it : items_) it.start += span;
    duration_ += span;
    Item it;
    it.start = 0;
    it.span = span;
    it.order = nextPrependOrder_--;
    it.kind = ItemKind::Nested;
    it.tween = std::move(t);
    lastStart_ = 0;
    Add(std::move(it));
}

// Another object's move or scale: a tween of its own, which stops when that object is gone (and, as
// any tween offered to a sequence already playing, plays on its own).
void SequenceTween::AddTween(Transform* t, Vec3 v, float duration, Ease ease, bool scale, Place place,
                             float at) {
    TweenRef tw = scale ? DOScale(t, v, duration) : DOLocalMove(t, v, duration).SetRelative();
    tw.SetEase(ease);
    if (place == Place::Join)
        Join(tw.ptr());
    else if (place == Place::Insert)
        Insert(at, tw.ptr());
    else
        Append(tw.ptr());
}

void SequenceTween::AddTrack(Transform* t, Vec3 v, float duration, Ease ease, bool scale, Place place,
                             float at) {
    if (!t) return;
    // Played here only when the sequence's target is this very object (not one of its components):
    // then the sequence's own target check is the nested tween's.
    const Object* go = t->gameObject();
    if (started_ || !hasTarget_ || targetKey_ != go) {
        AddTween(t, v, duration, ease, scale, place, at);
        return;
    }
    const float d = duration > 0 ? duration : 0;
    if (scale && place == Place::Join && !items_.empty()) {
        // Joined to the move just added, with its length and ease: the move's item plays it too. It
        // would start with the move and sit right after it in the list, so it reaches the same
        // times in the same order.
        Item& last = items_.back();
        Track& m = last.track;
        if (last.kind == ItemKind::Track && m.what == TrackOf::LocalMove && !m.withScale && m.tr == t &&
            m.duration == d && m.ease == ease && last.start == lastStart_) {
            ++nextOrder_;  // the order the scale's own item would have taken
            m.withScale = true;
            m.scaleEnd = v;
            return;
        }
    }
    Track& k = AddTrack(duration, place, at);
    k.tr = t;
    k.end = v;
    k.ease = ease;
    k.what = scale ? TrackOf::Scale : TrackOf::LocalMove;
}

SequenceTween::Track& SequenceTween::AddTrack(float duration, Place place, float at) {
    double start;
    if (place == Place::Insert)
        start = at > 0 ? at : 0;
    else
        start = place == Place::Join ? lastStart_ : duration_;
    lastStart_ = start;
    const float d = duration > 0 ? duration : 0;
    // A tween's Span(): no delay, one loop.
    Item& it = NewItem(start, double(d));
    it.kind = ItemKind::Track;
    it.track.duration = d;
    return it.track;
}

void SequenceTween::JoinValue(float* value, float end, float duration, Ease ease) {
    if (!value) return;
    if (started_ || !hasTarget_) {
        TweenRef tw = To<float>([value] { return *value; }, [value](float a) { *value = a; }, end, duration);
        tw.SetTarget(targetKey_).SetEase(ease);
        Join(tw.ptr());
        return;
    }
    Track& k = AddTrack(duration, Place::Join);
    k.value = value;
    k.end = {end, 0, 0};
    k.ease = ease;
    k.what = TrackOf::Value;
}

void SequenceTween::AppendPath(Transform* t, std::vector<Vec3> points, float duration, Ease ease) {
    if (!t) return;
    if (started_ || !hasTarget_ || targetKey_ != t->gameObject()) {
        Append(DOPath(t, std::move(points), duration).SetEase(ease).ptr());
        return;
    }
    Track& k = AddTrack(duration, Place::Append);
    k.tr = t;
    k.ease = ease;
    k.what = TrackOf::Path;
    k.path.reset(new PathTrack);
    k.path->given = std::move(points);
}

// PathTweener's Startup and At, to the bit.
void SequenceTween::PathTrack::Start(Vec3 start) {
    pts.clear();
    pts.reserve(given.size() + 1);
    pts.push_back(start);
    for (Vec3 p : given) pts.push_back(p);
    cum.assign(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) cum[i] = cum[i - 1] + Vec3::Distance(pts[i - 1], pts[i]);
    hint = 1;
}

// Start makes as many lengths as points: one count for both.
Vec3 SequenceTween::PathTrack::At(float e) {
    const float* c = cum.data();
    const Vec3* q = pts.data();
    const size_t n = cum.size();
    float total = c[n - 1];
    if (n == 1 || total <= 0) return q[n - 1];
    float d = Clamp(e, 0, 1) * total;
    size_t i = hint;
    if (std::isfinite(total) && i >= 1 && i < n && c[i - 1] <= d) {
        while (i < n && !(d < c[i])) ++i;
    } else {
        i = size_t(std::upper_bound(c, c + n, d) - c);
    }
    hint = i;
    if (i >= n) return q[n - 1];
    float seg = c[i] - c[i - 1];
    float u = seg > 0 ? (d - c[i - 1]) / seg : 1;
    return Vec3::Lerp(q[i - 1], q[i], u);
}

void SequenceTween::AppendLocalMoveBy(Transform* t, Vec3 by, float duration, Ease ease) {
    AddTrack(t, by, duration, ease, false, Place::Append);
}
void SequenceTween::JoinLocalMoveBy(Transform* t, Vec3 by, float duration, Ease ease) {
    AddTrack(t, by, duration, ease, false, Place::Join);
}
void SequenceTween::AppendScale(Transform* t, Vec3 end, float duration, Ease ease) {
    AddTrack(t, end, duration, ease, true, Place::Append);
}
void SequenceTween::JoinScale(Transform* t, Vec3 end, float duration, Ease ease) {
    AddTrack(t, end, duration, ease, true, Place::Join);
}
void SequenceTween::InsertScale(float at, Transform* t, Vec3 end, float duration, Ease ease) {
    AddTrack(t, end, duration, ease, true, Place::Insert, at);
}

void SequenceTween::AppendInterval(float seconds) {
    if (started_) return;
    lastStart_ = duration_;
    duration_ += seconds > 0 ? seconds : 0;
}

void SequenceTween::PrependInterval(float seconds) {
    if (started_ || seconds <= 0) return;
    for (auto& it : items_) it.start += seconds;
    duration_ += seconds;
    lastStart_ += seconds;
}

void SequenceTween::AppendCallback(TweenCallback fn) {
    if (started_) return;
    lastStart_ = duration_;
    NewItem(duration_, 0).fn = std::move(fn);
}

void SequenceTween::InsertCallback(float at, TweenCallback fn) {
    if (started_) return;
    NewItem(at > 0 ? at : 0, 0).fn = std::move(fn);
}

inline void SequenceTween::PlayItem(Tween* t, double at, bool callbacks) {
    targetSeen_ = false;  // whatever it runs may destroy the target
    if (t->isSequence_) {
        t->GotoTotal(at, callbacks);
        return;
    }
    if (t->TargetGone()) {
        t->Root()->killed_ = true;
        t->killed_ = true;
        Ended();
        return;
    }
    if (!t->started_ && at < t->delay_) return;
    static_cast<Tweener*>(t)->Step(std::max(0.0, at - t->delay_), callbacks);
}

// A path's step, as PathTweener's Apply(eased, loop 0); a goal's flight eases in (InQuad: EaseAt's t * t).
void SequenceTween::PlayPath(Track& k, float t) {
    const float e = k.ease == Ease::InQuad ? t * t : EaseQuick(k.ease, t, kDefaultOvershoot);
    PathTrack& p = *k.path;
    k.tr->SetPosition(p.At(e) + (p.pts.back() - p.pts.front()) * float(0));
}

// What GotoTotal does for a relative DOLocalMove or a DOScale of the sequence's target nested here:
// the same checks and the same arithmetic.
[[gnu::always_inline]] inline bool SequenceTween::PlayTrack(Track& k, double at) {
    // Only code run since the last look (callbacks, other tweens) can have destroyed the target.
    if (!targetSeen_) {
        if (TargetGone()) {
            Root()->killed_ = true;
            Ended();
            return false;
        }
        targetSeen_ = true;
    }
    // `at` is never below 0 here: forward scrubs pass the time since the item's start, backward ones
    // clamp it, a rewind passes 0.
    const double body = at;
    if (!k.started) {
        k.started = true;
        if (k.what == TrackOf::Value) {
            k.start.x = *k.value;
            k.change.x = k.end.x - k.start.x;
        } else if (k.what == TrackOf::Scale) {
            k.start = k.tr->localScale;
            k.change = k.end - k.start;
        } else if (k.what == TrackOf::Path) {
            k.path->Start(k.tr->position());
        } else {
            k.start = k.tr->localPosition();
            k.end = k.start + k.end;
            k.change = k.end - k.start;
            if (k.withScale) {
                k.scaleStart = k.tr->localScale;
                k.scaleChange = k.scaleEnd - k.scaleStart;
            }
        }
    }
    double d = k.duration;
    bool done = body >= d;  // a track of no length (d 0) is done at once as well
    const float t = done ? 1.0f : float(body / d);
    if (k.what == TrackOf::Path) [[unlikely]] {
        PlayPath(k, t);
        return true;
    }
    float e = EaseQuick(k.ease, t, kDefaultOvershoot);
    if (k.what == TrackOf::Value) {
        *k.value = k.start.x + k.change.x * (e + float(0));
        return true;
    }
    Vec3 v = k.start + k.change * (e + float(0));
    if (k.what == TrackOf::Scale) {
        k.tr->SetLocalScale(v);
        return true;
    }
    k.tr->SetLocalPosition(v);
    if (k.withScale) k.tr->SetLocalScale(k.scaleStart + k.scaleChange * (e + float(0)));
    return true;
}

// A callback or nested tween reached by a forward scrub, out of the tracks' loop.
SequenceTween::Reach SequenceTween::ReachOther(Item& it, double to, bool callbacks) {
    Tween* tw = it.tween.get();
    if (!tw) {
        if (!it.reached) {
            it.reached = true;
            if (callbacks && it.fn) {
                targetSeen_ = false;
                RunCallback(it.fn);
                if (Halted()) return Reach::Stopped;
            }
        }
        return Reach::Over;
    }
    if (!tw->killed_) {
        double local = std::min(to - it.start, it.span);
        if (!it.reached || local != it.pos) {
            it.reached = true;
            it.pos = local;
            PlayItem(tw, local, callbacks);
            if (Halted()) return Reach::Stopped;
        }
    }
    return tw->killed_ || it.pos == it.span ? Reach::Over : Reach::Playing;
}

// Scrub forward: a step of every sequence every frame, kept inline in ApplyBody.
[[gnu::always_inline]] inline void SequenceTween::ScrubForward(double to, bool callbacks) {
    // An item over for this loop (a track or tween at its end, a callback run) does nothing in a
    // later forward scrub: the list of those not over skips it.
    Item* items = items_.data();
    if (linkedCount_ == 0) {
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) items[i].next = i + 1;
        linkedCount_ = count;
    }
    const size_t n = linkedCount_;
    size_t prev = n;  // the last item passed that is not over; n: none yet
    quick_ = false;
    size_t live = 0;
    bool onlyTracks = true;
    size_t i = settled_;
    for (; i < n;) {
        Item& it = items[i];
        if (it.start > to) break;
        bool over;
        if (it.kind == ItemKind::Track) {
            double local = std::min(to - it.start, it.span);
            over = local == it.span;  // where it is put now, played or not
            if (!it.reached || local != it.pos) {
                it.reached = true;
                it.pos = local;
                // A track runs no code of the game's: only its own target check can stop it.
                if (!PlayTrack(it.track, local)) return;
            }
        } else {
            const Reach r = ReachOther(it, to, callbacks);
            if (r == Reach::Stopped) return;
            over = r == Reach::Over;
        }
        const size_t next = it.next;
        if (!over) {
            prev = i;
            ++live;
            onlyTracks = onlyTracks && it.kind == ItemKind::Track;
        } else if (prev == n)
            settled_ = next;
        else
            items[prev].next = next;
        i = next;
    }
    cur_ = to;
    quick_ = onlyTracks;
    quickLive_ = live;
    quickStop_ = i < n ? items[i].start : std::numeric_limits<double>::infinity();
}

// The same step as PlayBody's forward scrub when the last one left only tracks playing: each is put
// where the scrub would put it, in the same order, and the first one that would end hands the rest
// of the step to PlayBody, which finds the ones already put where they belong.
[[gnu::always_inline]] inline bool SequenceTween::PlayQuick(double body) {
    if (loops_ != 1 || !linearEase_ || onUpdate_ || !(body < duration_) || !(body >= cur_) ||
        !(body < quickStop_))
        return false;
    targetSeen_ = true;  // GotoTotal has just looked
    Item* items = items_.data();
    size_t i = settled_;
    for (size_t k = quickLive_; k > 0; --k) {
        Item& it = items[i];
        const double local = body - it.start;
        if (!(local < it.span)) return false;
        if (!it.reached || local != it.pos) {
            it.reached = true;
            it.pos = local;
            PlayTrack(it.track, local);  // never false: the target was just found alive
        }
        i = it.next;
    }
    cur_ = body;
    completed_ = false;
    return true;
}

// Callbacks run when the timeline passes them going forward; going back only re-arms them.
void SequenceTween::Scrub(double from, double to, bool callbacks) {
    if (to >= from) {
        ScrubForward(to, callbacks);
        return;
    }
    // Items are fixed once the sequence has started, so references into items_ stay valid.
    settled_ = 0;
    linkedCount_ = 0;
    quick_ = false;
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (!it.reached) continue;
        if (it.kind == ItemKind::Track) {
            double local = std::clamp(to - it.start, 0.0, it.span);
            if (local == it.pos) continue;
            it.pos = local;
            if (!PlayTrack(it.track, local)) return;
            continue;
        }
        if (!it.tween) {
            if (it.start > to || to <= 0) it.reached = false;
            continue;
        }
        if (it.tween->killed_) continue;
        double local = std::clamp(to - it.start, 0.0, it.span);
        if (local == it.pos) continue;
        it.pos = local;
        PlayItem(it.tween.get(), local, callbacks);
        if (Halted()) return;
    }
    cur_ = to;
}

void SequenceTween::ApplyBody(double body, bool callbacks) {
    PlayBody(body, callbacks);
}

[[gnu::always_inline]] inline void SequenceTween::PlayBody(double body, bool callbacks) {
    targetSeen_ = true;  // GotoTotal has just looked
    if (!started_) {
        started_ = true;
        if (callbacks && onStart_) {
            targetSeen_ = false;
            RunCallback(onStart_);
            if (Halted()) return;
        }
    }
    double d = duration_;
    if (loops_ == 1) {
        // One loop, as LoopAt has it, always forward (curLoop_ stays 0). body is never below 0, so a
        // timeline of no length is done at once.
        bool done = body >= d;
        double local = std::min(body, d);  // d once done (body, equal to it, when body is d)
        if (!linearEase_ && d > 0) local = d * Eased(float(local / d));
        if (local >= cur_)
            ScrubForward(local, callbacks);
        else
            Scrub(cur_, local, callbacks);
        if (Halted()) return;
        ReportStep(done, callbacks);
        return;
    }
    int loop;
    double pos;
    bool done = LoopAt(body, d, loop, pos);
    auto forward = [this](int l) { return !(loopType_ == LoopType::Yoyo && (l & 1)); };
    if (loop < curLoop_) {  // played back by an enclosing sequence
        Rewind();
        curLoop_ = 0;
    }
    while (curLoop_ < loop) {
        Scrub(cur_, forward(curLoop_) ? d : 0, callbacks);
        if (Halted()) return;
        ++curLoop_;
        if (loopType_ != LoopType::Yoyo) Rewind();
    }
    double local = forward(loop) ? pos : d - pos;
    if (!linearEase_ && d > 0) local = d * Eased(float(local / d));
    Scrub(cur_, local, callbacks);
    if (Halted()) return;
    ReportStep(done, callbacks);
}

void SequenceTween::Release() {
    Tween::Release();
    auto items = std::move(items_);
    items_.clear();
    settled_ = 0;
    linkedCount_ = 0;
    quick_ = false;
    for (auto& it : items)
        if (it.tween) it.tween->Release();
    items.clear();  // the callbacks and nested tweens go now, as they did with the list
    auto& spare = SpareLists();
    if (items.capacity() == kListRoom && spare.size() < kSpareLists) {
        if (spare.capacity() == 0) spare.reserve(kSpareLists);
        spare.push_back(std::move(items));
    }
}

void SequenceTween::Rewind() {
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (it.tween && it.reached && !it.tween->killed_) PlayItem(it.tween.get(), 0, false);
        if (it.kind == ItemKind::Track && it.reached) PlayTrack(it.track, 0);
        it.reached = false;
        it.pos = 0;
    }
    cur_ = 0;
    settled_ = 0;
    linkedCount_ = 0;
    quick_ = false;
}

// GotoTotal of the frame's time, with a sequence's step played in place instead of called: most of
// what runs every frame is a sequence.
[[gnu::always_inline]] inline void Tween::Advance(float dt) {
    inUpdate_ = true;
    total_ += dt;
    const double t = total_;
    if (TargetGone()) {
        Root()->killed_ = true;
        killed_ = true;
        Ended();
    } else if (started_ || !(t < delay_)) {
        if (isSequence_) {
            auto* s = static_cast<SequenceTween*>(this);
            const double body = std::max(0.0, t - delay_);
            // Nothing but tracks moved: nothing has ended, completed or been asked to.
            if (s->quick_ && s->PlayQuick(body)) {
                inUpdate_ = false;
                return;
            }
            s->PlayBody(body, true);
        } else
            static_cast<Tweener*>(this)->Step(std::max(0.0, t - delay_), true);
    }
    inUpdate_ = false;
    if (killed_) return;
    if (wantComplete_) {
        wantComplete_ = false;
        FinishNow();
        return;
    }
    if (completed_) {
        killed_ = true;
        Ended();
    }
}

// ---------------------------------------------------------------- TweenManager

TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<Tween> t) {
    t->order_ = nextOrder_++;
    auto* e = Engine::CurrentOrNull();
    t->createdFrame_ = e ? e->time().frameCount : 0;
    running_.push_back(std::move(t));
}

void TweenManager::Update() {
    auto& time = Engine::Current().time();
    const long frame = time.frameCount;
    // Callbacks may add tweens (they wait for the next frame) or kill any: only flags change here,
    // and the list is compacted afterwards.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = running_[i].get();
        if (t->killed_ || t->parent_ || t->createdFrame_ >= frame) continue;
        if (t->paused_) {
            if (t->TargetGone()) {  // don't keep a paused tween of a dead object
                t->killed_ = true;
                Ended();
            }
            continue;
        }
        t->Advance(t->unscaled_ ? time.unscaledDeltaTime : time.deltaTime);
    }
    // Nothing ended or went into a sequence since the last look: nothing to drop.
    if (t_ends == seenEnds_) return;
    // What the releases below end counts for the next frame's look, as it would have been seen then.
    seenEnds_ = t_ends;
    auto gone = std::remove_if(running_.begin(), running_.end(), [](const std::shared_ptr<Tween>& t) {
        if (t->parent_) return true;  // its sequence plays it
        if (!t->killed_) return false;
        t->Release();
        return true;
    });
    running_.erase(gone, running_.end());
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = running_[i].get();
        if (t->killed_ || t->parent_ || t->targetKey_ != target) continue;
        // A tween of a dead object that the new one at its address must not count (or end) as its own:
        // the next update drops it quietly.
        if (!t->target_.Get()) continue;
        ++killed;
        t->Kill(complete);
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = running_[i].get();
        if (t->killed_ || t->parent_) continue;
        ++killed;
        t->Kill(complete);
    }
    return killed;
}

size_t TweenManager::liveCount() const {
    size_t n = 0;
    for (auto& t : running_)
        if (!t->killed_ && !t->parent_) ++n;
    return n;
}

// ---------------------------------------------------------------- making tweens

namespace detail {
TweenRef Register(std::shared_ptr<Tween> t, const Object* target) {
    if (target) t->SetTarget(target);
    Engine::Current().tweens().Add(t);
    return TweenRef(std::move(t));
}
}  // namespace detail

TweenRef Interval(float duration) {
    return detail::Register(detail::MakePooled<IntervalTweener>(duration), nullptr);
}

SequenceRef Sequence() {
    auto s = detail::MakePooled<SequenceTween>();
    Engine::Current().tweens().Add(s);
    return SequenceRef(std::move(s));
}

TweenRef DOVirtualDelayedCall(float delay, TweenCallback fn, bool ignoreTimeScale) {
    auto s = Sequence();
    s.AppendInterval(delay).AppendCallback(std::move(fn)).SetUpdate(ignoreTimeScale);
    return s;
}

int KillTweens(const Object* target, bool complete) {
    auto* e = Engine::CurrentOrNull();
    return e ? e->tweens().KillTarget(target, complete) : 0;
}

int KillTweens(const Transform* transform, bool complete) {
    return transform ? KillTweens(transform->gameObject(), complete) : 0;
}

TweenRef DOMove(Transform* t, Vec3 end, float duration) {
    return To(
        t->gameObject(), [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}

namespace {
// One coordinate of the world (or local) position, the others left as they are when each frame
// writes it.
TweenRef MoveAxis(Transform* t, bool local, int axis, float end, float duration) {
    auto get = [t, local, axis] {
        Vec3 p = local ? t->localPosition() : t->position();
        return axis == 0 ? p.x : p.y;
    };
    auto set = [t, local, axis](float v) {
        Vec3 p = local ? t->localPosition() : t->position();
        (axis == 0 ? p.x : p.y) = v;
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    return To(t->gameObject(), get, set, end, duration);
}
}  // namespace

TweenRef DOMoveX(Transform* t, float end, float duration) {
    return MoveAxis(t, false, 0, end, duration);
}
TweenRef DOMoveY(Transform* t, float end, float duration) {
    return MoveAxis(t, false, 1, end, duration);
}

TweenRef DOLocalMove(Transform* t, Vec3 end, float duration) {
    return To(
        t->gameObject(), [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
        duration);
}

TweenRef DOLocalMoveX(Transform* t, float end, float duration) {
    return MoveAxis(t, true, 0, end, duration);
}
TweenRef DOLocalMoveY(Transform* t, float end, float duration) {
    return MoveAxis(t, true, 1, end, duration);
}

TweenRef DOScale(Transform* t, float end, float duration) {
    return DOScale(t, Vec3(end, end, end), duration);
}

TweenRef DOScale(Transform* t, Vec3 end, float duration) {
    return To(
        t->gameObject(), [t] { return t->localScale; }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration);
}

TweenRef DORotate(Transform* t, Vec3 end, float duration) {
    return detail::Register(detail::MakePooled<RotateTweener>(t, end, duration, true), t->gameObject());
}

TweenRef DOLocalRotate(Transform* t, Vec3 end, float duration) {
    return detail::Register(detail::MakePooled<RotateTweener>(t, end, duration, false), t->gameObject());
}

TweenRef DOAnchorPos(Transform* t, Vec2 end, float duration) {
    return To(
        t->gameObject(), [t] { return t->anchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); },
        end, duration);
}

TweenRef DOAnchorPosX(Transform* t, float end, float duration) {
    return To(
        t->gameObject(), [t] { return t->anchoredPosition().x; },
        [t](float v) {
            t->SetAnchoredPosition({v, t->anchoredPosition().y});
        },
        end, duration);
}

TweenRef DOAnchorPosY(Transform* t, float end, float duration) {
    return To(
        t->gameObject(), [t] { return t->anchoredPosition().y; },
        [t](float v) {
            t->SetAnchoredPosition({t->anchoredPosition().x, v});
        },
        end, duration);
}

TweenRef DOSizeDelta(Transform* t, Vec2 end, float duration) {
    return To(
        t->gameObject(), [t] { return t->sizeDelta; }, [t](Vec2 v) { t->SetSizeDelta(v); }, end, duration);
}

TweenRef DOJump(Transform* t, Vec3 end, float power, int jumps, float duration) {
    return detail::Register(detail::MakePooled<JumpTweener>(t, end, power, jumps, duration, false),
                            t->gameObject());
}

TweenRef DOLocalJump(Transform* t, Vec3 end, float power, int jumps, float duration) {
    return detail::Register(detail::MakePooled<JumpTweener>(t, end, power, jumps, duration, true),
                            t->gameObject());
}

TweenRef DOPath(Transform* t, std::vector<Vec3> points, float duration) {
    return detail::Register(detail::MakePooled<PathTweener>(t, std::move(points), duration, false),
                            t->gameObject());
}

TweenRef DOLocalPath(Transform* t, std::vector<Vec3> points, float duration) {
    return detail::Register(detail::MakePooled<PathTweener>(t, std::move(points), duration, true),
                            t->gameObject());
}

}  // namespace engine
