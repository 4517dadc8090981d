/*
 * Runs the settings fold-out from button taps and timed tweens. Start copies the switch states
 * from AudioManger, sets the off marks to match and wires the buttons. An accepted tap on the gear
 * or the dark layer takes the isClick lock, and the delayed call at the end of Unfold or Fold
 * gives it back. The three switches go through Flip, which keeps this component's copy,
 * AudioManger and the stored preference equal.
 */
#include "board/SettingCtrl.h"

#include "board/GameControl.h"
#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

using namespace engine;
using MyFramework::DebugMgr;

namespace {
constexpr const char* kButtonSound = "button";
// Slide-in delays of sound, music, hint and quit; the slide-out runs the other way round.
constexpr std::array<float, 4> kInDelay{0, 0.06f, 0.12f, 0.18f};
constexpr std::array<float, 4> kOutDelay{0.12f, 0.08f, 0.04f, 0};

// A missing button is skipped. The listener holds a Ref instead of the bare pointer, so a click
// that comes after the component is gone does nothing.
void Bind(Button* button, SettingCtrl* ctrl, void (SettingCtrl::*method)()) {
    if (!button) return;
    button->onClick.AddListener([ref = Ref<SettingCtrl>(ctrl), method] {
        if (SettingCtrl* c = ref.Get()) (c->*method)();
    });
}

Button* ButtonOf(Image* img) {
    return img ? img->GetComponent<Button>() : nullptr;
}

void Store(const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    // Written at once: a phone may end the game without a quit, and a switch is a rare tap.
    if (!Prefs::Save()) DebugMgr::LogWarning(std::string("SettingCtrl: could not store ") + key);
}
}  // namespace

std::array<Image*, 4> SettingCtrl::Buttons() const {
    return {m_soundBtn.Get(), m_musicBtn.Get(), m_hitBtn.Get(), m_quitBtn.Get()};
}

void SettingCtrl::ShowOff(Image* btn, bool off) {
    if (btn && btn->gameObject()->childCount() > 0) btn->gameObject()->GetChild(0)->SetActive(off);
}

void SettingCtrl::Start() {
    AudioManger& audio = AudioManger::getInstance();
    // These copies must start equal to AudioManger's values, because Flip inverts the copy and
    // writes it over the shared one.
    m_isSound = audio.isSound;
    m_isMusic = audio.isMusic;
    m_isHit = audio.isHint;
    m_audioMusic = audio.GetMusicSource();
    ShowOff(m_soundBtn.Get(), !m_isSound);
    ShowOff(m_musicBtn.Get(), !m_isMusic);
    ShowOff(m_hitBtn.Get(), !m_isHit);
    if (!m_isMusic)
        if (AudioSource* music = m_audioMusic.Get()) music->Stop();

    Bind(m_settingBtn.Get(), this, &SettingCtrl::OnSettingClick);
    Bind(ButtonOf(m_musicBtn.Get()), this, &SettingCtrl::OnMusicClick);
    Bind(ButtonOf(m_soundBtn.Get()), this, &SettingCtrl::OnSoundClick);
    Bind(ButtonOf(m_hitBtn.Get()), this, &SettingCtrl::OnHitClick);
    Bind(ButtonOf(m_quitBtn.Get()), this, &SettingCtrl::OnQuitClick);
    if (GameObject* black = m_blackLayer.Get())
        Bind(black->GetComponent<Button>(), this, &SettingCtrl::OnBlackLayerClick);
}

// The touch check comes before the sound, so a tap on a blocked board is silent, while a tap
// during a running fold still clicks but changes nothing.
void SettingCtrl::OnSettingClick() {
    GameControl* gc = GameControl::Instance.Get();
    if (!gc || !gc->m_touchEnble) return;
    AudioManger::getInstance().PlaySoundAndHit(kButtonSound);
    if (isClick) return;
    isClick = true;
    if (isShow)
        Fold();
    else
        Unfold();
    isShow = !isShow;
}

void SettingCtrl::OnBlackLayerClick() {
    AudioManger::getInstance().PlaySoundAndHit(kButtonSound);
    if (isClick) return;
    isClick = true;
    Fold();
    // Set, not flipped: this path folds whatever the state was, also when OnQuitClick comes
    // through here.
    isShow = false;
}

void SettingCtrl::Unfold() {
    auto buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Image* btn = buttons[i];
        if (!btn) continue;
        Transform* t = &btn->transform();
        // A fold that has not finished must not hide the button once it is out again.
        DOKill(t);
        btn->gameObject()->SetActive(true);
        Vec3 p = t->localPosition();
        // Puts the button at -300 whatever x the killed tween left it at, so the slide covers the
        // full way to 0.
        t->SetLocalPosition({kFoldedX, p.y, p.z});
        DOLocalMoveX(t, 0, 0.3f).SetEase(Ease::OutBack).SetDelay(kInDelay[i]);
    }
    if (GameObject* black = m_blackLayer.Get()) black->SetActive(true);
    if (GameObject* root = m_canvasRoot.Get()) {
        gameObject()->SetParent(root);
        gameObject()->transform.SetAsLastSibling();
    }
    if (GameObject* icon = m_settingIcon.Get()) {
        DOKill(&icon->transform, true);
        DOLocalRotate(&icon->transform, {0, 0, 360}, 0.5f).SetRelative();
    }
    // Quit arrives last, at 0.18 + 0.3 = 0.48 s, so the lock opens just after it.
    DOVirtualDelayedCall(0.5f, [ref = Ref<SettingCtrl>(this)] {
        if (SettingCtrl* c = ref.Get()) c->isClick = false;
    }).SetTarget(this);
}

void SettingCtrl::Fold() {
    auto buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Image* btn = buttons[i];
        if (!btn) continue;
        Transform* t = &btn->transform();
        DOKill(t);
        // Held as a Ref because the button may be gone by the time its slide completes.
        Ref<GameObject> go = btn->gameObject();
        DOLocalMoveX(t, kFoldedX, 0.2f).SetEase(Ease::OutSine).SetDelay(kOutDelay[i]).OnComplete([go] {
            if (GameObject* g = go.Get()) g->SetActive(false);
        });
    }
    if (GameObject* icon = m_settingIcon.Get()) {
        DOKill(&icon->transform, true);
        DOLocalRotate(&icon->transform, {0, 0, -360}, 0.4f).SetRelative();
    }
    // The lock opens at 0.3 s, but the sound button is hidden only at 0.12 + 0.2 = 0.32 s. A quick
    // tap on the gear can therefore reach Unfold with that slide still running, which is why
    // Unfold kills it first.
    DOVirtualDelayedCall(0.3f, [ref = Ref<SettingCtrl>(this)] {
        SettingCtrl* c = ref.Get();
        if (!c) return;
        if (GameObject* black = c->m_blackLayer.Get()) black->SetActive(false);
        if (GameObject* parent = c->m_parentRoot.Get()) c->gameObject()->SetParent(parent);
        c->isClick = false;
    }).SetTarget(this);
}

// The member pointer lets one method serve all three switches. With `mine` true, a tap makes both
// flags false, stores 0 and shows the off mark. The click is played before the flip, so under the
// old setting.
bool SettingCtrl::Flip(bool& mine, bool AudioManger::*shared, const char* key, Image* btn) {
    AudioManger& audio = AudioManger::getInstance();
    audio.PlaySoundAndHit(kButtonSound);
    mine = !mine;
    audio.*shared = mine;
    Store(key, mine);
    ShowOff(btn, !mine);
    return mine;
}

void SettingCtrl::OnMusicClick() {
    bool on = Flip(m_isMusic, &AudioManger::isMusic, "is_music", m_musicBtn.Get());
    if (AudioSource* music = m_audioMusic.Get()) {
        if (on)
            music->Play();
        else
            music->Pause();
    }
}

void SettingCtrl::OnSoundClick() {
    Flip(m_isSound, &AudioManger::isSound, "is_sound", m_soundBtn.Get());
}

void SettingCtrl::OnHitClick() {
    Flip(m_isHit, &AudioManger::isHint, "is_hint", m_hitBtn.Get());
}

// Needs the lock free, since OnBlackLayerClick would otherwise return without folding. The fold
// then holds the lock, so a second tap within 0.3 s opens no second dialog.
void SettingCtrl::OnQuitClick() {
    if (isClick) return;
    // Hidden at once here, where a plain fold keeps the dark layer up for 0.3 s.
    if (GameObject* black = m_blackLayer.Get()) black->SetActive(false);
    AudioManger::getInstance().PlaySoundAndHit(kButtonSound);
    OnBlackLayerClick();
    GameObject* root = m_canvasRoot.Get();
    if (!root) {
        DebugMgr::LogError("SettingCtrl: no canvas root for the quit dialog");
        return;
    }
    Resources::Instantiate(quitLayerPath, root);
}
