#pragma once
// Templates of the heads-up pieces that screens place: the coin bar and the potion bar, and a
// plain stand-in for the quit-level dialog until the level flow screens register their own under the
// same path. Drawn with placeholder art.
#include <string>
#include <vector>

namespace HudTemplates {
inline constexpr const char* CoinBar = "UI/hud/CoinBar";
inline constexpr const char* PotionBar = "UI/hud/PotionBar";
inline constexpr const char* QuitLayer = "UI/layer/QuitLayer";

const std::vector<std::string>& Paths();
}  // namespace HudTemplates

void RegisterHudTemplates();
