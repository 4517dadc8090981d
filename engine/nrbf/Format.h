#pragma once
// Building blocks of the save format (.NET Remoting Binary Format): record and type codes, the
// fixed library name, and the description of classes the reader checks streams against.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

// The one library every game record class is written under; the same on every save.
inline constexpr std::string_view kLibraryName =
    "Tilehaven, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kCoreLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A string member that may be absent; absent and empty are different values in the file.
using NString = std::optional<std::string>;

// A date-time as the file holds it: 100 ns ticks since 0001-01-01 and a kind (0 unspecified, 1 UTC,
// 2 local; 3 is local in an ambiguous daylight-saving hour).
struct DateTimeValue {
    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    int64_t ticks = 0;
    int kind = 0;

    uint64_t Raw() const {
        return (static_cast<uint64_t>(ticks) & ((uint64_t{1} << 62) - 1)) | (uint64_t(kind & 3) << 62);
    }
    static DateTimeValue FromRaw(uint64_t raw) {
        return {static_cast<int64_t>(raw & ((uint64_t{1} << 62) - 1)), static_cast<int>(raw >> 62)};
    }
    bool operator==(const DateTimeValue&) const = default;
};

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    String = 18,
};

// Byte size of a primitive value in the stream; 0 for types the save format does not use.
int PrimitiveSize(PrimitiveType type);

// The declared type of one member (or of an array's elements) as a class record states it.
struct TypeSpec {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    bool gameLibrary = false;                       // Class: lives in kLibraryName
    bool operator==(const TypeSpec&) const = default;
};
std::string Describe(const TypeSpec& spec);

struct MemberSchema {
    std::string name;
    TypeSpec type;
};

// What the reader accepts for one class name.
struct ClassSchema {
    enum class Kind : uint8_t { Record, Enum, List, Dictionary, Pair, Comparer };
    std::string name;
    Kind kind = Kind::Record;
    bool gameLibrary = true;
    std::vector<MemberSchema> members;
    // A dictionary that was never added to leaves out its last member.
    bool lastMemberOptional = false;
};

// Every class reachable from one root type, by class name.
struct Registry {
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, ClassSchema, NameHash, std::equal_to<>> classes;
    const ClassSchema* Find(std::string_view name) const;
    // Returns false when the name is taken already (the caller stops descending).
    bool Add(ClassSchema schema);
};

}  // namespace engine::nrbf
