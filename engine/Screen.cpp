/*
 * Stores the screen size and camera scale that the inline accessors read, and converts between
 * world units and pixels around the screen centre.
 */
#include "engine/Screen.h"

#include "engine/Resources.h"

namespace engine {

void Screen::SetSize(int w, int h) {
    detail::screenWidth = w > 0 ? w : 1;
    // At least 1, so ScreenToWorldPoint never divides by a zero scale.
    detail::screenHeight = h > 0 ? h : 1;
}

float Camera::orthographicSize() {
    return detail::cameraOrtho;
}
void Camera::SetOrthographicSize(float s) {
    if (s > 0) detail::cameraOrtho = s;
}
Vec2 Camera::WorldToScreenPoint(Vec3 w) {
    // With the defaults this is 960 / 12.8 = 75, so world (1, 0) lands on pixel (345, 480).
    float ppu = pixelsPerUnit();
    return {w.x * ppu + detail::screenWidth * 0.5f, w.y * ppu + detail::screenHeight * 0.5f};
}
Vec3 Camera::ScreenToWorldPoint(Vec2 s) {
    float ppu = pixelsPerUnit();
    return {(s.x - detail::screenWidth * 0.5f) / ppu, (s.y - detail::screenHeight * 0.5f) / ppu, 0};
}

const std::string& DataRoot() {
    return Resources::Root();
}
void SetDataRoot(std::string path) {
    Resources::SetRoot(path);
}

}  // namespace engine
