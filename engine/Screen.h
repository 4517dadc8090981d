#pragma once
// Screen metrics and the 2D camera. Screen positions are in pixels from the bottom-left corner, y up.
// The camera shows `orthographicSize` * 2 world units of height centred on the origin, so with the
// default 6.4 the 1280 reference pixels of the UI are 100 to a world unit.
#include <string>

#include "engine/Math.h"

namespace engine {

namespace detail {
// Read by every canvas pass and every hit test: the accessors are inline.
inline int screenWidth = 540;
inline int screenHeight = 960;
inline float cameraOrtho = 6.4f;
}  // namespace detail

namespace Screen {
inline int width() {
    return detail::screenWidth;
}
inline int height() {
    return detail::screenHeight;
}
// Set by the window (and its resizes) or by the headless run and tests.
void SetSize(int w, int h);
}  // namespace Screen

namespace Camera {
float orthographicSize();
void SetOrthographicSize(float s);
// Pixels per world unit at the current screen size.
inline float pixelsPerUnit() {
    return float(detail::screenHeight) / (2 * detail::cameraOrtho);
}
Vec2 WorldToScreenPoint(Vec3 world);
Vec3 ScreenToWorldPoint(Vec2 screen);
}  // namespace Camera

// The resource root, the same folder as Resources::Root().
const std::string& DataRoot();
void SetDataRoot(std::string path);

}  // namespace engine
