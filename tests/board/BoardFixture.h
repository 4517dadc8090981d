#pragma once
// A level scene built from a small inline level: the level file is written into a resource folder
// of the test's own, and the board is built as the game builds it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/RegisterGame.h"
#include "board/BoardAssets.h"
#include "board/BoardModel.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "core/ABManager.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/MapManager.h"
#include "core/SaveManager.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "support/World.h"

namespace test {

// A number from the environment (the sizes of the opt-in runs), or `fallback` when it is not set.
inline int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

// The numbers of the level files under `root`/maps, in order.
inline std::vector<int> ShippedLevelNumbers(const std::string& root) {
    std::vector<int> out;
    for (const auto& f : std::filesystem::directory_iterator(root + "/maps")) {
        std::string name = f.path().filename().string();
        if (name.rfind("map", 0) == 0 && f.path().extension() == ".txt")
            out.push_back(std::atoi(name.c_str() + 3));
    }
    std::sort(out.begin(), out.end());
    return out;
}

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
        engine::Resources::SetRoot(resources_.path());
        engine::Screen::SetSize(540, 960);
        RegisterGame(engine());
    }
    ~BoardWorld() override { engine::Resources::SetRoot(oldRoot_); }

    void WriteLevel(int level, const MapData& m) { WriteLevelText(level, engine::json::ToText(m)); }
    void WriteLevelText(int level, const std::string& text) {
        engine::Files::CreateDirectories(resources_.path() + "/maps");
        std::ofstream(resources_.path() + "/maps/map" + std::to_string(level) + ".txt") << text;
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
        // The level arrives behind a loading screen that fades for 0.4 s and takes the input meanwhile
        // (the core's tests cover it); board tests play from the first frame, so it goes at once.
        if (engine::GameObject* screen = engine().Find("Canvas/LoadingLayer")) {
            screen->SetActive(false);
            engine::Destroy(screen);
        }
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

// Counts the end-of-move events the board sends: "oven", "cactus" and "alien".
struct MoveEnds {
    std::map<std::string, int> seen;
    MoveEnds() {
        EventManager::Instance().AddEventListener(EventTag::ChangeOvenOpenState, this, &MoveEnds::Oven);
        EventManager::Instance().AddEventListener(EventTag::ExtendCactusAction, this, &MoveEnds::Cactus);
        EventManager::Instance().AddEventListener(EventTag::AlienRollback, this, &MoveEnds::Alien);
    }
    ~MoveEnds() { EventManager::ResetForTests(); }
    MoveEnds(const MoveEnds&) = delete;
    MoveEnds& operator=(const MoveEnds&) = delete;
    void Oven(const EventPayload&) { seen["oven"]++; }
    void Cactus(const EventPayload&) { seen["cactus"]++; }
    void Alien(const EventPayload&) { seen["alien"]++; }
};

// Gives every coin on the board the walkers' kind, which no run or effect hits: a board padded with
// coins then reads exactly what a move did to the rest.
inline void TurnCoinsUnhit(GameControl* gc) {
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c)
            if (Element* e = gc->ElementAt(r, c); e && e->m_kind == Element::egg && e->m_type == 17)
                e->m_kind = Element::bird;
}
// The same after every frame's updates, for the coins that refills bring: each has turned long before
// it has landed where a pass could reach it.
class UnhitRefills : public engine::Component {
public:
    void LateUpdate() override {
        if (GameControl* gc = GameControl::Instance.Get()) TurnCoinsUnhit(gc);
    }
};

// A board from a grid in which 'c' is a coin that nothing hits, 'k' a chick and '-' '|' '*' '@' '+' are the
// five specials (row rocket, column rocket, bomb, colour ball, propeller); the rest as GridLevel reads it,
// with the big blockers and jelly ducks given. Refills bring coins only, which never match, so
// results are exact. Level 7 keeps input open while a move resolves.
class GridBoardWorld : public BoardWorld {
protected:
    GameControl* Board(const std::string& grid, int level = 7, std::vector<Target> targets = {{1, 10}},
                       std::vector<ObjElement> bigObstacles = {}) {
        std::string plain;
        std::vector<ObjElement> extra;
        std::istringstream in(grid);
        std::vector<std::vector<std::string>> rows(1);
        for (std::string t; in >> t;)
            if (t == "/")
                rows.emplace_back();
            else
                rows.back().push_back(t);
        const std::string specials = "-|*@+";
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t x = 0; x < rows[i].size(); ++x) {
                std::string& t = rows[i][x];
                int y = int(rows.size() - 1 - i);
                if (t == "c") extra.push_back(Obj(0, 7, 1, int(x), y));
                if (t == "k") extra.push_back(Obj(3, 1, 1, int(x), y));
                if (auto k = specials.find(t); k != std::string::npos)
                    extra.push_back(Obj(0, 6, int(k), int(x), y));
                plain +=
                    (t == "c" || t == "k" || specials.find(t) != std::string::npos ? std::string(".") : t) +
                    " ";
                if (x + 1 == rows[i].size() && i + 1 < rows.size()) plain += "/ ";
            }
        MapData m = GridLevel(plain, std::move(targets));
        m.objBoxes.insert(m.objBoxes.end(), extra.begin(), extra.end());
        m.objBigObstacles = std::move(bigObstacles);
        // What the next board adds: pieces, blockers and covers of the layers the grid has no letter for.
        MapData more = std::exchange(more_, {});
        m.objBoxes.insert(m.objBoxes.end(), more.objBoxes.begin(), more.objBoxes.end());
        m.objBigObstacles.insert(m.objBigObstacles.end(), more.objBigObstacles.begin(),
                                 more.objBigObstacles.end());
        m.objObstacles = std::move(more.objObstacles);
        m.objFloor = std::move(more.objFloor);
        m.objCage = std::move(more.objCage);
        m.objRubber = std::move(more.objRubber);
        MapManager::ResetForTests();
        GameControl* gc = Build(m, level);
        if (gc) {
            gc->m_showList = {7};
            // A board refilled with coins has no move once played: left to shuffle, it would
            // scramble what the test reads.
            gc->m_maxShuffles = 0;
            // The grid's coins are padding: runs and effects beside them leave them be. Refills are
            // plain coins, which take hits, unless the test keeps them unhit too.
            TurnCoinsUnhit(gc);
        }
        return gc;
    }

    // Refilled coins take no hits either from the next frame on.
    static void KeepRefillsUnhit(GameControl* gc) { gc->gameObject()->AddComponent<UnhitRefills>(); }

    // Blockers, covers and pieces the next Board() adds to its grid's.
    MapData more_;

    static std::string Dump(GameControl* gc) {
        std::string out;
        for (int c = gc->Col_InMap() - 1; c >= 0; --c) {
            for (int r = 0; r < gc->Row_InMap(); ++r) {
                int code = gc->ChessBoard_Arr[r][c];
                Element* e = gc->ElementAt(r, c);
                char ch = code == board::kGap       ? '_'
                          : code == board::kSpawner ? '^'
                          : code == board::kWall    ? '#'
                                                    : '.';
                if (e && e->m_kind == -1)
                    ch = "?-|*@+"[int(e->m_specialType)];
                else if (e && (e->m_kind == Element::egg || (e->m_kind == Element::bird && e->m_type == 17)))
                    ch = 'c';
                else if (e && e->m_kind == 0 && e->m_type >= 1 && e->m_type <= 5)
                    ch = "RYBGP"[e->m_type - 1];
                out += ch;
            }
            if (c > 0) out += '/';
        }
        return out;
    }

    static bool Still(GameControl* gc) { return gc->IsSettled(); }
    bool Settle(GameControl* gc, float seconds = 10) {
        return StepUntil([gc] { return Still(gc); }, seconds);
    }
    void Swap(GameControl* gc, int r, int c, Direction dir) {
        engine::Vec2 to = gc->GetElementByDirection(r, c, dir);
        ASSERT_GE(to.x, 0) << "no neighbour to swap with";
        gc->SwapElement(gc->ElementAt(r, c), int(to.x), int(to.y));
    }
    void Tap(Element* e) {
        engine::PointerEventData ev;
        e->OnPointerDown(ev);
        e->OnPointerUp(ev);
    }
};

}  // namespace test
