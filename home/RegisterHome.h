#pragma once
namespace engine {
class Engine;
}

// The home scene and the home screen's templates.
void RegisterHome(engine::Engine& engine);
