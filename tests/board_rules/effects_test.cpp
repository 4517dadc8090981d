// The board's bursts: where a burst lands and how long it stays, shown on a few rows of the table;
// the numbered and coloured variants, the bursts that finish their copy, and every asset the table
// names being in the bundle.
#include <gtest/gtest.h>

#include <functional>

#include "../board/BoardFixture.h"
#include "board_rules/EffectKinds.h"
#include "core/ABManager.h"
#include "engine/ui/Graphic.h"

using engine::GameObject;
using engine::Vec3;

// Named as the board's friend, so the bursts that only the blockers fire can be tried here too.
class GameControlEffectsTest : public test::BoardWorld {
protected:
    struct Case {
        const char* what;
        std::function<void(GameControl&)> spawn;
        const char* asset;
        Vec3 at;
        float seconds = 2;
    };

    // A few rows of each sort. Cell (2, 5) of a 9 x 9 board is at (-160, 80); P is a board-local point.
    static std::vector<Case> Cases() {
        const Vec3 cell{-160, 80, 0}, block = cell + Vec3{40, -40, 0}, P{10, 20, 0};
        using G = GameControl;
        return {
            {"on a cell", [](G& g) { g.HengAction(2, 5); }, "RocketLine_13", cell},
            {"on a 2 x 2 block", [](G& g) { g.GrassAction0(2, 5); }, "GrassEff0", block},
            {"beside a cell", [](G& g) { g.SteelRulerAction(2, 5); }, "MentalRuler_3", {-130, 80, 0}},
            {"on a point", [P](G& g) { g.BallJumpAction(P); }, "basketball", P},
            {"on a point's block", [P](G& g) { g.GrassAction1(P); }, "GrassEff", P + Vec3{40, -40, 0}},
            {"in the middle", [](G& g) { g.SmokeAction(); }, "SmokeDice", {0, 0, 0}},
            {"for a second", [](G& g) { g.BoxAction(2, 5, 3); }, "element3", cell, 1},
            {"by colour word", [](G& g) { g.ObstacleAction2(2, 5, 4); }, "BoxItem_done_Green", cell},
            {"without a colour", [](G& g) { g.ObstacleAction1(2, 5, 0); }, "BoxItem_1", cell},
        };
    }

    GameControl* Board9x9() {
        return Build(
            test::GridLevel(". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / "
                            ". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / "
                            ". . . . . . . . . / . . . . . . . . . / . . . . . . . . ."));
    }
    // The ruler's bursts are the blockers' own.
    static void Ruler(GameControl& gc, int part) {
        if (part == 2)
            gc.RulerAction2(2, 5);
        else
            gc.RulerAction1(2, 5);
    }
    static std::vector<GameObject*> Bursts(GameControl* gc) {
        std::vector<GameObject*> out;
        for (auto& child : gc->m_actionRoot->children())
            if (!child->IsDestroying()) out.push_back(child.get());
        return out;
    }
};

namespace {

TEST_F(GameControlEffectsTest, ABurstLandsAtItsPointAndOffsetForItsTime) {
    GameControl* gc = Board9x9();
    ASSERT_NE(gc, nullptr);
    for (const Case& c : Cases()) {
        ASSERT_TRUE(Bursts(gc).empty()) << c.what;
        c.spawn(*gc);
        std::vector<GameObject*> made = Bursts(gc);
        ASSERT_FALSE(made.empty()) << c.what;
        GameObject* fx = made.back();
        EXPECT_EQ(fx->name(), c.asset) << c.what;
        Vec3 p = fx->transform.localPosition();
        EXPECT_NEAR(p.x, c.at.x, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.at.y, 1e-3) << c.what;
        StepSeconds(c.seconds - 0.1f, 0.05f);
        EXPECT_EQ(Bursts(gc).size(), made.size()) << c.what << " went early";
        StepSeconds(0.2f, 0.05f);
        EXPECT_TRUE(Bursts(gc).empty()) << c.what << " stayed";
    }
}

// A misspelt asset in the table would only show as a logged miss in play.
TEST_F(GameControlEffectsTest, EveryAssetTheTableNamesIsInTheBundle) {
    auto bundle = ABManager::Instance().GetBundle("effect");
    ASSERT_NE(bundle, nullptr);
    for (const board::EffectKind& kind : board::kEffects) {
        if (kind.before) {
            EXPECT_TRUE(bundle->Contains(kind.before)) << kind.method;
        }
        int first = kind.variant == board::EffectVariant::Number ? 1 : 0;  // 0: a colour row's other asset
        int last = kind.variant == board::EffectVariant::None ? 0 : 5;
        for (int variant = first; variant <= last; ++variant) {
            std::string asset = board::EffectAsset(kind, variant);
            if (!asset.empty()) {
                EXPECT_TRUE(bundle->Contains(asset)) << kind.method << " " << variant;
            }
        }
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
    Ruler(*gc, 2);
    ASSERT_GT(Bursts(gc).back()->childCount(), 1);
    EXPECT_TRUE(Bursts(gc).back()->GetChild(1)->activeSelf());
    Ruler(*gc, 1);
    EXPECT_FALSE(Bursts(gc).back()->GetChild(1)->activeSelf());
    // A fridge's can bursts at a world position.
    Vec3 world = gc->m_actionRoot->transform.TransformPoint({100, -60, 0});
    gc->MedcineAction(world, 2);
    EXPECT_EQ(Bursts(gc).back()->name(), "Medcine2");
    EXPECT_NEAR(Bursts(gc).back()->transform.localPosition().x, 100, 1e-3);
    EXPECT_NEAR(Bursts(gc).back()->transform.localPosition().y, -60, 1e-3);
}

}  // namespace
