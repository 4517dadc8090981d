// The chest pop-ups from the closed chest to the caller's action: where the cells spring to, taps
// ignored while an animation runs, the flight to the start button, and nothing granted by the pop-up
// itself. Also the cell places of the double claim, every reward template, and a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "RewardWorld.h"
#include "core/BoxReward.h"
#include "core/DoubleClaim.h"
#include "core/EventManager.h"
#include "core/SaveManager.h"
#include "core/ShowTextObj.h"
#include "engine/Audio.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Notes where its cell was when the cell went.
class LastPlace : public Component {
public:
    // Not owned: the target must outlive the cell. With null, nothing is noted.
    Vec3* out = nullptr;
    // The last moment at which the cell's position can be read; after it the component is gone.
    void OnDestroy() override {
        if (out) *out = transform().position();
    }
};

// Counts the StartButtonAction events, so a test can tell one arrival signal from one per cell.
class Listener : public Component {
public:
    int starts = 0;
    void OnStart(const EventPayload&) { ++starts; }
};

// Opens chests under root1 with a callback that adds its doubled flag to actions, so the size of
// that list tells how often the action ran and its content tells how. The helpers compare the
// wallet, the sounds and the living cells before and after.
class Chest : public test::RewardWorld {
protected:
    Chest() {
        listener = GameObject::Create("home")->AddComponent<Listener>();
        EventManager::Instance().AddEventListener("StartButtonAction", listener, &Listener::OnStart);
    }
    // T supplies both the template path and the component type, so the small and the big chest go
    // through the same steps. The callback holds this fixture, which therefore has to outlive the
    // pop-up.
    template <class T>
    T* Open(const BookStep& step, Vec3 startBtn) {
        GameObject* go = Resources::Instantiate(T::resourcePath, root1);
        T* box = go->GetComponent<T>();
        box->SetReward([this](bool doubled) { actions.push_back(doubled); }, step, startBtn);
        return box;
    }
    // Destroyed objects can stay in the child list for a while, so those already on their way out
    // are left out. The result follows child order, which the tests use as the order of the
    // rewards.
    std::vector<RewardItem*> Cells() {
        std::vector<RewardItem*> out;
        for (auto& c : root1->children())
            if (auto* item = c->GetComponent<RewardItem>(); item && !c->IsDestroying()) out.push_back(item);
        return out;
    }
    // Takes the first n entries of a fixed pool and starts again after nine, so nine rewards use
    // each entry once. Negative numbers are durations in minutes: -60 is shown as "1h" in the
    // picture test at the end.
    static BookStep Step(int kind, int n) {
        BookStep s;
        s.boxKind = kind;
        const RewardStep pool[] = {
            {RewardType::Coin, 150}, {RewardType::Hammer, 1},      {RewardType::Rocket, -30},
            {RewardType::TNT, 2},    {RewardType::limitLife, -60}, {RewardType::Dice, 3},
            {RewardType::Glove, 1},  {RewardType::Cannon, 4},      {RewardType::Lightball, 1}};
        for (int i = 0; i < n; ++i) s.list.push_back(pool[i % 9]);
        return s;
    }
    // The defaulted comparison covers the coins, the tool counts and the unlimited flags together,
    // so one check shows that none of them changed.
    struct Wallet {
        int coins;
        std::vector<int> tools;
        std::vector<bool> unlimited;
        bool operator==(const Wallet&) const = default;
    };
    static Wallet WalletNow() {
        SaveManager& s = SaveManager::Instance();
        Wallet w{s.GetWalletData().coin, {}, {}};
        for (int t = 1; t <= 7; ++t) {
            w.tools.push_back(s.GetTool(t).num);
            w.unlimited.push_back(s.GetTool(t).isUnlimit);
        }
        return w;
    }

    // Whether a sound source took the clip since ForgetSounds.
    static bool Heard(const std::string& clip) {
        // Without a player object nothing has been heard, which is a plain false and not an error.
        GameObject* player = AudioManger::audioPlayObject();
        if (!player) return false;
        for (AudioSource* s : player->GetComponents<AudioSource>())
            if (s->clip && s->clip->name() == clip) return true;
        return false;
    }
    // The sources keep their last clip, so without this a sound from an earlier case would count
    // as heard in the next one.
    static void ForgetSounds() {
        if (GameObject* player = AudioManger::audioPlayObject())
            for (AudioSource* s : player->GetComponents<AudioSource>()) s->clip = nullptr;
    }

    // A picture of the screen (software renderer) in $TILEHAVEN_SHOTS, else the test's temporary folder.
    static void Shot(const std::string& name) {
        auto r = Renderer::CreateSoftware(Screen::width(), Screen::height());
        // A failed ASSERT leaves this function but not the test that called it, so the rest of
        // that test still runs.
        ASSERT_TRUE(r);
        r->DrawFrame();
        const char* dir = std::getenv("TILEHAVEN_SHOTS");
        std::string path = (dir ? std::string(dir) : ::testing::TempDir()) + "/" + name + ".png";
        EXPECT_TRUE(r->SavePng(path)) << path;
    }

    Listener* listener = nullptr;
    std::vector<bool> actions;
};

TEST(ChestPlaces, TheThreeTablesOfCellPlaces) {
    using Row = std::vector<std::pair<float, float>>;
    // Row n - 1 holds the places for n cells, in cell order. The other two pop-ups use the same
    // table moved down: cell 2 of 4 is at y 240 in the small chest, 220 in the big one and 120 in
    // the double claim.
    const Row box[] = {
        {{0, 120}},
        {{-150, 120}, {150, 120}},
        {{-160, 120}, {160, 120}, {0, 200}},
        {{-170, 140}, {170, 140}, {0, 240}, {0, 60}},
        {{-220, 80}, {220, 80}, {0, 110}, {-160, 220}, {160, 220}},
        {{-220, 50}, {220, 50}, {0, 80}, {-160, 190}, {160, 190}, {0, 240}},
        {{-220, 80}, {220, 80}, {0, 110}, {-160, 220}, {160, 220}, {-100, -40}, {100, -40}},
        {{-220, 80}, {220, 80}, {0, 110}, {-160, 220}, {160, 220}, {0, 270}, {-100, -40}, {100, -40}},
    };
    for (int n = 1; n <= 8; ++n)
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(std::to_string(i) + " of " + std::to_string(n));
            auto [x, y] = box[n - 1][size_t(i)];
            EXPECT_EQ(BoxReward::GetPos(i, n), Vec3(x, y, 0));
            // The big chest has places for up to five cells. From six on it returns the plain
            // origin, without the shift of 20.
            EXPECT_EQ(BoxReward2::GetPos(i, n), n <= 5 ? Vec3(x, y - 20, 0) : Vec3(0, 0, 0));
            EXPECT_EQ(DoubleClaim::GetPos(i, n), Vec3(x, y - 120, 0));
        }
    // The first two cells follow one line each.
    for (int i = 0; i < 2; ++i) {
        // The line gives -150 for cell 0 and 150 for cell 1; the rows of four and of five to eight
        // differ in the width alone.
        EXPECT_FLOAT_EQ(BoxReward::GetPos(i, 2).x, 300.0f * i - 150);
        EXPECT_FLOAT_EQ(BoxReward::GetPos(i, 4).x, 340.0f * i - 170);
        for (int n = 5; n <= 8; ++n) EXPECT_FLOAT_EQ(BoxReward::GetPos(i, n).x, 440.0f * i - 220);
    }
    // Any other count piles every cell in the middle, as does an index out of the count.
    for (auto [i, n] : {std::pair{0, 9}, {8, 9}, {0, 0}, {0, -1}, {3, 3}, {-1, 2}}) {
        // The fallback is exactly zero for all three, so the downward shifts must not be applied
        // to it. The pairs cover a count too large, zero or negative, and an index past the end or
        // below zero.
        EXPECT_EQ(BoxReward::GetPos(i, n), Vec3(0, 0, 0)) << i << "/" << n;
        EXPECT_EQ(BoxReward2::GetPos(i, n), Vec3(0, 0, 0)) << i << "/" << n;
        EXPECT_EQ(DoubleClaim::GetPos(i, n), Vec3(0, 0, 0)) << i << "/" << n;
    }
    EXPECT_EQ(BoxReward2::GetPos(2, 6), Vec3(0, 0, 0)) << "the big chest piles from six on";
}

// Two frames let the new components start and update once, so a name they fail to find shows up
// among the complaints.
TEST_F(Chest, EveryRewardTemplateBuildsWithWhatItNames) {
    for (const std::string& path : RewardTemplates::Paths()) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Resources::HasTemplate(path));
        EXPECT_TRUE(Resources::Instantiate(path, root1));
        StepFrames(2);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
    }
}

// Each case walks through the whole life of a pop-up: idle, first tap, opening, cells out, second
// tap, flight, action and removal. Extra taps are put into the opening and the flight, where they
// must have no effect. The order of the steps and waits matters, as each check relies on the stage
// reached before it.
TEST_F(Chest, AClaimRunsTheCallersActionOnceAndGrantsNothing) {
    struct Case {
        const char* name;
        bool big;
        int kind, n;
        int screenWidth;
        const char* skeleton;
        const char* idle;
        const char* open;
        // The first wait runs from the opening tap to the appearance of the cells, the second
        // covers the time from the last arrival to the caller's action.
        float openWait, endWait;
    };
    const Case cases[] = {
        {"small chest of kind 1, four rewards", false, 1, 4, 720, "UI/boxreward/boxSpine1", "Lev1Idle",
         "Lev1IOpen", 0.5f, 1.0f},
        {"kind 3 gets its own chest", false, 3, 2, 720, "UI/boxreward/boxSpine3", "Lev1Idle", "Lev1IOpen",
         0.5f, 1.0f},
        {"a kind with no chest keeps the first", false, 9, 1, 720, "UI/boxreward/boxSpine1", "Lev1Idle",
         "Lev1IOpen", 0.5f, 1.0f},
        {"nine rewards pile in the middle", false, 2, 9, 720, "UI/boxreward/boxSpine2", "Lev1Idle",
         "Lev1IOpen", 0.5f, 1.0f},
        {"narrow screen", false, 1, 3, 576, "UI/boxreward/boxSpine1", "Lev1Idle", "Lev1IOpen", 0.5f, 1.0f},
        {"big chest of kind 5", true, 5, 5, 720, "UI/boxreward/boxSpineBig", "idle2", "open2", 1.0f, 0.8f},
        {"big chest with six rewards piles them", true, 4, 6, 720, "UI/boxreward/boxSpineBig", "idle1",
         "open1", 1.0f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.screenWidth, 1280);
        ForgetSounds();
        // Screens narrower than 720 at this height shrink the content: 576 * 1280 / (1280 * 720) =
        // 0.8. At 720 the scale is 1.
        const float scale = c.screenWidth < 720 ? c.screenWidth * 1280.0f / (1280 * 720.0f) : 1;
        actions.clear();
        listener->starts = 0;
        const Wallet before = WalletNow();
        // Catches a save that writes unchanged values, which comparing the wallets would miss.
        const int writes = SaveManager::Instance().writeCount();
        // A world position, because the cells' last places are compared with it in world space
        // too.
        const Vec3 startBtn = root1->transform.TransformPoint({-250, -560, 0});

        BoxReward* box = c.big ? Open<BoxReward2>(Step(c.kind, c.n), startBtn)
                               : Open<BoxReward>(Step(c.kind, c.n), startBtn);
        // Lets the test ask whether the pop-up still exists after it has been destroyed, when the
        // raw pointer may no longer be used.
        Ref<GameObject> popup(box->gameObject());
        EXPECT_FLOAT_EQ(box->m_scale, scale);
        EXPECT_FLOAT_EQ(box->m_tilleObj->transform.localScale.x, scale);
        EXPECT_TRUE(box->m_tilleObj->activeSelf());
        SkeletonAnimation* chest = box->m_skeleton.Get();
        ASSERT_TRUE(chest);
        EXPECT_EQ(chest->skeletonName(), c.skeleton);
        EXPECT_EQ(chest->state.GetCurrent(0)->animationName, c.idle);
        EXPECT_TRUE(chest->state.GetCurrent(0)->loop);
        EXPECT_FLOAT_EQ(chest->transform().localScale.x, (c.big ? 0.33f : 0.4f) * scale);
        EXPECT_NEAR(chest->transform().position().y, root1->transform.TransformPoint({0, -120, 0}).y, 1e-3f)
            << "a new chest stands where the first stood";
        StepSeconds(0.6f);
        log().Clear();

        TapAt({0, 0});
        EXPECT_TRUE(box->m_isOpen);
        // Mind the sense of this flag: it is true while the chest opens and taps are ignored, and
        // false once a tap can claim.
        EXPECT_TRUE(box->m_canTouch);
        EXPECT_EQ(chest->state.GetCurrent(0)->animationName, c.open);
        TapAt({100, 300});  // while it opens
        // The two waits stand on either side of the moment the cells appear: 0.1 s before it there
        // are none, 0.05 s after it all of them exist.
        StepSeconds(c.openWait - 0.1f);
        EXPECT_TRUE(Cells().empty()) << "the cells come after the chest's open animation";
        StepSeconds(0.15f);
        EXPECT_TRUE(Heard("chest_open"));
        EXPECT_EQ(int(Cells().size()), c.n);
        TapAt({0, 0});  // still opening
        // The cells start 0.05 s apart, so the wait grows with their number: four cells get 0.65
        // s.
        StepSeconds(0.05f * c.n + 0.45f);
        ASSERT_FALSE(box->m_canTouch) << "open: a tap claims";
        EXPECT_EQ(box->m_idelPartical->activeSelf(), !c.big) << "the small chest sparkles once open";
        EXPECT_EQ(box->m_continueText->text, "Tap to claim");
        EXPECT_TRUE(actions.empty());
        std::vector<RewardItem*> cells = Cells();
        ASSERT_EQ(int(cells.size()), c.n) << "the taps while it opened did not claim";
        // The far-off start value makes a cell that never reported its end fail the distance
        // check. The vector must not change size after this, as the cells hold pointers into it.
        std::vector<Vec3> lastPlace(cells.size(), Vec3{1e6f, 0, 0});
        for (size_t i = 0; i < cells.size(); ++i) {
            Vec3 want = c.big ? BoxReward2::GetPos(int(i), c.n) : BoxReward::GetPos(int(i), c.n);
            EXPECT_NEAR(Vec3::Distance(cells[i]->transform().localPosition(), want), 0, 1e-3f) << i;
            // The cells settle at 0.85 of their size, times the screen fit: 0.68 on the narrow
            // screen.
            EXPECT_NEAR(cells[i]->transform().localScale.x, 0.85f * scale, 1e-3f) << i;
            EXPECT_EQ(cells[i]->m_step->num, Step(c.kind, c.n).list[i].num);
            cells[i]->gameObject()->AddComponent<LastPlace>()->out = &lastPlace[i];
        }

        TapAt({0, 0});
        EXPECT_FALSE(box->m_idelPartical->activeSelf());
        // The second particle object is optional, so it is checked where the chest has one.
        if (box->m_idelPartical2) {
            EXPECT_FALSE(box->m_idelPartical2->activeSelf());
        }
        TapAt({0, 0});  // claiming: ignored
        // The limit also grows with the count; for nine cells it is 1.45 s.
        ASSERT_TRUE(StepUntil([&] { return Cells().empty(); }, 0.05f * c.n + 1.0f))
            << "every cell reaches the start button";
        for (size_t i = 0; i < lastPlace.size(); ++i)
            EXPECT_NEAR(Vec3::Distance(lastPlace[i], startBtn), 0, 1e-3f) << "cell " << i;
        EXPECT_EQ(listener->starts, 1) << "the first arrival only";
        EXPECT_TRUE(actions.empty()) << "the action waits for the end";
        EXPECT_TRUE(popup.Alive());
        StepSeconds(c.endWait);
        // One entry means the action ran once, and false means the claim was not doubled. The
        // further second below shows that neither the action nor the start signal comes again.
        EXPECT_EQ(actions, std::vector<bool>{false});
        EXPECT_FALSE(popup.Alive());
        StepSeconds(1);
        EXPECT_EQ(actions, std::vector<bool>{false});
        EXPECT_EQ(listener->starts, 1);
        EXPECT_EQ(WalletNow(), before) << "the pop-up grants nothing itself";
        EXPECT_EQ(SaveManager::Instance().writeCount(), writes);
        // Whatever is still listed under the root must already be marked for removal, so nothing
        // is carried into the next case.
        for (auto& child : root1->children()) EXPECT_TRUE(child->IsDestroying()) << child->name();
    }
}

TEST_F(Chest, PicturesOfTheBigChestAndTheTooltips) {
    BookStep step = Step(5, 5);
    Open<BoxReward2>(step, {0, -5, 0});
    StepSeconds(0.5f);
    Shot("big_chest_closed");
    TapAt({0, 0});
    StepSeconds(2);
    Shot("big_chest_open");
    // Goes from the last child to the first, so the indexes still to come stay valid even if a
    // child leaves the list at once.
    for (int i = root1->childCount() - 1; i >= 0; --i) Destroy(root1->GetChild(i));
    StepFrames(1);
    Complaints();  // the data holds no sounds: the chest's plays as silence, with its warning

    auto* one = Resources::Instantiate(ShowBoxes::resourcePath1, root1)->GetComponent<ShowBoxes>();
    one->SetReward({{RewardType::Coin, 50}, {RewardType::Hammer, 1}, {RewardType::limitLife, -120}});
    one->MiddleDown();
    one->transform().SetLocalPosition({0, 300, 0});
    auto* two = Resources::Instantiate(ShowBoxes::resourcePath2, root1)->GetComponent<ShowBoxes>();
    two->SetReward(Step(1, 8).list);
    two->RightUp();
    two->transform().SetLocalPosition({0, -200, 0});
    auto* text = Resources::Instantiate(ShowTextObj::resourcePath, root1)->GetComponent<ShowTextObj>();
    text->ShowText("Open the chest for rewards");
    text->LeftUp(true);
    text->transform().SetLocalPosition({0, 520, 0});
    StepSeconds(0.6f);
    Shot("tooltips");
    // The earlier call took the chest's sound warning away, so this one sees just what the
    // tooltips caused.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(Chest, APictureOfAChestWithFourRewards) {
    BookStep step;
    step.boxKind = 3;
    step.list = {{RewardType::Rocket, 3},
                 {RewardType::Coin, 150},
                 {RewardType::limitLife, -60},
                 {RewardType::Hammer, 1}};
    BoxReward* box = Open<BoxReward>(step, {0, -5, 0});
    StepSeconds(0.5f);
    TapAt({0, 0});
    // Long enough for all four cells: 0.5 s until they appear and 0.65 s for them to spring out.
    StepSeconds(1.5f);
    std::vector<RewardItem*> cells = Cells();
    ASSERT_EQ(cells.size(), 4u);
    // A set drops repeats, so two rewards sharing an icon would leave fewer than four entries.
    std::set<std::string> icons;
    for (RewardItem* cell : cells) icons.insert(SpriteOf(cell->m_iconImage.Get()));
    EXPECT_EQ(icons.size(), 4u) << "each reward its own icon";
    std::vector<std::string> texts;
    for (RewardItem* cell : cells) texts.push_back(cell->m_numText->text);
    // The texts come in the order of the reward list. Counts get an "x", while the timed reward of
    // -60 is shown as one hour.
    EXPECT_EQ(texts, (std::vector<std::string>{"x3", "x150", "1h", "x1"}));
    EXPECT_EQ(box->m_continueText->text, "Tap to claim");

    Shot("chest_four_rewards");
}

}  // namespace
