// Operations that the board's later parts fill in: blockers and covers, the move engine, the tools,
// the tutorial steps and the level end. Until then they do nothing, so a built board stands still
// and refuses swaps. Each moves to its own file when it is written.
#include "board/GameControl.h"

// Blockers, covers, frames and roofs.
void GameControl::CreateObstacle(const std::vector<ObjElement>&) {}
void GameControl::CreateBigObstacle(const std::vector<ObjElement>&) {}
void GameControl::CreateFloor(const std::vector<ObjElement>&) {}
void GameControl::CreateCage(const std::vector<ObjElement>&) {}
void GameControl::CreateJamBg(const std::vector<ObjElement>&) {}

// The move engine.
int GameControl::MatchCol(int, int, bool) {
    return 0;
}
void GameControl::MatchArea(int, int) {}
void GameControl::MatchFly(int, int, int, bool) {}
bool GameControl::FindNeedFill() {
    return false;
}
bool GameControl::Fill(int, int, bool) {
    return false;
}
void GameControl::AddNewBox(int, int) {}
bool GameControl::CanSwap(int, int) {
    return false;
}
engine::Vec2 GameControl::GetElementByDirection(int, int, Direction) {
    return {-1, -1};
}
void GameControl::SwapElement(Element*, int, int) {}
void GameControl::NotSwapAction(Element*, Direction) {}
bool GameControl::HasElementType() {
    return false;
}
void GameControl::InitFlyTarget() {}
void GameControl::DoClear(bool) {}
void GameControl::OnTimer() {}

// The level end.
bool GameControl::CheckGame() {
    return false;
}

// Tools and the tutorial.
void GameControl::InitTool() {}
void GameControl::ShowToolBgUI() {}
void GameControl::HideGuide() {}
void GameControl::HideGuide(int, int) {}
void GameControl::ShowGrade_Tower() {}
bool GameControl::IsGruideTouch(int, int) {
    return true;
}
