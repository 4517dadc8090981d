#pragma once
// The one player of the game's short sounds: a small pool of sources on an object that survives
// scene loads, clips cached by name, a 0.1 s guard against starting the same sound twice, and the
// short vibration of taps and matches. Music is not played here: each scene has its own "Audio"
// object, which reads isMusic.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// A component that does nothing: the sound object hosts its routines on it.
class MonoStub : public engine::Component {};

class AudioManger {
public:
    static AudioManger& getInstance();
    // Tests start from a fresh manager; the game keeps one for the whole run.
    static void ResetForTests();

    // A sound's name looked up once: a caller that plays the same sound again keeps one. Its number
    // stays the same for the whole run, across managers and engines.
    class Sound {
    public:
        explicit Sound(std::string_view name);
        int id() const { return id_; }
        const std::string& name() const;

    private:
        int id_;
    };

    engine::AudioSource* PlaySound(const std::string& soundPath, float volume = 0, bool loop = false);
    engine::AudioSource* PlaySound(Sound sound, float volume = 0, bool loop = false);
    engine::AudioSource* PlaySoundAndHit(const std::string& soundPath, float volume = 0, bool loop = false);
    engine::AudioSource* PlaySoundAndHit(Sound sound, float volume = 0, bool loop = false);
    void PlayButtonSound();
    // The board's cascade counter: 1 to 6 pick "match_explode1".."match_explode6", anything else 6.
    void PlayMatchSound(int index);
    // The vibration of a tap, when the player allows it; at most one per 0.05 s.
    void Hint();
    void Vibrate();
    // The current scene's music source (its object "Audio"), or null.
    engine::AudioSource* GetMusicSource();

    bool isSound = true;
    bool isMusic = true;
    bool isHint = true;
    int maxSourceCount = 5;

    // The desktop has no vibration motor: each vibration is counted and logged instead.
    int vibrateCount = 0;
    int lastVibrateMs = 0;

    static engine::GameObject* audioPlayObject() { return _audioPlayObject.Get(); }
    size_t idleSourceCount() const { return _soundSourcesList.size(); }

private:
    AudioManger() = default;
    void Init();
    // The sound object belongs to the running engine; a new engine (a test) gets a new one.
    MonoStub* Host();
    bool TakeBusy(const std::string& key, float seconds);
    bool TakeBusy(Sound key, float seconds);
    engine::Routine ClearBusy(std::string key, float seconds);
    engine::Routine ReturnWhenDone(engine::Ref<engine::AudioSource> source);

    static inline AudioManger* _instance = nullptr;
    static inline engine::Ref<engine::GameObject> _audioPlayObject;
    engine::Ref<MonoStub> _stub;
    std::vector<engine::Ref<engine::AudioSource>> _soundSourcesList;
    // Both by a sound's number, grown on demand. A busy mark stays put while its wait runs (a deque
    // keeps its elements where they are as it grows).
    std::vector<std::shared_ptr<engine::AudioClip>> _audioClips;
    std::deque<bool> _isBuzys;
    engine::Ref<engine::AudioSource> _musicSources;  // declared for the settings screens; never set
};
