#pragma once
// Registers the core framework's screen templates by resource path ("UI/layer/LoadingLayer",
// "UI/battle/PKLoading") with their placeholder art, the battle loading screen's skeleton, and the
// shared widget templates (tips, toasts, tutorial overlay, fly-in icons).
void RegisterCoreTemplates();
