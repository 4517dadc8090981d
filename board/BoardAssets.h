#pragma once
// The asset bundles "element_prefabs" (piece and tile templates) and "effect" (bursts), and the wall
// templates of wall levels. Registered once at start-up, by the app and by tests.
#include <string>
#include <vector>

namespace board {
void RegisterBoardAssets();
// The cupboard and ice-board frames, "matches/cup/cupboard_NNNN" and "matches/ice/ice_broad_NNNN".
void RegisterFrameAssets();
// The assets of the bundle "effect".
const std::vector<std::string>& BoardEffectNames();
}  // namespace board
