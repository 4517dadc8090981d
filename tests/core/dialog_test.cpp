// The dialog base: the body's pop in and out, closing once, taps on the body and around it, and the
// opener shown again.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "core/BaseUI.h"
#include "core/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::GameObject;
using engine::UITest::Tap;

// Switches the flag off in the constructor, so it already holds when the dialog starts.
class NoTapAroundDialog : public BaseUI {
public:
    NoTapAroundDialog() { isPointer = false; }
};

// Builds dialogs by hand on an otherwise empty canvas, so the base class is tested without any
// real dialog's content.
class Dialog : public test::GameWorld {
protected:
    Dialog() {
        engine().RegisterScene("Here", [](engine::Scene&) { engine::CreateUIRoot("Canvas"); });
        engine().LoadScene("Here");
    }

    // A dimmed full-screen root with a body "bg" and a close button on it, as the dialog templates are.
    template <class T = BaseUI>
    T* Make(bool withBody = true) {
        GameObject* root = ui_build::Stretch("Dialog", engine().Find("Canvas"));
        auto* dim = root->AddComponent<engine::Image>();
        dim->color = {0, 0, 0, 0.6f};
        engine::Button* close = nullptr;
        if (withBody) {
            ui_build::Solid("bg", root, {0, 0}, {500, 600}, {1, 1, 1, 1}, true);
            close = ui_build::Solid("close", root->Find("bg"), {200, 250}, {80, 80}, {1, 0, 0, 1}, true)
                        ->gameObject()
                        ->AddComponent<engine::Button>();
        }
        // Added after the body, so that "bg" is already there when the dialog component comes to
        // life.
        T* ui = root->AddComponent<T>();
        if (close) close->onClick.AddListener(static_cast<BaseUI*>(ui), &BaseUI::OnCloseEvent);
        return ui;
    }
    static float BodyScale(BaseUI* ui) { return ui->bg->transform.localScale.x; }
    // A point 20 pixels in from two screen edges, well outside the centred 500 by 600 body.
    void TapAround() { Tap(engine::Vec2{20, float(engine::Screen::height()) - 20}); }
};

// The pop goes from 0.9 over 1.05 to 1, each times the screen fit. At 720x1600 the fit is 0.9, so
// the body passes 0.81, 0.945 and 0.9. Closing runs the same way back in 0.2 s.
TEST_F(Dialog, BodyPopsInAndShrinksOutByTheScreenFit) {
    struct Case {
        int w, h;
        float scale;
    };
    for (Case c : {Case{720, 1600, 0.9f}, Case{1080, 1920, 1.0f}, Case{720, 1280, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        BaseUI* ui = Make();
        engine::Ref<GameObject> dialog(ui->gameObject());
        EXPECT_FLOAT_EQ(ui->scale, c.scale);
        // Read before any frame has run: the small starting size must be set at once, or the body
        // would flash at full size.
        EXPECT_NEAR(BodyScale(ui), 0.9f * c.scale, 1e-5);
        StepSeconds(0.1f);
        EXPECT_NEAR(BodyScale(ui), 1.05f * c.scale, 1e-5);
        StepSeconds(0.1f);
        EXPECT_NEAR(BodyScale(ui), c.scale, 1e-5);

        ASSERT_TRUE(Tap("Canvas/Dialog/bg/close"));
        StepFrames(1);
        EXPECT_TRUE(ui->isClosing);
        auto* group = ui->bg->GetComponent<engine::CanvasGroup>();
        auto* dim = ui->GetComponent<engine::Image>();
        StepSeconds(0.1f);
        EXPECT_NEAR(BodyScale(ui), 1.05f * c.scale, 1e-5);
        EXPECT_FLOAT_EQ(group->alpha, 1);
        // Halfway through, the dimming has begun to fade from its 0.6 but is not gone, while the
        // body is still opaque.
        EXPECT_GT(dim->color.a, 0.05f);
        EXPECT_LT(dim->color.a, 0.55f);
        // Stops one frame before the end: the dialog must still exist, and its scale is merely
        // close to the final value, hence the wider tolerance.
        StepSeconds(0.1f - kDt);
        EXPECT_NEAR(BodyScale(ui), 0.9f * c.scale, 0.02);
        EXPECT_TRUE(dialog.Alive());
        StepFrames(1);
        EXPECT_FALSE(dialog.Alive());
    }
}

TEST_F(Dialog, ASecondCloseTapDuringTheAnimationDoesNothing) {
    engine::Screen::SetSize(720, 1600);
    BaseUI* ui = Make();
    engine::Ref<GameObject> dialog(ui->gameObject());
    StepSeconds(0.3f);
    Tap("Canvas/Dialog/bg/close");
    StepFrames(1);
    StepFrames(3);
    Tap("Canvas/Dialog/bg/close");
    StepFrames(1);
    TapAround();
    StepFrames(1);
    // One close: the shrink runs on the timeline of the first tap.
    StepSeconds(0.1f - 5 * kDt);
    // The first frame delivers the tap and the five after it are taken off the 0.1 s, so this is
    // the turning point of the first shrink, 1.05 * 0.9 = 0.945. A shrink started again by a later
    // tap would not be there yet.
    EXPECT_NEAR(BodyScale(ui), 1.05f * 0.9f, 1e-5);
    StepSeconds(0.1f);
    EXPECT_FALSE(dialog.Alive());
}

TEST_F(Dialog, TapsOnTheBodyStayTapsAroundItCloseUnlessSwitchedOff) {
    struct Case {
        bool pointer;
        bool body;  // tap the body, else the dimmed area
        bool closes;
    };
    for (Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer << " body " << c.body);
        // Loads the scene anew so that a dialog left open by the previous case cannot take the
        // tap.
        engine().LoadScene("Here");
        BaseUI* ui = c.pointer ? Make<BaseUI>() : Make<NoTapAroundDialog>();
        StepSeconds(0.3f);
        if (c.body)
            Tap("Canvas/Dialog/bg");
        else
            TapAround();
        StepFrames(1);
        EXPECT_EQ(ui->isClosing, c.closes);
    }
}

TEST_F(Dialog, ClosingShowsTheOpenerAgainAtOnceWithoutAnimation) {
    GameObject* opener = ui_build::Stretch("Opener", engine().Find("Canvas"));
    BaseUI* ui = Make();
    ui->preObj = opener;
    opener->SetActive(false);
    StepSeconds(0.3f);
    engine::Ref<GameObject> dialog(ui->gameObject());
    // Called directly, not through a tap, so the effects can be checked within the same frame: the
    // opener is back and the body has kept its full size.
    ui->OnCloseEvent();
    EXPECT_TRUE(opener->activeSelf());
    EXPECT_FLOAT_EQ(BodyScale(ui), 1);
    StepFrames(1);
    EXPECT_FALSE(dialog.Alive());
}

TEST_F(Dialog, WithoutBodyOrAnimationItClosesAtOnce) {
    for (bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "animation off" : "no body");
        BaseUI* ui = Make(withBody);
        // Turns the animation off just for the dialog with a body; the one without keeps its
        // default, so that the missing body alone is what makes it close at once.
        ui->enableUiAni = withBody ? false : ui->enableUiAni;
        engine::Ref<GameObject> dialog(ui->gameObject());
        StepFrames(2);
        ui->OnCloseEvent();
        // A second call before the object is gone must do no harm. The dialog lives on until the
        // next frame, as its removal is deferred.
        ui->OnCloseEvent();
        EXPECT_TRUE(dialog.Alive());
        StepFrames(1);
        EXPECT_FALSE(dialog.Alive());
    }
}

TEST_F(Dialog, ShowingAHiddenDialogReplaysItsPop) {
    BaseUI* ui = Make();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(BodyScale(ui), 1);
    ui->gameObject()->SetActive(false);
    // Showing it again sets the body back to 0.9 at once, before any frame, and the usual 1.05
    // follows 0.1 s later.
    ui->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(BodyScale(ui), 0.9f);
    StepSeconds(0.1f);
    EXPECT_NEAR(BodyScale(ui), 1.05f, 1e-5);
}

}  // namespace
