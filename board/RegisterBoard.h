#pragma once
// The board's part of the game's start-up: its asset bundles and templates (with the goal icons of
// board_rules) and the level scene "GameScene", which the board owns.
namespace engine {
class Engine;
}

void RegisterBoard(engine::Engine& engine);
