/*
 * Serializes an object graph breadth-first into one byte buffer. Begin writes the header and
 * queues the root; Finish then runs queued callbacks, which write their own records and may queue
 * further objects through Reference. Objects, strings and the library draw ids from one counter,
 * so the order of calls determines the output bytes. Begin must come first and Finish last,
 * because Finish moves the buffer out.
 */
#include "engine/nrbf/Writer.h"

#include "engine/nrbf/Utf8.h"

namespace engine::nrbf::detail {

WriterCore::WriterCore() {
    out_.reserve(4096);
}

void WriterCore::Begin(const void* root, WriteFn fn) {
    bool isNew = false;
    // Taken before any other id, so the root gets 1, and a later reference to its address does not
    // queue it again.
    const int32_t rootId = ObjectId(root, isNew);
    U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
    queue_.push_back({root, rootId, fn});
}

std::vector<uint8_t> WriterCore::Finish() {
    while (!queue_.empty()) {
        // Copied before the pop because the callback may push to the queue.
        Pending next = queue_.front();
        queue_.pop_front();
        next.fn(*this, next.payload, next.id);
    }
    Record(RecordType::MessageEnd);
    return std::move(out_);
}

void WriterCore::I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    out_.insert(out_.end(), b, b + 4);
}

// The length goes first in 7-bit groups, lowest first, with the high bit marking continuation: 300
// becomes AC 02.
void WriterCore::Name(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        U8(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    U8(static_cast<uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
}

void WriterCore::Record(RecordType type) {
    // Deferred nulls belong before this record, so they are written first.
    FlushNulls();
    U8(static_cast<uint8_t>(type));
}

int32_t WriterCore::ObjectId(const void* identity, bool& isNew) {
    if (identity == previous_) {
        isNew = false;
        return previousId_;
    }
    // The counter advances even when the identity is already known, leaving gaps: looking up A, B,
    // A, C gives 1, 2, 1, 4.
    const auto candidate = static_cast<int32_t>(next_++);
    auto [it, inserted] = ids_.try_emplace(identity, candidate);
    isNew = inserted;
    previous_ = identity;
    previousId_ = it->second;
    return it->second;
}

void WriterCore::EnsureLibrary() {
    if (libraryId_ != 0) return;
    libraryId_ = static_cast<int32_t>(next_++);
    // The field's own address serves as a unique identity, so a repeat of the object looked up
    // before the library is no longer free.
    previous_ = &libraryId_;
    previousId_ = libraryId_;
    Record(RecordType::BinaryLibrary);
    I32(libraryId_);
    Name(kLibraryName);
}

void WriterCore::Primitive(PrimitiveType type, uint64_t bits) {
    const int size = PrimitiveSize(type);
    for (int i = 0; i < size; ++i) U8(static_cast<uint8_t>(bits >> (8 * i)));
}

void WriterCore::String(std::string_view value) {
    auto it = strings_.find(value);
    if (it == strings_.end()) {
        // Invalid input never matches a stored key, but its repaired text can land on an existing
        // entry here and share that id.
        std::string text = IsValidUtf8(value) ? std::string(value) : ToValidUtf8(value);
        it = strings_.try_emplace(std::move(text), 0).first;
    }
    // Map nodes stay put on rehash, so the key's address is a stable identity.
    const void* identity = &it->first;
    int32_t id;
    bool isNew = false;
    if (identity == previous_) {
        id = previousId_;
    } else {
        // Mirrors ObjectId: a repeated string still uses up a number unless it was the previous
        // lookup.
        id = static_cast<int32_t>(next_++);
        if (it->second == 0) {
            it->second = id;
            isNew = true;
        } else {
            id = it->second;
        }
        previous_ = identity;
        previousId_ = id;
    }
    if (isNew) {
        Record(RecordType::BinaryObjectString);
        I32(id);
        Name(it->first);
    } else {
        Record(RecordType::MemberReference);
        I32(id);
    }
}

void WriterCore::Null() {
    Record(RecordType::ObjectNull);
}

void WriterCore::ArrayNulls(int32_t count) {
    // Only counted here; the next Record or FlushNulls writes the whole run.
    pendingNulls_ += count;
}

void WriterCore::FlushNulls() {
    const int32_t n = pendingNulls_;
    if (n == 0) return;
    pendingNulls_ = 0;
    // One null is a single byte, 2 to 255 add a one-byte count, and 256 or more add a four-byte
    // count.
    if (n == 1) {
        U8(static_cast<uint8_t>(RecordType::ObjectNull));
    } else if (n < 256) {
        U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
        U8(static_cast<uint8_t>(n));
    } else {
        U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
        I32(n);
    }
}

void WriterCore::Reference(const void* identity, const void* payload, WriteFn fn) {
    bool isNew = false;
    const int32_t id = ObjectId(identity, isNew);
    // Only the pointer is queued, so the payload must stay alive until Finish has written it.
    if (isNew) queue_.push_back({payload, id, fn});
    Record(RecordType::MemberReference);
    I32(id);
}

void WriterCore::TypeInfoOf(const TypeSpec& spec) {
    switch (spec.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            U8(static_cast<uint8_t>(spec.primitive));
            break;
        case BinaryType::SystemClass:
            Name(spec.className);
            break;
        case BinaryType::Class:
            Name(spec.className);
            // Still 0 unless EnsureLibrary has run, which is why callers do that before starting
            // their record.
            I32(libraryId_);
            break;
        default:
            break;
    }
}

void WriterCore::BeginClass(int32_t id, const ClassLayout& layout) {
    // Writes a record of its own, so it must precede the class record rather than split it.
    if (layout.needsLibrary) EnsureLibrary();
    auto it = classes_.find(layout.name);
    // .NET reuses the first class record of a name only when the members are the same.
    if (it != classes_.end() && it->second.layout == &layout) {
        Record(RecordType::ClassWithId);
        I32(id);
        // Points at the object whose record carried the full member list.
        I32(it->second.id);
        return;
    }
    Record(layout.gameLibrary ? RecordType::ClassWithMembersAndTypes
                              : RecordType::SystemClassWithMembersAndTypes);
    I32(id);
    Name(layout.name);
    I32(static_cast<int32_t>(layout.members.size()));
    // Names, type tags and extra type details form three consecutive blocks, hence three passes.
    for (const auto& m : layout.members) Name(m.name);
    for (const auto& m : layout.members) U8(static_cast<uint8_t>(m.type.binaryType));
    for (const auto& m : layout.members) TypeInfoOf(m.type);
    if (layout.gameLibrary) I32(libraryId_);
    // The first layout keeps the name; another layout with the same name is written in full each
    // time. The stored pointer requires layouts to outlive the writer.
    if (it == classes_.end()) classes_.emplace(layout.name, ClassEntry{id, &layout});
}

void WriterCore::BeginPrimitiveArray(int32_t id, int32_t length, PrimitiveType type) {
    Record(RecordType::ArraySinglePrimitive);
    I32(id);
    I32(length);
    U8(static_cast<uint8_t>(type));
}

void WriterCore::BeginStringArray(int32_t id, int32_t length) {
    Record(RecordType::ArraySingleString);
    I32(id);
    I32(length);
}

void WriterCore::BeginArray(int32_t id, int32_t length, const TypeSpec& element) {
    if (element.gameLibrary) EnsureLibrary();
    Record(RecordType::BinaryArray);
    I32(id);
    U8(0);  // single-dimensional
    I32(1);
    I32(length);
    U8(static_cast<uint8_t>(element.binaryType));
    TypeInfoOf(element);
}

}  // namespace engine::nrbf::detail
