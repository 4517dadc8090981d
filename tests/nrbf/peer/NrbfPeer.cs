// The reference side of the save-format tests: the .NET binary formatter (mono's) reads the files our
// writer produces and writes files our reader must read. It declares the same record classes as
// tests/nrbf/TestRecords.h and builds the same graphs as tests/nrbf/Cases.h, step by step.
//
//   Tilehaven.exe read FILE...   prints each file's graph (or "ERROR: ...")
//   Tilehaven.exe write DIR      writes DIR/<case>.bin and DIR/<case>.txt for every case
//
// Reading is strict: every record class and generic list goes through a surrogate that refuses a
// missing, extra or wrongly typed member, which a plain read would let pass.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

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

// Refuses a member the class does not have, a member it lacks, or a value of another type.
class StrictSurrogate : ISerializationSurrogate {
    readonly FieldInfo[] fields;
    public StrictSurrogate(FieldInfo[] fields) { this.fields = fields; }

    public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) { throw new NotSupportedException(); }

    public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector) {
        var seen = new HashSet<string>();
        foreach (SerializationEntry e in info) {
            FieldInfo f = Array.Find(fields, x => x.Name == e.Name);
            if (f == null) throw new SerializationException(obj.GetType() + " has no member " + e.Name);
            if (!seen.Add(e.Name)) throw new SerializationException(obj.GetType() + "." + e.Name + " twice");
            if (e.Value == null) {
                if (f.FieldType.IsValueType) throw new SerializationException(obj.GetType() + "." + e.Name + " is null");
            } else if (e.Value.GetType() != f.FieldType) {
                throw new SerializationException(obj.GetType() + "." + e.Name + " is " + e.Value.GetType() + ", expected " + f.FieldType);
            }
            f.SetValue(obj, e.Value);
        }
        if (seen.Count != fields.Length) throw new SerializationException(obj.GetType() + " lacks members");
        return obj;
    }
}

class IdentityComparer : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
}

// Prints a graph in the same form as tests/nrbf/Print.h.
class Printer {
    readonly StringBuilder sb = new StringBuilder();
    readonly Dictionary<object, int> seen = new Dictionary<object, int>(new IdentityComparer());
    int next = 1;

    public static string Print(object root) {
        var p = new Printer();
        p.sb.Append("root = " + root.GetType().FullName + " #" + p.next++ + "\n");
        p.Fields("root", root);
        return p.sb.ToString();
    }

    static bool IsRecord(Type t) { return t.Assembly == typeof(Printer).Assembly && t.IsClass; }

    public static string Quote(string s) {
        var sb = new StringBuilder("\"");
        foreach (byte c in Encoding.UTF8.GetBytes(s)) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') sb.Append((char)c);
            else sb.Append("\\x" + c.ToString("X2"));
        }
        return sb.Append("\"").ToString();
    }

    static object Private(object o, params string[] names) {
        foreach (string n in names) {
            FieldInfo f = o.GetType().GetField(n, BindingFlags.NonPublic | BindingFlags.Instance);
            if (f != null) return f.GetValue(o);
        }
        throw new Exception("no field " + names[0] + " in " + o.GetType());
    }

    void Fields(string path, object o) {
        foreach (MemberInfo m in FormatterServices.GetSerializableMembers(o.GetType())) {
            var f = (FieldInfo)m;
            Value(path + "." + f.Name, f.GetValue(o), f.FieldType);
        }
    }

    bool Seen(string path, object o, string what) {
        int id;
        if (seen.TryGetValue(o, out id)) { sb.Append(path + " = @" + id + "\n"); return true; }
        seen[o] = next;
        sb.Append(path + " = " + what + " #" + next++);
        return false;
    }

    void Value(string path, object v, Type declared) {
        var inv = System.Globalization.CultureInfo.InvariantCulture;
        if (v == null) {
            sb.Append(path + " = null\n");
        } else if (v is string) {
            sb.Append(path + " = " + Quote((string)v) + "\n");
        } else if (declared.IsEnum) {
            sb.Append(path + " = enum " + Convert.ToInt32(v) + "\n");
        } else if (v is DateTime) {
            var d = (DateTime)v;
            sb.Append(path + " = dt " + d.Ticks.ToString(inv) + " kind " + (int)d.Kind + "\n");
        } else if (v is bool) {
            sb.Append(path + ((bool)v ? " = true\n" : " = false\n"));
        } else if (v is float) {
            sb.Append(path + " = f32 " + ((ulong)BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0)).ToString("X16") + "\n");
        } else if (v is double) {
            sb.Append(path + " = f64 " + BitConverter.DoubleToInt64Bits((double)v).ToString("X16") + "\n");
        } else if (v is int || v is long) {
            sb.Append(path + " = " + Convert.ToString(v, inv) + "\n");
        } else if (declared.IsGenericType && declared.GetGenericTypeDefinition() == typeof(List<>)) {
            var list = (IList)v;
            if (Seen(path, v, "List")) return;
            int capacity = (int)declared.GetProperty("Capacity").GetValue(v, null);
            sb.Append(" size=" + list.Count + " capacity=" + capacity + " version=" + Private(v, "_version", "version") + "\n");
            Type element = declared.GetGenericArguments()[0];
            for (int i = 0; i < list.Count; ++i) Value(path + "[" + i + "]", list[i], element);
        } else if (declared.IsGenericType && declared.GetGenericTypeDefinition() == typeof(Dictionary<,>)) {
            var dict = (IDictionary)v;
            if (Seen(path, v, "Dictionary")) return;
            var buckets = (Array)Private(v, "_buckets", "buckets");
            sb.Append(" count=" + dict.Count + " hash=" + (buckets == null ? 0 : buckets.Length) + " version=" + Private(v, "_version", "version") + "\n");
            Type valueType = declared.GetGenericArguments()[1];
            foreach (DictionaryEntry e in dict) {
                string key = e.Key is string ? Quote((string)e.Key) : Convert.ToString(e.Key, inv);
                Value(path + "[" + key + "]", e.Value, valueType);
            }
        } else if (IsRecord(v.GetType())) {
            if (Seen(path, v, v.GetType().FullName)) return;
            sb.Append("\n");
            Fields(path, v);
        } else {
            throw new Exception("cannot print " + v.GetType());
        }
    }
}

static class Program {
    static readonly Type[] Roots = { typeof(PlayerSave), typeof(DecorSave), typeof(Misc) };

    static void AddSurrogates(Type t, SurrogateSelector selector, HashSet<Type> done) {
        if (!done.Add(t)) return;
        var context = new StreamingContext(StreamingContextStates.All);
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
            var members = new[] { t.GetField("_items", BindingFlags.NonPublic | BindingFlags.Instance),
                                  t.GetField("_size", BindingFlags.NonPublic | BindingFlags.Instance),
                                  t.GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance) };
            selector.AddSurrogate(t, context, new StrictSurrogate(members));
        } else if (t.IsClass && t.Assembly == typeof(Program).Assembly) {
            var members = Array.ConvertAll(FormatterServices.GetSerializableMembers(t), m => (FieldInfo)m);
            selector.AddSurrogate(t, context, new StrictSurrogate(members));
            foreach (FieldInfo f in members) AddSurrogates(f.FieldType, selector, done);
            return;
        }
        if (t.IsGenericType)
            foreach (Type a in t.GetGenericArguments()) AddSurrogates(a, selector, done);
    }

    static int Main(string[] args) {
        if (args.Length >= 1 && args[0] == "read") {
            var selector = new SurrogateSelector();
            var done = new HashSet<Type>();
            foreach (Type r in Roots) AddSurrogates(r, selector, done);
            for (int i = 1; i < args.Length; ++i) {
                Console.Write("== " + Path.GetFileName(args[i]) + "\n");
                try {
                    using (var stream = File.OpenRead(args[i])) {
                        var formatter = new BinaryFormatter { SurrogateSelector = selector };
                        object graph = formatter.Deserialize(stream);
                        if (stream.Position != stream.Length) throw new Exception("bytes left after the graph");
                        Console.Write(Printer.Print(graph));
                    }
                } catch (Exception e) {
                    Console.Write("ERROR: " + e.GetType().Name + ": " + e.Message + "\n");
                }
            }
            return 0;
        }
        if (args.Length == 2 && args[0] == "write") {
            var cases = new Dictionary<string, object> {
                { "first_run", Cases.FirstRun() }, { "full", Cases.Full() }, { "decor", Cases.Decor() }, { "misc", Cases.MiscCase() } };
            foreach (var c in cases) {
                using (var stream = File.Create(Path.Combine(args[1], c.Key + ".bin")))
                    new BinaryFormatter().Serialize(stream, c.Value);
                File.WriteAllText(Path.Combine(args[1], c.Key + ".txt"), Printer.Print(c.Value));
            }
            return 0;
        }
        Console.Error.WriteLine("usage: read FILE... | write DIR");
        return 2;
    }
}
