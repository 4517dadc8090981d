// Goal collection on small boards: which goal takes a credit, the logical and the shown count, the
// icon flights and their landing, the ticks, the wall counter, coin levels and the win condition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "../board/BoardFixture.h"
#include "board_rules/TargetItem.h"
#include "core/AudioManger.h"
#include "core/BezierUtils.h"
#include "core/Global.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

using engine::GameObject;
using test::GridLevel;
using test::Obj;

namespace {

// Two counts run through these tests: m_targetCounts changes the moment a credit is taken, while
// m_targetCounts2, the text and the tick follow when the icon lands, or at once for a goal that
// sends no icon.
class Goals : public test::BoardWorld {
protected:
    // A still 4 x 4 board of drawn colours with the given goals; each call builds a level of its own.
    GameControl* Board(std::vector<Target> targets, std::vector<ObjElement> boxes = {}) {
        MapData m = GridLevel(". . . . / . . . . / . . . . / . . . .", std::move(targets));
        m.objBoxes = std::move(boxes);
        GameControl* gc = Build(m, ++level_);
        // ASSERT_NE works only in functions returning void, so a failed build is recorded here and
        // the null pointer still goes back to the caller.
        EXPECT_NE(gc, nullptr);
        return gc;
    }
    static int Icons(GameControl* gc) {
        int n = 0;
        // A child marked for destruction can still be in the list, so it is left out. Icon and
        // shadow are separate children: one flight counts as 2.
        for (int i = 0; i < gc->m_targetRoot->childCount(); ++i)
            n += !gc->m_targetRoot->GetChild(i)->IsDestroying();
        return n;
    }
    // A box without a "Gou" child reads as not ticked. Only the tick's own active flag is read,
    // not that of its parents.
    static bool Ticked(GameControl* gc, int i) {
        GameObject* tick = gc->m_targetBox[size_t(i)]->gameObject()->Find("Gou");
        return tick && tick->activeSelf();
    }
    static std::string Shown(GameControl* gc, int i) { return gc->m_targeText[size_t(i)]->text; }
    // Waits for the flights of all goals together, not for one goal's icon, and gives false if
    // some are still there at the limit.
    bool Landed(GameControl* gc) {
        return StepUntil([gc] { return Icons(gc) == 0; }, 5);
    }

private:
    // Raised before use, so a test's first board is level 1; gtest makes a new fixture for each
    // test, which starts the numbers again.
    int level_ = 0;
};

// Where an object was when it went.
class LastPosition : public engine::Component {
public:
    // Belongs to the caller and must outlive this component; null records nothing.
    engine::Vec3* out = nullptr;
    void OnDestroy() override {
        if (out) *out = transform().position();
    }
};

// Each credit is checked for being taken or refused, then the logical counts are compared as a
// whole. No landing is awaited, as the shown counts play no part here.
TEST_F(Goals, CreditsGoInGoalOrder) {
    struct Credit {
        int type;
        bool taken;
    };
    struct Case {
        const char* name;
        std::vector<Target> goals;
        std::vector<Credit> credits;
        std::vector<int> counts;  // logical counts afterwards
    };
    // In the first case three credits of colour 1 meet goals of 2 and 3: the first goal goes 2, 1,
    // 0, the third credit takes the second from 3 to 2, and {0, 2} is left.
    const Case cases[] = {
        {"two goals of one colour: the first until done, then the second",
         {{1, 2}, {1, 3}},
         {{1, true}, {1, true}, {1, true}},
         {0, 2}},
        {"a colour nobody asks for is dropped",
         {{1, 2}, {3, 1}},
         {{2, false}, {3, true}, {3, false}},
         {2, 0}},
        {"goals without icons take their own ids only",
         {{10, 2}, {12, 1}},
         {{10, true}, {12, true}, {12, false}, {6, false}},
         {1, 0}},
        {"every goal done: nothing takes more", {{4, 1}}, {{4, true}, {4, false}}, {0}},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.goals);
        ASSERT_NE(gc, nullptr);
        for (size_t j = 0; j < k.credits.size(); ++j)
            EXPECT_EQ(gc->CollectTarget(1, 1, k.credits[j].type, 0), k.credits[j].taken)
                << k.name << ": credit " << j;
        EXPECT_EQ(gc->m_targetCounts, k.counts) << k.name;
    }
}

TEST_F(Goals, BattleLevelsAndBoardsWithoutGoalsTakeNothing) {
    GameControl* gc = Board({{1, 5}});
    Global::isBattleGame = true;
    EXPECT_FALSE(gc->CollectTarget(0, 0, 1, 0));
    // The flag is global, so it is put back before the next check, which would otherwise be
    // refused for the battle and prove nothing about the goal number. The check above is an
    // EXPECT, so a failure there does not skip this line.
    Global::isBattleGame = false;
    // The goal itself stays in the count list with its 5; a goal number of zero alone is enough
    // for the credit to be refused.
    gc->m_targetNum = 0;
    EXPECT_FALSE(gc->CollectTarget(0, 0, 1, 0));
    EXPECT_EQ(gc->m_targetCounts[0], 5);
}

TEST_F(Goals, ColourIconFliesAndTheShownCountFollowsOnLanding) {
    GameControl* gc = Board({{2, 2}, {10, 1}});
    ASSERT_TRUE(gc->CollectTarget(3, 0, 2, 4));
    EXPECT_EQ(gc->m_targetCounts[0], 1);   // at once
    EXPECT_EQ(gc->m_targetCounts2[0], 2);  // not before it lands
    EXPECT_EQ(Shown(gc, 0), "2");
    EXPECT_EQ(Icons(gc), 2);  // the icon and its shadow

    ASSERT_TRUE(Landed(gc));
    EXPECT_EQ(gc->m_targetCounts2[0], 1);
    EXPECT_EQ(Shown(gc, 0), "1");
    EXPECT_FALSE(Ticked(gc, 0));

    ASSERT_TRUE(gc->CollectTarget(0, 3, 2, 0));
    ASSERT_TRUE(Landed(gc));
    EXPECT_EQ(gc->m_targetCounts2[0], 0);
    EXPECT_TRUE(Ticked(gc, 0));
    // On a finished goal the tick takes the place of the number, so the text object is switched
    // off.
    EXPECT_FALSE(gc->m_targeText[0]->gameObject()->activeSelf());

    // An egg has no icon: both counts and the tick at once.
    ASSERT_TRUE(gc->CollectTarget(1, 1, 10, 0));
    EXPECT_EQ(Icons(gc), 0);
    EXPECT_EQ(gc->m_targetCounts2[1], 0);
    EXPECT_TRUE(Ticked(gc, 1));
}

TEST_F(Goals, IconLandsOnItsGoalBox) {
    // The credited colour is the second goal, so an icon that flew to the first box by default
    // would be caught.
    GameControl* gc = Board({{3, 1}, {4, 5}});
    ASSERT_TRUE(gc->CollectTarget(0, 0, 4, 0));
    GameObject* icon = nullptr;
    // Icon and shadow hang under the same root; the opaque one, with alpha 1, is the icon. Every
    // child here is expected to carry an Image.
    for (int i = 0; i < gc->m_targetRoot->childCount(); ++i)
        if (gc->m_targetRoot->GetChild(i)->GetComponent<engine::Image>()->color.a == 1)
            icon = gc->m_targetRoot->GetChild(i);
    ASSERT_NE(icon, nullptr);
    engine::Ref<GameObject> ref(icon);
    engine::Vec3 box = gc->m_targetBox[1]->transform().position();
    engine::Vec3 last{};
    // The icon is gone once it has landed, so its end point can only be read while it is being
    // destroyed; the component writes it to last at that moment.
    icon->AddComponent<LastPosition>()->out = &last;
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 5));
    EXPECT_NEAR(last.x, box.x, 0.01f);
    EXPECT_NEAR(last.y, box.y, 0.01f);
    EXPECT_EQ(gc->m_targetCounts2[1], 4);
    EXPECT_EQ(gc->m_targetCounts2[0], 1);
}

TEST_F(Goals, GrassAndJamTicksWaitWhileTheyCanStillSpread) {
    struct Case {
        int goal;
        std::vector<ObjElement> boxes;
        bool ticked;
    };
    const Case cases[] = {
        {7, {}, true},
        {7, {Obj(6, 0, 0, 2, 2)}, false},    // a flower pot
        {27, {Obj(6, 0, 0, 2, 2)}, false},   // pink grass, too
        {14, {Obj(12, 1, 0, 2, 2)}, false},  // a honey bottle
        {14, {Obj(6, 0, 0, 2, 2)}, true},    // a pot lays no jam
    };
    for (const Case& k : cases) {
        GameControl* gc = Board({{k.goal, 1}}, k.boxes);
        ASSERT_TRUE(gc->CollectTarget(0, 0, k.goal, 0)) << k.goal;
        // There is no wait for a landing: these goals show their new count at once. The count
        // reaches 0 in every row, and only the tick depends on the pieces placed.
        EXPECT_EQ(gc->m_targetCounts2[0], 0) << k.goal;
        EXPECT_EQ(Ticked(gc, 0), k.ticked) << k.goal << " with " << k.boxes.size() << " pieces placed";
    }
}

// The coin goal (17) starts at 0 and counts up, so two coins read 2 where another goal would have
// gone down.
TEST_F(Goals, CoinLevelCountsUpAndEndsWithItsMoves) {
    GameControl* gc = Board({{1, 1}, {17, 0}, {2, 9}});
    ASSERT_TRUE(gc->CollectTarget(1, 1, 17, 0));
    ASSERT_TRUE(gc->CollectTarget(2, 1, 17, 0));
    EXPECT_EQ(gc->m_targetCounts[1], 2);
    EXPECT_EQ(gc->m_targetCounts2[1], 0);
    ASSERT_TRUE(Landed(gc));
    EXPECT_EQ(gc->m_targetCounts2[1], 2);
    EXPECT_EQ(Shown(gc, 1), "2");
    // A coin goal has no number to reach, so it gets no tick however many coins land.
    EXPECT_FALSE(Ticked(gc, 1));

    gc->m_moveNum = 0;
    EXPECT_FALSE(gc->CheckWin());  // the colour goal before the coins is open
    ASSERT_TRUE(gc->CollectTarget(1, 1, 1, 0));
    // With the colour goal met, moves still in hand are what keeps the level going.
    gc->m_moveNum = 3;
    EXPECT_FALSE(gc->CheckWin());
    gc->m_moveNum = 0;
    gc->m_flyNum = 1;  // flights do not hold a coin level's end
    // The third goal still wants 9 here, so an open goal listed after the coins does not hold the
    // end, while the one before them did.
    EXPECT_TRUE(gc->CheckWin());
    EXPECT_FALSE(gc->m_isFinish);
}

TEST_F(Goals, CheckWinWaitsForFlightsAndClearPasses) {
    GameControl* gc = Board({{5, 1}, {10, 1}});
    EXPECT_FALSE(gc->CheckWin());
    EXPECT_FALSE(gc->m_isFinish);
    EXPECT_TRUE(gc->m_touchEnble);

    // Set before the credits: on a still board the last credit wins by itself, and the table below
    // would then start from a level already won.
    gc->m_flyNum = 1;
    gc->m_clearing = true;
    ASSERT_TRUE(gc->CollectTarget(0, 0, 5, 0));
    ASSERT_TRUE(gc->CollectTarget(0, 0, 10, 0));
    EXPECT_FALSE(gc->m_isWin);

    struct Case {
        int fly;
        bool clearing, win;
    };
    // Both goals are met before the first row, so every row finishes the level and locks touch;
    // the win itself needs no flight and no clear pass, which only the last row offers.
    for (Case k : {Case{1, true, false}, Case{1, false, false}, Case{0, true, false}, Case{0, false, true}}) {
        gc->m_flyNum = k.fly;
        gc->m_clearing = k.clearing;
        EXPECT_EQ(gc->CheckWin(), k.win) << "flying " << k.fly << ", clearing " << k.clearing;
        EXPECT_TRUE(gc->m_isFinish);
        EXPECT_FALSE(gc->m_touchEnble);
    }
}

TEST_F(Goals, TheLastCreditWinsWhenTheBoardIsStill) {
    GameControl* gc = Board({{12, 1}, {3, 1}});
    ASSERT_TRUE(gc->CollectTarget(0, 0, 12, 0));
    EXPECT_FALSE(gc->m_isWin);
    ASSERT_TRUE(gc->CollectTarget(0, 0, 3, 0));
    EXPECT_TRUE(gc->m_isWin);  // before its icon lands: icons hold no end
    EXPECT_TRUE(gc->m_isFinish);
    // The win goes by the logical count; the shown one still reads 1 because the icon is in the
    // air.
    EXPECT_EQ(gc->m_targetCounts2[1], 1);
}

// Here the caller hands over the object that flies, in place of the number the other credits pass
// last, and the goal uses that object instead of making an icon.
TEST_F(Goals, ThingsThatFlyThemselves) {
    GameControl* gc = Board({{18, 2}, {31, 1}, {49, 1}});
    auto node = [gc](const char* name) {
        GameObject* go = GameObject::CreateUI(name, gc->m_targetRoot.Get());
        go->transform.SetLocalPosition(gc->GetPoint(1, 1));
        return go;
    };
    // These two are watched until they are gone; the head is not, so the fixed 1.2 seconds further
    // down cover its flight.
    engine::Ref<GameObject> chick(node("chick")), monster(node("monster"));
    EXPECT_FALSE(gc->CollectTarget(1, 1, 10, node("egg")));  // only 18, 31 and 49 fly this way
    ASSERT_TRUE(gc->CollectTarget(1, 1, 18, chick.Get()));
    ASSERT_TRUE(gc->CollectTarget(1, 1, 31, monster.Get()));
    ASSERT_TRUE(gc->CollectTarget(1, 1, 49, node("head")));
    // The single monster asked for was credited above, so a second one is refused although its
    // kind can fly.
    EXPECT_FALSE(gc->CollectTarget(1, 1, 31, node("monster2")));
    EXPECT_EQ(gc->m_targetCounts, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(gc->m_targetCounts2, (std::vector<int>{2, 1, 1}));
    ASSERT_TRUE(StepUntil([&] { return !chick && !monster; }, 5));
    StepSeconds(1.2f);
    EXPECT_EQ(gc->m_targetCounts2, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(Ticked(gc, 1));
    EXPECT_TRUE(Ticked(gc, 2));
}

TEST_F(Goals, WallLevelCreditsFeedTheWallCounterOnly) {
    // With goal 53 present the level comes up as a multi-map one, which the check on isMultiMap
    // confirms before anything else is tried.
    MapData m = GridLevel(". . . / . . . / . . .", {{53, 2}, {1, 3}});
    GameControl* gc = Build(m);
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->isMultiMap);
    const int before = gc->wallLockNum;
    ASSERT_TRUE(gc->CollectTarget(1, 1, 1, 0));
    EXPECT_EQ(gc->wallLockNum, before - 1);
    ASSERT_NE(gc->wallLockText, nullptr);
    EXPECT_EQ(gc->wallLockText->text, std::to_string(before - 1));
    EXPECT_EQ(gc->m_targetCounts[1], 2);
    EXPECT_EQ(gc->m_targetCounts2[1], 3);
    // Time enough passes for a late landing to show; the shown count must still be 3 although the
    // logical one went from 3 to 2.
    StepSeconds(1.5f);
    EXPECT_EQ(gc->m_targetCounts2[1], 3);
    EXPECT_FALSE(Ticked(gc, 1));
    EXPECT_FALSE(gc->m_isWin);
}

TEST_F(Goals, EventScorePopups) {
    GameControl* gc = Board({{1, 9}});
    gc->BookAction(1, 2, 7);
    gc->DroneAction(2, 1, 1);
    ASSERT_EQ(gc->m_actionRoot->childCount(), 2);
    // The popups are children in the order they were made, so the book's is the first.
    GameObject* book = gc->m_actionRoot->GetChild(0);
    EXPECT_EQ(book->GetComponentInChildren<engine::Text>()->text, "7");
    engine::Vec3 at = book->transform.localPosition();
    EXPECT_EQ(at.x, gc->GetPoint(1, 2).x);
    // The popup sits 20 units above the point of its cell.
    EXPECT_EQ(at.y, gc->GetPoint(1, 2).y + 20);
    engine::Ref<GameObject> ref(book);
    ASSERT_TRUE(StepUntil([&] { return !ref; }, 3));
    EXPECT_EQ(Global::bookScore, 0);  // the points are the caller's
}

// Draws the level scene with goal icons on their way to the goal bar, for a look at the panel.
TEST_F(Goals, ScreenshotOfIconsInFlight) {
    GameControl* gc = Board({{1, 3}, {3, 2}, {17, 0}, {10, 1}});
    auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
    ASSERT_TRUE(r);
    ASSERT_TRUE(gc->CollectTarget(0, 0, 1, 0));
    ASSERT_TRUE(gc->CollectTarget(3, 1, 3, 3));
    ASSERT_TRUE(gc->CollectTarget(2, 2, 17, 0));
    ASSERT_TRUE(gc->CollectTarget(1, 1, 10, 0));
    // Stops while icons are still on their way; the last check of the test fails if they have all
    // landed by then.
    StepSeconds(0.45f);
    r->DrawFrame();
    const char* dir = std::getenv("TILEHAVEN_SHOTS");
    std::string path = (dir ? std::string(dir) : ::testing::TempDir()) + "/goal_icons_in_flight.png";
    EXPECT_TRUE(r->SavePng(path)) << path;
    // Goal 10 sends no icon, so its tick is already in the picture while the others fly.
    EXPECT_TRUE(Ticked(gc, 3));
    EXPECT_GT(Icons(gc), 0);
}

// The icon's and the shadow's paths are worked out together: every point, to the bit, as the curve
// alone gives it, for any point count and with or without the shadow.
TEST_F(Goals, FlightPathsAreTheCurvesToTheBit) {
    BezierUtils& bz = BezierUtils::Instance();
    // BezierUtils is a shared instance, so its point count is kept here and put back at the end;
    // later tests would otherwise draw their curves with the last count, 0.
    const float kept = bz._pointCount;
    // A fixed seed gives the same points on each run, so a failing flight number can be found
    // again.
    std::mt19937 rng(14);
    std::uniform_real_distribution<float> coord(-900, 900);
    auto point = [&] { return engine::Vec3{coord(rng), coord(rng), coord(rng) / 100}; };
    auto same = [](const std::vector<engine::Vec3>& a, const std::vector<engine::Vec3>& b) {
        // Bytes are compared, not values, so even 0 and -0 count as different. Sizes are checked
        // first, which keeps memcmp inside both vectors.
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::Vec3)) == 0;
    };
    // The counts include one, a fraction and zero. 50 comes back after the others, so anything
    // held over from an earlier count would show.
    for (float count : {50.0f, 1.0f, 7.0f, 33.5f, 50.0f, 0.0f}) {
        bz._pointCount = count;
        for (int flight = 0; flight < 40; ++flight) {
            engine::Vec3 start = point(), c1 = point(), o1 = point(), c2 = point(), end = point();
            // path and shadow start with a stray point, which must be replaced and not added to;
            // alone starts empty and must end up the same as path.
            std::vector<engine::Vec3> path{{1, 2, 3}}, shadow{{4, 5, 6}}, alone;
            goals::FlightPaths(start, c1, o1, c2, end, path, &shadow);
            goals::FlightPaths(start, c1, o1, c2, end, alone, nullptr);
            EXPECT_TRUE(same(path, bz.Bezier3Path(start, c1, c2, end))) << count << " " << flight;
            // The shadow shares the icon's start, second control point and end; only its first
            // control point, o1 in place of c1, differs.
            EXPECT_TRUE(same(shadow, bz.Bezier3Path(start, o1, c2, end))) << count << " " << flight;
            EXPECT_TRUE(same(alone, path)) << count << " " << flight;
        }
    }
    bz._pointCount = kept;
}

}  // namespace
