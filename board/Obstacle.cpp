// The single-cell blockers, the macaroon track and the curtain window.
#include "board/Obstacle.h"

#include <charconv>
#include <string_view>

#include "board/BoardModel.h"
#include "board/Element.h"
#include "engine/Log.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Play and Queue both use track 0: Play takes over from the running animation, Queue adds one
// behind it. A missing skeleton is skipped, so callers need no test.
void Play(const engine::Ref<engine::SkeletonAnimation>& s, const std::string& anim, bool loop = false) {
    if (s) s->state.SetAnimation(0, anim, loop);
}

void Queue(const engine::Ref<engine::SkeletonAnimation>& s, const std::string& anim, float delay) {
    if (s) s->state.AddAnimation(0, anim, false, delay);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Gives null for a missing object as well as for one without particles, so one test of the result
// is enough.
engine::ParticleSystem* Particles(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
}

// Out-of-range colours and shapes are not in any level; they show the first entry instead of reading
// past the set.
template <class Set>
const std::string& Entry(const Set& set, int index) {
    // Callers pass a level or index less one, so a 0 from the level data arrives here as -1. The
    // set needs at least one entry for the fallback to work.
    if (index < 0 || size_t(index) >= set.size()) {
        engine::Log::Warning("blocker look " + std::to_string(index) + " is out of range");
        index = 0;
    }
    return set[size_t(index)];
}

// A copy of a plain picture object (a ruler segment, a leaf row, a chain link): its rectangle and its
// image.
GameObject* CopyPicture(GameObject* src, GameObject* parent) {
    // Children and other components of the source are not copied. The anchors and pivot go first
    // because the size and the anchored position are measured against them.
    GameObject* go = GameObject::CreateUI(src->name(), parent);
    engine::Transform& t = go->transform;
    const engine::Transform& s = src->transform;
    t.SetAnchorMin(s.anchorMin);
    t.SetAnchorMax(s.anchorMax);
    t.SetPivot(s.pivot);
    t.SetSizeDelta(s.sizeDelta);
    t.SetAnchoredPosition(s.anchoredPosition());
    t.SetLocalScale(s.localScale);
    if (auto* from = src->GetComponent<engine::Image>()) {
        auto* img = go->AddComponent<engine::Image>();
        img->sprite = from->sprite;
        img->color = from->color;
        img->raycastTarget = from->raycastTarget;
    }
    return go;
}

// A destroyed child can still be listed under its parent, so counting children without this test
// would include segments that are on their way out.
bool LiveChild(GameObject* child, const engine::Ref<engine::GameObject>& except) {
    return !child->inDestroyedSubtree() && child != except.Get();
}

// A ruler's numbers in its art's own units: one cell is `unit` wide; the body's widths during a
// retraction step by `shrink`, the first segment's by `segment`.
struct RulerLook {
    // The body spans the ruler without the cells of its head and end, so a ruler of length L has a
    // body of (L - 2) * unit.
    float unit, height;
    float shrink[4];
    float segment[4];
    float settle;  // when the retraction is over
};
// The last shrink is two units, which lands on the resting width. A ruler going from 5 to 4 has
// its body go from 390 through 350, 320 and 290 to 260, while the first segment goes from 130
// through 90, 60 and 30 to 0.
constexpr RulerLook kRuler{130, 130, {170, 200, 230, 260}, {90, 60, 30, 0}, 0.23f};
constexpr RulerLook kSteelRuler{100, 85, {125, 150, 175, 200}, {75, 50, 25, 0}, 0.25f};

// The body's segments sit against its right edge, so that the body shrinking from the right and its
// first segment shrinking keep the others packed between the head and the end.
template <class R>
void LaySegments(R& ruler, const RulerLook& look) {
    if (!ruler.m_bodyObj) return;
    GameObject* body = ruler.m_bodyObj.Get();
    std::vector<GameObject*> segments;
    for (int i = 0; i < body->childCount(); ++i)
        if (LiveChild(body->GetChild(i), ruler.m_endObj)) segments.push_back(body->GetChild(i));
    // Three segments of 130 sit at -260, -130 and 0, so the last one touches the right edge.
    for (size_t i = 0; i < segments.size(); ++i)
        segments[i]->transform.SetAnchoredPosition({-float(segments.size() - 1 - i) * look.unit, 0});
}

// Sizes the body for a ruler of lv cells and fills it with lv - 2 segments. Call it once per
// ruler: a second call would add further copies or halve the art again. Length 3 keeps the size
// and the single segment the art comes with.
template <class R>
void SetLength(R& ruler, const RulerLook& look, int lv) {
    GameObject* body = ruler.m_bodyObj.Get();
    if (!body) return;
    if (lv > 3) {
        body->transform.SetSizeDelta({float(lv) * look.unit - 2 * look.unit, look.height});
        // The art brings one segment, so lv - 3 copies complete the set: length 5 gets two copies
        // and a body of 390. Their places are set by LaySegments at the end.
        if (ruler.m_ruleItem)
            for (int i = 0; i < lv - 3; ++i) {
                GameObject* copy = CopyPicture(ruler.m_ruleItem.Get(), body);
                copy->SetSiblingIndex(ruler.m_ruleItem->siblingIndex() + 1);
            }
    } else if (lv == 2 || lv == 1) {
        // The head and end already fill two cells, so no middle is left. The segment is hidden as
        // well as destroyed, since its removal may come later than this frame's drawing.
        body->transform.SetSizeDelta({0, look.height});
        if (ruler.m_ruleItem) {
            ruler.m_ruleItem->SetActive(false);
            engine::Destroy(ruler.m_ruleItem.Get());
        }
        // A one-cell ruler: its head and end take half a cell each instead of reaching over two
        // neighbours.
        if (lv == 1 && body->parent()) {
            engine::Transform& art = body->parent()->transform;
            art.SetLocalScale({art.localScale.x * 0.5f, art.localScale.y, art.localScale.z});
        }
    }
    LaySegments(ruler, look);
}

// Shortens the ruler by one cell. The widths start from the length before the hit and end at the
// one for m_level, so the caller must lower m_level first.
template <class R>
void Retract(R& ruler, const RulerLook& look) {
    // A call during a running retraction is dropped, not queued; the flag clears at look.settle.
    if (ruler.m_doingRuler) return;
    ruler.m_doingRuler = true;
    const float L = float(ruler.m_level);
    GameObject* body = ruler.m_bodyObj.Get();
    GameObject* segment = nullptr;
    // The first live child is the segment farthest from the right edge, next to the head. It is
    // the one that shrinks away, so the others keep their places.
    if (body)
        for (int i = 0; i < body->childCount() && !segment; ++i)
            if (LiveChild(body->GetChild(i), ruler.m_endObj)) segment = body->GetChild(i);
    engine::SequenceRef seq = engine::Sequence();
    seq.SetTarget(ruler.gameObject());
    // The four steps start at 0, 0.06, 0.12 and 0.18 and take 0.04 each, so the last ends at 0.22,
    // just when the segment is destroyed.
    for (int step = 0; step < 4; ++step) {
        float at = 0.06f * float(step);
        if (segment) seq.Insert(at, engine::DOSizeDelta(segment, {look.segment[step], look.height}, 0.04f));
        if (body)
            seq.Insert(at,
                       engine::DOSizeDelta(body, {L * look.unit - look.shrink[step], look.height}, 0.04f));
    }
    if (segment) {
        // The segment may be gone before the callback runs, so it is held through a Ref and
        // tested.
        engine::Ref<engine::GameObject> gone = segment;
        seq.InsertCallback(0.22f, [gone] {
            if (gone) engine::Destroy(gone.Get());
        });
    }
    // This callback holds a plain reference to the ruler, so it must not outlive it; the sequence
    // is tied to the ruler's object above.
    seq.InsertCallback(look.settle, [&ruler] { ruler.m_doingRuler = false; });
}

// A whole number written in full; nothing else.
bool ReadInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    // Text such as "12a" parses but stops early, so the end is compared too; an overflowing number
    // comes back as an error. On failure `out` may already hold a partial result, so it should not
    // be used.
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    return err == std::errc() && end == text.data() + text.size();
}

// Empty fields are kept: "RED:3::4" gives four, the third empty, and an empty text gives one. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (size_t at; (at = text.find(sep, from)) != std::string_view::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

void SetLevelText(const engine::Ref<engine::Text>& text, int level) {
    // Level 0 is the throw: the hit code sets it back to 3 at once.
    if (text) text->text = std::to_string(level > 0 ? level : 3);
}

}  // namespace

// By default a blocker accepts a piece of any type; LittleObstacle narrows this by its m_type.
bool Obstacle::MatchObs(int) {
    return true;
}
void Obstacle::SetLevel() {}

// --- LittleObstacle ---

namespace {
// These words go into sprite paths as they stand, so changing a spelling changes the picture asked
// for.
const char* const kBoxColours[5] = {"red", "yellow", "bule", "green", "pink"};
}

void LittleObstacle::InitBox(int lv) {
    m_kind = obstacle_kind::Box;
    // Type 0 marks the plain box, which MatchObs opens to every piece type.
    m_type = 0;
    m_level = lv;
    if (m_texture) m_texture->SetSprite("element/BoxItem_box_" + std::to_string(lv - 1));
}
void LittleObstacle::InitColorBox(int type, int lv) {
    m_kind = obstacle_kind::Box;
    m_type = type;
    m_level = lv;
    if (!m_texture) return;
    // An unknown colour gets the plain box picture but keeps its m_type, so MatchObs still asks
    // for that exact type.
    if (type < 1 || type > 5) {
        engine::Log::Warning("box colour " + std::to_string(type) + " is out of range");
        m_texture->SetSprite("element/BoxItem_box_" + std::to_string(lv - 1));
        return;
    }
    // Type 3 at level 2 gives "element/BoxItem_box_bule1".
    m_texture->SetSprite(std::string("element/BoxItem_box_") + kBoxColours[type - 1] +
                         std::to_string(lv - 1));
}
// Shows the box at its current m_level, which the caller has changed beforehand. The punch is held
// back for 0.6 seconds after the last one, so quick hits don't stack, but the picture is refreshed
// on every call.
void LittleObstacle::DoBox() {
    if (!m_isAction && m_texture) {
        m_isAction = true;
        board::PunchPicture(&m_texture->transform(), 7, 11);
        Invoke([this] { m_isAction = false; }, 0.6f);
    }
    if (m_type != 0)
        InitColorBox(m_type, m_level);
    else if (m_texture)
        m_texture->SetSprite("element/BoxItem_box_" + std::to_string(m_level - 1));
}
void LittleObstacle::InitToaster() {
    m_kind = obstacle_kind::Toaster;
    // The toaster shares its kind with CookieBox; m_type tells them apart, 1 here and 2 there.
    m_type = 1;
    m_level = 5;
    if (!m_texture) return;
    m_texture->SetSprite("element/Toaster");
    m_texture->transform().SetSizeDelta({88, 88});
}
// Stretches for 0.3 seconds, swaps to the closed picture, then squashes and settles over 0.4 more.
// m_closing is set even when there is no picture to animate.
void LittleObstacle::CloseToaster() {
    m_closing = true;
    if (!m_texture) return;
    engine::Transform* t = &m_texture->transform();
    engine::Ref<engine::Image> image = m_texture;
    engine::SequenceRef seq = engine::Sequence();
    seq.SetTarget(m_texture->gameObject());
    seq.Append(engine::DOScale(t, Vec3{0.95f, 1.08f, 1}, 0.3f));
    seq.AppendCallback([image] {
        if (image) image->SetSprite("element/Toaster_close");
    });
    seq.Append(engine::DOScale(t, Vec3{1.05f, 0.95f, 1}, 0.2f));
    seq.Append(engine::DOScale(t, 1.0f, 0.2f));
    // Inserted at time 0, the jump runs alongside the first 0.5 seconds of the scaling instead of
    // after it.
    seq.Insert(0, engine::DOLocalJump(t, t->localPosition(), 20, 1, 0.5f).SetEase(engine::Ease::OutSine));
}
void LittleObstacle::InitStone(int lv) {
    m_kind = obstacle_kind::Stone;
    m_level = lv;
    // The stone's sprite number is the level itself, where the boxes use the level less one.
    if (m_texture) m_texture->SetSprite("element/stone_carving_dog" + std::to_string(lv));
}
void LittleObstacle::InitCup(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::CupKey;
    m_type = type;
    m_level = 1;
    if (!m_texture) return;
    m_texture->SetSprite("element/pan");
    m_texture->transform().SetSizeDelta({70, 70});
    m_texture->transform().SetAnchoredPosition({-2, -3});
}
void LittleObstacle::InitIcetorpedo(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::IceTorpedo;
    m_type = type;
    m_level = 5;
    if (!m_texture) return;
    m_texture->SetSprite("element/icetorpedo_5");
    m_texture->transform().SetSizeDelta({80, 80});
}
// The caller lowers m_level first; the picture is chosen by that number, from 5 downwards.
void LittleObstacle::DoIcetorpedo() {
    if (m_texture) m_texture->SetSprite("element/icetorpedo_" + std::to_string(m_level));
}
void LittleObstacle::InitMagicHat(int r, int c) {
    SetAnchor(r, c);
    // The hat shares the Magic kind and the starting level 3 with MagicBox, but it is a plain
    // picture and has no level text.
    m_kind = obstacle_kind::Magic;
    m_level = 3;
    if (!m_texture) return;
    m_texture->SetSprite("element/item_hat");
    m_texture->transform().SetSizeDelta({80, 80});
}
bool LittleObstacle::MatchObs(int type) {
    // A blocker of type 3 accepts 3 and refuses the rest, while one of type 0 accepts any.
    return type == m_type || m_type == 0;
}

// --- cookie box ---

void CookieBox::InitCookieBox(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Toaster;
    m_type = 2;
    m_level = 5;
}
// Both halves play the same animation whatever m_level is.
void CookieBox::SetLevel() {
    Play(m_skeleton1, "open");
    Play(m_skeleton2, "open");
}

// --- rulers ---

void RulerObs::Start() {
    // The kind is set here and in SetRulerLenght, so it is right whichever of them runs first.
    m_kind = obstacle_kind::Ruler;
}
void RulerObs::SetRulerLenght(int type, int lv, int r, int c) {
    m_kind = obstacle_kind::Ruler;
    SetAnchor(r, c);
    m_type = type;
    m_level = lv;
    SetLength(*this, kRuler, lv);
}
// m_level must already hold the shortened length, as Retract works out its widths from it.
void RulerObs::DoRuler() {
    Retract(*this, kRuler);
}

void SteelRulerObs::Start() {
    m_kind = obstacle_kind::SteelRuler;
}
void SteelRulerObs::SetRulerLenght(int type, int lv, int r, int c) {
    m_kind = obstacle_kind::SteelRuler;
    SetAnchor(r, c);
    m_type = type;
    m_level = lv;
    SetLength(*this, kSteelRuler, lv);
}
void SteelRulerObs::DoRuler() {
    Retract(*this, kSteelRuler);
}
// Swaps the head's sprite alone; its size and position stay as they were.
void SteelRulerObs::SetOtherHead() {
    if (!m_headObj) return;
    if (auto* img = m_headObj->GetComponent<engine::Image>()) img->SetSprite(otherHeadSprite);
}

// --- the throwers ---

void MagicBox::InitMagic(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Magic;
    m_level = 3;
    SetLevelText(m_levelText, m_level);
}
// Shows the current m_level after the caller has changed it: a squash, the number and the
// particles.
void MagicBox::SetLevel() {
    if (!m_isAction && m_skeleton) {
        m_isAction = true;
        engine::Transform* t = &m_skeleton->transform();
        engine::SequenceRef seq = engine::Sequence();
        seq.SetTarget(m_skeleton->gameObject());
        // The scales are built around a rest scale of 0.68: 0.646 is 95 percent of it, 0.7344 is
        // 108 and 0.714 is 105. The skeleton must rest at 0.68, or it will change size after the
        // first hit.
        seq.Append(engine::DOScale(t, Vec3{0.646f, 0.7344f, 1}, 0.18f));
        seq.Append(engine::DOScale(t, Vec3{0.714f, 0.646f, 1}, 0.12f));
        seq.Append(engine::DOScale(t, 0.68f, 0.12f));
        seq.AppendCallback([this] { m_isAction = false; });
    }
    SetLevelText(m_levelText, m_level);
    if (!m_liziObj) return;
    GameObject* lizi = m_liziObj.Get();
    auto child = [lizi](int i) { return i < lizi->childCount() ? lizi->GetChild(i) : nullptr; };
    // At level 2 the root effect plays with its first two children off; at level 1 those children
    // are switched on too. Any other level stops the effect.
    if (m_level == 2 || m_level == 1) {
        lizi->SetActive(true);
        for (int i = 0; i < 2; ++i)
            if (GameObject* c = child(i)) c->SetActive(m_level == 1);
        if (m_level == 2)
            if (auto* p = Particles(m_liziObj)) p->Play();
    } else if (auto* p = Particles(m_liziObj)) {
        p->Stop();
    }
}
void MagicBox::CloseMagicHat() {
    m_closing = true;
    Play(m_skeleton, "closing");
    // The particles are a separate object, so the closing animation doesn't hide them.
    Show(m_liziObj, false);
}

void CarrotPot::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Carrot;
    m_level = 3;
    SetLevelText(m_levelText, m_level);
}
// The effects build up as the level falls: the first from level 2, the second joining it at level
// 1. The caller sets m_level before the call.
void CarrotPot::SetLevel() {
    SetLevelText(m_levelText, m_level);
    if (m_level == 2) {
        Show(m_liziObj1, true);
        if (auto* p = Particles(m_liziObj1)) p->Play();
        Show(m_liziObj2, false);
        Play(m_skeleton, "level02");
    } else if (m_level == 1) {
        Show(m_liziObj1, true);
        Show(m_liziObj2, true);
        if (auto* p = Particles(m_liziObj2)) p->Play();
        Play(m_skeleton, "level03");
    } else {
        // Reached at level 0 and at a level set back to 3: the last stage plays once more and
        // level01 follows, which returns the pot to its first look.
        if (auto* p = Particles(m_liziObj1)) p->Stop();
        Play(m_skeleton, "level03");
        Queue(m_skeleton, "level01", 0.6f);
    }
}
void CarrotPot::Close() {
    m_closing = true;
    Show(m_liziObj1, false);
    Show(m_liziObj2, false);
    Play(m_skeleton, "level04");
}

void FlowerBed::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Flower;
    m_level = 3;
    SetLevelText(m_levelText, m_level);
}
// Works like the carrot pot without the particles: one animation for level 2, one for level 1, and
// for other levels the last stage followed by the first look.
void FlowerBed::SetLevel() {
    SetLevelText(m_levelText, m_level);
    if (m_level == 2) {
        Play(m_skeleton, "level02");
    } else if (m_level == 1) {
        Play(m_skeleton, "level03");
    } else {
        Play(m_skeleton, "level03_idle");
        Queue(m_skeleton, "level01_idle", 0.26f);
    }
}
void FlowerBed::Close() {
    m_closing = true;
    Play(m_skeleton, "level04");
}

// --- missile ---

namespace {
// These are animation names, with other spelling and capitals than the box sprites, so the two
// tables can't be merged.
const char* const kMissileColours[5] = {"Red", "Yellow", "Blue", "Green", "Pink"};
const char* MissileColour(int type) {
    if (type < 1 || type > 5) {
        engine::Log::Warning("missile colour " + std::to_string(type) + " is out of range");
        return kMissileColours[0];
    }
    return kMissileColours[type - 1];
}
}  // namespace

void MissileObs::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Missile;
    m_type = type;
    // An unknown type falls back to the red pose but gets no tint below, and m_type keeps the
    // unknown value.
    Play(m_skeleton, std::string(MissileColour(type)) + "_static");
    // The stand-in skeleton is tinted with its colour so that the player can tell which pieces feed it.
    if (m_skeleton && type >= 1 && type <= 5) {
        const engine::Color tints[5] = {{1, 0.55f, 0.55f, 1},
                                        {1, 0.92f, 0.5f, 1},
                                        {0.55f, 0.7f, 1, 1},
                                        {0.6f, 0.92f, 0.6f, 1},
                                        {0.85f, 0.6f, 1, 1}};
        m_skeleton->color = tints[type - 1];
    }
}
void MissileObs::SetDirection(int dir, int n) {
    // Both counters start at n, but SetTarget lowers m_num alone.
    m_num = m_curNum = n;
    m_direction = dir;
    if (m_numText) m_numText->text = std::to_string(n);
    // Direction 1 and unknown values leave the missile unturned.
    float angle = dir == 2 ? 180.0f : dir == 3 ? 90.0f : dir == 4 ? -90.0f : 0.0f;
    transform().SetLocalEulerAngles({0, 0, angle});
    // The number is a part of the turned missile, so it is turned back to stay upright: 90 on the
    // root and -90 on the text give 0.
    if (m_numText) m_numText->transform().SetLocalEulerAngles({0, 0, -angle});
}
void MissileObs::SetTarget() {
    --m_num;
    // The count may go below zero, and the text then stays at "0".
    if (m_num >= 0 && m_numText) m_numText->text = std::to_string(m_num);
    // A smoke lives for 2 seconds, but a new one can start after 0.5, so several may overlap while
    // a burst of hits doesn't make one per hit.
    if (isSmoking || !m_smokeRoot) return;
    if (GameObject* smoke = engine::Resources::Instantiate("game_prefabs/MissleSmoke", m_smokeRoot.Get()))
        engine::Destroy(smoke, 2);
    isSmoking = true;
    Invoke([this] { isSmoking = false; }, 0.5f);
}
// Plays the launch and then removes the missile by itself: the effect starts after 0.15 seconds
// and the object goes 1.8 later, about 1.95 in all. Code that holds the missile must expect it to
// vanish.
void MissileObs::DoMissile() {
    if (m_numText) m_numText->gameObject()->SetActive(false);
    Play(m_skeleton, MissileColour(m_type));
    Invoke(
        [this] {
            if (m_smokeRoot) engine::Resources::Instantiate("game_prefabs/CanonEff", m_smokeRoot.Get());
            engine::Destroy(gameObject(), 1.8f);
        },
        0.15f);
}

// --- coffee machine ---

void CoffeeMachine::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Coffee;
    m_type = 1;
    m_level = 1;
}
// Each hit runs one brewing round, Cooking, then Done, then Uncook, so the machine ends ready for
// the next. m_level stays at 1 and has no part in the look.
void CoffeeMachine::SetLevel() {
    Play(m_skeleton, "Cooking");
    Queue(m_skeleton, "Done", 0.5f);
    Queue(m_skeleton, "Uncook", 0.2f);
    if (!m_isAction && m_skeleton) {
        m_isAction = true;
        board::PunchPicture(&m_skeleton->transform(), 7, 11);
        Invoke([this] { m_isAction = false; }, 0.6f);
    }
}

// --- bubble gun ---

void BubbleGunObs::Init(int r, int c, int type, int level) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::BubbleGun;
    m_type = type;
    // Here the level is no hit count: it is a 1-based number that picks the part's picture or its
    // placing.
    m_level = level;
    if (type == 2)
        InitBody();
    else if (type == 1)
        InitHead(false);
    else
        InitCornor();
}
void BubbleGunObs::InitHead(bool ani) {
    if (!m_image) return;
    struct Place {
        Vec2 pos;
        Vec3 scale;
        float turn;
    };
    // The fourth entry flips y and turns by 180, which together mirror x: a point (x, y) ends at
    // (-x, y). A bare turn by 180 would leave the head upside down.
    static const Place places[4] = {{{-10, -9}, {1, 1, 1}, -90},
                                    {{10, 9}, {1, 1, 1}, 90},
                                    {{5, -5}, {1, 1, 1}, 0},
                                    {{-5, -5}, {1, -1, 1}, 180}};
    // An unknown level leaves the head exactly as it was.
    if (m_level < 1 || m_level > 4) return;
    const Place& p = places[m_level - 1];
    engine::Transform& t = m_image->transform();
    t.SetAnchoredPosition(p.pos);
    t.SetLocalScale(p.scale);
    // Just the turn is animated; the position and the scale change at once.
    if (ani)
        engine::DOLocalRotate(&t, {0, 0, p.turn}, 0.1f);
    else
        t.SetLocalEulerAngles({0, 0, p.turn});
}
void BubbleGunObs::InitBody() {
    if (!m_image) return;
    m_image->SetSprite(Entry(bodySprites, m_level - 1));
    // The native size comes from the sprite, so it must be taken after the sprite is set.
    m_image->SetNativeSize();
}
void BubbleGunObs::InitCornor() {
    if (!m_image) return;
    static const Vec2 offsets[4] = {{5.5f, 9}, {-9, 5.5f}, {9, -5}, {-10, -9}};
    m_image->SetSprite(Entry(cornorSprites, m_level - 1));
    m_image->SetNativeSize();
    // With a level outside 1-4, Entry shows the first corner picture and the image keeps its
    // position.
    if (m_level >= 1 && m_level <= 4) m_image->transform().SetAnchoredPosition(offsets[m_level - 1]);
}
void BubbleGunObs::ResetHead() {
    if (m_image) engine::DOLocalRotate(&m_image->transform(), {0, 0, 0}, 0.3f);
}

// --- macaroon ---

void MacaroonObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Macaroon;
    m_level = 2;
    // The sprites are listed by level less one, so a fresh macaroon at level 2 shows entry 1 and
    // SetLevel moves it to entry 0 at level 1.
    if (m_image && m_sprites.size() > 1) m_image->SetSprite(m_sprites[1]);
}
void MacaroonObs::SetLevel() {
    // At 0 it is removed; the last look stays for its shrink.
    if (m_image && m_level >= 1 && size_t(m_level) <= m_sprites.size())
        m_image->SetSprite(m_sprites[size_t(m_level - 1)]);
}

// Type 1 is a head, 2 a body and any other value a corner; `index` counts from 1. An index out of
// range shows the first picture with no offset.
void MacaroonBg::Init(int type, int index) {
    m_type = type;
    m_index = index;
    if (!m_image) return;
    const int i = index - 1;
    Vec2 offset{0, 0};
    if (type == 2) {
        m_image->SetSprite(Entry(bodySprites, i));
    } else if (type == 1) {
        static const Vec2 heads[4] = {{-1, -2}, {-1, 2}, {2, 0}, {-2, 0}};
        m_image->SetSprite(Entry(headSprites, i));
        if (i >= 0 && i < 4) offset = heads[i];
    } else {
        static const Vec2 corners[4] = {{3, 2.5f}, {-3.8f, 2.5f}, {2.5f, -3}, {-2.5f, -3}};
        m_image->SetSprite(Entry(cornorSprites, i));
        if (i >= 0 && i < 4) offset = corners[i];
    }
    m_image->SetNativeSize();
    m_image->transform().SetAnchoredPosition(offset);
}
// This switches an arrow on and hides none, so it suits one call per tile. Values outside 1-4 show
// no arrow.
void MacaroonBg::SetDirection(int dir) {
    m_direction = dir;
    if (dir >= 1 && dir <= 4) Show(jiantous[size_t(dir - 1)], true);
}
void MacaroonBg::ResetHead() {
    if (m_image) engine::DOLocalRotate(&m_image->transform(), {0, 0, 0}, 0.3f);
}

// --- popcorn ---

void PopcornBag::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Popcorn;
    m_type = type;
    m_level = 2;
}
// The type alone picks the animation, so both of the bag's levels break the same way.
void PopcornBag::SetLevel() {
    Play(m_skeleton, m_type == 1 ? "break1" : "break2");
}

void PopcornItem::Init(int r, int c, int type) {
    SetAnchor(r, c);
    // Shares the Popcorn kind with PopcornBag but starts at level 1 instead of 2.
    m_kind = obstacle_kind::Popcorn;
    m_type = type;
    m_level = 1;
}

void CupBoard::InitCup(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::CupKey;
    // The type is kept in m_group, not in m_type as the LittleObstacle cup of the same kind does.
    m_group = type;
    m_level = 1;
}

// --- curtain window ---

namespace {
// Adds copies of the first child of `holder` until it has `count` children, stacked downwards from
// the top by `step`.
void StackCopies(GameObject* holder, int count, float step) {
    // The first child is the pattern, so an empty holder has nothing to copy and is left alone.
    if (!holder || holder->childCount() == 0) return;
    GameObject* first = holder->GetChild(0);
    while (holder->childCount() < count) CopyPicture(first, holder);
    // Children that were there before are restacked too, so the whole column has even spacing:
    // with a step of 20 the third child sits 40 below the first.
    const Vec2 at = first->transform.anchoredPosition();
    for (int i = 0; i < holder->childCount(); ++i)
        holder->GetChild(i)->transform.SetAnchoredPosition({at.x, at.y - step * float(i)});
}
}  // namespace

// Reads a text such as "RED:12:3:2", a window of 3 x 2 cells that opens after 12 hits of its
// target, and sizes the art to fit. A wrong number of fields leaves the window as it is, while bad
// numbers take it out of play.
void CurtainWindow::Init(const std::string& specified) {
    std::vector<std::string_view> fields = Split(specified, ':');
    if (fields.size() != 4) {
        engine::Log::Warning("curtain window '" + specified + "' is not WORD:count:width:height");
        return;
    }
    int count = 0, w = 0, h = 0;
    if (!ReadInt(fields[1], count) || !ReadInt(fields[2], w) || !ReadInt(fields[3], h) || count < 0 ||
        w < 1 || w > board::kMaxWidth || h < 1 || h > board::kMaxHeight) {
        engine::Log::Error("curtain window '" + specified +
                           "' needs a count of 0 or more and a size within the board; it is left out");
        // A rejected window counts as closed with nothing left to collect, and its object is
        // switched off, so it neither shows nor waits for targets.
        m_broken = true;
        m_closed = true;
        m_num = m_curNum = 0;
        gameObject()->SetActive(false);
        return;
    }
    struct Word {
        const char* word;
        int target, sprite;
    };
    static const Word words[] = {{"RED", 0, 0},   {"YLW", 1, 1},  {"BLUE", 2, 2},
                                 {"GREEN", 3, 3}, {"PINK", 4, 4}, {"bottle", 50, 5}};
    // A word missing from the table gives target 0 and sprite 0, the same as RED.
    m_targetType = 0;
    int sprite = 0;
    for (const Word& k : words)
        if (fields[0] == k.word) {
            m_targetType = k.target;
            sprite = k.sprite;
        }
    if (m_lockObj)
        if (auto* img = m_lockObj->GetComponent<engine::Image>()) img->SetSprite(m_lockSps[size_t(sprite)]);
    if (m_numText) m_numText->text = std::string(fields[1]);
    m_num = m_curNum = count;

    const float W = float(w), H = float(h);
    // A cell is 80 units, so a 3 x 2 window is 244 x 162; the few extra units on the parts let
    // them reach past the cells.
    transform().SetSizeDelta({80 * W + 4, 80 * H + 2});
    if (m_headObj) m_headObj->transform.SetSizeWithCurrentAnchors(0, 80 * W + 7);
    if (m_endObj) m_endObj->transform.SetSizeWithCurrentAnchors(0, 80 * W + 5);
    if (m_leafPanel) {
        m_leafPanel->transform.SetSizeDelta({80 * W + 12, 80 * H});
        // A leaf row is a third of a cell high, so 3 * h rows fill the panel: for h = 2, six rows
        // make 160. The rows already there are resized before the copying, so the copies take over
        // the new size.
        const Vec2 cell{80 * W + 5, 26.666666f};
        for (int i = 0; i < m_leafPanel->childCount(); ++i)
            m_leafPanel->GetChild(i)->transform.SetSizeDelta(cell);
        StackCopies(m_leafPanel.Get(), 3 * h, cell.y);
    }
    // Windows of one or two rows keep the lock and chains where the art has them. For h = 3 the
    // lock hangs at -117 and each chain that has a link gains three more.
    if (h >= 3) {
        if (m_lockObj) m_lockObj->transform.SetAnchoredPosition({0, -25 * H - 42});
        for (const auto& chain : {m_tielian0, m_tielian1})
            if (chain && chain->childCount() > 0) {
                GameObject* link = chain->GetChild(0);
                StackCopies(chain.Get(), chain->childCount() + h, link->transform.sizeDelta.y);
            }
    }
}
// Counts one target off. Below zero it returns early, so extra hits, or hits on a rejected window,
// change neither the text nor the lock.
void CurtainWindow::SetTarget() {
    --m_num;
    if (m_num < 0) return;
    if (m_numText) m_numText->text = std::to_string(m_num);
    // The lock swings to 3, to -2 and back to 0 degrees within 0.3 seconds. Hits during that time
    // still count but don't restart the swing.
    if (m_lockAction || !m_lockObj) return;
    m_lockAction = true;
    engine::Transform* t = &m_lockObj->transform;
    engine::SequenceRef seq = engine::Sequence();
    seq.SetTarget(m_lockObj.Get());
    seq.Insert(0, engine::DOLocalRotate(t, {0, 0, 3}, 0.1f));
    seq.Insert(0.1f, engine::DOLocalRotate(t, {0, 0, -2}, 0.1f));
    seq.Insert(0.2f, engine::DOLocalRotate(t, {0, 0, 0}, 0.1f));
    seq.AppendCallback([this] { m_lockAction = false; });
}
