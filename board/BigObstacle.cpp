// The multi-cell blockers: what each shows after a hit, and the three that act at the board's move
// events (the lamp changes colour, the cactus regrows, the alien closes again).
#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameControl.h"
#include "board/Obstacle.h"
#include "core/ABManager.h"
#include "core/AudioManger.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// A hit shake: whatever the target was doing stops, it stands upright, then swings out by `deg`
// degrees and shakes back to rest in 0.6 s.
void HitShake(engine::Transform* t, float deg) {
    if (!t) return;
    engine::KillTweens(t);
    // The swing is measured from z = 0, so a tilt left by a swing that was cut short is removed
    // first; x and y keep their values.
    t->SetLocalEulerAngles({t->localEulerAngles.x, t->localEulerAngles.y, 0});
    const int vibrato = 5;
    engine::To<float>(
        t->gameObject(), [] { return 0.0f; },
        [t, deg](float p) {
            // Five half-swings to alternating sides, shrinking to nothing: the wave is 0 at p = 0
            // and p = 1. At p = 0.1 it is 1 * 0.9, so a 4 degree shake stands at -3.6.
            float shake = std::sin(p * float(M_PI) * vibrato) * (1 - p);
            t->SetLocalEulerAngles({t->localEulerAngles.x, t->localEulerAngles.y, -deg * shake});
        },
        1.0f, 0.6f)
        .SetEase(engine::Ease::InSine)
        .OnComplete([t] {
            t->SetLocalEulerAngles({t->localEulerAngles.x, t->localEulerAngles.y, 0});
        });
}
// Draws a whole number of degrees. The null test comes first, so a missing target uses up no
// random number.
void HitShake(engine::Transform* t, int minDeg, int maxDeg) {
    if (t) HitShake(t, float(engine::Random::Range(minDeg, maxDeg + 1)));
}
// Draws fractional degrees. The separate name matters: a call with int arguments such as (2, 5)
// would pick the whole-degree overload of HitShake.
void HitShakeReal(engine::Transform* t, float minDeg, float maxDeg) {
    if (t) HitShake(t, engine::Random::Range(minDeg, maxDeg));
}
// An empty reference becomes a null pointer, which the shake and punch helpers ignore, so callers
// need no test of their own.
template <class T>
engine::Transform* TransformOf(const engine::Ref<T>& ref) {
    return ref ? &ref->transform() : nullptr;
}
// GameObject holds its transform as a field, while components return it from a function, so it
// needs this overload.
engine::Transform* TransformOf(const engine::Ref<GameObject>& ref) {
    return ref ? &ref->transform : nullptr;
}

// A punch of the local position by `by`: out and shaking back to where it stood, 0.6 s. A punch
// still running is finished first, so punches never creep.
void PunchPosition(engine::Transform* t, Vec3 by) {
    if (!t) return;
    engine::KillTweens(t, true);
    // Read only after the earlier punch has been finished; a position taken in mid-punch would
    // become the new resting place.
    const Vec3 rest = t->localPosition();
    const int vibrato = 5;
    engine::To<float>(
        t->gameObject(), [] { return 0.0f; },
        [t, rest, by](float p) {
            float shake = std::sin(p * float(M_PI) * vibrato) * (1 - p);
            t->SetLocalPosition(rest + by * shake);
        },
        1.0f, 0.6f)
        .OnComplete([t, rest] { t->SetLocalPosition(rest); });
}

void SetShown(const engine::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
// For a component, the whole object it sits on is switched, not just the component.
template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
bool Shown(const engine::Ref<GameObject>& go) {
    return go && go->activeSelf();
}
template <class T>
bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeSelf();
}

// Gives a pointer into the container, or null when the index is out of range. The element found
// may itself be an empty reference, so callers that use it directly test both.
template <class V>
auto At(V& v, int i) -> decltype(&v[0]) {
    return i >= 0 && i < int(v.size()) ? &v[size_t(i)] : nullptr;
}

// An index out of range gives an empty name, which callers take to mean that the present sprite
// stays.
std::string SpriteAt(const std::vector<std::string>& sprites, int i) {
    return i >= 0 && i < int(sprites.size()) ? sprites[size_t(i)] : std::string();
}

// A burst of the bundle "effect" under `parent` at a world position, gone after 2 s.
void ShowBurst(const std::string& asset, GameObject* parent, Vec3 world) {
    if (!parent) return;
    auto fx = ABManager::Instance().GetBundle("effect");
    GameObject* go = fx ? fx->Instantiate(asset, parent) : nullptr;
    if (!go) return;
    go->transform.SetPosition(world);
    engine::Destroy(go, 2);
}

// A blocker the hit code already took off the board is not woken by the move events.
bool Gone(const Obstacle& o) {
    // Listeners are removed in OnDestroy, so an obstacle already marked as destroyed can still
    // receive an event before that.
    return o.gameObject()->inDestroyedSubtree();
}

void Play(const engine::Ref<engine::SkeletonAnimation>& skel, const std::string& animation, bool loop) {
    if (skel) skel->state.SetAnimation(0, animation, loop);
}
void Queue(const engine::Ref<engine::SkeletonAnimation>& skel, const std::string& animation, float delay) {
    if (skel) skel->state.AddAnimation(0, animation, true, delay);
}

// Keeping colours to 1-5 also keeps `colour - 1` within 0-4 when it is used as a sprite index.
bool IsCanColour(char ch) {
    return ch >= '1' && ch <= '5';
}

}  // namespace

// --- the bookcase ---

void BookCabinetObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::BookCabinet;
    m_matching = false;
    m_level = 12;
}

// Expects the level to be lowered already: from 12, the first hit arrives as 11 and hides book 0,
// and level 1 hides book 10. Level 0 only shakes the case.
void BookCabinetObs::SetLevel() {
    HitShake(TransformOf(m_root), 2, 4);
    if (m_level >= 1 && m_level <= 11)
        if (auto* book = At(bookObj, 11 - m_level)) SetShown(*book, false);
}

// --- the fridge ---

void RefrigeratorObs::Init(int r, int c, const std::string& specified) {
    SetAnchor(r, c);
    m_level = 4;
    m_kind = obstacle_kind::Refrigerator;
    SetTypeList(specified.size() == 4 ? specified : "1234");
}

// An empty string leaves the list as it is. One bad digit replaces the whole list: "1634" becomes
// 1234, not just its second can.
void RefrigeratorObs::SetTypeList(const std::string& specified) {
    if (specified.empty()) return;
    std::string digits = specified;
    // The four digits are the cans' colours, 1-5: anything else has no can to show.
    if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), IsCanColour)) {
        engine::Log::Error("RefrigeratorObs: can colours '" + specified +
                           "' are not four digits 1-5; the fridge takes 1234");
        digits = "1234";
    }
    m_typeList.assign(4, 0);
    for (int i = 0; i < 4; ++i) {
        const int colour = digits[size_t(i)] - '0';
        m_typeList[size_t(i)] = colour;
        // The first two cans and the last two use separate sprite sets. With "3152", can 2 has
        // colour 5 and takes m_cansSprite2[4].
        const std::string sprite = SpriteAt(i < 2 ? m_cansSprite1 : m_cansSprite2, colour - 1);
        if (auto* can = At(m_cansObjects, i); can && *can && !sprite.empty())
            if (auto* img = (*can)->GetComponent<engine::Image>()) img->SetSprite(sprite);
    }
}

// Remembers the matched colour for the next SetLevel, so it has to run before it. Emptied slots
// hold -1 and no longer match their colour.
bool RefrigeratorObs::MatchObs(int type) {
    if (std::find(m_typeList.begin(), m_typeList.end(), type) == m_typeList.end()) return false;
    m_clearType = type;
    return true;
}

void RefrigeratorObs::SetLevel() {
    if (m_level < 0) return;
    for (size_t i = 0; i < m_typeList.size(); ++i) {
        const int colour = m_typeList[i];
        // With no colour remembered (0), the first can still left is taken; otherwise the first of
        // that colour. The return at the end of the pass limits a call to one can.
        if (colour == -1 || (m_clearType != 0 && colour != m_clearType)) continue;
        GameObject* can = i < m_cansObjects.size() ? m_cansObjects[i].Get() : nullptr;
        if (can) can->SetActive(false);
        // The can is already hidden, but its position still serves as the starting point; without
        // a can object the fridge's own position is used.
        if (GameControl* gc = GameControl::Instance.Get())
            gc->MedcineAction(can ? can->transform.position() : transform().position(), colour);
        m_clearType = 0;
        // The slot is marked rather than erased, so the remaining indexes still line up with
        // m_cansObjects.
        m_typeList[i] = -1;
        HitShake(TransformOf(m_root), 4, 6);
        return;
    }
}

// --- the grass tuft and the trunk ---

void GrassObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::GrassTuft;
    m_level = 5;
    if (m_texture) m_texture->SetSprite("element/grass1");
}

void GrassObs::SetLevel() {
    if (m_level < 0) return;
    HitShake(TransformOf(m_texture), 4, 6);
    // Five looks for levels 5 to 1; the last hit keeps the last look while the tuft goes.
    if (m_texture) m_texture->SetSprite("element/grass" + std::to_string(6 - std::max(m_level, 1)));
}

void TrunkObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Trunk;
    m_level = 5;
    if (m_texture) m_texture->SetSprite("element/trunk_1");
}

void TrunkObs::SetLevel() {
    if (m_level < 0) return;
    HitShake(TransformOf(m_texture), 2, 4);
    // Level 4 shows trunk_2 and level 1 shows trunk_5; the max keeps level 0 on trunk_5 instead of
    // asking for a sixth picture.
    if (m_texture) m_texture->SetSprite("element/trunk_" + std::to_string(6 - std::max(m_level, 1)));
}

// --- the firework box and its unplaced variant ---

void FireworkObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_level = 8;
    m_kind = obstacle_kind::Firework;
    // Two cans for each of four colours. Colour k owns cans 2k - 2 and 2k - 1, and m_removeArr
    // records which of them are gone.
    m_typeList = {1, 1, 2, 2, 3, 3, 4, 4};
    m_removeArr.fill(false);
}

bool FireworkObs::MatchObs(int type) {
    if (std::find(m_typeList.begin(), m_typeList.end(), type) == m_typeList.end()) return false;
    m_clearType = type;
    return true;
}

void FireworkObs::SetLevel() {
    if (m_level < 0) return;
    // An effect's hit takes the colour listed last.
    const int k = m_clearType != 0 ? m_clearType : (m_typeList.empty() ? 0 : m_typeList.back());
    auto listed = std::find(m_typeList.begin(), m_typeList.end(), k);
    if (k < 1 || k > 4 || listed == m_typeList.end()) return;
    // Only one entry goes, so the colour goes on matching in MatchObs until its second can has
    // been taken as well.
    m_typeList.erase(listed);
    // The box jolts along its diagonal.
    const float x = engine::Random::Range(-5.0f, 5.0f);
    PunchPosition(TransformOf(m_bgSpine), {x, x, 0});
    // Colour 3 owns cans 4 and 5: the first hit on it takes can 4, the next one can 5.
    const int first = 2 * k - 2, second = 2 * k - 1;
    const int gone = m_removeArr[size_t(first)] ? second : first;
    m_removeArr[size_t(gone)] = true;
    if (auto* can = At(m_cansObjects, gone)) SetShown(*can, false);
    auto* pairFirst = At(m_cansObjects, first);
    // The burst starts at the pair's first can even when the second is the one removed; a hidden
    // object still has a position.
    if (m_bgSpine && pairFirst && *pairFirst)
        ShowBurst("Firework_" + std::to_string(k), m_bgSpine->gameObject(),
                  (*pairFirst)->transform.position());
    m_clearType = 0;
}

// Shares its kind with FireworkObs, so the kind alone cannot tell the two apart.
void DynamiteObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Firework;
    m_level = 8;
    m_typeList = {1, 1, 2, 2, 3, 3, 4, 4};
}

bool DynamiteObs::MatchObs(int type) {
    if (std::find(m_typeList.begin(), m_typeList.end(), type) == m_typeList.end()) return false;
    m_clearType = type;
    return true;
}

void DynamiteObs::SetLevel() {
    if (m_level < 0) return;
    const int k = m_clearType != 0 ? m_clearType : (m_typeList.empty() ? 0 : m_typeList.back());
    auto listed = std::find(m_typeList.begin(), m_typeList.end(), k);
    if (k < 1 || k > 4 || listed == m_typeList.end()) return;
    m_typeList.erase(listed);
    auto* first = At(m_cansObjects, 2 * k - 2);
    auto* second = At(m_cansObjects, 2 * k - 1);
    // Whether the pair's first can is still shown decides which one goes, where FireworkObs keeps
    // a separate record.
    if (first && Shown(*first))
        SetShown(*first, false);
    else if (second)
        SetShown(*second, false);
    m_clearType = 0;
}

// --- the hen house ---

void ChickHouseObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_level = 5;
    m_kind = obstacle_kind::ChickHouse;
}

// Each case is the level left after the hit, from 4 down. Levels 2 and 1 also queue a looping idle
// to follow the one-shot animation; level 0 plays nothing here.
void ChickHouseObs::SetLevel() {
    switch (m_level) {
        case 4:
            Play(m_houseAni, "lev1_2", false);
            break;
        case 3:
            Play(m_houseAni, "lev2_2", false);
            break;
        case 2:
            Play(m_houseAni, "lev04", false);
            Queue(m_houseAni, "Idle01", 1);
            break;
        case 1:
            Play(m_houseAni, "lev4_2", false);
            Queue(m_houseAni, "Idle05", 1);
            break;
        default:
            break;
    }
}

// --- the lamp ---

void LampObs::Start() {
    EventManager::Instance().AddEventListener(EventTag::ChangeColor, this, &LampObs::ChangeColor);
}

// Mirrors Start with the same tag and method, so the event manager is not left with a listener on
// a destroyed lamp.
void LampObs::OnDestroy() {
    EventManager::Instance().RemoveEventListener(EventTag::ChangeColor, this, &LampObs::ChangeColor);
}

// Appends to the colour cycle, so it has to run before Init, which looks up the start colour
// there. "162" gives 1, 2 and logs the 6.
void LampObs::SetSpecified(const std::string& specified) {
    for (char ch : specified) {
        if (IsCanColour(ch))
            m_typeList.push_back(ch - '0');
        else
            engine::Log::Error(std::string("LampObs: colour '") + ch + "' of the cycle '" + specified +
                               "' is not 1-5; left out");
    }
}

void LampObs::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_type = type;
    if (m_type < 1 || m_type > 5) {
        const int first = m_typeList.empty() ? 1 : m_typeList.front();
        engine::Log::Error("LampObs: start colour " + std::to_string(type) + " is not 1-5; the lamp starts " +
                           std::to_string(first));
        m_type = first;
    }
    m_level = 6;
    m_kind = obstacle_kind::Lamp;
    FindIndex();
    InitColor();
}

void LampObs::FindIndex() {
    auto at = std::find(m_typeList.begin(), m_typeList.end(), m_type);
    // A start colour missing from the cycle counts as position 0; one listed twice takes its first
    // place.
    m_index = at == m_typeList.end() ? 0 : int(at - m_typeList.begin());
}

void LampObs::InitColor() {
    for (size_t i = 0; i < m_lampList.size(); ++i) {
        const std::string sprite = SpriteAt(i % 2 == 0 ? m_lampSps1 : m_lampSps2, m_type - 1);
        if (m_lampList[i] && !sprite.empty()) m_lampList[i]->SetSprite(sprite);
    }
}

// The lamp has a single current colour, so unlike the can boxes it has nothing to remember for
// SetLevel.
bool LampObs::MatchObs(int type) {
    return type == m_type;
}

void LampObs::SetLevel() {
    if (m_level < 0 || m_level > 5) return;
    // The new level is the index of the lamp that goes out: the first hit, from 6 to 5, hides lamp
    // 5, and level 0 hides lamp 0.
    if (auto* lamp = At(m_lampList, m_level)) SetShown(*lamp, false);
    LampAction();
}

void LampObs::LampAction() {
    auto* lamp = At(m_lampList, m_level);
    if (!m_bg || !lamp || !*lamp) return;
    ShowBurst("LightPiece_" + std::to_string(m_type), m_bg.Get(), (*lamp)->transform().position());
}

void LampObs::ChangeColor(const EventPayload&) {
    if (Gone(*this) || m_typeList.empty()) return;
    // Steps through the cycle and wraps: with three colours the index goes 0, 1, 2, 0.
    m_index = m_index + 1 >= int(m_typeList.size()) ? 0 : m_index + 1;
    m_type = m_typeList[size_t(m_index)];
    // The old colour fades off each lamp still lit while the new one is painted under it.
    for (const auto& lamp : m_lampList) {
        if (!Shown(lamp) || !m_bg) continue;
        GameObject* copy = GameObject::CreateUI("lampFade", m_bg.Get());
        copy->transform.SetSizeDelta(lamp->transform().sizeDelta);
        copy->transform.SetPosition(lamp->transform().position());
        auto* img = copy->AddComponent<engine::Image>();
        // Takes the old sprite, which is why InitColor repaints the lamps only after this loop.
        img->sprite = lamp->sprite;
        img->raycastTarget = false;
        engine::Ref<GameObject> fading(copy);
        engine::To<float>(
            copy, [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, 0.1f)
            .OnComplete([fading] {
                // The copy may already be gone when the fade ends, for example along with the
                // board, so the reference is tested first.
                if (fading) engine::Destroy(fading.Get());
            });
    }
    InitColor();
}

// --- the basketball stand ---

void BasketBallObs::Start() {
    m_bigObj = true;
}

void BasketBallObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_level = 7;
    m_kind = obstacle_kind::BasketBall;
}

void BasketBallObs::SetLevel() {
    // The first hit, from 7 to 6, removes only the window; the balls start to go at level 5.
    if (m_level == 6) {
        SetShown(m_windowObj, false);
        return;
    }
    if (m_level < 1 || m_level > 5) return;
    if (auto* ball = At(m_ballObjs, 5 - m_level)) SetShown(*ball, false);
    // Level 5 hides ball 0 and animates balls 1 to 5; level 1 hides ball 4 and animates only ball
    // 5.
    for (int i = 6 - m_level; i <= 5; ++i) {
        auto* ball = At(m_ballObjs, i);
        if (!ball || !*ball) continue;
        auto data = engine::SkeletonData::Find((*ball)->skeletonName());
        // Plays whichever animation the skeleton's container lists first, so no name is fixed
        // here; a skeleton without animations is left alone.
        if (data && !data->animations().empty())
            (*ball)->state.SetAnimation(0, data->animations().begin()->first, false);
    }
}

// The offset depends on the level at the time of the call, so it changes with each hit; levels
// outside 0-5, including the first two, give none.
Vec2 BasketBallObs::GetOffSet() const {
    switch (m_level) {
        case 1:
            return {0, -40};
        case 2:
            return {80, 0};
        case 3:
            return {40, 0};
        case 4:
            return {80, -40};
        case 5:
            return {0, 0};
        case 0:
            return {40, -40};
        default:
            return {0, 0};
    }
}

// --- the popcorn machine ---

void PopcornMachine::Init(int r, int c) {
    SetAnchor(r, c);
    m_level = 4;
    m_kind = obstacle_kind::PopcornMachine;
}

// Level 3, the first hit, plays the upgrade out of level00, so the names count up as the level
// counts down. Level 1 ends in a randomly numbered idle and shows m_liziObj.
void PopcornMachine::SetLevel() {
    switch (m_level) {
        case 3:
            Play(m_houseAni, "level00_upgrade", false);
            break;
        case 2:
            Play(m_houseAni, "level01_upgrade", false);
            break;
        case 1:
            Play(m_houseAni, "level02_upgrade", false);
            Queue(m_houseAni, "level03_idle" + std::to_string(engine::Random::Range(2, 5)), 0.4f);
            SetShown(m_liziObj, true);
            break;
        default:
            break;
    }
}

// --- the cactus ---

void CactusObs::Start() {
    EventManager::Instance().AddEventListener(EventTag::ExtendCactusAction, this,
                                              &CactusObs::ExtendCactusAction);
}

void CactusObs::OnDestroy() {
    EventManager::Instance().RemoveEventListener(EventTag::ExtendCactusAction, this,
                                                 &CactusObs::ExtendCactusAction);
}

void CactusObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_level = 4;
    m_kind = obstacle_kind::Cactus;
    // curLevel is the level last drawn. SetLevel and the regrowth compare or index with it, so it
    // has to follow m_level.
    curLevel = 4;
    isExtend = false;
}

void CactusObs::SetLevel() {
    // Only a drop below the drawn level is shown; a repeated call at the same level changes
    // nothing.
    if (m_level >= curLevel) return;
    curLevel = m_level;
    // The new level picks the pair: going from 4 to 3 opens flower 3 from zero size and squashes
    // head 3.
    if (auto* flower = At(flowerObjs, m_level); flower && *flower) {
        GameObject* f = flower->Get();
        f->SetActive(true);
        f->transform.SetLocalScale({0, 0, 0});
        engine::DOScale(f, 1.0f, 0.15f);
    }
    if (auto* head = At(headObjs, m_level); head && *head)
        engine::DOScale(head->Get(), Vec3{0.2f, 0, 1}, 0.15f);
    HitShakeReal(TransformOf(bg), 2, 5);
}

void CactusObs::ExtendCactusAction(const EventPayload&) {
    if (Gone(*this) || m_level <= 0 || m_closing) {
        isExtend = false;
        return;
    }
    // A full cactus (level 4) has nothing to regrow. isExtend set beforehand skips this one event,
    // as it is cleared on every path out.
    if (m_level <= 3 && !isExtend) {
        m_level++;
        // curLevel still holds the level before the regrowth, the index of the flower opened by
        // the last hit: going from 2 to 3 hides flower 2 and restores head 2.
        if (auto* flower = At(flowerObjs, curLevel)) SetShown(*flower, false);
        if (auto* head = At(headObjs, curLevel); head && *head)
            engine::DOScale(head->Get(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
        if (GameControl* gc = GameControl::Instance.Get()) gc->UpdateCactusTarget();
        // Has to come after the lookups above. Without it, a hit from 3 back to 2 would not be
        // below curLevel, and SetLevel would ignore it.
        curLevel = m_level;
        AudioManger::getInstance().PlaySoundAndHit("Cactus2");
    }
    isExtend = false;
}

// --- the alien ---

void AlienObs::Start() {
    EventManager::Instance().AddEventListener(EventTag::AlienRollback, this, &AlienObs::AlienRollbackAction);
}

void AlienObs::OnDestroy() {
    EventManager::Instance().RemoveEventListener(EventTag::AlienRollback, this,
                                                 &AlienObs::AlienRollbackAction);
}

void AlienObs::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_type = type;
    m_level = 4;
    m_kind = obstacle_kind::Alien;
}

namespace {
// The alien shows the special it will release on each of its three icons.
void PaintIcons(AlienObs& a) {
    // m_type is used here as a zero-based index, unlike the lamp's colours, which start at 1.
    const std::string sprite = SpriteAt(a.specialSprites, a.m_type);
    for (const auto& icon : a.boosters)
        if (icon && !sprite.empty()) icon->SetSprite(sprite);
}
}  // namespace

// Level 3 opens the alien and draws its special; the icons are painted then, and levels 2, 1 and 0
// each reveal the one with that index. Level 0 also switches to the "S" loop.
void AlienObs::SetLevel() {
    if (m_level == 3) {
        Play(m_skeleton, "O", true);
        m_type = engine::Random::Range(0, 4);
        PaintIcons(*this);
        return;
    }
    if (m_level < 0 || m_level > 2) return;
    if (auto* icon = At(boosters, m_level)) SetShown(*icon, true);
    if (m_level == 0) Play(m_skeleton, "S", true);
}

void AlienObs::AlienRollbackAction(const EventPayload&) {
    // Released (level 0, closing) it waits for its burst: nothing brings it back.
    if (!Gone(*this) && !m_closing && !isReset && m_level >= 1 && m_level <= 2) {
        // Goes back to the opened state, not to the initial level 4, so the next hit reveals icon
        // 2 again.
        m_level = 3;
        Play(m_skeleton, "O", true);
        for (const auto& icon : boosters) SetShown(icon, false);
        // The special is drawn anew, so it may differ from the one shown before.
        m_type = engine::Random::Range(0, 4);
        PaintIcons(*this);
    }
    // isReset holds back a single rollback: it is cleared after each event, whether or not the
    // alien closed.
    isReset = false;
}

// --- the fruit tree ---

void FlowerFruitObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_level = 15;
    m_kind = obstacle_kind::FlowerFruit;
}

// Ten petals go first, level 14 hiding petal 9 and level 5 petal 0. Level 4 swaps the stamen for
// the leaves, then levels 3 to 1 each remove a leaf and change the fruit.
void FlowerFruitObs::SetLevel() {
    if (m_level >= 5 && m_level <= 14) {
        if (auto* petal = At(petalObjs, m_level - 5)) SetShown(*petal, false);
    } else if (m_level == 4) {
        SetShown(stamenObj, false);
        // The leaves are shown together through their common parent, found from the first leaf; an
        // empty list shows nothing.
        if (!leafObjs.empty() && leafObjs[0])
            if (GameObject* group = leafObjs[0]->parent()) group->SetActive(true);
        if (bg && !bgSprite2.empty()) bg->SetSprite(bgSprite2);
    } else if (m_level >= 1 && m_level <= 3) {
        // The level is the index, so leaf 3 goes first and leaf 1 last; leaf 0 is not hidden here.
        if (auto* leaf = At(leafObjs, m_level)) SetShown(*leaf, false);
        const std::string sprite = SpriteAt(fruitSprites, m_level);
        if (fruitImage && !sprite.empty()) fruitImage->SetSprite(sprite);
    }
}
