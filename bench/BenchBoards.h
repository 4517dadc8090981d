#pragma once
// Level files the board benchmarks play.
#include "app/RegisterGame.h"
#include "board/BoardModel.h"
#include "board/GameControl.h"
#include "core/MapData.h"
#include "engine/Engine.h"

namespace bench {

// An open 9 x 9 board fed by five colours.
inline MapData NineByNine(int moves, int goal) {
    MapData m;
    m.width = m.height = 9;
    m.move = moves;
    m.targets = {{1, goal}};
    m.creators = {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}};
    m.boradData.assign(81, 0);
    board::CornerGrid g = board::OutlineOf(9, 9, board::FilledLayer(true));
    for (int k = 0; k <= 9; ++k)
        for (int x = 0; x <= 9; ++x) m.groundData.push_back(g[size_t(x)][size_t(k)]);
    return m;
}

// Opens the level scene of `level` in `engine`, registered as the game registers it, and runs the frame
// that builds the board.
inline GameControl* OpenLevel(engine::Engine& engine, int level) {
    RegisterGame(engine);
    GameControl::forcedLevel = level;
    engine.LoadScene("GameScene");
    engine.Step(1.0f / 60);
    return GameControl::Instance.Get();
}

}  // namespace bench
