#pragma once
// The templates of the shared widgets, registered under their resource paths: the tutorial overlay,
// the tip bubble, the text toast, the waiting panels and the fly-in icons. Drawn with placeholder
// art. The app and the tests call RegisterWidgetTemplates() once before these are made.
#include <string>
#include <vector>

namespace WidgetTemplates {
inline constexpr const char* GuideMaskPanel = "guide/GuideMaskPanel";
inline constexpr const char* GuidePanel = "guide/GuidePanel";
inline constexpr const char* ShowText = "guide/ShowText";
inline constexpr const char* VideoLoad = "guide/VideoLoad";
inline constexpr const char* GuideBuy = "guide/GuideBuy";
inline constexpr const char* Coin = "game_prefabs/coin";
inline constexpr const char* CoinText = "game_prefabs/coinText";
inline constexpr const char* CoinCollect = "game_prefabs/CoinCollect";
inline constexpr const char* ExpObj = "game_prefabs/expobj";

// Every path registered, in one list.
const std::vector<std::string>& Paths();
}  // namespace WidgetTemplates

void RegisterWidgetTemplates();
