/*
 * Plays short sounds on pooled AudioSources and limits how often a sound or a vibration may start.
 * A name is turned into a number once, and that number indexes both the clip cache and the busy
 * marks. PlaySound checks the switch, takes the busy mark, picks an idle source or adds one, and
 * leaves a per-frame wait that puts the source back when it stops. Host() has to run before the
 * pool or the marks are touched, because it empties both when the sound object is gone.
 */
#include "core/AudioManger.h"

#include "core/CoreHooks.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Singletons.h"

using namespace engine;

namespace {
// Every sound name the run has seen, by number. Never shrinks: callers keep numbers in statics.
struct SoundNames {
    // With the transparent equal_to<> below, this lets find() take a string_view without building
    // a std::string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> ids;
    // A deque, so the references that name() hands out stay valid while new names are added.
    std::deque<std::string> names;
};
// Built on first call, so a Sound made during static initialization already finds the table.
SoundNames& Names() {
    static SoundNames n;
    return n;
}
}  // namespace

// A new name gets the current count as its number, which is also its index in names: the first is
// 0, the second 1. The same name gives the same number again.
AudioManger::Sound::Sound(std::string_view name) {
    SoundNames& n = Names();
    if (auto it = n.ids.find(name); it != n.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = int(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(n.names.back(), id_);
}

const std::string& AudioManger::Sound::name() const {
    return Names().names[size_t(id_)];
}

AudioManger& AudioManger::getInstance() {
    if (!_instance) {
        _instance = new AudioManger();
        engine::RegisterReset(&AudioManger::ResetForTests);
        _instance->Init();
    }
    return *_instance;
}

// The waits on the stub hold raw pointers to the manager and its busy marks, so they are stopped
// before delete frees that memory.
void AudioManger::ResetForTests() {
    if (_instance)
        if (MonoStub* s = _instance->_stub.Get()) s->StopAllCoroutines();
    if (GameObject* go = _audioPlayObject.Get()) Destroy(go);
    _audioPlayObject = nullptr;
    delete _instance;
    _instance = nullptr;
}

// Each switch is on when nothing is stored, and any stored value other than 1 turns it off.
void AudioManger::Init() {
    _soundSourcesList.clear();
    _audioClips.clear();
    _isBuzys.clear();
    Host();
    isSound = Prefs::GetInt("is_sound", 1) == 1;
    isMusic = Prefs::GetInt("is_music", 1) == 1;
    isHint = Prefs::GetInt("is_hint", 1) == 1;
}

// Returns the live stub or builds a new sound object. The clip cache is kept across such a
// rebuild; only Init clears it.
MonoStub* AudioManger::Host() {
    if (MonoStub* s = _stub.Get()) return s;
    // Gone with its engine: the pooled sources and busy marks went with it.
    _soundSourcesList.clear();
    _isBuzys.clear();
    GameObject* go = GameObject::Create("audioPlayObject");
    DontDestroyOnLoad(go);
    _audioPlayObject = go;
    _stub = go->AddComponent<MonoStub>();
    return _stub.Get();
}

namespace {
// The sound routines are one wait each: they run as plain waits, without a coroutine frame, in the
// place among the routines that ClearBusy and ReturnWhenDone would have.
RoutineHandle StartPlainOn(MonoStub* host, WaitKind kind, float seconds, PlainStep step,
                           Ref<Component> subject, void* data) {
    if (host->IsDestroying() || !host->gameObject()->activeInHierarchy()) {
        Log::Warning("StartCoroutine: " + host->gameObject()->Path() +
                     " is inactive; the routine does not run");
        return {};
    }
    return Engine::Current().routines().StartPlain(host, kind, seconds, step, std::move(subject), data);
}
}  // namespace

bool AudioManger::TakeBusy(const std::string& key, float seconds) {
    return TakeBusy(Sound(key), seconds);
}

// Returns true and marks the key for the given seconds, or false while an earlier mark still
// stands. Host() comes first because it may clear the marks, and the reference is taken after the
// resize: key 7 with 3 marks grows the deque to 8.
bool AudioManger::TakeBusy(Sound key, float seconds) {
    MonoStub* host = Host();
    size_t id = size_t(key.id());
    if (id >= _isBuzys.size()) _isBuzys.resize(id + 1, false);
    bool& busy = _isBuzys[id];
    if (busy) return false;
    busy = true;
    // As ClearBusy: the mark stays in _isBuzys as long as the host does, and the wait runs only while
    // the host lives.
    StartPlainOn(
        host, WaitKind::Seconds, seconds,
        [](RoutineEntry& e) {
            *static_cast<bool*>(e.data) = false;
            // False ends the wait; the per-frame wait in PlaySound returns true to go on.
            return false;
        },
        {}, &busy);
    return true;
}

Routine AudioManger::ClearBusy(std::string key, float seconds) {
    co_await WaitForSeconds(seconds);
    size_t id = size_t(Sound(key).id());
    if (id < _isBuzys.size()) _isBuzys[id] = false;
}

Routine AudioManger::ReturnWhenDone(Ref<AudioSource> source) {
    // Checked once a frame from the next one on, so even a silent clip holds its source for a frame.
    do {
        co_await NextFrame();
    } while (source && source->isPlaying());
    AudioSource* s = source.Get();
    if (!s) co_return;
    if (int(_soundSourcesList.size()) < maxSourceCount)
        _soundSourcesList.push_back(source);
    else
        Destroy(s);
}

// The switch is tested before the name becomes a Sound, so a muted call adds nothing to the name
// table.
AudioSource* AudioManger::PlaySound(const std::string& soundPath, float volume, bool loop) {
    if (!isSound) return nullptr;
    return PlaySound(Sound(soundPath), volume, loop);
}

// Returns null when sound is off or the same sound started less than 0.1 s ago, so callers must
// check the result before using it.
AudioSource* AudioManger::PlaySound(Sound sound, float volume, bool loop) {
    if (!isSound) return nullptr;
    if (!TakeBusy(sound, 0.1f)) return nullptr;
    MonoStub* host = Host();

    AudioSource* source = nullptr;
    // Pooled references can outlive their sources; dead ones are dropped from the front until a
    // live one turns up or the pool is empty.
    while (!source && !_soundSourcesList.empty()) {
        source = _soundSourcesList.front().Get();
        _soundSourcesList.erase(_soundSourcesList.begin());
    }
    if (!source) source = host->gameObject()->AddComponent<AudioSource>();

    size_t id = size_t(sound.id());
    if (id >= _audioClips.size()) _audioClips.resize(id + 1);
    auto& clip = _audioClips[id];
    if (!clip) clip = AudioClip::Load(sound.name());  // a missing clip is kept too: it plays as silence

    source->clip = clip;
    source->playOnAwake = false;
    // A looping source keeps playing, so it stays out of the pool until something stops it.
    source->loop = loop;
    // Zero or a negative volume means 1, which is why the default argument of 0 plays at full
    // volume; 2 is passed on as it is.
    source->SetVolume(volume > 0 ? volume : 1);
    source->Play();
    // As ReturnWhenDone.
    StartPlainOn(
        host, WaitKind::NextFrame, 0,
        [](RoutineEntry& e) {
            // The subject reads as null once the source is destroyed, and the wait then ends
            // without returning anything.
            auto* s = static_cast<AudioSource*>(e.subject.Get());
            if (s && s->isPlaying()) {
                RoutineScheduler::WaitAgain(e, WaitKind::NextFrame, 0);
                return true;
            }
            if (!s) return false;
            auto* self = static_cast<AudioManger*>(e.data);
            // The limit is on idle sources, not on sounds playing together: with 5 already idle,
            // the next one to finish is destroyed.
            if (int(self->_soundSourcesList.size()) < self->maxSourceCount)
                self->_soundSourcesList.emplace_back(s);
            else
                Destroy(s);
            return false;
        },
        Ref<Component>(source), this);
    return source;
}

// The vibration does not depend on the sound: Hint has its own switch and busy mark, so it may run
// even when this returns null.
AudioSource* AudioManger::PlaySoundAndHit(const std::string& soundPath, float volume, bool loop) {
    AudioSource* s = PlaySound(soundPath, volume, loop);
    Hint();
    return s;
}

AudioSource* AudioManger::PlaySoundAndHit(Sound sound, float volume, bool loop) {
    AudioSource* s = PlaySound(sound, volume, loop);
    Hint();
    return s;
}

void AudioManger::PlayButtonSound() {
    PlaySound("button", 0, false);
    Hint();
}

// The names are looked up on the first call only. Index 3 picks kMatch[2], while 0 or 9 picks the
// sixth sound.
void AudioManger::PlayMatchSound(int index) {
    static const Sound kMatch[6] = {Sound("match_explode1"), Sound("match_explode2"),
                                    Sound("match_explode3"), Sound("match_explode4"),
                                    Sound("match_explode5"), Sound("match_explode6")};
    int n = index >= 1 && index <= 6 ? index : 6;
    PlaySound(kMatch[n - 1], 2, false);
    Hint();
}

void AudioManger::Hint() {
    if (!isHint) return;
    // Used only as a key for the busy marks; no clip is loaded or played under this name.
    static const Sound kHint("on_hint");
    if (!TakeBusy(kHint, 0.05f)) return;
    Vibrate();
}

// Does not look at isHint or a busy mark, so a direct call always counts; Hint is the limited way
// in.
void AudioManger::Vibrate() {
    ++vibrateCount;
    lastVibrateMs = 5;
    Log::Info("vibrate 5 ms");
    if (CoreHooks::vibrate) CoreHooks::vibrate(lastVibrateMs);
}

AudioSource* AudioManger::GetMusicSource() {
    Engine* eng = Engine::CurrentOrNull();
    if (!eng) return nullptr;
    GameObject* go = eng->activeScene().FindRoot("Audio");
    return go ? go->GetComponent<AudioSource>() : nullptr;
}
