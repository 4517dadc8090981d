#pragma once
// The core's scenes by name: the boot scene "StartScene", and home "MainScene" and the battle level
// "BattleGame" as stand-ins until their folders come: an empty canvas with the UI roots, and the
// arriving loading screen's hide, so that every switch runs as it will. The level "GameScene" is the
// board's.
namespace engine {
class Engine;
}

void RegisterGameScenes(engine::Engine& engine);
