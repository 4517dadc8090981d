// Operations that the board's later parts fill in: blockers and covers, the move engine, the tools,
// and the tutorial steps. Until then they do nothing. Each moves to its own file when
// it is written.
#include "board/GameControl.h"
#include "board/Element.h"

// The debug test player.
void GameControl::auto_check_map() {}

// Tools and the tutorial. Until the tool bar comes, the level start goes straight to the start
// boosters.
void GameControl::InitTool() {
    InitBringTool();
}
void GameControl::ShowToolBgUI() {}
void GameControl::HideGuide() {}
void GameControl::HideGuide(int, int) {}
void GameControl::ShowGrade_Tower() {}
bool GameControl::IsGruideTouch(int, int) {
    return true;
}

// Blocker hits, covers and their clears; a hit piece blocker takes the hit and stays.
void GameControl::DoObstacle() {}
void GameControl::DoGrass() {}
void GameControl::ClearFloor(int, int) {}
void GameControl::ClearCage(int, int) {}
void GameControl::ClearElement(int r, int c) {
    if (Element* e = ElementAt(r, c)) e->m_matching = false;
}
void GameControl::ClearJamBg(int, int) {}
void GameControl::JihuoBorad() {}
void GameControl::ClearRoofItem(int, int) {}
void GameControl::ClearObstacle(int, int) {}
void GameControl::ClearBigObstacle(int, int) {}
void GameControl::ResetLatern() {}
void GameControl::MonsterJump() {}
bool GameControl::DoDuck() {
    return false;
}

// The tutorial.
void GameControl::ShowGuide() {}
