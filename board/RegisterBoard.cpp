#include "board/RegisterBoard.h"

#include "board/BoardAssets.h"
#include "board/GameScene.h"
#include "engine/Engine.h"

void RegisterBoard(engine::Engine& engine) {
    board::RegisterBoardAssets();
    engine.RegisterScene("GameScene", BuildGameScene);
}
