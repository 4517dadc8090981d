/*
 * Sets up and animates a single board piece and turns the player's touches on it into moves. The
 * Init methods write the cell, kind, type and level and choose the picture; the Do methods change
 * the look of a piece already set up. Fall steps wait in arrayOfPoint until Move plays them as one
 * tween sequence and empties the queue. Touches act through GameControl while its input is open:
 * m_drag keeps one press from being both a swap and a tap, and m_falling shuts the piece to input
 * until it lands.
 */
#include "board/Element.h"

#include <cmath>

#include "board/ElementKinds.h"
#include "board/GameControl.h"

#include "core/ABManager.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Canvas.h"

using engine::Vec2;
using engine::Vec3;

namespace board {

void PunchPicture(engine::Transform* t, int minDeg, int maxDeg, float duration) {
    if (!t) return;
    // The upper bound of an integer range is exclusive, so the + 1 lets maxDeg itself be drawn.
    float deg = float(engine::Random::Range(minDeg, maxDeg + 1));
    const int vibrato = 5;
    engine::GameObject* go = t->gameObject();
    engine::To<float>(
        go, [] { return 0.0f; },
        [t, deg](float p) {
            // Out to -deg at once, then shaking back to rest.
            float shake = std::sin(p * float(M_PI) * vibrato) * (1 - p);
            // With deg 10 the picture stands at -9 degrees when p is 0.1 and at +7 when p is 0.3,
            // each swing weaker by the factor 1 - p. Only z is written; x and y are read back as
            // they are.
            t->SetLocalEulerAngles({t->localEulerAngles.x, t->localEulerAngles.y, -deg * shake});
        },
        1.0f, duration)
        .SetEase(engine::Ease::InSine)
        .OnComplete([t] {
            t->SetLocalEulerAngles({t->localEulerAngles.x, t->localEulerAngles.y, 0});
        });
}

}  // namespace board

engine::CanvasGroup* Element::Group() {
    return GetComponent<engine::CanvasGroup>();
}

void Element::SetPicture(const std::string& sprite) {
    if (m_texture) m_texture->SetSprite(sprite);
}

void Element::SetPictureSize(float w, float h) {
    if (m_texture) m_texture->transform().SetSizeDelta({w, h});
}

void Element::SetPictureNative() {
    if (m_texture) m_texture->SetNativeSize();
}

// Type 6 becomes an egg at once, with m_type 10. Type 7 only stores its number here; InitRandom
// goes on to make it a coin, with m_type 17.
void Element::InitType(int r, int c, int type) {
    SetCell(r, c);
    m_type = type;
    if (type == 6) {
        InitEgg(r, c);
        return;
    }
    // Only the five colours have a picture; other values keep the template's until their own Init.
    if (type >= 1 && type <= 5) {
        // Every new piece takes a colour here, and a colour's name is too long for a string's own
        // buffer: one buffer, kept, spares an allocation per piece.
        static std::string name;
        name.assign(m_elementSps[size_t(type - 1)]);
        SetPicture(name);
    }
}

void Element::InitRandom(int r, int c, int type) {
    InitType(r, c, type);
    if (type == 7) InitCoin(r, c);
}

void Element::InitEgg(int r, int c) {
    SetCell(r, c);
    m_kind = egg;
    m_type = 10;
    m_level = 1;
    SetPicture("element/Dogclaw");
    SetPictureSize(84, 84);
}

void Element::InitCoin(int r, int c) {
    SetCell(r, c);
    m_kind = egg;
    m_type = 17;
    m_level = 1;
    SetPicture("element/Item_coin");
    SetPictureSize(89, 89);
}

void Element::InitSpecial(int r, int c, SpecialType stype) {
    SetCell(r, c);
    SetSpecial(stype);
}

// Kind and type of -1 mark a special piece, and OnPointerUp relies on that kind to tell a special
// from the rest. A type outside 1 to 5 is logged and leaves kind, type and picture as they were,
// which also keeps the array index s - 1 in range.
void Element::SetSpecial(SpecialType stype) {
    int s = int(stype);
    if (s < 1 || s > 5) {
        engine::Log::Error("Element: no special piece of type " + std::to_string(s));
        return;
    }
    m_kind = -1;
    m_type = -1;
    m_specialType = stype;
    SetPicture(std::string(m_specialSps[size_t(s - 1)]));
    if (stype == SpecialType::Area_Clear && m_texture) {
        // The fuse is a child of the picture, so it follows the picture's moves and turns.
        if (auto fx = ABManager::Instance().GetBundle("effect"))
            if (engine::GameObject* fuse = fx->Instantiate("FirePoint", m_texture->gameObject()))
                fuse->transform.SetLocalPosition({-12.4f, 11.4f, 0});
    }
}

// The kind vase covers three pieces told apart by m_type: 1 here, 2 for the carrot and 3 for the
// shell.
void Element::InitVase(int r, int c, int lv) {
    SetCell(r, c);
    m_kind = vase;
    m_type = 1;
    m_level = lv;
    SetPicture("element/Amphora" + std::to_string(lv));
    SetPictureSize(80, 80);
    if (m_texture) m_texture->transform().SetLocalPosition({0, -3, 0});
}

void Element::InitShell(int r, int c, int lv) {
    SetCell(r, c);
    m_kind = vase;
    m_type = 3;
    m_level = lv;
    SetPicture("element/Shell" + std::to_string(lv));
    SetPictureNative();
}

void Element::InitCarrot(int r, int c, int lv) {
    SetCell(r, c);
    m_kind = vase;
    m_type = 2;
    m_level = lv;
    SetPicture("element/Carrot" + std::to_string(lv));
    SetPictureSize(78, 78);
}

// Draws m_level as it stands, so the level must be changed before the call: an amphora now at
// level 1 gets "element/Amphora1". A carrot would only shake here, since its picture is changed by
// DoCarrot.
void Element::DoVase() {
    if (m_type == 3) {
        SetPicture("element/Shell" + std::to_string(m_level));
        SetPictureNative();
    } else if (m_type == 1) {
        SetPicture("element/Amphora" + std::to_string(m_level));
    }
    if (m_texture) board::PunchPicture(&m_texture->transform(), 10, 17);
}

void Element::DoCarrot() {
    SetPicture("element/Carrot" + std::to_string(m_level));
    if (m_texture) board::PunchPicture(&m_texture->transform(), 10, 17);
}

void Element::InitPig(int r, int c, int lv) {
    SetCell(r, c);
    m_kind = pig;
    m_type = 0;
    m_level = lv;
    SetPicture("element/bear" + std::to_string(lv));
    float s = lv == 1 ? 82 : 78;
    SetPictureSize(s, s);
}

// Level 1 has the larger picture, 82 against 78 for the other levels, so the size needs setting
// only on reaching it.
void Element::DoPig() {
    SetPicture("element/bear" + std::to_string(m_level));
    if (m_level == 1) SetPictureSize(82, 82);
}

void Element::InitRock(int r, int c) {
    SetCell(r, c);
    m_kind = rock;
    m_level = 2;
    SetPicture("element/rock_1");
    SetPictureSize(80, 80);
}

// The rock's picture numbers run against its level: it starts at level 2 with rock_1, and this
// shows rock_2 without reading m_level.
void Element::DoRock() {
    SetPicture("element/rock_2");
    if (m_texture) board::PunchPicture(&m_texture->transform(), 10, 17);
}

void Element::InitHoneyBottle(int r, int c) {
    SetCell(r, c);
    m_kind = 12;
    m_type = 1;
    m_level = 2;
    SetPicture("element/BottleHoneyLevel2");
    SetPictureSize(78, 78);
}

void Element::DoHoneyBottle() {
    SetPicture("element/BottleHoneyLevel1");
    SetPictureSize(78, 78);
}

void Element::InitBird22(int r, int c) {
    SetCell(r, c);
    m_kind = bird;
    SetPicture("element/item_chick");
}

// Stops the piece where it is, unlike the Kill(true) in Fall, which takes it to its end position
// first. OnDestroy uses this so that no sequence goes on moving a destroyed piece.
void Element::StopMove() {
    m_moveTween.Kill();
}

// The first target stays until m_combining is cleared; later calls are ignored. The vector holds
// the row in x and the column in y.
void Element::SetCombine(int r, int c) {
    if (m_combining) return;
    m_combining = true;
    m_combineVec = {float(r), float(c)};
}

// Lays a second copy of the sprite over the picture, made once and then reused. It takes no
// raycasts, so touches still reach the piece below.
void Element::CreateLightImage() {
    if (m_currLight || !m_texture) return;
    engine::GameObject* go = engine::GameObject::CreateUI("Light", m_texture->gameObject());
    go->transform.SetSizeDelta(m_texture->transform().sizeDelta);
    auto* light = go->AddComponent<engine::Image>();
    light->sprite = m_texture->sprite;
    light->preserveAspect = true;
    light->raycastTarget = false;
    light->color = {1, 1, 1, 0};
    m_currLight = light;
    engine::To<float>(
        go, [light] { return light->color.a; }, [light](float a) { light->color.a = a; }, 1.0f, 0.1f);
}

void Element::ShowLightImage() {
    if (!m_currLight) CreateLightImage();
    engine::Image* light = m_currLight.Get();
    if (!light) return;
    light->gameObject()->SetActive(true);
    // Ends the fade that CreateLightImage may have just started, or one left from an earlier
    // press; otherwise two tweens would write the same alpha.
    engine::KillTweens(light->gameObject());
    light->color = {1, 1, 1, 0};
    engine::To<float>(
        light->gameObject(), [light] { return light->color.a; }, [light](float a) { light->color.a = a; },
        0.6f, 0.04f);
}

void Element::HideLightImage() {
    if (m_currLight) m_currLight->gameObject()->SetActive(false);
}

float Element::Move() {
    return Fall({0.1f, 0.8f, 1.3f, false, nullptr});
}

// Turns the queued steps into one sequence. Neighbouring straight steps gather in s and d and go
// out as one move when a slide or the end of the path flushes them, so a long drop eases once
// instead of stopping at each cell. An empty queue returns 0 and leaves a running move alone.
float Element::Fall(const FallStyle& style) {
    if (arrayOfPoint.empty()) return 0;
    // A fall or bounce still playing would pin the position it started from; it ends where it goes.
    if (m_moveTween.IsActive()) m_moveTween.Kill(true);
    // A swap still sliding would fight the fall for the position: it lands first, in the cell the
    // fall starts from.
    if (m_swapTween.IsActive()) m_swapTween.Kill(true);
    // Set after the two kills, so that finishing the old sequence cannot clear the flag for the
    // new fall.
    m_falling = true;
    engine::SequenceRef seq = engine::Sequence();
    seq.SetTarget(gameObject());
    engine::Transform* t = &transform();
    engine::GameObject* go = gameObject();
    engine::CanvasGroup* group = Group();
    // Joined with a step: the group's alpha to 1 (played by the sequence itself), or only time.
    auto fade = [&seq, group](float seconds) {
        if (group)
            seq.JoinValue(&group->alpha, 1.0f, seconds);
        else
            seq.Join(engine::Interval(seconds));
    };
    // The first straight run begins with one firstCell already in d. With Move's values a drop of
    // three cells takes 0.1 + 0.1 + 0.08 + 0.064 = 0.344 s; runs after a flush start from 0.
    float a = style.firstCell, d = style.firstCell, s = 0, w = style.firstCell, total = 0;
    bool pending = false;
    auto flush = [&](float fadeTime) {
        if (!pending) return;
        seq.AppendLocalMoveBy(t, {0, s, 0}, d, engine::Ease::InSine);
        fade(fadeTime);
        total += d;
        d = 0;
        s = 0;
        pending = false;
    };
    // Steps that start at the same moment (nothing between them yet) share one switch-on: a second
    // SetActive(true) there finds the piece on.
    bool switchedOn = false;
    for (Vec2 step : arrayOfPoint) {
        // A zero step is a wait, and each wait lasts 2 ms longer than the one before: two of them
        // with Move's values take 0.1 + 0.102 s.
        if (step.x == 0 && step.y == 0) {
            seq.AppendInterval(w);
            switchedOn = false;
            total += w;
            w += 0.002f;
            continue;
        }
        // Switching on is a step of the sequence, so a piece that is off stays off while its waits
        // play.
        if (!switchedOn) seq.AppendCallback([go] { go->SetActive(true); });
        switchedOn = true;
        bool straight = style.wholeStepAtOnce ? step.x == 0 && step.y < 0 : step.x == 0;
        if (straight) {
            if (style.wholeStepAtOnce) {
                // All cells of the step take the same time and the speed-up follows once: at 0.11
                // s a cell, three cells add 0.33 s, and the next step then uses 0.11 * 0.85.
                d += a * std::abs(step.y);
                a *= style.speedUp;
            } else {
                for (int i = 0, n = int(std::abs(step.y)); i < n; ++i) {
                    d += a;
                    a *= style.speedUp;
                }
            }
            // A cell is 80 units wide and high, and a negative y leads down, so three cells down
            // add -240.
            s += 80 * step.y;
            pending = true;
        } else {
            // The gathered drop must go out before the slide, or the piece would turn aside before
            // it had fallen. The slide uses the cell time reached so far but does not shorten it.
            flush(0.1f);
            float len = a * style.slideFactor;
            seq.AppendLocalMoveBy(t, {step.x * 80, step.y * 80, 0}, len, engine::Ease::InSine);
            switchedOn = false;
            total += len;
        }
    }
    flush(0.08f);
    // Without a landing step the callback holds only the piece, and no copy of an empty function.
    if (style.landed)
        seq.AppendCallback([this, landed = style.landed] {
            // Cleared before the landing step and the bounce, so the piece takes input again while
            // it still bounces.
            m_falling = false;
            landed();
        });
    else
        seq.AppendCallback([this] { m_falling = false; });
    // The moves and scales are the sequence's own (no tween each): pieces land by the dozen a move.
    seq.AppendLocalMoveBy(t, {0, -2, 0}, 0.1f);
    seq.JoinScale(t, Vec3{1.03f, 0.97f, 1}, 0.1f);
    // The three moves of -2, +3 and -1 add up to 0, so the bounce ends exactly on the cell.
    seq.AppendLocalMoveBy(t, {0, 3, 0}, 0.1f);
    seq.JoinScale(t, Vec3{1, 1, 1}, 0.1f);
    seq.AppendLocalMoveBy(t, {0, -1, 0}, 0.1f);
    seq.JoinScale(t, Vec3{1, 1, 1}, 0.1f);
    arrayOfPoint.clear();
    m_moveTween = seq;
    return total;
}

// --- input ---

void Element::OnPointerDown(engine::PointerEventData& e) {
    m_beginVec = e.position;
    GameControl* gc = GameControl::Instance.Get();
    if (!gc) return;
    // m_drag is reset only by a press that is accepted here.
    if (gc->InputOpen() && gc->CanSwap(m_row, m_col) && !m_falling) {
        if (m_kind == 0) ShowLightImage();
        m_drag = false;
    }
}

void Element::OnDrag(engine::PointerEventData& e) {
    GameControl* gc = GameControl::Instance.Get();
    if (!gc || !gc->InputOpen() || gc->ToolSwitch || !gc->CanSwap(m_row, m_col) || m_drag || m_falling ||
        board::IsBigKind(m_kind))
        return;
    Vec2 d = (e.position - m_beginVec) * gc->m_touchScale();
    // Up to 10 scaled units on both axes count as a still finger. Beyond that the longer axis
    // decides, and a tie goes to the vertical: (-14, 6) is Left, (12, 12) is Up.
    if (std::abs(d.x) <= 10 && std::abs(d.y) <= 10) return;
    Direction dir;
    if (std::abs(d.x) > std::abs(d.y))
        dir = d.x < 0 ? Direction::Left : Direction::Right;
    else
        dir = d.y > 0 ? Direction::Up : Direction::Down;
    Vec2 cell = gc->GetElementByDirection(m_row, m_col, dir);
    // A negative coordinate means there is no cell to swap with on that side, and the piece only
    // plays its refusal.
    if (cell.x >= 0 && cell.y >= 0)
        gc->SwapElement(this, int(cell.x), int(cell.y));
    else
        gc->NotSwapAction(this, dir);
    // One swap or refusal per press: further drag events are ignored, and the release no longer
    // counts as a tap.
    m_drag = true;
    HideLightImage();
}

void Element::OnPointerUp(engine::PointerEventData&) {
    // Done before the checks, so the light goes out even when the release itself is refused.
    HideLightImage();
    GameControl* gc = GameControl::Instance.Get();
    if (!gc || !gc->InputOpen() || gc->m_isWin || !gc->CanSwap(m_row, m_col) || m_drag || m_falling ||
        gc->ToolSwitch || !gc->IsGruideTouch(m_row, m_col))
        return;
    if (m_kind != -1) {
        if (Global::curLevel == 4 && gc->GuideSwitch) gc->HideGuide(m_row, m_col);
        return;
    }
    // A special spent in a combination waits for its pass; a tap on it is no move.
    if (m_specialType == SpecialType::No_Clear) return;
    // Without a coloured piece to act on, the tap does nothing and costs no move.
    if (m_specialType == SpecialType::Color_Clear && !gc->HasElementType()) return;
    if (gc->GuideSwitch) gc->HideGuide(m_row, m_col);
    gc->SpendMove(GameControl::MoveKind::Tap);
    // The tapped special is marked before DoClear runs, since nothing else in this call tells
    // DoClear which piece was tapped.
    m_matching = true;
    // The lamps step with the move, before it clears.
    EventManager::Instance().TriggerEvent(TypedTag::ChangeColor);
    gc->DoClear(true);
}
