#pragma once
// Registers the core framework's screen templates by resource path ("UI/layer/LoadingLayer",
// "UI/battle/PKLoading") with their placeholder art, and the battle loading screen's skeleton.
void RegisterCoreTemplates();
