// The board's bursts: each copies a named asset of the bundle "effect" under the effect layer and
// lets it go after 2 s. None of them changes the board.
#include "board/GameControl.h"
#include "core/ABManager.h"
#include "core/AudioManger.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// The colour words of asset names, by colour 1-5.
const char* const kColourWords[] = {"Red", "Yellow", "Blue", "Green", "Purple"};
// From a cell's centre to the centre of the 2 x 2 block whose top-left cell it is.
constexpr Vec3 kBlock2{40, -40, 0};
}  // namespace

GameObject* GameControl::SpawnEffect(const std::string& asset, Vec3 localPos, float seconds) {
    GameObject* go = BoardEffect(asset, m_actionRoot.Get(), {localPos.x, localPos.y, 0});
    if (go) engine::Destroy(go, seconds);
    return go;
}

void GameControl::BoxAction(int r, int c, int type) {
    if (type < 1 || type > 5) return;
    SpawnEffect("BaseElementEff", GetPoint(r, c), 1);
    SpawnEffect("element" + std::to_string(type), GetPoint(r, c), 1);
}

void GameControl::HengAction(int r, int c) {
    SpawnEffect("RocketLine_13", GetPoint(r, c));
}

void GameControl::ShuAction(int r, int c) {
    // The row rocket's streak, stood upright along the column.
    if (GameObject* go = SpawnEffect("RocketLine_13", GetPoint(r, c))) {
        float parent = go->parent() ? go->parent()->transform.worldRotationZ() : 0;
        go->transform.localEulerAngles = {0, 0, 90 - parent};
    }
}

void GameControl::BombAction(int r, int c) {
    SpawnEffect("BoomEff", GetPoint(r, c));
}
void GameControl::BigBombAction(int r, int c) {
    SpawnEffect("DoubleBosster02", GetPoint(r, c));
}
void GameControl::FlyAction(int r, int c) {
    SpawnEffect("PlaneEff_6", GetPoint(r, c));
}
void GameControl::FlyAction2(int r, int c) {
    if (GameObject* go = SpawnEffect("PlaneEff_6", GetPoint(r, c)))
        go->transform.localScale = {0.5f, 0.5f, 0.5f};
}
void GameControl::FlyHit(int r, int c) {
    SpawnEffect("Panel2Element", GetPoint(r, c));
}
void GameControl::BuildAction(int r, int c) {
    SpawnEffect("ComposeEff_6", GetPoint(r, c));
    AudioManger::getInstance().PlaySound("bringin");
}
void GameControl::BuildAction2(int r, int c) {
    SpawnEffect("ComposeEff2", GetPoint(r, c));
    AudioManger::getInstance().PlaySound("bringin");
}
void GameControl::JamBgAction(int r, int c) {
    SpawnEffect("YellowFloor", GetPoint(r, c));
}
void GameControl::RoofAction(int r, int c) {
    SpawnEffect("tile", GetPoint(r, c));
}
void GameControl::ObstacleAction1(int r, int c, int type) {
    std::string asset =
        type >= 1 && type <= 5 ? std::string("BoxItem_") + kColourWords[type - 1] : "BoxItem_1";
    SpawnEffect(asset, GetPoint(r, c));
}
void GameControl::ObstacleAction2(int r, int c, int type) {
    std::string asset =
        type >= 1 && type <= 5 ? std::string("BoxItem_done_") + kColourWords[type - 1] : "BoxItem_done";
    SpawnEffect(asset, GetPoint(r, c));
}
void GameControl::VaseAction(int r, int c) {
    SpawnEffect("Amphora", GetPoint(r, c));
}
void GameControl::GrassAction1(Vec3 pos) {
    SpawnEffect("GrassEff", pos + kBlock2);
}
void GameControl::GrassAction2(Vec3 pos) {
    SpawnEffect("GrassEff_3", pos + kBlock2);
}
void GameControl::GrassAction3(Vec3 pos) {
    SpawnEffect("GrassEff_Done", pos + kBlock2);
}
void GameControl::GrassAction4(int r, int c) {
    SpawnEffect("GrassEff_6", GetPoint(r, c));
}
void GameControl::GrassAction5(int r, int c) {
    SpawnEffect("GrassEff_redFlower", GetPoint(r, c));
}
void GameControl::GrassPurpleAction(int r, int c) {
    SpawnEffect("GrassEff_Purple", GetPoint(r, c));
}
void GameControl::GrassAction0(int r, int c) {
    SpawnEffect("GrassEff0", GetPoint(r, c) + kBlock2);
}
void GameControl::BookShelfAction1(int r, int c) {
    SpawnEffect("BookShelf_1", GetPoint(r, c));
}
void GameControl::BookShelfAction2(int r, int c) {
    SpawnEffect("BoxItemShelf_2", GetPoint(r, c));
}
void GameControl::BookShelfAction3(int r, int c) {
    SpawnEffect("BookShelf_3", GetPoint(r, c) + kBlock2);
}
void GameControl::StoneAction(int r, int c) {
    SpawnEffect("Stone", GetPoint(r, c));
}
void GameControl::TrunkAction1(int r, int c) {
    SpawnEffect("Safe_1", GetPoint(r, c));
}
void GameControl::TrunkAction2(int r, int c) {
    SpawnEffect("Safe_2", GetPoint(r, c));
}
void GameControl::TrunkAction3(int r, int c) {
    SpawnEffect("Safe_3", GetPoint(r, c));
}
void GameControl::PawAction(int r, int c) {
    SpawnEffect("CatPaw", GetPoint(r, c));
}
void GameControl::MedcineAction(Vec3 worldPos, int type) {
    if (GameObject* go = SpawnEffect("Medcine" + std::to_string(type), {}))
        go->transform.SetPosition(worldPos);
}
void GameControl::MedcineDoneAction(Vec3 pos) {
    SpawnEffect("MedcineBox", pos + kBlock2);
}
void GameControl::HammerAction(int r, int c) {
    SpawnEffect("HammerEff", GetPoint(r, c));
}
void GameControl::SmokeAction() {
    SpawnEffect("SmokeDice", {0, 0, 0});
}
void GameControl::FlowerPotAction(int r, int c) {
    SpawnEffect("FlowerPot_3", GetPoint(r, c));
}
void GameControl::FlowerPotAction2(int r, int c) {
    SpawnEffect("FlowerPot2", GetPoint(r, c));
}
void GameControl::ChickHouseAction1(int r, int c) {
    SpawnEffect("HouseHenDoor", GetPoint(r, c) + kBlock2);
}
void GameControl::ChickHouseAction2(int r, int c) {
    SpawnEffect("HenHouseClip", GetPoint(r, c) + kBlock2);
}
void GameControl::ChickEggAction(int r, int c) {
    SpawnEffect("EggClip", GetPoint(r, c) + kBlock2);
}
void GameControl::RingBoxAction(int r, int c) {
    SpawnEffect("RingBox", GetPoint(r, c));
}
void GameControl::RingBoxOpenAction(int r, int c) {
    SpawnEffect("RingBoxOpen", GetPoint(r, c));
}
void GameControl::PigAction(int r, int c) {
    SpawnEffect("bear", GetPoint(r, c));
}
void GameControl::PigAction1(int r, int c) {
    SpawnEffect("bear1", GetPoint(r, c));
}
void GameControl::PigAction2(int r, int c) {
    SpawnEffect("bear2", GetPoint(r, c));
}
void GameControl::RulerAction1(int r, int c) {
    SpawnEffect("ruler", GetPoint(r, c));
}
void GameControl::RulerAction2(int r, int c) {
    if (GameObject* go = SpawnEffect("ruler", GetPoint(r, c)); go && go->childCount() > 1)
        go->GetChild(1)->SetActive(true);
}
void GameControl::KeyFrameAction(int r, int c) {
    SpawnEffect("KeyFrame", GetPoint(r, c));
}
void GameControl::RoctAction(int r, int c) {
    SpawnEffect("Jadite", GetPoint(r, c));
}
void GameControl::LanternAction(int r, int c) {
    SpawnEffect("lantern", GetPoint(r, c));
}
void GameControl::IceAction(int r, int c) {
    SpawnEffect("UnderBombPiece", GetPoint(r, c));
}
void GameControl::IceAction2(int r, int c) {
    SpawnEffect("underBombSpark", GetPoint(r, c));
}
void GameControl::LampFrameAction(int r, int c) {
    SpawnEffect("LightBoxPiece", GetPoint(r, c));
}
void GameControl::SteelRulerAction(int r, int c) {
    SpawnEffect("MentalRuler_3", GetPoint(r, c) + Vec3{30, 0, 0});
}
void GameControl::SteelRulerAction2(int r, int c) {
    SpawnEffect("MentalRuler", GetPoint(r, c));
}
void GameControl::CandyVanAction(int r, int c) {
    SpawnEffect("CandyVan", GetPoint(r, c));
}
void GameControl::OvenAction(int r, int c) {
    SpawnEffect("oven", GetPoint(r, c));
}
void GameControl::CarrotAction(int r, int c) {
    SpawnEffect("CarrotPiece", GetPoint(r, c));
}
void GameControl::CageAction(int r, int c) {
    SpawnEffect("Chain", GetPoint(r, c));
}
void GameControl::BagAction1(int r, int c) {
    SpawnEffect("Pouch01", GetPoint(r, c));
}
void GameControl::BagAction2(int r, int c) {
    SpawnEffect("Pouch02", GetPoint(r, c));
}
void GameControl::BasketBallAction1(Vec3 pos) {
    SpawnEffect("Basket01", pos);
}
void GameControl::BasketBallAction2(Vec3 pos) {
    SpawnEffect("Basket02", pos);
}
void GameControl::BallJumpAction(Vec3 pos) {
    SpawnEffect("basketball", pos);
}
void GameControl::PorconMatchineAction(Vec3 pos) {
    SpawnEffect("popcornMachine", pos);
}
void GameControl::PorconBagAction(Vec3 pos) {
    SpawnEffect("popcornBag", pos);
}
void GameControl::PizzaAction1(int r, int c) {
    SpawnEffect("Pizza01", GetPoint(r, c));
}
void GameControl::PizzaAction2(int r, int c) {
    SpawnEffect("Pizza02", GetPoint(r, c));
}
void GameControl::CactusAction(int r, int c) {
    SpawnEffect("Cactus1", GetPoint(r, c) + kBlock2);
}
void GameControl::JellyDuckAction(Vec3 pos) {
    SpawnEffect("jelly", pos);
}
void GameControl::AlienAction(int r, int c) {
    SpawnEffect("AlienEffect", GetPoint(r, c) + Vec3{80, -40, 0});
}
void GameControl::PetalPieceAction(Vec3 pos) {
    SpawnEffect("Petal1Piece", pos);
}
void GameControl::LeafPieceAction(Vec3 pos) {
    SpawnEffect("LeafPiece", pos);
}
void GameControl::ApplePieceAction(Vec3 pos) {
    SpawnEffect("ApplePiece", pos);
}
void GameControl::BubbleAction(int r, int c) {
    SpawnEffect("bubble", GetPoint(r, c));
}
