#pragma once
// test::World with the whole game registered as the app registers it (the world starts every
// manager fresh).
#include <string>

#include "app/RegisterGame.h"
#include "core/ABManager.h"
#include "core/LoadingLayer.h"
#include "core/SaveManager.h"
#include "core/UIManager.h"
#include "engine/Screen.h"
#include "platform/TrevakSdk.h"
#include "support/World.h"
#include "team/UserManager.h"

namespace test {

class GameWorld : public World {
protected:
    GameWorld() {
        engine::Screen::SetSize(720, 1280);
        RegisterGame(engine());
    }

    // Writes a save at this level, as an earlier run would have left it.
    void SaveLevel(int level) {
        SaveManager::Instance().GetWalletData().curLevel = level;
        SaveManager::Instance().SaveDataFile();
        SaveManager::ResetForTests();
    }

    std::string SceneName() { return engine().activeScene().name(); }

    // Position of the first log line holding the fragment; -1 when none does.
    int LogIndex(const std::string& fragment) {
        const auto& lines = log().Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) return int(i);
        return -1;
    }
};

}  // namespace test
