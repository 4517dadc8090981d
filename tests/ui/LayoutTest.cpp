// Layout groups, canvas fitting, rich text and placeholder rules.
#include <functional>

#include "UiFixture.h"
#include "engine/render/Placeholder.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

using namespace engine;

namespace {

using LayoutTest = uitest::UiTest;

// A grid of three columns of 100 x 50 cells, 10 apart across and 5 down.
GridLayoutGroup* ThreeColumnGrid(GameObject* go) {
    auto* g = go->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    return g;
}

// The state of every object under a root, for comparing a pass with a full rebuild.
std::vector<float> Placement(GameObject* root) {
    std::vector<float> out;
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        Vec3 p = go->transform.localPosition();
        Vec2 s = go->transform.rectSize();
        out.insert(out.end(), {p.x, p.y, s.x, s.y});
        for (auto& ch : go->children()) walk(ch.get());
    };
    walk(root);
    return out;
}

// True when the root canvas covers the screen as a fit from scratch would place it.
bool FitsTheScreen(GameObject* root) {
    float sf = root->GetComponent<Canvas>()->scaleFactor();
    return root->transform.sizeDelta == Vec2(float(Screen::width()) / sf, float(Screen::height()) / sf) &&
           root->transform.localScale == Vec3(sf / Camera::pixelsPerUnit(), sf / Camera::pixelsPerUnit(), 1);
}

TEST_F(LayoutTest, RootCanvasMatchesTheReferenceHeight) {
    struct Case {
        int w, h;
        float canvasW;
    };
    for (Case c : {Case{720, 1280, 720}, Case{540, 960, 720}, Case{720, 1600, 576}, Case{1080, 1920, 720}}) {
        Screen::SetSize(c.w, c.h);
        UpdateCanvases();
        EXPECT_NEAR(canvas->transform.rectSize().x, c.canvasW, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->transform.rectSize().y, 1280, 0.01f);
        // The top right corner of the canvas is the top right corner of the screen.
        Vec2 s = Camera::WorldToScreenPoint(canvas->transform.TransformPoint({c.canvasW / 2, 640, 0}));
        EXPECT_NEAR(s.x, float(c.w), 0.05f);
        EXPECT_NEAR(s.y, float(c.h), 0.05f);
    }
}

TEST_F(LayoutTest, HorizontalRowAndGridPlaceChildren) {
    auto* row = Box("row", nullptr, {0, 0}, {500, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding = {20, 0, 0, 0};
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleLeft;
    std::vector<GameObject*> kids;
    for (float w : {50.0f, 100.0f, 70.0f}) kids.push_back(Box("k", row, {0, 0}, {w, 40}));
    Box("hidden", row, {0, 0}, {999, 40})->SetActive(false);
    Step();
    // Centres relative to the row's centre (x from -250).
    EXPECT_FLOAT_EQ(kids[0]->transform.localPosition().x, -250 + 20 + 25);
    EXPECT_FLOAT_EQ(kids[1]->transform.localPosition().x, -250 + 80 + 50);
    EXPECT_FLOAT_EQ(kids[2]->transform.localPosition().x, -250 + 190 + 35);
    EXPECT_FLOAT_EQ(kids[2]->transform.localPosition().y, 0);

    auto* grid = Box("grid", nullptr, {0, 0}, {330, 400});
    ThreeColumnGrid(grid);
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Box("c", grid, {0, 0}, {1, 1}));
    Step();
    EXPECT_FLOAT_EQ(grid->transform.rectSize().y, 3 * 50 + 2 * 5);
    EXPECT_EQ(cells[4]->transform.rectSize(), Vec2(100, 50));
    Vec3 p = cells[4]->transform.localPosition();  // row 1, column 1
    EXPECT_FLOAT_EQ(p.x, -165 + 110 + 50);
    EXPECT_FLOAT_EQ(p.y, 80 - 55 - 25);
}

// A grid at rest is passed over while its settings read as they were; any one of them changed, the next
// pass places its cells where a full rebuild puts them.
TEST_F(LayoutTest, ARestingGridFollowsEachOfItsSettings) {
    auto* grid = Box("grid", nullptr, {0, 0}, {330, 400});
    auto* g = ThreeColumnGrid(grid);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box("c", grid, {0, 0}, {1, 1}));
    auto* element = cells[1]->AddComponent<LayoutElement>();
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"padding", [&] { g->padding.top = 9; }},
        {"alignment", [&] { g->childAlignment = TextAnchor::LowerRight; }},
        {"cell size",
         [&] {
             g->cellSize = {90, 40};
         }},
        {"spacing",
         [&] {
             g->spacing = {3, 4};
         }},
        {"start corner", [&] { g->startCorner = GridLayoutGroup::Corner::LowerRight; }},
        {"start axis", [&] { g->startAxis = GridLayoutGroup::Axis::Vertical; }},
        {"constraint", [&] { g->constraint = GridLayoutGroup::Constraint::FixedRowCount; }},
        {"constraint count", [&] { g->constraintCount = 2; }},
        {"a cell that ignores the layout", [&] { element->ignoreLayout = true; }},
        {"the cell's element switched off", [&] { element->SetEnabled(false); }},
        {"a cell moved by hand",
         [&] {
             cells[4]->transform.SetAnchoredPosition({3, 3});
         }},
        {"the grid switched off and a cell moved",
         [&] {
             g->SetEnabled(false);
             cells[0]->transform.SetAnchoredPosition({5, 5});
         }},
        {"the grid switched on again", [&] { g->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        Step(2);  // at rest: the passes find the grid as they kept it
        c.apply();
        UpdateCanvases();
        std::vector<float> passed = Placement(grid);
        RebuildLayout(canvas);
        EXPECT_EQ(passed, Placement(grid)) << c.change;
    }
}

// A layout of the game's own kind: it stacks its children from a start the canvas pass cannot see.
class StackFrom : public LayoutGroup {
public:
    float start = 0;
    int runs = 0;
    void SetLayout() override {
        ++runs;
        float y = start;
        for (auto& ch : gameObject()->children()) {
            Place(&ch->transform, 0, y, 40, 40);
            y += 40;
        }
    }
    Vec2 PreferredSize() override { return {40, start + 40 * float(gameObject()->childCount())}; }
};

// A pass that finds every layout it can list as it kept it still runs the layouts it cannot list, and
// they place their children from what they read now.
TEST_F(LayoutTest, ALayoutOfAnotherKindRunsAtEveryPassBesideRestingOnes) {
    auto* grid = Box("grid", nullptr, {0, 0}, {330, 400});
    ThreeColumnGrid(grid);
    for (int i = 0; i < 4; ++i) Box("c", grid, {0, 0}, {1, 1});
    auto* stack = Box("stack", nullptr, {0, 0}, {40, 400})->AddComponent<StackFrom>();
    GameObject* first = Box("s", stack->gameObject(), {0, 0}, {1, 1});
    Step(3);  // the grid rests
    for (float start : {15.0f, 15.0f, 70.0f}) {
        stack->start = start;
        const int runs = stack->runs;
        UpdateCanvases();
        EXPECT_GT(stack->runs, runs) << start;
        EXPECT_FLOAT_EQ(first->transform.localPosition().y, 200 - start - 20) << start;
    }
}

// The canvas pass keeps what it found in the tree while the tree is unchanged: after every kind of
// change, one pass must place everything where a full rebuild of the subtree puts it.
TEST_F(LayoutTest, TheCanvasPassFollowsEveryChangeOfTheTree) {
    auto* grid = Box("grid", nullptr, {0, 0}, {330, 400});
    auto* g = ThreeColumnGrid(grid);
    g->childAlignment = TextAnchor::MiddleCenter;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box("c", grid, {0, 0}, {1, 1}));
    auto* other = Box("other", nullptr, {0, 300}, {330, 100});
    auto* row = other->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    GameObject* rowKid = Box("r", other, {0, 0}, {40, 40});
    Box("r", other, {0, 0}, {60, 40});
    auto* label = Box("label", nullptr, {0, -400}, {10, 40})->AddComponent<Text>();
    label->text = "Moves";
    label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    GameObject* later = GameObject::CreateUI("Later");                // a root that becomes a canvas
    GameObject* panel = Box("panel", nullptr, {0, -200}, {300, 60});  // no layout of its own
    GameObject* strip = Box("strip", panel, {0, 0}, {0, 0});          // a row as wide as the panel
    strip->transform.SetAnchorMin({0, 0});
    strip->transform.SetAnchorMax({1, 1});
    strip->AddComponent<HorizontalLayoutGroup>();
    Box("s", strip, {0, 0}, {40, 40});
    Box("s", strip, {0, 0}, {40, 40});
    Step();

    auto snapshot = [this] { return Placement(canvas); };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"a cell added",
         [&] {
             cells.push_back(Box("c", grid, {0, 0}, {1, 1}));
         }},
        {"a cell switched off", [&] { cells[0]->SetActive(false); }},
        {"a cell switched on again", [&] { cells[0]->SetActive(true); }},
        {"a cell destroyed",
         [&] {
             Destroy(cells[1]);
             Step();
         }},
        {"a cell moved to the other row", [&] { cells[2]->SetParent(other, false); }},
        {"a cell moved first", [&] { cells[3]->transform.SetAsFirstSibling(); }},
        {"a cell that ignores the layout",
         [&] { cells[4]->AddComponent<LayoutElement>()->ignoreLayout = true; }},
        {"a cell's layout element destroyed",
         [&] {
             auto* element = cells[0]->AddComponent<LayoutElement>();
             element->ignoreLayout = true;
             UpdateCanvases();
             cells[0]->transform.SetAnchoredPosition({7, 7});  // where only the grid can put it back
             Destroy(element);  // gone for the layouts at once, before the end of the frame
         }},
        {"the grid put inside a column",
         [&] {
             auto* col = Box("column", nullptr, {0, 0}, {400, 900});
             auto* v = col->AddComponent<VerticalLayoutGroup>();
             v->childForceExpandHeight = false;
             v->childControlWidth = true;  // the grid's width changes after it placed its cells
             grid->SetParent(col, false);
         }},
        {"a fitter on the grid",
         [&] {
             grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
         }},
        // What follows changes no tree, only values that the layouts read or write.
        {"a cell that takes part again",
         [&] { cells[4]->GetComponent<LayoutElement>()->ignoreLayout = false; }},
        {"a cell resized by hand", [&] { cells[3]->transform.SetSizeWithCurrentAnchors(0, 33); }},
        {"a cell moved by hand",
         [&] {
             cells[4]->transform.SetAnchoredPosition({5, 5});
         }},
        {"a child of the row resized by hand", [&] { rowKid->transform.SetSizeWithCurrentAnchors(0, 90); }},
        {"the grid's cells made larger",
         [&] {
             g->cellSize = {120, 60};
         }},
        {"the row's spacing and padding changed",
         [&] {
             row->spacing = 12;
             row->padding.left = 7;
         }},
        {"the row aligned to its middle", [&] { row->childAlignment = TextAnchor::MiddleCenter; }},
        {"the column resized by hand", [&] { grid->parent()->transform.SetSizeWithCurrentAnchors(0, 500); }},
        {"a plain panel above a row resized by hand",
         [&] { panel->transform.SetSizeWithCurrentAnchors(0, 250); }},
        // Changes of the tree above a layout and of its children's components.
        {"the column switched off", [&] { grid->parent()->SetActive(false); }},
        {"the column switched on again", [&] { grid->parent()->SetActive(true); }},
        {"a label's text changed", [&] { label->text = "Moves left: 12"; }},
        {"the layout switched off", [&] { g->SetEnabled(false); }},
        {"a root made a canvas",
         [&] {
             later->AddComponent<Canvas>();
             later->AddComponent<CanvasScaler>();
         }},
    };
    for (const Case& c : cases) {
        c.apply();
        UpdateCanvases();
        std::vector<float> passed = snapshot();
        RebuildLayout(canvas);
        for (auto& r : eng->activeScene().roots()) {
            if (!r->GetComponent<Canvas>()) continue;
            EXPECT_NEAR(r->transform.rectSize().y, 1280, 0.01f) << c.change;
        }
        EXPECT_EQ(passed, snapshot()) << c.change;
    }
}

// The root canvas follows the screen and its scaler, and layouts that stretch with it follow too.
TEST_F(LayoutTest, TheCanvasPassFollowsTheScreenAndTheScaler) {
    auto* bar = Box("bar", nullptr, {0, 0}, {-20, 100});
    bar->transform.SetAnchorMin({0, 0.5f});
    bar->transform.SetAnchorMax({1, 0.5f});
    auto* h = bar->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = true;
    for (int i = 0; i < 3; ++i) Box("b", bar, {0, 0}, {10, 10});
    Step();
    auto* canvasComponent = canvas->GetComponent<Canvas>();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the screen made narrower", [] { Screen::SetSize(540, 1280); }},
        {"the screen made shorter", [] { Screen::SetSize(540, 960); }},
        {"the scaler matching the width", [&] { scaler->matchWidthOrHeight = 0; }},
        {"the scaler's reference changed",
         [&] {
             scaler->referenceResolution = {600, 1000};
         }},
        {"the canvas resized by hand", [&] { canvas->transform.SetSizeWithCurrentAnchors(0, 100); }},
        {"the canvas scaled by hand",
         [&] {
             canvas->transform.SetLocalScale({2, 2, 1});
         }},
        {"the canvas switched on again after the screen changed",
         [&] {
             canvasComponent->SetEnabled(false);
             UpdateCanvases();
             Screen::SetSize(800, 1200);
             UpdateCanvases();
             canvasComponent->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        c.apply();
        UpdateCanvases();
        EXPECT_TRUE(FitsTheScreen(canvas)) << c.change;
        std::vector<float> passed = Placement(canvas);
        RebuildLayout(canvas);
        EXPECT_EQ(passed, Placement(canvas)) << c.change;
    }
}

// Destroys and scene switches come after the end-of-frame pass, and the window may change size
// between frames: input at the start of the next frame must see everything placed again.
TEST_F(LayoutTest, TheNextFrameStartsWithWhatChangedAfterTheLastPass) {
    struct DestroysAnother : Component {
        GameObject* other = nullptr;
        void OnDestroy() override { Destroy(other); }
    };
    auto grid3 = [this](GameObject* parent) {
        auto* grid = Box("grid", parent, {0, 0}, {330, 400});
        ThreeColumnGrid(grid)->childAlignment = TextAnchor::MiddleCenter;
        std::vector<GameObject*> cells;
        for (int i = 0; i < 5; ++i) cells.push_back(Box("c", grid, {0, 0}, {1, 1}));
        return cells;
    };
    eng->RegisterScene("Next", [&](Scene&) { grid3(CreateUIRoot("Canvas")); });
    std::vector<GameObject*> cells = grid3(canvas);
    auto* bar = Box("bar", nullptr, {0, 0}, {-20, 100});
    bar->transform.SetAnchorMin({0, 0.5f});
    bar->transform.SetAnchorMax({1, 0.5f});
    bar->AddComponent<HorizontalLayoutGroup>()->childControlWidth = true;
    Box("b", bar, {0, 0}, {10, 10});
    Step();

    // Runs in the input phase, after the event system's pass.
    bool looked = false, fitted = false;
    std::vector<float> seen, rebuilt;
    int hook = eng->AddPreUpdateHook([&] {
        GameObject* root = eng->activeScene().FindRoot("Canvas");
        looked = true;
        fitted = FitsTheScreen(root);
        seen = Placement(root);
        RebuildLayout(root);
        rebuilt = Placement(root);
    });
    struct Case {
        const char* change;
        std::function<void()> frame;  // ends between the frame's end-of-frame pass and the next frame
    };
    const Case cases[] = {
        {"a cell destroyed while the frame's destroys run",
         [&] {
             auto* x = GameObject::Create("x");
             x->AddComponent<DestroysAnother>()->other = cells[2];
             Destroy(x);
             Step();
         }},
        {"the window resized between frames", [] { Screen::SetSize(600, 1000); }},
        {"a scene switch",
         [&] {
             SceneManager::LoadSceneAsync("Next");
             Step(2);
         }},
    };
    for (const Case& c : cases) {
        c.frame();
        looked = false;
        Step();
        ASSERT_TRUE(looked) << c.change;
        EXPECT_TRUE(fitted) << c.change;
        EXPECT_EQ(seen, rebuilt) << c.change;
    }
    eng->RemovePreUpdateHook(hook);
}

TEST(RichText, ParsesTheTagsOfLogLinesAndLabels) {
    Color base = Color::white();
    auto runs =
        ParseRichText("a<color=#7CFC00>b</color><color=yellow>c<b>d</b></color><color=red>e</color>", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].color, Color(0x7c / 255.0f, 0xfc / 255.0f, 0, 1));
    EXPECT_EQ(runs[2].color, Color(1, 1, 0, 1));
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[3].color, Color(1, 1, 0, 1));
    EXPECT_EQ(runs[4].color, Color(1, 0, 0, 1));

    struct Case {
        const char* in;
        const char* plain;
    };
    const Case cases[] = {
        {"<color=nosuch>x</color>", "<color=nosuch>x</color>"},  // unknown colour: shown as written
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"</color>x", "</color>x"},
        {"<color=#FF000080>half</color>", "half"},
        {"<size=30>big</size> <i>it</i>", "big it"},
    };
    for (auto& c : cases) EXPECT_EQ(StripRichText(c.in), c.plain) << c.in;
    EXPECT_FLOAT_EQ(ParseRichText("<color=#FF000080>x</color>", base)[0].color.a, 128 / 255.0f);
}

TEST(Placeholder, NamesPickShapesColoursAndLabels) {
    struct Case {
        const char* name;
        PlaceholderShape shape;
        int colour;
        const char* label;
    };
    const Case cases[] = {
        {"element/piece_red", PlaceholderShape::Circle, 1, "R"},
        {"element/YellowPiece", PlaceholderShape::Star, 2, "Y"},
        {"blue", PlaceholderShape::Diamond, 3, "B"},
        {"element/ele4", PlaceholderShape::Hexagon, 4, "G"},
        {"gem_5", PlaceholderShape::Triangle, 5, "P"},
        {"element/BoxItem_box_red", PlaceholderShape::Tile, 1, "BoxB"},
        {"element/BottleHoneyLevel2", PlaceholderShape::Tile, 0, "BottleH2"},
        {"Reward/tool8", PlaceholderShape::Tile, 0, "Tool8"},
        {"element/item_chick", PlaceholderShape::Tile, 0, "Chick"},
        {"element/shred", PlaceholderShape::Tile, 0, "Shred"},  // "red" inside a word is no colour
        {"element/ele7", PlaceholderShape::Tile, 0, "Ele7"},
        // The specials are pictures with no letter.
        {"element/Rocket_row", PlaceholderShape::RocketRow, 0, ""},
        {"element/Rocket_column", PlaceholderShape::RocketColumn, 0, ""},
        {"element/Bomb", PlaceholderShape::Bomb, 0, ""},
        {"element/ColorBall", PlaceholderShape::ColorBall, 0, ""},
        {"skeleton/colorSpine", PlaceholderShape::ColorBall, 0, ""},
        {"element/Propeller", PlaceholderShape::Propeller, 0, ""},
        {"RocketLine_13", PlaceholderShape::Tile, 0, "RocketL13"},  // a rocket's streak is no rocket
    };
    for (auto& c : cases) {
        PlaceholderStyle s = PlaceholderFor(c.name);
        EXPECT_EQ(s.shape, c.shape) << c.name;
        EXPECT_EQ(s.pieceColour, c.colour) << c.name;
        EXPECT_EQ(s.label, c.label) << c.name;
    }
}

}  // namespace
