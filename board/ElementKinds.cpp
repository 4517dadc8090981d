/*
 * Gives the pieces with special behaviour their starting state and animations, and describes the
 * non-colour piece kinds in one constant table. Each piece's Init sets its cell, kind and level,
 * and its later calls mostly pick an animation from that state. The table's init entries call
 * those same methods through one common signature. Spawn rules and creator values find their row
 * through two index arrays built at compile time, and static assertions reject a table whose codes
 * or flags clash.
 */
#include "board/ElementKinds.h"

#include <array>
#include <cmath>

#include "board/GameControl.h"
#include "core/AudioManger.h"
#include "core/EventTags.h"
#include "engine/Random.h"
#include "engine/Timers.h"
#include "engine/ui/Canvas.h"

using engine::Vec2;

namespace {
// Track 0 is used throughout, so a new animation replaces the one playing. A piece without a
// skeleton is skipped here, and its state changes still take place.
void Play(const engine::Ref<engine::SkeletonAnimation>& s, const std::string& anim, bool loop) {
    if (s) s->state.SetAnimation(0, anim, loop);
}
}  // namespace

// --- chick ---

void ChickElement::InitBird(int r, int c) {
    SetCell(r, c);
    m_kind = bird;
    m_type = 1;
    // Must be false before the coroutine starts, or the idle loop would end after its first wait.
    m_stopAni = false;
    StartCoroutine(IdleLoop());
}

engine::Routine ChickElement::IdleLoop() {
    // A random start of up to one second keeps chicks made together from moving in step.
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 1.0f));
    while (!m_stopAni) {
        Play(m_skeleton, "Idle", true);
        co_await engine::WaitForSeconds(engine::Random::Range(4.0f, 6.0f));
        // SetFly may have been called during the wait. Without this check Idle02 would replace the
        // flight; after the second wait the loop condition does the same job.
        if (m_stopAni) break;
        Play(m_skeleton, "Idle02", true);
        co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 4.0f));
    }
}

void ChickElement::SetFly() {
    // Set first so that the sleeping idle loop leaves on waking instead of playing over the
    // flight.
    m_stopAni = true;
    Play(m_skeleton, "Fly02", false);
}

// A chick falls a whole step at the speed of its first cell, a little slower than a piece.
float ChickElement::Move() {
    // The landing step holds its own reference to the skeleton rather than the piece. For timing,
    // three cells straight down as the first step take 0.11 + 3 * 0.11 = 0.44 s, and a diagonal
    // first step takes 0.11 * 1.4 = 0.154 s.
    engine::Ref<engine::SkeletonAnimation> skel = m_skeleton;
    return Fall({0.11f, 0.85f, 1.4f, true, [skel] { Play(skel, "Idle03", false); }});
}

// --- monster ---

void MonsterElment::InitMonster(int r, int c) {
    SetCell(r, c);
    m_kind = bird;
    // Shares the kind bird with the chick; the type, 1 there and 2 here, tells them apart.
    m_type = 2;
    engine::Ref<engine::SkeletonAnimation> skel = m_skeleton;
    Invoke([skel] { Play(skel, "idle", true); }, engine::Random::Range(0.0f, 1.0f));
}

void MonsterElment::DoJump() {
    Play(m_skeleton, "jump", false);
    // The delay counts from the start of the jump, so the idle takes over 0.8 s after it began.
    if (m_skeleton) m_skeleton->state.AddAnimation(0, "idle", true, 0.8f);
}

void MonsterElment::SetFly() {
    Play(m_skeleton, "finalJump1", false);
    // Queued like the idle in DoJump, but played once instead of looping.
    if (m_skeleton) m_skeleton->state.AddAnimation(0, "idle", false, 0.8f);
}

// --- flower pot, lantern ---

void FlowerPot::InitFlowerPot(int r, int c) {
    SetCell(r, c);
    m_kind = flower;
    m_level = 2;
}

void FlowerPot::DoFlowerPot() {
    Play(m_skeleton, "Grow", false);
}

// The level argument only fits the signature the table needs; a lantern starts at level 2 whatever
// is passed.
void LanternElement::InitLatern(int r, int c, int /*lv*/) {
    SetCell(r, c);
    m_kind = Lantern;
    m_level = 2;
    m_can = false;
    Play(m_skeleton, "idle_blue", true);
}

// Changes only the look, as does ResetLatern: m_level and m_can are left to the caller.
void LanternElement::DoLatern() {
    Play(m_skeleton, "idle_yellow", true);
}

void LanternElement::ResetLatern() {
    Play(m_skeleton, "idle_blue", true);
}

// --- oven ---

void OvenElement::InitBowtie(int r, int c, int close) {
    // The third argument is the starting state, not a level: 1 starts the oven open, any other
    // value closed, and m_level is 1 either way. The two oven rows of the table differ in this
    // value and in their codes.
    SetCell(r, c);
    m_kind = bowtie;
    m_level = 1;
    if (close == 1) {
        Play(m_skeleton, "open", false);
        m_closing = false;
    } else {
        Play(m_skeleton, "close", false);
        m_closing = true;
    }
    // Setting up the same oven again must not add a second listener, or one event would reach it
    // twice.
    if (!listening_) {
        EventManager::Instance().AddEventListener(EventTag::ChangeOvenOpenState, this,
                                                  &OvenElement::ChangeOpenState);
        listening_ = true;
    }
}

void OvenElement::OpenBowtie() {
    Play(m_skeleton, "open", false);
    m_closing = false;
}

void OvenElement::CloseBowtie() {
    Play(m_skeleton, "close", false);
    m_closing = true;
}

void OvenElement::ChangeOpenState(const EventPayload&) {
    // Further events within 0.2 s of an accepted one are ignored, so a burst of them flips the
    // oven once.
    if (aciton) return;
    aciton = true;
    Invoke([this] { SetAction(); }, 0.2f);
    GameControl* gc = GameControl::Instance.Get();
    int moves = gc ? gc->m_moveNum : 0;
    // A closed oven opens. An open one closes only while at least 2 moves are left: with 1 move it
    // stays open and plays "open" again. Without a GameControl the count is 0, so the oven opens.
    if (m_closing || moves < 2)
        OpenBowtie();
    else
        CloseBowtie();
    AudioManger::getInstance().PlaySound("bowtie");
}

void OvenElement::SetAction() {
    aciton = false;
}

void OvenElement::OnDestroy() {
    // The listener is bound to this object and must go before the object does.
    if (listening_)
        EventManager::Instance().RemoveEventListener(EventTag::ChangeOvenOpenState, this,
                                                     &OvenElement::ChangeOpenState);
    listening_ = false;
    // This override hides the base version, which stops the running fall, so it has to be called
    // here.
    Element::OnDestroy();
}

// --- pizza box, props bag, ring box ---

void PizzaBox::InitPizza(int r, int c) {
    SetCell(r, c);
    m_kind = 11;
    m_level = 4;
}

void PizzaBox::DoPizza() {
    // Only the shake is guarded: hits within 0.6 s, the default length of PunchPicture, share one
    // turn, so two tweens never write the same angle. The animation below plays on every call.
    if (!m_isAction && m_skeleton) {
        m_isAction = true;
        board::PunchPicture(&m_skeleton->transform(), 7, 11);
        Invoke([this] { m_isAction = false; }, 0.6f);
    }
    // The number rises as the level falls: level 3 plays "pizza2" and level 1 plays "pizza4".
    Play(m_skeleton, "pizza" + std::to_string(5 - m_level), false);
}

// The third argument is the bag's type, although the table passes it through InitAtLevel; the
// level always starts at 3.
void PropsBag::InitBag(int r, int c, int type) {
    SetCell(r, c);
    m_kind = bag;
    m_level = 3;
    m_type = type;
}

// Reads the level after it has been lowered from 3: 2 plays the first opening and 1 the second.
// Any other level plays nothing. RingBox follows the same pattern.
void PropsBag::DoBag() {
    if (m_level == 2)
        Play(m_skeleton, "open1", false);
    else if (m_level == 1)
        Play(m_skeleton, "open2", false);
}

void RingBox::InitRingBox(int r, int c) {
    SetCell(r, c);
    m_kind = pearl;
    m_level = 3;
}

void RingBox::DoRingBox() {
    if (m_level == 2)
        Play(m_skeleton, "lev1_2", false);
    else if (m_level == 1)
        Play(m_skeleton, "lev2_2", false);
}

// --- jelly duck ---

void JellyDuck::Init(int r, int c, int type) {
    SetCell(r, c);
    m_kind = 10001;
    m_level = 5;
    m_type = type;
    SetPicture(sprites[5]);
}

// Shows the current m_level rather than changing it. A negative level leaves the picture alone,
// and levels above 5 use the picture of 5.
void JellyDuck::SetLevel() {
    if (m_level < 0 || !m_texture) return;
    // A shake cut short leaves the picture at an angle, so it is stopped and set upright before
    // the next one starts.
    engine::KillTweens(m_texture->gameObject());
    m_texture->transform().SetLocalEulerAngles({0, 0, 0});
    board::PunchPicture(&m_texture->transform(), 2, 4);
    SetPicture(sprites[size_t(std::min(m_level, 5))]);
}

void JellyDuck::OnPointerClick(engine::PointerEventData&) {
    // Clicks are ignored until the four steps of 0.1 s have played, so each wobble starts from the
    // resting scale and ends at it.
    if (isClick) return;
    isClick = true;
    engine::SequenceRef seq = engine::Sequence();
    seq.SetTarget(gameObject());
    // The body wobbles about the block's centre (the root's pivot is on the top-left cell).
    engine::Transform* t = m_bodyObj ? &m_bodyObj->transform : &transform();
    seq.Append(engine::DOScale(t, engine::Vec3{1.12f, 0.88f, 1}, 0.1f));
    seq.Append(engine::DOScale(t, engine::Vec3{0.92f, 1.07f, 1}, 0.1f));
    seq.Append(engine::DOScale(t, engine::Vec3{1.05f, 0.95f, 1}, 0.1f));
    seq.Append(engine::DOScale(t, 1.0f, 0.1f));
    seq.AppendCallback([this] { isClick = false; });
}

// --- the table of piece kinds ---

namespace board {
namespace {
// Init steps: the piece's own Init on its cell, with the level where it takes one. The cast fails
// only for a template that is not the piece it is named for.
template <class T, void (T::*Init)(int, int)>
bool InitAt(Element* e, int r, int c, int) {
    // Init is a template argument, so each piece gets a plain function that a constant table can
    // hold. The unused last parameter gives it the same signature as InitAtLevel. A component of
    // the wrong class returns false and stays untouched.
    T* p = dynamic_cast<T*>(e);
    if (p) (p->*Init)(r, c);
    return p != nullptr;
}
template <class T, void (T::*Init)(int, int, int)>
bool InitAtLevel(Element* e, int r, int c, int level) {
    T* p = dynamic_cast<T*>(e);
    if (p) (p->*Init)(r, c, level);
    return p != nullptr;
}

// clang-format off
constexpr PieceKind kPieceKinds[] = {
    {.name = "egg", .kind = Element::egg, .type = 10, .goal = 10,
     .init = InitAt<Element, &Element::InitEgg>, .spawnRule = 2, .creatorValue = 6},
    {.name = "coin", .kind = Element::egg, .type = 17,
     .init = InitAt<Element, &Element::InitCoin>, .spawnRule = 1},
    {.name = "vase", .kind = Element::vase, .type = 1, .goal = 16,
     .init = InitAtLevel<Element, &Element::InitVase>, .level = 2, .spawnRule = 3, .creatorValue = 11},
    {.name = "shell", .kind = Element::vase, .type = 3, .goal = 51, .windowGoal = true,
     .init = InitAtLevel<Element, &Element::InitShell>, .level = 2, .spawnRule = 15, .creatorValue = 16},
    {.name = "pig", .kind = Element::pig, .goal = 21,
     .init = InitAtLevel<Element, &Element::InitPig>, .level = 1, .spawnRule = 6, .creatorValue = 9},
    {.name = "pig of three", .kind = Element::pig, .goal = 21,
     .init = InitAtLevel<Element, &Element::InitPig>, .level = 3, .spawnRule = 17},
    {.name = "ring box", .kind = Element::pearl, .goal = 22, .prefab = "RingBox",
     .init = InitAt<RingBox, &RingBox::InitRingBox>, .spawnRule = 5, .creatorValue = 8},
    {.name = "flower pot", .kind = Element::flower, .goal = 23, .prefab = "FlowerPot",
     .init = InitAt<FlowerPot, &FlowerPot::InitFlowerPot>, .spawnRule = 9, .creatorValue = 10},
    {.name = "rock", .kind = Element::rock, .goal = 28,
     .init = InitAt<Element, &Element::InitRock>, .spawnRule = 8, .creatorValue = 12},
    {.name = "oven", .kind = Element::bowtie, .goal = 34, .prefab = "OvenElement",
     .init = InitAtLevel<OvenElement, &OvenElement::InitBowtie>, .level = 1, .spawnRule = 10, .creatorValue = 14},
    {.name = "oven closed twice", .kind = Element::bowtie, .goal = 34, .prefab = "OvenElement",
     .init = InitAtLevel<OvenElement, &OvenElement::InitBowtie>, .level = 2, .spawnRule = 11},
    {.name = "props bag", .kind = Element::bag, .prefab = "PropsBag",
     .init = InitAtLevel<PropsBag, &PropsBag::InitBag>, .spawnRule = 12},
    {.name = "lantern", .kind = Element::Lantern, .goal = 36, .prefab = "Lantern",
     .init = InitAtLevel<LanternElement, &LanternElement::InitLatern>, .level = 2, .spawnRule = 13, .creatorValue = 15},
    {.name = "pizza box", .kind = 11, .goal = 43, .prefab = "PizzaBox",
     .init = InitAt<PizzaBox, &PizzaBox::InitPizza>, .spawnRule = 14},
    {.name = "honey bottle", .kind = 12, .type = 1, .goal = 45,
     .init = InitAt<Element, &Element::InitHoneyBottle>, .spawnRule = 16, .creatorValue = 17},
    // Made by the level's own blocks, never by a rule; here for its flags.
    {.name = "jelly duck", .kind = 10001, .prefab = "JellyDuck",
     .init = InitAtLevel<JellyDuck, &JellyDuck::Init>, .big = true, .movable = false},
};
// clang-format on

constexpr bool FlagsAgree() {
    // Other code, such as Element::OnDrag, asks IsBigKind by number instead of reading the row, so
    // both sources have to give the same answer.
    for (const PieceKind& k : kPieceKinds)
        if (k.big != IsBigKind(k.kind) || k.movable != IsMovableKind(k.kind)) return false;
    return true;
}
static_assert(FlagsAgree(), "a kind's big and movable flags must agree with its kind number");

// Row indices by spawn rule and by creator value, worked out once by the compiler.
constexpr int kMaxCode = 32;
// Maps a code to its row number, with -1 for no row. "pig of three" is row 5 and has spawn rule
// 17, so the rule index holds 5 at position 17. Codes of kMaxCode or more are left out, so a
// larger code needs a larger kMaxCode.
template <int PieceKind::*Code>
constexpr std::array<signed char, kMaxCode> IndexBy() {
    std::array<signed char, kMaxCode> index{};
    index.fill(-1);
    for (size_t i = 0; i < std::size(kPieceKinds); ++i) {
        int code = kPieceKinds[i].*Code;
        if (code > 0 && code < kMaxCode && index[size_t(code)] < 0)
            index[size_t(code)] = static_cast<signed char>(i);
    }
    return index;
}
// Compares each pair of rows once. Code 0 means the row has none, so several rows may share it.
template <int PieceKind::*Code>
constexpr bool CodesUnique() {
    for (size_t i = 0; i < std::size(kPieceKinds); ++i)
        for (size_t j = i + 1; j < std::size(kPieceKinds); ++j)
            if (int code = kPieceKinds[i].*Code; code != 0 && code == kPieceKinds[j].*Code) return false;
    return true;
}
static_assert(CodesUnique<&PieceKind::spawnRule>() && CodesUnique<&PieceKind::creatorValue>(),
              "one row per spawn rule and per creator value");
// Keeps the table clear of the values InitType and InitRandom handle as colours and coin. The
// egg's 6 is allowed, and InitType gives 6 the same meaning.
constexpr bool CreatorsAreNotColours() {
    for (const PieceKind& k : kPieceKinds)
        if ((k.creatorValue >= 1 && k.creatorValue <= 5) || k.creatorValue == 7) return false;
    return true;
}
static_assert(CreatorsAreNotColours(), "creator values 1-5 and 7 are the colours and the coin");
constexpr bool RulesAreNotDrawn() {
    for (const PieceKind& k : kPieceKinds)
        if (k.spawnRule == 4 || k.spawnRule == 7) return false;
    return true;
}
static_assert(RulesAreNotDrawn(), "spawn rules 4 and 7 draw a colour or a special by their count");
constexpr auto kByRule = IndexBy<&PieceKind::spawnRule>();
constexpr auto kByCreator = IndexBy<&PieceKind::creatorValue>();

// The range test comes first so that a code from outside cannot index past the array. The result
// points into the constant table: it stays valid for the whole run and is not the caller's to
// free.
const PieceKind* Lookup(const std::array<signed char, kMaxCode>& index, int code) {
    if (code <= 0 || code >= kMaxCode || index[size_t(code)] < 0) return nullptr;
    return &kPieceKinds[size_t(index[size_t(code)])];
}
}  // namespace

// Null for a rule without a row, which includes 4 and 7, so the caller must handle those itself.
const PieceKind* KindOfSpawnRule(int rule) {
    return Lookup(kByRule, rule);
}

// Null for the colours 1 to 5 and the coin's 7 as well as for unknown values; 6 gives the egg's
// row and 9 the pig of level 1.
const PieceKind* KindOfCreatorValue(int value) {
    return Lookup(kByCreator, value);
}
}  // namespace board
