// The frames drawn around cupboard and ice-board groups, one resource per frame index
// ("matches/cup/cupboard_0011" ...). A frame draws a border on each side of its cell that has no
// neighbour of the group, so a group reads as one outlined area: wooden for a cupboard, pale blue for
// an ice board. Its children are the four sides (right, top, left, bottom) and then the inner-corner
// piece, which fills the notch of an L-shaped frame when the cell between its neighbours is not of
// the group (the level build hides it otherwise).
#include <string>

#include "board/BoardAssets.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// In the frame's own units: the build scales it by 0.572, so 140 covers an 80-unit cell.
constexpr float kSide = 140;
constexpr float kRim = 14;

struct FrameLook {
    const char* path;  // resource path before the four digits
    const char* name;
    Color rim, fill;
};

GameObject* Strip(GameObject* frame, const char* name, Vec2 size, Vec2 at, Color colour, bool shown) {
    GameObject* go = GameObject::CreateUI(name, frame);
    go->transform.SetSizeDelta(size);
    go->transform.SetAnchoredPosition(at);
    auto* img = go->AddComponent<engine::Image>();
    img->color = colour;
    img->raycastTarget = false;
    go->SetActive(shown);
    return go;
}

GameObject* MakeFrame(GameObject* parent, const FrameLook& look, int index, const std::string& digits) {
    const bool right = index % 10, top = index / 10 % 10, left = index / 100 % 10, below = index / 1000 % 10;
    GameObject* frame = GameObject::CreateUI(look.name + digits, parent);
    frame->transform.SetSizeDelta({kSide, kSide});
    auto* back = frame->AddComponent<engine::Image>();
    back->color = look.fill;
    back->raycastTarget = false;
    const float edge = kSide / 2 - kRim / 2;
    Strip(frame, "right", {kRim, kSide}, {edge, 0}, look.rim, !right);
    Strip(frame, "top", {kSide, kRim}, {0, edge}, look.rim, !top);
    Strip(frame, "left", {kRim, kSide}, {-edge, 0}, look.rim, !left);
    Strip(frame, "bottom", {kSide, kRim}, {0, -edge}, look.rim, !below);
    // The inner corner lies between the two neighbours of an L; other frames keep an empty one so
    // that it is always the fifth child.
    Vec2 corner{0, 0};
    bool lShaped = true;
    if (right && top && !left && !below)
        corner = {edge, edge};
    else if (top && left && !right && !below)
        corner = {-edge, edge};
    else if (right && below && !top && !left)
        corner = {edge, -edge};
    else if (left && below && !top && !right)
        corner = {-edge, -edge};
    else
        lShaped = false;
    Strip(frame, "corner", {kRim, kRim}, corner, look.rim, lShaped);
    return frame;
}

}  // namespace

namespace board {

void RegisterFrameAssets() {
    static const FrameLook looks[] = {
        {"matches/cup/", "cupboard_", {0.55f, 0.34f, 0.16f, 1}, {0.78f, 0.58f, 0.36f, 0.35f}},
        {"matches/ice/", "ice_broad_", {0.5f, 0.8f, 1, 1}, {0.85f, 0.95f, 1, 0.25f}},
    };
    for (const FrameLook& look : looks)
        for (int bits = 0; bits < 16; ++bits) {
            int index = (bits & 1) + (bits & 2 ? 10 : 0) + (bits & 4 ? 100 : 0) + (bits & 8 ? 1000 : 0);
            std::string digits = std::to_string(index);
            digits.insert(0, 4 - digits.size(), '0');
            engine::Resources::RegisterTemplate(std::string(look.path) + look.name + digits,
                                                [&look, index, digits](GameObject* parent) {
                                                    return MakeFrame(parent, look, index, digits);
                                                });
        }
}

}  // namespace board
