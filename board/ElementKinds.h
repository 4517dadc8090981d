#pragma once
// Pieces with an animated look: walkers, pots, lanterns, ovens, pizza boxes, props bags, ring boxes
// and the 2 x 2 jelly duck.
#include <array>
#include <string>

#include "board/Element.h"
#include "core/EventManager.h"
#include "engine/Skeleton.h"

class ChickElement : public Element {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    bool m_stopAni = false;
    void InitBird(int r, int c);
    void SetFly();
    float Move() override;

private:
    engine::Routine IdleLoop();
};

class MonsterElment : public Element {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    void InitMonster(int r, int c);
    void DoJump();
    void SetFly();
};

class FlowerPot : public Element {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    void InitFlowerPot(int r, int c);
    void DoFlowerPot();
};

class LanternElement : public Element {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    void InitLatern(int r, int c, int lv);
    void DoLatern();
    void ResetLatern();
};

class OvenElement : public Element {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    bool aciton = false;
    void InitBowtie(int r, int c, int close);
    void OpenBowtie();
    void CloseBowtie();
    void ChangeOpenState(const EventPayload& obj);
    void SetAction();
    void OnDestroy() override;

private:
    bool listening_ = false;
};

class PizzaBox : public Element {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    bool m_isAction = false;
    void InitPizza(int r, int c);
    void DoPizza();
};

class PropsBag : public Element {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    void InitBag(int r, int c, int type);
    void DoBag();
};

class RingBox : public Element {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    void InitRingBox(int r, int c);
    void DoRingBox();
};

class JellyDuck : public Element, public engine::IPointerClickHandler {
public:
    std::array<std::string, 6> sprites{};
    bool isClick = false;
    void Init(int r, int c, int type);
    void SetLevel();
    void OnPointerClick(engine::PointerEventData& e) override;
};

namespace board {
// Kind numbers from 10000 on are pieces the player cannot swap; from 10001 on they cover 2 x 2 cells
// and fall as one block.
inline constexpr int kFirstFixedKind = 10000;
inline constexpr int kFirstBigKind = 10001;
constexpr bool IsBigKind(int kind) {
    return kind >= kFirstBigKind;
}
constexpr bool IsMovableKind(int kind) {
    return kind < kFirstFixedKind;
}

// A piece the board makes by kind rather than by colour, from a spawn rule or a creator value.
struct PieceKind {
    const char* name;
    int kind;      // Element::m_kind after the init step
    int type = 0;  // Element::m_type that the goal counts, with the kind
    // Goal whose count caps how many stand on the board at once (0: no cap); a window goal is counted
    // by the curtain windows instead of the goal boxes.
    int goal = 0;
    bool windowGoal = false;
    const char* prefab = nullptr;  // template in "element_prefabs"; nullptr: the plain piece
    // Gives the new piece its look and numbers; false when the template is not this piece.
    bool (*init)(Element* e, int r, int c, int level) = nullptr;
    int level = 0;         // the level it is made with
    int spawnRule = 0;     // the spawn rule (Only_Arr) that makes it, 0: none
    int creatorValue = 0;  // the creator value that makes it, 0: none
    bool big = false;
    bool movable = true;
};

// The row for a spawn rule or a creator value; nullptr when the table has none.
const PieceKind* KindOfSpawnRule(int rule);
const PieceKind* KindOfCreatorValue(int value);
}  // namespace board
