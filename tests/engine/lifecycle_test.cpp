/*
 * Steps a small engine world frame by frame and checks which component callbacks run, in what
 * order, and what survives destruction, deactivation and scene switches. Recorder turns each
 * callback into a "tag.callback" string and appends it to the current fixture's vector through a
 * global pointer, which Lifecycle sets on construction and clears on destruction. The tests create
 * objects, advance frames or seconds, then compare that vector, plain counters or weak Ref handles
 * with what is expected, clearing the vector where earlier events would get in the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Timers.h"
#include "support/World.h"

using namespace engine;

namespace {

// Components are created by the engine and have no link to the fixture, so they reach its vector
// through this pointer. While it is null, Note drops the event.
std::vector<std::string>* g_events = nullptr;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Note(const std::string& what) {
        if (g_events) g_events->push_back(tag + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class Lifecycle : public test::World {
protected:
    Lifecycle() { g_events = &events; }
    // The destructor body runs before the members and the World base are destroyed, so a callback
    // fired during that teardown finds null and not a dead vector.
    ~Lifecycle() override { g_events = nullptr; }
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, before any frame. Start then comes once, in the same
// frame as the first Update, which is why two frames give one Start and two Updates.
TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(events, (Strings{"r.Awake", "r.OnEnable"}));
    StepFrames(2);
    EXPECT_EQ(events, (Strings{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(Lifecycle, OnlyOverriddenFrameCallbacksRunAndBothKindsRunEveryFrame) {
    struct LateOnly : Component {
        // Has no initial value, so it must be set before the first frame is stepped. AddComponent
        // itself does not run LateUpdate, which makes the assignment after it early enough.
        int* late;
        void LateUpdate() override { ++*late; }
    };
    // Overrides Update a second level down: the engine must find the most derived version, and
    // Recorder's own "r.Update" is replaced by "r.Deeper.Update".
    struct Deeper : Recorder {
        void Update() override { Note("Deeper.Update"); }
    };
    int late = 0;
    GameObject::Create("late")->AddComponent<LateOnly>()->late = &late;
    GameObject::Create("deep")->AddComponent<Deeper>();
    GameObject::Create("plain")->AddComponent<Component>();
    StepFrames(3);
    EXPECT_EQ(late, 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Deeper.Update"), 3);
    // The plain Component overrides nothing and has no frame callback to run, yet it is counted
    // with the other two.
    EXPECT_EQ(engine().componentCount(), 3u);
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child is not switched off itself. It is inactive through its parent alone, and that is
    // enough to hold back even Awake.
    auto* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>();
    StepFrames(1);
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(events, (Strings{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    events.clear();
    // Switching the parent off reaches the child as a single OnDisable. The frame stepped
    // afterwards adds no Update, and the object is not destroyed, so there is no OnDestroy.
    parent->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(events, (Strings{"r.OnDisable"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            // Set before creating, so the spawner makes one object however many frames are
            // stepped.
            done = true;
            GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    StepFrames(1);  // the spawner starts, updates and creates
    EXPECT_EQ(events, (Strings{"late.Awake", "late.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(events, (Strings{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    StepFrames(1);
    events.clear();
    Ref<GameObject> childRef(child);
    Destroy(parent);
    ASSERT_TRUE(childRef);  // still valid until the frame ends
    EXPECT_EQ(child->name(), "c");
    StepFrames(1);
    EXPECT_FALSE(childRef);
    // Children go before their parent, and each object gets its OnDisable directly followed by its
    // OnDestroy. A parent's OnDestroy therefore runs when its children have already had theirs.
    EXPECT_EQ(events, (Strings{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(engine().activeScene().FindRoot("p"), nullptr);
}

TEST_F(Lifecycle, DestroyedComponentAloneLeavesItsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    StepFrames(1);
    Destroy(r);
    StepFrames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(engine().activeScene().FindRoot("a"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyFollowsGameTime) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.45 s is short of the 0.5 s delay, and the next step brings the total to 0.55 s, past it.
    // The margins keep the test from depending on the exact frame in which the delay runs out.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

// Counts before it waits, so StartCoroutine alone brings the count to 1 and anything above 1
// proves that the routine was resumed. It has no end of its own and lives until something stops
// it.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST_F(Lifecycle, DestroyedObjectsRoutinesAndTimersNeverRunAgain) {
    auto* go = GameObject::Create("a");
    auto* host = go->AddComponent<Recorder>();
    int ticks = 0, timerCalls = 0, delayedCalls = 0;
    host->StartCoroutine(Forever(&ticks));
    host->InvokeRepeating([&] { ++timerCalls; }, 0, 0.1f);
    // Passing the object as the last argument ties the call to its life. It is due at 0.5 s but
    // the object is destroyed after about 0.2 s, so it must not run in the second that follows.
    DelayedCall(
        0.5f, [&] { ++delayedCalls; }, go);
    StepSeconds(0.2f);
    ASSERT_GT(ticks, 1);
    ASSERT_GT(timerCalls, 0);
    Destroy(go);
    StepFrames(1);
    // Read after the frame that carries out the destroy, because routines and timers may still run
    // during that frame.
    int ticksAtDeath = ticks, timerAtDeath = timerCalls;
    StepSeconds(1.0f);
    EXPECT_EQ(ticks, ticksAtDeath);
    EXPECT_EQ(timerCalls, timerAtDeath);
    EXPECT_EQ(delayedCalls, 0);
    EXPECT_EQ(engine().routines().liveCount(), 0u);
}

TEST_F(Lifecycle, DeactivationStopsRoutinesButNotTimers) {
    auto* go = GameObject::Create("a");
    auto* host = go->AddComponent<Recorder>();
    int ticks = 0, timerCalls = 0;
    host->StartCoroutine(Forever(&ticks));
    host->InvokeRepeating([&] { ++timerCalls; }, 0, 0.1f);
    StepSeconds(0.2f);
    go->SetActive(false);
    // Read straight after SetActive with no frame in between, so the later comparison also shows
    // that the routine stops at once and not at the frame's end.
    int ticksThen = ticks, timerThen = timerCalls;
    StepSeconds(0.5f);
    EXPECT_EQ(ticks, ticksThen);
    EXPECT_GT(timerCalls, timerThen);
    go->SetActive(true);
    StepSeconds(0.1f);
    EXPECT_EQ(ticks, ticksThen);  // a stopped routine stays stopped
}

TEST_F(Lifecycle, WeakHandlesAndSceneSwitch) {
    engine().RegisterScene("A", [](Scene&) { GameObject::Create("inA"); });
    engine().RegisterScene("B", [](Scene&) { GameObject::Create("inB"); });
    ASSERT_TRUE(engine().LoadScene("A"));
    // LoadScene has already run the scene's builder when it returns, so the root can be found
    // without stepping a frame.
    Ref<GameObject> inA(engine().activeScene().FindRoot("inA"));
    auto* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    struct Counter : Component {
        int* n;
        void Update() override { ++*n; }
    };
    int updatesInA = 0;
    // Added after the scene was built, so the count shows that objects of the outgoing scene still
    // update in the frame in which the switch is pending.
    inA->AddComponent<Counter>()->n = &updatesInA;
    auto op = engine().LoadSceneAsync("B");
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(inA);
    StepFrames(1);  // the old scene runs through this frame and is replaced at its end
    EXPECT_EQ(updatesInA, 1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(inA);
    EXPECT_EQ(engine().activeScene().name(), "B");
    EXPECT_NE(engine().Find("inB"), nullptr);
    EXPECT_NE(engine().Find("keeper"), nullptr);
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndNothingChanges) {
    engine().RegisterScene("A", [](Scene&) {});
    engine().LoadScene("A");
    auto op = engine().LoadSceneAsync("Nope");
    StepFrames(3);
    // A failed load leaves the operation unfinished for good, so code that waits on isDone alone
    // would wait forever.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine().activeScene().name(), "A");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Nope"));
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created first, so it updates before the recorder in every frame. Two recorded updates mean
    // that the exception did not cut short the rest of either frame.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "boom"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Update"), 2);
}

// A sleeping updater keeps its place: woken by an updater before it, it updates in the same frame, in
// its own place; woken by one after it, from the next frame on. Woken at a pass, it updates in that pass.
TEST_F(Lifecycle, ASleepingUpdaterWakesInItsOwnPlaceInTheFrameLoop) {
    struct Waker : Recorder {
        using Recorder::Recorder;
        Component* other = nullptr;
        // The frame number is raised before it is compared, so the first Update is frame 1 and -1
        // never matches.
        int wakeOnFrame = -1, frame = 0;
        void Update() override {
            Note("Update");
            if (++frame == wakeOnFrame) Engine::Current().WakeUpdates(other);
        }
    };
    struct Sleepy : Recorder {
        using Recorder::Recorder;
        unsigned long wakeIn = 0;  // passes; 0: until woken
        void Update() override {
            Note("Update");
            Engine& e = Engine::Current();
            // Goes back to sleep at the end of each update. The wake pass is absolute, counted
            // from the current one: with wakeIn 3, an update in pass 10 is followed by one in pass
            // 13.
            e.SleepUpdates(this, wakeIn ? e.updatePass() + wakeIn : 0);
        }
    };
    auto* first = GameObject::Create("a")->AddComponent<Waker>("a");
    auto* sleepy = GameObject::Create("b")->AddComponent<Sleepy>("b");
    auto* last = GameObject::Create("c")->AddComponent<Waker>("c");
    first->other = last->other = sleepy;
    first->wakeOnFrame = 2;
    last->wakeOnFrame = 3;
    StepFrames(4);
    // Keeps the first character of each update's tag, so the tags used here must be one letter
    // long.
    auto updates = [&] {
        Strings u;
        for (auto& e : events)
            if (e.find(".Update") != std::string::npos) u.push_back(e.substr(0, 1));
        return u;
    };
    // Frame 1 runs all three and b falls asleep. In frame 2 a wakes b ahead of its place, giving a
    // b c. In frame 3 c wakes b too late, giving a c, and b runs in frame 4.
    EXPECT_EQ(updates(), (Strings{"a", "b", "c", "a", "b", "c", "a", "c", "a", "b", "c"}));

    events.clear();
    sleepy->wakeIn = 3;
    first->wakeOnFrame = last->wakeOnFrame = -1;
    // Woken between frames, b runs in the first of the five passes, sleeps through the next two,
    // runs in the fourth and is asleep again in the fifth.
    Engine::Current().WakeUpdates(sleepy);
    StepFrames(5);
    EXPECT_EQ(updates(), (Strings{"a", "b", "c", "a", "c", "a", "c", "a", "b", "c", "a", "c"}));
}

}  // namespace
