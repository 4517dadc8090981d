#pragma once
// The home screen's templates: the fly-in pictures, the offer buttons, the room placeholder, and the
// stand-ins of the screens that the home screen opens and that come later (each shows its name and
// closes; the level start stand-in plays the level).
#include <string>
#include <vector>

namespace HomeTemplates {
// Every stand-in dialog, by resource path.
const std::vector<std::string>& StandInPaths();
}  // namespace HomeTemplates

void RegisterHomeTemplates();
