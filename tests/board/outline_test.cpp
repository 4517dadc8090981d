// The outline codes: a covered board, carving uncovered cells, and the tile pictures those codes
// draw, which must cover exactly the marked cells.
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardModel.h"

namespace {

using board::CornerGrid;
using board::Layer;

// Corner rows from the top, as a level designer reads them.
std::vector<std::vector<int>> Rows(const CornerGrid& g) {
    std::vector<std::vector<int>> rows(g[0].size(), std::vector<int>(g.size()));
    for (size_t j = 0; j < g.size(); ++j)
        for (size_t i = 0; i < g[j].size(); ++i) rows[i][j] = g[j][i];
    return rows;
}

Layer<bool> Marked(std::initializer_list<std::pair<int, int>> cells) {
    auto m = board::FilledLayer(false);
    for (auto [r, c] : cells) m[r][c] = true;
    return m;
}

TEST(Outline, CoveredAndCarvedCorners) {
    using R = std::vector<std::vector<int>>;
    EXPECT_EQ(Rows(board::CoveredCorners(1, 1)), (R{{10, 0}, {30, 40}}));
    EXPECT_EQ(Rows(board::CoveredCorners(2, 1)), (R{{10, 7, 2}, {30, 27, 42}}));
    EXPECT_EQ(Rows(board::OutlineOf(1, 1, Marked({}))), (R{{8, 8}, {8, 8}}));
    // Only the left cell of a 2 x 1 layer: the outline of that cell alone.
    EXPECT_EQ(Rows(board::OutlineOf(2, 1, Marked({{0, 0}}))), (R{{10, 0, 8}, {30, 40, 8}}));
}

TEST(Outline, TileLooks) {
    struct Case {
        int code, sprite;
        float sx, sy, rot;
    };
    const Case cases[] = {{23, 3, 1, -1, 0},   {10, 0, -1, 1, 0},  {32, 2, -1, -1, 0}, {47, 7, 1, 1, -90},
                          {57, 7, -1, 1, -90}, {67, 7, -1, 1, 90}, {77, 7, 1, 1, 90},  {95, 5, 1, 1, 0}};
    for (const Case& c : cases) {
        board::TileLook l = board::LookOf(c.code);
        EXPECT_EQ(l.sprite, c.sprite) << c.code;
        EXPECT_EQ(l.scaleX, c.sx) << c.code;
        EXPECT_EQ(l.scaleY, c.sy) << c.code;
        EXPECT_EQ(l.rotationZ, c.rot) << c.code;
    }
}

// What a corner tile paints on the four cells around its corner, after its mirror and turn:
// [0] top-left, [1] top-right, [2] bottom-left, [3] bottom-right.
std::array<int, 4> Painted(int code) {
    board::TileLook look = board::LookOf(code);
    std::array<int, 4> q = board::GroundQuadrants(look.sprite), out{0, 0, 0, 0};
    const float pos[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    float a = look.rotationZ * float(M_PI) / 180;
    for (int k = 0; k < 4; ++k) {
        float x = pos[k][0] * look.scaleX, y = pos[k][1] * look.scaleY;
        float rx = x * std::cos(a) - y * std::sin(a), ry = x * std::sin(a) + y * std::cos(a);
        int idx = (ry > 0 ? 0 : 2) + (rx > 0 ? 1 : 0);
        out[size_t(idx)] = q[size_t(k)];
    }
    return out;
}

// Every corner paints exactly the marked cells around it, light where column + row from the top is
// even.
void ExpectPaintsMarked(int w, int h, const Layer<bool>& marked) {
    CornerGrid g = board::OutlineOf(w, h, marked);
    for (int j = 0; j <= w; ++j)
        for (int i = 0; i <= h; ++i) {
            std::array<int, 4> p = Painted(g[j][i]);
            const int cells[4][2] = {{j - 1, i - 1}, {j, i - 1}, {j - 1, i}, {j, i}};
            for (int k = 0; k < 4; ++k) {
                int x = cells[k][0], row = cells[k][1];
                bool in = x >= 0 && x < w && row >= 0 && row < h && marked[x][h - 1 - row];
                int want = in ? ((x + row) % 2 == 0 ? 1 : 2) : 0;
                ASSERT_EQ(p[size_t(k)], want) << "corner (" << j << ", " << i << ") code " << g[j][i]
                                              << " quadrant " << k << " on a " << w << " x " << h << " board";
            }
        }
}

TEST(Outline, TilesPaintTheMarkedCells) {
    for (int w = 1; w <= 4; ++w)
        for (int h = 1; h <= 4; ++h) ExpectPaintsMarked(w, h, Marked({}));
    auto all = board::FilledLayer(true);
    for (int w = 1; w <= 9; ++w)
        for (int h = 1; h <= 11; ++h) ExpectPaintsMarked(w, h, all);
    // A board with its corners cut away and a hole in the middle.
    auto shape = board::FilledLayer(true);
    for (auto [r, c] : {std::pair{0, 0}, {4, 0}, {0, 5}, {4, 5}, {2, 2}}) shape[r][c] = false;
    ExpectPaintsMarked(5, 6, shape);
    // Every shape of a 3 x 3 board.
    for (int mask = 0; mask < 512; ++mask) {
        auto m = board::FilledLayer(false);
        for (int k = 0; k < 9; ++k) m[k % 3][k / 3] = (mask >> k) & 1;
        ExpectPaintsMarked(3, 3, m);
    }
}

}  // namespace
