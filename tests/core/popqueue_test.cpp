// The dialog stack and the home pop-up queue: which queued pop-up each moment opens, and how closing
// one releases the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWorld.h"
#include "core/BaseUI.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/UIPopManager.h"
#include "core/UiBuild.h"
#include "engine/Resources.h"
#include "liveops/SkyRaceManager.h"

namespace {

using engine::GameObject;
using Pop = UIPopManager::PopLayerName;
using Moment = PopUIData::Condistion;

const char* const kPopPaths[] = {
    "UI/vesmarpass/VesmarStart", "UI/vesmarpass/VesmarFinish",
    "UI/vesmarpass/VesmarPass",  "UI/pack/RemoveAds",
    "UI/pack/CirclePack",        "UI/book/BookTreasure1",
    "UI/pack/CarnieReward",      "UI/pack/GrandpaPack",
    "UI/pack/TeamPack",          "UI/skyrace/SkyRaceStartLayer",
    "UI/layer/RateLayer",        "decor/SettingName",
};

// A stacked pop-up named after the last part of its path.
GameObject* BuildPop(const std::string& path, GameObject* parent) {
    // A path without a slash also works: rfind returns npos, adding 1 wraps to 0, and the whole
    // path becomes the name.
    GameObject* g = ui_build::Stretch(path.substr(path.rfind('/') + 1), parent);
    // This component puts the object on the dialog stack. The start screen's template leaves it
    // out, which the start screen test depends on.
    g->AddComponent<UIInterface>();
    return g;
}

// Each test starts on a loaded home scene. A test queues entries, sends a moment, then compares
// what is open with what still waits.
class PopQueue : public test::GameWorld {
protected:
    PopQueue() {
        // The lambda copies the pointer p. It outlives the loop because the array points at string
        // literals, which last for the whole run.
        for (const char* p : kPopPaths)
            engine::Resources::RegisterTemplate(p, [p](GameObject* parent) { return BuildPop(p, parent); });
        // The start screen's template has no marker of its own.
        engine::Resources::RegisterTemplate("UI/layer/StartLayer", [](GameObject* parent) {
            return ui_build::Stretch("StartLayer", parent);
        });
        // The templates are registered before this load, so whatever the home scene or the queue
        // opens from these paths finds them.
        engine().LoadScene("MainScene");
        // The pointer is fetched once and used again after scene changes, so the tests also rely
        // on the manager outliving a scene.
        queue = UIPopManager::Instance();
        StepSeconds(0.5f);  // the arriving loading screen is gone, the queue listens
    }

    // The extra frame lets the pop-up that the moment releases come into being before a test looks
    // at the roots.
    void Send(Moment m) {
        EventManager::Instance().TriggerEvent(EventTag::ui_pop_event, m);
        StepFrames(1);
    }
    // The pop-ups open under the home roots, e.g. "UIRoot2/RemoveAds".
    std::vector<std::string> Open() {
        // The order is fixed: children of UIRoot first, then those of UIRoot2. Objects already
        // marked for destruction are skipped, since they stay in the tree for a while.
        std::vector<std::string> out;
        for (auto* root : {Global::UIRoot.Get(), Global::UIRoot2.Get()}) {
            // Away from home a root may be gone, and the list is then simply shorter or empty.
            if (!root) continue;
            for (auto& ch : root->children())
                if (!ch->IsDestroying()) out.push_back(root->name() + "/" + ch->name());
        }
        return out;
    }
    // A failed ASSERT returns from this helper only, so the calling test goes on. The two frames
    // cover the destruction and the opening of the next entry.
    void Close(const std::string& open) {
        GameObject* g = engine().Find("Canvas/" + open);
        ASSERT_TRUE(g) << open;
        engine::Destroy(g);
        StepFrames(2);
    }
    using Names = std::vector<std::string>;
    // This holds the waiting entries only; one that has been opened is no longer in it.
    std::vector<Pop> Queued() const { return queue->queue(); }

    UIPopManager* queue = nullptr;
};

TEST_F(PopQueue, TheLoginMomentOpensOnlyThePassAndBookPopups) {
    // The two offers are queued ahead of the pass and book entries on purpose: login has to pass
    // over the head to reach VesmarPassFinish.
    for (Pop p : {Pop::RemoveAdPack, Pop::CirclePack, Pop::VesmarPassFinish, Pop::BookStart})
        queue->AddPopList(p);
    Send(Moment::login);
    EXPECT_EQ(Open(), Names{"UIRoot/VesmarFinish"});
    Close("UIRoot/VesmarFinish");
    EXPECT_EQ(Open(), Names{"UIRoot2/BookTreasure1"});
    Close("UIRoot2/BookTreasure1");
    // keep applies login again: the offers wait for the next moment.
    EXPECT_EQ(Open(), Names{});
    // The entries that were passed over keep their order, so game_back then finds RemoveAdPack at
    // the head.
    EXPECT_EQ(Queued(), (std::vector<Pop>{Pop::RemoveAdPack, Pop::CirclePack}));
    Send(Moment::game_back);
    EXPECT_EQ(Open(), Names{"UIRoot2/RemoveAds"});
}

TEST_F(PopQueue, OtherMomentsOpenTheHeadAndEachCloseReleasesTheNext) {
    // Both moments share one manager, so each round must end with an empty queue and no open
    // pop-up, or the second would start wrong.
    for (Moment m : {Moment::game_back, Moment::game_win}) {
        SCOPED_TRACE(UIPopManager::Name(m));
        queue->AddPopList(Pop::CirclePack);
        queue->AddPopList(Pop::Rate);
        Send(m);
        EXPECT_EQ(Open(), Names{"UIRoot/CirclePack"});
        // An entry leaves the queue when it opens, not when it closes.
        EXPECT_EQ(Queued(), std::vector<Pop>{Pop::Rate});
        Close("UIRoot/CirclePack");
        EXPECT_EQ(Open(), Names{"UIRoot/RateLayer"});
        Close("UIRoot/RateLayer");
        EXPECT_EQ(Open(), Names{});
        Send(Moment::keep);  // an empty queue: nothing
        EXPECT_EQ(Open(), Names{});
    }
}

TEST_F(PopQueue, AnEntryIsQueuedOnce) {
    queue->AddPopList(Pop::Rate);
    queue->AddPopList(Pop::CirclePack);
    queue->AddPopList(Pop::Rate);
    queue->AddPopListFirst(Pop::CirclePack);
    queue->AddPopListFirst(Pop::TeamPack);
    // Rate and CirclePack go in by the first two calls. The second Rate is dropped, and
    // AddPopListFirst neither repeats nor moves the waiting CirclePack; only the new TeamPack goes
    // to the front.
    EXPECT_EQ(Queued(), (std::vector<Pop>{Pop::TeamPack, Pop::Rate, Pop::CirclePack}));
    EXPECT_GE(LogIndex("AddPopListFirst: TeamPack"), 0);
}

TEST_F(PopQueue, NothingOpensAwayFromHomeAndTheEntryWaits) {
    queue->AddPopList(Pop::CirclePack);
    engine().LoadScene("GameScene");
    StepFrames(1);
    // The moment opens nothing here but is still remembered, which the keep sent after the return
    // home relies on.
    Send(Moment::game_back);
    EXPECT_EQ(Open(), Names{});
    EXPECT_EQ(Queued(), std::vector<Pop>{Pop::CirclePack});

    engine().LoadScene("MainScene");
    // The same wait as in the fixture: the loading screen must go before the queue acts.
    StepSeconds(0.5f);
    Send(Moment::keep);  // the stored moment, game_back, applies
    EXPECT_EQ(Open(), Names{"UIRoot/CirclePack"});
}

TEST_F(PopQueue, PopupsGoingWithTheHomeSceneReleaseNothing) {
    queue->AddPopList(Pop::CirclePack);
    queue->AddPopList(Pop::Rate);
    Send(Moment::game_back);
    ASSERT_EQ(Open(), Names{"UIRoot/CirclePack"});
    // Unloading the scene destroys the open pop-up. Were that taken for a player's close, Rate
    // would be opened and lost from the queue.
    engine().LoadSceneAsync("GameScene");
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "GameScene"; }, 1));
    StepFrames(1);
    EXPECT_EQ(Open(), Names{});
    EXPECT_EQ(Queued(), std::vector<Pop>{Pop::Rate});
    EXPECT_EQ(UIManager::Instance().Count(), 0);
}

TEST_F(PopQueue, TheSkyRaceStartOpensOnlyWhileNoRaceRuns) {
    // The running race comes first because it opens nothing, so the second round starts with no
    // dialog in the way.
    for (bool raceOpen : {true, false}) {
        SkyRaceManager::Instance()->GetSkyRaceData().isOpen = raceOpen;
        queue->AddPopList(Pop::SkyRace);
        Send(Moment::game_back);
        // The entry is used up in both rounds, even when the running race keeps its layer from
        // opening.
        EXPECT_TRUE(Queued().empty());
        EXPECT_EQ(Open(), raceOpen ? Names{} : Names{"UIRoot/SkyRaceStartLayer"});
    }
}

TEST_F(PopQueue, TheStartScreenIsMarkedAsAStackedDialog) {
    queue->AddPopList(Pop::StartLayer);
    queue->AddPopList(Pop::Rate);
    Send(Moment::game_back);
    GameObject* start = engine().Find("Canvas/UIRoot/StartLayer");
    ASSERT_TRUE(start);
    // The template has no UIInterface, so the marker must have been added on opening. Without it,
    // closing the screen would not release Rate.
    EXPECT_TRUE(start->GetComponent<UIInterface>());
    Close("UIRoot/StartLayer");
    EXPECT_EQ(Open(), Names{"UIRoot/RateLayer"});
}

using Stack = PopQueue;

// A stacked dialog with a body, as the pop-up templates are.
GameObject* StackedDialog(const char* name) {
    GameObject* g = ui_build::Stretch(name, Global::UIRoot.Get());
    // The body needs the name bg, as the test of the opening pop looks it up and reads its scale.
    ui_build::Solid("bg", g, {0, 0}, {400, 400}, {1, 1, 1, 1}, true);
    g->AddComponent<BaseUI>();
    g->AddComponent<UIInterface>();
    return g;
}

TEST_F(Stack, OnlyTheHeadShowsAndTheNextShowsWithItsPop) {
    GameObject* a = StackedDialog("A");
    GameObject* b = StackedDialog("B");
    StepFrames(1);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // By now a pop begun at creation would have moved on from its first scale, so 0.9 below shows
    // that it starts when B is shown.
    StepSeconds(0.3f);
    engine::Destroy(a);
    StepFrames(1);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FLOAT_EQ(b->Find("bg")->transform.localScale.x, 0.9f);  // the open pop starts again
    EXPECT_EQ(UIManager::Instance().Count(), 1);
}

TEST_F(Stack, ADialogPutFirstShowsNext) {
    GameObject* a = StackedDialog("A");
    GameObject* b = StackedDialog("B");
    StepFrames(1);
    GameObject* c = StackedDialog("C");
    // SetFirst puts C behind the visible head and before B, so the order becomes A, C, B.
    c->GetComponent<UIInterface>()->SetFirst();
    StepFrames(1);
    EXPECT_TRUE(a->activeSelf());  // the visible dialog stays visible
    EXPECT_FALSE(c->activeSelf());
    engine::Destroy(a);
    StepFrames(1);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(UIManager::Instance().Count(), 2);

    // Emptying the stack neither destroys the dialogs nor changes which of them is visible.
    UIManager::Instance().RemoveAll();
    EXPECT_EQ(UIManager::Instance().Count(), 0);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

}  // namespace
