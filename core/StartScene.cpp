#include "core/StartScene.h"

#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/LoadingLayer.h"
#include "core/SaveManager.h"
#include "core/UIPopManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "platform/SDKApiToolClass.h"
#include "platform/TrevakSdk.h"
#include "team/TeamManager.h"
#include "team/UserManager.h"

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
        if (GameObject* logo = m_logo.Get()) logo->transform.localScale = s;
        if (GameObject* bar = m_loading.Get()) bar->transform.localScale = s;
    } else if (GameObject* bg = m_bg.Get()) {
        bg->transform.localScale = s;
    }
}

Routine StartScene::Boot() {
    co_await WaitForEndOfFrame();
    SDKApiToolClass::getInstance().initAdSDK();
    UIPopManager::Instance()->Init();
    StartCoroutine(SwitchToFirstScene());
    UserManager::Instance().Init();
    TeamManager::Instance()->ContinueNet();
    TrevakSdk::Instance().InitSDK();
    TrevakSdk::Instance().SetFristLoginGameEvent();
    WalletData& wallet = SaveManager::Instance().GetWalletData();
    // Champion mode lies beyond the last level; below it the flag is stale. Saved with the next save.
    if (wallet.curLevel < GameConfig::Instance().MaxLevel) wallet.isChampion = false;
}

Routine StartScene::SwitchToFirstScene() {
    loading_screen::LoadLevelBundles();
    co_await WaitForSeconds(switchDelay);
    int level = SaveManager::Instance().GetWalletData().curLevel;
    SceneManager::LoadSceneAsync(level == 1 ? "GameScene" : "MainScene");
}

void StartScene::OnApplicationFocus(bool focus) {
    if (focus)
        Global::life_login_time = Clock::Now();
    else
        TrevakSdk::Instance().SetEndGameEvent();
}

void StartScene::OnApplicationQuit() {
    TrevakSdk::Instance().SetEndGameEvent();
}
