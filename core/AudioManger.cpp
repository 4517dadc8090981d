#include "core/AudioManger.h"

#include "core/CoreHooks.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Singletons.h"

using namespace engine;

AudioManger& AudioManger::getInstance() {
    if (!_instance) {
        _instance = new AudioManger();
        engine::RegisterReset(&AudioManger::ResetForTests);
        _instance->Init();
    }
    return *_instance;
}

void AudioManger::ResetForTests() {
    if (_instance)
        if (MonoStub* s = _instance->_stub.Get()) s->StopAllCoroutines();
    if (GameObject* go = _audioPlayObject.Get()) Destroy(go);
    _audioPlayObject = nullptr;
    delete _instance;
    _instance = nullptr;
}

void AudioManger::Init() {
    _soundSourcesList.clear();
    _audioClips.clear();
    _isBuzys.clear();
    Host();
    isSound = Prefs::GetInt("is_sound", 1) == 1;
    isMusic = Prefs::GetInt("is_music", 1) == 1;
    isHint = Prefs::GetInt("is_hint", 1) == 1;
}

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
    MonoStub* host = Host();
    auto [it, added] = _isBuzys.try_emplace(key, true);
    if (!added) {
        if (it->second) return false;
        it->second = true;
    }
    // As ClearBusy: the mark lives in the map as long as the host does, and the wait runs only while
    // the host lives.
    StartPlainOn(
        host, WaitKind::Seconds, seconds,
        [](RoutineEntry& e) {
            *static_cast<bool*>(e.data) = false;
            return false;
        },
        {}, &it->second);
    return true;
}

Routine AudioManger::ClearBusy(std::string key, float seconds) {
    co_await WaitForSeconds(seconds);
    _isBuzys[key] = false;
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

AudioSource* AudioManger::PlaySound(const std::string& soundPath, float volume, bool loop) {
    if (!isSound) return nullptr;
    if (!TakeBusy(soundPath, 0.1f)) return nullptr;
    MonoStub* host = Host();

    AudioSource* source = nullptr;
    while (!source && !_soundSourcesList.empty()) {
        source = _soundSourcesList.front().Get();
        _soundSourcesList.erase(_soundSourcesList.begin());
    }
    if (!source) source = host->gameObject()->AddComponent<AudioSource>();

    auto& clip = _audioClips[soundPath];
    if (!clip) clip = AudioClip::Load(soundPath);  // a missing clip is kept too: it plays as silence

    source->clip = clip;
    source->playOnAwake = false;
    source->loop = loop;
    source->SetVolume(volume > 0 ? volume : 1);
    source->Play();
    // As ReturnWhenDone.
    StartPlainOn(
        host, WaitKind::NextFrame, 0,
        [](RoutineEntry& e) {
            auto* s = static_cast<AudioSource*>(e.subject.Get());
            if (s && s->isPlaying()) {
                RoutineScheduler::WaitAgain(e, WaitKind::NextFrame, 0);
                return true;
            }
            if (!s) return false;
            auto* self = static_cast<AudioManger*>(e.data);
            if (int(self->_soundSourcesList.size()) < self->maxSourceCount)
                self->_soundSourcesList.emplace_back(s);
            else
                Destroy(s);
            return false;
        },
        Ref<Component>(source), this);
    return source;
}

AudioSource* AudioManger::PlaySoundAndHit(const std::string& soundPath, float volume, bool loop) {
    AudioSource* s = PlaySound(soundPath, volume, loop);
    Hint();
    return s;
}

void AudioManger::PlayButtonSound() {
    PlaySound("button", 0, false);
    Hint();
}

void AudioManger::PlayMatchSound(int index) {
    int n = index >= 1 && index <= 6 ? index : 6;
    PlaySound("match_explode" + std::to_string(n), 2, false);
    Hint();
}

void AudioManger::Hint() {
    if (!isHint) return;
    if (!TakeBusy("on_hint", 0.05f)) return;
    Vibrate();
}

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
