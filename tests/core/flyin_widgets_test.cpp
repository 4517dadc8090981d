// Coin and experience fly-ins with their HUD events, and the small widget components.
#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "core/AutoDestroy.h"
#include "core/ButtonTran.h"
#include "core/EventManager.h"
#include "core/LoadBarCtrl.h"
#include "core/LogoSpine.h"
#include "core/SwallowTouch.h"
#include "core/ToolIcon.h"
#include "core/Utils.h"
#include "engine/Audio.h"
#include "engine/Skeleton.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Counts the two HUD events separately, so a fly-in that sends the other one's event is noticed.
class Counter : public Component {
public:
    int coins = 0, exps = 0;
    void OnCoin(const EventPayload&) { ++coins; }
    void OnExp(const EventPayload&) { ++exps; }
};

class FlyIn : public test::WidgetWorld {
protected:
    FlyIn() {
        Audio::ClearClips();
        counter = GameObject::Create("hud")->AddComponent<Counter>();
        EventManager::Instance().AddEventListener("ChangeCoin", counter, &Counter::OnCoin);
        EventManager::Instance().AddEventListener("ChangeExp", counter, &Counter::OnExp);
        // The two targets lie on opposite sides, so a landing position tells which of them was
        // used.
        Global::coinPos = {2, 5, 0};
        Global::expPos = {-2, 5, 0};
    }
    int Count(const char* name) {
        int n = 0;
        // Objects already being destroyed can still be children until the frame ends, so they are
        // left out of the count.
        for (auto& c : root2->children()) n += c->name() == name && !c->IsDestroying();
        return n;
    }
    Counter* counter;
};

TEST_F(FlyIn, CoinsFlyToTheCounterAndTheLabelTellsItToCatchUp) {
    // The checks right after this step no frame: the label and the first coin must exist as soon
    // as the coroutine is started.
    host->StartCoroutine(Utils::FlyCoin({0, 0, 0}, 30));
    ASSERT_EQ(Count("coinText"), 1);
    GameObject* label = root2->Find("coinText");
    auto* text = label->GetComponent<Text>();
    EXPECT_EQ(text->text, "+30");
    EXPECT_EQ(text->color, Color(1, 1, 1, 0));
    EXPECT_FLOAT_EQ(label->transform.localScale.x, 0.3f);
    ASSERT_EQ(Count("coin"), 1);  // the first coin at once, then one every 0.05 s
    GameObject* first = root2->Find("coin");
    Vec3 p = first->transform.position();
    // The start is scattered around the given point, so only its range can be checked.
    EXPECT_TRUE(p.x >= -0.2f && p.x <= 0.2f && p.y >= -0.1f && p.y <= 0.2f);
    EXPECT_FLOAT_EQ(first->transform.localScale.x, 0.6f);
    EXPECT_FLOAT_EQ(first->GetComponentInChildren<SkeletonGraphic>()->color.a, 0);
    EXPECT_TRUE(log().Contains("Audios/coin_appear"));

    StepSeconds(0.3f);
    // Coins start at 0, 0.05 and so on up to 0.3 s, which makes seven.
    EXPECT_EQ(Count("coin"), 7);
    EXPECT_NEAR(label->transform.localScale.x, 0.65f, 1e-3f);
    EXPECT_NEAR(text->color.a, 1, 1e-3f);
    StepSeconds(0.1f);
    // The eighth came at 0.35 s. A ninth would be due at 0.4 s, so this also shows that the row
    // ends at eight, whatever the amount on the label.
    EXPECT_EQ(Count("coin"), 8);
    EXPECT_NEAR(first->GetComponentInChildren<SkeletonGraphic>()->color.a, 1, 1e-3f);

    StepSeconds(0.55f);  // 0.95 s: the first coin lands, with a burst
    EXPECT_NEAR(first->transform.position().x, 2, 1e-3f);
    EXPECT_NEAR(first->transform.position().y, 5, 1e-3f);
    EXPECT_EQ(Count("CoinCollect"), 1);
    // The first coin has landed, but the event waits for the end of the label's move and not for a
    // coin.
    EXPECT_EQ(counter->coins, 0);
    EXPECT_NEAR(label->transform.localPosition().y, 50, 2);
    StepSeconds(0.1f);  // the label's move ends at 1 s
    EXPECT_EQ(counter->coins, 1);
    EXPECT_EQ(Count("coinText"), 0);

    StepSeconds(0.5f);
    EXPECT_EQ(Count("coin"), 0);  // every coin landed, faded and went
    // Still one after all eight landings: the event is sent once for the whole amount.
    EXPECT_EQ(counter->coins, 1);
    EXPECT_EQ(counter->exps, 0);
    StepSeconds(1);
    EXPECT_EQ(root2->childCount(), 0);  // bursts end on their own
}

TEST_F(FlyIn, BurstsAtCoinsZeroThreeAndSix) {
    host->StartCoroutine(Utils::FlyCoin({0, 0, 0}, 5));
    int seen = 0;
    for (int f = 0; f < 90; ++f) {
        int before = Count("CoinCollect");
        StepFrames(1);
        // Adds only increases from one frame to the next, since bursts also end during the loop
        // and would lower a plain count. The three bursts belong to coins that start 0.15 s apart,
        // so they fall in different frames.
        seen += std::max(0, Count("CoinCollect") - before);
    }
    EXPECT_EQ(seen, 3);
}

TEST_F(FlyIn, NoLabelAndNoEventForZeroButTheCoinsStillFly) {
    host->StartCoroutine(Utils::FlyCoin({0, 0, 0}, 0));
    EXPECT_EQ(Count("coinText"), 0);
    StepSeconds(0.5f);
    EXPECT_EQ(Count("coin"), 8);
    // Two seconds in all, well past the 1 s at which an amount above zero sends its event, so the
    // zero below doesn't come from looking too early.
    StepSeconds(1.5f);
    EXPECT_EQ(counter->coins, 0);
}

TEST_F(FlyIn, ExperienceFliesToItsBarWithItsOwnEventAndSounds) {
    host->StartCoroutine(Utils::FlyExp({0, 0, 0}, 12));
    EXPECT_EQ(Count("expobj"), 1);
    EXPECT_FLOAT_EQ(root2->Find("expobj")->GetComponent<Image>()->color.a, 0);
    // The coins' opening sound must not be used for experience.
    EXPECT_FALSE(log().Contains("coin_appear"));
    StepSeconds(2);
    EXPECT_EQ(counter->exps, 1);
    EXPECT_EQ(counter->coins, 0);
    EXPECT_TRUE(log().Contains("Audios/jam_click"));  // on landing
    EXPECT_EQ(Count("expobj"), 0);
}

class Widgets : public test::WidgetWorld {
protected:
    // Without a parent the box goes under root1. The position is relative to its anchor, and both
    // values are in canvas units.
    GameObject* Box(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* g = GameObject::CreateUI(name, parent ? parent : root1);
        g->transform.SetSizeDelta(size);
        g->transform.SetAnchoredPosition(pos);
        return g;
    }
};

TEST_F(Widgets, AutoDestroyCountsFromTheFirstActivation) {
    GameObject* kept = Box("kept", nullptr, {0, 0}, {10, 10});
    kept->AddComponent<AutoDestroy>();
    GameObject* fx = Box("fx", nullptr, {0, 0}, {10, 10});
    fx->AddComponent<AutoDestroy>()->time = 2;
    fx->SetActive(false);
    StepSeconds(1);
    // The 2 s count from here and not from the second spent inactive. After 1.9 s the effect is
    // still there, after 2.1 s it is gone.
    fx->SetActive(true);
    StepSeconds(1.9f);
    EXPECT_EQ(root1->childCount(), 2);
    StepSeconds(0.2f);
    EXPECT_EQ(root1->childCount(), 1);
    // This one has the component too, but with its time left at the default, and outlives the
    // other.
    EXPECT_EQ(root1->GetChild(0), kept);
}

TEST_F(Widgets, ButtonTranShrinksWhilePressedUnlessTheButtonIsOff) {
    for (bool interactable : {true, false}) {
        GameObject* b = Box("btn", nullptr, {0, 0}, {200, 100});
        // A scale other than 1 shows that releasing returns to the button's own scale and not to a
        // fixed one.
        b->transform.SetLocalScale({2, 2, 1});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->interactable = interactable;
        b->AddComponent<ButtonTran>();
        auto* es = EventSystem::current();
        es->QueuePointerDown(At({0, 0}));
        StepSeconds(0.2f);
        EXPECT_NEAR(b->transform.localScale.x, interactable ? 1.9f : 2, 1e-3f) << interactable;
        es->QueuePointerUp(At({0, 0}));
        StepFrames(1);
        EXPECT_EQ(b->transform.localScale, Vec3(2, 2, 1));
        Destroy(b);
        // Lets the destruction finish, so the first button can't take the press meant for the
        // second.
        StepFrames(1);
    }
}

TEST_F(Widgets, SwallowTouchKeepsClicksFromTheHandlerAbove) {
    GameObject* dialog = Box("dialog", nullptr, {0, 0}, {700, 1200});
    dialog->AddComponent<Image>();
    int closes = 0;
    dialog->AddComponent<Button>()->onClick.AddListener([&] { ++closes; });
    GameObject* body = Box("bg", dialog, {0, 0}, {400, 400});
    body->AddComponent<Image>();
    // The body has no click handler of its own, so without this component a click on it would go
    // up to the dialog's button and close it.
    body->AddComponent<SwallowTouch>();
    TapAt({0, 0});
    EXPECT_EQ(closes, 0);
    // Outside the body, which reaches 200 up from the centre, but inside the dialog, which reaches
    // 600.
    TapAt({0, 450});
    EXPECT_EQ(closes, 1);
}

TEST_F(Widgets, LoadBarFillsByWidth) {
    GameObject* bar = Box("bar", nullptr, {0, 0}, {400, 40});
    auto* ctrl = bar->AddComponent<LoadBarCtrl>();
    // The full width is the 400 the bar was made with, and values outside 0 to 1 are clamped. The
    // order helps: if the bar took its current width as full, 1.7 right after 0.5 would give 200
    // instead of 400.
    for (auto [in, width] : {std::pair{0.5f, 200.0f}, {1.7f, 400.0f}, {0.0f, 0.0f}, {-0.3f, 0.0f}}) {
        ctrl->SetPercent(in);
        EXPECT_FLOAT_EQ(bar->transform.sizeDelta.x, width) << in;
        EXPECT_FLOAT_EQ(bar->transform.sizeDelta.y, 40);
    }
    // Fills from the empty bar left by the last row to 0.25 * 400 = 100 over half a second. The
    // stored percentage takes its final value at once; only the width is animated.
    ctrl->FillPercent(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(ctrl->m_percent, 0.25f);
    StepSeconds(0.25f);
    EXPECT_GT(bar->transform.sizeDelta.x, 0);
    EXPECT_LT(bar->transform.sizeDelta.x, 100);
    StepSeconds(0.3f);
    EXPECT_EQ(bar->transform.sizeDelta, Vec2(100, 40));
}

TEST_F(Widgets, LogoPopsItsLogoThenItsTitleToTheNarrowFit) {
    Screen::SetSize(720, 1600);
    GameObject* logo = Box("LogoSpine", nullptr, {0, 0}, {400, 400});
    GameObject* l = Box("logo", logo, {0, 0}, {300, 300});
    GameObject* t = Box("title", logo, {0, -200}, {300, 80});
    logo->AddComponent<LogoSpine>();
    StepFrames(1);  // starts
    // The title is hidden by its scale from the start and waits for its turn after the logo.
    EXPECT_FLOAT_EQ(t->transform.localScale.x, 0);
    StepSeconds(0.4f);
    EXPECT_NEAR(l->transform.localScale.x, 0.8f, 1e-3f);
    // 0.88 is 1.1 times the final 0.8. The logo has already settled at this moment.
    EXPECT_NEAR(t->transform.localScale.x, 0.88f, 1e-3f);  // its overshoot, 0.2 s later
    StepSeconds(0.2f);
    EXPECT_NEAR(t->transform.localScale.x, 0.8f, 1e-3f);
}

TEST_F(Widgets, ToolIconCyclesItsPictures) {
    GameObject* go = Box("icon", nullptr, {0, 0}, {100, 100});
    auto* img = go->AddComponent<Image>();
    // Inactive while the picture list is filled, so that enabling it finds the list and the
    // rolling flag already set.
    go->SetActive(false);
    auto* icon = go->AddComponent<ToolIcon>();
    icon->image = img;
    for (const char* s : {"Reward/tool1", "Reward/tool2", "Reward/tool3"})
        icon->iconSprs.push_back(Sprite::Load(s));
    icon->rolling = true;
    go->SetActive(true);
    auto shown = [&] { return img->sprite ? img->sprite->name() : std::string(); };
    std::vector<std::string> seen;
    // Puts each sample 0.05 s after a picture appears, at 0.15, 0.85, 1.55 and 2.25 s, clear of
    // the change itself. The fourth sample shows the wrap to the first picture.
    StepSeconds(0.15f);  // each picture shows 0.1 s into its turn, turns are 0.7 s apart
    for (int i = 0; i < 4; ++i) {
        seen.push_back(shown());
        StepSeconds(0.7f);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Reward/tool1", "Reward/tool2", "Reward/tool3", "Reward/tool1"}));
    // Disabled it stops; enabled again it starts from the first picture.
    go->SetActive(false);
    // By now the roll had moved on to the second picture, so seeing the first one again proves a
    // restart and not a pause.
    go->SetActive(true);
    StepSeconds(0.15f);
    EXPECT_EQ(shown(), "Reward/tool1");

    // A short list wraps within itself; an empty one only warns.
    icon->rolling = false;
    // Switching off ends the running roll, and with rolling off no new one begins, so only the
    // calls below change the picture.
    go->SetActive(false);
    go->SetActive(true);
    icon->iconSprs.resize(2);
    icon->StartRollIndex(3);
    StepSeconds(0.4f);
    EXPECT_EQ(shown(), "Reward/tool1");  // pictures 0, 1, 0
    // An empty list has no picture to wrap to, so the start must end in the warning.
    icon->iconSprs.clear();
    icon->StartRollImage();
    StepSeconds(0.2f);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "no pictures"));
}

}  // namespace
