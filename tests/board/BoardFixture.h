#pragma once
// A level scene built from a small inline level: the level file is written into a resource folder
// of the test's own, and the board is built as the game builds it.
#include <fstream>
#include <sstream>
#include <string>

#include "board/BoardAssets.h"
#include "board/BoardModel.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "board/GameScene.h"
#include "core/ABManager.h"
#include "core/MapManager.h"
#include "core/SaveManager.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "support/World.h"

namespace test {

// A level from a grid of cells, top row first, rows split by '/': '.' a cell whose colour is drawn,
// R Y B G P a plain piece the file places, '_' a gap, '^' a spawner, '#' a wall.
inline MapData GridLevel(const std::string& grid, std::vector<Target> targets = {{1, 10}},
                         std::vector<Creator> creators = {{1, 10}, {2, 10}, {3, 10}, {4, 10}}) {
    std::vector<std::vector<std::string>> rows(1);
    std::istringstream in(grid);
    for (std::string tok; in >> tok;) {
        if (tok == "/")
            rows.emplace_back();
        else
            rows.back().push_back(tok);
    }
    MapData m;
    m.height = int(rows.size());
    m.width = int(rows[0].size());
    m.move = 20;
    m.targets = std::move(targets);
    m.creators = std::move(creators);
    const std::string colours = "RYBGP";
    auto playable = board::FilledLayer(false);
    for (int i = 0; i < m.height; ++i)
        for (int x = 0; x < m.width; ++x) {
            const std::string& t = rows[size_t(i)][size_t(x)];
            int y = m.height - 1 - i;
            int code = t == "_" ? board::kGap : t == "^" ? board::kSpawner : t == "#" ? board::kWall : 0;
            m.boradData.push_back(code);
            playable[x][y] = code >= 0;
            if (auto k = colours.find(t); k != std::string::npos) {
                ObjElement o;
                o.kind = 0;
                o.type = int(k) + 1;
                o.x = x;
                o.y = y;
                m.objBoxes.push_back(o);
            }
        }
    board::CornerGrid g = board::OutlineOf(m.width, m.height, playable);
    for (int k = 0; k <= m.height; ++k)
        for (int x = 0; x <= m.width; ++x) m.groundData.push_back(g[size_t(x)][size_t(k)]);
    return m;
}

inline ObjElement Obj(int kind, int type, int level, int x, int y, std::string specified = "") {
    ObjElement o;
    o.kind = kind;
    o.type = type;
    o.level = level;
    o.x = x;
    o.y = y;
    o.specified = std::move(specified);
    return o;
}

class BoardWorld : public World {
protected:
    BoardWorld() : oldRoot_(engine::Resources::Root()) {
        ResetManagers();
        engine::Resources::SetRoot(resources_.path());
        engine::Screen::SetSize(540, 960);
        board::RegisterBoardAssets();
        engine().RegisterScene("GameScene", BuildGameScene);
    }
    ~BoardWorld() override {
        GameControl::forcedLevel = 0;
        engine::Resources::SetRoot(oldRoot_);
        ResetManagers();
    }
    static void ResetManagers() {
        MapManager::ResetForTests();
        SaveManager::ResetForTests();
        ABManager::ResetForTests();
        engine::AssetBundles::UnloadAll();
    }

    void WriteLevel(int level, const MapData& m) {
        engine::Files::CreateDirectories(resources_.path() + "/maps");
        std::ofstream(resources_.path() + "/maps/map" + std::to_string(level) + ".txt")
            << engine::json::ToText(m);
    }
    // Writes the level and opens the level scene on it; the board is built when the frame has run.
    GameControl* Build(const MapData& m, int level = 1) {
        WriteLevel(level, m);
        return Open(level);
    }
    GameControl* Open(int level) {
        GameControl::forcedLevel = level;
        engine().LoadScene("GameScene");
        StepFrames(1);
        return GameControl::Instance.Get();
    }
    // Reads the game's own data folder instead of the test's.
    void UseShippedData() { engine::Resources::SetRoot(oldRoot_); }
    const std::string& shippedRoot() const { return oldRoot_; }
    int PieceCount(GameControl* gc) const {
        int n = 0;
        for (int r = 0; r < board::kMaxWidth; ++r)
            for (int c = 0; c < board::kMaxHeight; ++c) n += gc->ElementAt(r, c) != nullptr;
        return n;
    }

private:
    std::string oldRoot_;
    TempDir resources_;
};

}  // namespace test
