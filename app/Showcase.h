#pragma once
// A scene that shows what the engine draws: pieces, blockers, icons, texts, a button, fills and a
// list. Kept for looking at the drawing; the app starts in the boot scene.
#include "engine/Engine.h"

namespace app {
void BuildShowcase(engine::Scene& scene);
}
