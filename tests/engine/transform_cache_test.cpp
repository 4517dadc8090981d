// A transform keeps its rect size, anchor reference and matrices between changes. After each kind of
// change, every answer of every object must have the same bits as a twin tree built afresh from the
// same fields, whose transforms have never kept anything: a value kept too long shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/World.h"

using namespace engine;

namespace {

// Holds the tree under test and finds its objects by name, so a change can name its target
// wherever earlier changes have moved it. Twins are not recorded here, so they are never warmed or
// changed.
class TransformCacheTest : public test::World {
protected:
    GameObject* Make(const char* name, GameObject* parent, bool ui) {
        GameObject* g = ui ? GameObject::CreateUI(name, parent) : GameObject::Create(name, parent);
        objects.push_back(g);
        return g;
    }
    // The first match wins, so the names in one test must differ. An unknown name fails the test
    // but still returns the first object, to let the change finish; that needs at least one
    // recorded object.
    Transform& T(const char* name) {
        for (GameObject* g : objects)
            if (g->name() == name) return g->transform;
        ADD_FAILURE() << "no object " << name;
        return objects.front()->transform;
    }
    std::vector<GameObject*> objects;
};

// Flattens nine vectors and one angle into 28 floats and returns their bit patterns. Comparing
// bits is stricter than comparing floats: 0.0 and -0.0 count as different, and so does a change in
// the last digit, while a NaN equals the same NaN.
std::vector<uint32_t> Answers(const Transform& t) {
    std::vector<float> f;
    auto add = [&f](Vec3 v) { f.insert(f.end(), {v.x, v.y, v.z}); };
    add(t.position());
    add(t.localPosition());
    add(t.rectSize());
    add(t.rectMin());
    add(t.rectMax());
    add(t.anchoredPosition());
    add(t.lossyScale());
    f.push_back(t.worldRotationZ());
    add(t.TransformPoint({3, -7, 1}));
    add(t.InverseTransformPoint({11, 5, 2}));
    std::vector<uint32_t> bits;
    for (float x : f) bits.push_back(std::bit_cast<uint32_t>(x));
    return bits;
}

// Asks for every answer and drops the result, so that each transform in the subtree has something
// kept when the change comes. Without this the values would be worked out afresh afterwards, and a
// stale one could not show.
void Warm(GameObject* g) {
    Answers(g->transform);
    for (int i = 0; i < g->childCount(); ++i) Warm(g->GetChild(i));
}

// A copy of g's subtree made from the fields alone.
GameObject* Twin(GameObject* g, GameObject* parent) {
    const Transform& s = g->transform;
    GameObject* c =
        s.isRect ? GameObject::CreateUI(g->name(), parent) : GameObject::Create(g->name(), parent);
    Transform& t = c->transform;
    // Anchors, pivot and size go in before the position, because the local position of a rect
    // depends on them.
    t.SetAnchorMin(s.anchorMin);
    t.SetAnchorMax(s.anchorMax);
    t.SetPivot(s.pivot);
    t.SetSizeDelta(s.sizeDelta);
    t.SetLocalScale(s.localScale);
    t.SetLocalEulerAngles(s.localEulerAngles);
    t.SetLocalPosition(s.localPosition());                      // z
    if (s.isRect) t.SetAnchoredPosition(s.anchoredPosition());  // x and y exactly as stored
    // Children follow once this object's own fields are set, since a rect child is laid out from
    // its parent's size. Going by index also keeps the sibling order, which ExpectSameAnswers
    // relies on to pair the objects.
    for (int i = 0; i < g->childCount(); ++i) Twin(g->GetChild(i), c);
    return c;
}

// Walks both trees in step, pairing children by index. A differing child count ends only the call
// for that object, because the pairs below it would be meaningless; its siblings are still
// compared.
void ExpectSameAnswers(GameObject* g, GameObject* twin) {
    EXPECT_EQ(Answers(g->transform), Answers(twin->transform)) << g->Path();
    ASSERT_EQ(g->childCount(), twin->childCount()) << g->Path();
    for (int i = 0; i < g->childCount(); ++i) ExpectSameAnswers(g->GetChild(i), twin->GetChild(i));
}

TEST_F(TransformCacheTest, KeptAnswersMatchAFreshTreeAfterEveryKindOfChange) {
    GameObject* root = Make("root", nullptr, true);
    root->transform.SetSizeDelta({720, 1280});
    root->transform.SetLocalScale({0.5f, 0.5f, 1});
    GameObject* panel = Make("panel", root, true);
    panel->transform.SetAnchorMin({0.1f, 0.2f});
    panel->transform.SetAnchorMax({0.9f, 0.8f});
    panel->transform.SetPivot({0.3f, 0.7f});
    // The size is added to the span of the anchors: 0.8 * 720 - 20 = 556 wide and 0.6 * 1280 + 10
    // = 778 high. A change to the root's size therefore reaches panel and what hangs below it.
    panel->transform.SetSizeDelta({-20, 10});
    panel->transform.SetLocalEulerAngles({0, 0, 15});
    panel->transform.SetLocalScale({1.5f, 0.8f, 1});
    GameObject* item = Make("item", panel, true);
    item->transform.SetAnchorMin({0, 1});
    item->transform.SetAnchorMax({0, 1});
    item->transform.SetPivot({0, 1});
    item->transform.SetSizeDelta({50, 60});
    item->transform.SetAnchoredPosition({10, -20});
    Make("icon", item, true)->transform.SetSizeDelta({20, 20});
    // A plain object between two rects, so the tree has both kinds of parent and child.
    GameObject* sprite = Make("sprite", panel, false);
    sprite->transform.SetLocalPosition({5, 6, 1});
    sprite->transform.SetLocalScale({2, 2, 2});
    Make("glow", sprite, true)->transform.SetAnchoredPosition({-3, 4});
    Make("side", root, true)->transform.SetAnchoredPosition({100, 0});
    GameObject* other = Make("other", nullptr, false);
    other->transform.SetPosition({30, 40});
    other->transform.SetLocalEulerAngles({0, 0, -30});

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in this order on one tree that is never reset, so each starts from what the
    // earlier ones left. Moving or removing an entry can change what a later one tests.
    const std::vector<Change> changes = {
        {"size of a parent",
         [&] {
             T("panel").SetSizeDelta({-40, 30});
         }},
        {"size of the root along one axis", [&] { T("root").SetSizeWithCurrentAnchors(0, 800); }},
        {"anchors",
         [&] {
             T("item").SetAnchorMin({0.2f, 0.9f});
             T("item").SetAnchorMax({0.4f, 1});
         }},
        {"anchors of a parent",
         [&] {
             T("panel").SetAnchorMax({1, 0.9f});
         }},
        {"pivot of a parent",
         [&] {
             T("panel").SetPivot({0.6f, 0.2f});
         }},
        {"pivot of a leaf",
         [&] {
             T("icon").SetPivot({0, 0});
         }},
        {"size of a leaf",
         [&] {
             T("icon").SetSizeDelta({33, 12});
         }},
        {"scale of an ancestor",
         [&] {
             T("root").SetLocalScale({0.75f, 0.5f, 2});
         }},
        {"rotation of a parent",
         [&] {
             T("panel").SetLocalEulerAngles({0, 0, -40});
         }},
        {"anchored position",
         [&] {
             T("item").SetAnchoredPosition({-15, 7});
         }},
        {"a parent moved twice, a child read in between",
         [&] {
             T("item").SetAnchoredPosition({4, 5});
             // This read makes icon keep a position built on item's first move, which the second
             // move must discard again. Without it, only the values kept before the whole change
             // would be at stake.
             T("icon").position();
             T("item").SetAnchoredPosition({6, -8});
         }},
        {"local position of a parent",
         [&] {
             T("panel").SetLocalPosition({12, -9, 3});
         }},
        {"world position",
         [&] {
             T("sprite").SetPosition({100, 200, 0});
         }},
        {"world position under a turned parent",
         [&] {
             T("icon").SetPosition({-50, 60, 1});
         }},
        {"new parent, world position kept", [&] { T("item").SetParent(&T("other"), true); }},
        {"new parent, local values kept", [&] { T("sprite").SetParent(&T("side"), false); }},
        {"a rect under a plain object", [&] { T("glow").SetParent(&T("item"), true); }},
        {"to the root", [&] { T("panel").SetParent(nullptr); }},
        {"back under a rect parent", [&] { T("panel").SetParent(&T("root"), false); }},
        {"sibling moves",
         [&] {
             T("side").SetAsFirstSibling();
             T("panel").SetSiblingIndex(0);
             T("side").SetAsLastSibling();
         }},
        {"a new child, then its parent's size",
         [&] {
             // late joins after the warming and has nothing kept yet, while icon above it does.
             // Its anchor ties it to icon's size, which changes on the next line.
             Make("late", T("icon").gameObject(), true)->transform.SetAnchorMax({1, 1});
             T("icon").SetSizeDelta({70, 80});
         }},
        {"rotation of a root above known grandchildren",
         [&] {
             // By now item hangs under other, with icon and glow below it, so the turn must reach
             // objects more than one level down.
             T("other").SetLocalEulerAngles({0, 0, 60});
         }},
        {"scale of a parent with its children known",
         [&] {
             T("item").SetLocalScale({1.25f, 1.25f, 1});
         }},
        {"a sibling goes",
         [&] {
             GameObject* side = T("side").gameObject();
             // The list must lose these pointers before the objects go, since T and the loops
             // below read every entry. By now sprite sits under side and goes with it, while glow
             // has moved under item and stays.
             std::erase_if(objects, [side](GameObject* g) {
                 for (GameObject* a = g; a; a = a->parent())
                     if (a == side) return true;
                 return false;
             });
             Destroy(side);
             StepFrames(1);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Roots are looked for again on each round because the changes move objects in and out of
        // the top level. Warm and Twin reach the rest from there.
        for (GameObject* g : objects)
            if (!g->parent()) Warm(g);
        c.apply();
        for (GameObject* g : std::vector<GameObject*>(objects)) {
            if (g->parent()) continue;
            // Built only after the change, so the twin cannot have kept anything from before it.
            GameObject* twin = Twin(g, nullptr);
            ExpectSameAnswers(g, twin);
            Destroy(twin);
        }
    }
}

}  // namespace
