// One hit on a blocker of the piece layer: the level it loses, the look and burst of what is left, and,
// at the last hit, the goal it credits and what it leaves behind (a special out of a props bag, pink
// grass out of a flower pot, jam out of a honey bottle). Which source may hit which kind (the pig and a
// rock at 2 take effects only) is decided when the cell is marked, not here.
#include <string>
#include <vector>

#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "core/AudioManger.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// The pink grass of a flower pot and the jam of a honey bottle come after the pot's and the bottle's
// own bursts.
constexpr float kPinkGrassDelay = 0.04f;
constexpr float kJamDelay = 0.1f;

void Sound(const char* name) {
    AudioManger::getInstance().PlaySoundAndHit(name);
}

// The piece leaves its cell at once and its object goes.
void Remove(GameControl& gc, Element* e, int r, int c) {
    gc.Element_Arr[r][c] = nullptr;
    engine::Destroy(e->gameObject());
}

// An egg or coin no goal took shrinks away where it stood.
void ShrinkAndGo(Element* e) {
    GameObject* go = e->gameObject();
    engine::DOScale(go, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([go] { engine::Destroy(go); });
}

// What a props bag of type t may release: 0 any special, 1-10 t itself, above 10 one of its non-zero
// thousands, hundreds, tens and units digits. Values that are no special type are dropped, logged.
std::vector<int> BagChoices(int t) {
    std::vector<int> out;
    if (t == 0) return {1, 2, 3, 4, 5};
    if (t >= 1 && t <= 10)
        out.push_back(t);
    else if (t > 10)
        for (int d : {t / 1000 % 10, t / 100 % 10, t / 10 % 10, t % 10})
            if (d != 0) out.push_back(d);
    std::vector<int> specials;
    for (int v : out)
        if (v >= int(SpecialType::Row_Clear) && v <= int(SpecialType::Fly_Clear)) specials.push_back(v);
    if (specials.size() != out.size())
        engine::Log::Warning("GameControl: props bag of type " + std::to_string(t) +
                             " names values that are no special; they are left out");
    return specials;
}
}  // namespace

void GameControl::ClearElement(int r, int c) {
    // Plain pieces and specials are no blockers: their marks belong to the clear pass.
    Element* e = ElementAt(r, c);
    if (!e || e->m_kind <= 0) return;
    // One hit per clear pass, however many cells of the piece were marked.
    e->m_matching = false;
    if (e->m_kind == Element::bird) return;                     // chicks and monsters leave by the exits
    if (e->m_kind == Element::bowtie && e->m_closing) return;   // a closed oven
    if (board::IsBigKind(e->m_kind) && e->m_level < 1) return;  // a jelly duck waiting for an exit

    if (e->m_kind == Element::egg) {
        Sound("match_clow");
        bool taken = CollectTarget(r, c, e->m_type, 0);
        if (e->m_type == 10) PawAction(r, c);
        Element_Arr[r][c] = nullptr;
        if (taken)
            engine::Destroy(e->gameObject());
        else
            ShrinkAndGo(e);
        return;
    }

    const int lv = --e->m_level;
    switch (e->m_kind) {
        case Element::vase: {
            const int goal = e->m_type == 2 ? 35 : e->m_type == 3 ? 51 : 16;
            Sound(e->m_type == 3 ? "shell" : "match_vase");
            if (lv > 0) {
                if (e->m_type == 2) {
                    e->DoCarrot();
                    CarrotAction(r, c);
                } else {
                    e->DoVase();
                    VaseAction(r, c);
                }
                break;
            }
            CollectTarget(r, c, goal, 0);
            if (e->m_type == 1)
                VaseAction(r, c);
            else
                CarrotAction(r, c);
            Remove(*this, e, r, c);
            break;
        }
        case Element::pig:
            Sound("match_pig");
            if (lv > 0) {
                e->DoPig();
                if (lv == 2)
                    PigAction2(r, c);
                else
                    PigAction1(r, c);
                break;
            }
            CollectTarget(r, c, 21, 0);
            Remove(*this, e, r, c);
            PigAction(r, c);
            break;
        case Element::pearl:
            if (lv > 0) {
                Sound("match_pear");
                RingBoxOpenAction(r, c);
                if (auto* box = dynamic_cast<RingBox*>(e)) box->DoRingBox();
                break;
            }
            Sound("match_pear2");
            RingBoxAction(r, c);
            CollectTarget(r, c, 22, 0);
            Remove(*this, e, r, c);
            break;
        case Element::flower:
            Sound("match_flower");
            if (lv > 0) {
                FlowerPotAction2(r, c);
                if (auto* pot = dynamic_cast<FlowerPot*>(e)) pot->DoFlowerPot();
                break;
            }
            FlowerPotAction(r, c);
            Remove(*this, e, r, c);
            After(kPinkGrassDelay, BoardPhase::Landing, Hold(HoldReason::Flight), [this, r, c] {
                CreatePinkGrassBg(r, c);
                UpdateGrassBgTarget();
                CollectTarget(r, c, 23, 0);
                FlightLanded();
            });
            break;
        case Element::rock:
            Sound("match_flower");
            RoctAction(r, c);
            if (lv > 0) {
                e->DoRock();
                break;
            }
            Remove(*this, e, r, c);
            CollectTarget(r, c, 28, 0);
            break;
        case Element::bowtie:
            Sound("match_flower");
            if (lv > 0) break;
            OvenAction(r, c);
            CollectTarget(r, c, 34, 0);
            Remove(*this, e, r, c);
            break;
        case Element::bag: {
            if (lv > 0) {
                BagAction1(r, c);
                if (auto* bag = dynamic_cast<PropsBag*>(e)) bag->DoBag();
                break;
            }
            const int t = e->m_type;
            BagAction2(r, c);
            Remove(*this, e, r, c);
            std::vector<int> choices = BagChoices(t);
            if (choices.empty()) {
                engine::Log::Warning("GameControl: props bag of type " + std::to_string(t) + " at (" +
                                     std::to_string(r) + ", " + std::to_string(c) + ") releases nothing");
                break;
            }
            int pick = choices.size() == 1 ? choices[0]
                                           : choices[size_t(engine::Random::Range(0, int(choices.size())))];
            CreateSpecial(r, c, SpecialType(pick), true);
            break;
        }
        case Element::Lantern:
            Sound("match_flower");
            e->m_can = true;
            if (lv > 0) {
                if (auto* lantern = dynamic_cast<LanternElement*>(e)) lantern->DoLatern();
                break;
            }
            LanternAction(r, c);
            Remove(*this, e, r, c);
            CollectTarget(r, c, 36, 0);
            break;
        case 11:  // pizza box
            Sound("match_flower");
            if (lv > 0) {
                if (auto* pizza = dynamic_cast<PizzaBox*>(e)) pizza->DoPizza();
                PizzaAction1(r, c);
                break;
            }
            Remove(*this, e, r, c);
            PizzaAction2(r, c);
            PizzaAction1(r, c);
            CollectTarget(r, c, 43, 0);
            break;
        case 12:  // honey bottle
            Sound("match_flower");
            JamBgAction(r, c);
            if (lv > 0) {
                e->DoHoneyBottle();
                break;
            }
            Remove(*this, e, r, c);
            After(kJamDelay, BoardPhase::Landing, Hold(HoldReason::Flight), [this, r, c] {
                CreateJamBg(r, c);
                UpdateJamBgTarget();
                CollectTarget(r, c, 45, 0);
                FlightLanded();
            });
            break;
        case board::kFirstBigKind:  // jelly duck: it stays, and leaves at an exit
            Sound("match_flower");
            if (auto* duck = dynamic_cast<JellyDuck*>(e)) duck->SetLevel();
            JellyDuckAction(GetPoint(e->m_row, e->m_col) + Vec3{40, -40, 0});
            break;
        default:
            break;
    }
}
