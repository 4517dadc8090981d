#pragma once
// Writes a record graph as the .NET binary formatter writes the same graph, byte for byte: the same
// object order, ids, class records and null runs. Usage:
//
//   std::vector<uint8_t> bytes = engine::nrbf::Write(*saveData);
//
// Strings are shared by value (equal strings are written once), as .NET does for literals and
// interned strings. Invalid UTF-8 is written as U+FFFD so that every file written can be read back.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Record.h"

namespace engine::nrbf {

namespace detail {

class WriterCore {
public:
    using WriteFn = void (*)(WriterCore&, const void* payload, int32_t id);

    WriterCore();
    void Begin(const void* root, WriteFn fn);
    std::vector<uint8_t> Finish();

    // Member and element values.
    void Primitive(PrimitiveType type, uint64_t bits);
    void String(std::string_view value);
    void Null();
    void ArrayNulls(int32_t count);
    void FlushNulls();
    // A reference to an object that is written later (once), in first-reference order.
    void Reference(const void* identity, const void* payload, WriteFn fn);
    // Id of a boxed value written in place.
    int32_t InlineId() { return -static_cast<int32_t>(next_++); }

    // Object records.
    void BeginClass(int32_t id, const ClassLayout& layout);
    void BeginPrimitiveArray(int32_t id, int32_t length, PrimitiveType type);
    void BeginStringArray(int32_t id, int32_t length);
    void BeginArray(int32_t id, int32_t length, const TypeSpec& element);

private:
    struct Pending {
        const void* payload;
        int32_t id;
        WriteFn fn;
    };
    struct ClassEntry {
        int32_t id;
        const ClassLayout* layout;
    };

    void Record(RecordType type);
    void U8(uint8_t v) { out_.push_back(v); }
    void I32(int32_t v);
    void Name(std::string_view s);
    void TypeInfoOf(const TypeSpec& spec);
    void EnsureLibrary();
    // The id of an object, counting every lookup as .NET does (a repeat of the previous lookup is free).
    int32_t ObjectId(const void* identity, bool& isNew);

    std::vector<uint8_t> out_;
    int64_t next_ = 1;
    const void* previous_ = nullptr;
    int32_t previousId_ = 0;
    std::unordered_map<const void*, int32_t> ids_;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int32_t, StringHash, std::equal_to<>> strings_;  // id 0: not yet written
    std::unordered_map<std::string_view, ClassEntry> classes_;
    std::deque<Pending> queue_;
    int32_t libraryId_ = 0;
    int32_t pendingNulls_ = 0;
};

}  // namespace detail

template <Record R>
std::vector<uint8_t> Write(const R& root) {
    detail::WriterCore core;
    core.Begin(&root, &detail::WriteRecordObject<R, detail::WriterCore>);
    return core.Finish();
}

}  // namespace engine::nrbf
