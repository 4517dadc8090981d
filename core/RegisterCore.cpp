/*
 * Registers the templates first, so they exist when the scenes are registered.
 */
#include "core/RegisterCore.h"

#include "core/CoreTemplates.h"
#include "core/GameScenes.h"

void RegisterCore(engine::Engine& engine) {
    RegisterCoreTemplates();
    RegisterGameScenes(engine);
}
