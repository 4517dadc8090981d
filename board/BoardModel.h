#pragma once
// The board's plain computations over its cell layers: the cell centre rule, the cell codes and
// outline codes read from a level file, the colour tables, the start-colour draw, the spawn rules,
// the outline tile codes and the check that refuses a broken level file. No scene is needed for any
// of them; GameControl and the outline layers call them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/MapData.h"
#include "engine/Math.h"

namespace board {

inline constexpr int kMaxWidth = 9;    // columns (Row_InMap)
inline constexpr int kMaxHeight = 11;  // rows (Col_InMap)
inline constexpr float kCellSize = 80;

// Cell codes of ChessBoard_Arr.
inline constexpr int kPlayable = 0;
inline constexpr int kGap = -1;
inline constexpr int kSpawner = -2;
inline constexpr int kWall = -3;

// One value per cell, [r][c]: r the column from the left, c the row from the bottom. Always the full
// 9 x 11, whatever the level's size.
template <class T>
using Layer = std::array<std::array<T, kMaxHeight>, kMaxWidth>;

template <class T>
Layer<T> FilledLayer(const T& value) {
    Layer<T> l;
    for (auto& col : l) col.fill(value);
    return l;
}

// Centre of cell (r, c) in the board's local space; the board is centred on the origin.
engine::Vec3 CellCentre(int width, int height, int r, int c);

// Cell codes of a level file as ChessBoard_Arr holds them (rows of boradData run from the top).
Layer<int> CellCodes(const MapData& map);
// The outline's corner codes as [corner column][corner row from the top].
std::vector<std::vector<int>> GroundGrid(const MapData& map);

// The colour tables: each creator's k entered v * 3 times, in file order; coloursOnly keeps k <= 5.
std::vector<int> ShowList(const std::vector<Creator>& creators, bool coloursOnly);

// The start-colour test on ElementType_Arr (0 = not drawn yet, never matches).
int RunX(const Layer<int>& types, int width, int r, int c, int t);
int RunY(const Layer<int>& types, int height, int r, int c, int t);
bool CompletesSquare(const Layer<int>& types, int width, int height, int r, int c, int t);
bool MakesMatch(const Layer<int>& types, int width, int height, int r, int c, int t);
// Draws a colour for every cell with a code >= 0 that still holds 0, c outer and r inner, from the
// colour-only table; a colour that would make a run of three or a square is dropped for that cell
// and the draw repeats; a cell where every colour matches gets -1.
void DrawStartColours(Layer<int>& types, const Layer<int>& codes, int width, int height,
                      const std::vector<int>& colourTable);

// `specified` as a number: empty reads as 0; nullopt when it is not a whole number.
std::optional<int> SpecifiedNumber(const std::string& specified);
// Per-cell spawn rules from the level's objSetup: rule number and remaining count (-1 unlimited).
void ReadSpawnRules(const std::vector<ObjElement>& objSetup, Layer<int>& only, Layer<int>& onlySpecified);

// Outline corner codes, [j][i] for corner j from the left and i from the top.
using CornerGrid = std::vector<std::vector<int>>;
// A fully covered w x h rectangle.
CornerGrid CoveredCorners(int width, int height);
// The new code of a corner when a cell next to it is uncovered; index 1 to 4 says which corner of
// that cell it is (top-left, top-right, bottom-left, bottom-right).
int CarvedCorner(int code, int index);
// The outline of the cells marked true ([r][c], c from the bottom).
CornerGrid OutlineOf(int width, int height, const Layer<bool>& marked);

// How a corner tile shows its code: sprite code % 10, mirrored by the scale, then turned.
struct TileLook {
    int sprite = 0;
    float scaleX = 1, scaleY = 1;
    float rotationZ = 0;
};
TileLook LookOf(int code);

// Which cells of a corner tile's picture are ground, for each of its ten sprites: quadrants
// top-left, top-right, bottom-left, bottom-right; 0 none, 1 light ground, 2 dark ground.
std::array<int, 4> GroundQuadrants(int sprite);

// Goal ids the board knows.
bool IsKnownGoal(int type);
// The first thing in a level file that the board cannot build, as "field: what is wrong"; nullopt
// for a level that builds.
std::optional<std::string> LevelProblem(const MapData& map);

}  // namespace board
