#pragma once
// The board's bursts as one table: each burst method of GameControl has the row of its name, and
// GameControl::PlayEffect copies the row's asset of the bundle "effect" under the effect layer and
// lets it go after the row's time.
#include <iterator>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace board {

// How the number a burst is called with picks its asset.
enum class EffectVariant : unsigned char {
    None,
    Number,      // asset + the number
    Colour,      // asset + a colour 1-5, else `otherwise`
    ColourWord,  // asset + the colour's word ("Red", ...), else `otherwise`
};

// What some bursts do to their copy once it is placed.
enum class EffectFinish : unsigned char {
    None,
    Upright,     // turned a quarter on the board, whatever the layer's own turn
    HalfSize,    // scaled to one half
    SecondPart,  // the template's second child shown
};

struct EffectKind {
    const char* method;  // the GameControl method that shows it
    const char* asset;
    engine::Vec3 offset{};  // from the point the method is given
    float seconds = 2;
    EffectVariant variant = EffectVariant::None;
    const char* otherwise = nullptr;  // the asset when the number names no colour; nullptr: no burst
    const char* before = nullptr;     // a burst shown first, at the same place for the same time
    const char* sound = nullptr;
    bool world = false;  // the point is a world position, not one on the effect layer
    EffectFinish finish = EffectFinish::None;
};

// From a cell's centre to the centre of the 2 x 2 block whose top-left cell it is.
inline constexpr engine::Vec3 kBlock2{40, -40, 0};

// clang-format off
inline constexpr EffectKind kEffects[] = {
    {.method = "BoxAction", .asset = "element", .seconds = 1, .variant = EffectVariant::Colour,
     .before = "BaseElementEff"},
    {.method = "HengAction", .asset = "RocketLine_13"},
    {.method = "ShuAction", .asset = "RocketLine_13", .finish = EffectFinish::Upright},
    {.method = "BombAction", .asset = "BoomEff"},
    {.method = "BigBombAction", .asset = "DoubleBosster02"},
    {.method = "FlyAction", .asset = "PlaneEff_6"},
    {.method = "FlyAction2", .asset = "PlaneEff_6", .finish = EffectFinish::HalfSize},
    {.method = "FlyHit", .asset = "Panel2Element"},
    {.method = "BuildAction", .asset = "ComposeEff_6", .sound = "bringin"},
    {.method = "BuildAction2", .asset = "ComposeEff2", .sound = "bringin"},
    {.method = "JamBgAction", .asset = "YellowFloor"},
    {.method = "RoofAction", .asset = "tile"},
    {.method = "ObstacleAction1", .asset = "BoxItem_", .variant = EffectVariant::ColourWord,
     .otherwise = "BoxItem_1"},
    {.method = "ObstacleAction2", .asset = "BoxItem_done_", .variant = EffectVariant::ColourWord,
     .otherwise = "BoxItem_done"},
    {.method = "VaseAction", .asset = "Amphora"},
    {.method = "GrassAction1", .asset = "GrassEff", .offset = kBlock2},
    {.method = "GrassAction2", .asset = "GrassEff_3", .offset = kBlock2},
    {.method = "GrassAction3", .asset = "GrassEff_Done", .offset = kBlock2},
    {.method = "GrassAction4", .asset = "GrassEff_6"},
    {.method = "GrassAction5", .asset = "GrassEff_redFlower"},
    {.method = "GrassPurpleAction", .asset = "GrassEff_Purple"},
    {.method = "GrassAction0", .asset = "GrassEff0", .offset = kBlock2},
    {.method = "BookShelfAction1", .asset = "BookShelf_1"},
    {.method = "BookShelfAction2", .asset = "BoxItemShelf_2"},
    {.method = "BookShelfAction3", .asset = "BookShelf_3", .offset = kBlock2},
    {.method = "StoneAction", .asset = "Stone"},
    {.method = "TrunkAction1", .asset = "Safe_1"},
    {.method = "TrunkAction2", .asset = "Safe_2"},
    {.method = "TrunkAction3", .asset = "Safe_3"},
    {.method = "PawAction", .asset = "CatPaw"},
    {.method = "MedcineAction", .asset = "Medcine", .variant = EffectVariant::Number, .world = true},
    {.method = "MedcineDoneAction", .asset = "MedcineBox", .offset = kBlock2},
    {.method = "HammerAction", .asset = "HammerEff"},
    {.method = "SmokeAction", .asset = "SmokeDice"},
    {.method = "FlowerPotAction", .asset = "FlowerPot_3"},
    {.method = "FlowerPotAction2", .asset = "FlowerPot2"},
    {.method = "ChickHouseAction1", .asset = "HouseHenDoor", .offset = kBlock2},
    {.method = "ChickHouseAction2", .asset = "HenHouseClip", .offset = kBlock2},
    {.method = "ChickEggAction", .asset = "EggClip", .offset = kBlock2},
    {.method = "RingBoxAction", .asset = "RingBox"},
    {.method = "RingBoxOpenAction", .asset = "RingBoxOpen"},
    {.method = "PigAction", .asset = "bear"},
    {.method = "PigAction1", .asset = "bear1"},
    {.method = "PigAction2", .asset = "bear2"},
    {.method = "RulerAction1", .asset = "ruler"},
    {.method = "RulerAction2", .asset = "ruler", .finish = EffectFinish::SecondPart},
    {.method = "KeyFrameAction", .asset = "KeyFrame"},
    {.method = "RoctAction", .asset = "Jadite"},
    {.method = "LanternAction", .asset = "lantern"},
    {.method = "IceAction", .asset = "UnderBombPiece"},
    {.method = "IceAction2", .asset = "underBombSpark"},
    {.method = "LampFrameAction", .asset = "LightBoxPiece"},
    {.method = "SteelRulerAction", .asset = "MentalRuler_3", .offset = {30, 0, 0}},
    {.method = "SteelRulerAction2", .asset = "MentalRuler"},
    {.method = "CandyVanAction", .asset = "CandyVan"},
    {.method = "OvenAction", .asset = "oven"},
    {.method = "CarrotAction", .asset = "CarrotPiece"},
    {.method = "CageAction", .asset = "Chain"},
    {.method = "BagAction1", .asset = "Pouch01"},
    {.method = "BagAction2", .asset = "Pouch02"},
    {.method = "BasketBallAction1", .asset = "Basket01"},
    {.method = "BasketBallAction2", .asset = "Basket02"},
    {.method = "BallJumpAction", .asset = "basketball"},
    {.method = "PorconMatchineAction", .asset = "popcornMachine"},
    {.method = "PorconBagAction", .asset = "popcornBag"},
    {.method = "PizzaAction1", .asset = "Pizza01"},
    {.method = "PizzaAction2", .asset = "Pizza02"},
    {.method = "CactusAction", .asset = "Cactus1", .offset = kBlock2},
    {.method = "JellyDuckAction", .asset = "jelly"},
    {.method = "AlienAction", .asset = "AlienEffect", .offset = {80, -40, 0}},
    {.method = "PetalPieceAction", .asset = "Petal1Piece"},
    {.method = "LeafPieceAction", .asset = "LeafPiece"},
    {.method = "ApplePieceAction", .asset = "ApplePiece"},
    {.method = "BubbleAction", .asset = "bubble"},
};
// clang-format on

void NoEffectOfThatMethod();  // never defined: naming a method without a row fails to compile

// The row of a burst method, found while compiling.
consteval size_t EffectRow(std::string_view method) {
    for (size_t i = 0; i < std::size(kEffects); ++i)
        if (method == kEffects[i].method) return i;
    NoEffectOfThatMethod();
    return 0;
}

// The asset a row shows for `variant`; empty when it shows none.
std::string EffectAsset(const EffectKind& kind, int variant);

}  // namespace board
