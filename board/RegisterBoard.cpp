#include "board/RegisterBoard.h"

#include "board/BoardAssets.h"
#include "board/BringInAssets.h"
#include "board/GameScene.h"
#include "engine/Engine.h"

void RegisterBoard(engine::Engine& engine) {
    board::RegisterBoardAssets();
    board::RegisterBringInAssets();
    engine.RegisterScene("GameScene", BuildGameScene);
}
