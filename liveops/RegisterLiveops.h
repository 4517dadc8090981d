#pragma once
// The live events' part of the game's start-up: the pop-up queue's question whether a sky race runs.
void RegisterLiveops();
