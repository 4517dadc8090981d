/*
 * Resets the shared state by assigning each field again. The values repeat the initialisers in the
 * header, so a new or changed field must be edited in both places or a later run starts
 * differently from the first.
 */
#include "core/Global.h"

#include "engine/Clock.h"

void Global::ResetForRun() {
    curLevel = 1;
    playNext = false;
    firstLogin = true;
    freeBoosts = false;
    doubleReward = false;
    bringBoosts = {false, false, false};
    bringBoostsFree = {false, false, false};
    coinNum = potionNum = bookScore = 0;
    isOpenBooks = isOpenVesmarPass = false;
    playCount = 0;
    isGaming = isBattleGame = false;
    UIRoot = UIRoot2 = UIRoot3 = touchPanel = nullptr;
    coinPos = lifePos = potionPos = expPos = BottomPos1 = startBtnPos = decorBtnPos = engine::Vec3{};
    isBanner = false;
    adIndexofReward = adIndexofBanner = adIndexofInter = 0;
    is_adv_cache_finish = {-1, -1, -1};
    // Read once, so that the four times below are exactly equal.
    engine::DateTime now = engine::Clock::Now();
    life_login_time = watch_adv_time = cache_time_reward = cache_time_interval = now;
    isDebug = isOpenAutoTestMode = isTestDevice = false;
    TeamMaxLevel = 1900;
    firstPopLayer = true;
    team_prefix_string = "android_korvel_";
    isChamption = false;
    curPart = 0;
    freeBoostCount = 0;
    isSdkInit = false;
    netDateTime = engine::DateTime();
    OffsetHeight = 50;
}
