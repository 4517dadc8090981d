// The reader against damaged and hostile files: every refusal case gives a clear error and no result;
// truncations and random mutations are refused or read, never a crash, a hang or a runaway allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "tests/nrbf/Cases.h"
#include "tests/nrbf/Print.h"

namespace nrbf_test {
namespace {

using Bytes = std::vector<uint8_t>;
using engine::nrbf::Read;
using engine::nrbf::Write;

// A record that can hold a chain (and, in a bad file, a cycle).
struct Node {
    // The hand-written streams spell this name out in their class records and in the type of
    // "next", so a change here has to be made in kNodeMembers and the node helper too.
    static constexpr std::string_view kNrbfClass = "Node";
    int32_t value = 0;
    std::shared_ptr<Node> next;
    // S is deduced from the argument, so the same list of members serves a const Node being
    // written and a mutable one being filled.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("value", s.value);
        v("next", s.next);
    }
};

// Hand-written streams.
struct S {
    // Holds the stream built so far. The methods below append to it and return the builder, so a
    // chained call reads in the same order as the bytes it produces.
    Bytes b;
    // Takes an int so that record types and deliberately bad values need no cast at the call; just
    // the low eight bits are kept.
    S& u8(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // Writes the low 32 bits, lowest byte first, whatever the sign: -1 becomes FF FF FF FF and
    // 0x7FFFFFFF becomes FF FF FF 7F. The 64-bit parameter lets sizes and masked halves through
    // without narrowing at the call.
    S& i32(int64_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // Low half first, then the high half. The shift is done on an unsigned copy so that a negative
    // value moves its top bits down unchanged.
    S& i64(int64_t v) {
        i32(v & 0xFFFFFFFF);
        return i32(static_cast<int64_t>(static_cast<uint64_t>(v) >> 32));
    }
    // The length goes in front in groups of seven bits, lowest group first, with the high bit set
    // while more groups follow. A length of 200 gives C8 01: 200 & 0x7F is 0x48, plus 0x80, then
    // 200 >> 7 is 1. The length counts bytes, not characters.
    S& str(std::string_view s) {
        size_t n = s.size();
        for (; n >= 0x80; n >>= 7) u8(static_cast<int>((n & 0x7F) | 0x80));
        u8(static_cast<int>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record 0 carries the root's id, a header id of -1, and the major and minor version. With the
    // default root of 1, the object written with id 1 is what Read returns; tests change one
    // argument to spoil just that field.
    S& Header(int root = 1, int major = 1) { return u8(0).i32(root).i32(-1).i32(major).i32(0); }
    // The default id of 2 is tied to the default library of Class() and to the library number it
    // writes for class-typed members. A stream that picks another id has to write its class record
    // by hand.
    S& Lib(int id = 2, std::string_view name = engine::nrbf::kLibraryName) {
        return u8(12).i32(id).str(name);
    }
    S& End() { return u8(11); }
    // Appends finished bytes, which lets a test continue after the end record of a complete
    // stream.
    S& Raw(const Bytes& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

// One column entry of a class record. binaryType decides which of the two fields after it is
// written; the other is ignored.
struct Member {
    std::string name;
    // The values used here are 0 primitive, 1 string, 3 system class, 4 class from a library and 7
    // array of primitives.
    int binaryType;
    // The codes used here are 1 Boolean, 8 Int32, 9 Int64 and 13 DateTime.
    int primitive = 0;        // Primitive, PrimitiveArray
    std::string className{};  // Class, SystemClass
};
// Writes the class description and stops there: the caller must append one value per member, in
// the order of `members`, or later bytes are taken for those values. A `lib` of 0 picks the system
// class record (4), which has no library id; any other value picks record 5.
S& Class(S& s, int id, std::string_view name, const std::vector<Member>& members, int lib = 2) {
    s.u8(lib ? 5 : 4).i32(id).str(name).i32(static_cast<int64_t>(members.size()));
    // The description is stored by column, so there are three passes: the names, then the type
    // bytes, then the extra type details. Merging the loops would interleave them and give a
    // different layout.
    for (const auto& m : members) s.str(m.name);
    for (const auto& m : members) s.u8(m.binaryType);
    for (const auto& m : members) {
        if (m.binaryType == 0 || m.binaryType == 7) s.u8(m.primitive);
        if (m.binaryType == 3) s.str(m.className);
        // The library number is fixed at 2 and does not follow `lib`, so members of this type need
        // Lib() with its default id.
        if (m.binaryType == 4) s.str(m.className).i32(2);
    }
    // The library id closes the description, after the member types.
    if (lib) s.i32(lib);
    return s;
}
// Same names, types and order as Slot::Fields. The refusal cases copy this list and alter one
// entry by index, so the order matters to them as well.
const std::vector<Member> kSlotMembers = {
    {"num", 0, 8}, {"isUnLock", 0, 1}, {"isUnlimit", 0, 1}, {"unlimitTime", 0, 13}, {"continueCount", 0, 8}};
// Values for kSlotMembers in order: num 3, isUnLock, isUnlimit false, unlimitTime, continueCount
// 4. boolValue is an int because one case needs the byte 2, which a bool could not carry.
S& SlotValues(S& s, int boolValue = 0, int64_t dateTime = 0) {
    return s.i32(3).u8(boolValue).u8(0).i64(dateTime).i32(4);
}
// The accepted baseline: header, library, object 1 as a Slot, end record. Refusal cases start from
// these bytes or repeat the steps with one of them changed.
Bytes GoodSlot() {
    S s;
    s.Header().Lib();
    Class(s, 1, "Slot", kSlotMembers);
    SlotValues(s);
    return s.End().b;
}
const std::vector<Member> kNodeMembers = {{"value", 0, 8}, {"next", 4, 0, "Node"}};
const std::string kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// A Pass record whose first list is written by `list` (object 3) and whose second is null.
Bytes PassWith(const std::function<void(S&)>& list) {
    // The root names its first list by reference, so the list object can follow the root as a
    // record of its own. That is why `list` runs after the root's values and before the end
    // record.
    S s;
    s.Header().Lib();
    Class(s, 1, "Pass",
          {{"passLv", 0, 8},
           {"passExp", 0, 8},
           {"getExp", 0, 8},
           {"buyGoldPass", 0, 1},
           {"passFreeClaimList", 3, 0, kIntList},
           {"passGoldClaimList", 3, 0, kIntList},
           {"pigCoin", 0, 8},
           {"startMonth", 0, 8},
           {"isStart", 0, 1}});
    // In member order: three ints, a false Boolean, a reference (9) to object 3, a null (10), two
    // ints and a false Boolean. The callback must therefore define object 3, or the reference has
    // no target.
    s.i32(0).i32(0).i32(0).u8(0).u8(9).i32(3).u8(10).i32(0).i32(0).u8(0);
    list(s);
    return s.End().b;
}
// Writes the list object but not its array; the caller appends a record with id `itemsId`. `size`
// is independent of that array's length, so a test can make the two disagree.
void IntList(S& s, int size, int itemsId = 4) {
    Class(s, 3, kIntList, {{"_items", 7, 8}, {"_size", 0, 8}, {"_version", 0, 8}}, 0);
    s.u8(9).i32(itemsId).i32(size).i32(1);
}

// A small record with a list of records and a dictionary.
struct Bag {
    // A record with nothing but references, so a test can leave one member null and put all the
    // trouble in the other.
    static constexpr std::string_view kNrbfClass = "Bag";
    engine::nrbf::ListPtr<std::shared_ptr<Node>> nodes;
    engine::nrbf::DictionaryPtr<std::string, int32_t> counts;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("nodes", s.nodes);
        v("counts", s.counts);
    }
};
const std::string kNodeList =
    "System.Collections.Generic.List`1[[Node, Tilehaven, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";
const std::string kString =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kInt =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Two type arguments, each in its own brackets, hence the "],[" between them. The name is longer
// than 127 bytes, so it also exercises the two-byte length prefix.
const std::string kCounts = "System.Collections.Generic.Dictionary`2[[" + kString + "],[" + kInt + "]]";
const std::string kPair = "System.Collections.Generic.KeyValuePair`2[[" + kString + "],[" + kInt + "]]";
const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[" + kString + "]]";
// Writes the class description alone. The caller supplies the two values, nodes first and then
// counts.
S& BagHeader(S& s) {
    return Class(s, 1, "Bag", {{"nodes", 3, 0, kNodeList}, {"counts", 3, 0, kCounts}});
}
// A Bag whose dictionary holds two pairs with the given keys.
Bytes BagWithPairs(int hashSize, const std::string& key1, const std::string& key2) {
    S s;
    s.Header().Lib();
    BagHeader(s);
    // nodes is null and counts refers to object 3, the dictionary written next.
    s.u8(10).u8(9).i32(3);
    Class(s, 3, kCounts,
          {{"Version", 0, 8},
           {"Comparer", 3, 0, kComparer},
           {"HashSize", 0, 8},
           {"KeyValuePairs", 3, 0, kPair + "[]"}},
          0);
    // Version 2, the comparer as object 4, the hash size under test and the pairs as object 5. The
    // hash size is a plain number in the file, so it can contradict the pairs that follow.
    s.i32(2).u8(9).i32(4).i32(hashSize).u8(9).i32(5);
    // The comparer has no members, so its description is the whole object and no values follow.
    Class(s, 4, kComparer, {}, 0);
    // A general array record: id 5, single-dimensional, rank 1, length 2, elements of the system
    // class kPair. Its two elements follow directly, written in place.
    s.u8(7).i32(5).u8(0).i32(1).i32(2).u8(3).str(kPair);
    // The first pair carries the full description under id -6, so that the second can borrow it.
    Class(s, -6, kPair, {{"key", 1}, {"value", 0, 8}}, 0);
    s.u8(6).i32(7).str(key1).i32(1);
    // Pair -8 repeats no names or types: it points at the description stored with -6 and goes
    // straight to its values.
    s.u8(1).i32(-8).i32(-6);
    // Equal keys are written as a reference to string 7 instead of a second string, so both pairs
    // hold the very same key object.
    if (key1 == key2)
        s.u8(9).i32(7);
    else
        s.u8(6).i32(9).str(key2);
    s.i32(2);
    return s.End().b;
}

template <class R>
std::string ReadError(const Bytes& b) {
    // Turns the outcome into text that the table can search. A stream that reads, or is refused
    // silently, gives a text that contains none of the expected phrases, so its case fails.
    auto r = Read<R>(b);
    if (r) return "(read without error)";
    return r.error.empty() ? "(no message)" : r.error;
}

TEST(NrbfHostile, HandWrittenStreamsReadAsExpected) {
    auto bag = Read<Bag>(BagWithPairs(3, "a", "b"));
    ASSERT_TRUE(bag) << bag.error;
    // The second pair is the one that leans on the description of the first, so finding its value
    // shows that the borrowed layout was applied.
    EXPECT_EQ(*bag.value->counts->Find("b"), 2);
    // The hand-written forms are right: these read, so each refusal below is for its one change.
    auto slot = Read<Slot>(GoodSlot());
    ASSERT_TRUE(slot) << slot.error;
    EXPECT_EQ(slot.value->num, 3);
    EXPECT_EQ(slot.value->continueCount, 4);
    auto pass = Read<Pass>(PassWith([](S& s) {
        // The list says 2 while its array holds 4 elements: 7, 8 and two spare zeros. Count() has
        // to come from the size and Capacity() from the array.
        IntList(s, 2);
        s.u8(15).i32(4).i32(4).u8(8).i32(7).i32(8).i32(0).i32(0);
    }));
    ASSERT_TRUE(pass) << pass.error;
    EXPECT_EQ(pass.value->passFreeClaimList->Count(), 2);
    EXPECT_EQ(pass.value->passFreeClaimList->Capacity(), 4);
    EXPECT_EQ((*pass.value->passFreeClaimList)[1], 8);
}

TEST(NrbfHostile, ReadsValidStreamsOtherWritersMayProduce) {
    // Members in another order, the library record late, a forward and a backward reference, a
    // reference to a string defined before, null runs, and spare capacity.
    S s;
    s.Header();
    s.u8(6).i32(10).str("Ann");  // a string before everything else
    s.Lib(7);
    // Written out by hand because Class() would give library 2 for the "next" member, and this
    // stream defines its library as 7.
    s.u8(5).i32(1).str("Node").i32(2).str("next").str("value").u8(4).u8(0).str("Node").i32(7).u8(8).i32(7);
    s.u8(9).i32(5).i32(1);                // next -> 5 (forward), value 1
    s.u8(1).i32(5).i32(1).u8(10).i32(2);  // node 5: ClassWithId, next null, value 2
    s.End();
    auto node = Read<Node>(s.b);
    ASSERT_TRUE(node) << node.error;
    EXPECT_EQ(node.value->value, 1);
    ASSERT_TRUE(node.value->next);
    EXPECT_EQ(node.value->next->value, 2);

    auto pass = Read<Pass>(PassWith([](S& s) {
        // The same kind of int array as above, but in the general array record (7) instead of the
        // primitive one (15). One element is in use and five are spare, so the capacity is 6.
        IntList(s, 1);
        s.u8(7).i32(4).u8(0).i32(1).i32(6).u8(0).u8(8).i32(42).i32(0).i32(0).i32(0).i32(0).i32(
            0);  // BinaryArray
    }));
    ASSERT_TRUE(pass) << pass.error;
    EXPECT_EQ(pass.value->passFreeClaimList->Capacity(), 6);
    EXPECT_EQ((*pass.value->passFreeClaimList)[0], 42);
}

TEST(NrbfHostile, RefusesEachKindOfBadStream) {
    // Keeps the frame valid and leaves the member list and the values to the case. The values must
    // match the altered types, or the reader would lose its place and report something else.
    auto slotWith = [](const std::vector<Member>& members, const std::function<void(S&)>& values) {
        S s;
        s.Header().Lib();
        Class(s, 1, "Slot", members);
        values(s);
        return s.End().b;
    };
    // With meta 0 it writes the full Node description; otherwise a short record that reuses the
    // description of object `meta`. Either way the caller still owes the value and "next".
    auto node = [](S& s, int id, int meta) -> S& {
        if (meta) return s.u8(1).i32(id).i32(meta);
        return Class(s, id, "Node", kNodeMembers);
    };
    std::vector<Member> renamed = kSlotMembers;
    renamed[0].name = "numb";
    std::vector<Member> retyped = kSlotMembers;
    // Int64 in place of Int32; the case using it writes num with i64 so that the bytes still fit
    // the declared type.
    retyped[0].primitive = 9;
    std::vector<Member> twice = kSlotMembers;
    // The second entry gets the name and also the Int32 type of the first, which leaves the
    // repeated name as its one fault.
    twice[1].name = "num";
    twice[1].primitive = 8;

    // `error` is filled by running the read as the table is built; `expected` is a phrase to look
    // for, so the rest of the message may be reworded freely.
    struct Bad {
        const char* what;
        std::string error;
        const char* expected;
    };
    const std::vector<Bad> cases = {
        {"empty file", ReadError<Slot>({}), "stream header is missing"},
        {"not a stream", ReadError<Slot>({'P', 'K', 3, 4}), "stream header is missing"},
        {"other format version", ReadError<Slot>(S{}.Header(1, 2).End().b), "unsupported format version 2.0"},
        {"unknown record type", ReadError<Slot>(S{}.Header().u8(0x63).b), "unknown record type 99"},
        {"record without member types", ReadError<Slot>(S{}.Header().u8(3).b), "without member types"},
        {"remoting call", ReadError<Slot>(S{}.Header().u8(21).b), "unexpected MethodCall"},
        {"unknown class", ReadError<Slot>([] {
             S s;
             s.Header().Lib();
             Class(s, 1, "Nope", kSlotMembers);
             return s.End().b;
         }()),
         "unknown class 'Nope'"},
        {"member count",
         ReadError<Slot>(slotWith({kSlotMembers.begin(), kSlotMembers.end() - 1}, [](S& s) { s.i32(1); })),
         "has 4 members, expected 5"},
        {"member name", ReadError<Slot>(slotWith(renamed, [](S& s) { SlotValues(s); })),
         "has no member 'numb'"},
        {"member type", ReadError<Slot>(slotWith(retyped, [](S& s) { s.i64(3).u8(0).u8(0).i64(0).i32(4); })),
         "member 'num' of class 'Slot' is primitive 9, expected primitive 8"},
        {"member written twice",
         ReadError<Slot>(slotWith(twice, [](S& s) { s.i32(3).i32(3).u8(0).i64(0).i32(4); })),
         "written twice"},
        {"Boolean not 0 or 1", ReadError<Slot>(slotWith(kSlotMembers, [](S& s) { SlotValues(s, 2); })),
         "neither 0 nor 1"},
        {"DateTime out of range",
         ReadError<Slot>(slotWith(kSlotMembers, [](S& s) { SlotValues(s, 0, (int64_t{1} << 62) - 1); })),
         "past the year 9999"},
        {"undefined library", ReadError<Slot>([] {
             S s;
             s.Header();
             Class(s, 1, "Slot", kSlotMembers);
             return SlotValues(s).End().b;
         }()),
         "library 2 is not defined"},
        {"other library", ReadError<Slot>([] {
             S s;
             s.Header().Lib(2, "Other, Version=1.0.0.0");
             Class(s, 1, "Slot", kSlotMembers);
             return SlotValues(s).End().b;
         }()),
         "wrong library"},
        {"game class as system class", ReadError<Slot>([] {
             S s;
             s.Header();
             Class(s, 1, "Slot", kSlotMembers, 0);
             return SlotValues(s).End().b;
         }()),
         "written as a system class"},
        {"library defined twice", ReadError<Slot>(S{}.Header().Lib().Lib().b), "library 2 is defined twice"},
        {"trailing bytes", ReadError<Slot>(S{}.Raw(GoodSlot()).u8(0).b), "1 bytes after the end record"},
        {"no end record", ReadError<Slot>([] {
             // The end record is a single byte, so dropping the last byte removes exactly that
             // record.
             Bytes b = GoodSlot();
             b.pop_back();
             return b;
         }()),
         "ends before its end record"},
        {"root not in file", ReadError<Slot>([] {
             S s;
             s.Header(5).Lib();
             Class(s, 1, "Slot", kSlotMembers);
             return SlotValues(s).End().b;
         }()),
         "root object 5 is not in the file"},
        {"root of another class", ReadError<Pass>(GoodSlot()), "unknown class 'Slot'"},
        {"reference to a missing id", ReadError<Node>([] {
             S s;
             s.Header().Lib();
             Class(s, 1, "Node", kNodeMembers);
             return s.i32(1).u8(9).i32(99).End().b;
         }()),
         "reference to object 99, which is not in the file"},
        {"id defined twice", ReadError<Node>([] {
             S s;
             s.Header().Lib();
             Class(s, 1, "Node", kNodeMembers);
             // The reference makes id 3 an object that is really wanted; the two strings after it
             // then both claim that id.
             s.i32(1).u8(9).i32(3);
             s.u8(6).i32(3).str("a").u8(6).i32(3).str("b");
             return s.End().b;
         }()),
         "object 3 is defined twice"},
        {"id 0", ReadError<Slot>(S{}.Header().u8(6).i32(0).str("a").b), "an object with id 0"},
        {"metadata not defined", ReadError<Node>(S{}.Header().u8(1).i32(1).i32(8).b),
         "class metadata 8, which is not defined"},
        {"string past the end", ReadError<Slot>(S{}.Header().u8(6).i32(3).u8(100).u8('a').b),
         "a string of 100 bytes"},
        {"string length too large",
         ReadError<Slot>(S{}.Header().u8(6).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).b),
         "string length that is too large"},
        {"invalid UTF-8", ReadError<Slot>(S{}.Header().u8(6).i32(3).u8(2).u8(0xC3).u8(0x28).b),
         "not valid UTF-8"},
        {"a cycle", ReadError<Node>([&] {
             S s;
             s.Header().Lib();
             // Object 1 points at 3, and 3 points back at 1. Both ids exist, so no reference is
             // dangling and the loop itself is what must be noticed.
             node(s, 1, 0).i32(1).u8(9).i32(3);
             node(s, 3, 1).i32(2).u8(9).i32(1);
             return s.End().b;
         }()),
         "refers back to itself (a cycle)"},
        {"an object used as the wrong record", ReadError<PlayerSave>([] {
             S s;
             s.Header().Lib();
             Class(s, 1, "PlayerSave",
                   {{"walletData", 4, 0, "Purse"},
                    {"singleData", 4, 0, "Ledger"},
                    {"gameProgress", 4, 0, "Progress"},
                    {"bookData", 4, 0, "EventBook"},
                    {"passData", 4, 0, "Pass"}});
             // walletData refers to object 3 and the other four members are null. Object 3 is a
             // well-formed Slot, a class that the save does use, but in a place declared as Purse.
             s.u8(9).i32(3).u8(10).u8(10).u8(10).u8(10);
             Class(s, 3, "Slot", kSlotMembers);
             return SlotValues(s).End().b;
         }()),
         "object 3 ('Slot') where 'Purse' is expected"},
        {"negative array length", ReadError<Pass>(PassWith([](S& s) {
             IntList(s, 0);
             s.u8(15).i32(4).i32(-1).u8(8);
         })),
         "negative array length"},
        {"array past the end", ReadError<Pass>(PassWith([](S& s) {
             IntList(s, 0);
             // A million Int32 values need 4,000,000 bytes, yet just the end record follows, so
             // the length can be refused by comparing it with what is left.
             s.u8(15).i32(4).i32(1000000).u8(8);
         })),
         "longer than the rest of the file"},
        {"list larger than its array", ReadError<Pass>(PassWith([](S& s) {
             IntList(s, 5);
             s.u8(15).i32(4).i32(4).u8(8).i32(1).i32(2).i32(3).i32(4);
         })),
         "has size 5 but room for 4"},
        {"negative list size", ReadError<Pass>(PassWith([](S& s) {
             IntList(s, -1);
             s.u8(15).i32(4).i32(0).u8(8);
         })),
         "has size -1"},
        {"array of the wrong type", ReadError<Pass>(PassWith([](S& s) {
             IntList(s, 0);
             // The array is empty, so no element can betray the mismatch: the declared element
             // type has to be compared even when the length is 0.
             s.u8(15).i32(4).i32(0).u8(9);
         })),
         "where an array of primitive 8 is expected"},
        {"items that are a string", ReadError<Pass>(PassWith([](S& s) {
             IntList(s, 0);
             s.u8(6).i32(4).str("x");
         })),
         "(a string) where an array"},
        {"multi-dimensional array", ReadError<Pass>(PassWith([](S& s) {
             IntList(s, 0);
             // Array shape 2 with rank 2 and lengths 1 by 1, followed by its single Int32. The
             // record is complete, so the refusal is about the shape and not about the data.
             s.u8(7).i32(4).u8(2).i32(2).i32(1).i32(1).u8(0).u8(8).i32(0);
         })),
         "only single-dimensional arrays"},
        {"null run past the array", ReadError<Misc>(S{}.Header().u8(17).i32(1).i32(3).u8(13).u8(4).b),
         "a run of 4 nulls that does not fit"},
        {"empty null run", ReadError<Misc>(S{}.Header().u8(17).i32(1).i32(3).u8(13).u8(0).b),
         "a run of 0 nulls"},
        {"huge list of nulls", ReadError<Bag>([] {
             // A list of 2^31-1 nulls costs a few bytes in the file; building it must not be tried.
             S s;
             s.Header().Lib();
             BagHeader(s);
             s.u8(9).i32(3).u8(10);
             Class(s, 3, kNodeList, {{"_items", 4, 0, "Node[]"}, {"_size", 0, 8}, {"_version", 0, 8}}, 0);
             s.u8(9).i32(4).i32(0x7FFFFFFF).i32(0);
             // The array length, the list size and the run of nulls all say 0x7FFFFFFF, so they
             // agree with each other and the run fits its array. The refusal has to come from
             // comparing the total with the size of the file.
             s.u8(7).i32(4).u8(0).i32(1).i32(0x7FFFFFFF).u8(4).str("Node").i32(2).u8(14).i32(0x7FFFFFFF);
             return s.End().b;
         }()),
         "holds more than its size allows"},
        {"dictionary key twice", ReadError<Bag>(BagWithPairs(3, "a", "a")), "has a key twice"},
        {"dictionary pairs without hash size", ReadError<Bag>(BagWithPairs(0, "a", "b")),
         "has pairs but no hash size"},
        {"root of another record", ReadError<Bag>([&] {
             S s;
             s.Header().Lib();
             // Node is known here because Bag holds a list of them, so this gets past the unknown
             // class check, unlike the Slot read as a Pass above.
             node(s, 1, 0).i32(1).u8(10);
             return s.End().b;
         }()),
         "object 1 ('Node') where 'Bag' is expected"},
        {"nested too deep", ReadError<Node>([&] {
             S s;
             s.Header().Lib();
             node(s, 1, 0).i32(0);
             for (int i = 2; i < 80; ++i) node(s, i, 1).i32(i);  // each next written in place
             // The loop leaves every "next" open, and this one null closes the innermost. That
             // makes 79 nodes inside each other, past the limit of 64.
             s.u8(10);
             return s.End().b;
         }()),
         "nested deeper than 64"},
        {"chain too long", ReadError<Node>([&] {
             S s;
             s.Header().Lib();
             node(s, 1, 0).i32(0).u8(9).i32(2);
             // Here each node is a separate record that refers to the following id, so the records
             // themselves do not nest. The depth of 80 shows up when the references are followed,
             // and the same limit must hold there.
             for (int i = 2; i < 80; ++i) node(s, i, 1).i32(i).u8(9).i32(i + 1);
             node(s, 80, 1).i32(80).u8(10);
             return s.End().b;
         }()),
         "nested deeper than 64"},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.what << ": " << c.error;
}

// A valid file and a check: refused with a message, or read soundly (what was read writes and
// reads back to the same values).
struct Sample {
    std::string name;
    Bytes bytes;
    std::function<std::string(const Bytes&)> check;  // "" refused, "read" read soundly, else the fault
};
// Hides the root type R inside the check function, which lets samples with different roots sit in
// one vector.
template <class R>
Sample MakeSample(std::string name, const std::shared_ptr<R>& graph) {
    return {std::move(name), Write(*graph), [](const Bytes& b) -> std::string {
                auto r = Read<R>(b);
                if (!r) return r.error.empty() ? "refused without a message" : "";
                const std::string print = Printer::Print(*r.value);
                // The second read is compared with the first, not with the original graph: a
                // mutation may well change a number and still leave a sound file. What must hold
                // is that the values read survive another write and read.
                auto again = Read<R>(Write(*r.value));
                if (!again) return "what was read does not read back: " + again.error;
                if (Printer::Print(*again.value) != print) return "what was read reads back differently";
                return "read";
            }};
}
const std::vector<Sample>& Samples() {
    // Built on the first call and then shared by both tests, which copy the bytes before changing
    // them.
    static const std::vector<Sample> samples = {
        MakeSample("first_run", FirstRunSave()), MakeSample("full", FullSave()),
        MakeSample("decor", DecorCase()), MakeSample("misc", MiscCase())};
    return samples;
}

TEST(NrbfHostile, EveryTruncationIsRefused) {
    for (const auto& sample : Samples()) {
        // The whole file must read first; otherwise refusing its shortened copies would prove
        // nothing.
        ASSERT_EQ(sample.check(sample.bytes), "read") << sample.name;
        // Every byte of the save-shaped files; the large misc file (mostly a long list) in steps,
        // and every byte of its last stretch.
        const size_t size = sample.bytes.size();
        const size_t step = size > 8000 ? 7 : 1;
        // For 10,000 bytes n moves by 7 up to 9,744 and then by 1. It starts at 0, the empty file,
        // and stops before `size`, so at least one byte is always cut off.
        for (size_t n = 0; n < size; n += (n + 256 >= size ? 1 : step)) {
            const std::string outcome =
                sample.check(Bytes(sample.bytes.begin(), sample.bytes.begin() + static_cast<long>(n)));
            ASSERT_EQ(outcome, "") << sample.name << " cut at byte " << n;
        }
    }
}

TEST(NrbfHostile, RandomMutationsAreRefusedOrReadSoundly) {
    // The fixed seed makes a failure repeatable by sample name and mutation number. One generator
    // runs through all samples, so adding or reordering them changes the mutations of those that
    // come later.
    std::mt19937 rng(20240611);
    // Values at the borders of signed numbers and byte widths, likely to upset lengths, counts and
    // ids.
    const int32_t edges[] = {0, 1, -1, 0x7FFFFFFF, INT32_MIN, 255, 256, 0x10000, -2};
    int read = 0, refused = 0;
    for (const auto& sample : Samples()) {
        for (int i = 0; i < 1000; ++i) {
            Bytes b = sample.bytes;
            const int edits = 1 + static_cast<int>(rng() % 3);
            // An erase can empty a small buffer, and the modulo below would then divide by zero.
            for (int e = 0; e < edits && !b.empty(); ++e) {
                const size_t at = rng() % b.size();
                switch (rng() % 6) {
                    case 0:
                        b[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
                        break;
                    case 1:
                        b[at] = static_cast<uint8_t>(rng());
                        break;
                    case 2: {  // an edge value over four bytes
                        const auto v = static_cast<uint32_t>(edges[rng() % std::size(edges)]);
                        // Lowest byte first, as integers are stored in the stream; near the end
                        // just the bytes that fit are replaced, so the size stays the same.
                        for (size_t k = 0; k < 4 && at + k < b.size(); ++k)
                            b[at + k] = static_cast<uint8_t>(v >> (8 * k));
                        break;
                    }
                    case 3:
                        // Removes one to eight bytes, cut short at the end of the buffer, which
                        // shifts everything behind them.
                        b.erase(b.begin() + static_cast<long>(at),
                                b.begin() + static_cast<long>(std::min(b.size(), at + 1 + rng() % 8)));
                        break;
                    case 4:
                        b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
                        break;
                    default: {  // a copy of another stretch of the file
                        const size_t from = rng() % b.size(),
                                     len = std::min<size_t>(1 + rng() % 16, b.size() - from);
                        // The stretch is copied out first because a vector may not insert a range
                        // of its own elements: the insertion can move them while they are being
                        // read.
                        Bytes chunk(b.begin() + static_cast<long>(from),
                                    b.begin() + static_cast<long>(from + len));
                        b.insert(b.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
                    }
                }
            }
            const std::string outcome = sample.check(b);
            if (outcome == "read")
                ++read;
            else if (outcome.empty())
                ++refused;
            else
                ADD_FAILURE() << sample.name << " mutation " << i << ": " << outcome;
        }
    }
    // Both outcomes occur, so the mutations reach past the first check.
    EXPECT_GT(read, 20);
    // Out of 4,000 mutations, four samples with 1,000 each. The bounds are loose, and guard
    // against a check that accepts or refuses almost everything.
    EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace nrbf_test
