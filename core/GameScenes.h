#pragma once
// The game's scenes by name: the boot scene "StartScene", home "MainScene", the level "GameScene" and
// the battle level "BattleGame". Home, level and battle are stand-ins until their controllers come:
// an empty canvas with the UI roots, and the arriving loading screen's hide, so that every switch runs
// as it will.
namespace engine {
class Engine;
}

void RegisterGameScenes(engine::Engine& engine);
