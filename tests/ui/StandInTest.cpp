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
    void Seconds(float s) { eng->Run(s, 1.0f / 60); }
};

using test::WriteWav;

TEST_F(StandInTest, SoundPlaysForItsLengthAndAMissingClipIsSilence) {
    std::string root = ::testing::TempDir() + "/audio_root";
    std::filesystem::create_directories(root + "/Audios");
    WriteWav(root + "/Audios/button.wav", 22050, 0.5f);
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
    Seconds(0.3f);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    Seconds(1.2f);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    auto missing = AudioClip::Load("no_such_sound");
    AudioClip::Load("no_such_sound");
    EXPECT_TRUE(missing->missing());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // logged once
    src->clip = missing;
    src->Play();
    EXPECT_FALSE(src->isPlaying());

    for (auto [in, out] : {std::pair{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.4f, 0.4f}}) {
        src->SetVolume(in);
        EXPECT_FLOAT_EQ(src->volume(), out);
    }
    SetDataRoot(oldRoot);
    Audio::ClearClips();
}

TEST_F(StandInTest, SkeletonPlaysQueuesAndLoopsWithCompletionsOnTheGameClock) {
    SkeletonData::Register("UI/boxreward/boxSpine2", {{"Lev1Idle", 1.0f}, {"Lev1IOpen", 0.5f}});
    auto* sk = Box("chest", nullptr, {0, 0}, {200, 200})->AddComponent<SkeletonAnimation>();
    sk->SetSkeletonData("UI/boxreward/boxSpine2");
    std::vector<std::string> events;
    sk->state.Complete = [&](TrackEntry* e) { events.push_back("complete " + e->animationName); };
    sk->state.Start = [&](TrackEntry* e) { events.push_back("start " + e->animationName); };

    sk->state.SetAnimation(0, "Lev1IOpen", false);
    auto idle = sk->state.AddAnimation(0, "Lev1Idle", true, 0);
    bool opened = false;
    sk->state.GetCurrent(0)->Complete = [&](TrackEntry*) { opened = true; };
    Seconds(0.4f);
    EXPECT_FALSE(opened);
    Seconds(0.2f);
    EXPECT_TRUE(opened);
    EXPECT_EQ(sk->state.GetCurrent(0), idle);
    Seconds(2.0f);  // 2.1 s into the loop: two loops done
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

}  // namespace
