#pragma once
// The engine's DateTime as a save-file member: the DateTime primitive, ticks with kind bits.
#include "engine/DateTime.h"
#include "engine/nrbf/Record.h"

namespace engine::nrbf {

template <>
struct TypeInfo<engine::DateTime> : detail::PrimitiveInfo<engine::DateTime, PrimitiveType::DateTime> {
    static std::string Qualified() { return detail::CoreQualified("System.DateTime"); }
    static uint64_t ToBits(const engine::DateTime& v) { return v.ToBinaryRaw(); }
    // The reader has already refused ticks beyond the calendar's end.
    static engine::DateTime FromBits(uint64_t bits) {
        return engine::DateTime::FromBinaryRaw(bits).value_or(engine::DateTime());
    }
    template <class W>
    static void Write(W& w, const engine::DateTime& v) {
        w.Primitive(PrimitiveType::DateTime, ToBits(v));
    }
    template <class W>
    static void WriteElement(W& w, const engine::DateTime& v) {
        w.Primitive(PrimitiveType::DateTime, ToBits(v));
    }
    template <class B>
    static void Read(B& b, const typename B::Value& v, engine::DateTime& out) {
        out = FromBits(b.PrimitiveBits(v, PrimitiveType::DateTime));
    }
};

}  // namespace engine::nrbf
