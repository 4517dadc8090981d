// The tutorial overlay and the tip bubble: tap handling, see-through windows (in drawn frames too),
// the hand, the arrow and the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WidgetWorld.h"
#include "core/GuideCtrl.h"
#include "core/GuideTip.h"
#include "core/Utils.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class Guide : public test::WidgetWorld {
protected:
    Guide() {
        // The screen below: a board-coloured area with a button, as a level or the home screen.
        board = Stretch("board")->AddComponent<Image>();
        board->gameObject()->transform.SetSiblingIndex(0);
        board->color = {0.9f, 0.2f, 0.2f, 1};
        board->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++boardTaps; });
        ctrl = Resources::Instantiate("guide/GuideMaskPanel", root1)->GetComponent<GuideCtrl>();
        live = Ref<GuideCtrl>(ctrl);
    }
    // Asked through a weak handle: the overlay may be gone already.
    bool Alive() {
        GuideCtrl* c = live.Get();
        return c && !c->gameObject()->IsDestroying() && c->gameObject()->activeInHierarchy();
    }

    Image* board;
    int boardTaps = 0;
    int callbacks = 0;
    GuideCtrl* ctrl;
    Ref<GuideCtrl> live;
};

TEST_F(Guide, TheDarkLayerFadesInWhenTheOverlayStarts) {
    ASSERT_NE(ctrl, nullptr);
    EXPECT_FLOAT_EQ(ctrl->m_panel->color.a, 0);
    StepSeconds(0.1f);
    EXPECT_GT(ctrl->m_panel->color.a, 0);
    EXPECT_LT(ctrl->m_panel->color.a, 0.75f);
    StepSeconds(0.2f);
    EXPECT_NEAR(ctrl->m_panel->color.a, 0.75f, 1e-4f);
}

TEST_F(Guide, ATapDismissesOnlyATapStep) {
    ctrl->SetTxt("Match three!", [this] {
        ++callbacks;
        EXPECT_TRUE(ctrl->gameObject()->IsDestroying());  // the overlay is already on its way out
    });
    EXPECT_EQ(ctrl->m_index, 0);
    EXPECT_EQ(ctrl->m_contentText->text, "Match three!");
    ctrl->Show(true, {0, -318, 0});
    GameObject* frame = ctrl->m_kuangBg.Get();
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_EQ(frame->transform.localPosition(), Vec3(0, -318, 0));
    EXPECT_FLOAT_EQ(frame->transform.localScale.x, 0.4f);
    EXPECT_TRUE(ctrl->m_panel->raycastTarget);
    StepSeconds(0.3f);
    EXPECT_NEAR(frame->transform.localScale.x, 1, 1e-4f);

    TapAt({250, 400});  // anywhere, away from the frame
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(boardTaps, 0);  // the dark layer took it
    StepFrames(1);
    EXPECT_EQ(root1->childCount(), 0);  // gone
    ctrl = nullptr;
}

TEST_F(Guide, WithoutTapTheLayerLetsTouchesThroughUnlessTold) {
    ctrl->SetTxt("Swap these two", [this] { ++callbacks; });
    ctrl->Show(false, {0, 300, 0});
    EXPECT_FALSE(ctrl->m_panel->raycastTarget);  // unchanged by Show(false)
    StepSeconds(0.4f);
    TapAt({0, -200});
    EXPECT_EQ(boardTaps, 1);  // the board below stays playable
    TapAt({0, 300});          // on the frame: not a tap step, nothing happens
    EXPECT_TRUE(Alive());
    EXPECT_EQ(callbacks, 0);

    ctrl->SetPanelRaycastTarget(true);
    TapAt({0, -200});
    EXPECT_EQ(boardTaps, 1);
    EXPECT_TRUE(Alive());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(Guide, TheHighlightedButtonEndsANoFrameTip) {
    ctrl->ShowNoFrame([this] { ++callbacks; });
    ctrl->AddCeilRectAndClick({0, 10}, {580, 240});
    EXPECT_FALSE(ctrl->m_kuangBg->activeSelf());
    EXPECT_TRUE(ctrl->m_ceil->activeSelf());
    EXPECT_EQ(ctrl->m_ceil->transform.sizeDelta, Vec2(580, 240));
    StepSeconds(0.3f);
    TapAt({0, 400});  // outside the window: the layer catches it, but taps do not dismiss this tip
    EXPECT_TRUE(Alive());
    EXPECT_EQ(boardTaps, 0);
    TapAt({250, 100});  // inside the window
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(Alive());
    ctrl = nullptr;
}

TEST_F(Guide, CellsAreCopiesOfTheTemplateAndClearMaskRemovesThem) {
    ctrl->AddCeil({-100, 0});
    ctrl->AddCeil({100, 0});
    ctrl->AddCeilRect({0, 200}, {300, 80});
    GameObject* cells = ctrl->m_maskRoot.Get();
    ASSERT_EQ(cells->childCount(), 3);
    EXPECT_EQ(cells->GetChild(0)->transform.localPosition(), Vec3(-100, 0, 0));
    EXPECT_EQ(cells->GetChild(0)->transform.sizeDelta, ctrl->m_ceil->transform.sizeDelta);
    EXPECT_EQ(cells->GetChild(2)->transform.sizeDelta, Vec2(300, 80));
    EXPECT_TRUE(cells->GetChild(1)->activeSelf());
    EXPECT_FALSE(ctrl->m_ceil->activeSelf());  // the template itself stays hidden

    ctrl->ClearMask();
    ctrl->ClearMask();
    StepFrames(1);
    EXPECT_EQ(cells->childCount(), 0);
    ctrl->ClearMask();      // nothing left: nothing happens
    ctrl->AddCeil({0, 0});  // the template survives clearing
    EXPECT_EQ(cells->childCount(), 1);
}

TEST_F(Guide, HandGesturesAndTheArrow) {
    struct Case {
        HandDirection dir;
        const char* gesture;
        Vec3 offset;
    };
    GameObject* hand = ctrl->m_handObj.Get();
    auto* skel = hand->GetComponent<SkeletonGraphic>();
    for (const Case& c : {Case{HandDirection::Left, "left", {120, -180, 0}},
                          Case{HandDirection::Down, "down", {130, -100, 0}},
                          Case{HandDirection::Right, "right", {120, -180, 0}},
                          Case{HandDirection::Click, "click", {80, -110, 0}}}) {
        hand->SetActive(false);
        ctrl->SetHandPos({10, 20, 0}, c.dir);
        EXPECT_TRUE(hand->activeSelf());
        EXPECT_EQ(hand->transform.localPosition(), Vec3(10, 20, 0) + c.offset);
        auto entry = skel->state.GetCurrent(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->animationName, c.gesture);
        EXPECT_TRUE(entry->loop);
    }
    // Up has no gesture: the hand shows where and as it was.
    hand->SetActive(false);
    ctrl->SetHandPos({500, 500, 0}, HandDirection::Up);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->transform.localPosition(), Vec3(90, -90, 0));
    EXPECT_EQ(skel->state.GetCurrent(0)->animationName, "click");

    ctrl->SetJiantou({1, -2, 0});
    ctrl->SetJiantouRotation({0, 0, 180});
    GameObject* arrow = ctrl->m_jiantouObj.Get();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(arrow->transform.position().x, 1, 1e-4f);
    EXPECT_NEAR(arrow->transform.position().y, -2, 1e-4f);
    EXPECT_EQ(arrow->siblingIndex(), ctrl->gameObject()->childCount() - 1);
    EXPECT_EQ(arrow->transform.localEulerAngles, Vec3(0, 0, 180));
}

// Drawn frames: the windows show the screen below as it is, the rest is darkened.
class GuideDrawn : public Guide {
protected:
    GuideDrawn() { r = Renderer::CreateSoftware(720, 1280); }
    Color Px(Vec2 canvasPos) {
        Vec2 p = At(canvasPos);
        return r->PixelAt(int(p.x), int(p.y));
    }
    void Draw() { r->DrawFrame(); }
    void Save(const std::string& name) {
        r->SavePng(dataDir() + "/" + name);
        if (const char* dir = std::getenv("TILEHAVEN_SHOT_DIR")) r->SavePng(std::string(dir) + "/" + name);
    }
    std::unique_ptr<Renderer> r;
};

bool Near(Color a, Color b, float tol = 0.04f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST_F(GuideDrawn, WindowsCutThroughTheDarkLayer) {
    ctrl->SetTxt("Swap the two pieces to make a line of three!", nullptr);
    ctrl->Show(false, {0, 380, 0});
    ctrl->AddCeil({-50, 0});
    ctrl->AddCeil({50, 0});
    ctrl->AddCeilRect({0, -250}, {300, 100});
    ctrl->SetHandPos({-50, 0, 0}, HandDirection::Right);
    StepSeconds(0.5f);
    Draw();
    Save("guide_overlay.png");
    Color red{0.9f, 0.2f, 0.2f, 1}, dark{0.9f * 0.25f, 0.2f * 0.25f, 0.2f * 0.25f, 1};
    EXPECT_TRUE(Near(Px({-50, 0}), red));
    EXPECT_TRUE(Near(Px({40, -30}), red));
    EXPECT_TRUE(Near(Px({-130, -250}), red));
    EXPECT_TRUE(Near(Px({-250, 0}), dark));
    EXPECT_TRUE(Near(Px({0, 150}), dark));
    EXPECT_TRUE(Near(Px({0, -320}), dark));
    EXPECT_TRUE(Near(Px({-300, -600}), dark));

    // The windows follow the cells: cleared, the layer is whole again.
    ctrl->ClearMask();
    StepFrames(2);
    Draw();
    EXPECT_TRUE(Near(Px({-50, 0}), dark));

    // Without its image the layer is gone.
    ctrl->HidePanelBg();
    StepFrames(1);
    Draw();
    EXPECT_TRUE(Near(Px({-250, 0}), red));
    EXPECT_FALSE(ctrl->m_kuangBg->activeSelf());
}

TEST_F(GuideDrawn, TipBubbleAndToast) {
    Destroy(ctrl->gameObject());
    ctrl = nullptr;
    Utils::ShowGuideTip("Network request failed. Please try again later!");
    Utils::ShowGuideTip2("Not enough coins");
    StepSeconds(0.5f);
    Draw();
    Save("tip_and_toast.png");
    EXPECT_FALSE(Near(Px({0, 120}), {0.9f, 0.2f, 0.2f, 1}));     // the bubble's frame
    EXPECT_FALSE(Near(Px({-250, -50}), {0.9f, 0.2f, 0.2f, 1}));  // the toast's bar
    EXPECT_TRUE(Near(Px({0, -400}), {0.9f, 0.2f, 0.2f, 1}));
}

class Tip : public test::WidgetWorld {};

TEST_F(Tip, BubblePopsInAndATapAfterItsFirstFrameClosesIt) {
    Screen::SetSize(720, 1600);
    Utils::ShowGuideTip("Team is full");
    ASSERT_EQ(root2->childCount(), 1);
    auto* tip = root2->GetChild(0)->GetComponent<GuideTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->detailText->text, "Team is full");
    EXPECT_EQ(AudioManger::getInstance().vibrateCount, 1);  // the button sound with its vibration

    UITest::Tap(At({300, -500}));  // lands in the bubble's first frame: ignored
    StepFrames(1);
    EXPECT_FALSE(tip->IsDestroying());
    StepSeconds(0.4f);
    EXPECT_NEAR(tip->kuangObj->transform.localScale.x, 0.8f, 1e-4f);  // the narrow-screen fit
    UITest::Tap(At({300, -500}));
    StepFrames(2);
    EXPECT_EQ(root2->childCount(), 0);
}

TEST_F(Tip, BubbleAndToastRemoveThemselves) {
    Utils::ShowGuideTip("Joined!");
    Utils::ShowGuideTip2("Saved");
    ASSERT_EQ(root2->childCount(), 2);
    GameObject* toast = root2->GetChild(1);
    EXPECT_EQ(toast->transform.localPosition(), Vec3(0, -50, 0));
    EXPECT_EQ(toast->Find("detail")->GetComponent<Text>()->text, "Saved");
    StepSeconds(2.1f);
    EXPECT_EQ(root2->childCount(), 1);
    StepSeconds(1.0f);
    EXPECT_EQ(root2->childCount(), 0);
}

TEST_F(Tip, WaitingPanelsAreHandedToTheCaller) {
    GameObject* video = Utils::ShowVideoLoad();
    GameObject* buy = Utils::ShowBuyLoad();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(video->parent(), root2);
    StepSeconds(5);
    EXPECT_EQ(root2->childCount(), 2);  // they stay until the caller removes them

    Global::UIRoot2 = nullptr;  // a scene without the root: logged, nothing made
    EXPECT_EQ(Utils::ShowVideoLoad(), nullptr);
    Utils::ShowGuideTip("x");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no UIRoot2"));
}

}  // namespace
