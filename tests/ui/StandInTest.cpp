// Sound sources, the skeletal animation stand-in and particle effects, all on the game clock.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "support/WavFile.h"

using namespace engine;

namespace {

class StandInTest : public uitest::UiTest {
protected:
    // Runs the engine in steps of 1/60 s, so a check on a length needs a margin of more than a
    // frame: 0.3 s is about 18 steps.
    void Seconds(float s) { eng->Run(s, 1.0f / 60); }
};

using test::WriteWav;

TEST_F(StandInTest, SoundPlaysForItsLengthAndAMissingClipIsSilence) {
    std::string root = ::testing::TempDir() + "/audio_root";
    std::filesystem::create_directories(root + "/Audios");
    WriteWav(root + "/Audios/button.wav", 22050, 0.5f);
    // The data root is global, so the old one is kept and put back at the end. Clips are cleared
    // after both switches, so none loaded under one root is used under the other.
    std::string oldRoot = DataRoot();
    SetDataRoot(root);
    Audio::ClearClips();

    LogCapture log;
    auto* src = GameObject::Create("audio")->AddComponent<AudioSource>();
    src->clip = AudioClip::Load("button");
    EXPECT_FALSE(Audio::deviceOpen());
    EXPECT_NEAR(src->clip->length(), 0.5f, 0.01f);
    src->Play();
    Seconds(0.3f);
    EXPECT_TRUE(src->isPlaying());
    // 0.3 s lies inside the 0.5 s clip and 0.6 s past its end, so the source has to stop by itself
    // between the two checks.
    Seconds(0.3f);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    // More than two lengths of the clip: a source that ignored loop would have stopped by now.
    Seconds(1.2f);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    auto missing = AudioClip::Load("no_such_sound");
    // The repeat is there for the count below. The capture began before the first clip was loaded,
    // so a warning about that one would break the count too.
    AudioClip::Load("no_such_sound");
    EXPECT_TRUE(missing->missing());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // logged once
    src->clip = missing;
    src->Play();
    EXPECT_FALSE(src->isPlaying());

    // Volume is clamped to 0..1: 2 becomes 1, -1 becomes 0, and 0.4 is kept.
    for (auto [in, out] : {std::pair{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.4f, 0.4f}}) {
        src->SetVolume(in);
        EXPECT_FLOAT_EQ(src->volume(), out);
    }
    SetDataRoot(oldRoot);
    Audio::ClearClips();
}

TEST_F(StandInTest, SkeletonPlaysQueuesAndLoopsWithCompletionsOnTheGameClock) {
    // The second value is each animation's length in seconds; the run times below are chosen
    // around them.
    SkeletonData::Register("UI/boxreward/boxSpine2", {{"Lev1Idle", 1.0f}, {"Lev1IOpen", 0.5f}});
    auto* sk = Box("chest", nullptr, {0, 0}, {200, 200})->AddComponent<SkeletonAnimation>();
    sk->SetSkeletonData("UI/boxreward/boxSpine2");
    std::vector<std::string> events;
    sk->state.Complete = [&](TrackEntry* e) { events.push_back("complete " + e->animationName); };
    sk->state.Start = [&](TrackEntry* e) { events.push_back("start " + e->animationName); };

    sk->state.SetAnimation(0, "Lev1IOpen", false);
    // Queued behind the opening animation, so track 0 still holds that one when GetCurrent is
    // asked next.
    auto idle = sk->state.AddAnimation(0, "Lev1Idle", true, 0);
    bool opened = false;
    // A handler on the entry works beside the one on the state: this completion sets the flag and
    // is also added to events.
    sk->state.GetCurrent(0)->Complete = [&](TrackEntry*) { opened = true; };
    Seconds(0.4f);
    EXPECT_FALSE(opened);
    Seconds(0.2f);
    EXPECT_TRUE(opened);
    EXPECT_EQ(sk->state.GetCurrent(0), idle);
    Seconds(2.0f);  // 2.1 s into the loop: two loops done
    // A looped entry starts once but completes at the end of each pass, here at 1 s and 2 s. The
    // opening's completion comes before the start of the one queued after it.
    EXPECT_EQ(events, (std::vector<std::string>{"start Lev1IOpen", "complete Lev1IOpen", "start Lev1Idle",
                                                "complete Lev1Idle", "complete Lev1Idle"}));

    // Game time: a paused game does not advance it.
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(events.size(), 5u);
    Time::SetTimeScale(1);

    // An animation the skeleton lacks completes at once (and is reported once).
    LogCapture log;
    bool done = false;
    // The handler is put on the entry that SetAnimation returns, so the completion has to wait for
    // the next step; raised inside the call, it would be missed.
    sk->state.SetAnimation(0, "missing", false)->Complete = [&](TrackEntry*) { done = true; };
    Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing"));
}

TEST_F(StandInTest, ParticlesPlayStopAndDestroyThemselves) {
    auto* go = Box("burst", nullptr, {0, 0}, {100, 100});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    // The burst destroys its own object during the run below, so go and ps must not be used after
    // it. The Ref can still be asked.
    Ref<GameObject> ref(go);
    Step();
    EXPECT_TRUE(ps->isPlaying());  // plays when it wakes
    Seconds(0.6f);
    EXPECT_FALSE(ref.Alive());

    auto* looping = Box("loop", nullptr, {0, 0}, {100, 100})->AddComponent<ParticleSystem>();
    looping->loop = true;
    Seconds(2);
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_TRUE(looping->isStopped());
    looping->gameObject()->SetActive(false);
    looping->gameObject()->SetActive(true);  // shown again: plays again
    EXPECT_TRUE(looping->isPlaying());
}

// Particle bursts sleep out of the frame loop between the frames that change them and count their time
// when looked at: what they show must be, frame by frame and to the bit, what updating them every frame
// shows (the float sum of the frame times of the frames they played in).
class BurstClockTest : public StandInTest {
protected:
    // Reads a burst's time in its own Update, before or after the burst's place in the frame loop.
    struct Reader : Component {
        ParticleSystem* ps = nullptr;
        std::vector<float> seen;
        // An unset ps records -1, which no sum of frame times equals, so a reader left unconnected
        // fails the comparison.
        void Update() override { seen.push_back(ps ? ps->time() : -1); }
    };
    ParticleSystem* Burst(float duration, bool loop = false) {
        auto* ps = Box("burst", nullptr, {0, 0}, {100, 100})->AddComponent<ParticleSystem>();
        ps->duration = duration;
        ps->loop = loop;
        return ps;
    }
};

TEST_F(BurstClockTest, TimeAndEndMatchTheFrameByFrameSum) {
    struct Case {
        float duration, dt;
    };
    // The lengths need not be whole numbers of frames: 0.6 s at 0.013 s ends in frame 47, as 46
    // frames give only 0.598. The 0.01 s burst ends in its first frame and skips the loop below.
    for (Case k :
         {Case{1, 1.0f / 60}, {0.5f, 1.0f / 60}, {1, 1.0f / 30}, {0.6f, 0.013f}, {0.01f, 1.0f / 60}}) {
        SCOPED_TRACE(k.duration);
        ParticleSystem* ps = Burst(k.duration);
        eng->Step(k.dt);  // started: its first update
        float sum = k.dt;
        int frames = 1;
        while (sum < k.duration) {
            ASSERT_TRUE(ps->isPlaying());
            // Compared exactly, not nearly, so sum has to be built by the same float additions,
            // one per frame.
            ASSERT_EQ(ps->time(), sum) << "frame " << frames;
            eng->Step(k.dt);
            sum += k.dt;
            ++frames;
        }
        EXPECT_FALSE(ps->isPlaying()) << "ends in the frame the sum reaches its length";
        EXPECT_EQ(ps->time(), 0.0f);
        // A further frame must not start the ended burst again.
        eng->Step(k.dt);
        EXPECT_TRUE(ps->isStopped());
        Destroy(ps->gameObject());
        eng->Step(k.dt);
    }
}

TEST_F(BurstClockTest, AReadInAnotherUpdateSeesTheFrameOnlyOnceTheLoopPassedTheBurst) {
    // The three boxes are made in the order the test relies on in the frame loop: reader, burst,
    // reader.
    auto* before = Box("before", nullptr, {0, 0}, {10, 10})->AddComponent<Reader>();
    ParticleSystem* ps = Burst(1);
    auto* after = Box("after", nullptr, {0, 0}, {10, 10})->AddComponent<Reader>();
    before->ps = after->ps = ps;
    Step(20);
    ASSERT_EQ(before->seen.size(), 20u);
    ASSERT_EQ(after->seen.size(), 20u);
    float sum = 0;
    for (size_t f = 0; f < 20; ++f) {
        EXPECT_EQ(before->seen[f], sum) << "frame " << f;
        // Added between the two checks because the burst updates between the two readers: in frame
        // 0 the first sees 0 and the second 1/60.
        sum += 1.0f / 60;
        EXPECT_EQ(after->seen[f], sum) << "frame " << f;
    }
}

TEST_F(BurstClockTest, HiddenPausedAndSlowedFramesCountAsTheirUpdatesWould) {
    ParticleSystem* ps = Burst(1);
    GameObject* go = ps->gameObject();
    float sum = 0;
    // The engine is always stepped by 1/60 s; dt is the game time the burst should gain from that,
    // and counts is false for frames it must not gain.
    auto frames = [&](int n, float dt, bool counts) {
        for (int i = 0; i < n; ++i) {
            eng->Step(1.0f / 60);
            if (counts) sum += dt;
        }
    };
    frames(10, 1.0f / 60, true);
    EXPECT_EQ(ps->time(), sum);
    go->SetActive(false);  // not updated while hidden; shown again it plays on
    frames(7, 0, false);
    go->SetActive(true);
    frames(5, 1.0f / 60, true);
    EXPECT_EQ(ps->time(), sum);
    ps->Pause();
    frames(6, 0, false);
    EXPECT_EQ(ps->time(), sum);
    ps->Play();
    frames(4, 1.0f / 60, true);
    Time::SetTimeScale(0.5f);  // a new frame time: counted in its own steps from here
    frames(9, 1.0f / 60 * 0.5f, true);
    EXPECT_EQ(ps->time(), sum);
    Time::SetTimeScale(1);
    while (sum + 1.0f / 60 < 1) frames(1, 1.0f / 60, true);
    // The sum is now less than one frame short of 1, so the next counted frame has to end the
    // burst.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), sum);
    frames(1, 1.0f / 60, true);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(BurstClockTest, StopActionsRunInTheFrameThatEndsTheBurst) {
    ParticleSystem* gone = Burst(0.5f);
    gone->stopAction = ParticleSystem::StopAction::Destroy;
    ParticleSystem* hidden = Burst(0.5f);
    hidden->stopAction = ParticleSystem::StopAction::Disable;
    Ref<GameObject> goneRef(gone->gameObject());
    float sum = 0;
    int frames = 0;
    // Stops one frame before the end, found from the float sum rather than taken as frame 30,
    // since rounding may leave 30 additions just short of 0.5.
    while (sum + 1.0f / 60 < 0.5f) {
        Step();
        sum += 1.0f / 60;
        ++frames;
    }
    ASSERT_TRUE(goneRef.Alive());
    EXPECT_TRUE(hidden->gameObject()->activeSelf());
    Step();
    EXPECT_FALSE(goneRef.Alive()) << "after " << frames + 1 << " frames";
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
}

TEST_F(BurstClockTest, ALoopingBurstCountsOnAcrossLongSleeps) {
    ParticleSystem* ps = Burst(1, true);
    float sum = 0;
    // About 41 passes of the 1 s burst. Its time is not wrapped at each pass but keeps growing,
    // and it must match 2500 rounded additions, which one multiplication might not.
    for (int i = 0; i < 2500; ++i) {
        Step();
        sum += 1.0f / 60;
    }
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), sum);
    ps->Stop();
    EXPECT_EQ(ps->time(), 0.0f);
    Step(3);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Step(2);
    // Play after Stop counts from zero, and the three stopped frames add nothing.
    EXPECT_EQ(ps->time(), 1.0f / 60 + 1.0f / 60);
}

}  // namespace
