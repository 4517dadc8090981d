#include "board/ElementKinds.h"

#include <array>
#include <cmath>

#include "core/AudioManger.h"
#include "core/EventTags.h"
#include "engine/Random.h"
#include "engine/Timers.h"
#include "engine/ui/Canvas.h"

using engine::Vec2;

namespace {
void Play(const engine::Ref<engine::SkeletonAnimation>& s, const std::string& anim, bool loop) {
    if (s) s->state.SetAnimation(0, anim, loop);
}
}  // namespace

// --- chick ---

void ChickElement::InitBird(int r, int c) {
    SetCell(r, c);
    m_kind = bird;
    m_type = 1;
    m_stopAni = false;
    StartCoroutine(IdleLoop());
}

engine::Routine ChickElement::IdleLoop() {
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 1.0f));
    while (!m_stopAni) {
        Play(m_skeleton, "Idle", true);
        co_await engine::WaitForSeconds(engine::Random::Range(4.0f, 6.0f));
        if (m_stopAni) break;
        Play(m_skeleton, "Idle02", true);
        co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 4.0f));
    }
}

void ChickElement::SetFly() {
    m_stopAni = true;
    Play(m_skeleton, "Fly02", false);
}

// A chick falls a whole step at the speed of its first cell, a little slower than a piece.
float ChickElement::Move() {
    engine::Ref<engine::SkeletonAnimation> skel = m_skeleton;
    return Fall({0.11f, 0.85f, 1.4f, true, [skel] { Play(skel, "Idle03", false); }});
}

// --- monster ---

void MonsterElment::InitMonster(int r, int c) {
    SetCell(r, c);
    m_kind = bird;
    m_type = 2;
    engine::Ref<engine::SkeletonAnimation> skel = m_skeleton;
    Invoke([skel] { Play(skel, "idle", true); }, engine::Random::Range(0.0f, 1.0f));
}

void MonsterElment::DoJump() {
    Play(m_skeleton, "jump", false);
    if (m_skeleton) m_skeleton->state.AddAnimation(0, "idle", true, 0.8f);
}

void MonsterElment::SetFly() {
    Play(m_skeleton, "finalJump1", false);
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

void LanternElement::InitLatern(int r, int c, int /*lv*/) {
    SetCell(r, c);
    m_kind = Lantern;
    m_level = 2;
    m_can = false;
    Play(m_skeleton, "idle_blue", true);
}

void LanternElement::DoLatern() {
    Play(m_skeleton, "idle_yellow", true);
}

void LanternElement::ResetLatern() {
    Play(m_skeleton, "idle_blue", true);
}

// --- oven ---

void OvenElement::InitBowtie(int r, int c, int close) {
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
    if (aciton) return;
    aciton = true;
    Invoke([this] { SetAction(); }, 0.2f);
    GameControl* gc = GameControl::Instance.Get();
    int moves = gc ? gc->m_moveNum : 0;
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
    if (listening_)
        EventManager::Instance().RemoveEventListener(EventTag::ChangeOvenOpenState, this,
                                                     &OvenElement::ChangeOpenState);
    listening_ = false;
    Element::OnDestroy();
}

// --- pizza box, props bag, ring box ---

void PizzaBox::InitPizza(int r, int c) {
    SetCell(r, c);
    m_kind = 11;
    m_level = 4;
}

void PizzaBox::DoPizza() {
    if (!m_isAction && m_skeleton) {
        m_isAction = true;
        board::PunchPicture(&m_skeleton->transform(), 7, 11);
        Invoke([this] { m_isAction = false; }, 0.6f);
    }
    Play(m_skeleton, "pizza" + std::to_string(5 - m_level), false);
}

void PropsBag::InitBag(int r, int c, int type) {
    SetCell(r, c);
    m_kind = bag;
    m_level = 3;
    m_type = type;
}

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

void JellyDuck::SetLevel() {
    if (m_level < 0 || !m_texture) return;
    engine::KillTweens(m_texture->gameObject());
    m_texture->transform().localEulerAngles = {0, 0, 0};
    board::PunchPicture(&m_texture->transform(), 2, 4);
    SetPicture(sprites[size_t(std::min(m_level, 5))]);
}

void JellyDuck::OnPointerClick(engine::PointerEventData&) {
    if (isClick) return;
    isClick = true;
    engine::SequenceRef seq = engine::Sequence();
    seq.SetTarget(gameObject());
    engine::Transform* t = &transform();
    seq.Append(engine::DOScale(t, engine::Vec3{1.12f, 0.88f, 1}, 0.1f));
    seq.Append(engine::DOScale(t, engine::Vec3{0.92f, 1.07f, 1}, 0.1f));
    seq.Append(engine::DOScale(t, engine::Vec3{1.05f, 0.95f, 1}, 0.1f));
    seq.Append(engine::DOScale(t, 1.0f, 0.1f));
    seq.AppendCallback([this] { isClick = false; });
}

// --- the table of piece kinds ---

namespace board {
namespace {
template <class T>
T* As(Element* e) {
    return dynamic_cast<T*>(e);
}

// clang-format off
constexpr PieceKind kPieceKinds[] = {
    // name, kind, type, goal, window goal, template, init step, level, spawn rule, creator value, big, movable
    {"egg", Element::egg, 10, 10, false, nullptr,
     [](Element* e, int r, int c, int) { e->InitEgg(r, c); return true; }, 1, 2, 6, false, true},
    {"coin", Element::egg, 17, 0, false, nullptr,
     [](Element* e, int r, int c, int) { e->InitCoin(r, c); return true; }, 1, 1, 0, false, true},
    {"vase", Element::vase, 1, 16, false, nullptr,
     [](Element* e, int r, int c, int lv) { e->InitVase(r, c, lv); return true; }, 2, 3, 11, false, true},
    // A shell always starts with both layers, whatever the level file says.
    {"shell", Element::vase, 3, 51, true, nullptr,
     [](Element* e, int r, int c, int) { e->InitShell(r, c, 2); return true; }, 2, 15, 16, false, true},
    {"pig", Element::pig, 0, 21, false, nullptr,
     [](Element* e, int r, int c, int lv) { e->InitPig(r, c, lv); return true; }, 1, 6, 9, false, true},
    {"pig of three", Element::pig, 0, 21, false, nullptr,
     [](Element* e, int r, int c, int lv) { e->InitPig(r, c, lv); return true; }, 3, 17, 0, false, true},
    {"ring box", Element::pearl, 0, 22, false, "RingBox",
     [](Element* e, int r, int c, int) { auto* p = As<RingBox>(e); if (p) p->InitRingBox(r, c); return p != nullptr; },
     0, 5, 8, false, true},
    {"flower pot", Element::flower, 0, 23, false, "FlowerPot",
     [](Element* e, int r, int c, int) { auto* p = As<FlowerPot>(e); if (p) p->InitFlowerPot(r, c); return p != nullptr; },
     0, 9, 10, false, true},
    {"rock", Element::rock, 0, 28, false, nullptr,
     [](Element* e, int r, int c, int) { e->InitRock(r, c); return true; }, 0, 8, 12, false, true},
    {"oven", Element::bowtie, 0, 34, false, "OvenElement",
     [](Element* e, int r, int c, int lv) { auto* p = As<OvenElement>(e); if (p) p->InitBowtie(r, c, lv); return p != nullptr; },
     1, 10, 14, false, true},
    {"oven closed twice", Element::bowtie, 0, 34, false, "OvenElement",
     [](Element* e, int r, int c, int lv) { auto* p = As<OvenElement>(e); if (p) p->InitBowtie(r, c, lv); return p != nullptr; },
     2, 11, 0, false, true},
    {"props bag", Element::bag, 0, 0, false, "PropsBag",
     [](Element* e, int r, int c, int lv) { auto* p = As<PropsBag>(e); if (p) p->InitBag(r, c, lv); return p != nullptr; },
     0, 12, 0, false, true},
    {"lantern", Element::Lantern, 0, 36, false, "Lantern",
     [](Element* e, int r, int c, int lv) { auto* p = As<LanternElement>(e); if (p) p->InitLatern(r, c, lv); return p != nullptr; },
     2, 13, 15, false, true},
    {"pizza box", 11, 0, 43, false, "PizzaBox",
     [](Element* e, int r, int c, int) { auto* p = As<PizzaBox>(e); if (p) p->InitPizza(r, c); return p != nullptr; },
     0, 14, 0, false, true},
    {"honey bottle", 12, 1, 45, false, nullptr,
     [](Element* e, int r, int c, int) { e->InitHoneyBottle(r, c); return true; }, 0, 16, 17, false, true},
    {"jelly duck", 10001, 0, 0, false, "JellyDuck",
     [](Element* e, int r, int c, int type) { auto* p = As<JellyDuck>(e); if (p) p->Init(r, c, type); return p != nullptr; },
     0, 0, 0, true, false},
};
// clang-format on

constexpr bool FlagsAgree() {
    for (const PieceKind& k : kPieceKinds)
        if (k.big != IsBigKind(k.kind) || k.movable != IsMovableKind(k.kind)) return false;
    return true;
}
static_assert(FlagsAgree(), "a kind's big and movable flags must agree with its kind number");

// Row indices by spawn rule and by creator value, worked out once by the compiler.
constexpr int kMaxCode = 32;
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
template <int PieceKind::*Code>
constexpr bool CodesUnique() {
    for (size_t i = 0; i < std::size(kPieceKinds); ++i)
        for (size_t j = i + 1; j < std::size(kPieceKinds); ++j)
            if (int code = kPieceKinds[i].*Code; code != 0 && code == kPieceKinds[j].*Code) return false;
    return true;
}
static_assert(CodesUnique<&PieceKind::spawnRule>() && CodesUnique<&PieceKind::creatorValue>(),
              "one row per spawn rule and per creator value");
constexpr bool CreatorsAreNotColours() {
    for (const PieceKind& k : kPieceKinds)
        if ((k.creatorValue >= 1 && k.creatorValue <= 5) || k.creatorValue == 7) return false;
    return true;
}
static_assert(CreatorsAreNotColours(), "creator values 1-5 and 7 are the colours and the coin");
constexpr auto kByRule = IndexBy<&PieceKind::spawnRule>();
constexpr auto kByCreator = IndexBy<&PieceKind::creatorValue>();

const PieceKind* Lookup(const std::array<signed char, kMaxCode>& index, int code) {
    if (code <= 0 || code >= kMaxCode || index[size_t(code)] < 0) return nullptr;
    return &kPieceKinds[size_t(index[size_t(code)])];
}
}  // namespace

const PieceKind* KindOfSpawnRule(int rule) {
    return Lookup(kByRule, rule);
}

const PieceKind* KindOfCreatorValue(int value) {
    return Lookup(kByCreator, value);
}
}  // namespace board
