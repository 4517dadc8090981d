#pragma once
// The core's scenes by name: the boot scene "StartScene", and the battle level "BattleGame" as a
// stand-in until its folder comes: an empty canvas with the UI roots, so that every switch runs as it
// will. The level "GameScene" is the board's, home "MainScene" the home folder's.
namespace engine {
class Engine;
}

void RegisterGameScenes(engine::Engine& engine);
