// Stand-ins for the effect spawners the move loop fires, for as long as their own file
// (board_rules/GameControl.Effects.cpp) is not in the tree; once it is, this file compiles to nothing.
#if !__has_include("board_rules/GameControl.Effects.cpp")
#include "board/GameControl.h"

void GameControl::BoxAction(int, int, int) {}
void GameControl::HengAction(int, int) {}
void GameControl::ShuAction(int, int) {}
void GameControl::BombAction(int, int) {}
void GameControl::FlyAction(int, int) {}
void GameControl::FlyAction2(int, int) {}
void GameControl::FlyHit(int, int) {}
void GameControl::BuildAction(int, int) {}
#endif
