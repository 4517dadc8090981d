/*
 * Runs five asset registrations in a fixed order, then gives the engine BuildGameScene itself, not
 * a built scene, to be found under the name "GameScene".
 */
#include "board/RegisterBoard.h"

#include "board/BoardAssets.h"
#include "board/BringInAssets.h"
#include "board/GameScene.h"
#include "board/ToolPanel.h"
#include "board_rules/GameControl.Guide.h"
#include "board_rules/LevelEndAssets.h"
#include "engine/Engine.h"

void RegisterBoard(engine::Engine& engine) {
    board::RegisterBoardAssets();
    board::RegisterBringInAssets();
    board::RegisterToolAssets();
    board_rules::RegisterLevelEndAssets();
    board_rules::RegisterGuideAssets();
    engine.RegisterScene("GameScene", BuildGameScene);
}
