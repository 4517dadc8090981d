#pragma once
// The templates of the level tutorial: the arrow "guide/jiantou" that a step puts into a panel.
namespace board_rules {
void RegisterGuideAssets();
// Where the tutorial's overlay draws: above the board, its bars and the pop-ups of the level; what a
// step lifts above the mask draws one higher.
inline constexpr int kGuideSortingOrder = 5;
}  // namespace board_rules
