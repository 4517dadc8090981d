/*
 * Backs the save format's reader and containers with type sizes, type wording for messages, class
 * lookup and hash table sizing. PrimitiveSize and Describe are plain lookups, while a Registry
 * owns the schemas that Find hands out by pointer. HashPrime and ExpandHashPrime serve Dictionary,
 * whose bucket count has to grow the way .NET's does because the file keeps that count.
 */
#include "engine/nrbf/Format.h"

#include <algorithm>
#include <array>

#include "engine/nrbf/Dictionary.h"
#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {

// Codes outside the enum reach the default too, so a raw byte cast to PrimitiveType can be tested
// by comparing the result with 0.
int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;  // Char, Decimal and String have no fixed size
    }
}

std::string Describe(const TypeSpec& spec) {
    switch (spec.binaryType) {
        case BinaryType::Primitive:
            return "primitive " + std::to_string(static_cast<int>(spec.primitive));
        case BinaryType::String:
            return "string";
        case BinaryType::Object:
            return "object";
        case BinaryType::SystemClass:
            return "system class '" + spec.className + "'";
        case BinaryType::Class:
            return "class '" + spec.className + "'" + (spec.gameLibrary ? "" : " of another library");
        case BinaryType::ObjectArray:
            return "object array";
        case BinaryType::StringArray:
            return "string array";
        case BinaryType::PrimitiveArray:
            return "array of primitive " + std::to_string(static_cast<int>(spec.primitive));
    }
    return "unknown type";
}

const ClassSchema* Registry::Find(std::string_view name) const {
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : &it->second;
}

bool Registry::Add(ClassSchema schema) {
    // The key is a copy because the stored schema keeps its own name. emplace leaves an earlier
    // entry of the same name untouched.
    std::string key = schema.name;
    return classes.emplace(std::move(key), std::move(schema)).second;
}

namespace {
// The primes .NET sizes its hash tables with.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(int32_t n) {
    if ((n & 1) == 0) return n == 2;
    // A 64-bit d keeps d * d from overflowing: for n near 2^31 the loop can reach 46341, whose
    // square no longer fits int32_t.
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}
}  // namespace

int32_t HashPrime(int32_t min) {
    for (int32_t p : kPrimes)
        if (p >= min) return p;
    // Above the table only odd numbers are tried, and primes one above a multiple of 101 are
    // skipped, as in .NET. Odd steps land exactly on 0x7FFFFFFF, so i cannot overflow.
    for (int32_t i = min | 1; i < 0x7FFFFFFF; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

int32_t ExpandHashPrime(int32_t oldSize) {
    constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;
    // Doubling in 64 bits cannot overflow. A full table of 3 asks for 6 and gets 7; one of 7 asks
    // for 14 and gets 17.
    int64_t newSize = int64_t{oldSize} * 2;
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) return kMaxPrimeArrayLength;
    return HashPrime(static_cast<int32_t>(std::min<int64_t>(newSize, kMaxPrimeArrayLength)));
}

}  // namespace engine::nrbf
