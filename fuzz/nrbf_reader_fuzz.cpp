// libFuzzer target for the save-format reader (built as build/nrbf_reader_fuzzer by `cmake --build build
// --target nrbf_fuzz` when clang++ is installed). Any input must be refused or read; what was read must write
// and read back. Seed it with saves, e.g. the mono peer's: `mono build/nrbf_peer/Tilehaven.exe write
// corpus/`.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "tests/nrbf/TestRecords.h"

namespace {
template <class R>
void Check(std::span<const uint8_t> data) {
    auto r = engine::nrbf::Read<R>(data);
    if (!r) {
        if (r.error.empty()) std::abort();
        return;
    }
    if (!engine::nrbf::Read<R>(engine::nrbf::Write(*r.value))) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Check<nrbf_test::PlayerSave>(bytes);
    Check<nrbf_test::DecorSave>(bytes);
    Check<nrbf_test::Misc>(bytes);
    return 0;
}
