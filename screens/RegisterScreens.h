#pragma once
// The level-end screens' part of the game's start-up: their templates, and the level end's calls
// into them.
void RegisterScreens();
