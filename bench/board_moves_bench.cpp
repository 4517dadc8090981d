// Moves resolved per CPU second on a 9 x 9 board with five colours, and on a shipped level full of
// blockers: random legal swaps, each played on 1/60 s frames until the board is still again,
// headless. The bench's own search for legal swaps (a trial swap and match test of every pair) is
// not the game's work: the main figure leaves it out, and moves_per_cpu_second_with_search counts it
// too.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "BenchBoards.h"
#include "board/BoardAssets.h"
#include "board/BoardModel.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "board/GameScene.h"
#include "core/Global.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"

namespace {

bool Still(GameControl* gc) {
    return gc->IsSettled();
}

// Plays rounds of 200 random legal moves on `map`, opened as level 8 from a scratch resource folder.
void PlayMoves(benchmark::State& state, const MapData& map, const std::string& scratch) {
    engine::LogCapture quiet;
    std::string dir = bench::ScratchDir(scratch);
    std::filesystem::create_directories(dir + "/maps");
    std::ofstream(dir + "/maps/map8.txt") << engine::json::ToText(map);
    engine::Files::SetDataDir(dir);
    std::string oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir);
    engine::Screen::SetSize(540, 960);
    engine::Random::Seed(7);
    engine::RandomStream pick(7);
    board::RegisterBoardAssets();
    long moves = 0;
    double cpu = 0, search = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        GameControl* gc = bench::OpenLevel(engine, 8);
        gc->m_moveNum = 100000;
        state.ResumeTiming();
        for (int i = 0; i < 200; ++i) {
            std::clock_t t0 = std::clock();
            int r = 0, c = 0;
            engine::Vec2 to;
            bool found = bench::PickSwap(gc, pick, r, c, to);
            std::clock_t t1 = std::clock();
            search += double(t1 - t0) / CLOCKS_PER_SEC;
            if (!found) break;
            gc->SwapElement(gc->ElementAt(r, c), int(to.x), int(to.y));
            for (int f = 0; f < 60 * 30 && !Still(gc); ++f) engine.Step(1.0f / 60);
            moves++;
            cpu += double(std::clock() - t1) / CLOCKS_PER_SEC;
        }
    }
    state.counters["moves_per_cpu_second"] = cpu > 0 ? double(moves) / cpu : 0;
    state.counters["moves_per_cpu_second_with_search"] =
        cpu + search > 0 ? double(moves) / (cpu + search) : 0;
    engine::ResetAll();
    engine::Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

void BM_BoardMoves(benchmark::State& state) {
    PlayMoves(state, bench::NineByNine(100000, 100000), "tilehaven-bench-moves");
}
BENCHMARK(BM_BoardMoves)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same on shipped level 47, a 9 x 11 board with a fruit tree, boxes, roofs and cages, its goals
// and moves never running out.
void BM_BoardMovesBlockers(benchmark::State& state) {
    auto text = engine::Resources::LoadText("maps/map47");
    auto map = text ? engine::json::FromText<MapData>(*text) : std::nullopt;
    if (!map) {
        state.SkipWithError("maps/map47 does not read");
        return;
    }
    for (Target& t : map->targets) t.num = 100000;
    map->move = 100000;
    PlayMoves(state, *map, "tilehaven-bench-moves-blockers");
}
BENCHMARK(BM_BoardMovesBlockers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
