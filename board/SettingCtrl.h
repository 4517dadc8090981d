#pragma once
// The level screen's settings fold-out: a gear that unfolds switches for music, sound and hints (the
// tap vibration) and a quit button. While open the fold-out hangs under the canvas root, drawn above
// the rest of the screen with a dark layer behind it; a tap on the dark layer folds it again. The gear
// and the dark layer ignore taps while an unfold or fold runs, and the gear does nothing while the
// board takes no touches. The switches are kept in the preferences "is_music", "is_sound", "is_hint".
#include <array>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class AudioManger;

class SettingCtrl : public engine::Component {
public:
    static constexpr const char* quitLayerPath = "UI/layer/QuitLayer";
    // Where the buttons wait, folded, on the x axis of the fold-out.
    static constexpr float kFoldedX = -300;

    engine::Ref<engine::GameObject> m_blackLayer;
    engine::Ref<engine::Button> m_settingBtn;
    engine::Ref<engine::GameObject> m_settingIcon;
    // The first child of each switch is its "off" mark.
    engine::Ref<engine::Image> m_soundBtn, m_musicBtn, m_hitBtn, m_quitBtn;
    bool isClick = false;
    bool isShow = false;
    bool m_isSound = true, m_isMusic = true, m_isHit = true;
    engine::Ref<engine::AudioSource> m_audioMusic;
    engine::Ref<engine::GameObject> m_parentRoot, m_canvasRoot;

    void Start() override;

    void OnSettingClick();
    void OnBlackLayerClick();
    void OnMusicClick();
    void OnSoundClick();
    void OnHitClick();
    void OnQuitClick();

private:
    void Unfold();
    void Fold();
    void ShowOff(engine::Image* btn, bool off);
    // One switch flipped: the click sound, the player's setting and its stored preference, the off
    // mark. Returns the new state.
    bool Flip(bool& mine, bool AudioManger::*shared, const char* key, engine::Image* btn);
    // The buttons in the order they slide in.
    std::array<engine::Image*, 4> Buttons() const;
};
