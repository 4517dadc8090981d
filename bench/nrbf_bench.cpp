// Save-format speed: writing and reading a graph the size of the player's save record.
#include <benchmark/benchmark.h>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "tests/nrbf/Cases.h"

namespace {

// The save is built before the timed loop, so only the writing is measured; the size kept from the
// last pass becomes the file_bytes counter.
void BM_NrbfWritePlayerSave(benchmark::State& state) {
    const auto save = nrbf_test::FullSave();
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = engine::nrbf::Write(*save);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_NrbfWritePlayerSave)->Unit(benchmark::kMicrosecond);

void BM_NrbfReadPlayerSave(benchmark::State& state) {
    // Encoded once, outside the loop, so each pass parses the same bytes.
    const auto bytes = engine::nrbf::Write(*nrbf_test::FullSave());
    for (auto _ : state) {
        auto result = engine::nrbf::Read<nrbf_test::PlayerSave>(bytes);
        // A failed read marks the run as an error instead of letting it count as a timing.
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.value.get());
    }
}
BENCHMARK(BM_NrbfReadPlayerSave)->Unit(benchmark::kMicrosecond);

}  // namespace
