#pragma once
// The level scene "GameScene": its canvas with the board layers, the goal panel and the move
// counter, the tool bar and the pop-up roots, and the board controller.
#include "engine/Engine.h"

void BuildGameScene(engine::Scene& scene);
