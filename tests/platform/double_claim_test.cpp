// The double claim through the ad stand-in: a watched video doubles the caller's records and grants
// them once, a claim before the video grants the plain amounts and a later video changes nothing, a
// failed video leaves the claim open, and the cells stay in sight below the pop-up.
#include <climits>
#include <cstdlib>
#include <memory>

#include "AdWorld.h"
#include "core/DoubleClaim.h"
#include "core/EventManager.h"
#include "core/LifeManager.h"
#include "core/RewardTemplates.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "platform/RegisterPlatform.h"
#include "platform/VideoButton.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// Counts the ChangeCoin events of one run. Restart makes a new one each time, so the count starts
// at 0 for every case.
class CoinCounter : public engine::Component {
public:
    int changes = 0;
    void OnCoin(const EventPayload&) { ++changes; }
};

class DoubleClaimFlow : public test::AdWorld {
protected:
    DoubleClaimFlow() {
        // The registrations and the third root are made once and last for the whole test, while
        // Restart can run again for each case.
        RegisterPlatform();
        RegisterRewardTemplates();
        root3 = Stretch("UIRoot3");
        Global::UIRoot3 = root3;
        Restart();
    }
    // A new run with a rewarded video ready: the managers, the roots and the coin listener again.
    void Restart() {
        // Comes first, as the roots, the listener and the network state set below belong to the
        // new run. The answer to the rewarded load comes last, after the Boot that leaves it
        // waiting.
        Fresh();
        Global::UIRoot = root1;
        Global::UIRoot2 = root2;
        Global::UIRoot3 = root3;
        counter = GameObject::Create("hud")->AddComponent<CoinCounter>();
        EventManager::Instance().AddEventListener("ChangeCoin", counter, &CoinCounter::OnCoin);
        Boot();
        net->Answer(AdFormat::Rewarded, true);
    }
    // The caller's own records: two coin lines, a hammer and half an hour of unlimited rockets.
    static std::shared_ptr<std::vector<RewardStep>> Rewards() {
        // A negative number is a time in minutes: -30 is half an hour, granted as 1800 seconds.
        // The two coin lines are kept apart so that each raises its own ChangeCoin.
        return std::make_shared<std::vector<RewardStep>>(std::vector<RewardStep>{{RewardType::Coin, 150},
                                                                                 {RewardType::Hammer, 2},
                                                                                 {RewardType::Rocket, -30},
                                                                                 {RewardType::Coin, 20}});
    }
    // The list is handed over as a shared pointer and not as a copy, so the caller can look
    // afterwards at the very records the pop-up worked on.
    DoubleClaim* Open(std::shared_ptr<std::vector<RewardStep>> list) {
        GameObject* go = engine::Resources::Instantiate(DoubleClaim::resourcePath, root3);
        DoubleClaim* dc = go->GetComponent<DoubleClaim>();
        dc->SetReward(nullptr, std::move(list));
        StepSeconds(0.6f);  // the buttons pop in
        return dc;
    }
    // Where the two buttons stand. The test of the cells checks by raycast that these points
    // really hit them, so a moved button fails there with a clear cause.
    static constexpr Vec2 kVideo{-150, -330}, kClaim{150, -330};

    // The part of the save that these rewards touch. The defaulted comparison lets one check cover
    // all four values.
    struct Granted {
        int coins, hammers;
        bool rocketsUnlimited;
        int rocketSeconds;
        bool operator==(const Granted&) const = default;
    };
    static Granted Now() {
        SaveManager& s = SaveManager::Instance();
        // Tool 4 is the hammer and tool 1 the rocket of the records above.
        return {s.GetWalletData().coin, s.GetTool(4).num, s.GetTool(1).isUnlimit, s.GetTool(1).continueCount};
    }
    static Granted Plus(Granted g, int coins, int hammers, int rocketSeconds) {
        // With 0 rocket seconds the unlimited flag keeps its old value, so a case that grants
        // nothing expects exactly the earlier snapshot.
        return {g.coins + coins, g.hammers + hammers, rocketSeconds > 0 || g.rocketsUnlimited,
                g.rocketSeconds + rocketSeconds};
    }
    int CellsUnderRoot2() const {
        int n = 0;
        // Adds 1 for each child that is a reward cell and not already on its way out, since a
        // destroyed object can remain among the children for a while.
        for (auto& c : root2->children()) n += c->GetComponent<RewardItem>() && !c->IsDestroying();
        return n;
    }

    GameObject* root3 = nullptr;
    CoinCounter* counter = nullptr;
};

// Each flow takes the claim along one way, and the checks after the switch are the same for all:
// the amounts, the caller's records, the events, the saves and the objects left behind.
TEST_F(DoubleClaimFlow, EachWayTheClaimCanGo) {
    enum class Flow {
        VideoWatched,
        ClaimFirstThenVideo,
        VideoFailsThenClaim,
        VideoClosedEarly,
        TwoTaps,
        PopupGone,
        ClosedWhileDoubling,
        ClosedBeforeTheDoubling
    };
    struct Case {
        const char* name;
        Flow flow;
        int coins, hammers, rocketSeconds;  // granted
        std::vector<int> records;           // the caller's records afterwards
        int coinEvents;
    };
    // Doubling works on the numbers as they stand, the rocket's negative one included: -30 becomes
    // -60, which is 3600 seconds. The coins go from 150 + 20 = 170 to 340 and the hammers from 2
    // to 4.
    const std::vector<int> single{150, 2, -30, 20}, doubled{300, 4, -60, 40};
    const Case cases[] = {
        {"a watched video doubles and grants", Flow::VideoWatched, 340, 4, 3600, doubled, 2},
        {"claimed first: single, and the video after changes nothing", Flow::ClaimFirstThenVideo, 170, 2,
         1800, single, 2},
        {"a failed video grants nothing; the claim still works", Flow::VideoFailsThenClaim, 170, 2, 1800,
         single, 2},
        {"a video closed early grants nothing; the claim still works", Flow::VideoClosedEarly, 170, 2, 1800,
         single, 2},
        {"two taps on claim grant once", Flow::TwoTaps, 170, 2, 1800, single, 2},
        {"a video ending after the pop-up was closed grants nothing", Flow::PopupGone, 0, 0, 0, single, 0},
        // A watched video is paid even when something closes the pop-up before its doubling ends.
        {"closed while the doubling runs: the doubled records", Flow::ClosedWhileDoubling, 340, 4, 3600,
         doubled, 2},
        {"closed before the records doubled: the plain ones", Flow::ClosedBeforeTheDoubling, 170, 2, 1800,
         single, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        auto records = Rewards();
        DoubleClaim* dc = Open(records);
        // The pop-up is destroyed in the course of each flow, so its end is checked through this
        // reference. The plain pointer dc is used only where the pop-up is known to be alive.
        Ref<GameObject> popup(dc->gameObject());
        const Granted before = Now();
        // Saves and shows are compared with these starting counts, not with 0.
        const int writes = SaveManager::Instance().writeCount();
        const size_t shows = net->shows.size();

        switch (c.flow) {
            case Flow::VideoWatched: {
                TapAt(kVideo);
                ASSERT_EQ(net->shows.size(), shows + 1);
                // Taken as a copy, so the callbacks can be fired later without holding on to the
                // list of shows.
                AdShowEvents events = net->shows.back().events;
                events.rewardEarned();
                // Granted 0.75 s after the reward: 0.05 s for the button, 0.7 s of doubling.
                float waited = 0;
                // Steps single frames to find the moment of the grant. The limit of 2 s turns a
                // grant that never comes into a failed check instead of an endless loop.
                while (Now() == before && waited < 2) {
                    StepFrames(1);
                    waited += kDt;
                }
                EXPECT_NEAR(waited, 0.75f, 2.5f * kDt);
                EXPECT_FALSE(popup.Alive()) << "the claim closes the pop-up";
                // Reported only now: the doubling and the grant have already happened while the
                // video still counted as open.
                events.closed();
                break;
            }
            case Flow::ClaimFirstThenVideo: {
                TapAt(kVideo);
                AdShowEvents events = net->shows.back().events;
                // The claim is tapped while the video is still running. The plain amounts must be
                // there at once, and the reward that arrives afterwards finds nothing left to pay.
                TapAt(kClaim);
                EXPECT_EQ(Now(), Plus(before, c.coins, c.hammers, c.rocketSeconds)) << "at once";
                StepFrames(1);
                events.rewardEarned();
                events.closed();
                break;
            }
            case Flow::VideoFailsThenClaim:
            case Flow::VideoClosedEarly: {
                TapAt(kVideo);
                AdShowEvents events = net->shows.back().events;
                if (c.flow == Flow::VideoFailsThenClaim)
                    events.showFailed("no fill");
                else
                    events.closed();
                // Longer than the 0.75 s a real reward takes, so a grant started by mistake would
                // have shown by now.
                StepSeconds(1);
                EXPECT_EQ(Now(), before);
                EXPECT_TRUE(popup.Alive());
                EXPECT_FALSE(dc->isTouch);
                TapAt(kClaim);
                break;
            }
            case Flow::TwoTaps:
                // No frame is stepped between the taps, so the second comes before the pop-up has
                // had a frame in which to go.
                engine::UITest::Tap(At(kClaim));
                engine::UITest::Tap(At(kClaim));
                StepFrames(1);
                break;
            case Flow::ClosedWhileDoubling:
            case Flow::ClosedBeforeTheDoubling: {
                TapAt(kVideo);
                AdShowEvents events = net->shows.back().events;
                events.rewardEarned();
                events.closed();
                // Counted from the reward, the grant is due at 0.75 s. After 0.4 s the records are
                // already doubled but not yet paid, after 0.15 s they are still the plain ones.
                // Destroying the pop-up then must pay what the records hold at that moment.
                StepSeconds(c.flow == Flow::ClosedWhileDoubling ? 0.4f : 0.15f);
                EXPECT_EQ(Now(), before);
                engine::Destroy(popup.Get());
                StepFrames(1);
                break;
            }
            case Flow::PopupGone: {
                TapAt(kVideo);
                AdShowEvents events = net->shows.back().events;
                // The pop-up goes before the reward is earned, unlike the two flows above. Nothing
                // was owed yet, so no coins, no event and no save may follow.
                engine::Destroy(popup.Get());
                StepFrames(1);
                events.rewardEarned();
                events.closed();
                break;
            }
        }
        // Leaves time for any late grant and for the claimed cells to fade out before the final
        // checks.
        StepSeconds(1.5f);
        EXPECT_EQ(Now(), Plus(before, c.coins, c.hammers, c.rocketSeconds));
        std::vector<int> nums;
        for (const RewardStep& s : *records) nums.push_back(s.num);
        EXPECT_EQ(nums, c.records) << "the caller's own records";
        EXPECT_EQ(counter->changes, c.coinEvents) << "one ChangeCoin per coin line";
        // All four lines of a claim share one write; a flow that grants nothing writes nothing.
        EXPECT_EQ(SaveManager::Instance().writeCount() - writes, c.coinEvents ? 1 : 0) << "one save";
        EXPECT_FALSE(popup.Alive());
        EXPECT_EQ(CellsUnderRoot2(), 0) << "claimed cells fade and go, unclaimed ones go with the pop-up";
        // Empties the second root for the next case, which uses it again. Going from the last
        // child down keeps the indexes right even if a child leaves the list at once.
        for (int i = root2->childCount() - 1; i >= 0; --i) engine::Destroy(root2->GetChild(i));
        StepFrames(1);
    }
}

// The pop-up hangs under the third root and its cells under the second, so the pop-up has to leave
// an opening over each cell. The layout is tried with one, two and four rewards.
TEST_F(DoubleClaimFlow, TheCellsHangUnderTheSecondRootAndShowThroughThePopup) {
    for (int n : {1, 2, 4}) {
        SCOPED_TRACE(n);
        auto list = Rewards();
        list->resize(size_t(n));
        DoubleClaim* dc = Open(list);
        ASSERT_EQ(int(dc->m_rewardItmes.size()), n);
        for (int i = 0; i < n; ++i) {
            RewardItem* cell = dc->m_rewardItmes[size_t(i)].Get();
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->gameObject()->parent(), root2);
            // Compares addresses, not values: a cell points into the caller's vector. Growing or
            // shrinking that vector while the pop-up is open could leave the cells with stale
            // records.
            EXPECT_EQ(cell->m_step.get(), &(*list)[size_t(i)]) << "the cell shows the caller's record";
            Vec3 p = DoubleClaim::GetPos(i, n);
            // Cells sit 10 units above the place GetPos gives, and a single cell is drawn larger
            // than one among several.
            EXPECT_EQ(cell->transform().localPosition(), Vec3(p.x, p.y + 10, 0));
            EXPECT_NEAR(cell->transform().localScale.x, n == 1 ? 1.2f : 1.05f, 1e-4f);
            ASSERT_TRUE(cell->gameObject()->Find("RewardLight"));
            // Nothing the pop-up draws lies over a cell.
            Vec3 at = cell->transform().position();
            for (auto* g : dc->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
                // Graphics that are practically transparent hide nothing, so they may lie over a
                // cell.
                if (g->color.a <= 0.01f) continue;
                // The cell's centre is brought into the graphic's own space, where a plain
                // comparison with its rectangle holds whatever its position or scale. Only the
                // centre is tested, not the cell's whole area.
                Vec3 local = g->transform().InverseTransformPoint(at);
                Vec2 mn = g->transform().rectMin(), mx = g->transform().rectMax();
                bool over = local.x >= mn.x && local.x <= mx.x && local.y >= mn.y && local.y <= mx.y;
                EXPECT_FALSE(over) << g->gameObject()->Path() << " covers cell " << i;
            }
        }
        // Each button is where the taps of the flows above land.
        auto* es = engine::EventSystem::current();
        EXPECT_EQ(es->RaycastTarget(At(kVideo)), dc->m_doubleBtn.Get());
        EXPECT_EQ(es->RaycastTarget(At(kClaim)), dc->m_claimBtn->gameObject());
        ASSERT_TRUE(dc->m_doubleBtn->GetComponent<VideoButton>());
        EXPECT_EQ(dc->m_doubleBtn->GetComponent<VideoButton>()->play_entry, DoubleClaim::playEntry);
        engine::Destroy(dc->gameObject());
        for (int i = root2->childCount() - 1; i >= 0; --i) engine::Destroy(root2->GetChild(i));
        StepFrames(1);
    }
}

TEST_F(DoubleClaimFlow, APictureOfTheDoubleClaim) {
    Open(Rewards());
    auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
    ASSERT_TRUE(r);
    r->DrawFrame();
    const char* dir = std::getenv("TILEHAVEN_SHOTS");
    // Without the environment variable the picture goes to the test's temporary folder, so drawing
    // and saving are exercised either way.
    std::string path = (dir ? std::string(dir) : ::testing::TempDir()) + "/double_claim.png";
    EXPECT_TRUE(r->SavePng(path)) << path;
}

}  // namespace
