// The level screen's settings fold-out: the gear, its busy flag, the switches kept across a restart
// and the quit dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "BoardFixture.h"
#include "board/SettingCtrl.h"
#include "core/AudioManger.h"
#include "engine/Prefs.h"
#include "engine/render/Renderer.h"

namespace {

using engine::GameObject;

// Builds a level screen for a test and drives its settings control by taps at screen points. Level
// hands out the control and leaves the board in gc; each tap steps one frame, so a test reads the
// state just after its tap, and AllOut and AnyOut judge where the buttons have ended up.
class Settings : public test::BoardWorld {
protected:
    SettingCtrl* Level() {
        gc = Build(test::GridLevel("R Y B G / Y B G R / B G R Y / G R Y B"), 7);
        EXPECT_TRUE(gc);
        SettingCtrl* ctrl = engine().Find("Canvas/SettingRoot/Setting")->GetComponent<SettingCtrl>();
        StepFrames(1);
        return ctrl;
    }
    void Tap(GameObject* go) {
        engine::UITest::Tap(engine::UITest::ScreenCenter(go));
        StepFrames(1);
    }
    void TapGear(SettingCtrl* c) { Tap(c->m_settingBtn->gameObject()); }
    // Every fold-out button shown and slid all the way in.
    static bool AllOut(SettingCtrl* c) {
        // x is compared with 0 exactly, so a button that is active but still sliding does not
        // count as out.
        for (engine::Image* b :
             {c->m_soundBtn.Get(), c->m_musicBtn.Get(), c->m_hitBtn.Get(), c->m_quitBtn.Get()})
            if (!b->gameObject()->activeSelf() || b->transform().localPosition().x != 0) return false;
        return true;
    }
    // Not the opposite of AllOut: during a slide this is true while AllOut is false. It turns
    // false once all four buttons are inactive.
    static bool AnyOut(SettingCtrl* c) {
        for (engine::Image* b :
             {c->m_soundBtn.Get(), c->m_musicBtn.Get(), c->m_hitBtn.Get(), c->m_quitBtn.Get()})
            if (b->gameObject()->activeSelf()) return true;
        return false;
    }
    // An open control hangs directly under the canvas root; a folded one is back under
    // m_parentRoot.
    static bool UnderCanvas(SettingCtrl* c) { return c->gameObject()->parent() == c->m_canvasRoot.Get(); }
    GameControl* gc = nullptr;
};

TEST_F(Settings, TheGearDoesNothingWhileTheBoardTakesNoTouches) {
    SettingCtrl* c = Level();
    // The count stands in for the whole button feedback: it must stay equal after the refused tap
    // and rise by exactly one after the accepted one.
    int vibrations = AudioManger::getInstance().vibrateCount;
    gc->m_touchEnble = false;
    TapGear(c);
    StepSeconds(1);
    EXPECT_FALSE(c->isShow);
    EXPECT_FALSE(AnyOut(c));
    EXPECT_EQ(AudioManger::getInstance().vibrateCount, vibrations);  // no button sound, no vibration

    gc->m_touchEnble = true;
    TapGear(c);
    StepSeconds(1);
    EXPECT_TRUE(c->isShow);
    EXPECT_TRUE(AllOut(c));
    EXPECT_TRUE(UnderCanvas(c));
    EXPECT_TRUE(c->m_blackLayer->activeSelf());
    EXPECT_EQ(AudioManger::getInstance().vibrateCount, vibrations + 1);
}

TEST_F(Settings, TapsWhileTheFoldOutMovesAreIgnored) {
    SettingCtrl* c = Level();
    TapGear(c);
    EXPECT_TRUE(c->isClick);
    StepSeconds(0.2f);
    TapGear(c);  // still unfolding
    // 0.7 s after the first tap. Had the second tap been taken, it would have started a fold and
    // isShow would be false.
    StepSeconds(0.5f);
    EXPECT_TRUE(c->isShow);
    EXPECT_FALSE(c->isClick);
    EXPECT_TRUE(AllOut(c));

    Tap(c->m_blackLayer.Get());  // folds
    // isShow flips as soon as the fold starts, while isClick stays set until the movement ends.
    EXPECT_FALSE(c->isShow);
    EXPECT_TRUE(c->isClick);
    TapGear(c);  // ignored while folding
    StepSeconds(0.6f);
    EXPECT_FALSE(c->isShow);
    EXPECT_FALSE(c->isClick);
    EXPECT_FALSE(AnyOut(c));
    EXPECT_FALSE(c->m_blackLayer->activeSelf());
    EXPECT_EQ(c->gameObject()->parent(), c->m_parentRoot.Get());
}

// The fold gives the gear back after 0.3 s while its first button still slides out until 0.32 s: a
// new unfold at once must not see that button hidden when its slide-out would have ended.
TEST_F(Settings, UnfoldingRightAfterAFoldKeepsEveryButton) {
    SettingCtrl* c = Level();
    TapGear(c);
    StepSeconds(0.6f);
    TapGear(c);
    // Waits for the flag instead of a fixed time, so that the next tap falls in the short gap
    // between 0.3 s and 0.32 s.
    ASSERT_TRUE(StepUntil([&] { return !c->isClick; }, 1));
    TapGear(c);
    EXPECT_TRUE(c->isShow);
    StepSeconds(1);
    EXPECT_TRUE(AllOut(c));
    // The icon may have turned more than once: 0, 360 and 720 degrees all leave a remainder of 0.
    EXPECT_NEAR(std::fmod(c->m_settingIcon->transform.localEulerAngles.z, 360.0f), 0, 1e-3);  // whole turns
}

// One row per switch, with member pointers to its button, its state in the control and its flag in
// the sound player, so that one test body serves all three.
struct Switch {
    const char* key;
    engine::Ref<engine::Image> SettingCtrl::*button;
    bool SettingCtrl::*state;
    bool AudioManger::*audio;
};
const Switch kSwitches[] = {
    {"is_music", &SettingCtrl::m_musicBtn, &SettingCtrl::m_isMusic, &AudioManger::isMusic},
    {"is_sound", &SettingCtrl::m_soundBtn, &SettingCtrl::m_isSound, &AudioManger::isSound},
    {"is_hint", &SettingCtrl::m_hitBtn, &SettingCtrl::m_isHit, &AudioManger::isHint},
};

TEST_F(Settings, EachSwitchIsKeptAcrossARestart) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.key);
        // Deleting, saving and reloading empties both the values in memory and the file, so each
        // switch starts from its default, which is on.
        engine::Prefs::DeleteAll();
        engine::Prefs::Save();
        engine::Prefs::Reload();
        AudioManger::ResetForTests();
        SettingCtrl* c = Level();
        // The button's first child is the mark shown while the switch is off.
        GameObject* offMark = (c->*s.button)->gameObject()->GetChild(0);
        EXPECT_FALSE(offMark->activeSelf());
        TapGear(c);
        StepSeconds(0.6f);
        Tap((c->*s.button)->gameObject());
        EXPECT_FALSE(c->*s.state);
        EXPECT_FALSE(AudioManger::getInstance().*s.audio);
        EXPECT_TRUE(offMark->activeSelf());

        // A new run: the preferences read back from their file, a fresh sound player, the level again.
        engine::Prefs::Reload();
        AudioManger::ResetForTests();
        // The fallback is 1, so reading 0 proves that the value was stored. The later check turns
        // this round, with fallback 0 and 1 expected.
        EXPECT_EQ(engine::Prefs::GetInt(s.key, 1), 0);
        c = Level();
        EXPECT_FALSE(AudioManger::getInstance().*s.audio);
        EXPECT_FALSE(c->*s.state);
        EXPECT_TRUE((c->*s.button)->gameObject()->GetChild(0)->activeSelf());
        for (const Switch& other : kSwitches) {
            // This compares addresses, not text. It works because both rows come from the same
            // table.
            if (other.key != s.key) {
                EXPECT_TRUE(c->*other.state) << other.key;
            }
        }

        TapGear(c);
        StepSeconds(0.6f);
        Tap((c->*s.button)->gameObject());
        EXPECT_TRUE(AudioManger::getInstance().*s.audio);
        EXPECT_EQ(engine::Prefs::GetInt(s.key, 0), 1);
        EXPECT_FALSE((c->*s.button)->gameObject()->GetChild(0)->activeSelf());
    }
}

TEST_F(Settings, QuitFoldsAndOpensTheQuitDialogAboveTheScreen) {
    SettingCtrl* c = Level();
    TapGear(c);
    StepSeconds(0.6f);
    Tap(c->m_quitBtn->gameObject());
    GameObject* canvas = c->m_canvasRoot.Get();
    // The dialog is there on the frame after the tap, while the buttons are still folding away.
    GameObject* dialog = canvas->Find("QuitLayer");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(c->isShow);
    EXPECT_FALSE(c->m_blackLayer->activeSelf());
    StepSeconds(0.6f);
    EXPECT_FALSE(AnyOut(c));
    // The last child is drawn last. It is checked after the fold, when the control has left the
    // canvas root.
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), dialog);  // drawn above everything
    Tap(dialog->Find("bg/closeBtn"));
    StepSeconds(0.5f);
    EXPECT_FALSE(canvas->Find("QuitLayer"));
}

// Draws the level screen with the fold-out open and the music switched off, for a look at it.
TEST_F(Settings, ScreenshotOfTheOpenFoldOut) {
    SettingCtrl* c = Level();
    TapGear(c);
    StepSeconds(0.6f);
    Tap(c->m_musicBtn->gameObject());
    StepSeconds(0.2f);
    auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
    ASSERT_TRUE(r);
    r->DrawFrame();
    // The picture goes to the folder named by the environment variable, or to the test's temporary
    // folder when that is unset.
    const char* dir = std::getenv("TILEHAVEN_SHOTS");
    std::string path = (dir ? std::string(dir) : ::testing::TempDir()) + "/settings_fold_out.png";
    EXPECT_TRUE(r->SavePng(path)) << path;
    // Tapping a switch must not fold the panel, unlike tapping the quit button.
    EXPECT_TRUE(AllOut(c));
}

}  // namespace
