// Every burst the board spawns: its asset, where it lands on the effect layer and how long it stays.
#include <gtest/gtest.h>

#include <functional>

#include "../board/BoardFixture.h"
#include "engine/ui/Graphic.h"

using engine::GameObject;
using engine::Vec3;

// Named as the board's friend, so the bursts that only the blockers fire can be tried here too.
class GameControlEffectsTest : public test::BoardWorld {
protected:
    struct Case {
        const char* spawner;
        std::function<void(GameControl&)> spawn;
        const char* asset;
        Vec3 at;
        float seconds = 2;
    };

    // Cell (2, 5) of a 9 x 9 board is at (-160, 80); P is a board-local point.
    static std::vector<Case> Cases() {
        const Vec3 cell{-160, 80, 0}, block = cell + Vec3{40, -40, 0}, P{10, 20, 0};
        using G = GameControl;
        return {
            {"BoxAction", [](G& g) { g.BoxAction(2, 5, 3); }, "element3", cell, 1},
            {"HengAction", [](G& g) { g.HengAction(2, 5); }, "RocketLine_13", cell},
            {"ShuAction", [](G& g) { g.ShuAction(2, 5); }, "RocketLine_13", cell},
            {"BombAction", [](G& g) { g.BombAction(2, 5); }, "BoomEff", cell},
            {"BigBombAction", [](G& g) { g.BigBombAction(2, 5); }, "DoubleBosster02", cell},
            {"FlyAction", [](G& g) { g.FlyAction(2, 5); }, "PlaneEff_6", cell},
            {"FlyAction2", [](G& g) { g.FlyAction2(2, 5); }, "PlaneEff_6", cell},
            {"FlyHit", [](G& g) { g.FlyHit(2, 5); }, "Panel2Element", cell},
            {"BuildAction", [](G& g) { g.BuildAction(2, 5); }, "ComposeEff_6", cell},
            {"BuildAction2", [](G& g) { g.BuildAction2(2, 5); }, "ComposeEff2", cell},
            {"JamBgAction", [](G& g) { g.JamBgAction(2, 5); }, "YellowFloor", cell},
            {"RoofAction", [](G& g) { g.RoofAction(2, 5); }, "tile", cell},
            {"ObstacleAction1 plain", [](G& g) { g.ObstacleAction1(2, 5, 0); }, "BoxItem_1", cell},
            {"ObstacleAction1 red", [](G& g) { g.ObstacleAction1(2, 5, 1); }, "BoxItem_Red", cell},
            {"ObstacleAction2 plain", [](G& g) { g.ObstacleAction2(2, 5, 0); }, "BoxItem_done", cell},
            {"ObstacleAction2 green", [](G& g) { g.ObstacleAction2(2, 5, 4); }, "BoxItem_done_Green", cell},
            {"VaseAction", [](G& g) { g.VaseAction(2, 5); }, "Amphora", cell},
            {"GrassAction1", [P](G& g) { g.GrassAction1(P); }, "GrassEff", P + Vec3{40, -40, 0}},
            {"GrassAction2", [P](G& g) { g.GrassAction2(P); }, "GrassEff_3", P + Vec3{40, -40, 0}},
            {"GrassAction3", [P](G& g) { g.GrassAction3(P); }, "GrassEff_Done", P + Vec3{40, -40, 0}},
            {"GrassAction4", [](G& g) { g.GrassAction4(2, 5); }, "GrassEff_6", cell},
            {"GrassAction5", [](G& g) { g.GrassAction5(2, 5); }, "GrassEff_redFlower", cell},
            {"GrassPurpleAction", [](G& g) { g.GrassPurpleAction(2, 5); }, "GrassEff_Purple", cell},
            {"GrassAction0", [](G& g) { g.GrassAction0(2, 5); }, "GrassEff0", block},
            {"BookShelfAction1", [](G& g) { g.BookShelfAction1(2, 5); }, "BookShelf_1", cell},
            {"BookShelfAction2", [](G& g) { g.BookShelfAction2(2, 5); }, "BoxItemShelf_2", cell},
            {"BookShelfAction3", [](G& g) { g.BookShelfAction3(2, 5); }, "BookShelf_3", block},
            {"StoneAction", [](G& g) { g.StoneAction(2, 5); }, "Stone", cell},
            {"TrunkAction1", [](G& g) { g.TrunkAction1(2, 5); }, "Safe_1", cell},
            {"TrunkAction2", [](G& g) { g.TrunkAction2(2, 5); }, "Safe_2", cell},
            {"TrunkAction3", [](G& g) { g.TrunkAction3(2, 5); }, "Safe_3", cell},
            {"PawAction", [](G& g) { g.PawAction(2, 5); }, "CatPaw", cell},
            {"MedcineDoneAction", [P](G& g) { g.MedcineDoneAction(P); }, "MedcineBox", P + Vec3{40, -40, 0}},
            {"HammerAction", [](G& g) { g.HammerAction(2, 5); }, "HammerEff", cell},
            {"SmokeAction", [](G& g) { g.SmokeAction(); }, "SmokeDice", {0, 0, 0}},
            {"FlowerPotAction", [](G& g) { g.FlowerPotAction(2, 5); }, "FlowerPot_3", cell},
            {"FlowerPotAction2", [](G& g) { g.FlowerPotAction2(2, 5); }, "FlowerPot2", cell},
            {"ChickHouseAction1", [](G& g) { g.ChickHouseAction1(2, 5); }, "HouseHenDoor", block},
            {"ChickHouseAction2", [](G& g) { g.ChickHouseAction2(2, 5); }, "HenHouseClip", block},
            {"ChickEggAction", [](G& g) { g.ChickEggAction(2, 5); }, "EggClip", block},
            {"RingBoxAction", [](G& g) { g.RingBoxAction(2, 5); }, "RingBox", cell},
            {"RingBoxOpenAction", [](G& g) { g.RingBoxOpenAction(2, 5); }, "RingBoxOpen", cell},
            {"PigAction", [](G& g) { g.PigAction(2, 5); }, "bear", cell},
            {"PigAction1", [](G& g) { g.PigAction1(2, 5); }, "bear1", cell},
            {"PigAction2", [](G& g) { g.PigAction2(2, 5); }, "bear2", cell},
            {"RulerAction1", [](G& g) { g.RulerAction1(2, 5); }, "ruler", cell},
            {"RulerAction2", [](G& g) { g.RulerAction2(2, 5); }, "ruler", cell},
            {"KeyFrameAction", [](G& g) { g.KeyFrameAction(2, 5); }, "KeyFrame", cell},
            {"RoctAction", [](G& g) { g.RoctAction(2, 5); }, "Jadite", cell},
            {"LanternAction", [](G& g) { g.LanternAction(2, 5); }, "lantern", cell},
            {"IceAction", [](G& g) { g.IceAction(2, 5); }, "UnderBombPiece", cell},
            {"IceAction2", [](G& g) { g.IceAction2(2, 5); }, "underBombSpark", cell},
            {"LampFrameAction", [](G& g) { g.LampFrameAction(2, 5); }, "LightBoxPiece", cell},
            {"SteelRulerAction", [](G& g) { g.SteelRulerAction(2, 5); }, "MentalRuler_3", {-130, 80, 0}},
            {"SteelRulerAction2", [](G& g) { g.SteelRulerAction2(2, 5); }, "MentalRuler", cell},
            {"CandyVanAction", [](G& g) { g.CandyVanAction(2, 5); }, "CandyVan", cell},
            {"OvenAction", [](G& g) { g.OvenAction(2, 5); }, "oven", cell},
            {"CarrotAction", [](G& g) { g.CarrotAction(2, 5); }, "CarrotPiece", cell},
            {"CageAction", [](G& g) { g.CageAction(2, 5); }, "Chain", cell},
            {"BagAction1", [](G& g) { g.BagAction1(2, 5); }, "Pouch01", cell},
            {"BagAction2", [](G& g) { g.BagAction2(2, 5); }, "Pouch02", cell},
            {"BasketBallAction1", [P](G& g) { g.BasketBallAction1(P); }, "Basket01", P},
            {"BasketBallAction2", [P](G& g) { g.BasketBallAction2(P); }, "Basket02", P},
            {"BallJumpAction", [P](G& g) { g.BallJumpAction(P); }, "basketball", P},
            {"PorconMatchineAction", [P](G& g) { g.PorconMatchineAction(P); }, "popcornMachine", P},
            {"PorconBagAction", [P](G& g) { g.PorconBagAction(P); }, "popcornBag", P},
            {"PizzaAction1", [](G& g) { g.PizzaAction1(2, 5); }, "Pizza01", cell},
            {"PizzaAction2", [](G& g) { g.PizzaAction2(2, 5); }, "Pizza02", cell},
            {"CactusAction", [](G& g) { g.CactusAction(2, 5); }, "Cactus1", block},
            {"JellyDuckAction", [P](G& g) { g.JellyDuckAction(P); }, "jelly", P},
            {"AlienAction", [](G& g) { g.AlienAction(2, 5); }, "AlienEffect", cell + Vec3{80, -40, 0}},
            {"PetalPieceAction", [P](G& g) { g.PetalPieceAction(P); }, "Petal1Piece", P},
            {"LeafPieceAction", [P](G& g) { g.LeafPieceAction(P); }, "LeafPiece", P},
            {"ApplePieceAction", [P](G& g) { g.ApplePieceAction(P); }, "ApplePiece", P},
            {"BubbleAction", [](G& g) { g.BubbleAction(2, 5); }, "bubble", cell},
        };
    }

    GameControl* Board9x9() {
        return Build(
            test::GridLevel(". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / "
                            ". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / "
                            ". . . . . . . . . / . . . . . . . . . / . . . . . . . . ."));
    }
    static void Spawn(GameControl& gc, const std::string& spawner) {
        for (const Case& c : Cases())
            if (spawner == c.spawner) c.spawn(gc);
    }
    static std::vector<GameObject*> Bursts(GameControl* gc) {
        std::vector<GameObject*> out;
        for (auto& child : gc->m_actionRoot->children())
            if (!child->IsDestroying()) out.push_back(child.get());
        return out;
    }
};

namespace {

TEST_F(GameControlEffectsTest, EveryBurstAtItsPlaceForItsTime) {
    GameControl* gc = Board9x9();
    ASSERT_NE(gc, nullptr);
    for (const Case& c : Cases()) {
        ASSERT_TRUE(Bursts(gc).empty()) << c.spawner;
        c.spawn(*gc);
        std::vector<GameObject*> made = Bursts(gc);
        ASSERT_FALSE(made.empty()) << c.spawner;
        GameObject* fx = made.back();
        EXPECT_EQ(fx->name(), c.asset) << c.spawner;
        Vec3 p = fx->transform.localPosition();
        EXPECT_NEAR(p.x, c.at.x, 1e-3) << c.spawner;
        EXPECT_NEAR(p.y, c.at.y, 1e-3) << c.spawner;
        StepSeconds(c.seconds - 0.1f, 0.05f);
        EXPECT_EQ(Bursts(gc).size(), made.size()) << c.spawner << " went early";
        StepSeconds(0.2f, 0.05f);
        EXPECT_TRUE(Bursts(gc).empty()) << c.spawner << " stayed";
    }
}

TEST_F(GameControlEffectsTest, WhatSomeBurstsAddOrLeaveOut) {
    GameControl* gc = Board9x9();
    ASSERT_NE(gc, nullptr);
    // A cleared special or egg shows no piece burst; a colour shows the common one with its own.
    for (int type : {-1, 0, 6, 10}) {
        gc->BoxAction(2, 5, type);
        EXPECT_TRUE(Bursts(gc).empty()) << type;
    }
    gc->BoxAction(2, 5, 5);
    auto made = Bursts(gc);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->name(), "BaseElementEff");
    EXPECT_EQ(made[1]->name(), "element5");
    StepSeconds(1.2f);

    // The column streak is the row streak stood upright.
    gc->HengAction(2, 5);
    gc->ShuAction(2, 5);
    made = Bursts(gc);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->transform.worldRotationZ(), 0);
    EXPECT_NEAR(made[1]->transform.worldRotationZ(), 90, 1e-3);
    // The lone propeller is half size; a removed ruler shows its second part.
    gc->FlyAction2(2, 5);
    EXPECT_EQ(Bursts(gc).back()->transform.localScale.x, 0.5f);
    Spawn(*gc, "RulerAction2");
    ASSERT_GT(Bursts(gc).back()->childCount(), 1);
    EXPECT_TRUE(Bursts(gc).back()->GetChild(1)->activeSelf());
    Spawn(*gc, "RulerAction1");
    EXPECT_FALSE(Bursts(gc).back()->GetChild(1)->activeSelf());
    // A fridge's can bursts at a world position.
    Vec3 world = gc->m_actionRoot->transform.TransformPoint({100, -60, 0});
    gc->MedcineAction(world, 2);
    EXPECT_EQ(Bursts(gc).back()->name(), "Medcine2");
    EXPECT_NEAR(Bursts(gc).back()->transform.localPosition().x, 100, 1e-3);
    EXPECT_NEAR(Bursts(gc).back()->transform.localPosition().y, -60, 1e-3);
}

}  // namespace
