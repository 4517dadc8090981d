/*
 * Declares plain data records that describe themselves: each has a class name for the stream and a
 * Fields function that passes every member's stream name and a reference to it to a visitor.
 * Reading and writing both go through that one list, so a member left out of Fields does not take
 * part in either. Records hold one another through shared pointers, which allows nulls and lets
 * two members share one object. PlayerSave, DecorSave and Misc sit at the top of their graphs, and
 * the smaller records are their parts. Names, types and member counts are part of the format, so a
 * change here also affects the hand-written streams in the tests.
 */
#pragma once
// Test records shaped like the game's save records: the same member kinds, nesting and lists. The
// mono peer (peer/NrbfPeer.cs) declares the same classes.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/nrbf/Record.h"

namespace nrbf_test {

using engine::nrbf::DateTimeValue;
using engine::nrbf::DictionaryPtr;
using engine::nrbf::ListPtr;
using engine::nrbf::NString;

// The hostile-file tests write this record byte by byte from kSlotMembers. Adding, renaming or
// retyping a member here breaks those streams until that list and SlotValues follow.
struct Slot {
    static constexpr std::string_view kNrbfClass = "Slot";
    int32_t num = 0;
    bool isUnLock = false;
    bool isUnlimit = false;
    DateTimeValue unlimitTime;
    int32_t continueCount = 0;
    // S may be a const or a mutable record, and V is anything callable with a name and a member
    // reference. The visitor learns the member's type from that reference, so changing a
    // declaration above is enough to change the type in the stream.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("num", s.num);
        v("isUnLock", s.isUnLock);
        v("isUnlimit", s.isUnlimit);
        v("unlimitTime", s.unlimitTime);
        v("continueCount", s.continueCount);
    }
};
using SlotPtr = std::shared_ptr<Slot>;

// Mixes numbers and flags with eight pointers to the same record type, which makes it the place
// where sharing is tested.
struct Purse {
    static constexpr std::string_view kNrbfClass = "Purse";
    // The initial values matter for records built in code. A stream does not fall back on them,
    // since one with fewer members than the class is refused.
    int32_t curLevel = 1;
    int32_t potion = 0;
    int32_t coin = 0;
    int32_t energy = 0;
    int32_t exp = 0;
    // In the full save bring_1 and bring_3 are one object and bring_2 is another. The round trip
    // must keep that, so these are compared as pointers and not by their contents.
    SlotPtr bring_1, bring_2, bring_3;
    SlotPtr game_1, game_2, game_3, game_4;
    SlotPtr double_reward;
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
        v("bring_1", s.bring_1);
        v("bring_2", s.bring_2);
        v("bring_3", s.bring_3);
        v("game_1", s.game_1);
        v("game_2", s.game_2);
        v("game_3", s.game_3);
        v("game_4", s.game_4);
        v("double_reward", s.double_reward);
        v("removeAds", s.removeAds);
        v("championLv", s.championLv);
        v("championCount", s.championCount);
        v("championGet", s.championGet);
        v("isChampion", s.isChampion);
        v("curChampionMonth", s.curChampionMonth);
        v("isShowBanner", s.isShowBanner);
    }
};

// Has no data and serves as the scope of the enum, which gives the nested type name with a plus
// sign that .NET uses.
struct OfferHub {
    enum class Kind : int32_t { Starter = 0, Special = 1, Level = 2, Energy = 3 };
    // Being a friend defined inside the struct, this is found through its argument alone: the enum
    // is a member of OfferHub, so the lookup searches there. Moving the enum out without this
    // function would break that lookup.
    friend constexpr std::string_view NrbfEnumName(Kind) { return "OfferHub+Kind"; }
};

struct Offer {
    static constexpr std::string_view kNrbfClass = "Offer";
    DateTimeValue recordTime;
    int32_t continueTimeNum = 0;
    bool isActive = false;
    // An enum member needs no special treatment in Fields; its type leads to the class name
    // through NrbfEnumName.
    OfferHub::Kind offerType = OfferHub::Kind::Starter;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("recordTime", s.recordTime);
        v("continueTimeNum", s.continueTimeNum);
        v("isActive", s.isActive);
        v("offerType", s.offerType);
    }
};
using OfferPtr = std::shared_ptr<Offer>;

struct Rival {
    static constexpr std::string_view kNrbfClass = "Rival";
    int32_t attackId = 0;
    int32_t userIds = 0;
    // NString tells an absent string from an empty one. The tests rely on it: one rival reads back
    // with an empty userLogo, another with no userName at all.
    NString userName;
    NString userLogo;
    int32_t expLv = 0;
    DateTimeValue attactTime;
    int32_t status = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("attackId", s.attackId);
        v("userIds", s.userIds);
        v("userName", s.userName);
        v("userLogo", s.userLogo);
        v("expLv", s.expLv);
        // The text is the name in the stream, so its spelling is part of the format. A reader that
        // expects other letters refuses the file, as the case with "numb" shows for Slot.
        v("attactTime", s.attactTime);
        v("status", s.status);
    }
};
using RivalPtr = std::shared_ptr<Rival>;

// The widest record here, with long runs of numbers broken by flags, dates, lists and single
// references, so a value read at the wrong width would throw off many members after it.
struct Ledger {
    static constexpr std::string_view kNrbfClass = "Ledger";
    DateTimeValue lastTime;
    bool unlimitOpen = false;
    // A 64-bit number, although Slot has a member of the same name that is a DateTimeValue. The
    // two are different primitive types in the stream and cannot be swapped.
    int64_t unlimitTime = 0;
    int32_t unlimitNum = 0;
    int32_t welcomeDay = 0;
    int32_t guide_decor_step = 0;
    int32_t guide_battle_step = 0;
    int32_t winCount = 0;
    bool winStreakOpen = false;
    int32_t videoWinCount = 0;
    int32_t videoWinCount2 = 0;
    bool firstVideoBoost = false;
    int32_t languageId = 0;
    // A list in spite of its name; the stream describes it as one.
    ListPtr<OfferPtr> offerDict;
    ListPtr<RivalPtr> revengeLists;
    // May point at a record that is also in revengeLists. In the full save it is the first entry,
    // and after reading both must still be the same object.
    RivalPtr curRevenge;
    RivalPtr randomRevenge;
    int32_t total_login_time = 0;
    int32_t is_open_app_day = 0;
    int32_t total_login_day = 0;
    int32_t total_login_num = 0;
    int32_t today_first_open = -1;
    DateTimeValue last_iap_time;
    int32_t is_IAP_player = -1;
    int32_t is_buy_noads = -1;
    int32_t reward_highads_fail = 0;
    int32_t reward_mediumads_fail = 0;
    int32_t intert_highads_fail = 0;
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

// Has no strings, lists or references, so its values lie in the stream one after another with
// one-byte flags between the wider numbers.
struct Progress {
    static constexpr std::string_view kNrbfClass = "Progress";
    bool first_load_language = false;
    DateTimeValue firstLoginDate;
    int32_t loginDay = 0;
    int32_t levelFailCount = 0;
    int32_t cicle_pack_index = 0;
    int32_t cicle_pack_start_day = 0;
    bool carnie_open = false;
    int32_t grandpaPackIndex = 0;
    bool grandpaAlreadyBuy = false;
    int32_t team_start_day = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("first_load_language", s.first_load_language);
        v("firstLoginDate", s.firstLoginDate);
        v("loginDay", s.loginDay);
        v("levelFailCount", s.levelFailCount);
        v("cicle_pack_index", s.cicle_pack_index);
        v("cicle_pack_start_day", s.cicle_pack_start_day);
        v("carnie_open", s.carnie_open);
        v("grandpaPackIndex", s.grandpaPackIndex);
        v("grandpaAlreadyBuy", s.grandpaAlreadyBuy);
        v("team_start_day", s.team_start_day);
    }
};

struct EventBook {
    static constexpr std::string_view kNrbfClass = "EventBook";
    // Fixed to 32 bits, so the enum has the size of an Int32. Here the scope of the enum is itself
    // a record, and Misc uses the same enum again as a list element.
    enum class TaskType : int32_t { book = 0, drone = 1 };
    friend constexpr std::string_view NrbfEnumName(TaskType) { return "EventBook+TaskType"; }
    DateTimeValue endDate;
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

// PassWith in the hostile-file tests lists these nine members by hand, in this order and with
// these types, so both places have to change together.
struct Pass {
    static constexpr std::string_view kNrbfClass = "Pass";
    int32_t passLv = 0;
    int32_t passExp = 0;
    int32_t getExp = 0;
    bool buyGoldPass = false;
    // The two lists are separate pointers and either may be null. The hand-written streams fill
    // the first and leave the second null, which keeps a damaged list apart from the rest of the
    // record.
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

// The root, like the player's save record.
struct PlayerSave {
    static constexpr std::string_view kNrbfClass = "PlayerSave";
    // Each part is held by pointer, so a save can leave any of them null; one hostile stream does
    // so for four of the five. The class a reference leads to still has to be the one declared
    // here.
    std::shared_ptr<Purse> walletData;
    std::shared_ptr<Ledger> singleData;
    std::shared_ptr<Progress> gameProgress;
    std::shared_ptr<EventBook> bookData;
    std::shared_ptr<Pass> passData;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("walletData", s.walletData);
        v("singleData", s.singleData);
        v("gameProgress", s.gameProgress);
        v("bookData", s.bookData);
        v("passData", s.passData);
    }
};

// Like the decoration progress file: a list of records holding string-keyed dictionaries.
struct Step {
    static constexpr std::string_view kNrbfClass = "Step";
    bool isUnlock = false;
    bool isMaking = false;
    bool isClaim = false;
    NString stepName;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("isUnlock", s.isUnlock);
        v("isMaking", s.isMaking);
        v("isClaim", s.isClaim);
        v("stepName", s.stepName);
    }
};
using StepPtr = std::shared_ptr<Step>;

struct Room {
    static constexpr std::string_view kNrbfClass = "Room";
    bool isUnlock = false;
    // The key is a std::string and not an NString, so a key has no absent state, while the StepPtr
    // value can be null.
    DictionaryPtr<std::string, StepPtr> steps;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("isUnlock", s.isUnlock);
        v("steps", s.steps);
    }
};

struct DecorSave {
    static constexpr std::string_view kNrbfClass = "DecorSave";
    int32_t roomIndex = 0;
    // Gives four levels below the root: a list, its rooms, a dictionary in each room and the steps
    // inside it.
    ListPtr<std::shared_ptr<Room>> roomDatas;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("roomIndex", s.roomIndex);
        v("roomDatas", s.roomDatas);
    }
};

// A namespaced base record and a derived one: the derived members come first, then the base's.
struct Card {
    // The dot separates a namespace from the class, unlike the plus sign in the enum names above,
    // which marks a nested type.
    static constexpr std::string_view kNrbfClass = "Peer.Card";
    int32_t id = 0;
    NString name;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.id);
        v("name", s.name);
    }
};
struct RaceCard : Card {
    // Hides the name inherited from Card. Without this line a RaceCard would be written under the
    // name of its base.
    static constexpr std::string_view kNrbfClass = "RaceCard";
    int32_t startLevel = 0;
    int64_t completedTime = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("startLevel", s.startLevel);
        v("completedTime", s.completedTime);
        // Passes the derived object on, so the visitor gets the inherited id and name as members
        // of the same record, not as a nested one. The call stays last to keep the derived members
        // in front.
        Card::Fields(s, v);
    }
};

// Everything else the format carries.
struct Misc {
    // Collects the kinds of member that the save records lack, such as floating point numbers, a
    // derived record, and lists of strings, enums and lists.
    static constexpr std::string_view kNrbfClass = "Misc";
    double ratio = 0;
    float price = 0;
    int64_t big = 0;
    bool flag = false;
    std::shared_ptr<Card> card;
    std::shared_ptr<RaceCard> race;
    // A list of NString, so single entries can be absent as well as empty.
    ListPtr<NString> names;
    ListPtr<EventBook::TaskType> kinds;
    // The round trip expects a capacity of 300 here after reading, so the spare room has to pass
    // through the file and not be worked out again from the count.
    ListPtr<SlotPtr> slots;
    DictionaryPtr<int32_t, int32_t> counts;
    // Both levels are pointers: a key can lead to a null list, which is not the same as an empty
    // one.
    DictionaryPtr<std::string, ListPtr<int32_t>> groups;
    DictionaryPtr<std::string, int32_t> unused;
    DictionaryPtr<std::string, int32_t> cleared;
    ListPtr<ListPtr<int32_t>> nested;
    // One test refills this with seven entries and adds an eighth after reading, which must take
    // the table from 7 to 17 buckets just as in the original.
    DictionaryPtr<int32_t, int32_t> many;
    // After reading, one more element is added to this and to the original, and both must grow to
    // the same capacity.
    ListPtr<int32_t> longList;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("ratio", s.ratio);
        v("price", s.price);
        v("big", s.big);
        v("flag", s.flag);
        v("card", s.card);
        v("race", s.race);
        v("names", s.names);
        v("kinds", s.kinds);
        v("slots", s.slots);
        v("counts", s.counts);
        v("groups", s.groups);
        v("unused", s.unused);
        v("cleared", s.cleared);
        v("nested", s.nested);
        v("many", s.many);
        v("longList", s.longList);
    }
};

}  // namespace nrbf_test
