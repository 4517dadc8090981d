/*
 * Builds graphs of save records in memory: a sparse save, a densely filled one, rooms holding
 * dictionaries of steps, and a mix of further value kinds. Each call allocates a fresh graph, so
 * callers can't disturb one another. Within a graph, one shared pointer used in two places stands
 * for one object, and the print shows that identity. Additions, removals and overwrites that seem
 * to cancel out still leave their mark on capacity, version or entry order, so dropping or
 * reordering one changes the result.
 */
#pragma once
// The graphs both sides of the peer tests build, step by step in the same way (so that list
// capacities, versions and dictionary sizes come out the same). peer/NrbfPeer.cs builds the same.
#include <functional>
#include <string>
#include <vector>

#include "tests/nrbf/TestRecords.h"

namespace nrbf_test {

inline constexpr int64_t kTicks = 638397614450000000;  // 2024-01-02 03:04:05

template <class T>
std::shared_ptr<T> New() {
    return std::make_shared<T>();
}

inline std::shared_ptr<PlayerSave> FirstRunSave() {
    auto save = New<PlayerSave>();
    auto wallet = New<Purse>();
    wallet->coin = 1000;
    wallet->energy = 5;
    // Looping over the members' addresses gives every slot an object of its own, so the print
    // numbers eight separate slots.
    for (SlotPtr* slot : {&wallet->bring_1, &wallet->bring_2, &wallet->bring_3, &wallet->game_1,
                          &wallet->game_2, &wallet->game_3, &wallet->game_4, &wallet->double_reward})
        *slot = New<Slot>();
    save->walletData = wallet;
    auto single = New<Ledger>();
    // A date is a tick count of 100 ns units and a .NET kind: 0 unspecified, 1 UTC, 2 local. The
    // graphs use all three, as the kind has to survive along with the ticks.
    single->lastTime = {kTicks, 2};
    single->last_iap_time = {638081377377406750, 2};
    save->singleData = single;
    save->gameProgress = New<Progress>();
    save->passData = New<Pass>();
    return save;
}

inline std::shared_ptr<PlayerSave> FullSave() {
    auto save = New<PlayerSave>();
    auto w = New<Purse>();
    w->curLevel = 57;
    w->potion = 12;
    w->coin = 4321;
    w->energy = 3;
    w->exp = 250;
    w->bring_1 = New<Slot>();
    w->bring_1->num = 2;
    w->bring_1->isUnLock = true;
    w->bring_2 = New<Slot>();
    w->bring_2->isUnlimit = true;
    w->bring_2->unlimitTime = {kTicks + 1, 2};
    w->bring_2->continueCount = 900;
    // Shares bring_1's object instead of copying it: one of the two members prints as #n, the
    // other as @n. An equal but separate Slot would get a number of its own.
    w->bring_3 = w->bring_1;
    SlotPtr* games[] = {&w->game_1, &w->game_2, &w->game_3, &w->game_4};
    for (int i = 0; i < 4; ++i) {
        *games[i] = New<Slot>();
        (*games[i])->num = i + 1;
    }
    w->removeAds = true;
    w->championLv = 3;
    w->championCount = 7;
    w->championGet = 2;
    w->isChampion = true;
    w->curChampionMonth = 6;
    w->isShowBanner = false;
    save->walletData = w;

    auto s = New<Ledger>();
    s->lastTime = {kTicks, 2};
    s->unlimitOpen = true;
    s->unlimitTime = 1700000000123;
    s->unlimitNum = 3600;
    s->guide_decor_step = 3;
    s->guide_battle_step = 1;
    s->winCount = 2;
    s->winStreakOpen = true;
    s->videoWinCount = 1;
    s->videoWinCount2 = 2;
    s->firstVideoBoost = true;
    s->languageId = 1;
    s->offerDict = New<engine::nrbf::List<OfferPtr>>();
    auto o1 = New<Offer>();
    o1->recordTime = {kTicks, 1};
    o1->continueTimeNum = 600;
    o1->isActive = true;
    o1->offerType = OfferHub::Kind::Energy;
    s->offerDict->Add(o1);
    s->offerDict->Add(New<Offer>());
    auto r1 = New<Rival>();
    r1->attackId = 11;
    r1->userIds = 1001;
    r1->userName = "Ann";
    r1->userLogo = "";
    r1->expLv = 5;
    // 10000000 ticks are one second, so this is 03:04:04 on the same day.
    r1->attactTime = {kTicks - 10000000, 2};
    r1->status = 1;
    auto r2 = New<Rival>();
    r2->attackId = 12;
    r2->userIds = 1002;
    r2->userLogo = "3";
    auto r3 = New<Rival>();
    r3->attackId = 13;
    r3->userName = "Ann";
    // UTF-8 with a two-byte and a three-byte character: 7 characters in 10 bytes, so a length
    // counted in characters would cut the text short.
    r3->userLogo = "h\xC3\xA9llo \xE2\x9C\x93";
    auto r4 = New<Rival>();
    r4->attackId = 14;
    s->revengeLists = New<engine::nrbf::List<RivalPtr>>();
    s->revengeLists->Add(r1);
    s->revengeLists->Add(nullptr);
    s->revengeLists->Add(r2);
    s->revengeLists->Add(r3);
    s->revengeLists->Add(r4);
    // Takes r4 out again. In .NET's List the fifth Add has grown the capacity from 4 to 8, and it
    // stays there: size 4, capacity 8, version 6 (five adds and one removal).
    s->revengeLists->RemoveAt(4);
    // Both members point at rivals already in the list, so they must come back as the same
    // objects, not as equal copies.
    s->curRevenge = r1;
    s->randomRevenge = r2;
    s->total_login_time = 98765;
    s->is_open_app_day = 3;
    s->total_login_day = 10;
    s->total_login_num = 42;
    s->today_first_open = 1;
    s->last_iap_time = {kTicks + 5, 1};
    s->is_IAP_player = 1;
    s->reward_highads_fail = 2;
    s->reward_mediumads_fail = 1;
    save->singleData = s;

    auto g = New<Progress>();
    g->first_load_language = true;
    // 864000000000 ticks are one day, and the 6048000000000 added to endDate below are seven.
    g->firstLoginDate = {kTicks - 864000000000, 0};
    g->loginDay = 4;
    g->levelFailCount = 2;
    g->cicle_pack_index = 1;
    g->cicle_pack_start_day = 14;
    g->carnie_open = true;
    g->grandpaPackIndex = 3;
    g->team_start_day = 9;
    save->gameProgress = g;

    auto b = New<EventBook>();
    b->endDate = {kTicks + 6048000000000, 2};
    b->level = 2;
    b->score = 30;
    b->curScore = 5;
    b->isOpen = true;
    b->taskType = EventBook::TaskType::drone;
    save->bookData = b;

    auto p = New<Pass>();
    p->passLv = 4;
    p->passExp = 35;
    p->getExp = 10;
    p->buyGoldPass = true;
    p->passFreeClaimList = New<engine::nrbf::List<int32_t>>();
    for (int i = 1; i <= 5; ++i) p->passFreeClaimList->Add(i);
    // An empty list, not a null one: it prints a size, capacity and version, where null prints one
    // word.
    p->passGoldClaimList = New<engine::nrbf::List<int32_t>>();
    p->pigCoin = 120;
    p->startMonth = 6;
    p->isStart = true;
    save->passData = p;
    return save;
}

inline StepPtr MakeStep(bool unlock, bool making, bool claim) {
    auto s = New<Step>();
    s->isUnlock = unlock;
    s->isMaking = making;
    s->isClaim = claim;
    return s;
}

inline std::shared_ptr<DecorSave> DecorCase() {
    auto d = New<DecorSave>();
    d->roomIndex = 2;
    d->roomDatas = New<engine::nrbf::List<std::shared_ptr<Room>>>();
    auto room0 = New<Room>();
    room0->isUnlock = true;
    room0->steps = New<engine::nrbf::Dictionary<std::string, StepPtr>>();
    auto sofa = MakeStep(true, false, false);
    room0->steps->Set("sofa", sofa);
    room0->steps->Set("lamp", MakeStep(false, false, false));
    auto rug = MakeStep(false, false, false);
    rug->stepName = "";
    room0->steps->Set("rug", rug);
    room0->steps->Set("table", MakeStep(false, false, true));
    // Frees an entry in the middle. .NET's Dictionary hands it to the next new key, so plant takes
    // lamp's place and the walk goes sofa, plant, rug, table.
    room0->steps->Remove("lamp");
    room0->steps->Set("plant", MakeStep(false, true, true));
    // Overwrites an existing key with the same object: the count stays at 4 and sofa keeps its
    // place.
    room0->steps->Set("sofa", sofa);
    auto room1 = New<Room>();
    room1->isUnlock = true;
    room1->steps = New<engine::nrbf::Dictionary<std::string, StepPtr>>();
    room1->steps->Set("door", MakeStep(false, false, false));
    auto room2 = New<Room>();
    d->roomDatas->Add(room0);
    d->roomDatas->Add(room1);
    d->roomDatas->Add(room2);
    return d;
}

inline std::shared_ptr<Misc> MiscCase() {
    using engine::nrbf::Dictionary;
    using engine::nrbf::List;
    auto m = New<Misc>();
    // Neither 0.1 nor 4.99 is exact in binary, so a detour through rounded decimal text could
    // change the bits that the print compares.
    m->ratio = 0.1;
    m->price = 4.99f;
    m->big = -9000000000;
    m->flag = true;
    m->card = New<Card>();
    m->card->id = 7;
    m->card->name = "Peer";
    m->race = New<RaceCard>();
    m->race->startLevel = 30;
    m->race->completedTime = kTicks;
    m->race->id = 8;
    m->race->name = "Peer";
    m->names = New<List<NString>>();
    m->names->Add("a");
    // A null between two equal strings: it has to keep its position in the list and must not turn
    // into text.
    m->names->Add(std::nullopt);
    m->names->Add("a");
    m->names->Add("");
    m->kinds = New<List<EventBook::TaskType>>();
    m->kinds->Add(EventBook::TaskType::drone);
    // Room for 300 with two items added. .NET writes a list's whole backing array, here one slot
    // and then 299 nulls in a row, a run too long for the format's one-byte null count.
    m->slots = std::make_shared<List<SlotPtr>>(300);
    auto slot = New<Slot>();
    slot->num = 9;
    m->slots->Add(slot);
    m->slots->Add(nullptr);
    m->counts = New<Dictionary<int32_t, int32_t>>();
    for (int i = 0; i < 4; ++i) m->counts->Set(i, i * 10);
    // Key 9 reuses the entry freed here, as in .NET's Dictionary, so the walk gives 0, 9, 2, 3 and
    // not the order of insertion.
    m->counts->Remove(1);
    m->counts->Set(9, 90);
    m->groups = New<Dictionary<std::string, ListPtr<int32_t>>>();
    auto odd = New<List<int32_t>>();
    odd->Add(1);
    odd->Add(3);
    m->groups->Set("odd", odd);
    m->groups->Set("even", New<List<int32_t>>());
    // A key that is present with a null value, which differs from a key that is absent.
    m->groups->Set("none", nullptr);
    m->unused = New<Dictionary<std::string, int32_t>>();
    m->cleared = New<Dictionary<std::string, int32_t>>();
    m->cleared->Set("x", 1);
    // Empty like unused above, but .NET's Clear keeps the buckets already allocated, so the two
    // differ in hash size and version.
    m->cleared->Clear();
    m->nested = New<List<ListPtr<int32_t>>>();
    auto five = New<List<int32_t>>();
    five->Add(5);
    m->nested->Add(five);
    // The same list object that groups holds under "odd", so identity has to carry across two
    // containers of different types.
    m->nested->Add(odd);
    m->nested->Add(New<List<int32_t>>());
    // Enough to grow the dictionary and the list several times.
    m->many = New<Dictionary<int32_t, int32_t>>();
    m->longList = New<List<int32_t>>();
    // The list doubles from 4 as it fills, ending at capacity 128 for 100 items.
    for (int i = 0; i < 100; ++i) {
        m->many->Set(i * 7, i);
        m->longList->Add(i);
    }
    // Removes i = 0, 3, ... 99, which is 34 of the 100 keys. The two negative keys then fill the
    // entries freed last, those of 693 and 672, leaving 68 pairs.
    for (int i = 0; i < 100; i += 3) m->many->Remove(i * 7);
    m->many->Set(-1, -1);
    m->many->Set(-2, -2);
    return m;
}

}  // namespace nrbf_test
