#pragma once
// The game's one composition root: every folder registers its templates, bundles and scenes (each
// scene once, by its owner) and the calls it answers for the folders below it. The app and every
// whole-game test call it before the first scene loads.
namespace engine {
class Engine;
}

void RegisterGame(engine::Engine& engine);
