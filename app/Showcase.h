#pragma once
// A scene that shows what the engine draws: pieces, blockers, icons, texts, a button, fills and a
// list. The app starts in it until the game's boot scene takes its place.
#include "engine/Engine.h"

namespace app {
void BuildShowcase(engine::Scene& scene);
}
