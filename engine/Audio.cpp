/*
 * Keeps play state on the clock and treats the sound device as an optional mirror of it. The first
 * AudioClip::Load starts one process-wide mixer through Ready, decodes the file and caches the
 * clip with its length. AudioSource::Play then stamps a start time, and isPlaying and time compare
 * the elapsed seconds with that length. Mixer channels follow along, and calls on them are skipped
 * without a device.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <fstream>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
struct Mixer {
    bool wantDevice = false;
    bool tried = false;
    bool open = false;  // the mixer is usable (a device, or the dummy driver)
    bool device = false;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};
Mixer& M() {
    static Mixer m;
    return m;
}

bool Open(bool device) {
    if (!device) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoing the init lets Ready's second attempt pick the dummy driver; a subsystem left
        // running would keep the driver it has.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(32);
    return true;
}

Mixer& Ready() {
    Mixer& m = M();
    if (m.tried) return m;
    m.tried = true;
    if (m.wantDevice) {
        m.device = m.open = Open(true);
        if (!m.open)
            Log::Warning(std::string("sound: no sound device (") + Mix_GetError() + "), playing silently");
    }
    if (!m.open) m.open = Open(false);
    if (!m.open) {
        Log::Warning(std::string("sound: mixer did not start: ") + Mix_GetError());
        return m;
    }
    Mix_QuerySpec(&m.freq, &m.format, &m.channels);
    return m;
}

bool SafeName(const std::string& n) {
    return !n.empty() && n.find("..") == std::string::npos && n[0] != '/' &&
           n.find('\\') == std::string::npos;
}
}  // namespace

void Audio::SetDeviceEnabled(bool enabled) {
    M().wantDevice = enabled;
}
bool Audio::deviceOpen() {
    return M().device;
}
void Audio::ClearClips() {
    M().clips.clear();
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    Mixer& m = Ready();
    if (auto it = m.clips.find(name); it != m.clips.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (m.open && SafeName(name)) {
        // A .wav wins over an .ogg, and a .wav that exists but cannot be decoded still ends the
        // search.
        for (const char* ext : {".wav", ".ogg"}) {
            std::string path = Resources::Root() + "/Audios/" + name + ext;
            if (!std::ifstream(path).good()) continue;
            chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) Log::Warning("sound: cannot read " + path + ": " + Mix_GetError());
            break;
        }
    }
    float length = 0;
    if (chunk && m.freq > 0) {
        // The chunk is already converted to the mixer's format: with 16-bit stereo at 44100 Hz a
        // frame is 4 bytes, so 352800 bytes are 88200 frames, or 2 seconds.
        int bytesPerFrame = (SDL_AUDIO_BITSIZE(m.format) / 8) * m.channels;
        length = float(chunk->alen) / float(bytesPerFrame) / float(m.freq);
    }
    if (!chunk) Log::Warning("sound: no clip Audios/" + name + ", it plays as silence");
    auto clip = std::make_shared<AudioClip>(name, chunk, length, chunk == nullptr);
    // Silent clips are cached too, so a file added later is picked up after ClearClips.
    m.clips[name] = clip;
    return clip;
}

double AudioSource::Now() const {
    return Engine::CurrentOrNull() ? Engine::Current().time().unscaledTime : 0;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::isfinite(v) ? Clamp01(v) : 1;
    if (channel_ >= 0 && M().device) Mix_Volume(channel_, mute ? 0 : int(volume_ * MIX_MAX_VOLUME));
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    started_ = Now();
    if (M().device && clip->chunk_) {
        channel_ = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->chunk_), loop ? -1 : 0);
        if (channel_ >= 0) Mix_Volume(channel_, mute ? 0 : int(volume_ * MIX_MAX_VOLUME));
    }
}

void AudioSource::Stop() {
    // Channels are reused once a sound ends, so the chunk is compared first to leave another
    // clip's sound alone.
    if (channel_ >= 0 && M().device && clip && Mix_GetChunk(channel_) == clip->chunk_)
        Mix_HaltChannel(channel_);
    channel_ = -1;
    playing_ = paused_ = false;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    pausedAt_ = Now();
    if (channel_ >= 0 && M().device) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    // Moving the start forward hides the pause: started at 10, paused at 12 and resumed at 15
    // gives a start of 13 and a time of 2.
    started_ += Now() - pausedAt_;
    paused_ = false;
    if (channel_ >= 0 && M().device) Mix_Resume(channel_);
}

float AudioSource::time() const {
    if (!playing_ || !clip) return 0;
    double t = (paused_ ? pausedAt_ : Now()) - started_;
    if (loop && clip->length() > 0) t = std::fmod(t, double(clip->length()));
    return float(std::min(t, double(clip->length())));
}

// playing_ stays true after a clip runs out, so the end is found by comparing times; a zero-length
// clip is not playing even when looped.
bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip) return false;
    if (loop) return clip->length() > 0;
    return Now() - started_ < double(clip->length());
}

}  // namespace engine
