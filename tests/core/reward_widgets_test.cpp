// The reward cell, the track icon and the tooltip bubbles: the shared display rule for every reward
// type, each widget's own exceptions, and the doubling of a cell in the caller's own record.
#include <gtest/gtest.h>

#include <climits>

#include "RewardWorld.h"
#include "core/RewardIcon.h"
#include "core/ShowTextObj.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

class RewardWidgets : public test::RewardWorld {
protected:
    // Each call builds a new widget under root2, so an earlier count or position cannot leak into
    // the next check.
    RewardIcon* Icon(const char* path = RewardIcon::resourcePath1) {
        return Resources::Instantiate(path, root2)->GetComponent<RewardIcon>();
    }
    // T must be a component on the root of the template at that path; otherwise GetComponent has
    // nothing to return and the test would use a null pointer.
    template <class T>
    T* Bubble(const char* path) {
        return Resources::Instantiate(path, root2)->GetComponent<T>();
    }
};

TEST_F(RewardWidgets, EveryRewardTypeShowsItsIconAndTheSharedRule) {
    struct Case {
        RewardType type;
        const char* icon;
        int background;  // 1: the coin pictures
    };
    // The background column is an index into both of the cell's sprite arrays, m_coinBgSp and
    // m_coinBgSp2, so one number checks both pictures.
    const Case cases[] = {
        {RewardType::Rocket, "Reward/tool1", 0},       {RewardType::TNT, "Reward/tool2", 0},
        {RewardType::Lightball, "Reward/tool3", 0},    {RewardType::Hammer, "Reward/tool4", 0},
        {RewardType::Glove, "Reward/tool5", 0},        {RewardType::Cannon, "Reward/tool6", 0},
        {RewardType::Dice, "Reward/tool7", 0},         {RewardType::Coin, "Reward/tool8", 1},
        {RewardType::limitLife, "Reward/tool9", 0},    {RewardType::limitDbReward, "Reward/tool10", 0},
        {RewardType::limitDbBook, "Reward/tool11", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // A positive number is a count and a negative one is minutes: 3 gives x3, -30 gives 30m,
        // and -90 gives 1h because part hours are dropped.
        for (auto [num, text] : {std::pair{3, "x3"}, {-90, "1h"}, {-30, "30m"}}) {
            RewardItem* cell = Cell(c.type, num);
            EXPECT_EQ(SpriteOf(cell->m_iconImage.Get()), c.icon);
            EXPECT_EQ(cell->m_numText->text, text);
            EXPECT_EQ(SpriteOf(cell->m_unlimtBg.Get()), cell->m_coinBgSp[c.background]);
            EXPECT_EQ(SpriteOf(cell->m_unlimtBg2.Get()), cell->m_coinBgSp2[c.background]);
            EXPECT_TRUE(cell->m_unlimtBg->gameObject()->activeSelf());

            RewardIcon* icon = Icon();
            // The cell tells counts from times by the sign itself, while the icon has a method for
            // each, so the caller must choose.
            if (num > 0)
                icon->InitTool(c.type, num);
            else
                icon->InitUnlimit(c.type, num);
            EXPECT_EQ(SpriteOf(icon->m_iconImage.Get()), c.icon);
            // Only a coin count loses its x. Coins given as a time go through InitUnlimit and read
            // 1h or 30m like the other types.
            if (num > 0 && c.type == RewardType::Coin)
                EXPECT_EQ(icon->m_numText->text, "3") << "coins show the bare number";
            else
                EXPECT_EQ(icon->m_numText->text, text);
        }
    }
    // One check at the end covers all the widgets built above: a picture that cannot be found
    // would have been logged.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(RewardWidgets, ACellsCountSetsItsTextFontAndBox) {
    struct Case {
        int num;
        const char* text;
        int fontSize;  // 0: the template's own size stays
        float width;
        bool unlimitMark;
    };
    // Times below 60 minutes use a box 80 wide and longer ones 65, so -59 reads 59m and -60 reads
    // 1h. INT_MIN is 2147483648 minutes, which is 35791394 whole hours; its magnitude does not fit
    // an int. Counts step at each digit: up to 999 size 15 and width 110, up to 9999 size 14 and
    // width 120, above that size 13 and width 130.
    const Case cases[] = {
        {0, "0m", 0, 80, true},  // zero is unlimited for no minutes
        {-1, "1m", 0, 80, true},
        {-59, "59m", 0, 80, true},
        {-60, "1h", 0, 65, true},
        {-119, "1h", 0, 65, true},
        {-1440, "24h", 0, 65, true},
        {INT_MIN, "35791394h", 0, 65, true},
        {1, "x1", 15, 110, false},
        {999, "x999", 15, 110, false},
        {1000, "x1000", 14, 120, false},
        {9999, "x9999", 14, 120, false},
        {10000, "x10000", 13, 130, false},
        {12345, "x12345", 13, 130, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        RewardItem* cell = Cell(RewardType::Hammer, c.num);
        // A time leaves the font size alone, so a second cell showing 30 minutes gives the
        // template's own size to compare with.
        const int templateSize = Cell(RewardType::Hammer, -30)->m_numText->fontSize;
        Text* t = cell->m_numText.Get();
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->fontSize, c.fontSize ? c.fontSize : templateSize);
        EXPECT_EQ(t->transform().sizeDelta, Vec2(c.width, 50));
        // The unlimited mark follows the sign: shown for zero and below, hidden from 1 up.
        EXPECT_EQ(cell->m_unlimitObj->activeSelf(), c.unlimitMark);
    }
}

TEST_F(RewardWidgets, ChestIconsAndTheIconsOwnExceptions) {
    // The cell first shows 40 coins, so the checks after InitBox tell what it replaces from what
    // it leaves: the picture changes, both backgrounds go, and the text stays.
    RewardItem* cell = Cell(RewardType::Coin, 40);
    cell->InitBox(9);
    EXPECT_EQ(SpriteOf(cell->m_iconImage.Get()), "Reward/box_6_small") << "the cell caps the kind at 6";
    EXPECT_FALSE(cell->m_unlimtBg->gameObject()->activeSelf());
    EXPECT_FALSE(cell->m_unlimtBg2->gameObject()->activeSelf());
    EXPECT_EQ(cell->m_numText->text, "x40") << "the count text is left as it was";
    // A kind below the cap is used as it is, so the cap does not stick after the earlier call with
    // 9.
    cell->InitBox(2);
    EXPECT_EQ(SpriteOf(cell->m_iconImage.Get()), "Reward/box_2_small");

    RewardIcon* box = Icon(RewardIcon::boxPath);
    box->InitBox(9);
    EXPECT_EQ(SpriteOf(box->m_iconImage.Get()), "Reward/box_9_small") << "the icon asks for any kind";

    struct Case {
        RewardType type;
        int num;
        const char* text;
        float dx, dy;  // how the text moved
    };
    const Case cases[] = {
        {RewardType::Coin, 150, "150", 0, -5},
        {RewardType::Coin, 0, "0", 0, -5},
        {RewardType::Hammer, 0, "x0", 0, 0},
        {RewardType::TNT, 1, "x1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RewardIcon* icon = Icon(RewardIcon::resourcePath2);
        // The position is read before InitTool because the move down is relative to wherever the
        // template puts the text.
        Vec3 before = icon->m_numText->transform().localPosition();
        icon->InitTool(c.type, c.num);
        Vec3 after = icon->m_numText->transform().localPosition();
        EXPECT_EQ(icon->m_numText->text, c.text);
        // For coins x is set to 0 outright, whatever the template had, while y drops by 5 from
        // where it was. Other types leave the text in place.
        if (c.type == RewardType::Coin)
            EXPECT_FLOAT_EQ(after.x, 0);
        else
            EXPECT_FLOAT_EQ(after.x, before.x);
        EXPECT_FLOAT_EQ(after.y - before.y, c.dy);
    }

    // The cell starts on a time so that InitCoin has an unlimited mark to switch off.
    RewardItem* coin = Cell(RewardType::Hammer, -30);
    coin->InitCoin(75);
    EXPECT_EQ(SpriteOf(coin->m_iconImage.Get()), "Reward/tool8");
    EXPECT_EQ(coin->m_numText->text, "x75");
    // InitCoin uses size 13 even for 75, where the rule for ordinary counts would give 15.
    EXPECT_EQ(coin->m_numText->fontSize, 13);
    EXPECT_FALSE(coin->m_unlimitObj->activeSelf());
}

TEST_F(RewardWidgets, TheRewardListBubbleSizesItsFrameAndHidesCountsOfOneAndTheRowEnds) {
    // Each case shows the first n of these rewards. A count of exactly 1 is hidden, but 0 still
    // reads x0, and negative numbers read as times, so -120 gives 2h. Coins keep their x here,
    // unlike on the icon.
    const std::vector<RewardStep> kinds = {{RewardType::Coin, 5},     {RewardType::Hammer, 1},
                                           {RewardType::Rocket, 0},   {RewardType::TNT, -30},
                                           {RewardType::Glove, -120}, {RewardType::Dice, 12},
                                           {RewardType::Cannon, 2},   {RewardType::limitLife, -60}};
    // What each of those shows: nullptr for a hidden count.
    const char* shown[] = {"x5", nullptr, "x0", "30m", "2h", "x12", "x2", "1h"};
    struct Case {
        size_t n;
        const char* path;
        float width;
        std::vector<bool> separators;
    };
    // In one row the frame grows by 102 for each further cell: 140 for one, 140 + 2 * 102 = 344
    // for three and 548 for five. From six on there are two rows, the first taking the odd cell: 7
    // splits into 4 and 3, so the cells at 3 and 6 end a row and have no separator.
    const Case cases[] = {
        {1, ShowBoxes::resourcePath1, 140, {false}},
        {3, ShowBoxes::resourcePath1, 344, {true, true, false}},
        {5, ShowBoxes::resourcePath1, 548, {true, true, true, true, false}},
        {6, ShowBoxes::resourcePath2, 344, {true, true, false, true, true, false}},  // the resource's width
        {6, ShowBoxes::resourcePath1, 140, {true, true, false, true, true, false}},  // sent to the two rows
        {7, ShowBoxes::resourcePath2, 445, {true, true, true, false, true, true, false}},
        {8, ShowBoxes::resourcePath2, 445, {true, true, true, false, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " in " + c.path);
        auto* boxes = Bubble<ShowBoxes>(c.path);
        // The cast gives the signed offset that iterator arithmetic takes and keeps the compiler
        // from warning about a sign change.
        std::vector<RewardStep> list(kinds.begin(), kinds.begin() + long(c.n));
        boxes->SetReward(list);
        // The count must match before the loop, which indexes the cells up to n.
        ASSERT_EQ(boxes->cells().size(), c.n);
        EXPECT_FLOAT_EQ(boxes->m_kuang->transform.rectSize().x, c.width);
        EXPECT_FALSE(boxes->m_item->activeSelf()) << "the template cell is hidden";
        for (size_t i = 0; i < c.n; ++i) {
            GameObject* cell = boxes->cells()[i].Get();
            ASSERT_TRUE(cell);
            // The cells hang under the frame itself, not under the bubble's root.
            EXPECT_EQ(cell->parent(), boxes->m_kuang.Get());
            EXPECT_EQ(SpriteOf(cell->GetComponent<Image>()), RewardDisplay::IconName(list[i].type));
            // Children are found by position: 0 is the count text and 1 the separator. Reordering
            // them in the template breaks these checks.
            GameObject* count = cell->GetChild(0);
            EXPECT_EQ(count->activeSelf(), shown[i] != nullptr) << i;
            // The text of a hidden count is not compared, as nobody sees it.
            if (shown[i]) {
                EXPECT_EQ(count->GetComponent<Text>()->text, shown[i]) << i;
            }
            EXPECT_EQ(cell->GetChild(1)->activeSelf(), c.separators[i]) << "separator " << i;
        }
    }
}

TEST_F(RewardWidgets, BubblePlacementsShowOneArrowAtItsPlace) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*place)(ShowTextObj*);
        bool up;
        float x;
        bool pops;
    };
    // Left and right put the arrow at -90 and 90 and the middle at 0. Giving LeftDown a position
    // sets the arrow there and skips the pop, while SetPoint replaces the 90 that a later RightUp
    // would use.
    const Case cases[] = {
        {"RightUp", [](ShowTextObj* b) { b->RightUp(); }, true, 90, true},
        {"RightDown", [](ShowTextObj* b) { b->RightDown(); }, false, 90, true},
        {"LeftUp with the pop", [](ShowTextObj* b) { b->LeftUp(true); }, true, -90, true},
        {"LeftUp without", [](ShowTextObj* b) { b->LeftUp(false); }, true, -90, false},
        {"LeftDown", [](ShowTextObj* b) { b->LeftDown(); }, false, -90, true},
        {"MiddleUp", [](ShowTextObj* b) { b->MiddleUp(); }, true, 0, true},
        {"MiddleDown", [](ShowTextObj* b) { b->MiddleDown(); }, false, 0, true},
        {"LeftDown at 37", [](ShowTextObj* b) { b->LeftDown(37.0f); }, false, 37, false},
        {"RightUp after SetPoint(50)",
         [](ShowTextObj* b) {
             b->SetPoint(50);
             b->RightUp();
         },
         true, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bubble = Bubble<ShowTextObj>(ShowTextObj::resourcePath);
        c.place(bubble);
        // The upward placements show jiantou1 and the downward ones jiantou2; the other must be
        // switched off, whatever the template had.
        GameObject* shown = c.up ? bubble->jiantou1.Get() : bubble->jiantou2.Get();
        GameObject* hidden = c.up ? bubble->jiantou2.Get() : bubble->jiantou1.Get();
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_FALSE(hidden->activeSelf());
        EXPECT_FLOAT_EQ(shown->transform.localPosition().x, c.x);
        // This is read before any frame runs, so a popping bubble is still at scale 0 and one
        // without the pop is already at full size.
        EXPECT_FLOAT_EQ(bubble->transform().localScale.x, c.pops ? 0 : 1) << "a pop starts from nothing";
        // After half a second both kinds must stand at scale 1, so a pop has to end exactly at
        // full size.
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(bubble->transform().localScale.x, 1);
        bubble->ShowText("Three hammers");
        EXPECT_EQ(bubble->m_text->text, "Three hammers");
        Destroy(bubble->gameObject());
        StepFrames(1);
    }
}

TEST_F(RewardWidgets, ABubbleClosesWhenTheNextTouchEnds) {
    auto* bubble = Bubble<ShowTextObj>(ShowTextObj::resourcePath);
    // The Ref can be asked whether the object still lives; the plain bubble pointer must not be
    // used once the bubble has closed.
    Ref<GameObject> ref(bubble->gameObject());
    bubble->MiddleDown();
    StepSeconds(1);
    EXPECT_TRUE(ref.Alive()) << "no touch, no close";
    UITest::Tap(At({300, -500}));
    StepFrames(2);
    EXPECT_FALSE(ref.Alive()) << "a touch anywhere closes it when it ends";

    // The list bubble, whose taps also land on nothing of its own.
    auto* boxes = Bubble<ShowBoxes>(ShowBoxes::resourcePath1);
    boxes->SetReward({{RewardType::Coin, 5}});
    Ref<GameObject> boxesRef(boxes->gameObject());
    EXPECT_FALSE(boxes->m_text) << "the list bubble has no text";
    // This bubble's m_text is empty, so ShowText has to do nothing here instead of reaching
    // through it.
    boxes->ShowText("ignored");
    // Press and release are sent apart, which a tap would not allow, to show that the release is
    // what closes the bubble.
    engine::EventSystem::current()->QueuePointerDown(At({0, 0}));
    StepFrames(3);
    EXPECT_TRUE(boxesRef.Alive()) << "a touch held down does not close it";
    engine::EventSystem::current()->QueuePointerUp(At({0, 0}));
    StepFrames(2);
    EXPECT_FALSE(boxesRef.Alive());
}

TEST_F(RewardWidgets, DoublingChangesTheCallersOwnRecordAndRunsTheActionAtTheEnd) {
    struct Case {
        RewardType type;
        int num, doubled;
        const char* text;
        int fontSize;
        float width;
    };
    // The doubled number goes through the display rule again: 600 becomes 1200 and moves to size
    // 14, and 30 minutes become 1h. INT_MAX / 2 + 1 is 1073741824, whose double is one past
    // INT_MAX and stops there; INT_MIN / 2 - 1 doubles to two below INT_MIN and stops at that end.
    const Case cases[] = {
        {RewardType::Coin, 150, 300, "x300", 15, 110},
        {RewardType::Coin, 600, 1200, "x1200", 14, 120},
        {RewardType::Rocket, -30, -60, "1h", 0, 65},  // an unlimited time doubles too
        {RewardType::limitLife, -15, -30, "30m", 0, 80},
        {RewardType::Hammer, INT_MAX / 2 + 1, INT_MAX, "x2147483647", 13, 130},  // held, not wrapped
        {RewardType::Glove, INT_MIN / 2 - 1, INT_MIN, "35791394h", 0, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cell shares this record instead of copying it, so the test can watch the number
        // change from outside.
        auto record = std::make_shared<RewardStep>(c.type, c.num);
        RewardItem* cell = Cell(record);
        // Read before the doubling, this is compared only for times, whose font size is never set
        // and so must still match.
        const int templateSize = cell->m_numText->fontSize;
        int ran = 0;
        cell->SetDouble([&] { ++ran; });
        // The steps add up along the animation: at 0.1 s the text is shrinking, at 0.25 s the
        // number has changed, at 0.65 s the action has not run, and at 0.75 s it has.
        StepSeconds(0.1f);
        EXPECT_EQ(record->num, c.num) << "not doubled before the count has shrunk away";
        EXPECT_LT(cell->m_numText->transform().localScale.x, 1);
        StepSeconds(0.15f);
        EXPECT_EQ(record->num, c.doubled) << "the caller's own record";
        EXPECT_EQ(cell->m_numText->text, c.text);
        EXPECT_EQ(cell->m_numText->fontSize, c.fontSize ? c.fontSize : templateSize);
        EXPECT_EQ(cell->m_numText->transform().sizeDelta, Vec2(c.width, 50));
        StepSeconds(0.4f);
        EXPECT_EQ(ran, 0);
        StepSeconds(0.1f);
        EXPECT_EQ(ran, 1);
        EXPECT_FLOAT_EQ(cell->m_numText->transform().localScale.x, 1);
        // A further second shows that neither the action nor the doubling repeats.
        StepSeconds(1);
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(record->num, c.doubled) << "doubled once";
    }
    // Without an action the doubling just ends.
    auto record = std::make_shared<RewardStep>(RewardType::Dice, 4);
    // A null action must be passed over at the end of the animation, not called.
    Cell(record)->SetDouble(nullptr);
    StepSeconds(1);
    EXPECT_EQ(record->num, 8);
}

}  // namespace
