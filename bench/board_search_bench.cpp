// The still board's move search on a full 9 x 9 board (a typical board and one without a move, which
// the search scans to the end), and whole shipped levels played headless by the hint player.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "BenchBoards.h"
#include "board/BoardAssets.h"
#include "board/BoardModel.h"
#include "board/GameControl.h"
#include "board/GameScene.h"
#include "core/MapManager.h"
#include "core/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "tests/board/HintPlayer.h"

namespace {

// A 9 x 9 board of five colours: drawn at random, or laid out so that no swap matches.
MapData FullBoard(bool noMove) {
    MapData m = bench::NineByNine(50, 100);
    if (noMove) {
        // Along a row a colour comes back only after four cells, so no three neighbours share one.
        // Down a column two colours alternate, as in 1, 3, 1, and the cells beside that 3 hold 2
        // or 4, never the missing 1. So no single swap lines up three.
        const int pattern[2][4] = {{1, 2, 3, 4}, {3, 4, 1, 2}};
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                ObjElement o;
                o.kind = 0;
                o.type = pattern[y % 2][x % 4];
                o.x = x;
                o.y = y;
                // All 81 cells are listed, which leaves none to a random draw.
                m.objBoxes.push_back(o);
            }
    }
    return m;
}

// Holds the scratch folder and the global setup for one benchmark. Declare it before the Engine:
// locals are destroyed in reverse, so the engine goes first, then the singletons are reset, and
// the folder is removed last.
struct Scratch {
    std::string dir = bench::ScratchDir("tilehaven-bench-search");
    Scratch() {
        std::filesystem::create_directories(dir + "/maps");
        engine::Files::SetDataDir(dir);
        engine::Screen::SetSize(540, 960);
        board::RegisterBoardAssets();
    }
    ~Scratch() {
        engine::ResetAll();
        std::filesystem::remove_all(dir);
    }
};

void BM_MoveSearch(benchmark::State& state) {
    engine::LogCapture quiet;
    Scratch scratch;
    bool noMove = state.range(0) == 1;
    // The resource root outlives this function, and the hint player benchmark looks up the shipped
    // maps through it, so it is put back at the end.
    std::string oldRoot = engine::Resources::Root();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // level is opened.
    std::ofstream(scratch.dir + "/maps/map8.txt") << engine::json::ToText(FullBoard(noMove));
    engine::Resources::SetRoot(scratch.dir);
    engine::Random::Seed(3);
    engine::Engine engine;
    GameControl* gc = bench::OpenLevel(engine, 8);
    // Equal values mean the wrong board: a move found where none should be, or none on the drawn
    // board. The error keeps the timed loop from running.
    if (gc->CheckCanMatch(false) == noMove) state.SkipWithError("the board is not the one meant");
    for (auto _ : state) benchmark::DoNotOptimize(gc->CheckCanMatch(false));
    state.SetLabel(noMove ? "no move: the whole board scanned" : "a drawn board");
    engine::Resources::SetRoot(oldRoot);
}
BENCHMARK(BM_MoveSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HintPlayerLevels(benchmark::State& state) {
    engine::LogCapture quiet;
    Scratch scratch;
    long levels = 0, won = 0;
    double cpu = 0;
    for (auto _ : state) {
        for (int level = 1; level <= 19; ++level) {
            // Leaves out level 10 and any level without a map file.
            if (level % 10 == 0 || !engine::Resources::TextExists("maps/map" + std::to_string(level)))
                continue;
            state.PauseTiming();
            engine::ResetAll();
            // Seeding by level number makes a level's draws independent of which levels ran before
            // it.
            engine::Random::Seed(uint32_t(level));
            engine::Engine engine;
            GameControl* gc = bench::OpenLevel(engine, level);
            state.ResumeTiming();
            std::clock_t start = std::clock();
            test::HintRun run = test::PlayByHints(gc, [&engine] { engine.Step(1.0f / 60); });
            // Counts only the play itself; opening the level stays out of this figure as well as
            // out of the paused timer.
            cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
            levels++;
            won += run.won;
        }
    }
    state.counters["levels_per_cpu_second"] = cpu > 0 ? double(levels) / cpu : 0;
    // Every round replays the same levels, so the wins are divided by the number of rounds.
    state.counters["levels_won_per_round"] = double(won) / double(state.iterations());
}
BENCHMARK(BM_HintPlayerLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
