// The booster-unlock gift: three of the tool at once, its name and detail, and on closing three steps
// of the tool for the home screen's fly-in; an index that names no tool gives and sends nothing.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "screens/UnlockBooster.h"

namespace {

// Opens the booster gift screen, hands it a tool index and compares the saved tool counts and the
// reward events before and after. The fixture registers a listener for OnGetReward that copies
// each RewardConfig it hears, so a test can count the events as well as read them. The listener
// lives through a whole loop of cases, so each round clears its list first.
class RewardListener : public engine::Component {
public:
    std::vector<RewardConfig> got;
    void On(const EventPayload& p) {
        if (const auto* c = std::any_cast<RewardConfig>(&p)) got.push_back(*c);
    }
};

class UnlockGift : public test::ScreenWorld {
protected:
    UnlockGift() {
        listener = engine::GameObject::Create("listener")->AddComponent<RewardListener>();
        EventManager::Instance().AddEventListener(EventTag::OnGetReward, listener, &RewardListener::On);
    }
    RewardListener* listener = nullptr;
};

TEST_F(UnlockGift, GivesThreeOfTheToolAndFliesThreeInWhenClosed) {
    struct Case {
        int index;
        const char* title;
        const char* detailWord;
    };
    for (Case c : {Case{0, "Hammer", "Breaks"}, Case{1, "Glove", "row"}, Case{2, "Cannon", "column"},
                   Case{3, "Dice", "Shuffles"}}) {
        SCOPED_TRACE(c.title);
        listener->got.clear();
        // Screen indexes 0 to 3 stand for saved tools 4 to 7, so index 2 (Cannon) is tool 6.
        const int before = SaveManager::Instance().GetTool(c.index + 4).num;
        auto* gift = Open<UnlockBooster>(UnlockBooster::resourcePath);
        ASSERT_TRUE(gift);
        gift->InitTool(c.index);
        EXPECT_EQ(SaveManager::Instance().GetTool(c.index + 4).num, before + 3);
        EXPECT_EQ(gift->m_titleText->text, c.title);
        EXPECT_NE(gift->m_detailText->text.find(c.detailWord), std::string::npos) << gift->m_detailText->text;
        StepSeconds(0.4f);
        Tap(gift->m_closeBtn);
        StepSeconds(0.5f);
        EXPECT_FALSE(root2->Find("UnlockBooster") || root1->Find("UnlockBooster"));
        ASSERT_EQ(listener->got.size(), 1u);
        const RewardConfig& r = listener->got[0];
        ASSERT_EQ(r.list.size(), 3u);
        // The gift arrives as three steps of one, not one step of three. The tools were already
        // saved by InitTool, so the count checked below must not rise again on closing.
        for (const RewardStep& s : r.list) {
            EXPECT_EQ(int(s.type), c.index + 4);
            EXPECT_EQ(s.num, 1);
        }
        EXPECT_EQ(r.coin, 0);
        EXPECT_EQ(r.lives, 0);
        EXPECT_EQ(SaveManager::Instance().GetTool(c.index + 4).num, before + 3);
    }
}

TEST_F(UnlockGift, AnIndexThatNamesNoToolGivesAndSendsNothing) {
    // With the same offset of 4, index -1 would land on tool 3, a real one, and 4 would land just
    // past tool 7.
    for (int index : {-1, 4, 7}) {
        SCOPED_TRACE(index);
        listener->got.clear();
        // Slot 0 stays unused so that t indexes the array directly.
        int tools[8] = {};
        for (int t = 1; t <= 7; ++t) tools[t] = SaveManager::Instance().GetTool(t).num;
        auto* gift = Open<UnlockBooster>(UnlockBooster::resourcePath);
        ASSERT_TRUE(gift);
        gift->InitTool(index);
        for (int t = 1; t <= 7; ++t) EXPECT_EQ(SaveManager::Instance().GetTool(t).num, tools[t]) << t;
        engine::Destroy(gift->gameObject());
        StepFrames(2);
        EXPECT_TRUE(listener->got.empty());
    }
}

}  // namespace
