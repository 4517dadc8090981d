#pragma once
// What a special clears and which way a drag points: the match rules and the pieces need these
// without the board controller.

enum class SpecialType {
    No_Clear = 0,
    Row_Clear = 1,
    Col_Clear = 2,
    Area_Clear = 3,
    Color_Clear = 4,
    Fly_Clear = 5
};
enum class Direction { Left = 1, Down = 2, Right = 3, Up = 4 };
