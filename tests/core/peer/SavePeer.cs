// The reference side of the player's save record: the .NET binary formatter (mono's) reads the
// "GameConfig.save" files our SaveManager writes and writes files our SaveManager must load. The
// classes below are the save record's classes, with the names, member types and member order of the
// file (core/SaveData.h describes the same to our writer and reader); save_peer_test.cpp builds the
// same graphs through SaveManager. Reading, printing and the command line are in PeerCommon.cs.
using System;
using System.Collections.Generic;

[Serializable] public class Booster {
    public int num;
    public bool isUnLock;
    public bool isUnlimit;
    public DateTime unlimitTime;
    public int continueCount;
}

[Serializable] public class WalletData {
    public int curLevel = 1;
    public int potion;
    public int coin;
    public int energy;
    public int exp;
    public Booster tool_bring_1, tool_bring_2, tool_bring_3;
    public Booster tool_game_1, tool_game_2, tool_game_3, tool_game_4;
    public Booster tool_double_reward;
    public bool removeAds;
    public int championLv = 1;
    public int championCount;
    public int championGet;
    public bool isChampion;
    public int curChampionMonth = 1;
    public bool isShowBanner = true;
}

public class OfferManger { public enum OfferType { Starter, Special, Level, Energy, RemoveAd } }

[Serializable] public class OfferCountdown {
    public DateTime recordTime;
    public int continueTimeNum;
    public bool isActive;
    public OfferManger.OfferType offerType;
}

[Serializable] public class Revenge {
    public int attackId;
    public int userIds;
    public string userName;
    public string userLogo;
    public int expLv;
    public DateTime attactTime;
    public int status;
}

// The game's constructor also sets lastTime and last_iap_time from the clock; the cases set them.
[Serializable] public class SingleData {
    public DateTime lastTime;
    public bool unlimitOpen;
    public long unlimitTime;
    public int unlimitNum;
    public int welcomeDay;
    public int guide_decor_step;
    public int guide_battle_step;
    public int winCount;
    public bool winStreakOpen;
    public int videoWinCount, videoWinCount2;
    public bool firstVideoBoost;
    public int languageId;
    public List<OfferCountdown> offerDict;
    public List<Revenge> revengeLists;
    public Revenge curRevenge, randomRevenge;
    public int total_login_time;
    public int is_open_app_day, total_login_day, total_login_num, today_first_open = -1;
    public DateTime last_iap_time;
    public int is_IAP_player = -1, is_buy_noads = -1;
    public int reward_highads_fail, reward_mediumads_fail, intert_highads_fail;
}

[Serializable] public class GameProgress {
    public bool first_load_language;
    public DateTime firstLoginDate;
    public int loginDay;
    public int levelFailCount;
    public int cicle_pack_index, cicle_pack_start_day;
    public int carnie_start_day, carnie_progress_lv, carnie_reward_index;
    public bool carnie_open;
    public int grandpa_start_day, grandpaPackIndex, grandpa_start_month;
    public bool grandpaAlreadyBuy;
    public int team_start_day, buySuperTeamPack, buyVesmarTeamPack, buyStarTeamPack;
}

[Serializable] public class BookData {
    public enum TaskType { book, drone }
    public DateTime endDate;
    public int level, score, curScore;
    public bool isOpen, compeled;
    public TaskType taskType;
}

[Serializable] public class VesmarData {
    public int passLv, passExp, getExp;
    public bool buyGoldPass;
    public List<int> passFreeClaimList, passGoldClaimList;
    public int pigCoin, startMonth;
    public bool isStart;
}

[Serializable] public class SaveData {
    public WalletData walletData;
    public SingleData singleData;
    public GameProgress gameProgress;
    public BookData bookData;
    public VesmarData vesmarData;
}

// The graphs of save_peer_test.cpp, built the same way.
static class Cases {
    // The tests' clock: 3/14/2026 9:30:00 AM local, in a zone at UTC+0.
    static readonly DateTime Now = new DateTime(2026, 3, 14, 9, 30, 0, DateTimeKind.Local);

    public static SaveData FirstRun() {
        var save = new SaveData();
        var w = new WalletData { coin = 1000, energy = 5 };
        w.tool_bring_1 = new Booster(); w.tool_bring_2 = new Booster(); w.tool_bring_3 = new Booster();
        w.tool_game_1 = new Booster(); w.tool_game_2 = new Booster(); w.tool_game_3 = new Booster(); w.tool_game_4 = new Booster();
        w.tool_double_reward = new Booster();
        save.walletData = w;
        // "2023-01-01T13:22:17.740675+08:00" in the clock's zone.
        save.singleData = new SingleData { lastTime = Now, last_iap_time = new DateTime(2023, 1, 1, 5, 22, 17, DateTimeKind.Local).AddTicks(7406750) };
        save.gameProgress = new GameProgress();
        save.vesmarData = new VesmarData();
        return save;
    }

    public static SaveData Played() {
        SaveData save = FirstRun();
        WalletData w = save.walletData;
        w.curLevel = 23; w.potion = 4; w.exp = 120; w.coin += 250;
        w.tool_game_1.num += 2;
        w.tool_bring_1.isUnlimit = true; w.tool_bring_1.unlimitTime = Now; w.tool_bring_1.continueCount = 1800;
        w.tool_bring_2.isUnLock = true;

        SingleData s = save.singleData;
        s.winCount = 3; s.winStreakOpen = true; s.languageId = 1; s.total_login_time = 5400;
        s.offerDict = new List<OfferCountdown>();
        s.offerDict.Add(new OfferCountdown { recordTime = Now, continueTimeNum = 600, isActive = true, offerType = OfferManger.OfferType.Energy });
        var ann = new Revenge { attackId = 7, userIds = 31, userName = "Ann", userLogo = "", expLv = 12, attactTime = Now.AddHours(-2), status = 1 };
        var nameless = new Revenge { attackId = 8, userIds = 32, userLogo = "4", expLv = 3, attactTime = Now.AddDays(-1) };
        s.revengeLists = new List<Revenge>();
        s.revengeLists.Add(ann);
        s.revengeLists.Add(nameless);
        s.curRevenge = nameless;
        s.randomRevenge = new Revenge { attackId = 9, userIds = 33, userName = "Zo\u00eb", userLogo = "4", expLv = 30 };

        save.gameProgress.first_load_language = true;
        save.gameProgress.levelFailCount = 1;

        save.bookData = new BookData { endDate = Now.AddDays(3), level = 2, score = 40, curScore = 15, isOpen = true, taskType = BookData.TaskType.drone };

        VesmarData v = save.vesmarData;
        v.passLv = 3; v.passExp = 45; v.buyGoldPass = true; v.startMonth = 3; v.isStart = true;
        v.passFreeClaimList = new List<int>();
        v.passFreeClaimList.Add(1); v.passFreeClaimList.Add(2); v.passFreeClaimList.Add(3);
        v.passGoldClaimList = new List<int>();
        v.passGoldClaimList.Add(2);
        return save;
    }
}

static class Program {
    static int Main(string[] args) {
        return PeerKit.PeerMain.Run(args, new[] { typeof(SaveData) },
            () => new Dictionary<string, object> { { "first_run", Cases.FirstRun() }, { "played", Cases.Played() } });
    }
}
