// A sequence's own moves and scales (AppendLocalMoveBy, JoinScale, ...) against the nested tweens they
// stand for: the same positions and scales to the bit in every frame, and the same callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Builds one timeline either way: with the sequence's own tracks or with nested tweens.
struct Builder {
    bool tracks;
    Transform* t;
    Log* log;

    void Move(SequenceRef& s, bool join, Vec3 by, float d, Ease e = kDefaultEase) const {
        if (tracks) {
            join ? s.JoinLocalMoveBy(t, by, d, e) : s.AppendLocalMoveBy(t, by, d, e);
            return;
        }
        TweenRef tw = DOLocalMove(t, by, d).SetRelative().SetEase(e);
        join ? s.Join(tw) : s.Append(tw);
    }
    void Scale(SequenceRef& s, bool join, Vec3 end, float d, Ease e = kDefaultEase) const {
        if (tracks) {
            join ? s.JoinScale(t, end, d, e) : s.AppendScale(t, end, d, e);
            return;
        }
        TweenRef tw = DOScale(t, end, d).SetEase(e);
        join ? s.Join(tw) : s.Append(tw);
    }
    void ScaleAt(SequenceRef& s, float at, Vec3 end, float d, Ease e = kDefaultEase) const {
        if (tracks) {
            s.InsertScale(at, t, end, d, e);
            return;
        }
        s.Insert(at, DOScale(t, end, d).SetEase(e));
    }
    void Path(SequenceRef& s, std::vector<Vec3> points, float d, Ease e = kDefaultEase) const {
        if (tracks) {
            s.AppendPath(t, std::move(points), d, e);
            return;
        }
        s.Append(DOPath(t, std::move(points), d).SetEase(e));
    }
    void Fade(SequenceRef& s, GameObject* go, float* alpha, float end, float d) const {
        if (tracks) {
            s.JoinValue(alpha, end, d);
            return;
        }
        s.Join(To<float>(
            go, [alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, end, d));
    }
    TweenCallback Mark(std::string name) const {
        Log* l = log;
        return [l, name] { l->push_back(std::to_string(Time::frameCount()) + ":" + name); };
    }
};

// A piece's fall: a callback, a long eased step with a joined fade, the landing, three bounces.
SequenceRef Fall(const Builder& b, GameObject* go, float* alpha) {
    SequenceRef s = Sequence();
    s.SetTarget(go);
    s.AppendCallback(b.Mark("start"));
    b.Move(s, false, {0, -240, 0}, 0.37f, Ease::InSine);
    b.Fade(s, go, alpha, 1.0f, 0.1f);
    b.Move(s, false, {80, -80, 0}, 0.13f, Ease::InSine);
    s.AppendCallback(b.Mark("landed"));
    b.Move(s, false, {0, -2, 0}, 0.1f);
    b.Scale(s, true, {1.03f, 0.97f, 1}, 0.1f);
    b.Move(s, false, {0, 3, 0}, 0.1f);
    b.Scale(s, true, {1, 1, 1}, 0.1f);
    b.Move(s, false, {0, -1, 0}, 0.1f);
    b.Scale(s, true, {1, 1, 1}, 0.1f);
    s.OnComplete(b.Mark("done"));
    return s;
}

struct Case {
    const char* name;
    float dt;
    // Builds the timeline on `go`; returns the sequence the engine runs.
    std::function<SequenceRef(const Builder&, GameObject* go, float* alpha)> build;
    // Called before frame `actAt` (0: never).
    int actAt;
    std::function<void(SequenceRef&)> act;
};

const Case kCases[] = {
    {"fall", 1 / 60.0f, Fall, 0, nullptr},
    {"fall in uneven frames", 0.07f, Fall, 0, nullptr},
    {"fall in one frame", 2.0f, Fall, 0, nullptr},
    {"completed midway", 1 / 60.0f, Fall, 30, [](SequenceRef& s) { s.Complete(); }},
    {"killed midway", 1 / 60.0f, Fall, 30, [](SequenceRef& s) { s.Kill(); }},
    // A callback at the same time as a step completes the sequence: the rest runs to its end at once.
    {"completed by a callback", 1 / 60.0f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef s = Sequence();
         s.SetTarget(go);
         b.Move(s, false, {0, -80, 0}, 0.2f, Ease::InSine);
         auto hold = std::make_shared<SequenceRef>();  // the callback's handle to its sequence
         s.AppendCallback([hold, m = b.Mark("kill")] {
             m();
             hold->Kill(true);
         });
         b.Move(s, true, {0, 5, 0}, 0.1f);
         b.Scale(s, false, {2, 2, 1}, 0.3f, Ease::OutBack);
         s.OnComplete(b.Mark("done"));
         *hold = s;
         return s;
     },
     0, nullptr},
    // The target destroyed by a callback: the step next to it stops the sequence, so nothing after
    // runs (not even the callback at that same time), and no completion.
    {"target destroyed by a callback", 1 / 60.0f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef s = Sequence();
         s.SetTarget(go);
         b.Move(s, false, {0, -80, 0}, 0.2f);
         s.AppendCallback([go, m = b.Mark("destroy")] {
             m();
             Destroy(go);
         });
         b.Move(s, true, {0, 5, 0}, 0);
         s.AppendCallback(b.Mark("after"));
         b.Scale(s, true, {2, 2, 1}, 0.1f);
         s.OnComplete(b.Mark("done"));
         return s;
     },
     0, nullptr},
    // Frames that end right at or just short of a step's end, a callback inserted among moving
    // tracks, an interval with nothing moving, all after a delay.
    {"delayed, with callbacks among moving tracks", 0.05f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef s = Sequence();
         s.SetTarget(go);
         s.SetDelay(0.1f);
         b.Move(s, false, {0, -90, 0}, 0.3f);
         b.Scale(s, true, {2, 2, 1}, 0.1f);
         s.InsertCallback(0.15f, b.Mark("mid"));
         b.ScaleAt(s, 0.2f, {1, 1, 1}, 0.05f);
         s.AppendInterval(0.25f);
         s.AppendCallback(b.Mark("late"));
         b.Move(s, false, {10, 0, 0}, 0.1f, Ease::Linear);
         s.OnComplete(b.Mark("done"));
         return s;
     },
     0, nullptr},
    // Frames of an exact binary length: steps end, and callbacks come, exactly on frames.
    {"steps ending exactly on frames", 0.125f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef s = Sequence();
         s.SetTarget(go);
         b.Move(s, false, {0, -64, 0}, 0.25f, Ease::Linear);
         b.Scale(s, true, {2, 2, 1}, 0.5f, Ease::Linear);
         s.InsertCallback(0.375f, b.Mark("on a frame"));
         b.Move(s, false, {16, 0, 0}, 0.5f, Ease::Linear);
         s.AppendCallback(b.Mark("end"));
         s.OnComplete(b.Mark("done"));
         return s;
     },
     0, nullptr},
    // The target destroyed between steps, by a tween that runs before the sequence in that frame.
    {"target destroyed while only tracks move", 1 / 60.0f,
     [](const Builder& b, GameObject* go, float*) {
         DOVirtual::DelayedCall(
             0.2f, [go] { Destroy(go); }, false);
         SequenceRef s = Sequence();
         s.SetTarget(go);
         b.Move(s, false, {0, -80, 0}, 0.5f, Ease::InSine);
         b.Scale(s, true, {2, 2, 1}, 0.4f);
         s.OnComplete(b.Mark("done"));
         return s;
     },
     0, nullptr},
    // Played forwards and backwards by loops of its own and of an enclosing sequence.
    {"yoyo inside restarting loops", 0.045f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef inner = Sequence();
         inner.SetTarget(go);
         inner.AppendCallback(b.Mark("in"));
         b.Move(inner, false, {30, -40, 0}, 0.15f, Ease::InOutCubic);
         b.Scale(inner, true, {0.5f, 1.5f, 1}, 0.1f);
         b.Move(inner, false, {-10, 0, 0}, 0.1f, Ease::Linear);
         inner.SetLoops(3, LoopType::Yoyo);
         SequenceRef outer = Sequence();
         outer.SetTarget(go);
         outer.Append(inner);
         b.Move(outer, false, {5, 5, 0}, 0.1f);
         outer.SetLoops(2, LoopType::Restart).SetEase(Ease::OutSine).OnComplete(b.Mark("done"));
         return outer;
     },
     0, nullptr},
    // Scales joined to moves: played by the move's item when length and ease match (here also
    // backwards, in yoyo loops, and cut by a completion), apart when either differs.
    {"scales joined to moves, played back", 0.03f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef s = Sequence();
         s.SetTarget(go);
         b.Move(s, false, {0, -20, 0}, 0.1f);
         b.Scale(s, true, {1.2f, 0.8f, 1}, 0.1f);
         b.Scale(s, true, {0.5f, 0.5f, 1}, 0.1f);  // a second one stays apart
         b.Move(s, false, {10, 0, 0}, 0.1f, Ease::InSine);
         b.Scale(s, true, {2, 2, 1}, 0.1f);  // another ease
         b.Move(s, false, {0, 7, 0}, 0.1f);
         b.Scale(s, true, {1, 1, 1}, 0.15f);  // another length
         b.Move(s, false, {-3, 3, 0}, 0.12f, Ease::OutBack);
         b.Scale(s, true, {0.7f, 1.3f, 1}, 0.12f, Ease::OutBack);
         s.SetLoops(3, LoopType::Yoyo).OnComplete(b.Mark("done"));
         return s;
     },
     40, [](SequenceRef& s) { s.Complete(); }},
    // A goal's flight: scales inserted at times of their own, one before everything (sorted in
    // first), one from before the start, overlapping the move and each other.
    {"scales inserted at times", 1 / 60.0f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef s = Sequence();
         s.SetTarget(go);
         s.AppendInterval(0.05f);
         b.Move(s, false, {40, 120, 0}, 0.5f, Ease::InQuad);
         b.ScaleAt(s, 0.15f, {1.6f, 1.6f, 1.6f}, 0.3f);
         s.AppendCallback(b.Mark("landed"));
         b.ScaleAt(s, 0.35f, {1, 1, 1}, 0.3f, Ease::OutBack);
         b.ScaleAt(s, -1, {0.5f, 0.5f, 1}, 0.1f);
         b.Move(s, true, {0, -3, 0}, 0.1f);
         s.OnComplete(b.Mark("done"));
         return s;
     },
     0, nullptr},
    // A goal's flight: a wait, a path with scales inserted along it, a path of no length, a callback.
    {"flight along a path", 0.021f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef s = Sequence();
         s.SetTarget(go);
         s.AppendInterval(0.03f);
         b.Path(s, {{40, 420, 0}, {90, 380, 0}, {90, 380, 0}, {200, 150, 0}, {-20, 60, 0}}, 0.6f,
                Ease::InQuad);
         b.ScaleAt(s, 0.13f, {1.6f, 1.6f, 1.6f}, 0.3f);
         b.ScaleAt(s, 0.43f, {1, 1, 1}, 0.3f);
         b.Path(s, {{7, 7, 0}}, 0);
         s.AppendCallback(b.Mark("landed"));
         s.OnComplete(b.Mark("done"));
         return s;
     },
     0, nullptr},
    // Paths played back and forth: the segment found last is only a hint.
    {"paths in yoyo loops", 0.045f,
     [](const Builder& b, GameObject* go, float*) {
         SequenceRef s = Sequence();
         s.SetTarget(go);
         b.Path(s, {{10, 300, 0}, {60, 320, 0}, {-30, 200, 0}}, 0.25f);
         b.Path(s, {{0, 0, 0}}, 0.1f, Ease::Linear);
         s.SetLoops(4, LoopType::Yoyo).OnComplete(b.Mark("done"));
         return s;
     },
     0, nullptr},
    // Moves of an object that is not the sequence's target stay tweens of their own.
    {"another object's moves", 1 / 60.0f,
     [](const Builder& b, GameObject*, float*) {
         GameObject* owner = GameObject::Create("owner");
         SequenceRef s = Sequence();
         s.SetTarget(owner);
         b.Move(s, false, {0, -80, 0}, 0.2f);
         b.Scale(s, true, {2, 2, 1}, 0.1f);
         b.ScaleAt(s, 0.1f, {3, 3, 1}, 0.2f);
         b.Path(s, {{5, 5, 0}, {-5, 9, 0}}, 0.2f);
         s.OnComplete(b.Mark("done"));
         return s;
     },
     0, nullptr},
};

struct Frame {
    bool alive;
    Vec3 pos, scale;
    float alpha;
};

TEST(SequenceTrackTest, TracksPlayAsTheNestedTweensTheyStandFor) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<Frame> frames[2];
        Log logs[2];
        bool active[2];
        for (int v = 0; v < 2; ++v) {
            Engine engine;
            GameObject* go = GameObject::Create("piece");
            go->transform.SetLocalPosition({3.7f, 401.3f, 0});
            Ref<GameObject> ref = go;
            float alpha = 0.25f;
            Builder b{v == 1, &go->transform, &logs[v]};
            SequenceRef s = c.build(b, go, &alpha);
            for (int f = 1; f <= 60; ++f) {
                if (f == c.actAt) c.act(s);
                engine.Step(c.dt);
                GameObject* g = ref.Get();
                frames[v].push_back(
                    g ? Frame{true, g->transform.localPosition(), g->transform.localScale, alpha}
                      : Frame{false, {}, {}, alpha});
            }
            active[v] = s.IsActive();
        }
        EXPECT_EQ(logs[1], logs[0]);
        EXPECT_EQ(active[1], active[0]);
        ASSERT_EQ(frames[1].size(), frames[0].size());
        for (size_t f = 0; f < frames[0].size(); ++f) {
            SCOPED_TRACE(f + 1);
            const Frame &a = frames[0][f], &b = frames[1][f];
            ASSERT_EQ(b.alive, a.alive);
            // To the bit: the board's frame hash sees these.
            EXPECT_EQ(b.pos.x, a.pos.x);
            EXPECT_EQ(b.pos.y, a.pos.y);
            EXPECT_EQ(b.scale.x, a.scale.x);
            EXPECT_EQ(b.scale.y, a.scale.y);
            EXPECT_EQ(b.alpha, a.alpha);
        }
    }
}

}  // namespace
