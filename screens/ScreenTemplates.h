#pragma once
// The level-end screens' templates by resource path, drawn with placeholder art in the style of the
// core's dialogs: a dimmed backdrop, a cream body "bg", plum titles and round coloured buttons.
#include <string>
#include <vector>

namespace ScreenTemplates {
// The coin shop's place until the shop is built: says so and closes back to its opener.
inline constexpr const char* ShopLayer = "UI/layer/ShopLayer";
const std::vector<std::string>& Paths();
}  // namespace ScreenTemplates

void RegisterScreenTemplates();
