/*
 * Walks a record graph by static type and appends to one string. Print starts at the root, Fields
 * passes a visitor to the record's own Fields, and the visitor sends each member to Value, which
 * either prints a line or descends into a record, list or dictionary. The output string, the table
 * of seen objects and the next number are shared by the whole walk, so the order of visits decides
 * the numbering. Two prints match only if values, sharing and container history all match.
 */
#pragma once
// Prints a record graph as text, one line per value, in the same form as the mono peer prints the
// graphs it reads: record identity shows as #n on first sight and @n after.
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/DateTime.h"
#include "engine/nrbf/Record.h"

namespace nrbf_test {

// These traits match the shared_ptr types exactly and let Value choose its branch at compile time;
// anything else falls to the false default.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::shared_ptr<engine::nrbf::List<T>>> : std::true_type {};
template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V>
struct IsDictionary<std::shared_ptr<engine::nrbf::Dictionary<K, V>>> : std::true_type {};
template <class T>
struct IsRecordPtr : std::false_type {};
template <engine::nrbf::Record R>
struct IsRecordPtr<std::shared_ptr<R>> : std::true_type {};

class Printer {
public:
    template <engine::nrbf::Record R>
    static std::string Print(const R& root) {
        Printer p;
        // The root takes #1 here, so the first object reached through a pointer becomes #2.
        p.out_ += "root = " + std::string(R::kNrbfClass) + " #" + std::to_string(p.next_++) + "\n";
        p.Fields("root", root);
        return p.out_;
    }

    static std::string Quote(std::string_view s) {
        std::string out = "\"";
        // The unsigned type matters: a byte such as 0xC3 in a signed char would be negative and
        // print as FFFFFFC3. Escaping control characters also keeps each value on one line, as a
        // newline becomes \x0A.
        for (unsigned char c : s) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
                out += static_cast<char>(c);
            } else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                out += buf;
            }
        }
        return out + "\"";
    }

private:
    struct Visitor {
        Printer& p;
        // A reference to the caller's string, so a visitor must not outlive the Fields call that
        // made it.
        const std::string& path;
        template <class F>
        void operator()(std::string_view name, const F& f) {
            p.Value(path + "." + std::string(name), f);
        }
    };
    template <class R>
    void Fields(const std::string& path, const R& r) {
        // Needs a name because records take their visitor by non-const reference, which a
        // temporary can't bind to.
        Visitor visitor{*this, path};
        R::Fields(r, visitor);
    }

    // Returns true when the object was printed before (only its @n is printed then).
    bool Seen(const std::string& path, const void* p, const std::string& what) {
        auto it = seen_.find(p);
        if (it != seen_.end()) {
            out_ += path + " = @" + std::to_string(it->second) + "\n";
            return true;
        }
        // Entered before the caller descends into the object, so a pointer back to it from its own
        // members prints @n and the recursion ends.
        seen_[p] = next_;
        // Leaves the line open: the caller adds sizes and the newline.
        out_ += path + " = " + what + " #" + std::to_string(next_++);
        return false;
    }

    template <class F>
    void Value(const std::string& path, const F& v) {
        using engine::nrbf::DateTimeValue;
        using engine::nrbf::NString;
        if constexpr (IsRecordPtr<F>::value) {
            if (!v) {
                out_ += path + " = null\n";
            } else if (!Seen(path, v.get(), std::string(F::element_type::kNrbfClass))) {
                out_ += "\n";
                Fields(path, *v);
            }
        } else if constexpr (IsList<F>::value) {
            if (!v) {
                out_ += path + " = null\n";
            } else if (!Seen(path, v.get(), "List")) {
                // Capacity and version make two lists with equal items differ when they were built
                // in different ways.
                out_ += " size=" + std::to_string(v->Count()) + " capacity=" + std::to_string(v->Capacity()) +
                        " version=" + std::to_string(v->Version()) + "\n";
                for (int32_t i = 0; i < v->Count(); ++i)
                    Value(path + "[" + std::to_string(i) + "]", (*v)[static_cast<size_t>(i)]);
            }
        } else if constexpr (IsDictionary<F>::value) {
            if (!v) {
                out_ += path + " = null\n";
            } else if (!Seen(path, v.get(), "Dictionary")) {
                out_ += " count=" + std::to_string(v->Count()) + " hash=" + std::to_string(v->HashSize()) +
                        " version=" + std::to_string(v->Version()) + "\n";
                // Pairs print in the dictionary's own walking order, unsorted, so a difference in
                // entry order shows. String keys are quoted and others are not, as in ["odd"] and
                // [9].
                v->ForEach([&](const auto& key, const auto& value) {
                    std::string k;
                    if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>)
                        k = Quote(key);
                    else
                        k = std::to_string(key);
                    Value(path + "[" + k + "]", value);
                });
            }
        } else if constexpr (std::is_same_v<F, NString>) {
            // A missing string prints a bare null, while the text null prints in quotes.
            out_ += path + " = " + (v ? Quote(*v) : std::string("null")) + "\n";
        } else if constexpr (std::is_same_v<F, std::string>) {
            out_ += path + " = " + Quote(v) + "\n";
        } else if constexpr (std::is_enum_v<F>) {
            out_ += path + " = enum " + std::to_string(static_cast<int32_t>(v)) + "\n";
        } else if constexpr (std::is_same_v<F, DateTimeValue>) {
            out_ += path + " = dt " + std::to_string(v.ticks) + " kind " + std::to_string(v.kind) + "\n";
        } else if constexpr (std::is_same_v<F, engine::DateTime>) {
            // Same form as DateTimeValue above, so the print doesn't depend on which of the two
            // types a record uses.
            out_ += path + " = dt " + std::to_string(v.Ticks()) + " kind " +
                    std::to_string(static_cast<int>(v.Kind())) + "\n";
        } else if constexpr (std::is_same_v<F, bool>) {
            out_ += path + (v ? " = true\n" : " = false\n");
        } else if constexpr (std::is_same_v<F, float> || std::is_same_v<F, double>) {
            char buf[32];
            // Floats print as bits, since decimal text could hide a rounding difference. The
            // padding is 16 digits for both widths: 1.0f gives 000000003F800000.
            std::snprintf(buf, sizeof buf, "%016llX",
                          static_cast<unsigned long long>(engine::nrbf::TypeInfo<F>::ToBits(v)));
            out_ += path + (sizeof(F) == 4 ? " = f32 " : " = f64 ") + std::string(buf) + "\n";
        } else {
            out_ += path + " = " + std::to_string(v) + "\n";
        }
    }

    std::string out_;
    // Keyed by address, which identifies an object only while the graph stays alive and unchanged
    // during the walk.
    std::unordered_map<const void*, int> seen_;
    int next_ = 1;
};

}  // namespace nrbf_test
