#include "engine/Screen.h"

#include "engine/Resources.h"

namespace engine {

namespace {
int gWidth = 540;
int gHeight = 960;
float gOrtho = 6.4f;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::SetSize(int w, int h) {
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
}

float Camera::orthographicSize() {
    return gOrtho;
}
void Camera::SetOrthographicSize(float s) {
    if (s > 0) gOrtho = s;
}
float Camera::pixelsPerUnit() {
    return float(gHeight) / (2 * gOrtho);
}
Vec2 Camera::WorldToScreenPoint(Vec3 w) {
    float ppu = pixelsPerUnit();
    return {w.x * ppu + gWidth * 0.5f, w.y * ppu + gHeight * 0.5f};
}
Vec3 Camera::ScreenToWorldPoint(Vec2 s) {
    float ppu = pixelsPerUnit();
    return {(s.x - gWidth * 0.5f) / ppu, (s.y - gHeight * 0.5f) / ppu, 0};
}

const std::string& DataRoot() {
    return Resources::Root();
}
void SetDataRoot(std::string path) {
    Resources::SetRoot(path);
}

}  // namespace engine
