/*
 * Sets up the home templates, then registers MainScene with a callback that builds it.
 */
#include "home/RegisterHome.h"

#include "engine/Engine.h"
#include "home/HomeScene.h"
#include "home/HomeTemplates.h"

void RegisterHome(engine::Engine& engine) {
    RegisterHomeTemplates();
    engine.RegisterScene("MainScene", [](engine::Scene&) { BuildMainScene(); });
}
