// The reference side of the save-format tests: the .NET binary formatter (mono's) reads the files our
// writer produces and writes files our reader must read. It declares the same record classes as
// tests/nrbf/TestRecords.h and builds the same graphs as tests/nrbf/Cases.h, step by step. Reading,
// printing and the command line are in PeerCommon.cs.
using System;
using System.Collections.Generic;

[Serializable] public class Slot { public int num; public bool isUnLock; public bool isUnlimit; public DateTime unlimitTime; public int continueCount; }

[Serializable] public class Purse {
    public int curLevel = 1, potion, coin, energy, exp;
    public Slot bring_1, bring_2, bring_3, game_1, game_2, game_3, game_4, double_reward;
    public bool removeAds;
    public int championLv = 1, championCount, championGet;
    public bool isChampion;
    public int curChampionMonth = 1;
    public bool isShowBanner = true;
}

public class OfferHub { public enum Kind { Starter, Special, Level, Energy } }

[Serializable] public class Offer { public DateTime recordTime; public int continueTimeNum; public bool isActive; public OfferHub.Kind offerType; }

[Serializable] public class Rival { public int attackId, userIds; public string userName, userLogo; public int expLv; public DateTime attactTime; public int status; }

[Serializable] public class Ledger {
    public DateTime lastTime;
    public bool unlimitOpen;
    public long unlimitTime;
    public int unlimitNum, welcomeDay, guide_decor_step, guide_battle_step, winCount;
    public bool winStreakOpen;
    public int videoWinCount, videoWinCount2;
    public bool firstVideoBoost;
    public int languageId;
    public List<Offer> offerDict;
    public List<Rival> revengeLists;
    public Rival curRevenge, randomRevenge;
    public int total_login_time, is_open_app_day, total_login_day, total_login_num, today_first_open = -1;
    public DateTime last_iap_time;
    public int is_IAP_player = -1, is_buy_noads = -1, reward_highads_fail, reward_mediumads_fail, intert_highads_fail;
}

[Serializable] public class Progress {
    public bool first_load_language;
    public DateTime firstLoginDate;
    public int loginDay, levelFailCount, cicle_pack_index, cicle_pack_start_day;
    public bool carnie_open;
    public int grandpaPackIndex;
    public bool grandpaAlreadyBuy;
    public int team_start_day;
}

[Serializable] public class EventBook {
    public enum TaskType { book, drone }
    public DateTime endDate;
    public int level, score, curScore;
    public bool isOpen, compeled;
    public TaskType taskType;
}

[Serializable] public class Pass {
    public int passLv, passExp, getExp;
    public bool buyGoldPass;
    public List<int> passFreeClaimList, passGoldClaimList;
    public int pigCoin, startMonth;
    public bool isStart;
}

[Serializable] public class PlayerSave { public Purse walletData; public Ledger singleData; public Progress gameProgress; public EventBook bookData; public Pass passData; }

[Serializable] public class Step { public bool isUnlock, isMaking, isClaim; public string stepName; }
[Serializable] public class Room { public bool isUnlock; public Dictionary<string, Step> steps; }
[Serializable] public class DecorSave { public int roomIndex; public List<Room> roomDatas; }

namespace Peer {
    [Serializable] public class Card { public int id; public string name; }
}
[Serializable] public class RaceCard : Peer.Card { public int startLevel; public long completedTime; }

[Serializable] public class Misc {
    public double ratio;
    public float price;
    public long big;
    public bool flag;
    public Peer.Card card;
    public RaceCard race;
    public List<string> names;
    public List<EventBook.TaskType> kinds;
    public List<Slot> slots;
    public Dictionary<int, int> counts;
    public Dictionary<string, List<int>> groups;
    public Dictionary<string, int> unused, cleared;
    public List<List<int>> nested;
    public Dictionary<int, int> many;
    public List<int> longList;
}

static class Cases {
    const long Ticks = 638397614450000000;
    static DateTime Dt(long ticks, DateTimeKind kind) { return new DateTime(ticks, kind); }

    public static PlayerSave FirstRun() {
        var save = new PlayerSave();
        var w = new Purse { coin = 1000, energy = 5 };
        w.bring_1 = new Slot(); w.bring_2 = new Slot(); w.bring_3 = new Slot();
        w.game_1 = new Slot(); w.game_2 = new Slot(); w.game_3 = new Slot(); w.game_4 = new Slot();
        w.double_reward = new Slot();
        save.walletData = w;
        save.singleData = new Ledger { lastTime = Dt(Ticks, DateTimeKind.Local), last_iap_time = Dt(638081377377406750, DateTimeKind.Local) };
        save.gameProgress = new Progress();
        save.passData = new Pass();
        return save;
    }

    public static PlayerSave Full() {
        var save = new PlayerSave();
        var w = new Purse { curLevel = 57, potion = 12, coin = 4321, energy = 3, exp = 250 };
        w.bring_1 = new Slot { num = 2, isUnLock = true };
        w.bring_2 = new Slot { isUnlimit = true, unlimitTime = Dt(Ticks + 1, DateTimeKind.Local), continueCount = 900 };
        w.bring_3 = w.bring_1;
        w.game_1 = new Slot { num = 1 }; w.game_2 = new Slot { num = 2 }; w.game_3 = new Slot { num = 3 }; w.game_4 = new Slot { num = 4 };
        w.removeAds = true; w.championLv = 3; w.championCount = 7; w.championGet = 2; w.isChampion = true; w.curChampionMonth = 6; w.isShowBanner = false;
        save.walletData = w;

        var s = new Ledger { lastTime = Dt(Ticks, DateTimeKind.Local), unlimitOpen = true, unlimitTime = 1700000000123, unlimitNum = 3600,
            guide_decor_step = 3, guide_battle_step = 1, winCount = 2, winStreakOpen = true, videoWinCount = 1, videoWinCount2 = 2,
            firstVideoBoost = true, languageId = 1 };
        s.offerDict = new List<Offer>();
        s.offerDict.Add(new Offer { recordTime = Dt(Ticks, DateTimeKind.Utc), continueTimeNum = 600, isActive = true, offerType = OfferHub.Kind.Energy });
        s.offerDict.Add(new Offer());
        var r1 = new Rival { attackId = 11, userIds = 1001, userName = "Ann", userLogo = "", expLv = 5, attactTime = Dt(Ticks - 10000000, DateTimeKind.Local), status = 1 };
        var r2 = new Rival { attackId = 12, userIds = 1002, userLogo = "3" };
        var r3 = new Rival { attackId = 13, userName = "Ann", userLogo = "h\u00e9llo \u2713" };
        var r4 = new Rival { attackId = 14 };
        s.revengeLists = new List<Rival>();
        s.revengeLists.Add(r1); s.revengeLists.Add(null); s.revengeLists.Add(r2); s.revengeLists.Add(r3); s.revengeLists.Add(r4);
        s.revengeLists.RemoveAt(4);
        s.curRevenge = r1; s.randomRevenge = r2;
        s.total_login_time = 98765; s.is_open_app_day = 3; s.total_login_day = 10; s.total_login_num = 42; s.today_first_open = 1;
        s.last_iap_time = Dt(Ticks + 5, DateTimeKind.Utc); s.is_IAP_player = 1; s.reward_highads_fail = 2; s.reward_mediumads_fail = 1;
        save.singleData = s;

        save.gameProgress = new Progress { first_load_language = true, firstLoginDate = Dt(Ticks - 864000000000, DateTimeKind.Unspecified),
            loginDay = 4, levelFailCount = 2, cicle_pack_index = 1, cicle_pack_start_day = 14, carnie_open = true, grandpaPackIndex = 3, team_start_day = 9 };
        save.bookData = new EventBook { endDate = Dt(Ticks + 6048000000000, DateTimeKind.Local), level = 2, score = 30, curScore = 5, isOpen = true, taskType = EventBook.TaskType.drone };
        var p = new Pass { passLv = 4, passExp = 35, getExp = 10, buyGoldPass = true, pigCoin = 120, startMonth = 6, isStart = true };
        p.passFreeClaimList = new List<int>();
        for (int i = 1; i <= 5; ++i) p.passFreeClaimList.Add(i);
        p.passGoldClaimList = new List<int>();
        save.passData = p;
        return save;
    }

    static Step MakeStep(bool unlock, bool making, bool claim) { return new Step { isUnlock = unlock, isMaking = making, isClaim = claim }; }

    public static DecorSave Decor() {
        var d = new DecorSave { roomIndex = 2, roomDatas = new List<Room>() };
        var room0 = new Room { isUnlock = true, steps = new Dictionary<string, Step>() };
        var sofa = MakeStep(true, false, false);
        room0.steps["sofa"] = sofa;
        room0.steps["lamp"] = MakeStep(false, false, false);
        var rug = MakeStep(false, false, false);
        rug.stepName = "";
        room0.steps["rug"] = rug;
        room0.steps["table"] = MakeStep(false, false, true);
        room0.steps.Remove("lamp");
        room0.steps["plant"] = MakeStep(false, true, true);
        room0.steps["sofa"] = sofa;
        var room1 = new Room { isUnlock = true, steps = new Dictionary<string, Step>() };
        room1.steps["door"] = MakeStep(false, false, false);
        d.roomDatas.Add(room0); d.roomDatas.Add(room1); d.roomDatas.Add(new Room());
        return d;
    }

    public static Misc MiscCase() {
        var m = new Misc { ratio = 0.1, price = 4.99f, big = -9000000000, flag = true };
        m.card = new Peer.Card { id = 7, name = "Peer" };
        m.race = new RaceCard { startLevel = 30, completedTime = Ticks, id = 8, name = "Peer" };
        m.names = new List<string>();
        m.names.Add("a"); m.names.Add(null); m.names.Add("a"); m.names.Add("");
        m.kinds = new List<EventBook.TaskType>();
        m.kinds.Add(EventBook.TaskType.drone);
        m.slots = new List<Slot>(300);
        m.slots.Add(new Slot { num = 9 }); m.slots.Add(null);
        m.counts = new Dictionary<int, int>();
        for (int i = 0; i < 4; ++i) m.counts[i] = i * 10;
        m.counts.Remove(1);
        m.counts[9] = 90;
        m.groups = new Dictionary<string, List<int>>();
        var odd = new List<int>(); odd.Add(1); odd.Add(3);
        m.groups["odd"] = odd; m.groups["even"] = new List<int>(); m.groups["none"] = null;
        m.unused = new Dictionary<string, int>();
        m.cleared = new Dictionary<string, int>();
        m.cleared["x"] = 1; m.cleared.Clear();
        m.nested = new List<List<int>>();
        var five = new List<int>(); five.Add(5);
        m.nested.Add(five); m.nested.Add(odd); m.nested.Add(new List<int>());
        m.many = new Dictionary<int, int>();
        m.longList = new List<int>();
        for (int i = 0; i < 100; ++i) { m.many[i * 7] = i; m.longList.Add(i); }
        for (int i = 0; i < 100; i += 3) m.many.Remove(i * 7);
        m.many[-1] = -1;
        m.many[-2] = -2;
        return m;
    }
}

static class Program {
    static int Main(string[] args) {
        return PeerKit.PeerMain.Run(args, new[] { typeof(PlayerSave), typeof(DecorSave), typeof(Misc) },
            () => new Dictionary<string, object> {
                { "first_run", Cases.FirstRun() }, { "full", Cases.Full() }, { "decor", Cases.Decor() }, { "misc", Cases.MiscCase() } });
    }
}
