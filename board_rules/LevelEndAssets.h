#pragma once
// What the level end shows over the board: the win logo "game_prefabs/logoSpine", the firework burst
// "game_prefabs/FireWork" that the win scatters five of, and the revive's moves badges
// "game_prefabs/Add5Step" and "game_prefabs/Add3Step" that fly to the move counter.
//
// The level end only places, hides and destroys the logo and the fireworks. The badges carry an
// AddStepCtrl on their image: Add5Step's pictures are 5 moves first, then 10, 15, 20, 25 and 30 (the
// revive sets picture 1 to 5 after the fourth failure); Add3Step has its one picture.
namespace board_rules {
void RegisterLevelEndAssets();
}  // namespace board_rules
