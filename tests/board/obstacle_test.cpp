// The single-cell blockers built from their templates on a board: what each shows for its level, the
// shakes and retractions that must not restart, the missile's count and smoke, and the curtain's
// layout from its description.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BoardFixture.h"
#include "board/Obstacle.h"
#include "engine/Resources.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class Obstacles : public test::BoardWorld {
protected:
    // Every test starts on the same open 5 x 5 board. A fatal failure here makes gtest skip the
    // test body, so the tests may use gc without checking it.
    void SetUp() override {
        gc = Build(test::GridLevel(". . . . . / . . . . . / . . . . . / . . . . . / . . . . ."));
        ASSERT_NE(gc, nullptr);
    }

    // A blocker from its template at a cell's centre, as the level build places it.
    template <class T>
    T* Place(const std::string& asset, int r, int c, Vec3 offset = {0, 0, 0}) {
        auto prefabs = engine::AssetBundles::Load("element_prefabs");
        GameObject* go = prefabs ? prefabs->Instantiate(asset, gc->m_elementRoot.Get()) : nullptr;
        if (!go) return nullptr;
        go->transform.SetLocalPosition(gc->GetPoint(r, c) + offset);
        return go->GetComponent<T>();
    }

    // Where a point of `t` lies in the board's cell space.
    Vec3 OnBoard(const engine::Transform& t, Vec3 local = {0, 0, 0}) {
        return gc->m_elementRoot->transform.InverseTransformPoint(t.TransformPoint(local));
    }

    // An absent image or sprite gives an empty name, so a comparison fails with a readable message
    // and the test does not crash.
    static std::string SpriteOf(engine::Image* img) {
        return img && img->sprite ? img->sprite->name() : std::string();
    }

    // Brings an angle into the range above -180 up to and including 180, so that 270 and -90
    // compare equal. -180 becomes 180, which keeps a half turn to one value.
    static float Angle(float deg) {
        float a = std::fmod(deg, 360.0f);
        if (a > 180) a -= 360;
        if (a <= -180) a += 360;
        return a;
    }

    // Counts log lines of any severity that contain the fragment; a line that contains it twice
    // still counts once.
    int LogCount(const std::string& fragment) {
        int n = 0;
        for (auto& l : log().Lines()) n += l.text.find(fragment) != std::string::npos;
        return n;
    }

    GameControl* gc = nullptr;
};

TEST_F(Obstacles, APlainBoxTakesEveryColourAColouredBoxOnlyItsOwn) {
    // Colour 0 is an effect: the marking lets it through without asking.
    struct Case {
        int colour;  // 0 plain
        int level;
        const char* sprite;
        bool takes[6];  // colours 0 to 5
    };
    // The picture's number is one below the level: a plain box at level 3 shows box_2, a coloured
    // one at level 2 ends in 1. The colour words are the asset names as they are spelled in the
    // art.
    const Case cases[] = {
        {0, 1, "element/BoxItem_box_0", {true, true, true, true, true, true}},
        {0, 3, "element/BoxItem_box_2", {true, true, true, true, true, true}},
        {3, 2, "element/BoxItem_box_bule1", {false, false, false, true, false, false}},
        {5, 1, "element/BoxItem_box_pink0", {false, false, false, false, false, true}},
    };
    for (const Case& k : cases) {
        auto* box = Place<LittleObstacle>("LittleObstacle", 1, 1);
        ASSERT_NE(box, nullptr);
        if (k.colour == 0)
            box->InitBox(k.level);
        else
            box->InitColorBox(k.colour, k.level);
        EXPECT_EQ(SpriteOf(box->m_texture.Get()), k.sprite);
        for (int t = 0; t <= 5; ++t) EXPECT_EQ(box->MatchObs(t), k.takes[t]) << k.sprite << " colour " << t;
        engine::Destroy(box->gameObject());
    }
}

// The hits are imitated by lowering m_level and calling DoBox, which is the order the class
// expects: DoBox shows whatever level is set when it is called.
TEST_F(Obstacles, ABoxHitTwiceWithinOneShakeShowsItsLevelAtOnceAndShakesOnce) {
    for (int colour : {0, 2}) {
        auto* box = Place<LittleObstacle>("LittleObstacle", 2, 2);
        ASSERT_NE(box, nullptr);
        box->InitColorBox(colour, 3);
        // The plain box goes through both set-ups, and the later one must win: at level 1 it has
        // to show the plain picture checked below.
        if (colour == 0) box->InitBox(3);
        engine::Transform& pic = box->m_texture->transform();
        box->m_level = 2;
        box->DoBox();
        // Stops in the middle of the shake, where the picture is visibly turned, so that the
        // second hit really falls inside it.
        StepSeconds(0.3f);
        EXPECT_TRUE(box->m_isAction);
        EXPECT_NE(pic.localEulerAngles.z, 0.0f);
        // The new level has to be visible straight away, although the running shake is left alone.
        // Waiting for the shake to end would show the player an outdated box.
        box->m_level = 1;
        box->DoBox();
        EXPECT_EQ(SpriteOf(box->m_texture.Get()),
                  colour == 0 ? "element/BoxItem_box_0" : "element/BoxItem_box_yellow0");
        // The first shake's end: a restarted one would still be turning.
        StepSeconds(0.35f);
        EXPECT_FALSE(box->m_isAction);
        EXPECT_EQ(pic.localEulerAngles.z, 0.0f);
        // KillTweens reports how many tweens it stopped. Zero means the second hit left no other
        // animation behind on the picture.
        EXPECT_EQ(engine::KillTweens(box->m_texture->gameObject()), 0);
        engine::Destroy(box->gameObject());
    }
}

TEST_F(Obstacles, AClosedToasterSettlesShutWhereItStood) {
    auto* toaster = Place<LittleObstacle>("LittleObstacle", 1, 3);
    ASSERT_NE(toaster, nullptr);
    toaster->InitToaster();
    EXPECT_EQ(toaster->m_texture->transform().sizeDelta, Vec2(88, 88));
    // The closing animation moves and scales the picture, so its starting place is kept to compare
    // with at the end. Any remainder would leave the toaster shifted for good.
    Vec3 rest = toaster->m_texture->transform().localPosition();
    toaster->CloseToaster();
    EXPECT_TRUE(toaster->m_closing);
    // The picture changes during the animation and not at its start: it is still the open one
    // after 0.25 s and the closed one by 0.85 s.
    StepSeconds(0.25f);
    EXPECT_EQ(SpriteOf(toaster->m_texture.Get()), "element/Toaster");
    StepSeconds(0.6f);
    EXPECT_EQ(SpriteOf(toaster->m_texture.Get()), "element/Toaster_close");
    Vec3 s = toaster->m_texture->transform().localScale;
    EXPECT_NEAR(s.x, 1, 1e-4);
    EXPECT_NEAR(s.y, 1, 1e-4);
    Vec3 at = toaster->m_texture->transform().localPosition();
    EXPECT_NEAR(at.x, rest.x, 1e-3);
    EXPECT_NEAR(at.y, rest.y, 1e-3);
}

// The drawn ruler from its head's outer edge to its end's outer edge, in board units, and its
// segments.
struct RulerShape {
    // The two lengths use different units: span is in board units, 80 to a cell, while bodyWidth
    // is the body's own size before any scaling.
    float span = 0, bodyWidth = 0;
    int segments = 0;
};

// A template because the two ruler classes are read through the same member names. It measures
// along x, so it suits rulers that lie to the right, as those in these tests do.
template <class R>
RulerShape ShapeOf(R* ruler, const std::function<Vec3(const engine::Transform&, Vec3)>& onBoard) {
    RulerShape s;
    const engine::Transform& head = ruler->m_headObj->transform;
    const engine::Transform& end = ruler->m_endObj->transform;
    Vec3 from = onBoard(head, {head.rectMin().x, 0, 0});
    Vec3 to = onBoard(end, {end.rectMax().x, 0, 0});
    s.span = to.x - from.x;
    s.bodyWidth = ruler->m_bodyObj->transform.sizeDelta.x;
    GameObject* body = ruler->m_bodyObj.Get();
    // The end piece is a child of the body and must not be counted as a segment. Segments already
    // destroyed may still be listed as children, so they are left out as well.
    for (int i = 0; i < body->childCount(); ++i)
        s.segments += body->GetChild(i) != ruler->m_endObj.Get() && !body->GetChild(i)->inDestroyedSubtree();
    return s;
}

TEST_F(Obstacles, RulersAreDrawnOverTheirWholeLength) {
    struct Case {
        bool steel;
        int length;
        float bodyWidth;  // in the art's own units
        int segments;
    };
    // Head and end take up one cell each, so a ruler of length n has n - 2 segments, and none for
    // lengths 1 and 2. The body is 130 wide per segment, or 100 for steel: length 5 gives 3 x 130
    // = 390 or 3 x 100 = 300.
    const Case cases[] = {
        {false, 1, 0, 0}, {false, 2, 0, 0}, {false, 3, 130, 1}, {false, 5, 390, 3},
        {true, 1, 0, 0},  {true, 2, 0, 0},  {true, 3, 100, 1},  {true, 5, 300, 3},
    };
    auto onBoard = [this](const engine::Transform& t, Vec3 p) { return OnBoard(t, p); };
    for (const Case& k : cases) {
        RulerShape s;
        if (k.steel) {
            // The same offset of 38 to the left that the level build gives a ruler lying right, so
            // the art is measured as it stands in a level.
            auto* ruler = Place<SteelRulerObs>("SteelRuler", 0, 2, {-38, 0, 0});
            ASSERT_NE(ruler, nullptr);
            ruler->SetRulerLenght(2, k.length, 0, 2);
            StepFrames(1);
            s = ShapeOf(ruler, onBoard);
            EXPECT_EQ(ruler->m_kind, obstacle_kind::SteelRuler);
            EXPECT_EQ(ruler->m_bodyObj->transform.sizeDelta.y, 85);
            engine::Destroy(ruler->gameObject());
        } else {
            auto* ruler = Place<RulerObs>("Ruler", 0, 2, {-38, 0, 0});
            ASSERT_NE(ruler, nullptr);
            ruler->SetRulerLenght(2, k.length, 0, 2);
            StepFrames(1);
            s = ShapeOf(ruler, onBoard);
            EXPECT_EQ(ruler->m_bodyObj->transform.sizeDelta.y, 130);
            engine::Destroy(ruler->gameObject());
        }
        EXPECT_EQ(s.bodyWidth, k.bodyWidth) << (k.steel ? "steel " : "") << k.length;
        EXPECT_EQ(s.segments, k.segments) << (k.steel ? "steel " : "") << k.length;
        // Whatever the art's own units are, the drawn ruler must be exactly as long as its cells:
        // 5 x 80 = 400 for length 5. Length 1 must also come to 80, although head and end are both
        // there.
        EXPECT_NEAR(s.span, 80.0f * float(k.length), 0.01f) << (k.steel ? "steel " : "") << k.length;
    }
}

TEST_F(Obstacles, ARulerHitWhileRetractingKeepsItsLengthAndDoesNotAnimateAgain) {
    auto onBoard = [this](const engine::Transform& t, Vec3 p) { return OnBoard(t, p); };
    // Generic over the ruler class; unit is the width of one segment in that class's art. The
    // fatal assertion leaves just this lambda, so the other ruler is still checked.
    auto check = [&](auto* ruler, float unit) {
        ASSERT_NE(ruler, nullptr);
        ruler->SetRulerLenght(2, 4, 0, 1);
        StepFrames(1);
        // A hit first lowers the level and then calls DoRuler, which shortens the drawing to the
        // level it finds.
        ruler->m_level = 3;
        ruler->DoRuler();
        EXPECT_TRUE(ruler->m_doingRuler);
        // The body only ever shrinks: a restarted retraction would stretch it back first.
        float width = ruler->m_bodyObj->transform.sizeDelta.x;
        for (int frame = 1; frame <= 17; ++frame) {
            // Hit again while the first retraction is running, with the level unchanged. The flag
            // is checked first, because a hit after the end would prove nothing.
            if (frame == 6) {
                EXPECT_TRUE(ruler->m_doingRuler);
                ruler->DoRuler();  // the second hit of the same retraction
            }
            StepFrames(1);
            float now = ruler->m_bodyObj->transform.sizeDelta.x;
            EXPECT_LE(now, width) << "frame " << frame;
            width = now;
        }
        // Past the retraction's end (0.23 s, 0.25 s for steel).
        EXPECT_FALSE(ruler->m_doingRuler);
        // With the flag cleared and no tween left on the ruler, the second call cannot have queued
        // another retraction for later.
        EXPECT_EQ(engine::KillTweens(ruler->gameObject()), 0);
        RulerShape s = ShapeOf(ruler, onBoard);
        // Length 3 leaves one segment between head and end, and the ruler spans 3 x 80 = 240
        // units.
        EXPECT_EQ(s.bodyWidth, unit);
        EXPECT_EQ(s.segments, 1);
        EXPECT_NEAR(s.span, 240, 0.01f);
        // A later hit retracts again.
        ruler->m_level = 2;
        ruler->DoRuler();
        StepSeconds(0.4f);
        s = ShapeOf(ruler, onBoard);
        EXPECT_EQ(s.bodyWidth, 0);
        EXPECT_EQ(s.segments, 0);
        EXPECT_NEAR(s.span, 160, 0.01f);
    };
    check(Place<RulerObs>("Ruler", 0, 1, {-38, 0, 0}), 130);
    check(Place<SteelRulerObs>("SteelRuler", 0, 3, {-38, 0, 0}), 100);
}

TEST_F(Obstacles, AMissileLiesOverItsTwoCellsWithItsCountUpright) {
    struct Case {
        int dir;
        float turn;
        Vec2 toSecond;  // from the anchor to the second cell
    };
    // Directions 1 to 4 are up, down, left and right. The object turns about its anchor cell, so
    // the turn decides where the second cell lies: 90 degrees carries the upward (0, 80) to (-80,
    // 0).
    const Case cases[] = {{1, 0, {0, 80}}, {2, 180, {0, -80}}, {3, 90, {-80, 0}}, {4, -90, {80, 0}}};
    for (const Case& k : cases) {
        auto* missile = Place<MissileObs>("MissileObs", 2, 2);
        ASSERT_NE(missile, nullptr);
        missile->Init(2, 2, 4);
        missile->SetDirection(k.dir, 6);
        EXPECT_EQ(missile->m_numText->text, "6");
        EXPECT_NEAR(Angle(missile->transform().localEulerAngles.z), k.turn, 1e-3) << k.dir;
        // The text is a child of the turned missile and has to be turned back by the same angle,
        // or the count would lie on its side or upside down. That is why its world rotation is
        // checked and not its local one.
        EXPECT_NEAR(Angle(missile->m_numText->transform().worldRotationZ()), 0, 1e-3) << k.dir;
        // The body's centre is half way to the second cell.
        Vec3 mid = OnBoard(missile->m_skeleton->transform()) - gc->GetPoint(2, 2);
        // For direction 1 the second cell is 80 units up, so the body's centre must lie at (0, 40)
        // from the anchor.
        EXPECT_NEAR(mid.x, k.toSecond.x / 2, 0.01) << k.dir;
        EXPECT_NEAR(mid.y, k.toSecond.y / 2, 0.01) << k.dir;
        engine::Destroy(missile->gameObject());
    }
}

TEST_F(Obstacles, AMissileCountsDownToZeroPuffsAtMostTwiceASecondAndFliesOff) {
    auto* missile = Place<MissileObs>("MissileObs", 1, 1);
    ASSERT_NE(missile, nullptr);
    missile->Init(1, 1, 1);
    missile->SetDirection(1, 2);
    // Counts the puffs present under the smoke root at this moment, not all that were ever made. A
    // count of 2 therefore needs the first puff to be still there when the second appears.
    auto puffs = [&] {
        int n = 0;
        for (int i = 0; i < missile->m_smokeRoot->childCount(); ++i)
            n += missile->m_smokeRoot->GetChild(i)->name() == "MissleSmoke";
        return n;
    };
    // Starts at 2, and three calls bring m_num to -1 while the text stops at "0". The later calls
    // come 0.2 s after the first, inside the half second between puffs, so there is still one
    // puff.
    missile->SetTarget();
    StepSeconds(0.2f);
    missile->SetTarget();
    missile->SetTarget();  // one more than it waits for
    EXPECT_EQ(missile->m_num, -1);
    EXPECT_EQ(missile->m_numText->text, "0");
    EXPECT_EQ(puffs(), 1);
    // Now 0.6 s after the first puff, so the next call may smoke again.
    StepSeconds(0.4f);
    missile->SetTarget();
    EXPECT_EQ(puffs(), 2);
    EXPECT_EQ(missile->m_numText->text, "0");

    // The reference turns false once the object is destroyed, which a plain pointer could not
    // tell. It must be taken before the launch, because the missile removes itself.
    engine::Ref<GameObject> go = missile->gameObject();
    missile->DoMissile();
    EXPECT_FALSE(missile->m_numText->gameObject()->activeSelf());
    EXPECT_EQ(missile->m_skeleton->state.GetCurrent(0)->animationName, "Red");
    StepSeconds(0.2f);
    bool launched = false;
    for (int i = 0; i < missile->m_smokeRoot->childCount(); ++i)
        launched |= missile->m_smokeRoot->GetChild(i)->name() == "CanonEff";
    EXPECT_TRUE(launched);
    // By 2.1 s after the launch the missile has to be gone without any further call.
    StepSeconds(1.9f);
    EXPECT_FALSE(go);
}

TEST_F(Obstacles, ACurtainIsLaidOutFromItsDescription) {
    auto* window = Place<CurtainWindow>("CurtainRoot", 0, 4, {-40, 40, 0});
    ASSERT_NE(window, nullptr);
    // The description reads colour word, count, width and height in cells, parted by colons: here
    // a pink window that waits for 12 and covers 2 x 3 cells.
    window->Init("PINK:12:2:3");
    EXPECT_EQ(window->GoalId(), 5);
    EXPECT_EQ(window->m_num, 12);
    EXPECT_EQ(window->m_curNum, 12);
    EXPECT_EQ(window->m_numText->text, "12");
    EXPECT_EQ(SpriteOf(window->m_lockObj->GetComponent<engine::Image>()), "element/curtain_lock4");
    // The size follows the cells with a small margin: 2 x 80 + 4 = 164 wide and 3 x 80 + 2 = 242
    // high.
    EXPECT_EQ(window->transform().sizeDelta, Vec2(164, 242));
    // Three leaf rows for each cell of height, so 3 x 3 = 9.
    EXPECT_EQ(window->m_leafPanel->childCount(), 9);
    EXPECT_EQ(window->m_leafPanel->transform.sizeDelta, Vec2(172, 240));
    EXPECT_EQ(window->m_headObj->transform.sizeDelta.x, 167);
    EXPECT_EQ(window->m_endObj->transform.sizeDelta.x, 165);
    Vec2 lock = window->m_lockObj->transform.anchoredPosition();
    EXPECT_NEAR(lock.x, 0, 1e-4);
    EXPECT_NEAR(lock.y, -117, 1e-4);
    EXPECT_EQ(window->m_tielian0->childCount(), 5);
    EXPECT_EQ(window->m_tielian1->childCount(), 5);
    // The leaf rows fill the panel from its top without gaps.
    const engine::Transform& panel = window->m_leafPanel->transform;
    // Nine leaves share the panel's 240 units, so each top edge lies 240 / 9 = 26.67 below the one
    // before. The edges are compared in board units because leaf and panel may be scaled
    // differently.
    for (int i = 0; i < 9; ++i) {
        const engine::Transform& leaf = window->m_leafPanel->GetChild(i)->transform;
        EXPECT_EQ(leaf.sizeDelta.x, 165);
        EXPECT_NEAR(OnBoard(leaf, {0, leaf.rectMax().y, 0}).y - OnBoard(panel, {0, panel.rectMax().y, 0}).y,
                    -26.666666f * float(i), 1e-3);
    }

    window->SetTarget();
    EXPECT_EQ(window->m_numText->text, "11");
    EXPECT_TRUE(window->m_lockAction);
    StepSeconds(0.15f);
    window->SetTarget();  // within the rattle: counted, not rattled again
    EXPECT_EQ(window->m_numText->text, "10");
    // Together 0.4 s after the first hit. The lock must be at rest and upright again, so the
    // second hit has not prolonged the rattle.
    StepSeconds(0.25f);
    EXPECT_FALSE(window->m_lockAction);
    EXPECT_NEAR(window->m_lockObj->transform.localEulerAngles.z, 0, 1e-4);

    // The colour words.
    const std::pair<const char*, int> words[] = {
        {"RED:1:1:1", 1}, {"YLW:1:1:1", 2}, {"bottle:1:1:1", 51}, {"ORANGE:1:1:1", 1}};
    for (auto& [text, goal] : words) {
        auto* other = Place<CurtainWindow>("CurtainRoot", 0, 0, {-40, 40, 0});
        ASSERT_NE(other, nullptr);
        other->Init(text);
        EXPECT_EQ(other->GoalId(), goal) << text;
    }
}

TEST_F(Obstacles, ACurtainDescriptionThatCannotBeReadNeverBreaksTheBoard) {
    struct Case {
        const char* text;
        bool broken;  // else the template's look stays
    };
    // The number of fields decides. With other than four, the description is passed over and the
    // template's look stays. With four, each number must be a whole one within bounds: a word, a
    // leading space, a fraction, a negative or zero size, or a width of 10 breaks the window.
    // 99999999999 does not even fit a 32-bit int.
    const Case cases[] = {
        {"", false},
        {"PINK:12:2", false},
        {"PINK:12:2:3:1", false},
        {"PINK:twelve:2:3", true},
        {"PINK:12:0:3", true},
        {"PINK:12:2:-1", true},
        {"PINK:-4:2:3", true},
        {"PINK:12:2:99999999999", true},
        {"PINK:12:2:1000000", true},
        {"PINK:12:10:3", true},
        {"PINK: 12:2:3", true},
        {"PINK:12:2.5:3", true},
    };
    for (const Case& k : cases) {
        log().Clear();
        auto* window = Place<CurtainWindow>("CurtainRoot", 0, 4, {-40, 40, 0});
        ASSERT_NE(window, nullptr);
        window->Init(k.text);
        StepFrames(1);
        // A broken window is hidden, whereas one without a usable description stays visible.
        EXPECT_EQ(window->m_broken, k.broken) << k.text;
        EXPECT_EQ(window->gameObject()->activeSelf(), !k.broken) << k.text;
        // Nothing may be taken over from a description that fails: the count stays 0 even where
        // the 12 was readable, and size and leaves stay as the template has them. A half-applied
        // layout would be worse than none.
        EXPECT_EQ(window->m_num, 0) << k.text;
        EXPECT_EQ(window->transform().sizeDelta, Vec2(84, 82)) << k.text;
        EXPECT_EQ(window->m_leafPanel->childCount(), 1) << k.text;
        // Both outcomes are reported, and with one line each, so a faulty level can be traced
        // without flooding the log.
        EXPECT_EQ(LogCount("curtain window"), 1) << k.text;
        if (k.broken) window->SetTarget();  // nothing is counted into it
        EXPECT_LE(window->m_num, 0) << k.text;
    }
}

TEST_F(Obstacles, AMacaroonShowsItsLevel) {
    auto* macaroon = Place<MacaroonObs>("MacaroonObs", 3, 3);
    ASSERT_NE(macaroon, nullptr);
    macaroon->Init(3, 3);
    // A fresh macaroon shows picture 1 and, at level 1, picture 0: the picture's number is one
    // below the level.
    EXPECT_EQ(SpriteOf(macaroon->m_image.Get()), "element/macaroon1");
    macaroon->m_level = 1;
    macaroon->SetLevel();
    EXPECT_EQ(SpriteOf(macaroon->m_image.Get()), "element/macaroon0");
}

// Every look the classes play exists in their templates and skeletons: a missing one only shows as a
// log line while the player sees nothing change.
TEST_F(Obstacles, EveryLookTheBlockersPlayIsThere) {
    log().Clear();
    // Asked for as the base component class, so this pass checks that each asset can be
    // instantiated without naming its blocker class.
    const char* assets[] = {"LittleObstacle", "CookieBox",   "Ruler",       "SteelRuler",
                            "MagicBox",       "MissileObs",  "CarrotPot",   "FlowerBed",
                            "PopcornBag1",    "PopcornBag2", "PopcornItem", "CoffeeMachine",
                            "BubbleGun",      "MacaroonObs", "MacaroonBg",  "CurtainRoot"};
    for (const char* asset : assets) EXPECT_NE(Place<engine::Component>(asset, 0, 0), nullptr) << asset;

    auto* cookie = Place<CookieBox>("CookieBox", 0, 0);
    cookie->InitCookieBox(0, 0);
    cookie->SetLevel();
    auto* magic = Place<MagicBox>("MagicBox", 1, 0);
    auto* carrot = Place<CarrotPot>("CarrotPot", 2, 0);
    auto* flower = Place<FlowerBed>("FlowerBed", 3, 0);
    magic->InitMagic(1, 0);
    carrot->Init(2, 0);
    flower->Init(3, 0);
    // Level 0 is the refilled state: the text goes back to 3 and not to 0, for all three blockers
    // alike.
    for (int level : {2, 1, 0}) {
        magic->m_level = carrot->m_level = flower->m_level = level;
        magic->SetLevel();
        carrot->SetLevel();
        flower->SetLevel();
        EXPECT_EQ(magic->m_levelText->text, std::to_string(level > 0 ? level : 3));
        EXPECT_EQ(carrot->m_levelText->text, magic->m_levelText->text);
        EXPECT_EQ(flower->m_levelText->text, magic->m_levelText->text);
        // Lets the look of this level play before the next one replaces it, so that an animation
        // started with a delay is looked up too.
        StepSeconds(0.5f);
    }
    magic->CloseMagicHat();
    carrot->Close();
    flower->Close();
    // One missile for each colour, as the colour selects the animation. Launching them also goes
    // through the smoke and the launch effect.
    for (int colour = 1; colour <= 5; ++colour) {
        auto* missile = Place<MissileObs>("MissileObs", colour - 1, 2);
        missile->Init(colour - 1, 2, colour);
        missile->SetDirection(1, 1);
        missile->SetTarget();
        missile->DoMissile();
    }
    auto* coffee = Place<CoffeeMachine>("CoffeeMachine", 4, 4);
    coffee->Init(4, 4);
    coffee->SetLevel();
    for (int type : {1, 2}) {
        auto* bag = Place<PopcornBag>(type == 1 ? "PopcornBag1" : "PopcornBag2", 2, 4);
        bag->Init(2, 4, type);
        bag->m_level = 1;
        bag->SetLevel();
    }
    // Goes through all 3 x 4 = 12 pairs of type and shape, since a missing picture for one pair
    // would otherwise stay unnoticed until a level used it.
    for (int type = 1; type <= 3; ++type)
        for (int shape = 1; shape <= 4; ++shape) {
            Place<BubbleGunObs>("BubbleGun", 4, 1)->Init(4, 1, type, shape);
            Place<MacaroonBg>("MacaroonBg", 4, 2)->Init(type, shape);
        }
    // Long enough for the delayed steps, such as the missiles' flight, to run and write their
    // complaints before the log is read.
    StepSeconds(2.5f);
    // These fragments have to match the wording of the log messages. If a message is reworded, its
    // check here passes without testing anything.
    EXPECT_EQ(LogCount("has no animation"), 0);
    EXPECT_EQ(LogCount("is not registered"), 0);
    EXPECT_EQ(LogCount("no asset"), 0);
    EXPECT_EQ(LogCount("out of range"), 0);
    EXPECT_EQ(LogCount("no template"), 0);
}

}  // namespace
