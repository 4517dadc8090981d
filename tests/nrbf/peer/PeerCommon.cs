// Shared by the mono peers of the tests (tests/nrbf/peer/NrbfPeer.cs for the save format,
// tests/core/peer/SavePeer.cs for the player's save record): strict reading, the text form of a graph
// (the same form as tests/nrbf/Print.h prints on our side) and the command line.
//
//   Tilehaven.exe read FILE...   prints each file's graph (or "ERROR: ...")
//   Tilehaven.exe write DIR      writes DIR/<case>.bin and DIR/<case>.txt for every case
//
// Reading is strict: every record class and generic list goes through a surrogate that refuses a
// missing, extra, misplaced or wrongly typed member, which a plain read would let pass.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

// The game's library name: "Tilehaven, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null".
[assembly: AssemblyVersion("1.0.0.0")]

namespace PeerKit {

// Refuses a member the class does not have, a member it lacks, a member out of the declared order,
// or a value of another type.
class StrictSurrogate : ISerializationSurrogate {
    readonly FieldInfo[] fields;
    public StrictSurrogate(FieldInfo[] fields) { this.fields = fields; }

    public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) { throw new NotSupportedException(); }

    public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector) {
        int index = 0;
        foreach (SerializationEntry e in info) {
            int at = Array.FindIndex(fields, x => x.Name == e.Name);
            if (at < 0) throw new SerializationException(obj.GetType() + " has no member " + e.Name);
            if (at != index)
                throw new SerializationException(obj.GetType() + "." + e.Name + " is member " + index + ", declared as member " + at);
            FieldInfo f = fields[at];
            if (e.Value == null) {
                if (f.FieldType.IsValueType) throw new SerializationException(obj.GetType() + "." + e.Name + " is null");
            } else if (e.Value.GetType() != f.FieldType) {
                throw new SerializationException(obj.GetType() + "." + e.Name + " is " + e.Value.GetType() + ", expected " + f.FieldType);
            }
            f.SetValue(obj, e.Value);
            ++index;
        }
        if (index != fields.Length) throw new SerializationException(obj.GetType() + " lacks members");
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

static class PeerMain {
    static void AddSurrogates(Type t, SurrogateSelector selector, HashSet<Type> done) {
        if (!done.Add(t)) return;
        var context = new StreamingContext(StreamingContextStates.All);
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
            var members = new[] { t.GetField("_items", BindingFlags.NonPublic | BindingFlags.Instance),
                                  t.GetField("_size", BindingFlags.NonPublic | BindingFlags.Instance),
                                  t.GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance) };
            selector.AddSurrogate(t, context, new StrictSurrogate(members));
        } else if (t.IsClass && t.Assembly == typeof(PeerMain).Assembly) {
            var members = Array.ConvertAll(FormatterServices.GetSerializableMembers(t), m => (FieldInfo)m);
            selector.AddSurrogate(t, context, new StrictSurrogate(members));
            foreach (FieldInfo f in members) AddSurrogates(f.FieldType, selector, done);
            return;
        }
        if (t.IsGenericType)
            foreach (Type a in t.GetGenericArguments()) AddSurrogates(a, selector, done);
    }

    // `roots`: the root record classes, whose reachable classes are all read strictly; `cases`: the
    // graphs that "write" writes, by name.
    public static int Run(string[] args, Type[] roots, Func<Dictionary<string, object>> cases) {
        if (args.Length >= 1 && args[0] == "read") {
            var selector = new SurrogateSelector();
            var done = new HashSet<Type>();
            foreach (Type r in roots) AddSurrogates(r, selector, done);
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
            foreach (var c in cases()) {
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

}  // namespace PeerKit
