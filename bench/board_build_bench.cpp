// Cost of opening the level scene on the largest shipped level: the scene's canvas and the whole
// board built (outline, pieces with their start colours, goal panel, picker tiles).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BenchBoards.h"
#include "app/RegisterGame.h"
#include "board/GameControl.h"
#include "core/MapManager.h"
#include "core/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"

namespace {

// The shipped level with the most cells.
int LargestLevel() {
    int best = 0, cells = 0;
    for (int level = 1; level < 200; ++level) {
        if (!engine::Resources::TextExists("maps/map" + std::to_string(level))) continue;
        auto m = MapManager::Instance().GetMapData(level);
        if (m && m->width * m->height > cells) {
            cells = m->width * m->height;
            best = level;
        }
    }
    return best;
}

void BM_BuildLargestLevel(benchmark::State& state) {
    engine::LogCapture quiet;
    std::string dir = bench::ScratchDir("tilehaven-bench-board");
    engine::Files::SetDataDir(dir);
    engine::Screen::SetSize(540, 960);
    engine::Random::Seed(1);
    engine::Engine engine;
    RegisterGame(engine);
    GameControl::forcedLevel = LargestLevel();
    int pieces = 0;
    for (auto _ : state) {
        engine.LoadScene("GameScene");
        engine.Step(1.0f / 60);  // the board is built as the controller starts
        pieces = 0;
        for (auto& col : GameControl::Instance->Element_Arr)
            for (auto& e : col) pieces += bool(e);
    }
    state.counters["level"] = GameControl::forcedLevel;
    state.counters["pieces"] = pieces;
    engine::ResetAll();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
