#pragma once
// Canvases: a root canvas is a UI root drawn over the screen; a nested canvas with overrideSorting
// draws in its own sorting order. Drawing and raycasting go by sorting order, then tree order.
#include "engine/GameObject.h"

namespace engine {

enum class RenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    // ScreenSpace root canvases are fitted to the screen every frame (see CanvasScaler);
    // WorldSpace canvases keep their own transform.
    RenderMode renderMode = RenderMode::ScreenSpace;
    bool overrideSorting = false;
    int sortingOrder = 0;

    bool isRootCanvas() const;
    // The canvas that decides this one's draw batch: itself when root or overriding.
    bool startsBatch() const { return isRootCanvas() || overrideSorting; }
    // Screen pixels per canvas unit (1 without a scaler).
    float scaleFactor() const;

    Canvas();
    ~Canvas() override;
    void Awake() override;
};

// Scales a screen-space root canvas: its rectangle is the screen divided by the scale factor, which
// blends matching the reference width and the reference height (0 width, 1 height). The game's
// screens are laid out for 720 x 1280 portrait and match the height.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 1;
    float ScaleFactorFor(int screenW, int screenH) const;

private:
    // Canvases ask every frame; the answer only changes with its inputs.
    struct Asked {
        int w = -1, h = -1;
        Vec2 reference;
        float match = 0;
        float factor = 1;
    };
    mutable Asked last_;
};

// Alpha and input switches for a subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Fits root canvases to the screen and runs the layout groups; a canvas or layout whose inputs are as
// the last pass left them is not touched. The UI system calls it at the end of every frame.
void UpdateCanvases();
// The pass at the start of a frame, so that input sees what drawing saw. Destroys and scene switches
// come after the end-of-frame pass, and the window may change size between frames: it runs only when
// the tree or the screen changed since the last pass. A value set by hand between frames waits for the
// end of the frame (or a direct UpdateCanvases).
void UpdateCanvasesIfTreeChanged();
// A UI root as the game's scenes use it: a screen-space canvas with the reference scaler.
GameObject* CreateUIRoot(std::string name = "Canvas", int sortingOrder = 0);

}  // namespace engine
