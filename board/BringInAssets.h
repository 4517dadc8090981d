#pragma once
// What a special brought in shows: the skeletons of the three bring-in effects, the win streak's gift
// panels "UI/dorrengift/win_lv_1" to "win_lv_3" and the trail a gift draws on
// its way to the board, "UI/dorrengift/Trail_tools".
//
// A panel's layout is what the level start reads: the panel's first child's first child holds the
// gifts first (a row rocket, a propeller, a bomb, a colour ball: streak + 1 of them), then, for the
// streaks of 2 and 3, a cover that starts hidden.
namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace board {
void RegisterBringInAssets();
// The bring-in skeleton `skeleton` in a child of `effect` (a copy of "hengshuHeti", "BoomHeti" or
// "colorSpine"), shown in place of the effect's still picture: the one the effect has, else a new
// child "spine". Null when the skeleton is not registered.
engine::SkeletonAnimation* BringInSkeleton(engine::GameObject* effect, const char* skeleton);
}  // namespace board
