// Single tweens: eases, start values, the frame a tween first moves, time scale, loops, targets
// that go away, killing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    float X(GameObject* g) const { return g->transform.localPosition().x; }
    void SetX(GameObject* g, float x) { g->transform.SetLocalPosition({x, 0, 0}); }

    Engine engine;
    GameObject* go = GameObject::Create("mover");
};

// Runs a function from its Update once, in the first frame it updates.
struct RunOnce : Component {
    std::function<void()> fn;
    void Update() override {
        if (fn) std::exchange(fn, nullptr)();
    }
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int e = int(Ease::Linear); e <= int(Ease::OutExpo); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseValue(Ease(e), 0), 0, 1e-6);
        EXPECT_NEAR(EaseValue(Ease(e), 1), 1, 1e-6);
    }
}

TEST(EaseTest, MidValues) {
    struct Case {
        Ease ease;
        float overshoot, t, expected;
    };
    const Case cases[] = {
        {Ease::OutQuad, kDefaultOvershoot, 0.5f, 0.75f},
        {Ease::InQuad, kDefaultOvershoot, 0.5f, 0.25f},
        {Ease::InOutQuad, kDefaultOvershoot, 0.25f, 0.125f},
        {Ease::OutCubic, kDefaultOvershoot, 0.5f, 0.875f},
        // Out-back passes the end and comes back; in-back first pulls the other way.
        {Ease::OutBack, kDefaultOvershoot, 0.5f, 1.0876975f},
        {Ease::InBack, kDefaultOvershoot, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.9f, 0.5f, 0.9875f},
        {Ease::OutBack, 0.0f, 0.5f, 0.875f},  // no overshoot: out-cubic
        {Ease::InSine, kDefaultOvershoot, 0.5f, 0.29289322f},
        {Ease::OutSine, kDefaultOvershoot, 0.5f, 0.70710678f},
        {Ease::OutBounce, kDefaultOvershoot, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot), c.expected, 1e-5);
    }
}

TEST_F(TweenTest, OutQuadIsTheDefaultAndACustomCurveReplacesIt) {
    GameObject* other = GameObject::Create("other");
    DOLocalMoveX(go, 10, 1);
    DOLocalMoveX(other, 10, 1).SetEase([](float t) { return t * t * t; });
    Steps(2, 0.25f);
    EXPECT_NEAR(X(go), 7.5f, 1e-4);
    EXPECT_NEAR(X(other), 1.25f, 1e-4);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    SetX(go, 1);
    DOLocalMoveX(go, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(X(go), 1);  // waiting: the tween leaves the value alone
    SetX(go, 4);                // someone else moves it before the tween starts
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(X(go), 4);
    Steps(2, 0.25f);
    EXPECT_NEAR(X(go), 7, 1e-4);
    Steps(2, 0.25f);
    EXPECT_FLOAT_EQ(X(go), 10);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStartValueAtStart) {
    DOLocalMoveX(go, 5, 0.5f).SetRelative().SetDelay(0.25f);
    SetX(go, 3);
    Steps(4, 0.25f);
    EXPECT_FLOAT_EQ(X(go), 8);
}

TEST_F(TweenTest, NothingRunsInsideTheCallerAndZeroTimesRunInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> make;
    };
    const Case cases[] = {
        {"zero-duration tween", [&](auto done) { DOLocalMoveX(go, 5, 0).OnComplete(done); }},
        {"zero delayed call", [](auto done) { DOVirtualDelayedCall(0, done); }},
        {"sequence callback", [](auto done) { Sequence().AppendCallback(done); }},
        {"interval 0 then callback", [](auto done) { Sequence().AppendInterval(0).AppendCallback(done); }},
        {"empty sequence", [](auto done) { Sequence().OnComplete(done); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long ranInFrame = -1;
        c.make([&] { ranInFrame = Time::frameCount(); });
        EXPECT_EQ(ranInFrame, -1);
        long next = Time::frameCount() + 1;
        Steps(2, 0.1f);
        EXPECT_EQ(ranInFrame, next);
    }
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    // Updates run before the tween phase of the same frame: the new tween must still wait.
    go->AddComponent<RunOnce>()->fn = [&] { DOLocalMoveX(go, 10, 1).SetEase(Ease::Linear); };
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(X(go), 0);
    Steps(1, 0.25f);
    EXPECT_NEAR(X(go), 2.5f, 1e-4);

    // The same for one made by another tween's callback.
    GameObject* other = GameObject::Create("other");
    DOLocalMoveX(go, 20, 0.25f).OnComplete([&] { DOLocalMoveX(other, 10, 1).SetEase(Ease::Linear); });
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(X(other), 0);
    Steps(1, 0.25f);
    EXPECT_NEAR(X(other), 2.5f, 1e-4);
}

TEST_F(TweenTest, ScaledTweensFollowTimeScaleAndUnscaledOnesDoNot) {
    struct Case {
        float timeScale;
        bool unscaled;
        float expected;  // after 0.5 s of frames, of a 1 s linear tween to 10
    };
    const Case cases[] = {{1, false, 5}, {0.5f, false, 2.5f}, {0, false, 0}, {0, true, 5}, {2, true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        SetX(go, 0);
        Time::SetTimeScale(c.timeScale);
        auto t = DOLocalMoveX(go, 10, 1).SetEase(Ease::Linear).SetUpdate(c.unscaled);
        Steps(2, 0.25f);
        EXPECT_NEAR(X(go), c.expected, 1e-4);
        t.Kill();
    }
    // The tween-style delayed call ignores time scale unless told otherwise.
    Time::SetTimeScale(0);
    bool unscaledRan = false, scaledRan = false;
    DOVirtualDelayedCall(0.5f, [&] { unscaledRan = true; });
    DOVirtualDelayedCall(
        0.5f, [&] { scaledRan = true; }, false);
    Steps(3, 0.25f);
    EXPECT_TRUE(unscaledRan);
    EXPECT_FALSE(scaledRan);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float midTime, midValue, endValue;  // a 1 s linear tween from 0 to 10
    };
    const Case cases[] = {
        {"restart x2", 2, LoopType::Restart, 1.25f, 2.5f, 10},
        {"yoyo x2", 2, LoopType::Yoyo, 1.25f, 7.5f, 0},
        {"yoyo x3", 3, LoopType::Yoyo, 2.25f, 2.5f, 10},
        {"incremental x3", 3, LoopType::Incremental, 1.5f, 15, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetX(go, 0);
        int completes = 0;
        auto t = DOLocalMoveX(go, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completes;
        });
        int midFrames = int(c.midTime / 0.25f);
        Steps(midFrames, 0.25f);
        EXPECT_NEAR(X(go), c.midValue, 1e-4);
        Steps(4 * c.loops - midFrames, 0.25f);
        EXPECT_NEAR(X(go), c.endValue, 1e-4);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        Steps(4, 0.25f);
        EXPECT_NEAR(X(go), c.endValue, 1e-4);
    }
    // Forever: still going after many loops, never complete.
    SetX(go, 0);
    bool completed = false;
    auto forever =
        DOLocalMoveX(go, 10, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
    Steps(41, 0.25f);
    EXPECT_NEAR(X(go), 2.5f, 1e-3);
    EXPECT_TRUE(forever.IsPlaying());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TweenOfADestroyedTargetNeverRunsAgain) {
    struct Case {
        const char* name;
        // Returns the target of the tweens; `kill` destroys it (or its parent) some way.
        std::function<const Object*(std::function<void()>& kill)> make;
    };
    const Case cases[] = {
        {"target destroyed between frames",
         [](auto& kill) {
             auto* g = GameObject::Create("t");
             kill = [g] { Destroy(g); };
             return g;
         }},
        {"parent destroyed",
         [](auto& kill) {
             auto* p = GameObject::Create("p");
             kill = [p] { Destroy(p); };
             return GameObject::Create("child", p);
         }},
        {"destroyed from an Update earlier in the frame",
         [](auto& kill) {
             auto* g = GameObject::Create("t");
             auto* r = GameObject::Create("runner")->AddComponent<RunOnce>();
             kill = [g, r] { r->fn = [g] { Destroy(g); }; };
             return g;
         }},
        {"component target destroyed",
         [](auto& kill) {
             auto* c = GameObject::Create("t")->AddComponent<RunOnce>();
             kill = [c] { Destroy(c); };
             return c;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void()> kill;
        const Object* target = c.make(kill);
        int sets = 0, nestedSets = 0;
        bool completed = false, sequenceEnded = false;
        float value = 0, nested = 0;
        To(
            target, [&] { return value; },
            [&](float v) {
                value = v;
                ++sets;
            },
            1.0f, 1)
            .OnComplete([&] { completed = true; });
        // A sequence without a target of its own stops with a nested tween's target.
        Sequence()
            .Append(To(
                target, [&] { return nested; },
                [&](float v) {
                    nested = v;
                    ++nestedSets;
                },
                1.0f, 1))
            .AppendCallback([&] { sequenceEnded = true; })
            .OnComplete([&] { sequenceEnded = true; });
        Steps(1, 0.25f);
        ASSERT_EQ(sets, 1);
        ASSERT_EQ(nestedSets, 1);
        kill();
        Steps(8, 0.25f);
        EXPECT_EQ(sets, 1);
        EXPECT_EQ(nestedSets, 1);
        EXPECT_FALSE(completed);
        EXPECT_FALSE(sequenceEnded);
        EXPECT_EQ(engine.tweens().liveCount(), 0u);
    }
}

TEST_F(TweenTest, KillByTargetStopsItsTweensAndSequencesOnly) {
    GameObject* other = GameObject::Create("other");
    int completes = 0;
    auto onDone = [&] { ++completes; };
    DOLocalMoveX(go, 10, 1).SetEase(Ease::Linear).OnComplete(onDone);
    DOScale(go, 2, 1).OnComplete(onDone);
    Sequence().AppendInterval(0.5f).AppendCallback(onDone).SetTarget(go);
    DOLocalMoveX(other, 10, 1).SetEase(Ease::Linear);
    Steps(1, 0.25f);

    EXPECT_EQ(KillTweens(go), 3);
    Steps(4, 0.25f);
    EXPECT_NEAR(X(go), 2.5f, 1e-4);
    EXPECT_FLOAT_EQ(X(other), 10);
    EXPECT_EQ(completes, 0);

    // Killing with completion jumps to the end and runs OnComplete there and then.
    DOLocalMoveX(go, 7, 1).OnComplete(onDone);
    DOScale(&go->transform, 3, 1).OnComplete(onDone);
    Steps(1, 0.25f);
    EXPECT_EQ(KillTweens(&go->transform, true), 2);
    EXPECT_FLOAT_EQ(X(go), 7);
    EXPECT_FLOAT_EQ(go->transform.localScale.x, 3);
    EXPECT_EQ(completes, 2);
    Steps(2, 0.25f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(engine.tweens().liveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillTweensIncludingTheirOwn) {
    std::vector<std::string> log;
    // A tween that kills itself from OnUpdate: no more updates, no OnComplete.
    int updates = 0;
    TweenRef self;
    self = DOLocalMoveX(go, 10, 1)
               .OnUpdate([&] {
                   if (++updates == 2) self.Kill();
               })
               .OnComplete([&] { log.push_back("self complete"); });
    // Three tweens ending in the same frame complete in creation order; the first kills the third.
    GameObject* b = GameObject::Create("b");
    TweenRef third;
    DOLocalMoveX(b, 1, 0.5f).OnComplete([&] {
        log.push_back("first");
        third.Kill();
    });
    DOScale(b, 2, 0.25f).SetDelay(0.25f).OnComplete([&] { log.push_back("second"); });
    third = DOLocalMoveY(b, 1, 0.5f).OnComplete([&] { log.push_back("third"); });
    // Completing oneself from one's own OnUpdate: the end is applied and OnComplete runs once.
    GameObject* c = GameObject::Create("c");
    TweenRef completer;
    completer = DOLocalMoveX(c, 4, 1).OnUpdate([&] { completer.Complete(); }).OnComplete([&] {
        log.push_back("completer");
        KillTweens(c, true);  // already ending: no second OnComplete
    });

    Steps(8, 0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(X(c), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"completer", "first", "second"}));
    EXPECT_EQ(engine.tweens().liveCount(), 0u);
}

TEST_F(TweenTest, PauseHoldsTheTweenWhereItIs) {
    auto t = DOLocalMoveX(go, 10, 1).SetEase(Ease::Linear);
    Steps(1, 0.25f);
    t.Pause();
    Steps(4, 0.25f);
    EXPECT_NEAR(X(go), 2.5f, 1e-4);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Steps(1, 0.25f);
    EXPECT_NEAR(X(go), 5, 1e-4);
}

// A path finds the segment it is on from the one of the last frame: played forwards and back over
// segments of every length (one of none), it is where its share of the way says in every frame.
TEST_F(TweenTest, PathPlayedBackAndForthIsAlwaysOnItsWay) {
    const std::vector<Vec3> points = {{10, 0, 0}, {10, 0, 0}, {10, 30, 0}, {0, 30, 0}, {0, 31, 0}};
    // The point `share` of the way along the path from the origin.
    auto along = [&](float share) {
        float left = share * 51;  // 10 + 0 + 30 + 10 + 1
        Vec3 from{0, 0, 0};
        for (Vec3 p : points) {
            float len = Vec3::Distance(from, p);
            if (left <= len && len > 0) return Vec3::Lerp(from, p, left / len);
            left -= len;
            from = p;
        }
        return from;
    };
    DOPath(go, points, 1).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo);
    for (int f = 1; f <= 4 * 16; ++f) {
        SCOPED_TRACE(f);
        Steps(1, 1 / 16.0f);
        int loop = (f - 1) / 16;
        float share = float(f - 16 * loop) / 16;
        Vec3 want = along(loop % 2 ? 1 - share : share), got = go->transform.position();
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
    }
}

TEST_F(TweenTest, ShortcutsMoveWhatTheySay) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform.SetLocalPosition({100, 0, 0});
    GameObject* ui = GameObject::CreateUI("panel");
    struct Case {
        const char* name;
        std::function<TweenRef(GameObject*)> make;
        std::function<Vec3(GameObject*)> read;
        Vec3 mid, end;  // at half time and at the end of a 1 s linear tween
    };
    auto pos = [](GameObject* g) { return g->transform.position(); };
    auto local = [](GameObject* g) { return g->transform.localPosition(); };
    const Case cases[] = {
        {"world move under a moved parent",
         [](GameObject* g) {
             return DOMove(g, {110, 20, 0}, 1);
         },
         local,
         {5, 10, 0},
         {10, 20, 0}},
        {"world move y",
         [](GameObject* g) { return DOMoveY(&g->transform, 120, 1); },
         pos,
         {100, 60, 0},
         {100, 120, 0}},
        // Two straight segments of 10: half time is the corner, at even speed.
        {"path",
         [](GameObject* g) {
             return DOPath(g, {{110, 0, 0}, {110, 10, 0}}, 1);
         },
         pos,
         {110, 0, 0},
         {110, 10, 0}},
        // Two hops of height 2 over a flat line: half time is between the hops.
        {"jump",
         [](GameObject* g) {
             return DOJump(g, {110, 0, 0}, 2, 2, 1);
         },
         pos,
         {105, 0, 0},
         {110, 0, 0}},
        {"relative rotate",
         [](GameObject* g) {
             return DORotate(g, {0, 0, 360}, 1).SetRelative();
         },
         [](GameObject* g) { return g->transform.localEulerAngles; },
         {0, 0, 180},
         {0, 0, 360}},
        {"uniform scale",
         [](GameObject* g) { return DOScale(g, 3, 1); },
         [](GameObject* g) { return g->transform.localScale; },
         {2, 2, 2},
         {3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = GameObject::Create(c.name, parent);
        c.make(g).SetEase(Ease::Linear);
        Steps(2, 0.25f);
        Vec3 m = c.read(g);
        EXPECT_NEAR(m.x, c.mid.x, 1e-3);
        EXPECT_NEAR(m.y, c.mid.y, 1e-3);
        EXPECT_NEAR(m.z, c.mid.z, 1e-3);
        Steps(2, 0.25f);
        Vec3 e = c.read(g);
        EXPECT_NEAR(e.x, c.end.x, 1e-3);
        EXPECT_NEAR(e.y, c.end.y, 1e-3);
        EXPECT_NEAR(e.z, c.end.z, 1e-3);
    }
    // A hop peaks at its middle.
    GameObject* hopper = GameObject::Create("hopper");
    DOJump(hopper, {10, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    Steps(1, 0.25f);
    EXPECT_NEAR(hopper->transform.position().y, 2, 1e-4);
    // An absolute rotation takes the short way round.
    hopper->transform.SetLocalEulerAngles({0, 0, 350});
    DORotate(hopper, {0, 0, 10}, 1).SetEase(Ease::Linear);
    Steps(2, 0.25f);
    EXPECT_NEAR(hopper->transform.localEulerAngles.z, 360, 1e-3);
    // Rect parts.
    DOAnchorPos(ui, {30, 40}, 1);
    DOSizeDelta(ui, {200, 50}, 1);
    Steps(4, 0.25f);
    EXPECT_EQ(ui->transform.anchoredPosition(), Vec2(30, 40));
    EXPECT_EQ(ui->transform.sizeDelta, Vec2(200, 50));
}

TEST_F(TweenTest, GenericTweensAnimateColours) {
    Color c = Color::clear();
    auto t = To(
        go, [&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 1), 1);
    t.SetEase(Ease::Linear);
    Steps(2, 0.25f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5);
    EXPECT_NEAR(c.a, 0.5f, 1e-5);
    EXPECT_EQ(KillTweens(go), 1);
}

}  // namespace
