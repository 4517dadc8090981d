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
