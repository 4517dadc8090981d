// Sequences: where appended, joined, inserted and prepended items land on the timeline, in which
// frame and order their callbacks run, carried time, loops, nesting and killing from inside.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // Starts a new case: frames count from the next one as 1.
    void Restart() {
        log.clear();
        base = Time::frameCount();
    }
    // A callback that logs "frame:name".
    TweenCallback Mark(std::string name) {
        return [this, name] { log.push_back(std::to_string(Time::frameCount() - base) + ":" + name); };
    }
    // A linear tween of a private value, logging its end.
    TweenRef Wait(float duration, std::string name) {
        auto* v = &values.emplace_back(0.0f);
        return To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnComplete(Mark(std::move(name)));
    }
    float X(GameObject* g) const { return g->transform.localPosition().x; }

    Engine engine;
    std::vector<std::string> log;
    long base = 0;
    std::deque<float> values;
};

using Log = std::vector<std::string>;

TEST_F(SequenceTest, ItemsRunWhereTheTimelinePutsThem) {
    // c0 at 0; A [0, 0.5] with B joined [0, 0.125]; C inserted [0.375, 0.625]; an interval to 0.75;
    // then c1 and c2 at 0.75 (c2 inserted there later, so it runs after c1).
    auto build = [this] {
        Sequence()
            .AppendCallback(Mark("c0"))
            .Append(Wait(0.5f, "A"))
            .Join(Wait(0.125f, "B"))
            .AppendInterval(0.25f)
            .AppendCallback(Mark("c1"))
            .Insert(0.375f, Wait(0.25f, "C"))
            .InsertCallback(0.75f, Mark("c2"))
            .OnComplete(Mark("done"));
    };
    struct Case {
        float dt;
        Log expected;
    };
    const Case cases[] = {
        {0.125f, {"1:c0", "1:B", "4:A", "5:C", "6:c1", "6:c2", "6:done"}},
        // Uneven frames: whatever ends within a frame runs in that frame, in timeline order.
        {0.3f, {"1:c0", "1:B", "2:A", "3:C", "3:c1", "3:c2", "3:done"}},
        // One long frame: everything, still in order (A and B end together: creation order).
        {5.0f, {"1:c0", "1:A", "1:B", "1:C", "1:c1", "1:c2", "1:done"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        Restart();
        build();
        Steps(8, c.dt);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
    Sequence()
        .Append(Wait(0.25f, "X"))
        .Prepend(Wait(0.25f, "P"))
        .PrependInterval(0.125f)
        .Join(Wait(0.125f, "J"))  // with the last item added: the prepended P
        .OnComplete(Mark("done"));
    Steps(6, 0.125f);
    EXPECT_EQ(log, (Log{"2:J", "3:P", "5:X", "5:done"}));
}

TEST_F(SequenceTest, TimeLeftOverInAFrameCarriesIntoTheNextTween) {
    GameObject* go = GameObject::Create("mover");
    bool done = false;
    long secondStarted = 0;
    Sequence()
        .Append(DOLocalMoveX(go, 1, 0.1f).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(go, 3, 0.1f).SetEase(Ease::Linear).OnStart([&] {
            secondStarted = Time::frameCount();
        }))
        .OnComplete([&] { done = true; });
    Steps(1, 0.15f);
    // The second tween started 0.05 s into its run, from where the first left the object.
    EXPECT_EQ(secondStarted, 1);
    EXPECT_NEAR(X(go), 2, 1e-4);
    EXPECT_FALSE(done);
    Steps(1, 0.15f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(X(go), 3);
}

TEST_F(SequenceTest, DelayOfASequenceAndOfANestedTween) {
    GameObject* go = GameObject::Create("mover");
    go->transform.SetLocalPosition({2, 0, 0});
    Sequence().SetDelay(0.25f).Append(DOLocalMoveX(go, 6, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear));
    Steps(1, 0.25f);
    go->transform.SetLocalPosition({4, 0, 0});  // both delays still running: the start is read later
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(X(go), 4);
    Steps(1, 0.25f);
    EXPECT_NEAR(X(go), 5, 1e-4);
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(X(go), 6);
}

TEST_F(SequenceTest, ASequencesEaseReshapesItsTimeline) {
    // The ease set last counts: an ease, a curve over it, an empty curve (the ease again), Linear.
    auto square = [](float t) { return t * t; };
    struct Case {
        const char* name;
        std::function<void(SequenceRef&)> ease;
        float x;  // halfway through a linear move to 10
    };
    const Case cases[] = {
        {"linear", [](SequenceRef&) {}, 5},
        {"out quad", [](SequenceRef& s) { s.SetEase(Ease::OutQuad); }, 7.5f},
        {"curve", [&](SequenceRef& s) { s.SetEase(Ease::OutQuad).SetEase(square); }, 2.5f},
        {"empty curve", [](SequenceRef& s) { s.SetEase(Ease::OutQuad).SetEase(EaseCurve()); }, 7.5f},
        {"linear again", [&](SequenceRef& s) { s.SetEase(square).SetEase(Ease::Linear); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("mover");
        SequenceRef s = Sequence().Append(DOLocalMoveX(go, 10, 1.0f).SetEase(Ease::Linear));
        c.ease(s);
        Steps(1, 0.5f);
        EXPECT_NEAR(X(go), c.x, 1e-4);
    }
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    GameObject* go = GameObject::Create("mover");
    struct Case {
        LoopType type;
        int loops;
        float endX;
        Log expected;
    };
    // One loop: the callback at 0, then x from 0 to 10 over 0.5 s.
    const Case cases[] = {
        // Each new pass starts right where the last one ended, callbacks at its start included.
        {LoopType::Restart, 3, 10, {"1:c", "2:c", "4:c", "6:done"}},
        // Yoyo plays every other pass backwards; callbacks run on the forward passes.
        {LoopType::Yoyo, 2, 0, {"1:c", "4:done"}},
        {LoopType::Yoyo, 3, 10, {"1:c", "4:c", "6:done"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        go = GameObject::Create("mover");
        Restart();
        Sequence()
            .AppendCallback(Mark("c"))
            .Append(DOLocalMoveX(go, 10, 0.5f).SetEase(Ease::Linear))
            .SetLoops(c.loops, c.type)
            .OnComplete(Mark("done"));
        Steps(2 * c.loops + 2, 0.25f);
        EXPECT_EQ(log, c.expected);
        EXPECT_FLOAT_EQ(X(go), c.endX);
    }
}

TEST_F(SequenceTest, NestedSequencesPlayOnTheOuterTimeline) {
    auto inner = Sequence().AppendInterval(0.25f).AppendCallback(Mark("in")).SetLoops(2);
    Sequence()
        .AppendInterval(0.125f)
        .Append(inner)
        .AppendCallback(Mark("after"))
        .Join(Wait(0.125f, "joined"))
        .OnComplete(Mark("done"));
    EXPECT_EQ(engine.tweens().liveCount(), 1u);  // the inner one plays only as part of the outer
    Steps(8, 0.125f);
    EXPECT_EQ(log, (Log{"3:in", "5:in", "5:after", "6:joined", "6:done"}));
    EXPECT_EQ(engine.tweens().liveCount(), 0u);
}

TEST_F(SequenceTest, CallbacksMayKillOrCompleteTheirSequence) {
    struct Case {
        const char* name;
        std::function<void(SequenceRef&, GameObject* owner)> fromFirstCallback;
        Log expected;
    };
    const Case cases[] = {
        // The callback next to it at the same time, and the rest, never run.
        {"kill", [](SequenceRef& s, GameObject*) { s.Kill(); }, {"1:first"}},
        {"kill by target", [](SequenceRef&, GameObject* owner) { KillTweens(owner); }, {"1:first"}},
        // Completing runs what is left, once each, then OnComplete.
        {"complete",
         [](SequenceRef& s, GameObject*) { s.Complete(); },
         {"1:first", "1:second", "1:tween", "1:last", "1:done"}},
        {"kill with complete",
         [](SequenceRef& s, GameObject*) { s.Kill(true); },
         {"1:first", "1:second", "1:tween", "1:last", "1:done"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* owner = GameObject::Create("owner");
        Restart();
        SequenceRef s = Sequence();
        s.AppendCallback([&, this] {
             Mark("first")();
             c.fromFirstCallback(s, owner);
         })
            .AppendCallback(Mark("second"))
            .Append(Wait(1, "tween"))
            .AppendCallback(Mark("last"))
            .OnComplete(Mark("done"))
            .SetTarget(owner);
        Steps(6, 0.25f);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(s.IsActive());
        EXPECT_EQ(Engine::Current().tweens().liveCount(), 0u);
    }
}

TEST_F(SequenceTest, CallbackMayStartNewTweensWhichWaitForTheNextFrame) {
    Sequence().AppendCallback([this] {
        Mark("cb")();
        Sequence().AppendCallback(Mark("spawned"));
        DOVirtualDelayedCall(0, Mark("delayed"));
    });
    Steps(3, 0.1f);
    EXPECT_EQ(log, (Log{"1:cb", "2:spawned", "2:delayed"}));
}

TEST_F(SequenceTest, ATweenPlayingOnItsOwnCannotBeAppended) {
    auto t = Wait(1, "t");
    Steps(1, 0.25f);
    LogCapture capture;
    Sequence().Append(t).AppendCallback(Mark("c"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sequence"));
    Steps(4, 0.25f);
    // t kept its own clock; the sequence only had its callback.
    EXPECT_EQ(log, (Log{"2:c", "4:t"}));
}

}  // namespace
