#pragma once
// The few calls the board makes into classes that other parts of the game bring. Each stands in for
// one operation until that class is merged; search for "joins" to find them all.
#include <string>

#include "engine/GameObject.h"

namespace board {

// joins AudioManger::PlaySound when merged
inline void PlayBoardSound(const std::string& /*clip*/) {}

// joins Utils::PopScale when merged: the standard pop-in of a new piece or tile.
void PopIn(engine::GameObject* go, float delay, float scale);

// joins AutoDestroy when merged: the object goes `seconds` after it starts.
void DestroyAfter(engine::GameObject* go, float seconds);

// joins TrevakSdk::SetLevelStartEvent when merged
inline void ReportLevelStart(int /*level*/) {}

// joins LoadingLayer (the loading screen's hide on arrival) when merged
inline void HideArrivalLoading(engine::GameObject* /*canvas*/) {}

}  // namespace board
