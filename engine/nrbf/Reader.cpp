/*
 * Turns the bytes of a save file into a Graph of objects, checking each class layout against the
 * Registry on the way. Parse runs one Parser, which walks the records front to back with a single
 * cursor; class records recurse into their members, and every finished object is filed under its
 * id. References are noted as they are met and tested at the end record, since a target may come
 * later in the file. The first problem throws ReadError, so a Graph is returned only for a file
 * that was read to its end.
 */
#include "engine/nrbf/Reader.h"

#include "engine/nrbf/Utf8.h"

namespace engine::nrbf::detail {

// Has to leave by throwing: Error and Unexpected are [[noreturn]] and end here, and their callers
// go on as if the bad case were gone.
void Fail(const std::string& message) {
    throw ReadError(message);
}

// Builds wording such as "object 7 (a string)" for messages. An object of kind Class must have its
// info set, because the schema's name is read through it.
std::string DescribeObject(const Object& o) {
    const std::string id = "object " + std::to_string(o.id);
    switch (o.kind) {
        case Object::Kind::Class:
            return id + " ('" + o.info->schema->name + "')";
        case Object::Kind::String:
            return id + " (a string)";
        case Object::Kind::PrimitiveArray:
        case Object::Kind::Array:
            return id + " (an array of " + Describe(o.element) + ")";
    }
    return id;
}

namespace {

// Other is accepted when a library is defined; a class record written under it is refused in
// ClassMetadata.
enum class LibraryKind { Game, Core, Other };

// Returns null for a code that is not in RecordType, which Unexpected uses to tell a misplaced
// record from an unknown one.
const char* RecordName(uint8_t type) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::SerializedStreamHeader:
            return "stream header";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    return nullptr;
}

// One pass over one file. The cursor p_ only moves forward, and reads are bounds-checked before it
// moves. Libraries and class metadata have to be defined before they are used, while object
// references may point ahead.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, const Registry& registry, Graph& graph)
        : begin_(bytes.data()),
          p_(bytes.data()),
          end_(bytes.data() + bytes.size()),
          registry_(registry),
          graph_(graph) {}

    // The header is the record type byte and four 32-bit numbers: root id, header id, major and
    // minor version. After it, records are taken until the end record, which must be the last byte
    // of the file.
    void Run() {
        if (Left() == 0 || *p_ != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Error("not a save file: the stream header is missing");
        ++p_;
        graph_.rootId = I32();
        I32();  // header id
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0)
            Error("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            if (Left() == 0) Error("the file ends before its end record");
            const uint8_t type = U8();
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary:
                    Library();
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    // Nesting starts at 0 here, and each class record inside another one adds 1.
                    ClassRecord(type, 0);
                    break;
                case RecordType::BinaryObjectString:
                    StringRecord();
                    break;
                case RecordType::BinaryArray:
                    BinaryArrayRecord();
                    break;
                case RecordType::ArraySinglePrimitive:
                    PrimitiveArrayRecord();
                    break;
                case RecordType::ArraySingleString:
                    StringArrayRecord();
                    break;
                case RecordType::MessageEnd:
                    if (Left() != 0) Error(std::to_string(Left()) + " bytes after the end record");
                    // References can be settled now, as no further object can be defined.
                    Finish();
                    return;
                default:
                    Unexpected(type, "at the top level");
            }
        }
    }

private:
    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    [[noreturn]] void Error(const std::string& message) const {
        Fail("byte " + std::to_string(p_ - begin_) + ": " + message);
    }
    [[noreturn]] void Unexpected(uint8_t type, const char* where) const {
        const char* name = RecordName(type);
        // These two have names as well, so they are tested first to get the more telling message.
        if (type == static_cast<uint8_t>(RecordType::SystemClassWithMembers) ||
            type == static_cast<uint8_t>(RecordType::ClassWithMembers))
            Error(std::string("class records without member types (") + name + ") are not supported");
        if (name) Error(std::string("unexpected ") + name + " record " + where);
        Error("unknown record type " + std::to_string(type));
    }
    void Need(size_t n) const {
        // Comparing the bytes left, instead of advancing p_ and comparing pointers, avoids forming
        // a pointer past the end of the buffer.
        if (Left() < n) Error("the file ends inside a record");
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    int32_t I32() {
        Need(4);
        // Little-endian: the bytes 01 02 00 00 give 513. Each byte is widened to unsigned before
        // the shift, so a top byte of 0x80 or more does not shift into a sign bit.
        const uint32_t v =
            uint32_t{p_[0]} | uint32_t{p_[1]} << 8 | uint32_t{p_[2]} << 16 | uint32_t{p_[3]} << 24;
        p_ += 4;
        return static_cast<int32_t>(v);
    }
    // A length-prefixed UTF-8 string.
    std::string_view Text() {
        // The length comes in groups of seven bits, lowest first, with the high bit set while more
        // follow: AC 02 is 44 + 2 * 128 = 300.
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = U8();
            // The fifth byte supplies bits 28 to 30. A value above 0x07 would either push the
            // length past 2^31 - 1 or announce a sixth byte.
            if (shift == 28 && b > 0x07) Error("a string length that is too large");
            length |= uint32_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) break;
        }
        if (length > Left())
            Error("a string of " + std::to_string(length) + " bytes, longer than the rest of the file");
        std::string_view s(reinterpret_cast<const char*>(p_), length);
        // Tested before p_ moves, so the offset in the message is where the string's text begins.
        if (!IsValidUtf8(s)) Error("a string that is not valid UTF-8");
        p_ += length;
        return s;
    }
    // The bytes are gathered little-endian into the low end of bits without sign extension: an
    // Int16 of -1 becomes 0xFFFF. The type must have a nonzero size, which PrimitiveTypeByte
    // ensures for types read from the file.
    Value PrimitiveValue(PrimitiveType type) {
        const int size = PrimitiveSize(type);
        Need(static_cast<size_t>(size));
        uint64_t bits = 0;
        for (int i = 0; i < size; ++i) bits |= uint64_t{p_[i]} << (8 * i);
        CheckPrimitive(type, bits);
        p_ += size;
        return {Value::Kind::Primitive, type, bits};
    }
    // Other primitive types accept every bit pattern. For a DateTime, FromRaw strips the two kind
    // bits first, so only the ticks are compared with the limit; TypeInfo's FromBits counts on
    // this check.
    void CheckPrimitive(PrimitiveType type, uint64_t bits) const {
        if (type == PrimitiveType::Boolean && bits > 1) Error("a Boolean that is neither 0 nor 1");
        if (type == PrimitiveType::DateTime && DateTimeValue::FromRaw(bits).ticks > DateTimeValue::kMaxTicks)
            Error("a DateTime past the year 9999");
    }
    PrimitiveType PrimitiveTypeByte() {
        const uint8_t b = U8();
        const auto type = static_cast<PrimitiveType>(b);
        // Size 0 covers both unknown codes and Char, Decimal and String, which PrimitiveValue
        // could not read.
        if (PrimitiveSize(type) == 0) Error("unsupported primitive type " + std::to_string(b));
        return type;
    }
    BinaryType BinaryTypeByte() {
        const uint8_t b = U8();
        // The codes run from 0 to 7 without gaps, so one upper bound is enough.
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            Error("unknown member type " + std::to_string(b));
        return static_cast<BinaryType>(b);
    }
    // A library record has to come before the first record that names its id.
    LibraryKind LibraryOf(int32_t id) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Error("library " + std::to_string(id) + " is not defined");
        return it->second;
    }
    // Reads what follows a type code: one byte for primitives and their arrays, a name for system
    // classes, a name and a library id for other classes. The remaining types carry nothing, and
    // reading a byte for them would put the cursor out of step.
    TypeSpec AdditionalInfo(BinaryType type) {
        TypeSpec spec;
        spec.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                spec.primitive = PrimitiveTypeByte();
                break;
            case BinaryType::SystemClass:
                spec.className = std::string(Text());
                break;
            case BinaryType::Class: {
                spec.className = std::string(Text());
                const LibraryKind kind = LibraryOf(I32());
                // A class of the core library named through a library record is a system class.
                if (kind == LibraryKind::Core) spec.binaryType = BinaryType::SystemClass;
                spec.gameLibrary = kind == LibraryKind::Game;
                break;
            }
            default:
                break;
        }
        return spec;
    }

    // Reads the next record type, taking in library records that may come before any record.
    uint8_t NextRecord() {
        // Loops because several library records may stand in a row. They define no object and fill
        // no member or array element.
        for (;;) {
            const uint8_t type = U8();
            if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) return type;
            Library();
        }
    }
    int32_t Reference() {
        const int32_t id = I32();
        // Only noted here, since the target may not be defined yet. The offset kept is the one
        // just after the id, for the message in Finish.
        references_.push_back({id, static_cast<size_t>(p_ - begin_)});
        return id;
    }
    static Value Ref(int32_t id) {
        // Going through uint32_t keeps a negative id from being sign-extended: -1 is stored as
        // 0xFFFFFFFF, and a cast back to int32_t restores it.
        return {Value::Kind::Ref, PrimitiveType::None, static_cast<uint32_t>(id)};
    }

    void Library() {
        const int32_t id = I32();
        const std::string_view name = Text();
        // The whole name has to match, version and key token included.
        const LibraryKind kind = name == kLibraryName       ? LibraryKind::Game
                                 : name == kCoreLibraryName ? LibraryKind::Core
                                                            : LibraryKind::Other;
        if (!libraries_.emplace(id, kind).second)
            Error("library " + std::to_string(id) + " is defined twice");
    }

    // Files a finished object and maps its id to its position in graph_.objects. Strings, arrays
    // and class objects share one set of ids. Objects nested in a record are defined before the
    // one that holds them, so the order in graph_.objects is that of completion.
    void Define(Object&& o) {
        if (o.id == 0) Error("an object with id 0");
        const auto at = static_cast<uint32_t>(graph_.objects.size());
        if (!graph_.index.emplace(o.id, at).second)
            Error("object " + std::to_string(o.id) + " is defined twice");
        graph_.objects.push_back(std::move(o));
    }

    // Class records; returns the object id.
    int32_t ClassRecord(uint8_t type, int depth) {
        // ClassRecord and MemberValue call each other once per nested object, so without a limit a
        // long chain of them could use up the stack.
        if (depth > kMaxDepth) Error("records nested deeper than " + std::to_string(kMaxDepth));
        Object o;
        o.kind = Object::Kind::Class;
        o.id = I32();
        if (type == static_cast<uint8_t>(RecordType::ClassWithId)) {
            // The short form names an earlier full class record by its object id and reuses that
            // record's layout, going straight on to the values.
            const int32_t metadataId = I32();
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end())
                Error("a class record that refers to class metadata " + std::to_string(metadataId) +
                      ", which is not defined before it");
            o.info = it->second;
        } else {
            o.info = ClassMetadata(type == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
            // Registered before the values are read, so an object nested in this one can already
            // use its layout through ClassWithId.
            if (!metadata_.emplace(o.id, o.info).second)
                Error("object " + std::to_string(o.id) + " is defined twice");
        }
        o.values.reserve(o.info->types.size());
        // Values stay in the order the file writes them; info->toWritten leads from a schema
        // member to its place here.
        for (const TypeSpec& t : o.info->types) o.values.push_back(MemberValue(t, depth));
        // Taken out first because o is moved from in the next step.
        const int32_t id = o.id;
        Define(std::move(o));
        return id;
    }

    // Reads a layout in file order: class name, member count, all names, all type codes, the extra
    // type data, then the library id if there is one. Members may come in another order than in
    // the schema, but their names and types must agree with it.
    const ClassInfo* ClassMetadata(bool withLibrary) {
        const std::string_view name = Text();
        const ClassSchema* schema = registry_.Find(name);
        if (!schema) Error("unknown class '" + std::string(name) + "'");
        const auto& expected = schema->members;
        const int32_t count = I32();
        const auto describedCount = static_cast<int64_t>(expected.size());
        // A schema of four members with lastMemberOptional accepts a count of 4 or 3. The sum is
        // done in 64 bits so that a huge count cannot overflow.
        const bool countOk =
            count == describedCount || (schema->lastMemberOptional && int64_t{count} + 1 == describedCount);
        if (!countOk)
            Error("class '" + schema->name + "' has " + std::to_string(count) + " members, expected " +
                  std::to_string(expected.size()));
        ClassInfo info;
        info.schema = schema;
        // toWritten goes from schema position to file position, with -1 for absent, and described
        // goes the other way. With schema A, B, C and file order C, A, B, toWritten is 1, 2, 0 and
        // described is 2, 0, 1.
        info.toWritten.assign(expected.size(), -1);
        std::vector<size_t> described(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            const std::string_view member = Text();
            size_t j = 0;
            while (j < expected.size() && expected[j].name != member) ++j;
            if (j == expected.size())
                Error("class '" + schema->name + "' has no member '" + std::string(member) + "'");
            if (info.toWritten[j] >= 0) Error("member '" + std::string(member) + "' is written twice");
            info.toWritten[j] = i;
            described[static_cast<size_t>(i)] = j;
        }
        // The last member is left out on purpose. Names are known and distinct by now, so it can
        // be absent only when the count is one short, which was allowed above only for an optional
        // last member. Writing j + 1 keeps an empty schema from wrapping around.
        for (size_t j = 0; j + 1 < expected.size(); ++j)
            if (info.toWritten[j] < 0)
                Error("class '" + schema->name + "' lacks member '" + expected[j].name + "'");
        // All type codes come before the first piece of extra type data, hence two passes.
        std::vector<BinaryType> binaryTypes(static_cast<size_t>(count));
        for (auto& b : binaryTypes) b = BinaryTypeByte();
        info.types.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            TypeSpec spec = AdditionalInfo(binaryTypes[static_cast<size_t>(i)]);
            const MemberSchema& want = expected[described[static_cast<size_t>(i)]];
            // The match is exact, so from here on the written types can be used in place of the
            // schema's.
            if (!(spec == want.type))
                Error("member '" + want.name + "' of class '" + schema->name + "' is " + Describe(spec) +
                      ", expected " + Describe(want.type));
            info.types.push_back(std::move(spec));
        }
        if (withLibrary) {
            const LibraryKind kind = LibraryOf(I32());
            // A core class may also arrive in the record form that has a library id, provided the
            // id stands for the core library.
            if (kind == LibraryKind::Other || (kind == LibraryKind::Game) != schema->gameLibrary)
                Error("class '" + schema->name + "' is written under the wrong library");
        } else if (schema->gameLibrary) {
            Error("class '" + schema->name + "' is written as a system class");
        }
        graph_.classes.push_back(std::move(info));
        // metadata_ and the objects hold on to this pointer, so the container behind
        // graph_.classes must not move its elements when it grows.
        return &graph_.classes.back();
    }

    // Reads one member by its declared type. Primitives stand in the stream bare; the others begin
    // with a record type byte, and ObjectNull becomes a default Value. A string or object may be
    // written in place or as a reference, and either way the result is a Ref to its id.
    Value MemberValue(const TypeSpec& type, int depth) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
                return PrimitiveValue(type.primitive);
            case BinaryType::String: {
                const uint8_t rt = NextRecord();
                if (rt == static_cast<uint8_t>(RecordType::BinaryObjectString)) return Ref(StringRecord());
                if (rt == static_cast<uint8_t>(RecordType::MemberReference)) return Ref(Reference());
                if (rt == static_cast<uint8_t>(RecordType::ObjectNull)) return {};
                Unexpected(rt, "where a string is expected");
            }
            case BinaryType::SystemClass:
            case BinaryType::Class: {
                const uint8_t rt = NextRecord();
                if (rt == static_cast<uint8_t>(RecordType::MemberReference)) return Ref(Reference());
                if (rt == static_cast<uint8_t>(RecordType::ObjectNull)) return {};
                if (IsClassRecord(rt)) return Ref(ClassRecord(rt, depth + 1));
                Unexpected(rt, "where an object is expected");
            }
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray: {
                // Arrays are taken as references or null here; the array records themselves are
                // read at the top level by Run.
                const uint8_t rt = NextRecord();
                if (rt == static_cast<uint8_t>(RecordType::MemberReference)) return Ref(Reference());
                if (rt == static_cast<uint8_t>(RecordType::ObjectNull)) return {};
                Unexpected(rt, "where an array is expected");
            }
            default:
                Error("unsupported member type " + Describe(type));
        }
    }
    static bool IsClassRecord(uint8_t rt) {
        return rt == static_cast<uint8_t>(RecordType::ClassWithId) ||
               rt == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes) ||
               rt == static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes);
    }

    // Fills array.values until the declared length is covered. A run of nulls is kept as one
    // entry, so values can be shorter than length: a reference, a run of 3 and another reference
    // make 3 entries for 5 elements. Code that indexes elements has to count runs at their full
    // width.
    void Elements(Object& array, const TypeSpec& element) {
        const int64_t length = array.length;
        int64_t count = 0;
        while (count < length) {
            // Primitive elements follow each other without record bytes.
            if (element.binaryType == BinaryType::Primitive) {
                array.values.push_back(PrimitiveValue(element.primitive));
                ++count;
                continue;
            }
            const uint8_t rt = NextRecord();
            switch (static_cast<RecordType>(rt)) {
                case RecordType::ObjectNull:
                    array.values.push_back({});
                    ++count;
                    break;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    const int64_t run = rt == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)
                                            ? int64_t{U8()}
                                            : int64_t{I32()};
                    // A run of 0 would add an entry without getting any further, and a longer one
                    // than the elements left would overshoot the length.
                    if (run < 1 || run > length - count)
                        Error("a run of " + std::to_string(run) + " nulls that does not fit the array");
                    array.values.push_back(
                        {Value::Kind::NullRun, PrimitiveType::None, static_cast<uint64_t>(run)});
                    count += run;
                    break;
                }
                case RecordType::MemberReference:
                    array.values.push_back(Ref(Reference()));
                    ++count;
                    break;
                case RecordType::BinaryObjectString:
                    if (element.binaryType != BinaryType::String) Unexpected(rt, "in an array of objects");
                    array.values.push_back(Ref(StringRecord()));
                    ++count;
                    break;
                default:
                    if (!IsClassRecord(rt) || element.binaryType == BinaryType::String)
                        Unexpected(rt, "in an array");
                    // Arrays are read at the top level, so an object inside one starts again at
                    // depth 1.
                    array.values.push_back(Ref(ClassRecord(rt, 1)));
                    ++count;
            }
        }
    }

    // Serves top-level strings as well as those written inside members and arrays. Each gets an
    // id, so later records can refer to the same string.
    int32_t StringRecord() {
        Object o;
        o.kind = Object::Kind::String;
        o.id = I32();
        o.text = Text();
        const int32_t id = o.id;
        Define(std::move(o));
        return id;
    }

    int32_t Length() {
        const int32_t length = I32();
        // Later size checks cast the length to uint64_t, where a negative one would turn into a
        // huge number.
        if (length < 0) Error("a negative array length");
        return length;
    }

    void BinaryArrayRecord() {
        Object o;
        o.kind = Object::Kind::Array;
        o.id = I32();
        const uint8_t shape = U8();
        const int32_t rank = I32();
        if (shape != 0 || rank != 1) Error("only single-dimensional arrays are supported");
        o.length = Length();
        o.element = AdditionalInfo(BinaryTypeByte());
        switch (o.element.binaryType) {
            case BinaryType::Primitive:
                // Refuses an impossible length before any element is read. The product is 64-bit,
                // and at 8 bytes per element no int32_t length can overflow it.
                if (uint64_t(o.length) * uint64_t(PrimitiveSize(o.element.primitive)) > Left())
                    Error("an array longer than the rest of the file");
                break;
            case BinaryType::String:
                // No such test is possible for strings and objects: a run record of five bytes can
                // stand for millions of nulls.
                break;
            case BinaryType::Class:
            case BinaryType::SystemClass: {
                const ClassSchema* schema = registry_.Find(o.element.className);
                if (!schema || schema->gameLibrary != o.element.gameLibrary)
                    Error("an array of unknown class '" + o.element.className + "'");
                break;
            }
            default:
                Error("unsupported array element type " + Describe(o.element));
        }
        Elements(o, o.element);
        Define(std::move(o));
    }

    // The elements are not unpacked: data points at the raw little-endian bytes in the input and
    // values stays empty. The input buffer therefore has to outlive the graph.
    void PrimitiveArrayRecord() {
        Object o;
        o.kind = Object::Kind::PrimitiveArray;
        o.id = I32();
        o.length = Length();
        o.element = {BinaryType::Primitive, PrimitiveTypeByte(), {}, false};
        const int size = PrimitiveSize(o.element.primitive);
        if (uint64_t(o.length) * uint64_t(size) > Left()) Error("an array longer than the rest of the file");
        o.data = p_;
        // The results are dropped; the loop is there to check each element, such as a Boolean
        // above 1, and to carry p_ past the array.
        for (int32_t i = 0; i < o.length; ++i) PrimitiveValue(o.element.primitive);
        Define(std::move(o));
    }

    void StringArrayRecord() {
        Object o;
        o.kind = Object::Kind::Array;
        o.id = I32();
        o.length = Length();
        // The record states no element type, so it is set by hand. The result has the same form as
        // a BinaryArray of strings.
        o.element = {BinaryType::String, PrimitiveType::None, {}, false};
        Elements(o, o.element);
        Define(std::move(o));
    }

    // Tests that each noted id and the root exist; whether a target suits the member's declared
    // type is not compared here. It calls Fail directly because p_ already stands at the end of
    // the file and would give a useless offset.
    void Finish() {
        for (const auto& [id, at] : references_)
            if (!graph_.index.count(id))
                Fail("byte " + std::to_string(at) + ": reference to object " + std::to_string(id) +
                     ", which is not in the file");
        if (!graph_.index.count(graph_.rootId))
            Fail("the root object " + std::to_string(graph_.rootId) + " is not in the file");
    }

    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;
    // Each ClassInfo points at a schema inside this registry, so the registry has to outlive the
    // graph.
    const Registry& registry_;
    Graph& graph_;
    std::unordered_map<int32_t, LibraryKind> libraries_;
    // Keyed by the id of the object whose record spelled the layout out.
    std::unordered_map<int32_t, const ClassInfo*> metadata_;
    std::vector<std::pair<int32_t, size_t>> references_;
};

}  // namespace

// The graph keeps pointers into both bytes and registry, so the caller has to keep the two alive
// as long as it is in use.
Graph Parse(std::span<const uint8_t> bytes, const Registry& registry) {
    Graph graph;
    Parser(bytes, registry, graph).Run();
    return graph;
}

}  // namespace engine::nrbf::detail
