/*
 * Takes the presses of the quit button: the first may only turn to the warning page, and the one
 * that goes through clears the streak and the points, saves, and ends the level through showLose.
 */
#include "screens/QuitLayer.h"

#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Audio.h"
#include "platform/TrevakSdk.h"

using namespace engine;

void QuitLayer::Start() {
    if (m_quitBtn) m_quitBtn->onClick.AddListener(this, &QuitLayer::OnQuitEvent);
    if (m_closeBtn) m_closeBtn->onClick.AddListener([this] { OnCloseEvent(); });
}

void QuitLayer::OnQuitEvent() {
    if (quitting_) return;
    AudioManger::getInstance().PlaySoundAndHit("button");
    SaveManager& save = SaveManager::Instance();
    const bool atStake = Global::bookScore > 0 || save.GetSingleData().winCount > 0;
    // Hiding the first page makes this test fail on the next press, so the warning comes once.
    if (m_pane11 && m_pane11->activeSelf() && atStake) {
        m_pane11->SetActive(false);
        if (m_panel2) m_panel2->SetActive(true);
        return;
    }
    // Set only here, so turning the page does not block the real quit.
    quitting_ = true;
    if (AudioSource* music = AudioManger::getInstance().GetMusicSource()) music->Pause();
    save.GetSingleData().winCount = 0;
    Global::bookScore = 0;
    save.SaveGameData();
    Destroy(gameObject());
    if (showLose)
        showLose();
    else
        MyFramework::DebugMgr::LogError("QuitLayer: no level to end");
    TrevakSdk::Instance().SetLevelEndEvent("level_quit");
}
