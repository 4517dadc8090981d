// The shared pop, fade and count-up operations on the fixed clock, the recursive effect scale, the
// screen fit and the calendar helpers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "WidgetWorld.h"
#include "core/Utils.h"
#include "engine/Culture.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

// Checks timed helpers by stepping a fixed clock of 60 frames a second and reading scales, colours
// and texts at chosen moments, then checks the plain helpers against tables. Node makes a fresh
// object under the shared root, and At moves the clock to an absolute time by stepping only the
// frames still missing. Times passed to At must therefore not go backwards unless frames_ is
// reset. Counting tests start their coroutine on the shared host component, so the count lives and
// dies with it.
class UtilsTest : public test::WidgetWorld {
protected:
    GameObject* Node(const char* name = "node") { return GameObject::CreateUI(name, root2); }
    // Steps to `seconds` after the start of the test's timeline.
    void At(float seconds) {
        // Rounding to the nearest frame keeps float error from losing a frame: 0.24 s gives 14.4,
        // so frame 14.
        int target = int(seconds * 60 + 0.5f);
        StepFrames(target - frames_);
        frames_ = target;
    }
    // Only At updates this; frames stepped directly with StepFrames are not counted, so a test
    // should not mix the two on one timeline.
    int frames_ = 0;
};

struct Key {
    float t;
    float xy;
};

TEST_F(UtilsTest, PopAndHideScalesFollowTheirTimelines) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> run;
        float startScale;  // the node's scale before the call
        std::vector<Key> keys;
    };
    // Key times count from the call, waits included. PopScale with wait 0.5 and scale 2 grows to 2
    // x 1.1 = 2.2 by 0.7 s and settles at 2 by 0.9 s; PopScaleSoon takes 0.15 s each way and peaks
    // at 2 x 1.04 = 2.08.
    const std::vector<Case> cases{
        {"PopScale",
         [](GameObject* n) { Utils::PopScale(n, 0.5f, 2); },
         1,
         {{0, 0}, {0.5f, 0}, {0.7f, 2.2f}, {0.9f, 2}}},
        {"PopScale no wait", [](GameObject* n) { Utils::PopScale(n, 0, 1); }, 1, {{0.2f, 1.1f}, {0.4f, 1}}},
        {"PopScaleSoon",
         [](GameObject* n) { Utils::PopScaleSoon(n, 0.5f, 2); },
         1,
         {{0.5f, 0}, {0.65f, 2.08f}, {0.8f, 2}}},
        {"PopScale2", [](GameObject* n) { Utils::PopScale2(n, 3); }, 1, {{0, 0}, {0.1f, 3}, {0.2f, 1}}},
        {"PopScale3", [](GameObject* n) { Utils::PopScale3(n, 0.25f); }, 1, {{0.25f, 0}, {0.35f, 1}}},
        {"PopScale4", [](GameObject* n) { Utils::PopScale4(n, 0.4f, 1, 0.3f); }, 1, {{0, 0.4f}, {0.3f, 1}}},
        // From its own scale of 2 down to 1.1 (not up to 2.2), then to 0.
        {"HideScale",
         [](GameObject* n) { Utils::HideScale(n, 0.1f); },
         2,
         {{0, 2}, {0.1f, 2}, {0.3f, 1.1f}, {0.5f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* node = Node(c.name);
        node->transform.SetLocalScale(Vec3(c.startScale, c.startScale, 1));
        // Starting inactive proves that the pop itself switches the node on; HideScale needs a
        // visible node to shrink. The std::string compares characters, where two plain pointers
        // would compare addresses.
        if (c.name != std::string("HideScale")) node->SetActive(false);
        // The world's clock runs on between cases, so the count restarts here to make each case's
        // keys relative to its own call.
        frames_ = 0;
        c.run(node);
        EXPECT_TRUE(node->activeSelf());
        for (const Key& k : c.keys) {
            At(k.t);
            SCOPED_TRACE(k.t);
            EXPECT_NEAR(node->transform.localScale.x, k.xy, 1e-3f);
            EXPECT_NEAR(node->transform.localScale.y, k.xy, 1e-3f);
            if (c.name != std::string("PopScale4")) {
                EXPECT_FLOAT_EQ(node->transform.localScale.z, 1);
            }
        }
    }
}

TEST_F(UtilsTest, PopScale4OvershootsWithOutBack) {
    GameObject* node = Node();
    Utils::PopScale4(node, 0.4f, 1, 0.3f);
    At(0.24f);  // 80 % of the way: out-back with overshoot 0.9 is past the end here
    // An ease without overshoot would never exceed the end value 1, so this fails if the curve is
    // swapped for a plain one.
    EXPECT_GT(node->transform.localScale.x, 1.005f);
    At(0.3f);
    EXPECT_NEAR(node->transform.localScale.x, 1, 1e-4f);
}

TEST_F(UtilsTest, CanvasGroupFadeWaitsFadesThenCompletes) {
    auto* group = Node()->AddComponent<CanvasGroup>();
    int done = 0;
    SequenceRef seq = Utils::DoFade(group, 0.2f, 1, 0.3f, 0.5f, [&] { ++done; });
    EXPECT_TRUE(seq.IsActive());
    // The start alpha is applied at the call, before the 0.5 s wait, so the group does not show
    // its old alpha meanwhile.
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    At(0.5f);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    EXPECT_EQ(done, 0);
    At(0.65f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 1);
    EXPECT_EQ(done, 0);
    At(0.8f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(done, 1);
    // Running well past the end at 0.5 + 0.3 = 0.8 s shows that the completion fires once and is
    // not repeated.
    At(1.5f);
    EXPECT_EQ(done, 1);

    // Without a completion it just fades.
    Utils::DoFade(group, 1, 0, 0.2f, 0);
    // The timeline was not reset: the second fade began at 1.5 s and lasts 0.2 s without a wait.
    At(1.7f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(UtilsTest, TextFadeShowsTheTextInWhite) {
    GameObject* node = Node();
    auto* text = node->AddComponent<Text>();
    text->color = Color(0.2f, 0.3f, 0.4f, 1);
    node->SetActive(false);
    bool done = false;
    Utils::DoFade(text, 0, 1, 0.2f, 0.1f, [&] { done = true; });
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(text->color, Color(1, 1, 1, 0));
    At(0.3f);
    EXPECT_EQ(text->color, Color(1, 1, 1, 1));
    EXPECT_TRUE(done);
}

TEST_F(UtilsTest, LiziScaleSetsEveryLevelSoNestedLevelsMultiply) {
    GameObject* fx = Node("fx");
    GameObject* a = GameObject::Create("a", fx);
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", fx);
    Utils::SetLiziScale(fx, 0.5f);
    for (GameObject* g : {fx, a, b, c}) EXPECT_EQ(g->transform.localScale, Vec3(0.5f, 0.5f, 0.5f));
    // Dividing by the root effect's world scale cancels whatever its parents add, leaving the two
    // levels below it: 0.5 x 0.5 = 0.25.
    EXPECT_NEAR(b->transform.lossyScale().x / fx->transform.lossyScale().x, 0.25f, 1e-6f);
}

TEST_F(UtilsTest, RollNumberCountsOncePerFrameAndEndsWithAPop) {
    struct Case {
        int from, to;
        std::vector<std::string> frames;  // the text after each frame
    };
    std::vector<std::string> big;
    // From 0 to 120 the count moves by 2 for 50 frames, reaches 100, and frame 51 jumps to 120. A
    // short count such as 0 to 7 moves by 1 and writes its end value once more, hence the second
    // x7.
    for (int v = 2; v <= 100; v += 2) big.push_back("x" + std::to_string(v));
    big.push_back("x120");  // the remainder comes at the end
    const std::vector<Case> cases{
        {0, 7, {"x1", "x2", "x3", "x4", "x5", "x6", "x7", "x7"}},
        {0, 120, big},
        {5, 3, {"x3"}},  // below the start: the end value after one frame
        {4, 4, {"x4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto* text = Node("count")->AddComponent<Text>();
        text->text = "before";
        host->StartCoroutine(Utils::RollNumber(text, "x{0}", c.from, c.to));
        // Starting the coroutine leaves the text alone; the first number appears on the next
        // frame.
        EXPECT_EQ(text->text, "before");
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            StepFrames(1);
            seen.push_back(text->text);
        }
        EXPECT_EQ(seen, c.frames);
        // The pop: up to 1.1 in 0.1 s, back to 1 in 0.1 s; the text stays.
        StepFrames(6);
        EXPECT_NEAR(text->transform().localScale.x, 1.1f, 1e-3f);
        StepFrames(6);
        EXPECT_NEAR(text->transform().localScale.x, 1, 1e-3f);
        EXPECT_EQ(text->text, c.frames.back());
    }
}

TEST_F(UtilsTest, RollNumber2StepsByOneOverPointEightSeconds) {
    auto* text = Node()->AddComponent<Text>();
    host->StartCoroutine(Utils::RollNumber2(text, "{0}", 10, 14));
    EXPECT_EQ(text->text, "");
    std::vector<std::string> seen;
    // Four steps share 0.8 s, so one falls every 0.2 s: still empty at 0.1 s, 11 at 0.2 s and 14
    // at 0.8 s. The sample at 1.2 s shows that the count stops there.
    for (float t : {0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.2f}) {
        At(t);
        seen.push_back(text->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "11", "12", "13", "14", "14"}));

    // Nothing to count: the end value at once.
    host->StartCoroutine(Utils::RollNumber2(text, "{0} coins", 9, 2));
    EXPECT_EQ(text->text, "2 coins");
}

TEST_F(UtilsTest, ACountStopsWithTheComponentThatRunsIt) {
    auto* text = Node()->AddComponent<Text>();
    host->StartCoroutine(Utils::RollNumber(text, "{0}", 0, 20));
    StepFrames(3);
    EXPECT_EQ(text->text, "3");
    Destroy(host->gameObject());
    StepFrames(1);  // the host lives to the end of this frame
    // Taken after the frame in which the host goes, since the count may still advance during it. A
    // surviving coroutine would change the text within the next five frames.
    std::string last = text->text;
    StepFrames(5);
    EXPECT_EQ(text->text, last);
    EXPECT_NE(last, "20");
}

TEST_F(UtilsTest, NarrowScreenScaleFitsOnlyScreensNarrowerThanNineBySixteen) {
    // The scale is the aspect ratio over 9/16, capped at 1: 720/1600 = 0.45, and 0.45 / 0.5625 =
    // 0.8. The square screen is wider than 9:16 and stays at 1.
    for (auto [w, h, s] : {std::tuple{720, 1280, 1.0f},
                           {720, 1600, 0.8f},
                           {1080, 2400, 0.8f},
                           {1080, 1920, 1.0f},
                           {1000, 1000, 1.0f},
                           {600, 1600, 0.6666667f}}) {
        Screen::SetSize(w, h);
        EXPECT_NEAR(Utils::NarrowScreenScale(), s, 1e-5f) << w << "x" << h;
    }
}

// Monday first and the four-day rule of the first week.
class IsoLikeCulture : public EnUSCulture {
public:
    std::string Name() const override { return "test-iso"; }
    // Week 1 is the first week with at least four days in the new year; earlier days belong to the
    // last week of the old year.
    CalendarWeekRule WeekRule() const override { return CalendarWeekRule::FirstFourDayWeek; }
    engine::DayOfWeek FirstDayOfWeek() const override { return engine::DayOfWeek::Monday; }
};

TEST_F(UtilsTest, WeekOfYearFollowsTheCurrentCulture) {
    struct Case {
        DateTime date;
        int enUS, iso;
    };
    // 1 January 2026 is a Thursday. Sunday the 4th opens week 2 under en-US but closes week 1 when
    // weeks start on Monday. 1 January 2027 is a Friday, so its Monday-based week has only three
    // days in 2027 and still counts as week 53.
    for (const Case& c : {Case{DateTime(2026, 1, 1), 1, 1}, Case{DateTime(2026, 1, 3), 1, 1},
                          Case{DateTime(2026, 1, 4), 2, 1}, Case{DateTime(2026, 3, 14, 9, 30, 0), 11, 11},
                          Case{DateTime(2026, 12, 31), 53, 53}, Case{DateTime(2027, 1, 1), 1, 53}}) {
        SCOPED_TRACE(c.date.ToString());
        Culture::SetCurrent(nullptr);
        EXPECT_EQ(Utils::GetWeekOfYear(c.date), c.enUS);
        Culture::SetCurrent(std::make_shared<IsoLikeCulture>());
        EXPECT_EQ(Utils::GetWeekOfYear(c.date), c.iso);
    }
    // The current culture is global, so the test one must not stay set for whatever runs next.
    Culture::SetCurrent(nullptr);
    EXPECT_EQ(Utils::GetMonthOfYear(DateTime(2026, 3, 14)), 3);
    EXPECT_EQ(Utils::GetMonthOfYear(DateTime(2026, 12, 31, 23, 59, 59)), 12);
}

TEST_F(UtilsTest, ContnueDaysCountsCalendarDaysIgnoringTheTime) {
    struct Case {
        DateTime d1, d2;
        int days;
    };
    // The result is the first date minus the second with times dropped: two minutes across
    // midnight give 1, and 26 hours touching three dates give -2. The 2024 case crosses 29
    // February.
    for (const Case& c : {Case{DateTime(2026, 3, 14, 0, 1, 0), DateTime(2026, 3, 13, 23, 59, 0), 1},
                          Case{DateTime(2026, 3, 14, 23, 59, 0), DateTime(2026, 3, 14, 0, 0, 0), 0},
                          Case{DateTime(2026, 3, 13, 23, 0, 0), DateTime(2026, 3, 15, 1, 0, 0), -2},
                          Case{DateTime(2024, 3, 1), DateTime(2024, 2, 28), 2},
                          Case{DateTime(2026, 1, 1), DateTime(2025, 12, 31, 12, 0, 0), 1}}) {
        EXPECT_EQ(Utils::ContnueDays(c.d1, c.d2), c.days) << c.d1.ToString() << " - " << c.d2.ToString();
    }
    EXPECT_TRUE(log().Contains(" allDate.Days -2"));
    // Both results fit a start date of 14 March 2026: 14 - 1 = 13 and 14 - 20 = -6.
    EXPECT_EQ(Utils::ContnueTime(StartTime(), 2026, 3, 1), 13);
    EXPECT_EQ(Utils::ContnueTime(StartTime(), 2026, 3, 20), -6);
}

}  // namespace
