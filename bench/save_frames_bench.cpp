// Frame times while the player's record is saved: a save asked for every frame (merged into one write
// each 0.1 s of game time), frames paced at 60 a second, and another thread writing and syncing a big
// file in the same folder all the while, as other programs on a busy disk would. `writer:0` writes on
// the frame thread, as the game did before the file writer; `writer:1` hands the bytes over.
// Reports the slowest frame and the 99th percentile; the folder is under $TMPDIR (a real disk, not a
// RAM disk, or there is nothing to measure).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/SaveManager.h"
#include "engine/Engine.h"
#include "engine/FileWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Singletons.h"

namespace {

using Clock = std::chrono::steady_clock;

// Rewrites a 64 MB file in 1 MB pieces, syncing every 8 MB, until told to stop.
class BusyDisk {
public:
    explicit BusyDisk(const std::string& path) : path_(path) {
        thread_ = std::thread([this] { Run(); });
    }
    ~BusyDisk() {
        stop_ = true;
        thread_.join();
        ::unlink(path_.c_str());
    }

private:
    void Run() {
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return;
        std::vector<char> chunk(1 << 20, 'x');
        for (size_t i = 0; !stop_; ++i) {
            off_t offset = off_t(i % 64) << 20;
            if (::pwrite(fd, chunk.data(), chunk.size(), offset) < 0) break;
            if (i % 8 == 7) ::fsync(fd);
        }
        ::close(fd);
    }

    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_FramesWhileSaving(benchmark::State& state) {
    const bool threaded = state.range(0) != 0;
    const int frames = int(state.range(1));
    std::string tmpl = (std::filesystem::temp_directory_path() / "tilehaven-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const bool echo = engine::Log::Echo();
    engine::Log::SetEcho(false);  // every request logs a line
    engine::Files::SetDataDir(tmpl);
    engine::FileWriter::Testing::SetThreaded(threaded);
    engine::ResetAll();

    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        engine::Engine engine;
        SaveManager& s = SaveManager::Instance();
        s.InitFirstGameData();
        BusyDisk busy(tmpl + "/busy.bin");
        const auto tick = std::chrono::microseconds(16667);
        auto next = Clock::now();
        for (int i = 0; i < frames; ++i) {
            auto t0 = Clock::now();
            s.GetWalletData().coin += 1;
            s.SaveGameData();
            engine.Step(1.0f / 60);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            next += tick;
            std::this_thread::sleep_until(next);
        }
        engine::FileWriter::Flush();
        state.counters["saves"] = s.writeCount();
        engine::ResetAll();
    }

    std::sort(ms.begin(), ms.end());
    state.counters["max_ms"] = ms.back();
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["over_2ms"] =
        double(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 2.0; }));

    engine::FileWriter::Testing::SetThreaded(true);
    engine::Files::SetDataDir("");
    engine::Log::SetEcho(echo);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_FramesWhileSaving)
    ->Args({0, 600})
    ->Args({1, 600})
    ->ArgNames({"writer", "frames"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
