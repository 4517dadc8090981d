// The sound pool, its repeat guard, the switches from the preferences and the vibration hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "WidgetWorld.h"
#include "engine/Prefs.h"
#include "support/WavFile.h"

using namespace engine;

namespace {

// Checks how the audio manager plays, refuses and pools sounds, and when it vibrates. Each test
// makes calls on the one manager and judges them by the returned source (null when nothing was
// played), the vibration count and the AudioSource components on the shared sound object. Steps
// are 1/60 s frames, so the waits are exact frame counts. A test that changes a stored switch
// midway resets the manager, so that the next call reads the new value.
class Sound : public test::WidgetWorld {
protected:
    // Fetched anew on each call, because a reference kept across ResetForTests could point at the
    // old manager.
    AudioManger& am() { return AudioManger::getInstance(); }
    // Counts playing and idle sources alike; idleSourceCount gives the idle ones alone.
    size_t Sources() { return AudioManger::audioPlayObject()->GetComponents<AudioSource>().size(); }
};

// The wait runs from the last play that was let through. The refusal at 0.083 s does not restart
// it, or the call one frame later would fail too.
TEST_F(Sound, SameSoundWithinATenthOfASecondIsNotReplayed) {
    EXPECT_NE(am().PlaySound("button"), nullptr);
    EXPECT_EQ(am().PlaySound("button"), nullptr);       // same frame
    EXPECT_NE(am().PlaySound("coin_appear"), nullptr);  // another sound is not held back
    StepFrames(5);                                      // 0.083 s
    EXPECT_EQ(am().PlaySound("button"), nullptr);
    StepFrames(1);  // 0.1 s
    EXPECT_NE(am().PlaySound("button"), nullptr);
}

TEST_F(Sound, SwitchesComeFromThePreferencesAndAMissingKeyIsOn) {
    struct Case {
        int sound, music, hint;  // -1: not stored
        bool isSound, isMusic, isHint;
    };
    // Only a stored 1 or a missing key means on: the last case stores 2 for sound and expects it
    // off.
    for (Case c : {Case{-1, -1, -1, true, true, true}, Case{0, 1, 1, false, true, true},
                   Case{1, 0, 0, true, false, false}, Case{2, 1, 1, false, true, true}}) {
        AudioManger::ResetForTests();
        // Clears the keys of the case before, so that -1 really tests a missing key.
        Prefs::DeleteAll();
        if (c.sound >= 0) Prefs::SetInt("is_sound", c.sound);
        if (c.music >= 0) Prefs::SetInt("is_music", c.music);
        if (c.hint >= 0) Prefs::SetInt("is_hint", c.hint);
        SCOPED_TRACE(testing::Message() << c.sound << " " << c.music << " " << c.hint);
        EXPECT_EQ(am().isSound, c.isSound);
        EXPECT_EQ(am().isMusic, c.isMusic);
        EXPECT_EQ(am().isHint, c.isHint);
    }
}

TEST_F(Sound, SoundOffStillVibratesAndHintOffStaysStill) {
    Prefs::SetInt("is_sound", 0);
    EXPECT_EQ(am().PlaySoundAndHit("button"), nullptr);
    EXPECT_EQ(am().vibrateCount, 1);
    EXPECT_EQ(am().lastVibrateMs, 5);
    EXPECT_EQ(Sources(), 0u);

    // The reset also takes the vibration count back to zero, which the last check relies on.
    AudioManger::ResetForTests();
    Prefs::SetInt("is_sound", 1);
    Prefs::SetInt("is_hint", 0);
    EXPECT_NE(am().PlaySoundAndHit("button"), nullptr);
    am().PlayButtonSound();
    am().PlayMatchSound(2);
    EXPECT_EQ(am().vibrateCount, 0);
}

// A refused tap does not extend the 50 ms either: the third frame is only 0.017 s after the button
// sound, yet it vibrates.
TEST_F(Sound, TapsCloserThanFiftyMillisecondsVibrateOnce) {
    am().Hint();
    am().Hint();
    StepFrames(2);  // 0.033 s
    am().PlayButtonSound();
    EXPECT_EQ(am().vibrateCount, 1);
    StepFrames(1);  // 0.05 s after the first
    am().Hint();
    EXPECT_EQ(am().vibrateCount, 2);
    EXPECT_TRUE(log().Contains("vibrate 5 ms"));
}

// Indices outside 1 to 6, zero and negatives included, fall back to the sixth clip.
TEST_F(Sound, MatchSoundByCascadeIndexAtFullVolume) {
    for (auto [index, clip] : {std::pair{1, "match_explode1"},
                               {3, "match_explode3"},
                               {6, "match_explode6"},
                               {0, "match_explode6"},
                               {9, "match_explode6"},
                               {-2, "match_explode6"}}) {
        // Four cases in a row ask for the same clip a frame apart; without a reset the repeat
        // guard would refuse them.
        AudioManger::ResetForTests();
        StepFrames(1);
        am().PlayMatchSound(index);
        auto sources = AudioManger::audioPlayObject()->GetComponents<AudioSource>();
        ASSERT_EQ(sources.size(), 1u) << index;
        EXPECT_EQ(sources[0]->clip->name(), clip) << index;
        EXPECT_FLOAT_EQ(sources[0]->volume(), 1) << index;  // asked for 2, held at the top
    }
}

TEST_F(Sound, SixSoundsAtOnceLeaveFivePooledSources) {
    // The names differ so that the repeat guard refuses none, and with no source idle each sound
    // needs its own.
    for (const char* s : {"a", "b", "c", "d", "e", "f"}) ASSERT_NE(am().PlaySound(s), nullptr);
    EXPECT_EQ(Sources(), 6u);
    EXPECT_EQ(am().idleSourceCount(), 0u);
    StepFrames(2);  // every clip is silent: all have ended
    // The pool keeps at most five idle sources; the sixth is removed from the object.
    EXPECT_EQ(am().idleSourceCount(), 5u);
    EXPECT_EQ(Sources(), 5u);
    // The next sound takes a pooled source instead of making one.
    am().PlaySound("g");
    EXPECT_EQ(Sources(), 5u);
    EXPECT_EQ(am().idleSourceCount(), 4u);
}

TEST_F(Sound, APlayingSourceReturnsToThePoolWhenItsClipEnds) {
    // A real clip of 0.3 s.
    std::string root = dataDir() + "/res";
    std::filesystem::create_directories(root + "/Audios");
    test::WriteWav(root + "/Audios/reward1.wav", 8000, 0.3f);
    std::string oldRoot = DataRoot();
    SetDataRoot(root);
    // Drops cached clips so that reward1 is read from the new root.
    Audio::ClearClips();

    AudioSource* src = am().PlaySound("reward1", 0.5f);
    ASSERT_NE(src, nullptr);
    EXPECT_FLOAT_EQ(src->volume(), 0.5f);
    EXPECT_TRUE(src->isPlaying());
    StepSeconds(0.2f);
    EXPECT_EQ(am().idleSourceCount(), 0u);
    // Now 0.4 s in, past the clip's 0.3 s; the check at 0.2 s still found it playing.
    StepSeconds(0.2f);
    EXPECT_EQ(am().idleSourceCount(), 1u);
    // The clip was loaded once and is played again from the cache.
    auto clip = src->clip;
    EXPECT_EQ(am().PlaySound("reward1"), src);
    EXPECT_EQ(src->clip, clip);
    EXPECT_FLOAT_EQ(src->volume(), 1);  // 0 asks for full volume

    SetDataRoot(oldRoot);
    // Keeps the real clip from staying cached for later tests.
    Audio::ClearClips();
}

TEST_F(Sound, TheSoundObjectSurvivesASceneLoad) {
    // The scene builds nothing, so the sound object found after the load must have been carried
    // over.
    engine().RegisterScene("Next", [](Scene&) {});
    am().PlaySound("button");
    GameObject* obj = AudioManger::audioPlayObject();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), "audioPlayObject");
    engine().LoadScene("Next");
    StepFrames(1);
    EXPECT_EQ(AudioManger::audioPlayObject(), obj);
    EXPECT_EQ(am().idleSourceCount(), 1u);
}

TEST_F(Sound, ASoundKeptByItsCallerIsTheSameSoundAsItsName) {
    const AudioManger::Sound button("button"), again("button"), coin("coin_appear");
    EXPECT_EQ(button.id(), again.id());
    EXPECT_NE(button.id(), coin.id());
    EXPECT_EQ(button.name(), "button");
    struct Case {
        const char* what;
        std::function<AudioSource*()> first, second;
    };
    // The lambdas call am() when run, so each reaches the manager made after that case's reset.
    const Case cases[] = {
        {"kept, then by name", [&] { return am().PlaySound(button); },
         [&] { return am().PlaySound("button"); }},
        {"by name, then kept", [&] { return am().PlaySound("button"); },
         [&] { return am().PlaySound(button); }},
        {"kept twice", [&] { return am().PlaySoundAndHit(button); }, [&] { return am().PlaySound(again); }},
    };
    for (const Case& c : cases) {
        // A fresh manager each time: the kept sound outlives the manager it was made with.
        AudioManger::ResetForTests();
        StepFrames(1);
        AudioSource* played = c.first();
        ASSERT_NE(played, nullptr) << c.what;
        EXPECT_EQ(played->clip->name(), "button") << c.what;
        EXPECT_EQ(c.second(), nullptr) << c.what;  // one repeat guard for both
        // The guard is kept per sound, so coin plays while button is held back.
        EXPECT_NE(am().PlaySound(coin), nullptr) << c.what;
        StepFrames(6);  // 0.1 s
        EXPECT_NE(c.second(), nullptr) << c.what;
    }
}

TEST_F(Sound, AKeptSoundStaysSilentWithSoundOff) {
    const AudioManger::Sound button("button");
    Prefs::SetInt("is_sound", 0);
    // Reset after the switch is stored, so the next am() starts with sound off while the kept
    // sound dates from before.
    AudioManger::ResetForTests();
    EXPECT_EQ(am().PlaySound(button), nullptr);
    EXPECT_EQ(am().PlaySoundAndHit(button), nullptr);
    EXPECT_EQ(am().vibrateCount, 1);
    EXPECT_EQ(Sources(), 0u);
}

}  // namespace
