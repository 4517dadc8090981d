/*
 * Reads the feature gates on first use and hands out the same record afterwards. An existing
 * g_config marks the attempt as made, so a failed read is not repeated until ResetForTests, while
 * g_loaded tells whether it succeeded.
 */
#include "core/GameConfig.h"

#include <memory>

#include "core/ConfigRecords.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singletons.h"

namespace {
std::unique_ptr<GameConfig> g_config;
bool g_loaded = false;
}  // namespace

const GameConfig& GameConfig::Instance() {
    if (!g_config) {
        g_config = std::make_unique<GameConfig>();
        g_loaded = false;
        engine::RegisterReset(&GameConfig::ResetForTests);
        if (auto text = engine::Resources::LoadText("Configs/GameConfig")) {
            if (auto cfg = ReadConfigRecord<GameConfig>(*text, "Configs/GameConfig", "GameConfig")) {
                *g_config = *cfg;
                g_loaded = true;
            }
        }
        if (!g_loaded)
            engine::Log::Error(
                "GameConfig: Configs/GameConfig is missing or damaged; every feature gate is 0");
    }
    return *g_config;
}

bool GameConfig::Loaded() {
    // Forces the read first; before it g_loaded is false whatever the asset holds.
    Instance();
    return g_loaded;
}

void GameConfig::ResetForTests() {
    g_config.reset();
    g_loaded = false;
}
