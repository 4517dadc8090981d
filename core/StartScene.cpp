/*
 * Runs the boot: fits the screen, starts the services and opens the first scene. Boot launches
 * SwitchToFirstScene as a second coroutine, so its delay runs alongside the login and analytics
 * hooks instead of after them.
 */
#include "core/StartScene.h"

#include "core/CoreHooks.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/LoadingLayer.h"
#include "core/SaveManager.h"
#include "core/UIPopManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

using namespace engine;

void StartScene::Start() {
    FitScreen();
    Time::SetTargetFrameRate(60);
    StartCoroutine(Boot());
}

void StartScene::FitScreen() {
    bool narrow = false;
    float x = loading_screen::FitScale(&narrow);
    Vec3 s{x, x, x};
    if (narrow) {
        if (GameObject* logo = m_logo.Get()) logo->transform.SetLocalScale(s);
        if (GameObject* bar = m_loading.Get()) bar->transform.SetLocalScale(s);
    } else if (GameObject* bg = m_bg.Get()) {
        bg->transform.SetLocalScale(s);
    }
}

Routine StartScene::Boot() {
    // Lets the first frame finish before the start-up work begins.
    co_await WaitForEndOfFrame();
    CoreHooks::Run(CoreHooks::startAds);
    UIPopManager::Instance()->Init();
    StartCoroutine(SwitchToFirstScene());
    CoreHooks::Run(CoreHooks::startLogin);
    CoreHooks::Run(CoreHooks::startAnalytics);
    WalletData& wallet = SaveManager::Instance().GetWalletData();
    // Champion mode lies beyond the last level; below it the flag is stale. Saved with the next save.
    if (wallet.curLevel < GameConfig::Instance().MaxLevel) wallet.isChampion = false;
}

Routine StartScene::SwitchToFirstScene() {
    loading_screen::LoadLevelBundles();
    co_await WaitForSeconds(switchDelay);
    // Read after the delay, so a level changed in the meantime counts. Level 1 goes straight into
    // play, any other to the main scene.
    int level = SaveManager::Instance().GetWalletData().curLevel;
    SceneManager::LoadSceneAsync(level == 1 ? "GameScene" : "MainScene");
}

void StartScene::OnApplicationFocus(bool focus) {
    if (focus)
        Global::life_login_time = Clock::Now();
    else
        CoreHooks::Run(CoreHooks::endSession);
}

void StartScene::OnApplicationQuit() {
    CoreHooks::Run(CoreHooks::endSession);
}
