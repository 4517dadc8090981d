#pragma once
// The team's part of the game's start-up: the boot's social login and the lives counter's help count.
void RegisterTeam();
