// Operations that the board's later parts fill in: blockers and covers, the move engine, the tools,
// and the tutorial steps. Until then they do nothing. Each moves to its own file when
// it is written.
#include "board/GameControl.h"
#include "board/Element.h"
#include "board/Obstacle.h"

// The debug test player.
void GameControl::auto_check_map() {}

// The tutorial.
void GameControl::HideGuide() {}
void GameControl::HideGuide(int, int) {}
void GameControl::ShowGrade_Tower() {}
bool GameControl::IsGruideTouch(int, int) {
    return true;
}

// The tutorial: no step shown, so the level start goes on to the start boosters.
bool GameControl::ShowGuide() {
    return false;
}

