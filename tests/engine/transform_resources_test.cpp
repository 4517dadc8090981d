/*
 * Checks how objects are placed, arranged and looked up in a tree, and how text, templates and
 * bundles are found by name. The transform tests build small trees and compare positions with
 * values worked out by hand. The resource tests write real files into the test's own data folder
 * and point the shared resource root at it. That root, the templates and the bundles outlive a
 * single test, so the fixture puts them back or drops them at the end. The search for the root is
 * tested without a world, as a table of cases over temporary folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "support/World.h"

using namespace engine;

namespace {

class TransformTest : public test::World {};

// Allows a thousandth on each axis, because turning a point goes through sines and cosines that
// are not exact in floats.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(TransformTest, WorldPositionThroughScaledRotatedParents) {
    auto* root = GameObject::Create("root");
    root->transform.SetLocalPosition({100, 50});
    root->transform.SetLocalScale({2, 2, 1});
    root->transform.SetLocalEulerAngles({0, 0, 90});
    auto* child = GameObject::Create("child", root);
    child->transform.SetLocalPosition({10, 0});
    // Scale comes first, then the turn, then the parent's position: (10, 0) becomes (20, 0), then
    // (0, 20), then (100, 70).
    ExpectNear(child->transform.position(), {100, 70});
    // Setting a world position has to undo the parent's move, turn and scale: the local value
    // becomes (-25, 50), which the parent maps back to (0, 0).
    child->transform.SetPosition({0, 0});
    ExpectNear(child->transform.position(), {0, 0});
    // Reparenting keeps the world position by default.
    auto* other = GameObject::Create("other");
    other->transform.SetLocalPosition({-30, 5});
    child->SetParent(other);
    ExpectNear(child->transform.position(), {0, 0});
    // other has no turn or scale, so the local position is just the difference: 0 - (-30) = 30 and
    // 0 - 5 = -5.
    ExpectNear(child->transform.localPosition(), {30, -5});
}

TEST_F(TransformTest, AnchoredChildFollowsItsParentsSize) {
    auto* panel = GameObject::CreateUI("panel");
    panel->transform.SetSizeDelta({720, 1280});
    auto* corner = GameObject::CreateUI("corner", panel);
    corner->transform.SetAnchorMin({0, 1});  // top left
    corner->transform.SetAnchorMax({0, 1});
    corner->transform.SetPivot({0, 1});
    corner->transform.SetAnchoredPosition({10, -20});
    // Measured from the panel's centre, the top left anchor is at (-360, 640); adding the anchored
    // position (10, -20) gives (-350, 620).
    ExpectNear(corner->transform.localPosition(), {-350, 620});
    panel->transform.SetSizeDelta({1000, 1000});
    // The anchor is now at (-500, 500), so the local position moves although no field of corner
    // was touched. The anchored position is the stored value and stays exactly the same.
    ExpectNear(corner->transform.localPosition(), {-490, 480});
    EXPECT_EQ(corner->transform.anchoredPosition(), (Vec2{10, -20}));

    auto* stretch = GameObject::CreateUI("stretch", panel);
    stretch->transform.SetAnchorMin({0, 0});
    stretch->transform.SetAnchorMax({1, 1});
    stretch->transform.SetSizeDelta({-40, -40});
    // With anchors at opposite corners the size is a difference from the parent's: 1000 - 40 = 960
    // on both axes.
    EXPECT_EQ(stretch->transform.rectSize(), (Vec2{960, 960}));
}

TEST_F(TransformTest, FindSiblingsAndComponentsInChildren) {
    struct Mark : Component {};
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a);
    auto* c = GameObject::Create("c", b);
    auto* d = GameObject::Create("d", a);
    EXPECT_EQ(a->Find("b/c"), c);
    EXPECT_EQ(a->Find("b/x"), nullptr);
    // A search from the engine starts with the name of a root, while one from an object starts
    // with its children.
    EXPECT_EQ(engine().Find("a/d"), d);
    d->transform.SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), d);
    c->AddComponent<Mark>();
    EXPECT_NE(a->GetComponentInChildren<Mark>(), nullptr);
    b->SetActive(false);
    // c itself was never switched off; its inactive parent is enough to hide it, unless the caller
    // asks for inactive objects too.
    EXPECT_EQ(a->GetComponentInChildren<Mark>(), nullptr);
    EXPECT_NE(a->GetComponentInChildren<Mark>(true), nullptr);
    // A parent can never go under its own child.
    a->SetParent(c);
    // The move is refused with a logged error and the tree stays as it was, since c is below a and
    // a loop would have no root.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "descendant"));
}

namespace lookup {
struct Shape : Component {};
struct Round : Shape {};
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
// Tagged is no Component and comes as the second base, so a pointer to it differs from a pointer
// to the Badge itself.
struct Badge : Component, Tagged {};
}  // namespace lookup

// Lookups by type see through base classes and second bases, the same on the first ask and every
// later one, and never return a component that is being destroyed.
TEST_F(TransformTest, ComponentLookupsByTypeStayRightWhenAskedAgain) {
    using namespace lookup;
    auto* round = GameObject::Create("round");
    auto* r = round->AddComponent<Round>();
    auto* badged = GameObject::Create("badged");
    auto* b = badged->AddComponent<Badge>();
    auto* s = badged->AddComponent<Shape>();
    // The second pass repeats every question, so an answer remembered from the first must still be
    // right, misses included.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(round->GetComponent<Shape>(), r);
        EXPECT_EQ(round->GetComponent<Round>(), r);
        EXPECT_EQ(round->GetComponent<Badge>(), nullptr);
        EXPECT_EQ(round->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(badged->GetComponent<Round>(), nullptr);
        EXPECT_EQ(badged->GetComponent<Shape>(), s);
        // The cast gives the address of the Tagged part inside the Badge. A lookup that returned
        // the component's own address would fail here, before tag is read through it.
        ASSERT_EQ(badged->GetComponent<Tagged>(), static_cast<Tagged*>(b));
        EXPECT_EQ(badged->GetComponent<Tagged>()->tag, 7);
        EXPECT_EQ(badged->GetComponents<Component>().size(), 2u);
    }
    // No frame is run after this: the lookups must pass over the component as soon as its
    // destruction is asked for.
    Destroy(s);
    EXPECT_EQ(badged->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(badged->GetComponent<Component>(), b);
}

class ResourcesTest : public test::World {
protected:
    // The old root is saved before it is replaced, and the base class is already built, so
    // dataDir() can be used.
    ResourcesTest() : oldRoot(Resources::Root()) { Resources::SetRoot(dataDir()); }
    ~ResourcesTest() override {
        Resources::SetRoot(oldRoot);
        Resources::ClearTemplates();
        AssetBundles::Forget("effect");
    }
    // The folders are made first because a file stream does not create them. The stream is a
    // temporary, so the file is closed and complete when this returns.
    void Write(const std::string& rel, const std::string& text) {
        auto p = std::filesystem::path(dataDir()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string oldRoot;
};

TEST_F(ResourcesTest, TextByPathWithOrWithoutExtension) {
    Write("Configs/GameConfig.json", "{\"a\":1}");
    Write("maps/map3.txt", "level three");
    EXPECT_EQ(Resources::LoadText("Configs/GameConfig").value_or(""), "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("maps/map3").value_or(""), "level three");
    // A missing text gives an empty result and an error naming the path; it does not throw.
    EXPECT_FALSE(Resources::LoadText("maps/map4"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "maps/map4"));
    EXPECT_FALSE(Resources::LoadText("../secret"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
}

TEST_F(ResourcesTest, TemplatesAndBundlesAreFoundByExactName) {
    Resources::RegisterTemplate("UI/layer/Test", [](GameObject* parent) {
        auto* g = GameObject::CreateUI("Test", parent);
        GameObject::CreateUI("bg", g);
        return g;
    });
    auto* root = GameObject::CreateUI("Canvas");
    GameObject* made = Resources::Instantiate("UI/layer/Test", root);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), root);
    EXPECT_NE(made->Find("bg"), nullptr);
    EXPECT_EQ(Resources::Instantiate("UI/layer/Missing"), nullptr);

    AssetBundles::Define("effect", [](AssetBundle& b) {
        b.AddTemplate("boom", [](GameObject* p) { return GameObject::Create("boom", p); });
    });
    auto first = AssetBundles::Load("effect");
    auto again = AssetBundles::Load("effect");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    // Loading twice shares one bundle and counts as one opening.
    EXPECT_EQ(AssetBundles::OpenCount("effect"), 1);
    EXPECT_NE(first->Instantiate("boom"), nullptr);
    // Names are compared as they are, not resolved like paths, and case matters, as the load of
    // "Effect" shows.
    EXPECT_EQ(first->Instantiate("../boom"), nullptr);
    EXPECT_EQ(AssetBundles::Load("Effect"), nullptr);

    // A spawner asks again on every move: each missing name is logged once.
    for (int i = 0; i < 3; ++i) {
        // Two missing names take turns, so remembering only the latest one would log all six
        // requests instead of two.
        EXPECT_EQ(first->Instantiate("flash"), nullptr);
        EXPECT_EQ(first->Instantiate("spark"), nullptr);
    }
    for (const char* name : {"flash", "spark"}) {
        int lines = 0;
        for (auto& l : log().Lines())
            lines += l.text == "AssetBundle effect: no asset '" + std::string(name) + "'";
        EXPECT_EQ(lines, 1) << name;
    }
}

// The root is searched in a fixed order; a folder given on the command line that cannot be used is an
// error, never a quiet step to the next place.
TEST(ResourceRoot, SearchOrder) {
    test::TempDir dir;
    const std::string given = dir.File("mine"), exe = dir.File("bin"), tree = dir.File("tree/data");
    std::filesystem::create_directories(given);
    std::filesystem::create_directories(exe + "/data");
    std::filesystem::create_directories(tree);
    const std::string fileBin = dir.File("filebin"), bareBin = dir.File("bare");
    std::filesystem::create_directories(fileBin);
    // A plain file called data must not pass for the folder.
    std::ofstream(fileBin + "/data") << "not a folder";
    std::filesystem::create_directories(bareBin);

    struct Case {
        std::string given, exe, tree;
        std::string folder, how;  // folder empty: an error
    };
    // A given folder that is missing ends the search, even though the other two places would do.
    // With none given, the data folder beside the executable is tried, then the source tree. A
    // trailing slash is dropped from the result, and the last row, where no place exists, is an
    // error as well.
    const Case cases[] = {
        {given, exe, tree, given, "--data-root"}, {given + "/", exe, tree, given, "--data-root"},
        {dir.File("missing"), exe, tree, "", ""}, {"", exe, tree, exe + "/data", "next to the executable"},
        {"", fileBin, tree, tree, "source tree"}, {"", bareBin, tree, tree, "source tree"},
        {"", "", tree, tree, "source tree"},      {"", bareBin, dir.File("gone/data"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("given '" + c.given + "', executable in '" + c.exe + "', tree '" + c.tree + "'");
        Resources::RootChoice r = Resources::ChooseRoot(c.given, c.exe, c.tree);
        EXPECT_EQ(r.folder, c.folder);
        EXPECT_EQ(r.how, c.how);
        // Exactly one of the two is filled: a folder on success, an error text otherwise.
        EXPECT_EQ(r.error.empty(), !c.folder.empty()) << r.error;
    }
}

}  // namespace
