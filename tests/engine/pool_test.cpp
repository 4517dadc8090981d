// A shape kept by its destroy (GameObject::KeepInPool) and taken again must be a new object to everything
// that can see it: what the old one was left with (state, handles, timers, tweens, routines, children
// added later) never reaches the new one. A shape that lost an object is not taken again.
#include <gtest/gtest.h>

#include <algorithm>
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
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Uses the object's name at the time of the event, so a renamed object reports under its new
    // name. The gameObject must still be reachable in OnDestroy for this to work.
    void Note(const char* what) {
        if (g_events) g_events->push_back(gameObject()->name() + "." + what);
    }
};

// Waits before it counts, so starting it adds no hit. Each later hit means one resumption.
Routine Tick(Probe* p) {
    for (;;) {
        co_await NextFrame();
        ++p->hits;
    }
}

// The pieces' shape: a root, a body below it, a picture below that, with a hidden mark beside the
// body. A probe on the root and one on the picture.
struct Piece {
    GameObject* root;
    GameObject* body;
    GameObject* picture;
    Probe* rootProbe;
    Probe* pictureProbe;
    // True when the shape came out of the pool, false when it was built here.
    bool taken;
};

// Takes a kept shape of this kind, or builds one when there is none. Both paths then meet at the
// same code, so the caller gets the same piece either way and can tell them apart by taken alone.
Piece MakePiece(int kind, GameObject* parent) {
    GameObject* root = GameObject::TakePooled(kind, parent);
    bool taken = root != nullptr;
    if (!root) {
        root = GameObject::CreateUI("piece", parent);
        root->transform.SetSizeDelta({80, 80});
        GameObject* body = GameObject::CreateUI("body", root);
        body->transform.SetSizeDelta({70, 70});
        body->transform.SetAnchoredPosition({0, 4});
        GameObject::CreateUI("picture", body)->transform.SetSizeDelta({60, 60});
        GameObject::CreateUI("mark", root)->SetActive(false);
        // Called once the children are in place, so they belong to the kept shape. The probes are
        // added after it, on every call, and are not part of it: a taken piece must come back
        // without them, or it would end up with two on an object.
        root->KeepInPool(kind);
    }
    // Finds the parts by position, which holds because body was created before mark. A taken shape
    // with another child in front would hand out the wrong object here.
    GameObject* body = root->GetChild(0);
    GameObject* picture = body->GetChild(0);
    Probe* rp = root->AddComponent<Probe>();
    Probe* pp = picture->AddComponent<Probe>();
    return {root, body, picture, rp, pp, taken};
}

class Pool : public test::World {
protected:
    Pool() { g_events = &events; }
    ~Pool() override { g_events = nullptr; }
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

struct Case {
    const char* name;
    std::function<void(Piece& old, GameObject* parent)> leave;
    // Whether the next MakePiece is expected to take this shape. False for the cases that remove
    // or reorder one of its original parts.
    bool kept = true;
    const char* alsoGoes = nullptr;  // an object added later, which must be destroyed with the old one
    bool pictureStays = false;       // the picture was moved out before the destroy
};

TEST_F(Pool, ATakenShapeIsANewObjectAndABrokenOneIsNotTaken) {
    // A fresh kind has nothing kept, so the first piece is built. Each later case also starts with
    // an empty pool: its second piece takes the kept shape and then goes with the parent, which
    // does not keep it.
    const int kind = GameObject::NewPoolKind();
    const Case cases[] = {
        {"nothing left", [](Piece&, GameObject*) {}},
        {"changed state",
         [](Piece& old, GameObject*) {
             old.root->SetName("renamed");
             old.root->tag = "tagged";
             old.root->layer = 3;
             old.root->transform.SetLocalPosition({40, 50, 0});
             old.body->transform.SetLocalEulerAngles({0, 0, 30});
             old.body->transform.SetAnchorMin({0, 0});
             old.body->transform.SetPivot({0, 1});
             old.picture->transform.SetSizeDelta({10, 10});
             old.root->GetChild(1)->SetActive(true);
             old.picture->SetActive(false);
             old.rootProbe->hits = 5;
             DOScale(old.root, 3.0f, 0.01f);
         }},
        {"inactive", [](Piece& old, GameObject*) { old.root->SetActive(false); }},
        {"timers, a routine and tweens",
         [](Piece& old, GameObject*) {
             Probe* p = old.pictureProbe;
             // A timer that leaked would add 100 a call and a routine 1 a frame, so the size of a
             // wrong total tells which of the two got through.
             p->InvokeRepeating([p] { p->hits += 100; }, 0.1f, 0.1f);
             old.rootProbe->StartCoroutine(Tick(old.rootProbe));
             DOLocalMove(&old.body->transform, {500, 0, 0}, 1);
             // Due well after the old root is destroyed. If it were still tied to the reused
             // picture, it would delete that picture during the long step at the end of the case.
             Destroy(old.picture, 0.5f);
         }},
        {"a light added below the picture",
         [](Piece& old, GameObject*) {
             GameObject::CreateUI("glow", old.picture);
             GameObject::CreateUI("light", old.picture)->AddComponent<Probe>();
             // Index 1 is the light, as glow was added before it. Added children are thus also
             // reordered among themselves, and both must be gone from the picture afterwards.
             old.picture->transform.GetChild(1)->SetAsFirstSibling();
         },
         true, "light"},
        {"a child added first under the root",
         [](Piece& old, GameObject*) {
             // Moves the original children from places 0 and 1 to 1 and 2. The shape is still
             // expected to be kept, since their order among themselves has not changed once the
             // extra child is gone.
             GameObject::CreateUI("extra", old.root)->transform.SetAsFirstSibling();
         }},
        {"its body destroyed", [](Piece& old, GameObject*) { Destroy(old.body); }, false},
        {"its picture moved away", [](Piece& old, GameObject*) { old.picture->SetParent(nullptr); }, false,
         nullptr, true},
        {"its children swapped", [](Piece& old, GameObject*) { old.body->transform.SetAsLastSibling(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::CreateUI("parent");
        // The siblings on both sides put the old piece in the middle, at index 1. The new one must
        // appear at index 2, so a piece that kept its old place would be noticed.
        GameObject::CreateUI("first", parent);
        Piece old = MakePiece(kind, parent);
        GameObject::CreateUI("last", parent);
        StepFrames(2);
        // Handles are taken while everything is alive: a case may destroy a part of the piece.
        Ref<GameObject> oldRoot(old.root), oldBody(old.body), oldPicture(old.picture);
        Ref<Probe> oldProbe(old.rootProbe);
        c.leave(old, parent);
        StepFrames(3);
        // Stays empty when the case has destroyed the body. Otherwise it is scheduled just before
        // the destroy, so it is still pending when its owner goes.
        TimerHandle oldTimer;
        if (oldBody)
            oldTimer = engine().timers().Schedule(
                0.5f, [] {}, old.body);
        events.clear();
        Destroy(old.root);
        StepFrames(1);
        EXPECT_FALSE(oldRoot || oldBody || oldProbe) << "a handle to the old object reads as alive";
        // Checked apart from the other handles, because a picture moved out of the piece
        // beforehand is no longer below the root and must outlive it.
        EXPECT_EQ(bool(oldPicture), c.pictureStays);
        if (c.alsoGoes) {
            EXPECT_NE(std::find(events.begin(), events.end(), std::string(c.alsoGoes) + ".OnDestroy"),
                      events.end())
                << "what was added below the old one was not destroyed with it";
        }
        events.clear();

        Piece fresh = MakePiece(kind, parent);
        fresh.root->transform.SetLocalPosition({7, 0, 0});
        EXPECT_EQ(fresh.taken, c.kept);
        // KillTweens returns how many tweens it ended, so zero means that none is attached to the
        // new piece.
        EXPECT_EQ(KillTweens(fresh.root) + KillTweens(fresh.body), 0) << "a tween of the old object counts";
        EXPECT_FALSE(engine().timers().IsPending(oldTimer, fresh.body));
        EXPECT_EQ(engine().routines().liveCount(), 0u);
        ASSERT_EQ(parent->childCount(), 3);
        EXPECT_EQ(parent->GetChild(2), fresh.root) << "a new object goes last under its parent";
        EXPECT_EQ(fresh.root->name(), "piece");
        EXPECT_EQ(fresh.root->tag, "");
        EXPECT_EQ(fresh.root->layer, 0);
        EXPECT_TRUE(fresh.root->activeInHierarchy());
        EXPECT_TRUE(fresh.picture->activeInHierarchy());
        ASSERT_EQ(fresh.root->childCount(), 2);
        EXPECT_EQ(fresh.root->GetChild(1)->name(), "mark");
        EXPECT_FALSE(fresh.root->GetChild(1)->activeSelf());
        EXPECT_EQ(fresh.body->childCount(), 1);
        EXPECT_EQ(fresh.picture->childCount(), 0) << "a child added to the old one is still there";
        EXPECT_EQ(fresh.root->transform.lossyScale(), Vec3(1, 1, 1));
        EXPECT_EQ(fresh.body->transform.worldRotationZ(), 0.0f);
        EXPECT_EQ(fresh.body->transform.anchorMin, Vec2(0.5f, 0.5f));
        EXPECT_EQ(fresh.body->transform.pivot, Vec2(0.5f, 0.5f));
        EXPECT_EQ(fresh.body->transform.anchoredPosition(), Vec2(0, 4));
        EXPECT_EQ(fresh.picture->transform.sizeDelta, Vec2(60, 60));
        // Adds up the whole chain: 7 from the root, 4 from the body's offset and nothing from the
        // picture. A scale or rotation left on the root or the body would show up here too.
        EXPECT_EQ(fresh.picture->transform.position(), Vec3(7, 4, 0));
        EXPECT_EQ(fresh.root->components().size(), 1u);
        EXPECT_EQ(fresh.picture->components().size(), 1u);

        StepSeconds(1.5f);  // long enough for anything the old one left to come due
        EXPECT_TRUE(Ref<GameObject>(fresh.picture)) << "the old object's delayed destroy took the new one";
        EXPECT_EQ(fresh.rootProbe->hits + fresh.pictureProbe->hits, 0) << "a timer or routine reached it";
        EXPECT_EQ(fresh.body->transform.anchoredPosition(), Vec2(0, 4)) << "a tween of the old one moved it";
        // Each AddComponent wakes its probe at once, so the root's pair comes before the
        // picture's. The two starts follow together in the next frame, in the order the probes
        // were added.
        EXPECT_EQ(events, (Strings{"piece.Awake", "piece.OnEnable", "picture.Awake", "picture.OnEnable",
                                   "piece.Start", "picture.Start"}));
        Destroy(parent);
        StepFrames(1);
    }
}

// A kept root that goes with its parent, or whose components go before it, is deleted as before: only
// a destroy of the root itself keeps it.
TEST_F(Pool, OnlyTheRootsOwnDestroyKeepsIt) {
    const int kind = GameObject::NewPoolKind();
    GameObject* parent = GameObject::CreateUI("parent");
    // Leaves the piece as a child and destroys the parent, so its root goes without a destroy of
    // its own. The next request for the same kind must then build a new one.
    MakePiece(kind, parent);
    Destroy(parent);
    StepFrames(1);
    EXPECT_FALSE(MakePiece(kind, nullptr).taken);
    EXPECT_FALSE(MakePiece(GameObject::NewPoolKind(), nullptr).taken);
}

}  // namespace
