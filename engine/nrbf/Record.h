/*
 * Maps C++ member types to the save format at compile time. Each supported type has a TypeInfo
 * specialisation that gives its type description, registers the classes it needs, and writes and
 * reads a value. A record's Fields function is run with different visitors to collect its schema,
 * register its member types, write it or read it, so one member list drives all four and its order
 * is the contract between them. The writer W and the builder B are template parameters, so this
 * header names neither. Shared objects are not written in place: Write passes the writer a key, a
 * payload pointer and a function that writes the object when called.
 */
#pragma once
// How a C++ record describes itself to the save format, once, for both the writer and the reader.
//
//   struct Booster {
//       static constexpr std::string_view kNrbfClass = "Booster";
//       int32_t num = 0;
//       bool isUnLock = false;
//       engine::nrbf::DateTimeValue unlimitTime;
//       template <class Self, class V>
//       static void Fields(Self& self, V& v) {
//           v("num", self.num);
//           v("isUnLock", self.isUnLock);
//           v("unlimitTime", self.unlimitTime);
//       }
//   };
//
// Fields lists the members in file order under their file names. Member types map to the file as:
// int32_t/int64_t/bool/float/double/DateTimeValue (and the other fixed-size integers) as primitives,
// NString as a string that may be absent, std::shared_ptr<R> as a record that may be absent,
// std::shared_ptr<List<T>> and std::shared_ptr<Dictionary<K, V>> as the .NET generic collections,
// and an enum as the boxed enum class named by an ADL function NrbfEnumName(E) (e.g. "BookData+TaskType").
// A derived record lists its own members first and then calls the base's Fields.
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/FieldList.h"
#include "engine/nrbf/Dictionary.h"
#include "engine/nrbf/Format.h"
#include "engine/nrbf/List.h"

// The usual case in one line: members saved under their own names, in the order listed.
//   NRBF_FIELDS(num, isUnLock, unlimitTime)
#define NRBF_FIELDS(...)                                                  \
    template <class NrbfSelf, class NrbfVisitor>                          \
    static void Fields(NrbfSelf& nrbf_self_, NrbfVisitor& nrbf_v_) {      \
        __VA_OPT__(ENGINE_FIELDS_EXPAND(NRBF_FIELDS_HELPER(__VA_ARGS__))) \
    }
// Peels off one field and passes on the rest: NRBF_FIELDS(num, isUnLock) becomes nrbf_v_("num",
// nrbf_self_.num); followed by the same call for isUnLock. __VA_OPT__ drops the tail after the
// last field, which ends the repetition.
#define NRBF_FIELDS_HELPER(field, ...) \
    nrbf_v_(#field, nrbf_self_.field); \
    __VA_OPT__(NRBF_FIELDS_AGAIN ENGINE_FIELDS_PARENS(__VA_ARGS__))
// The preprocessor does not expand a macro inside its own expansion, so the helper cannot name
// itself. It leaves this name instead, and a later scan turns it back into a call of the helper.
#define NRBF_FIELDS_AGAIN() NRBF_FIELDS_HELPER

namespace engine::nrbf {

namespace detail {
// Serves only as a visitor type in the Record concept; it is never run.
struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};
// One address per C++ type, to tell objects of different types apart.
template <class T>
struct TypeToken {
    // Only the address matters. A static constexpr member is implicitly inline, so translation
    // units agree on it. Besides marking types in the reader, these addresses serve as writer keys
    // for objects that have no C++ instance, such as the shared comparer.
    static constexpr char id = 0;
};
}  // namespace detail

// Default construction is required because the schema and registration walks run Fields on an R{},
// and the reader starts from make_shared<R>().
template <class T>
concept Record = std::is_class_v<T> && std::is_default_constructible_v<T> &&
    requires(T& t, detail::FieldProbe& p) {
    { T::kNrbfClass } -> std::convertible_to<std::string_view>;
    // Checks that the call is well formed. With Fields declared void its body is not instantiated
    // here, so a member of an unsupported type passes the concept and fails later, where its
    // TypeInfo is needed.
    T::Fields(t, p);
};

// The name function is found by argument-dependent lookup, so it has to be declared in the enum's
// own namespace.
template <class E>
concept SavedEnum = std::is_enum_v<E> && requires(E e) {
    { NrbfEnumName(e) } -> std::convertible_to<std::string_view>;
};

// How values sit in the stream: in place as raw bytes, as a string record, as a reference to an
// object written later, or in place as a boxed value record.
enum class ValueKind { Primitive, String, Reference, Inline };

// The general template has no definition, so using a type without a specialisation stops the build
// instead of writing something unreadable. Spec describes a member of the type, ArraySpec a member
// that is an array of it, and ElementSpec the elements inside such an array.
template <class T>
struct TypeInfo;  // specialised below for every supported member type

namespace detail {

// Gives the "type, library" form that stands inside the brackets of a generic class name.
// GameQualified does the same for types of the game's library.
inline std::string CoreQualified(std::string_view name) {
    return std::string(name) + ", " + std::string(kCoreLibraryName);
}
inline std::string GameQualified(std::string_view name) {
    return std::string(name) + ", " + std::string(kLibraryName);
}

// Shared by the fixed-size types, which differ only in T and P. There is no null form, so Write
// and WriteElement do the same thing, and there is no class to register.
template <class T, PrimitiveType P>
struct PrimitiveInfo {
    static constexpr ValueKind kKind = ValueKind::Primitive;
    static constexpr PrimitiveType kPrimitive = P;
    static TypeSpec Spec() { return {BinaryType::Primitive, P, {}, false}; }
    static TypeSpec ArraySpec() { return {BinaryType::PrimitiveArray, P, {}, false}; }
    static TypeSpec ElementSpec() { return Spec(); }
    static void Register(Registry&) {}

    // Raw little-endian bytes, as the file holds them.
    static uint64_t ToBits(const T& v) {
        if constexpr (std::is_same_v<T, DateTimeValue>) {
            return v.Raw();
        } else if constexpr (std::is_same_v<T, bool>) {
            return v ? 1 : 0;
        } else {
            // Starting from zero leaves the bytes beyond sizeof(T) clear: int16_t -2 becomes
            // 0xFFFE and is not sign-extended to 64 bits.
            uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof(T));
            return bits;
        }
    }
    static T FromBits(uint64_t bits) {
        if constexpr (std::is_same_v<T, DateTimeValue>) {
            return DateTimeValue::FromRaw(bits);
        } else if constexpr (std::is_same_v<T, bool>) {
            // Any non-zero bits read as true, while ToBits writes exactly 1, so such a value comes
            // back out normalised.
            return bits != 0;
        } else {
            // Takes only the low sizeof(T) bytes, the reverse of the copy in ToBits.
            T v;
            std::memcpy(&v, &bits, sizeof(T));
            return v;
        }
    }
    template <class W>
    static void Write(W& w, const T& v) {
        w.Primitive(P, ToBits(v));
    }
    template <class W>
    static void WriteElement(W& w, const T& v) {
        w.Primitive(P, ToBits(v));
    }
    template <class B>
    static void Read(B& b, const typename B::Value& v, T& out) {
        out = FromBits(b.PrimitiveBits(v, P));
    }
};

}  // namespace detail

// The memcpy calls in ToBits and FromBits depend on this: on a big-endian machine a 4-byte value
// would land in the upper half of the 64 bits.
static_assert(std::endian::native == std::endian::little, "the save format is little-endian");

// The specialisations from here to DateTimeValue add only the .NET type name. That name is not
// written for a plain member; it goes into the names of generic classes, as in a list of int32_t.
template <>
struct TypeInfo<bool> : detail::PrimitiveInfo<bool, PrimitiveType::Boolean> {
    static std::string Qualified() { return detail::CoreQualified("System.Boolean"); }
};
template <>
struct TypeInfo<uint8_t> : detail::PrimitiveInfo<uint8_t, PrimitiveType::Byte> {
    static std::string Qualified() { return detail::CoreQualified("System.Byte"); }
};
template <>
struct TypeInfo<int8_t> : detail::PrimitiveInfo<int8_t, PrimitiveType::SByte> {
    static std::string Qualified() { return detail::CoreQualified("System.SByte"); }
};
template <>
struct TypeInfo<int16_t> : detail::PrimitiveInfo<int16_t, PrimitiveType::Int16> {
    static std::string Qualified() { return detail::CoreQualified("System.Int16"); }
};
template <>
struct TypeInfo<uint16_t> : detail::PrimitiveInfo<uint16_t, PrimitiveType::UInt16> {
    static std::string Qualified() { return detail::CoreQualified("System.UInt16"); }
};
template <>
struct TypeInfo<int32_t> : detail::PrimitiveInfo<int32_t, PrimitiveType::Int32> {
    static std::string Qualified() { return detail::CoreQualified("System.Int32"); }
};
template <>
struct TypeInfo<uint32_t> : detail::PrimitiveInfo<uint32_t, PrimitiveType::UInt32> {
    static std::string Qualified() { return detail::CoreQualified("System.UInt32"); }
};
template <>
struct TypeInfo<int64_t> : detail::PrimitiveInfo<int64_t, PrimitiveType::Int64> {
    static std::string Qualified() { return detail::CoreQualified("System.Int64"); }
};
template <>
struct TypeInfo<uint64_t> : detail::PrimitiveInfo<uint64_t, PrimitiveType::UInt64> {
    static std::string Qualified() { return detail::CoreQualified("System.UInt64"); }
};
template <>
struct TypeInfo<float> : detail::PrimitiveInfo<float, PrimitiveType::Single> {
    static std::string Qualified() { return detail::CoreQualified("System.Single"); }
};
template <>
struct TypeInfo<double> : detail::PrimitiveInfo<double, PrimitiveType::Double> {
    static std::string Qualified() { return detail::CoreQualified("System.Double"); }
};
template <>
struct TypeInfo<DateTimeValue> : detail::PrimitiveInfo<DateTimeValue, PrimitiveType::DateTime> {
    static std::string Qualified() { return detail::CoreQualified("System.DateTime"); }
};

// A string member that may be absent.
template <>
struct TypeInfo<NString> {
    static constexpr ValueKind kKind = ValueKind::String;
    static TypeSpec Spec() { return {BinaryType::String, PrimitiveType::None, {}, false}; }
    static TypeSpec ArraySpec() { return {BinaryType::StringArray, PrimitiveType::None, {}, false}; }
    static TypeSpec ElementSpec() { return Spec(); }
    static std::string Qualified() { return detail::CoreQualified("System.String"); }
    static void Register(Registry&) {}
    template <class W>
    static void Write(W& w, const NString& v) {
        if (v)
            w.String(*v);
        else
            w.Null();
    }
    // A null inside an array goes through ArrayNulls and not Null, because array nulls can be
    // stored as runs. The other nullable types make the same distinction.
    template <class W>
    static void WriteElement(W& w, const NString& v) {
        if (v)
            w.String(*v);
        else
            w.ArrayNulls(1);
    }
    template <class B>
    static void Read(B& b, const typename B::Value& v, NString& out) {
        out = b.StringValue(v, true);
    }
};

// A string that is never absent (dictionary keys).
template <>
struct TypeInfo<std::string> : TypeInfo<NString> {
    // Only writing and reading are replaced; the inherited Spec and Qualified make the file
    // describe both C++ types as System.String.
    template <class W>
    static void Write(W& w, const std::string& v) {
        w.String(v);
    }
    template <class W>
    static void WriteElement(W& w, const std::string& v) {
        w.String(v);
    }
    template <class B>
    static void Read(B& b, const typename B::Value& v, std::string& out) {
        // The dereference is sound because StringValue with nullable false throws on a null
        // instead of returning an empty optional.
        out = *b.StringValue(v, false);
    }
};

namespace detail {

// Collects a record's member names and types.
struct SchemaCollector {
    std::vector<MemberSchema>* members;
    template <class F>
    void operator()(std::string_view name, F&) {
        // Spec only names the member's type and does not open it up, so a record that holds a list
        // of its own type does not send this into endless recursion.
        members->push_back({std::string(name), TypeInfo<F>::Spec()});
    }
};
struct RegisterVisitor {
    Registry* registry;
    template <class F>
    void operator()(std::string_view, F&) {
        // Unlike the collector, this does descend into member types; the Add checks in the
        // Register functions bring it to an end.
        TypeInfo<F>::Register(*registry);
    }
};

// The class record a writer emits for one kind of object, built once per type.
struct ClassLayout {
    std::string name;
    bool gameLibrary = false;
    bool needsLibrary = false;  // the class or a member type lives in the game library
    std::vector<MemberSchema> members;
};
inline ClassLayout MakeLayout(std::string name, bool gameLibrary, std::vector<MemberSchema> members) {
    ClassLayout layout{std::move(name), gameLibrary, gameLibrary, std::move(members)};
    // A list of records is a core-library class, yet its _items member is a game-library array, so
    // it needs the library. A dictionary of records does not: its own members are all core types,
    // and the game type first appears as a member in the pair layout.
    for (const auto& m : layout.members)
        if (m.type.gameLibrary) layout.needsLibrary = true;
    return layout;
}

template <Record R>
const std::vector<MemberSchema>& RecordMembers() {
    static const std::vector<MemberSchema> members = [] {
        std::vector<MemberSchema> out;
        // The schema comes from one default-constructed R and is then kept for good. Fields must
        // therefore list the same members in the same order whatever their values; a member listed
        // only under some condition would put written records out of step with their layout.
        R probe{};
        SchemaCollector c{&out};
        R::Fields(probe, c);
        return out;
    }();
    return members;
}
template <Record R>
const ClassLayout& RecordLayout() {
    static const ClassLayout layout = MakeLayout(std::string(R::kNrbfClass), true, RecordMembers<R>());
    return layout;
}

template <class W>
struct FieldWriter {
    W& w;
    // Fields runs on a const record here. Taking const F& makes F the plain member type, so the
    // TypeInfo lookup does not ask for a const version that does not exist.
    template <class F>
    void operator()(std::string_view, const F& f) {
        TypeInfo<F>::Write(w, f);
    }
};

// Writes the record object itself, after the object that first referred to it.
template <Record R, class W>
void WriteRecordObject(W& w, const void* payload, int32_t id) {
    // Payload is the pointer given to Reference with its type removed, and this function is the
    // matching way back to R. The pointer does not own the record, so the record must still be
    // alive when the writer makes the call.
    const R& r = *static_cast<const R*>(payload);
    w.BeginClass(id, RecordLayout<R>());
    FieldWriter<W> visitor{w};
    R::Fields(r, visitor);
}

}  // namespace detail

// A record that may be absent; written once however often it is referenced.
template <Record R>
struct TypeInfo<std::shared_ptr<R>> {
    static constexpr ValueKind kKind = ValueKind::Reference;
    static std::string Name() { return std::string(R::kNrbfClass); }
    static TypeSpec Spec() { return {BinaryType::Class, PrimitiveType::None, Name(), true}; }
    static TypeSpec ArraySpec() { return {BinaryType::Class, PrimitiveType::None, Name() + "[]", true}; }
    static TypeSpec ElementSpec() { return Spec(); }
    static std::string Qualified() { return detail::GameQualified(Name()); }
    static void Register(Registry& registry) {
        // Add comes before the members are visited, and a false result ends the walk. For a record
        // A with a ListPtr<A>, the order is A, the list, then A again, where the walk stops;
        // visiting first would never end.
        if (!registry.Add({Name(), ClassSchema::Kind::Record, true, detail::RecordMembers<R>(), false}))
            return;
        R probe{};
        detail::RegisterVisitor visitor{&registry};
        R::Fields(probe, visitor);
    }
    template <class W>
    static void Write(W& w, const std::shared_ptr<R>& v) {
        if (v)
            w.Reference(v.get(), v.get(), &detail::WriteRecordObject<R, W>);
        else
            w.Null();
    }
    template <class W>
    static void WriteElement(W& w, const std::shared_ptr<R>& v) {
        if (v)
            w.Reference(v.get(), v.get(), &detail::WriteRecordObject<R, W>);
        else
            w.ArrayNulls(1);
    }
    template <class B>
    static void Read(B& b, const typename B::Value& v, std::shared_ptr<R>& out) {
        out = b.template BuildRecord<R>(v);
    }
};

// An enum, boxed in place as its own class with one Int32 member `value__`.
template <SavedEnum E>
struct TypeInfo<E> {
    static constexpr ValueKind kKind = ValueKind::Inline;
    // E{} is there only to select the overload, so NrbfEnumName must return the same name whatever
    // value it is given.
    static std::string Name() { return std::string(NrbfEnumName(E{})); }
    static TypeSpec Spec() { return {BinaryType::Class, PrimitiveType::None, Name(), true}; }
    static TypeSpec ArraySpec() { return {BinaryType::Class, PrimitiveType::None, Name() + "[]", true}; }
    static TypeSpec ElementSpec() { return Spec(); }
    static std::string Qualified() { return detail::GameQualified(Name()); }
    static std::vector<MemberSchema> Members() {
        return {{"value__", {BinaryType::Primitive, PrimitiveType::Int32, {}, false}}};
    }
    static const detail::ClassLayout& Layout() {
        static const detail::ClassLayout layout = detail::MakeLayout(Name(), true, Members());
        return layout;
    }
    static void Register(Registry& registry) {
        registry.Add({Name(), ClassSchema::Kind::Enum, true, Members(), false});
    }
    template <class W>
    static void Write(W& w, const E& v) {
        w.BeginClass(w.InlineId(), Layout());
        // Going through int32_t and then uint32_t keeps the upper half zero, as ToBits does: -1
        // becomes 0xFFFFFFFF and not sixteen F digits.
        w.Primitive(PrimitiveType::Int32, static_cast<uint32_t>(static_cast<int32_t>(v)));
    }
    template <class W>
    static void WriteElement(W& w, const E& v) {
        Write(w, v);
    }
    template <class B>
    static void Read(B& b, const typename B::Value& v, E& out) {
        // The number is not compared with E's enumerators, so code that switches on the result
        // should expect others too.
        out = static_cast<E>(b.EnumValue(v, Name()));
    }
};

namespace detail {

template <class T>
const std::string& ListName() {
    // For int32_t the brackets hold System.Int32, a comma and the core library name; nested lists
    // repeat the scheme inside. The reader compares class names as whole strings, so every
    // character counts. A record contributes only its own class name, which keeps names finite for
    // types that contain themselves.
    static const std::string name = "System.Collections.Generic.List`1[[" + TypeInfo<T>::Qualified() + "]]";
    return name;
}
template <class T>
const ClassLayout& ListLayout() {
    // BuildList fetches these members by position, so their order here must match the indexes used
    // there.
    static const ClassLayout layout = MakeLayout(ListName<T>(), false,
                                                 {{"_items", TypeInfo<T>::ArraySpec()},
                                                  {"_size", TypeInfo<int32_t>::Spec()},
                                                  {"_version", TypeInfo<int32_t>::Spec()}});
    return layout;
}

// The backing array of a list: its length is the capacity. Spare slots are zero, null, or (for enums)
// boxed zeros, as .NET leaves them.
template <class T, class W>
void WriteItemsArray(W& w, const void* payload, int32_t id) {
    const List<T>& list = *static_cast<const List<T>*>(payload);
    // With three items and capacity 4, an int32_t list writes its three values and a 0, a record
    // list three references and one null, and an enum list three boxed values and a boxed zero.
    // The slots written must add up to the capacity announced at the start of the array.
    const int32_t capacity = list.Capacity();
    if constexpr (TypeInfo<T>::kKind == ValueKind::Primitive) {
        w.BeginPrimitiveArray(id, capacity, TypeInfo<T>::kPrimitive);
        for (const T& v : list) TypeInfo<T>::WriteElement(w, v);
        for (int32_t i = list.Count(); i < capacity; ++i) TypeInfo<T>::WriteElement(w, T{});
    } else {
        // String arrays have a record type of their own in the format, without an element type
        // description.
        if constexpr (TypeInfo<T>::kKind == ValueKind::String)
            w.BeginStringArray(id, capacity);
        else
            w.BeginArray(id, capacity, TypeInfo<T>::ElementSpec());
        for (const T& v : list) TypeInfo<T>::WriteElement(w, v);
        if constexpr (TypeInfo<T>::kKind == ValueKind::Inline) {
            for (int32_t i = list.Count(); i < capacity; ++i) TypeInfo<T>::WriteElement(w, T{});
        } else {
            // This can be a request for zero nulls, when the list is exactly full.
            w.ArrayNulls(capacity - list.Count());
        }
        // Nulls may be held back to form one run, so they are flushed before anything else follows
        // the array.
        w.FlushNulls();
    }
}

template <class T, class W>
void WriteListObject(W& w, const void* payload, int32_t id) {
    const List<T>& list = *static_cast<const List<T>*>(payload);
    w.BeginClass(id, ListLayout<T>());
    // Lists without capacity share .NET's one empty array of their element type.
    const void* items = list.Capacity() == 0
                            ? static_cast<const void*>(&TypeToken<List<T>>::id)
                            : static_cast<const void*>(reinterpret_cast<const char*>(&list) + 1);
    // The array lives inside the List and has no identity of its own, so its key is the address
    // one byte past the start of the list. That differs from the list's own key and is never
    // dereferenced; the payload remains the list itself.
    w.Reference(items, payload, &WriteItemsArray<T, W>);
    // The calls after BeginClass must follow the layout order: items, size, version.
    w.Primitive(PrimitiveType::Int32, static_cast<uint32_t>(list.Count()));
    w.Primitive(PrimitiveType::Int32, static_cast<uint32_t>(list.Version()));
}

}  // namespace detail

template <class T>
struct TypeInfo<std::shared_ptr<List<T>>> {
    static constexpr ValueKind kKind = ValueKind::Reference;
    static std::string Name() { return detail::ListName<T>(); }
    // The game-library flag is false even for a list of records, since List itself is a core
    // class; the element's library appears only within the generic name.
    static TypeSpec Spec() { return {BinaryType::SystemClass, PrimitiveType::None, Name(), false}; }
    static TypeSpec ArraySpec() {
        return {BinaryType::SystemClass, PrimitiveType::None, Name() + "[]", false};
    }
    static TypeSpec ElementSpec() { return Spec(); }
    static std::string Qualified() { return detail::CoreQualified(Name()); }
    static void Register(Registry& registry) {
        // Added before the element type is visited, for the same reason as with records: the
        // elements may lead back to this list.
        if (!registry.Add({Name(), ClassSchema::Kind::List, false, detail::ListLayout<T>().members, false}))
            return;
        TypeInfo<T>::Register(registry);
    }
    template <class W>
    static void Write(W& w, const std::shared_ptr<List<T>>& v) {
        if (v)
            w.Reference(v.get(), v.get(), &detail::WriteListObject<T, W>);
        else
            w.Null();
    }
    template <class W>
    static void WriteElement(W& w, const std::shared_ptr<List<T>>& v) {
        if (v)
            w.Reference(v.get(), v.get(), &detail::WriteListObject<T, W>);
        else
            w.ArrayNulls(1);
    }
    template <class B>
    static void Read(B& b, const typename B::Value& v, std::shared_ptr<List<T>>& out) {
        out = b.template BuildList<T>(v);
    }
};

namespace detail {

template <class K>
const std::string& ComparerName() {
    // Depends on the key type alone, so dictionaries that differ only in V share this class.
    static const std::string name =
        "System.Collections.Generic.GenericEqualityComparer`1[[" + TypeInfo<K>::Qualified() + "]]";
    return name;
}
template <class K, class V>
const std::string& PairName() {
    static const std::string name = "System.Collections.Generic.KeyValuePair`2[[" + TypeInfo<K>::Qualified() +
                                    "],[" + TypeInfo<V>::Qualified() + "]]";
    return name;
}
template <class K, class V>
const std::string& DictionaryName() {
    static const std::string name = "System.Collections.Generic.Dictionary`2[[" + TypeInfo<K>::Qualified() +
                                    "],[" + TypeInfo<V>::Qualified() + "]]";
    return name;
}
template <class K, class V>
std::vector<MemberSchema> DictionaryMembers() {
    // The pairs member has to stay last: DictionaryLayout drops it with pop_back, and
    // BuildDictionary looks for it at position 3.
    return {
        {"Version", TypeInfo<int32_t>::Spec()},
        {"Comparer", {BinaryType::SystemClass, PrimitiveType::None, ComparerName<K>(), false}},
        {"HashSize", TypeInfo<int32_t>::Spec()},
        {"KeyValuePairs", {BinaryType::SystemClass, PrimitiveType::None, PairName<K, V>() + "[]", false}}};
}
// A dictionary that was never added to has no pairs member.
template <class K, class V>
const ClassLayout& DictionaryLayout(bool withPairs) {
    // Both layouts carry the same class name and differ only in the pairs member, so one
    // dictionary type can appear in a file in two shapes.
    static const ClassLayout full = MakeLayout(DictionaryName<K, V>(), false, DictionaryMembers<K, V>());
    static const ClassLayout bare = [] {
        auto members = DictionaryMembers<K, V>();
        members.pop_back();
        return MakeLayout(DictionaryName<K, V>(), false, std::move(members));
    }();
    return withPairs ? full : bare;
}
template <class K, class V>
std::vector<MemberSchema> PairMembers() {
    return {{"key", TypeInfo<K>::Spec()}, {"value", TypeInfo<V>::Spec()}};
}
template <class K, class V>
const ClassLayout& PairLayout() {
    static const ClassLayout layout = MakeLayout(PairName<K, V>(), false, PairMembers<K, V>());
    return layout;
}
template <class K>
const ClassLayout& ComparerLayout() {
    static const ClassLayout layout = MakeLayout(ComparerName<K>(), false, {});
    return layout;
}

template <class K, class W>
void WriteComparer(W& w, const void*, int32_t id) {
    w.BeginClass(id, ComparerLayout<K>());
}

template <class K, class V, class W>
void WritePairsArray(W& w, const void* payload, int32_t id) {
    const Dictionary<K, V>& d = *static_cast<const Dictionary<K, V>*>(payload);
    // Pairs are boxed one after another with no spare slots, so the length is the count and not
    // the hash size, and there are no nulls to flush.
    w.BeginArray(id, d.Count(), {BinaryType::SystemClass, PrimitiveType::None, PairName<K, V>(), false});
    d.ForEach([&](const K& key, const V& value) {
        w.BeginClass(w.InlineId(), PairLayout<K, V>());
        TypeInfo<K>::Write(w, key);
        TypeInfo<V>::Write(w, value);
    });
}

template <class K, class V, class W>
void WriteDictionaryObject(W& w, const void* payload, int32_t id) {
    const Dictionary<K, V>& d = *static_cast<const Dictionary<K, V>*>(payload);
    // The test is on the hash size, not the count: a dictionary with buckets but no entries writes
    // an empty pairs array, which the reader accepts, while hash size 0 leaves the member out.
    const bool withPairs = d.HashSize() != 0;
    w.BeginClass(id, DictionaryLayout<K, V>(withPairs));
    w.Primitive(PrimitiveType::Int32, static_cast<uint32_t>(d.Version()));
    // One comparer object serves every dictionary with this key type.
    const void* comparer = &TypeToken<Dictionary<K, int>>::id;
    // V is fixed to int here so that the key depends on K alone; the address merely identifies the
    // comparer and is not read.
    w.Reference(comparer, comparer, &WriteComparer<K, W>);
    w.Primitive(PrimitiveType::Int32, static_cast<uint32_t>(d.HashSize()));
    // Has to use the same condition as the layout chosen above, or the values written would not
    // match the members announced. The key is offset by one byte, as for list arrays, to differ
    // from the dictionary's own.
    if (withPairs) w.Reference(reinterpret_cast<const char*>(&d) + 1, payload, &WritePairsArray<K, V, W>);
}

}  // namespace detail

template <class K, class V>
struct TypeInfo<std::shared_ptr<Dictionary<K, V>>> {
    // These keys can be hashed with std::hash, which the reader's duplicate check needs, and none
    // of them can be null.
    static_assert(std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t> || std::is_same_v<K, std::string>,
                  "dictionary keys are Int32, Int64 or non-null strings");
    static constexpr ValueKind kKind = ValueKind::Reference;
    static std::string Name() { return detail::DictionaryName<K, V>(); }
    static TypeSpec Spec() { return {BinaryType::SystemClass, PrimitiveType::None, Name(), false}; }
    static TypeSpec ArraySpec() {
        return {BinaryType::SystemClass, PrimitiveType::None, Name() + "[]", false};
    }
    static TypeSpec ElementSpec() { return Spec(); }
    static std::string Qualified() { return detail::CoreQualified(Name()); }
    static void Register(Registry& registry) {
        if (!registry.Add(
                {Name(), ClassSchema::Kind::Dictionary, false, detail::DictionaryMembers<K, V>(), true}))
            return;
        // Comparers and pairs have no TypeInfo of their own, so the dictionary registers them. The
        // results are ignored because another dictionary with the same key type may already have
        // added the comparer.
        registry.Add({detail::ComparerName<K>(), ClassSchema::Kind::Comparer, false, {}, false});
        registry.Add(
            {detail::PairName<K, V>(), ClassSchema::Kind::Pair, false, detail::PairMembers<K, V>(), false});
        // Has to come after the Add above, since V may lead back to this same dictionary type.
        TypeInfo<K>::Register(registry);
        TypeInfo<V>::Register(registry);
    }
    template <class W>
    static void Write(W& w, const std::shared_ptr<Dictionary<K, V>>& v) {
        if (v)
            w.Reference(v.get(), v.get(), &detail::WriteDictionaryObject<K, V, W>);
        else
            w.Null();
    }
    template <class W>
    static void WriteElement(W& w, const std::shared_ptr<Dictionary<K, V>>& v) {
        if (v)
            w.Reference(v.get(), v.get(), &detail::WriteDictionaryObject<K, V, W>);
        else
            w.ArrayNulls(1);
    }
    template <class B>
    static void Read(B& b, const typename B::Value& v, std::shared_ptr<Dictionary<K, V>>& out) {
        out = b.template BuildDictionary<K, V>(v);
    }
};

// Every class the reader accepts under a root record type, built once.
template <Record R>
const Registry& RegistryFor() {
    static const Registry registry = [] {
        Registry r;
        // Starts from the root's pointer type, so only classes that can be reached through R's
        // members enter the registry. A record type that no member leads to has to be added as a
        // member somewhere before a file may contain it.
        TypeInfo<std::shared_ptr<R>>::Register(r);
        return r;
    }();
    return registry;
}

// Short aliases for record members.
template <class T>
using ListPtr = std::shared_ptr<List<T>>;
template <class K, class V>
using DictionaryPtr = std::shared_ptr<Dictionary<K, V>>;

}  // namespace engine::nrbf
