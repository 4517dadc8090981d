/*
 * Pops in whichever of the two children exist, both at the narrow-screen scale.
 */
#include "core/LogoSpine.h"

#include "core/Utils.h"

void LogoSpine::Start() {
    float s = Utils::NarrowScreenScale();
    if (auto* logo = gameObject()->Find("logo")) Utils::PopScale(logo, 0, s);
    if (auto* title = gameObject()->Find("title")) Utils::PopScale(title, 0.2f, s);
}
