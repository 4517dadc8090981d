// The level files the game ships: each reads, follows the rules of a level file, and builds a board
// that starts without a run of three or a square.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "BoardFixture.h"
#include "engine/Random.h"

namespace {

class ShippedLevels : public test::BoardWorld {
protected:
    ShippedLevels() { UseShippedData(); }

    std::set<int> LevelNumbers() const {
        std::set<int> levels;
        std::regex name("map([0-9]+)\\.txt");
        for (auto& f : std::filesystem::directory_iterator(shippedRoot() + "/maps")) {
            std::smatch m;
            std::string file = f.path().filename().string();
            if (std::regex_match(file, m, name)) levels.insert(std::stoi(m[1]));
        }
        return levels;
    }
};

TEST_F(ShippedLevels, FollowTheRules) {
    std::set<int> levels = LevelNumbers();
    EXPECT_GE(levels.size(), 15u);
    std::set<int> goalsSeen, rulesSeen;
    bool gap = false, spawner = false, wall = false, exits = false, eggs = false, coins = false;
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_NE(level % 10, 0) << "every tenth level is a battle";
        auto text = engine::Resources::LoadText("maps/map" + std::to_string(level));
        ASSERT_TRUE(text);
        engine::json::ReadReport report;
        auto m = engine::json::FromText<MapData>(*text, "level", &report);
        ASSERT_TRUE(m);
        EXPECT_TRUE(report.problems.empty()) << report.problems.front();
        // Written as the game writes it: compact, every field in order.
        EXPECT_EQ(engine::json::ToText(*m), *text);
        auto problem = board::LevelProblem(*m);
        EXPECT_FALSE(problem) << *problem;
        EXPECT_LE(m->width, 9);
        EXPECT_LE(m->height, 11);
        ASSERT_EQ(m->boradData.size(), size_t(m->width * m->height));
        auto playable = board::FilledLayer(false);
        for (int x = 0; x < m->width; ++x)
            for (int y = 0; y < m->height; ++y) {
                int code = m->boradData[size_t(m->CellIndex(x, y))];
                EXPECT_TRUE(code == 0 || code == -1 || code == -2 || code == -3) << code;
                playable[x][y] = code >= 0;
                gap |= code == -1;
                spawner |= code == -2;
                wall |= code == -3;
            }
        // The outline is the outline of the playable cells.
        board::CornerGrid want = board::OutlineOf(m->width, m->height, playable);
        EXPECT_EQ(board::GroundGrid(*m), want);
        for (const Target& t : m->targets) {
            EXPECT_TRUE(board::IsKnownGoal(t.type)) << t.type;
            goalsSeen.insert(t.type);
        }
        for (const ObjElement& o : m->objSetup) rulesSeen.insert(o.kind);
        for (const ObjElement& o : m->objBoxes) {
            eggs |= o.kind == 1;
            coins |= o.kind == 0 && o.type == 7;
        }
        exits |= !m->objTp.empty();
        // A spawner cell feeds a playable cell below it.
        for (int x = 0; x < m->width; ++x)
            for (int y = 1; y < m->height; ++y)
                if (m->boradData[size_t(m->CellIndex(x, y))] == -2) {
                    EXPECT_TRUE(playable[x][y - 1]);
                }
    }
    EXPECT_TRUE(gap && spawner && wall && exits && eggs && coins);
    for (int goal : {1, 2, 3, 4, 5, 10, 17, 18}) EXPECT_TRUE(goalsSeen.count(goal)) << "goal " << goal;
    for (int rule : {1, 2, 4, 7}) EXPECT_TRUE(rulesSeen.count(rule)) << "spawn rule " << rule;
}

TEST_F(ShippedLevels, BuildWithoutARunOfThree) {
    for (int level : LevelNumbers()) {
        for (uint32_t seed : {1u, 7u, 2024u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            engine::Random::Seed(seed);
            GameControl* gc = Open(level);
            ASSERT_NE(gc, nullptr);
            ASSERT_TRUE(gc->m_touchEnble);
            int w = gc->Row_InMap(), h = gc->Col_InMap();
            auto colour = [&](int r, int c) {
                Element* e = r < w && c < h ? gc->ElementAt(r, c) : nullptr;
                return e && e->m_kind == 0 ? e->m_type : -100 - r * 11 - c;
            };
            for (int r = 0; r < w; ++r)
                for (int c = 0; c < h; ++c) {
                    bool playable = gc->ChessBoard_Arr[r][c] == 0;
                    bool filled = playable && gc->Status_Arr[r][c] != 0;
                    EXPECT_EQ(gc->ElementAt(r, c) != nullptr, filled) << r << "," << c;
                    int v = colour(r, c);
                    if (v < 0) continue;
                    EXPECT_FALSE(colour(r + 1, c) == v && colour(r + 2, c) == v)
                        << "row run at " << r << "," << c;
                    EXPECT_FALSE(colour(r, c + 1) == v && colour(r, c + 2) == v)
                        << "column run at " << r << "," << c;
                    EXPECT_FALSE(colour(r + 1, c) == v && colour(r, c + 1) == v && colour(r + 1, c + 1) == v)
                        << "square at " << r << "," << c;
                }
        }
    }
}

}  // namespace
