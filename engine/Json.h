#pragma once
// JSON records by field name. A record lists its fields once, in declaration order:
//
//     struct Goal {
//         int kind = 0;
//         std::string name;
//         std::vector<int> counts;
//         ENGINE_FIELDS(kind, name, counts)
//     };
//
// or, by hand (other key names, a base record first):
//
//     template <class V> void Fields(V& v) { Base::Fields(v); v("type", kind); }
//
// Reading keeps a field's default when its key is missing or null; a value of the wrong type also keeps
// the default and is reported (logged as a warning and listed in an optional ReadReport). Invalid JSON
// text is logged as an error and gives nullopt. Nothing throws out of these functions.
// Writing is compact, fields in declaration order.
//
// Field types: bool, integers, enums (as their number), float, double, std::string, records,
// std::vector, std::optional, std::shared_ptr (null <-> JSON null or a missing key), std::map with
// string or integer keys (integer keys as decimal text), and nlohmann::json for raw trees.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// --- the field-list macro ---
#include "engine/FieldList.h"

#define ENGINE_FIELDS_EACH(...) __VA_OPT__(ENGINE_FIELDS_EXPAND(ENGINE_FIELDS_EACH_HELPER(__VA_ARGS__)))
#define ENGINE_FIELDS_EACH_HELPER(field, ...) \
    engine_visitor_(#field, field);           \
    __VA_OPT__(ENGINE_FIELDS_EACH_AGAIN ENGINE_FIELDS_PARENS(__VA_ARGS__))
#define ENGINE_FIELDS_EACH_AGAIN() ENGINE_FIELDS_EACH_HELPER

// Lists the record's fields (up to 64), JSON keys equal to the member names.
#define ENGINE_FIELDS(...)                        \
    template <class EngineVisitor>                \
    void Fields(EngineVisitor& engine_visitor_) { \
        ENGINE_FIELDS_EACH(__VA_ARGS__)           \
    }
// The same for a record that extends another: the base record's fields come first.
#define ENGINE_FIELDS_WITH_BASE(Base, ...)        \
    template <class EngineVisitor>                \
    void Fields(EngineVisitor& engine_visitor_) { \
        Base::Fields(engine_visitor_);            \
        ENGINE_FIELDS_EACH(__VA_ARGS__)           \
    }

namespace engine::json {

struct ReadReport {
    // One line per value that did not fit its field ("Goal.counts[2]: expected an integer, got a string").
    std::vector<std::string> problems;
};

struct WriteOptions {
    // Leave out fields equal to their type's default: 0, false, an empty string, a null pointer, an
    // empty optional. Nested records and containers are always written.
    bool omitDefaults = false;
    // -1: compact.
    int indent = -1;
};

namespace detail {
struct ProbeVisitor {
    template <class F>
    void operator()(const char*, F&) {}
};
}  // namespace detail

template <class T>
concept Record = requires(T& t, detail::ProbeVisitor& v) {
    t.Fields(v);
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsJson : std::false_type {};
template <>
struct IsJson<nlohmann::json> : std::true_type {};
template <>
struct IsJson<nlohmann::ordered_json> : std::true_type {};
template <class>
inline constexpr bool kUnsupported = false;

class ReadContext {
public:
    explicit ReadContext(std::string root) : path_(std::move(root)) {}
    void Problem(std::string_view what) { problems.push_back(path_ + ": " + std::string(what)); }
    void WrongType(const char* expected, const nlohmann::json& got);
    size_t Enter(std::string_view key) {
        size_t old = path_.size();
        path_ += '.';
        path_ += key;
        return old;
    }
    size_t EnterIndex(size_t i) {
        size_t old = path_.size();
        path_ += '[' + std::to_string(i) + ']';
        return old;
    }
    void Leave(size_t old) { path_.resize(old); }

    std::vector<std::string> problems;

private:
    std::string path_;
};

// Reports the problems of one read: warnings in the log (a bounded number) and the report if asked.
void Finish(ReadContext& ctx, ReadReport* report);
// A float as the shortest decimal that reads back as the same float, so 0.1f is written 0.1.
double FloatForJson(float f);

template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx);

struct RecordReader {
    const nlohmann::json& obj;
    ReadContext& ctx;
    template <class F>
    void operator()(const char* name, F& field) {
        auto it = obj.find(name);
        if (it == obj.end()) return;
        size_t old = ctx.Enter(name);
        ReadValue(*it, field, ctx);
        ctx.Leave(old);
    }
};

template <class T>
bool ReadInteger(const nlohmann::json& j, T& out, ReadContext& ctx) {
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(L::max())) {
            out = static_cast<T>(v);
            return true;
        }
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        bool fits = v < 0 ? (L::is_signed && v >= static_cast<int64_t>(L::min()))
                          : static_cast<uint64_t>(v) <= static_cast<uint64_t>(L::max());
        if (fits) {
            out = static_cast<T>(v);
            return true;
        }
    } else if (j.is_number_float()) {
        // 3.0 is a fine integer; 3.5 is not.
        // Range first: casting a double outside the type is undefined. L::max() + 1 is a power of two,
        // exact as a double where L::max() itself may round up.
        double v = j.get<double>();
        if (v >= static_cast<double>(L::min()) && v < static_cast<double>(L::max()) + 1.0 &&
            std::trunc(v) == v) {
            out = static_cast<T>(v);
            return true;
        }
    } else {
        ctx.WrongType("an integer", j);
        return false;
    }
    ctx.Problem("the number " + j.dump() + " does not fit the field");
    return false;
}

template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx) {
    if (j.is_null()) {
        // Null stands for "absent": pointers and optionals become empty, everything else keeps its value.
        if constexpr (IsShared<T>::value || IsOptional<T>::value) out.reset();
        if constexpr (IsJson<T>::value) out = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.WrongType("a boolean", j), false;
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadInteger(j, v, ctx)) return false;
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return ctx.WrongType("a number", j), false;
        out = static_cast<T>(j.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return ctx.WrongType("a string", j), false;
        out = j.get<std::string>();
    } else if constexpr (IsJson<T>::value) {
        out = j;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return ctx.WrongType("an object", j), false;
        RecordReader reader{j, ctx};
        out.Fields(reader);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return ctx.WrongType("an array", j), false;
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // A bad element keeps its place (with the element's default) so later ones keep their index.
            typename T::value_type item{};
            size_t old = ctx.EnterIndex(i);
            ReadValue(j[i], item, ctx);
            ctx.Leave(old);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsShared<T>::value) {
        auto item = std::make_shared<typename T::element_type>();
        if (!ReadValue(j, *item, ctx)) return false;
        out = std::move(item);
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type item{};
        if (!ReadValue(j, item, ctx)) return false;
        out = std::move(item);
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        if (!j.is_object()) return ctx.WrongType("an object", j), false;
        T items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type item{};
            size_t old = ctx.Enter(it.key());
            if constexpr (std::is_same_v<K, std::string>) {
                ReadValue(it.value(), item, ctx);
                items.emplace(it.key(), std::move(item));
            } else if constexpr (std::is_integral_v<K>) {
                const std::string& key = it.key();
                K k{};
                auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
                if (ec != std::errc() || end != key.data() + key.size()) {
                    ctx.Problem("the key is not an integer; entry skipped");
                } else {
                    ReadValue(it.value(), item, ctx);
                    items.emplace(k, std::move(item));
                }
            } else {
                static_assert(kUnsupported<K>, "map keys must be strings or integers");
            }
            ctx.Leave(old);
        }
        out = std::move(items);
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON form");
    }
    return true;
}

template <class T>
bool IsTypeDefault(const T& v) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return v == T{};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.empty();
    } else if constexpr (IsShared<T>::value || IsOptional<T>::value) {
        return !v;
    } else if constexpr (IsJson<T>::value) {
        return v.is_null();
    } else {
        return false;
    }
}

template <class T>
nlohmann::ordered_json WriteValue(const T& v, const WriteOptions& options);

struct RecordWriter {
    nlohmann::ordered_json& obj;
    const WriteOptions& options;
    template <class F>
    void operator()(const char* name, F& field) {
        if (options.omitDefaults && IsTypeDefault(field)) return;
        obj[name] = WriteValue(field, options);
    }
};

template <class T>
nlohmann::ordered_json WriteValue(const T& v, const WriteOptions& options) {
    if constexpr (std::is_same_v<T, bool>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_integral_v<T>) {
        return v;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForJson(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (IsJson<T>::value) {
        return nlohmann::ordered_json(v);
    } else if constexpr (Record<T>) {
        nlohmann::ordered_json obj = nlohmann::ordered_json::object();
        RecordWriter writer{obj, options};
        // Fields() is one template for reading and writing; the writer only reads the members.
        const_cast<T&>(v).Fields(writer);
        return obj;
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json arr = nlohmann::ordered_json::array();
        for (const auto& item : v)
            arr.push_back(WriteValue(static_cast<const typename T::value_type&>(item), options));
        return arr;
    } else if constexpr (IsShared<T>::value || IsOptional<T>::value) {
        if (!v) return nullptr;
        return WriteValue(*v, options);
    } else if constexpr (IsMap<T>::value) {
        nlohmann::ordered_json obj = nlohmann::ordered_json::object();
        for (const auto& [key, item] : v) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>)
                obj[key] = WriteValue(item, options);
            else
                obj[std::to_string(key)] = WriteValue(item, options);
        }
        return obj;
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON form");
    }
}

std::string Dump(const nlohmann::ordered_json& j, int indent);

}  // namespace detail

// Parses JSON text (comments allowed); nullopt and a logged error when it is not JSON. `what` names the
// text in the log (a resource path, a file name).
std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what = "json");

// Reads a parsed value into out, field by field. False (and out unchanged) when the value as a whole
// has the wrong type, e.g. an array where a record is expected.
template <class T>
bool Read(const nlohmann::json& j, T& out, std::string_view what = "json", ReadReport* report = nullptr) {
    detail::ReadContext ctx{std::string(what)};
    bool ok = detail::ReadValue(j, out, ctx);
    detail::Finish(ctx, report);
    return ok;
}

template <class T>
std::optional<T> FromJson(const nlohmann::json& j, std::string_view what = "json",
                          ReadReport* report = nullptr) {
    T out{};
    if (!Read(j, out, what, report)) return std::nullopt;
    return out;
}

template <class T>
std::optional<T> FromText(std::string_view text, std::string_view what = "json",
                          ReadReport* report = nullptr) {
    auto j = Parse(text, what);
    if (!j) return std::nullopt;
    return FromJson<T>(*j, what, report);
}

template <class T>
nlohmann::ordered_json ToJson(const T& value, const WriteOptions& options = {}) {
    return detail::WriteValue(value, options);
}

template <class T>
std::string ToText(const T& value, const WriteOptions& options = {}) {
    return detail::Dump(ToJson(value, options), options.indent);
}

}  // namespace engine::json
