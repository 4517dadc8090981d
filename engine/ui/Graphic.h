#pragma once
// Things a canvas draws: images, texts, masks.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether taps stop here. A graphic that is not a target lets the tap through to what lies
    // behind it.
    bool raycastTarget = true;

    RectTransform* rectTransform() { return &transform(); }
    void SetAlpha(float a) { color.a = a; }
    // Whether a world point lies on this graphic (its rectangle).
    virtual bool ContainsWorldPoint(Vec3 world) const;
    void Awake() override;

    // For graphics that are stand-ins (skeletons, particles): the placeholder sprite to draw, a
    // caption under it, and a number of sparkles to scatter over it.
    virtual std::string placeholderName() const { return {}; }
    virtual std::string caption() const { return {}; }
    virtual int sparkleCount() const { return 0; }
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 360 Bottom 0, Right 1,
// Top 2, Left 3.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    void SetSprite(const std::string& name) { sprite = name.empty() ? nullptr : Sprite::Load(name); }
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text() { color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    float lineSpacing = 1;

    // The size the text needs, in units (without wrapping for the width; wrapped to the rectangle's
    // width for the height).
    float preferredWidth() const;
    float preferredHeight() const;
};

// Clips the children of its object to its rectangle (the screen-aligned box around it).
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
