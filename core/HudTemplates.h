#pragma once
// Templates of the heads-up pieces that screens place: the coin bar and the potion bar. Drawn with
// placeholder art.
#include <string>
#include <vector>

namespace HudTemplates {
inline constexpr const char* CoinBar = "UI/hud/CoinBar";
inline constexpr const char* PotionBar = "UI/hud/PotionBar";

const std::vector<std::string>& Paths();
}  // namespace HudTemplates

void RegisterHudTemplates();
