#pragma once
// Level files the board benchmarks play.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RegisterGame.h"
#include "board/BoardModel.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "core/MapData.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace bench {

// A scratch folder of this process under the temporary folder, so two runs at once never share one.
inline std::string ScratchDir(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
}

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

// Finds every legal swap of the board (a trial swap and match test of each pair, the board put back)
// and picks one with `pick`; false when there is none.
inline bool PickSwap(GameControl* gc, engine::RandomStream& pick, int& r, int& c, engine::Vec2& to) {
    struct S {
        int r, c;
        Direction d;
    };
    std::vector<S> legal;
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c)
            for (Direction d : {Direction::Right, Direction::Up}) {
                Element* a = gc->ElementAt(r, c);
                engine::Vec2 to = gc->GetElementByDirection(r, c, d);
                if (!a || to.x < 0) continue;
                Element* b = gc->ElementAt(int(to.x), int(to.y));
                gc->ChangeElementData(a, int(to.x), int(to.y));
                bool ok = gc->MatchItem(r, c, false) || gc->MatchItem(int(to.x), int(to.y), false) ||
                          gc->MatchSpical(a, b, false);
                gc->ChangeElementData(a, r, c);
                if (ok) legal.push_back({r, c, d});
            }
    if (legal.empty()) return false;
    const S& s = legal[size_t(pick.Range(0, int(legal.size())))];
    r = s.r;
    c = s.c;
    to = gc->GetElementByDirection(s.r, s.c, s.d);
    return true;
}

}  // namespace bench
