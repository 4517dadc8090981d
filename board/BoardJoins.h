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

// joins Utils::SetLiziScale when merged: the scale on an effect and on each of its descendants.
void ScaleParticles(engine::GameObject* go, float scale);

// joins AutoDestroy::time when merged: the object goes `seconds` after it is made.
void DestroyAfter(engine::GameObject* go, float seconds);

// joins TrevakSdk::SetLevelStartEvent when merged
inline void ReportLevelStart(int /*level*/) {}

// joins LoadingLayer::Hide when merged: the level scene's own loading screen, made under its canvas
// from "UI/layer/LoadingLayer" and faded out on arrival.
inline void HideArrivalLoading(engine::GameObject* /*canvas*/) {}

}  // namespace board
