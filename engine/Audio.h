#pragma once
// Sound clips and sources on SDL2_mixer. Clips are "data/Audios/<name>.wav" or ".ogg"; a missing
// clip is a silent clip of zero length (logged once). Whether a source is playing follows the game's
// unscaled clock, with or without a sound device, so every mode runs alike. Only the desktop window
// opens a device (not with --mute); headless runs and tests never do.
#include <memory>
#include <string>

#include "engine/GameObject.h"

namespace engine {

namespace Audio {
// Call before the first clip loads: true opens the sound device, false decodes clips without one.
void SetDeviceEnabled(bool enabled);
bool deviceOpen();
// Forgets loaded clips (tests that write clip files).
void ClearClips();
}  // namespace Audio

class AudioClip {
public:
    // Cached by name; never null.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool missing() const { return missing_; }
    ~AudioClip();
    AudioClip(std::string name, void* chunk, float length, bool missing)
        : name_(std::move(name)), chunk_(chunk), length_(length), missing_(missing) {}

private:
    friend class AudioSource;
    std::string name_;
    void* chunk_;  // Mix_Chunk
    float length_;
    bool missing_;
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void Start() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    double Now() const;
    float volume_ = 1;
    bool playing_ = false, paused_ = false;
    double started_ = 0, pausedAt_ = 0;
    int channel_ = -1;
};

}  // namespace engine
