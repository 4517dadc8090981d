// Operations that the board's later parts fill in. Until then they do nothing. Each moves to its own
// file when it is written.
#include "board/GameControl.h"

// The debug test player.
void GameControl::auto_check_map() {}
