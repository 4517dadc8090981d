// A new object often takes the block of one destroyed just before (pieces and bursts come and go by
// the dozen a move, and their blocks are kept for the next object of their size). Whatever the old
// one left behind, a weak handle, a timer, a tween, a routine, a pending start, must not reach the
// new one, and the new one must look like any other new object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "support/World.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

struct Probe : Component {
    int hits = 0;
    bool flagged = false;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        if (g_events) g_events->push_back(gameObject()->name() + "." + what);
    }
};

Routine Tick(Probe* p) {
    for (;;) {
        co_await NextFrame();
        ++p->hits;
    }
}

class Reuse : public test::World {
protected:
    Reuse() { g_events = &events; }
    ~Reuse() override { g_events = nullptr; }
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

// Each case leaves something on the old object (a timer, a tween, a routine, a changed state) and
// destroys it: in the frame's update, or after the tweens have run (from a timer), or not at all
// before the new one is made in the same frame.
struct Case {
    const char* name;
    std::function<void(GameObject* old, Probe* p)> leave;
    enum When { InUpdate, AfterTweens, SameFrame } when = InUpdate;
};

TEST_F(Reuse, WhatTheOldObjectLeftNeverReachesTheNewOne) {
    const Case cases[] = {
        {"nothing left", [](GameObject*, Probe*) {}},
        {"changed state",
         [](GameObject* old, Probe* p) {
             p->hits = 5;
             p->flagged = true;
             old->SetName("renamed");
             old->tag = "tagged";
             old->layer = 3;
             old->transform.SetLocalPosition({40, 50, 0});
             // Scaled the way the board does it: by a tween, run to its end.
             DOScale(old, 3.0f, 0.01f);
         }},
        {"inactive", [](GameObject* old, Probe*) { old->SetActive(false); }},
        {"disabled component", [](GameObject*, Probe* p) { p->SetEnabled(false); }},
        {"a timer", [](GameObject*, Probe* p) { p->Invoke([p] { p->hits += 100; }, 0.5f); }},
        {"a repeating timer",
         [](GameObject*, Probe* p) { p->InvokeRepeating([p] { p->hits += 100; }, 0.1f, 0.1f); }},
        {"a delayed destroy of its own", [](GameObject* old, Probe*) { Destroy(old, 0.5f); }},
        {"a routine", [](GameObject*, Probe* p) { p->StartCoroutine(Tick(p)); }},
        {"a tween",
         [](GameObject* old, Probe*) {
             DOLocalMove(&old->transform, {500, 0, 0}, 1);
         }},
        {"a tween, destroyed after the tweens ran",
         [](GameObject* old, Probe*) {
             DOLocalMove(&old->transform, {500, 0, 0}, 1);
         },
         Case::AfterTweens},
        {"a timer, destroyed and made again in one frame",
         [](GameObject*, Probe* p) { p->Invoke([p] { p->hits += 100; }, 0.5f); }, Case::SameFrame},
        {"a tween, destroyed and made again in one frame",
         [](GameObject* old, Probe*) {
             DOLocalMove(&old->transform, {500, 0, 0}, 1);
         },
         Case::SameFrame},
    };
    int sameBlock = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::CreateUI("parent");
        GameObject::CreateUI("first", parent);
        GameObject* old = GameObject::CreateUI("piece", parent);
        GameObject::CreateUI("last", parent);
        Probe* oldProbe = old->AddComponent<Probe>();
        StepFrames(2);  // started and running
        c.leave(old, oldProbe);
        StepFrames(3);
        Ref<GameObject> oldRef(old);
        Ref<Probe> oldProbeRef(oldProbe);
        TimerHandle oldTimer = engine().timers().Schedule(
            0.5f, [] {}, old);

        if (c.when == Case::AfterTweens)
            engine().timers().Schedule(0, [old] { Destroy(old); });  // timers run after the tweens
        else
            Destroy(old);
        if (c.when != Case::SameFrame) StepFrames(1);
        events.clear();
        GameObject* fresh = GameObject::CreateUI("piece", parent);
        Probe* probe = fresh->AddComponent<Probe>();
        fresh->transform.SetLocalPosition({7, 0, 0});
        if (static_cast<Object*>(fresh) == static_cast<Object*>(old)) ++sameBlock;
        EXPECT_EQ(KillTweens(fresh), 0) << "a tween of the old object counts as the new one's";
        if (c.when == Case::SameFrame) StepFrames(1);

        EXPECT_FALSE(oldRef) << "a handle to the old object reads as alive";
        EXPECT_FALSE(oldProbeRef);
        EXPECT_TRUE(Ref<GameObject>(fresh));
        EXPECT_FALSE(engine().timers().IsPending(oldTimer)) << "the old object's timers were not cancelled";
        EXPECT_FALSE(engine().timers().IsPending(oldTimer, fresh));
        EXPECT_EQ(engine().routines().liveCount(), 0u) << "the old object's routines were not stopped";
        ASSERT_EQ(parent->childCount(), 3);
        EXPECT_EQ(parent->GetChild(2), fresh) << "a new object goes last under its parent";
        EXPECT_EQ(fresh->name(), "piece");
        EXPECT_EQ(fresh->tag, "");
        EXPECT_EQ(fresh->layer, 0);
        EXPECT_TRUE(fresh->activeSelf());
        EXPECT_TRUE(fresh->activeInHierarchy());
        EXPECT_FALSE(fresh->inDestroyedSubtree());
        EXPECT_TRUE(probe->enabled());
        EXPECT_EQ(probe->hits, 0);
        EXPECT_FALSE(probe->flagged);
        EXPECT_EQ(fresh->transform.lossyScale(), Vec3(1, 1, 1));
        EXPECT_EQ(fresh->transform.worldRotationZ(), 0.0f);
        EXPECT_EQ(fresh->components().size(), 1u);

        StepSeconds(1.5f);  // long enough for anything the old one left to come due
        EXPECT_TRUE(Ref<GameObject>(fresh)) << "the old object's delayed destroy took the new one";
        EXPECT_EQ(probe->hits, 0) << "a timer or routine of the old object ran on the new one";
        EXPECT_EQ(fresh->transform.localPosition(), Vec3(7, 0, 0))
            << "a tween of the old object moved the new one";
        // Made in the old one's last frame: it starts in the next, which ends with the old one gone.
        Strings expected = {"piece.Awake", "piece.OnEnable", "piece.Start"};
        if (c.when == Case::SameFrame) expected.push_back("piece.OnDestroy");
        EXPECT_EQ(events, expected) << "the new object's lifecycle is a new object's";
        Destroy(parent);
        StepFrames(1);
    }
#ifndef __SANITIZE_ADDRESS__
    EXPECT_GT(sameBlock, 0) << "no case had the new object in the old one's block: the table tests nothing";
#endif
}

// A component made and destroyed before its Start leaves a queued start behind; a new one in its
// block, made before the next frame's starts, starts once.
TEST_F(Reuse, AStartQueuedForTheOldComponentIsNotTheNewOnes) {
    GameObject* old = GameObject::Create("piece");
    old->AddComponent<Probe>();
    Destroy(old);
    StepFrames(1);
    events.clear();
    Probe* probe = nullptr;
    // Input dispatch comes before the starts.
    int hook = engine().AddPreUpdateHook([&] {
        if (!probe) probe = GameObject::Create("piece")->AddComponent<Probe>();
    });
    StepFrames(3);
    engine().RemovePreUpdateHook(hook);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(events, (Strings{"piece.Awake", "piece.OnEnable", "piece.Start"}));
}

}  // namespace
