#pragma once
#include <functional>
// One piece on the board: its cell, colour, kind and level, the flags the move engine reads, the fall
// steps it plays back, and the player's press, drag and tap on it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/SpecialType.h"
#include "engine/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
class CanvasGroup;
}

class Element : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IDragHandler {
public:
    // Kinds 0 to 10 by name.
    enum KindName { nomal = 0, egg, vase, bird, pig, pearl, flower, rock, bowtie, bag, Lantern };

    int m_row = 0, m_col = 0;
    int m_type = 0;
    int m_level = 0;
    engine::Ref<engine::GameObject> m_bodyObj;
    int m_kind = 0;
    bool m_lock = false;
    engine::Ref<engine::Image> m_texture;
    // Sprite names per colour 1-5 and per special type 1-5; names that live for the program (the
    // templates give literals), so a new piece copies no strings.
    std::array<std::string_view, 5> m_elementSps{};
    std::array<std::string_view, 5> m_specialSps{};
    bool m_matching = false;
    bool m_coloring = false;
    bool m_jumping = false;
    bool m_swaping = false;
    SpecialType m_specialType = SpecialType::No_Clear;
    SpecialType m_buildType = SpecialType::No_Clear;
    bool m_combining = false;
    engine::Vec2 m_combineVec;
    bool m_falling = false;
    engine::PooledVector<engine::Vec2> arrayOfPoint;
    engine::SequenceRef m_moveTween;
    // The slide of a swap, which a refill may overtake: a fall starting meanwhile ends it first.
    engine::TweenRef m_swapTween;
    bool m_closing = false;
    bool m_can = false;
    engine::Ref<engine::Image> m_currLight;
    engine::Vec2 m_beginVec;
    bool m_drag = false;

    // --- looks ---
    void InitType(int r, int c, int type);
    void InitRandom(int r, int c, int type);
    void InitEgg(int r, int c);
    void InitCoin(int r, int c);
    void InitSpecial(int r, int c, SpecialType stype);
    void SetSpecial(SpecialType stype);
    void InitVase(int r, int c, int lv);
    void InitShell(int r, int c, int lv);
    void InitCarrot(int r, int c, int lv);
    void DoVase();
    void DoCarrot();
    void InitPig(int r, int c, int lv);
    void DoPig();
    void InitRock(int r, int c);
    void DoRock();
    void InitHoneyBottle(int r, int c);
    void DoHoneyBottle();
    void InitBird22(int r, int c);
    void StopMove();
    void SetCombine(int r, int c);
    void ShowLightImage();
    void HideLightImage();
    void CreateLightImage();

    // Plays the queued fall steps; returns their length in seconds (the landing bounce not counted).
    virtual float Move();

protected:
    // How a piece walks its fall path: the first cell's time, how each next straight cell speeds up,
    // the time of a diagonal step against the current cell time, and what happens on landing.
    struct FallStyle {
        float firstCell;
        float speedUp;
        float slideFactor;
        bool wholeStepAtOnce;  // a straight step of several cells speeds up once, not per cell
        std::function<void()> landed;
    };
    float Fall(const FallStyle& style);

public:
    // --- input ---
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    void OnDestroy() override { StopMove(); }

protected:
    void SetCell(int r, int c) {
        m_row = r;
        m_col = c;
    }
    void SetPicture(const std::string& sprite);
    void SetPictureSize(float w, float h);
    void SetPictureNative();
    engine::CanvasGroup* Group();
};

namespace board {
// A punch turn of the piece's picture about z by minus a random whole number of degrees in
// [minDeg, maxDeg]: 0.6 s, shaking back to rest.
void PunchPicture(engine::Transform* t, int minDeg, int maxDeg, float duration = 0.6f);
}  // namespace board
