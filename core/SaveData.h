/*
 * Declares the save as plain structs that hang from SaveData by shared pointers, so the whole
 * forms one graph that is read or written from its root. In each struct kNrbfClass gives the class
 * name and NRBF_FIELDS the members for the nrbf reader and writer. The initial values describe a
 * player who has just begun, but pointers start null, so the parts must be created or loaded
 * before use.
 */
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
    // This list, not the declarations, tells the nrbf code about the members. A field added above
    // but missing here stays out of the file, and the two orders have to agree.
    NRBF_FIELDS(num, isUnLock, isUnlimit, unlimitTime, continueCount)
};
using BoosterPtr = std::shared_ptr<Booster>;

struct WalletData {
    static constexpr std::string_view kNrbfClass = "WalletData";
    // Levels count from 1, unlike the amounts below, which start at 0.
    int32_t curLevel = 1;
    int32_t potion = 0;
    int32_t coin = 0;
    int32_t energy = 0;
    int32_t exp = 0;
    // Null in a new wallet: the Booster objects have to be made separately before their counts or
    // flags are touched.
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
    NRBF_FIELDS(curLevel, potion, coin, energy, exp, tool_bring_1, tool_bring_2, tool_bring_3, tool_game_1,
                tool_game_2, tool_game_3, tool_game_4, tool_double_reward, removeAds, championLv,
                championCount, championGet, isChampion, curChampionMonth, isShowBanner)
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
    NRBF_FIELDS(attackId, userIds, userName, userLogo, expLv, attactTime, status)
};
using RevengePtr = std::shared_ptr<Revenge>;

// The numbers are what the save holds, so an existing entry must keep its value; a new one needs
// an unused number.
enum class OfferType : int32_t { Starter = 0, Special = 1, Level = 2, Energy = 3, RemoveAd = 4 };
// Found through the enum's namespace by argument-dependent lookup, so it has to stay beside the
// enum. The "+" is how .NET writes a type nested in a class, and the spelling is part of the
// stored name.
constexpr std::string_view NrbfEnumName(OfferType) {
    return "OfferManger+OfferType";
}

struct OfferCountdown {
    static constexpr std::string_view kNrbfClass = "OfferCountdown";
    engine::DateTime recordTime;
    int32_t continueTimeNum = 0;
    bool isActive = false;
    OfferType offerType = OfferType::Starter;
    NRBF_FIELDS(recordTime, continueTimeNum, isActive, offerType)
};

struct SingleData {
    static constexpr std::string_view kNrbfClass = "SingleData";
    // Has no initial value here because the constructor sets it from the clock; last_iap_time is
    // set there too.
    engine::DateTime lastTime;
    bool unlimitOpen = false;
    // Needs 64 bits: a present-day date is more than 63 billion seconds from year 1, while int32_t
    // ends at 2147483647.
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
    // Null when there is none. As shared pointers these can refer to a record that is also in
    // revengeLists, and a change made through one is then seen through the other.
    RevengePtr curRevenge;
    RevengePtr randomRevenge;
    int32_t total_login_time = 0;
    int32_t is_open_app_day = 0;
    int32_t total_login_day = 0;
    int32_t total_login_num = 0;
    // Starts at -1, as do is_IAP_player and is_buy_noads, so an untouched value can be told from a
    // stored 0; the counters around them start at 0.
    int32_t today_first_open = -1;
    engine::DateTime last_iap_time;
    int32_t is_IAP_player = -1;
    int32_t is_buy_noads = -1;
    int32_t reward_highads_fail = 0;
    int32_t reward_mediumads_fail = 0;
    int32_t intert_highads_fail = 0;

    // A new record: the refill clock starts now; the first-purchase time has the game's old default.
    SingleData();

    NRBF_FIELDS(lastTime, unlimitOpen, unlimitTime, unlimitNum, welcomeDay, guide_decor_step,
                guide_battle_step, winCount, winStreakOpen, videoWinCount, videoWinCount2, firstVideoBoost,
                languageId, offerDict, revengeLists, curRevenge, randomRevenge, total_login_time,
                is_open_app_day, total_login_day, total_login_num, today_first_open, last_iap_time,
                is_IAP_player, is_buy_noads, reward_highads_fail, reward_mediumads_fail, intert_highads_fail)
};

// Needs no constructor, unlike SingleData: zeros, false flags and a default date make up the new
// record, and nothing is taken from the clock.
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
    NRBF_FIELDS(first_load_language, firstLoginDate, loginDay, levelFailCount, cicle_pack_index,
                cicle_pack_start_day, carnie_start_day, carnie_progress_lv, carnie_reward_index, carnie_open,
                grandpa_start_day, grandpaPackIndex, grandpa_start_month, grandpaAlreadyBuy, team_start_day,
                buySuperTeamPack, buyVesmarTeamPack, buyStarTeamPack)
};

struct BookData {
    static constexpr std::string_view kNrbfClass = "BookData";
    enum class TaskType : int32_t { book = 0, drone = 1 };
    // The enum is nested in the class, so lookup by argument searches the class's friends. A
    // static member function would not be found that way, and a free function would have to follow
    // the struct.
    friend constexpr std::string_view NrbfEnumName(TaskType) { return "BookData+TaskType"; }
    engine::DateTime endDate;
    int32_t level = 0;
    int32_t score = 0;
    int32_t curScore = 0;
    bool isOpen = false;
    bool compeled = false;
    TaskType taskType = TaskType::book;
    NRBF_FIELDS(endDate, level, score, curScore, isOpen, compeled, taskType)
};

struct VesmarData {
    static constexpr std::string_view kNrbfClass = "VesmarData";
    int32_t passLv = 0;
    int32_t passExp = 0;
    int32_t getExp = 0;
    bool buyGoldPass = false;
    // Free and gold claims are kept in separate lists of numbers, so a claim on one track leaves
    // the other unchanged.
    ListPtr<int32_t> passFreeClaimList;
    ListPtr<int32_t> passGoldClaimList;
    int32_t pigCoin = 0;
    int32_t startMonth = 0;
    bool isStart = false;
    NRBF_FIELDS(passLv, passExp, getExp, buyGoldPass, passFreeClaimList, passGoldClaimList, pigCoin,
                startMonth, isStart)
};

// The root of the graph. A default SaveData holds five null pointers, so whoever makes a new
// record must also make its parts.
struct SaveData {
    static constexpr std::string_view kNrbfClass = "SaveData";
    std::shared_ptr<WalletData> walletData;
    std::shared_ptr<SingleData> singleData;
    std::shared_ptr<GameProgress> gameProgress;
    std::shared_ptr<BookData> bookData;
    std::shared_ptr<VesmarData> vesmarData;
    NRBF_FIELDS(walletData, singleData, gameProgress, bookData, vesmarData)
};
