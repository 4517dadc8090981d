#pragma once
// State shared by every scene of the run, with its start values.
#include <array>
#include <string>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Singletons.h"

struct Global {
    static inline int curLevel = 1;
    static inline bool playNext = false;
    static inline bool firstLogin = true;
    static inline bool freeBoosts = false;
    static inline bool doubleReward = false;
    static inline std::array<bool, 3> bringBoosts{false, false, false};
    // A chosen start booster that was chosen while its unlimited time ran: placed, not charged.
    static inline std::array<bool, 3> bringBoostsFree{false, false, false};
    static inline int coinNum = 0;
    static inline int potionNum = 0;
    static inline int bookScore = 0;
    static inline bool isOpenBooks = false;
    static inline bool isOpenVesmarPass = false;
    static inline int playCount = 0;
    static inline bool isGaming = false;
    static inline bool isBattleGame = false;

    // The current scene's pop-up roots; handles read null once their scene is gone.
    static inline engine::Ref<engine::GameObject> UIRoot;
    static inline engine::Ref<engine::GameObject> UIRoot2;
    static inline engine::Ref<engine::GameObject> UIRoot3;
    static inline engine::Ref<engine::GameObject> touchPanel;

    // Where flying icons land.
    static inline engine::Vec3 coinPos, lifePos, potionPos, expPos, BottomPos1, startBtnPos, decorBtnPos;

    static inline bool isBanner = false;
    static inline int adIndexofReward = 0;
    static inline int adIndexofBanner = 0;
    static inline int adIndexofInter = 0;
    static inline std::array<int, 3> is_adv_cache_finish{-1, -1, -1};

    // Set to the clock's "now" when the run starts (see ResetForRun).
    static inline engine::DateTime life_login_time;
    static inline engine::DateTime watch_adv_time;
    static inline engine::DateTime cache_time_reward;
    static inline engine::DateTime cache_time_interval;

    static inline bool isDebug = false;
    static inline bool isOpenAutoTestMode = false;
    // Only the debug gate's device check makes a device a test device.
    static inline bool isTestDevice = false;
    static inline int TeamMaxLevel = 1900;
    static inline bool firstPopLayer = true;
    static inline std::string team_prefix_string = "android_korvel_";

    static inline bool isChamption = false;
    static inline int curPart = 0;
    static inline int freeBoostCount = 0;
    static inline bool isSdkInit = false;
    static inline engine::DateTime netDateTime;
    static inline int OffsetHeight = 50;

    // Puts every field back to its start value, the times to the clock's now (start of a run, tests).
    static void ResetForRun();
};
// Tests start every world from a fresh run.
inline const engine::StaticReset kGlobalReset{&Global::ResetForRun};

// Screen metrics the board scenes fit themselves by.
struct ConfigData {
    static constexpr float designWidth = 720;
    static constexpr float designHeight = 1440;
    static constexpr float designScale = 0.5f;
};
