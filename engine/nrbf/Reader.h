/*
 * Turns the bytes of a save into typed C++ records in two stages. Parse first yields a flat Graph:
 * a vector of objects plus an index from object id to position. Builder then starts at the root id
 * and recurses: each Build method hands its members to TypeInfo<T>::Read, which calls back into
 * the Builder method for that member's type. What the recursion shares is one slot per graph
 * object, a memory budget and a depth counter. Checks report by throwing ReadError, which Read
 * turns into the error text of its result.
 */
#pragma once
// Reads a record graph from a save file, whoever wrote it, and refuses anything that does not match
// the record descriptions. Usage:
//
//   auto result = engine::nrbf::Read<SaveData>(bytes);
//   if (!result) engine::Log::Error(result.error);
//   else saveData = result.value;
//
// The stream is parsed and checked whole first (every length against the bytes left, ids, classes
// and member types against the descriptions), then the C++ records are built from it. A failure at
// any point gives an error and no partial result; nothing throws out of Read.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/nrbf/Record.h"

namespace engine::nrbf {

template <class T>
struct ReadResult {
    std::shared_ptr<T> value;  // null on failure
    std::string error;         // empty on success
    explicit operator bool() const { return value != nullptr; }
};

namespace detail {

// Counts open Enter guards, not just records: a list and a dictionary take a level each. A record
// holding a list of records is three levels deep while an inner record is being read.
inline constexpr int kMaxDepth = 64;

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void Fail(const std::string& message);

// What bits means depends on kind, so test kind before using it. A default Value{} is a null, and
// ForEachElement relies on that when it spells out null runs.
struct Value {
    enum class Kind : uint8_t { Null, NullRun, Primitive, Ref };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    uint64_t bits = 0;  // primitive bits, null-run length or referenced id
};

// A class record as the stream wrote it, matched to its description.
struct ClassInfo {
    const ClassSchema* schema = nullptr;
    std::vector<TypeSpec> types;  // written member types, in written order
    // For described members A, B, C written as C, A this holds {1, -1, 0}: A is at written index
    // 1, B was left out, C is at 0.
    std::vector<int> toWritten;   // per described member: index of its value, -1 when left out
};

struct Object {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, Array };
    Kind kind = Kind::Class;
    int32_t id = 0;
    const ClassInfo* info = nullptr;  // Class
    // Because runs stay short, an Array's values.size() can be less than its length: x, null,
    // null, null, y is three Values with length 5. Go through ForEachElement instead of indexing.
    std::vector<Value> values;        // Class: in written order; Array: elements, null runs kept short
    // Neither text nor data owns its bytes, so what they point into has to outlive the Object.
    std::string_view text;            // String
    TypeSpec element;                 // arrays
    int32_t length = 0;               // arrays
    const uint8_t* data = nullptr;    // PrimitiveArray: the raw values
};

struct Graph {
    std::vector<Object> objects;
    std::unordered_map<int32_t, uint32_t> index;  // object id -> position in objects
    // Growing a deque at its end leaves existing elements where they are, which pointers such as
    // Object::info need; a vector could move them.
    std::deque<ClassInfo> classes;
    int32_t rootId = 0;
};

// Parses and checks the whole stream against the registry; throws ReadError.
Graph Parse(std::span<const uint8_t> bytes, const Registry& registry);

std::string DescribeObject(const Object& o);

// Builds C++ records from a parsed graph: one object per id (identity kept), no cycles, bounded depth,
// and no more memory than a budget proportional to the file.
class Builder {
public:
    using Value = detail::Value;

    // Only a reference to the graph is kept, so the graph must outlive the Builder. The budget is
    // 16 bytes per input byte plus 1 MiB: a 1,000-byte file may charge 16,000 + 1,048,576 =
    // 1,064,576.
    Builder(const Graph& graph, size_t inputSize)
        : graph_(graph), slots_(graph.objects.size()), budget_(16 * inputSize + (size_t{1} << 20)) {}

    template <Record R>
    std::shared_ptr<R> Root() {
        // The id goes through uint32_t so that a negative one is not sign-extended into the 64-bit
        // field; IndexOf casts back to int32_t, so -1 travels as 4294967295 and returns as -1.
        return BuildRecord<R>(
            Value{Value::Kind::Ref, PrimitiveType::None, static_cast<uint32_t>(graph_.rootId)});
    }

    // The type must match exactly and nothing is widened: an Int16 where Int32 is expected fails
    // even if its value would fit.
    uint64_t PrimitiveBits(const Value& v, PrimitiveType type) {
        if (v.kind != Value::Kind::Primitive || v.primitive != type)
            Fail("a value of the wrong primitive type");
        return v.bits;
    }

    NString StringValue(const Value& v, bool nullable) {
        if (v.kind == Value::Kind::Null) {
            if (!nullable) Fail("a null string where a string is required");
            return std::nullopt;
        }
        const Object& o = graph_.objects[IndexOf(v)];
        if (o.kind != Object::Kind::String) Fail(DescribeObject(o) + " where a string is expected");
        // Strings skip the slots, so each reference makes its own copy and is charged again. A
        // 100-byte string referenced 50 times costs 5,000 of the budget.
        Charge(o.text.size());
        return std::string(o.text);
    }

    // The boxed enum is a class object with a single Int32 member. It does not pass through the
    // slots, and a null fails in Expect, since an enum has no absent state.
    int32_t EnumValue(const Value& v, const std::string& name) {
        const Object& o = Expect(v, ClassSchema::Kind::Enum, name);
        return static_cast<int32_t>(
            PrimitiveBits(o.values[static_cast<size_t>(o.info->toWritten[0])], PrimitiveType::Int32));
    }

    // Objects with identity follow one pattern here, in BuildList and in BuildDictionary: null
    // gives a null pointer, a finished slot gives the same pointer again, and otherwise the object
    // is checked, built and stored. Two references to one id therefore end up as one C++ object.
    template <Record R>
    std::shared_ptr<R> BuildRecord(const Value& v) {
        if (v.kind == Value::Kind::Null) return nullptr;
        const uint32_t at = IndexOf(v);
        if (auto cached = Cached<R>(at)) return cached;
        const Object& o = ExpectAt(at, ClassSchema::Kind::Record, R::kNrbfClass);
        // This has to follow the Cached lookup. Enter sets the slot to "being built", so entering
        // first would make a second, legitimate reference look like a cycle.
        Enter enter(*this, at);
        auto record = std::make_shared<R>();
        FieldReader reader{*this, o};
        R::Fields(*record, reader);
        // Storing only after the fields are read is what exposes cycles: a field that leads back
        // here still finds state 1.
        Store(at, record);
        return record;
    }

    // Member positions 0, 1 and 2 are _items, _size and _version, the order ListLayout declares.
    // The items array itself is not cached, so two lists that refer to one array each get their
    // own elements.
    template <class T>
    std::shared_ptr<List<T>> BuildList(const Value& v) {
        if (v.kind == Value::Kind::Null) return nullptr;
        const uint32_t at = IndexOf(v);
        if (auto cached = Cached<List<T>>(at)) return cached;
        const Object& o = ExpectAt(at, ClassSchema::Kind::List, detail::ListName<T>());
        Enter enter(*this, at);
        const Value& itemsValue = Member(o, 0);
        const auto size = static_cast<int32_t>(PrimitiveBits(Member(o, 1), PrimitiveType::Int32));
        const auto version = static_cast<int32_t>(PrimitiveBits(Member(o, 2), PrimitiveType::Int32));
        if (itemsValue.kind == Value::Kind::Null) Fail(DescribeObject(o) + " has no items array");
        const Object& items = graph_.objects[IndexOf(itemsValue)];
        CheckArray(items, TypeInfo<T>::ElementSpec());
        // The array length is the list's capacity and may exceed its size: size 3 in an array of 4
        // is fine, size 5 is refused.
        if (size < 0 || size > items.length)
            Fail(DescribeObject(o) + " has size " + std::to_string(size) + " but room for " +
                 std::to_string(items.length));
        // Charged before reserve, because a short null run can stand for a huge number of
        // elements. The budget refuses such a size before memory is asked for.
        Charge(static_cast<size_t>(size) * sizeof(T));
        std::vector<T> out;
        out.reserve(static_cast<size_t>(size));
        ForEachElement(items, size, [&](const Value& element) {
            // Reading into a local gives TypeInfo a real T&, which std::vector<bool> could not
            // supply from its own elements.
            T item{};
            TypeInfo<T>::Read(*this, element, item);
            out.push_back(std::move(item));
        });
        // The array length is passed on as the capacity, so that writing the list again can
        // produce an array of the same length.
        auto list = std::make_shared<List<T>>(List<T>::FromFile(std::move(out), items.length, version));
        Store(at, list);
        return list;
    }

    template <class K, class V>
    std::shared_ptr<Dictionary<K, V>> BuildDictionary(const Value& v) {
        if (v.kind == Value::Kind::Null) return nullptr;
        const uint32_t at = IndexOf(v);
        if (auto cached = Cached<Dictionary<K, V>>(at)) return cached;
        const Object& o = ExpectAt(at, ClassSchema::Kind::Dictionary, detail::DictionaryName<K, V>());
        Enter enter(*this, at);
        const auto version = static_cast<int32_t>(PrimitiveBits(Member(o, 0), PrimitiveType::Int32));
        // The comparer carries no data, so only its presence and class name are checked.
        Expect(Member(o, 1), ClassSchema::Kind::Comparer, detail::ComparerName<K>());
        const auto hashSize = static_cast<int32_t>(PrimitiveBits(Member(o, 2), PrimitiveType::Int32));
        if (hashSize < 0) Fail(DescribeObject(o) + " has a negative hash size");
        std::vector<std::pair<K, V>> pairs;
        // Looks at toWritten directly because Member would throw, while a missing pairs member is
        // legal here. Pairs and hash size must agree: both there, or no pairs member and a hash
        // size of 0.
        if (o.info->toWritten[3] < 0) {
            if (hashSize != 0) Fail(DescribeObject(o) + " has a hash size but no pairs");
        } else {
            const Value& pairsValue = Member(o, 3);
            if (pairsValue.kind == Value::Kind::Null) Fail(DescribeObject(o) + " has null pairs");
            if (hashSize == 0) Fail(DescribeObject(o) + " has pairs but no hash size");
            const Object& array = graph_.objects[IndexOf(pairsValue)];
            const std::string& pairName = detail::PairName<K, V>();
            CheckArray(array, {BinaryType::SystemClass, PrimitiveType::None, pairName, false});
            Charge(static_cast<size_t>(array.length) * sizeof(std::pair<K, V>));
            std::unordered_set<K> keys;
            ForEachElement(array, array.length, [&](const Value& element) {
                // A null element, alone or from a run, fails here, so each array slot must hold a
                // pair.
                const Object& pair = Expect(element, ClassSchema::Kind::Pair, pairName);
                std::pair<K, V> entry{};
                TypeInfo<K>::Read(*this, pair.values[static_cast<size_t>(pair.info->toWritten[0])],
                                  entry.first);
                TypeInfo<V>::Read(*this, pair.values[static_cast<size_t>(pair.info->toWritten[1])],
                                  entry.second);
                if (!keys.insert(entry.first).second) Fail(DescribeObject(o) + " has a key twice");
                pairs.push_back(std::move(entry));
            });
        }
        auto dict = std::make_shared<Dictionary<K, V>>(
            Dictionary<K, V>::FromFile(std::move(pairs), hashSize, version));
        Store(at, dict);
        return dict;
    }

private:
    // The object is held with its type erased, so type keeps the TypeToken address that Cached
    // compares before casting back.
    struct Slot {
        std::shared_ptr<void> object;
        const void* type = nullptr;
        uint8_t state = 0;  // 0 not built, 1 being built, 2 built
    };
    // Holds one nesting level for the length of a Build call. The destructor gives the level back
    // but leaves the slot state alone: Store sets it on success, and on failure the whole read is
    // given up.
    struct Enter {
        Builder& b;
        Enter(Builder& builder, uint32_t at) : b(builder) {
            if (++b.depth_ > kMaxDepth) Fail("records nested deeper than " + std::to_string(kMaxDepth));
            b.slots_[at].state = 1;
        }
        ~Enter() { --b.depth_; }
    };
    // Pairs fields with members purely by position and ignores the name. That works because the
    // described order came from the same Fields function, while toWritten absorbs any different
    // order in the file.
    struct FieldReader {
        Builder& b;
        const Object& o;
        size_t next = 0;
        template <class F>
        void operator()(std::string_view, F& field) {
            TypeInfo<F>::Read(b, b.Member(o, next++), field);
        }
    };

    uint32_t IndexOf(const Value& v) const {
        if (v.kind != Value::Kind::Ref) Fail("a value where an object reference is expected");
        auto it = graph_.index.find(static_cast<int32_t>(v.bits));
        if (it == graph_.index.end()) Fail("reference to a missing object");
        return it->second;
    }
    const Value& Member(const Object& o, size_t described) const {
        const int w = o.info->toWritten[described];
        if (w < 0) Fail(DescribeObject(o) + " lacks a member");
        return o.values[static_cast<size_t>(w)];
    }
    const Object& ExpectAt(uint32_t at, ClassSchema::Kind kind, std::string_view name) const {
        const Object& o = graph_.objects[at];
        // The kind test must come first: info is set only for Class objects, and the short-circuit
        // keeps it from being followed for strings and arrays.
        if (o.kind != Object::Kind::Class || o.info->schema->kind != kind || o.info->schema->name != name)
            Fail(DescribeObject(o) + " where '" + std::string(name) + "' is expected");
        return o;
    }
    const Object& Expect(const Value& v, ClassSchema::Kind kind, std::string_view name) const {
        if (v.kind == Value::Kind::Null) Fail("null where '" + std::string(name) + "' is expected");
        return ExpectAt(IndexOf(v), kind, name);
    }
    void CheckArray(const Object& array, const TypeSpec& element) const {
        if ((array.kind != Object::Kind::Array && array.kind != Object::Kind::PrimitiveArray) ||
            !(array.element == element))
            Fail(DescribeObject(array) + " where an array of " + Describe(element) + " is expected");
    }
    // Calls f for the first `count` elements, null runs spelled out.
    template <class F>
    void ForEachElement(const Object& array, int32_t count, F&& f) {
        if (array.kind == Object::Kind::PrimitiveArray) {
            const int size = PrimitiveSize(array.element.primitive);
            for (int32_t i = 0; i < count; ++i) {
                uint64_t bits = 0;
                // Puts the value together from the lowest byte up: an Int32 stored as 2C 01 00 00
                // gives 44 + (1 << 8) = 300.
                for (int k = 0; k < size; ++k)
                    bits |= uint64_t{array.data[static_cast<size_t>(i) * size + k]} << (8 * k);
                f(Value{Value::Kind::Primitive, array.element.primitive, bits});
            }
            return;
        }
        int32_t done = 0;
        for (const Value& v : array.values) {
            if (done >= count) break;
            if (v.kind == Value::Kind::NullRun) {
                // Clips a run to what is still wanted. With count 3 and the values x, run of 5,
                // done is 1 and min(5, 2) yields two nulls. The comparison is made in 64 bits so
                // that a large run length is not cut before it is clipped.
                const auto run = static_cast<int32_t>(std::min<uint64_t>(v.bits, uint64_t(count - done)));
                for (int32_t i = 0; i < run; ++i) f(Value{});
                done += run;
            } else {
                f(v);
                ++done;
            }
        }
    }
    // Null means only "not built yet", as a stored object is never null. The type check guards the
    // static cast, which would otherwise reinterpret the object as an unrelated type.
    template <class T>
    std::shared_ptr<T> Cached(uint32_t at) const {
        const Slot& slot = slots_[at];
        if (slot.state == 0) return nullptr;
        if (slot.state == 1) Fail(DescribeObject(graph_.objects[at]) + " refers back to itself (a cycle)");
        if (slot.type != &TypeToken<T>::id)
            Fail(DescribeObject(graph_.objects[at]) + " is used as two types");
        return std::static_pointer_cast<T>(slot.object);
    }
    template <class T>
    void Store(uint32_t at, const std::shared_ptr<T>& object) {
        slots_[at] = Slot{object, &TypeToken<T>::id, 2};
    }
    void Charge(size_t amount) {
        // Compared before subtracting, since budget_ is unsigned and would wrap round to a huge
        // allowance.
        if (amount > budget_) Fail("the file holds more than its size allows");
        budget_ -= amount;
    }

    const Graph& graph_;
    std::vector<Slot> slots_;
    size_t budget_;
    int depth_ = 0;
};

}  // namespace detail

template <Record R>
ReadResult<R> Read(std::span<const uint8_t> bytes) {
    ReadResult<R> result;
    try {
        const detail::Graph graph = detail::Parse(bytes, RegistryFor<R>());
        // The graph is declared first because the builder refers to it. The finished records own
        // their strings and elements, so they do not depend on the graph or on bytes afterwards.
        detail::Builder builder(graph, bytes.size());
        result.value = builder.template Root<R>();
        if (!result.value) result.error = "the root object is null";
    } catch (const detail::ReadError& e) {
        result.error = e.what();
    } catch (const std::bad_alloc&) {
        // Must stay ahead of the std::exception handler, which would also catch bad_alloc and
        // report the library's own text.
        result.error = "out of memory";
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    if (!result.error.empty()) result.value.reset();
    return result;
}

}  // namespace engine::nrbf
