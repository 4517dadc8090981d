#pragma once
// The core's part of the game's start-up: its screen and widget templates and the scenes it owns (the
// boot scene, and stand-ins for home and the battle level until their folders come).
namespace engine {
class Engine;
}

void RegisterCore(engine::Engine& engine);
