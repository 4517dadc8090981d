#pragma once
// The templates the level start screen and its win-streak and free-pieces widgets open, by path.
namespace StartPaths {
inline constexpr const char* FreeBringBooster3 = "UI/dorrengift/FreeBringBooster3";
inline constexpr const char* FreeBringGuide = "UI/dorrengift/FreeBringGuide";
inline constexpr const char* DoreenGiftLayer = "UI/dorrengift/DoreenGiftLayer";
inline constexpr const char* BoosterLayer = "UI/layer/BoosterLayer";
// Stand-ins until the lives shop and the last-level screen are built: they show their name and close.
inline constexpr const char* MoreLives = "UI/layer/MoreLives";
inline constexpr const char* ComingSoon = "UI/layer/ComingSoon";
}  // namespace StartPaths

void RegisterStartTemplates();

namespace engine {
class GameObject;
}
// The win screen's streak meter, built into the place the win screen keeps for it.
engine::GameObject* BuildDoreenPanel(engine::GameObject* place);
