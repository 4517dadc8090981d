#pragma once
// The player's save record: everything the player owns and has reached, written whole to
// "GameConfig.save". Member order is the file's member order.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/DateTime.h"
#include "engine/nrbf/DateTime.h"
#include "engine/nrbf/Record.h"

using engine::nrbf::ListPtr;
using engine::nrbf::NString;

struct Booster {
    static constexpr std::string_view kNrbfClass = "Booster";
    int32_t num = 0;
    bool isUnLock = false;
    bool isUnlimit = false;
    engine::DateTime unlimitTime;
    int32_t continueCount = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("num", s.num);
        v("isUnLock", s.isUnLock);
        v("isUnlimit", s.isUnlimit);
        v("unlimitTime", s.unlimitTime);
        v("continueCount", s.continueCount);
    }
};
using BoosterPtr = std::shared_ptr<Booster>;

struct WalletData {
    static constexpr std::string_view kNrbfClass = "WalletData";
    int32_t curLevel = 1;
    int32_t potion = 0;
    int32_t coin = 0;
    int32_t energy = 0;
    int32_t exp = 0;
    BoosterPtr tool_bring_1, tool_bring_2, tool_bring_3;
    BoosterPtr tool_game_1, tool_game_2, tool_game_3, tool_game_4;
    BoosterPtr tool_double_reward;
    bool removeAds = false;
    int32_t championLv = 1;
    int32_t championCount = 0;
    int32_t championGet = 0;
    bool isChampion = false;
    int32_t curChampionMonth = 1;
    bool isShowBanner = true;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("curLevel", s.curLevel);
        v("potion", s.potion);
        v("coin", s.coin);
        v("energy", s.energy);
        v("exp", s.exp);
        v("tool_bring_1", s.tool_bring_1);
        v("tool_bring_2", s.tool_bring_2);
        v("tool_bring_3", s.tool_bring_3);
        v("tool_game_1", s.tool_game_1);
        v("tool_game_2", s.tool_game_2);
        v("tool_game_3", s.tool_game_3);
        v("tool_game_4", s.tool_game_4);
        v("tool_double_reward", s.tool_double_reward);
        v("removeAds", s.removeAds);
        v("championLv", s.championLv);
        v("championCount", s.championCount);
        v("championGet", s.championGet);
        v("isChampion", s.isChampion);
        v("curChampionMonth", s.curChampionMonth);
        v("isShowBanner", s.isShowBanner);
    }
};

// A battle opponent, kept whole in the save.
struct Revenge {
    static constexpr std::string_view kNrbfClass = "Revenge";
    int32_t attackId = 0;
    int32_t userIds = 0;
    NString userName;
    NString userLogo;
    int32_t expLv = 0;
    engine::DateTime attactTime;
    int32_t status = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("attackId", s.attackId);
        v("userIds", s.userIds);
        v("userName", s.userName);
        v("userLogo", s.userLogo);
        v("expLv", s.expLv);
        v("attactTime", s.attactTime);
        v("status", s.status);
    }
};
using RevengePtr = std::shared_ptr<Revenge>;

enum class OfferType : int32_t { Starter = 0, Special = 1, Level = 2, Energy = 3, RemoveAd = 4 };
constexpr std::string_view NrbfEnumName(OfferType) {
    return "OfferManger+OfferType";
}

struct OfferCountdown {
    static constexpr std::string_view kNrbfClass = "OfferCountdown";
    engine::DateTime recordTime;
    int32_t continueTimeNum = 0;
    bool isActive = false;
    OfferType offerType = OfferType::Starter;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("recordTime", s.recordTime);
        v("continueTimeNum", s.continueTimeNum);
        v("isActive", s.isActive);
        v("offerType", s.offerType);
    }
};

struct SingleData {
    static constexpr std::string_view kNrbfClass = "SingleData";
    engine::DateTime lastTime;
    bool unlimitOpen = false;
    int64_t unlimitTime = 0;  // whole seconds since 1 January of year 1, local clock
    int32_t unlimitNum = 0;   // seconds
    int32_t welcomeDay = 0;
    int32_t guide_decor_step = 0;
    int32_t guide_battle_step = 0;
    int32_t winCount = 0;
    bool winStreakOpen = false;
    int32_t videoWinCount = 0;
    int32_t videoWinCount2 = 0;
    bool firstVideoBoost = false;
    int32_t languageId = 0;
    ListPtr<std::shared_ptr<OfferCountdown>> offerDict;
    ListPtr<RevengePtr> revengeLists;
    RevengePtr curRevenge;
    RevengePtr randomRevenge;
    int32_t total_login_time = 0;
    int32_t is_open_app_day = 0;
    int32_t total_login_day = 0;
    int32_t total_login_num = 0;
    int32_t today_first_open = -1;
    engine::DateTime last_iap_time;
    int32_t is_IAP_player = -1;
    int32_t is_buy_noads = -1;
    int32_t reward_highads_fail = 0;
    int32_t reward_mediumads_fail = 0;
    int32_t intert_highads_fail = 0;

    // A new record: the refill clock starts now; the first-purchase time has the game's old default.
    SingleData();

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("lastTime", s.lastTime);
        v("unlimitOpen", s.unlimitOpen);
        v("unlimitTime", s.unlimitTime);
        v("unlimitNum", s.unlimitNum);
        v("welcomeDay", s.welcomeDay);
        v("guide_decor_step", s.guide_decor_step);
        v("guide_battle_step", s.guide_battle_step);
        v("winCount", s.winCount);
        v("winStreakOpen", s.winStreakOpen);
        v("videoWinCount", s.videoWinCount);
        v("videoWinCount2", s.videoWinCount2);
        v("firstVideoBoost", s.firstVideoBoost);
        v("languageId", s.languageId);
        v("offerDict", s.offerDict);
        v("revengeLists", s.revengeLists);
        v("curRevenge", s.curRevenge);
        v("randomRevenge", s.randomRevenge);
        v("total_login_time", s.total_login_time);
        v("is_open_app_day", s.is_open_app_day);
        v("total_login_day", s.total_login_day);
        v("total_login_num", s.total_login_num);
        v("today_first_open", s.today_first_open);
        v("last_iap_time", s.last_iap_time);
        v("is_IAP_player", s.is_IAP_player);
        v("is_buy_noads", s.is_buy_noads);
        v("reward_highads_fail", s.reward_highads_fail);
        v("reward_mediumads_fail", s.reward_mediumads_fail);
        v("intert_highads_fail", s.intert_highads_fail);
    }
};

struct GameProgress {
    static constexpr std::string_view kNrbfClass = "GameProgress";
    bool first_load_language = false;
    engine::DateTime firstLoginDate;
    int32_t loginDay = 0;
    int32_t levelFailCount = 0;
    int32_t cicle_pack_index = 0;
    int32_t cicle_pack_start_day = 0;
    int32_t carnie_start_day = 0;
    int32_t carnie_progress_lv = 0;
    int32_t carnie_reward_index = 0;
    bool carnie_open = false;
    int32_t grandpa_start_day = 0;
    int32_t grandpaPackIndex = 0;
    int32_t grandpa_start_month = 0;
    bool grandpaAlreadyBuy = false;
    int32_t team_start_day = 0;
    int32_t buySuperTeamPack = 0;
    int32_t buyVesmarTeamPack = 0;
    int32_t buyStarTeamPack = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("first_load_language", s.first_load_language);
        v("firstLoginDate", s.firstLoginDate);
        v("loginDay", s.loginDay);
        v("levelFailCount", s.levelFailCount);
        v("cicle_pack_index", s.cicle_pack_index);
        v("cicle_pack_start_day", s.cicle_pack_start_day);
        v("carnie_start_day", s.carnie_start_day);
        v("carnie_progress_lv", s.carnie_progress_lv);
        v("carnie_reward_index", s.carnie_reward_index);
        v("carnie_open", s.carnie_open);
        v("grandpa_start_day", s.grandpa_start_day);
        v("grandpaPackIndex", s.grandpaPackIndex);
        v("grandpa_start_month", s.grandpa_start_month);
        v("grandpaAlreadyBuy", s.grandpaAlreadyBuy);
        v("team_start_day", s.team_start_day);
        v("buySuperTeamPack", s.buySuperTeamPack);
        v("buyVesmarTeamPack", s.buyVesmarTeamPack);
        v("buyStarTeamPack", s.buyStarTeamPack);
    }
};

struct BookData {
    static constexpr std::string_view kNrbfClass = "BookData";
    enum class TaskType : int32_t { book = 0, drone = 1 };
    friend constexpr std::string_view NrbfEnumName(TaskType) { return "BookData+TaskType"; }
    engine::DateTime endDate;
    int32_t level = 0;
    int32_t score = 0;
    int32_t curScore = 0;
    bool isOpen = false;
    bool compeled = false;
    TaskType taskType = TaskType::book;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("endDate", s.endDate);
        v("level", s.level);
        v("score", s.score);
        v("curScore", s.curScore);
        v("isOpen", s.isOpen);
        v("compeled", s.compeled);
        v("taskType", s.taskType);
    }
};

struct VesmarData {
    static constexpr std::string_view kNrbfClass = "VesmarData";
    int32_t passLv = 0;
    int32_t passExp = 0;
    int32_t getExp = 0;
    bool buyGoldPass = false;
    ListPtr<int32_t> passFreeClaimList;
    ListPtr<int32_t> passGoldClaimList;
    int32_t pigCoin = 0;
    int32_t startMonth = 0;
    bool isStart = false;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("passLv", s.passLv);
        v("passExp", s.passExp);
        v("getExp", s.getExp);
        v("buyGoldPass", s.buyGoldPass);
        v("passFreeClaimList", s.passFreeClaimList);
        v("passGoldClaimList", s.passGoldClaimList);
        v("pigCoin", s.pigCoin);
        v("startMonth", s.startMonth);
        v("isStart", s.isStart);
    }
};

struct SaveData {
    static constexpr std::string_view kNrbfClass = "SaveData";
    std::shared_ptr<WalletData> walletData;
    std::shared_ptr<SingleData> singleData;
    std::shared_ptr<GameProgress> gameProgress;
    std::shared_ptr<BookData> bookData;
    std::shared_ptr<VesmarData> vesmarData;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("walletData", s.walletData);
        v("singleData", s.singleData);
        v("gameProgress", s.gameProgress);
        v("bookData", s.bookData);
        v("vesmarData", s.vesmarData);
    }
};
