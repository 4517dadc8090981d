/*
 * Checks when waiting code resumes: in which frame, in what order, under which clock, and what
 * stops it or frees what it holds. Coroutines are started on a Host component, which owns them,
 * while timers are scheduled freely or through a host. The tests then step frames or seconds and
 * compare a log or counter. The last groups hold shared pointers inside waits to count their
 * releases, and run callback-based plain waits beside real coroutines to show that both resume
 * alike.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Timers.h"
#include "support/World.h"

using namespace engine;

namespace {

// Adds nothing to Component. It exists to own routines and timers, so that stopping, switching off
// or destroying it can be tested.
struct Host : Component {};

class Routines : public test::World {
protected:
    // Runs after the World base is constructed, so the object is created in a world that is
    // already set up.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> order;
};

// Writes through the pointer when it resumes, so the flag must outlive the routine or the routine
// must be stopped first.
Routine WaitThenMark(float s, bool* done) {
    co_await WaitForSeconds(s);
    *done = true;
}

TEST_F(Routines, WaitForSecondsFollowsTimeScale) {
    struct Case {
        float scale;
        float realSeconds;
        bool expectDone;
    };
    // A wait of 1 s measured in scaled time: at scale 0.5, 1.9 real seconds count as 0.95 and 2.1
    // as 1.05. At scale 0 no amount of real time ends it.
    for (Case c : {Case{1.0f, 0.95f, false}, Case{1.0f, 1.05f, true}, Case{0.5f, 1.9f, false},
                   Case{0.5f, 2.1f, true}, Case{0.0f, 5.0f, false}}) {
        Time::SetTimeScale(c.scale);
        bool done = false;
        host->StartCoroutine(WaitThenMark(1.0f, &done));
        StepSeconds(c.realSeconds);
        EXPECT_EQ(done, c.expectDone) << "scale " << c.scale << " after " << c.realSeconds << " s";
        // Ends the routines that did not finish, since they still point at this pass's local flag
        // and would write to it in a later pass.
        host->StopAllCoroutines();
    }
}

TEST_F(Routines, RealtimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0);
    bool done = false;
    // The flag is passed as a parameter and not captured. A coroutine copies its parameters into
    // its frame, but captures stay in the closure, which is a temporary gone by the time the
    // routine resumes.
    host->StartCoroutine([](bool* d) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        *d = true;
    }(&done));
    StepSeconds(0.6f);
    EXPECT_TRUE(done);
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await NextFrame();
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent after child");
    // The log already has four entries when this line is reached, yet the parent does not go on
    // until the next frame: even a condition that is true from the start costs a frame.
    co_await WaitUntil([log] { return log->size() >= 4; });
    log->push_back("parent end");
}

TEST_F(Routines, RunsAtOnceToFirstWaitAndNestsChildren) {
    host->StartCoroutine(Parent(&order));
    EXPECT_EQ(order, (std::vector<std::string>{"parent start", "child start"}));
    StepFrames(1);
    // The child's end and the parent's next step fall in the same frame, so awaiting a child adds
    // no frame of its own.
    EXPECT_EQ(order,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
    StepFrames(1);
    EXPECT_EQ(order.back(), "parent end");
    EXPECT_EQ(engine().routines().liveCount(), 0u);
}

TEST_F(Routines, EndOfFrameWaitRunsAfterTimersOfTheSameFrame) {
    struct Poker : Component {
        std::vector<std::string>* order;
        void Update() override {
            // Lets the component act in a single frame. Both the routine and the call are started
            // in the middle of that frame's updates.
            if (Time::frameCount() != 2) return;
            StartCoroutine([](std::vector<std::string>* o) -> Routine {
                co_await WaitForEndOfFrame();
                o->push_back("end of frame 2");
            }(order));
            DelayedCall(0, [o = order] { o->push_back("zero delay"); });
        }
    };
    auto* p = GameObject::Create("p")->AddComponent<Poker>();
    p->order = &order;
    StepFrames(2);
    // The end-of-frame wait finishes in the frame that started it, while the zero delay scheduled
    // beside it waits for the following frame.
    EXPECT_EQ(order, (std::vector<std::string>{"end of frame 2"}));
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"end of frame 2", "zero delay"}));
}

TEST_F(Routines, ExceptionEndsTheRoutineOnly) {
    host->StartCoroutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }());
    bool other = false;
    host->StartCoroutine(WaitThenMark(0.1f, &other));
    StepSeconds(0.2f);
    EXPECT_TRUE(other);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "routine failed"));
    // The failed routine is removed like a finished one, and the other, started after it on the
    // same host, runs to its end.
    EXPECT_EQ(engine().routines().liveCount(), 0u);
}

class Timers : public test::World {
protected:
    std::vector<std::string> order;
};

TEST_F(Timers, SameInstantRunsInScheduleOrderAndZeroDelayWaitsAFrame) {
    DelayedCall(0.5f, [&] { order.push_back("a"); });
    DelayedCall(0.25f, [&] { order.push_back("early"); });
    DelayedCall(0.5f, [&] { order.push_back("b"); });
    DelayedCall(0, [&] {
        order.push_back("zero");
        // Scheduled from inside a running timer, it must not join the pass that is under way.
        // Otherwise a call that keeps rescheduling itself with no delay would hold up the frame
        // forever.
        DelayedCall(0, [&] { order.push_back("zero again"); });
    });
    EXPECT_TRUE(order.empty());  // never inside the caller
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"zero"}));
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "zero again"}));
    StepSeconds(0.5f);
    // "early" overtakes "a" because it is due sooner, while "a" and "b", due at the same instant,
    // keep the order in which they were scheduled.
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "zero again", "early", "a", "b"}));
}

TEST_F(Timers, RepeatingTimerKeepsItsRateAndCancels) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int calls = 0;
    host->InvokeRepeating([&] { ++calls; }, 1.0f, 1.0f);
    StepSeconds(3.5f);
    EXPECT_EQ(calls, 3);  // at 1, 2 and 3 s
    host->CancelInvoke();
    StepSeconds(2.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(Timers, CancelledCallNeverRuns) {
    bool ran = false;
    auto h = DelayedCall(0.1f, [&] { ran = true; });
    CancelDelayedCall(h);
    StepSeconds(0.5f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(engine().timers().pendingCount(), 0u);
}

TEST_F(Timers, AHandleOfAFinishedCallNamesNotTheCallThatReusesItsPlace) {
    auto first = DelayedCall(0, [&] { order.push_back("first"); });
    // Lets the first call run and give up its place before the second is scheduled, so the second
    // can take that place.
    StepFrames(2);
    auto second = DelayedCall(0.1f, [&] { order.push_back("second"); });
    EXPECT_FALSE(engine().timers().IsPending(first));
    EXPECT_TRUE(engine().timers().IsPending(second));
    // Cancelling through the old handle must do nothing. If a handle were matched by place alone,
    // this would cancel the second call.
    CancelDelayedCall(first);
    StepSeconds(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Timers, ACallKeepsItsCaptureWhileItSchedulesManyMore) {
    // A small capture stays in place, a large one goes to the heap; each is released once.
    auto owned = std::make_shared<int>(7);
    std::array<char, 200> big{};
    big[199] = 'z';
    int ran = 0;
    std::string seen;
    // Each outer call schedules 300 others and reads its capture afterwards. If the growing timer
    // storage moved or freed the callable while it runs, that read would hit dead memory.
    DelayedCall(0, [&, owned] {
        for (int i = 0; i < 300; ++i) DelayedCall(0, [&ran] { ++ran; });
        seen += std::to_string(*owned);
    });
    DelayedCall(0, [&, owned, big] {
        for (int i = 0; i < 300; ++i) DelayedCall(0, [&ran] { ++ran; });
        seen += big[199];
    });
    // The first frame runs the two outer calls, the second the 600 they scheduled.
    StepFrames(2);
    EXPECT_EQ(seen, "7z");
    EXPECT_EQ(ran, 600);
    // One owner is left, the local variable, so the copies in both captures were released. A
    // missed release would leave a higher count.
    EXPECT_EQ(owned.use_count(), 1);
    EXPECT_EQ(engine().timers().pendingCount(), 0u);
}

}  // namespace

namespace {

Routine WaitOnShared(std::shared_ptr<int> p) {
    auto ready = [p] { return *p == 1; };  // owning closures are named before the co_await
    co_await WaitUntil(ready);
}

class RoutineOwnership : public test::World {};

TEST_F(RoutineOwnership, AnOwningPredicateIsReleasedOnceWhetherTheRoutineEndsOrStops) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto value = std::make_shared<int>(0);
    host->StartCoroutine(WaitOnShared(value));
    StepFrames(2);
    // The value is still 0, so the predicate cannot have let the routine end. Stopping it has to
    // free both the parameter and the closure, each of which holds a copy of the pointer.
    host->StopAllCoroutines();
    EXPECT_EQ(value.use_count(), 1);
    host->StartCoroutine(WaitOnShared(value));
    *value = 1;
    StepFrames(2);
    EXPECT_EQ(engine().routines().liveCount(), 0u);
    EXPECT_EQ(value.use_count(), 1);
}

}  // namespace

namespace {

struct Fired {
    std::vector<std::string> log;
    int waits = 1;  // how many waits each one makes before it marks
};

// Takes the name by value, because the routine outlives the call that starts it. The frame number
// in the mark shows exactly when its last wait ended.
Routine WaitsThenMarks(WaitKind kind, Fired* f, std::string name) {
    for (int i = 0; i < f->waits; ++i) {
        if (kind == WaitKind::Seconds)
            co_await WaitForSeconds(0.1f);
        else if (kind == WaitKind::EndOfFrame)
            co_await WaitForEndOfFrame();
        else
            co_await NextFrame();
    }
    f->log.push_back(name + " " + std::to_string(Time::frameCount()));
}

struct PlainCase {
    WaitKind kind;
    int waits;
};

class PlainWaits : public test::World {
protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// A plain wait must end in the frame, and at the place among the routines, that the coroutine it
// stands for would.
TEST_F(PlainWaits, EndWhereTheRoutineTheyStandForWould) {
    for (PlainCase c : {PlainCase{WaitKind::NextFrame, 1}, PlainCase{WaitKind::NextFrame, 3},
                        PlainCase{WaitKind::Seconds, 1}, PlainCase{WaitKind::Seconds, 2},
                        PlainCase{WaitKind::EndOfFrame, 1}, PlainCase{WaitKind::EndOfFrame, 2}}) {
        // Holds by hand what a coroutine would keep in its frame. It is passed as a bare pointer,
        // so it must stay alive until the wait has finished.
        struct Plain {
            Fired* f;
            int left;
            std::string name;
        };
        Fired f;
        f.waits = c.waits;
        Plain plain{&f, c.waits, "plain"};
        host->StartCoroutine(WaitsThenMarks(c.kind, &f, "first"));
        engine().routines().StartPlain(
            host, c.kind, 0.1f,
            [](RoutineEntry& e) {
                auto* p = static_cast<Plain*>(e.data);
                if (--p->left > 0) {
                    RoutineScheduler::WaitAgain(e, e.kind, 0.1f);
                    return true;
                }
                p->f->log.push_back(p->name + " " + std::to_string(Time::frameCount()));
                return false;
            },
            {}, &plain);
        host->StartCoroutine(WaitsThenMarks(c.kind, &f, "last"));
        StepSeconds(0.5f);
        ASSERT_EQ(f.log.size(), 3u) << int(c.kind) << " x" << c.waits;
        // Takes the space and frame number from the first coroutine's mark. All three marks must
        // carry the same number and stand in the order in which they were started.
        const std::string frame = f.log[0].substr(f.log[0].find(' '));
        EXPECT_EQ(f.log, (std::vector<std::string>{"first" + frame, "plain" + frame, "last" + frame}))
            << int(c.kind) << " x" << c.waits;
        EXPECT_EQ(engine().routines().liveCount(), 0u);
    }
}

TEST_F(PlainWaits, StopWithTheirHost) {
    // Switched off, and destroyed (a wait due in the frame of the destroy still runs, as a
    // coroutine's would: objects go at the frame's end).
    for (bool destroy : {false, true}) {
        auto* h = GameObject::Create("host")->AddComponent<Host>();
        int ran = 0;
        // Starts two waits, one due in the next frame and one after 0.2 s, so that the host goes
        // while one is about to run and the other is still far off.
        for (float seconds : {0.0f, 0.2f})
            engine().routines().StartPlain(
                h, seconds > 0 ? WaitKind::Seconds : WaitKind::NextFrame, seconds,
                [](RoutineEntry& e) {
                    ++*static_cast<int*>(e.data);
                    return false;
                },
                {}, &ran);
        EXPECT_EQ(engine().routines().liveCount(), 2u);
        if (destroy)
            Destroy(h->gameObject());
        else
            h->gameObject()->SetActive(false);
        StepSeconds(0.5f);
        // With a destroy, the next-frame wait still runs once and the 0.2 s wait is dropped.
        // Switching the host off stops both at once, so neither runs.
        EXPECT_EQ(ran, destroy ? 1 : 0) << (destroy ? "destroyed" : "switched off");
        EXPECT_EQ(engine().routines().liveCount(), 0u);
    }
}

}  // namespace
