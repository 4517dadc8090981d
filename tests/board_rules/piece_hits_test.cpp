// Hits on the blockers of the piece layer: how many hits each kind takes and which goal its last hit
// credits, the egg that a goal takes against the one that shrinks, the props bag's release, and the
// flower pot's pink grass and the honey bottle's jam that come a moment later and keep the board busy
// until they have.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "../board/BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/ElementKinds.h"
#include "core/AudioManger.h"
#include "engine/Random.h"

using test::Obj;

namespace {

// These tests strike single cells, mostly by calling ClearElement directly, and then read the
// grids and goal counts. Board lays out known pieces on a 7 x 7 level, a hit is one ClearElement
// call, and the outcome is checked first at once and then again after stepping the clock, so that
// immediate and delayed effects are told apart. While a delayed effect is pending m_flyNum stays
// above 0. The flower pot test near the end swaps pieces instead, to see a blocker broken by a
// real match.
class PieceHits : public test::GridBoardWorld {
protected:
    // A 7 x 7 board with the given pieces, blockers and floors, and the given goals.
    GameControl* Board(std::vector<ObjElement> pieces, std::vector<Target> targets,
                       std::vector<ObjElement> blockers = {}, std::vector<ObjElement> floors = {},
                       std::vector<ObjElement> big = {}) {
        MapData m = test::GridLevel(
            ". . . . . . . / . . . . . . . / . . . . . . . / . . . . . . . / . . . . . . . / "
            ". . . . . . . / . . . . . . .",
            std::move(targets));
        // Pieces are added to the boxes GridLevel made, while the three lists below replace theirs
        // outright.
        m.objBoxes.insert(m.objBoxes.end(), pieces.begin(), pieces.end());
        m.objObstacles = std::move(blockers);
        m.objFloor = std::move(floors);
        m.objBigObstacles = std::move(big);
        // Every board here is built as level 7 with different contents, so the map manager is
        // reset before each build.
        MapManager::ResetForTests();
        GameControl* gc = Build(m, 7);
        // With no shuffles allowed, a layout without a move keeps the placed pieces where the test
        // put them.
        if (gc) gc->m_maxShuffles = 0;
        return gc;
    }
    // Reads the live count by its index in m_collectTargets, as the two lists run in parallel. A
    // type that is not a goal gives -1, so it cannot be mistaken for a goal that has reached 0.
    static int Goal(GameControl* gc, int type) {
        for (size_t i = 0; i < gc->m_collectTargets.size(); ++i)
            if (gc->m_collectTargets[i].type == type) return gc->m_targetCounts[i];
        return -1;
    }
    // Counts matching lines, not occurrences: a line that holds the fragment twice adds one.
    int LogCount(const std::string& fragment) {
        int n = 0;
        for (auto& l : log().Lines()) n += l.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(PieceHits, EachKindTakesItsHitsAndItsLastHitCreditsItsGoal) {
    struct Case {
        const char* what;
        // Set only for the carrot, which is created on the finished board; where it is null,
        // `piece` goes into the level data instead.
        std::function<void(GameControl*)> place;  // on (3, 3)
        ObjElement piece;
        int hits;  // to take it off the board
        int goal;
    };
    // The third number given to Obj is not always the hit count: the vase with 2 and the pig with
    // 3 take that many, but the shell with 0 still takes 2 and the pizza box with 0 takes 4.
    const Case cases[] = {
        {"vase of 2", nullptr, Obj(2, 1, 2, 3, 3), 2, 16},
        {"shell", nullptr, Obj(2, 3, 0, 3, 3), 2, 51},
        {"carrot", [](GameControl* gc) { gc->CreateCorrot(3, 3); }, {}, 2, 35},
        {"pig of 3", nullptr, Obj(4, 0, 3, 3, 3), 3, 21},
        {"ring box", nullptr, Obj(5, 0, 0, 3, 3), 3, 22},
        {"rock", nullptr, Obj(7, 0, 0, 3, 3), 2, 28},
        {"open oven", nullptr, Obj(8, 0, 1, 3, 3), 1, 34},
        {"lantern", nullptr, Obj(10, 0, 0, 3, 3), 2, 36},
        {"pizza box", nullptr, Obj(11, 0, 0, 3, 3), 4, 43},
        {"egg", nullptr, Obj(1, 0, 0, 3, 3), 1, 10},
    };
    for (const Case& k : cases) {
        std::vector<ObjElement> pieces;
        if (!k.place) pieces.push_back(k.piece);
        GameControl* gc = Board(pieces, {{k.goal, 5}});
        ASSERT_NE(gc, nullptr) << k.what;
        if (k.place) k.place(gc);
        Element* e = gc->ElementAt(3, 3);
        ASSERT_NE(e, nullptr) << k.what;
        // Kind 0 is a plain colour and -1 a special, so this makes sure the hits land on a blocker
        // and not on a drawn piece.
        ASSERT_GT(e->m_kind, 0) << k.what;
        for (int i = 1; i < k.hits; ++i) {
            // The mark is set again before each hit because a hit that the piece survives has to
            // clear it. The same object must also still be in the cell, not a replacement.
            e->m_matching = true;
            gc->ClearElement(3, 3);
            ASSERT_EQ(gc->ElementAt(3, 3), e) << k.what << " after hit " << i;
            EXPECT_FALSE(e->m_matching) << k.what;
            EXPECT_EQ(Goal(gc, k.goal), 5) << k.what << " credited before its last hit";
        }
        // The last hit stands outside the loop, so a kind of one hit skips the loop altogether.
        // For the pig of 3, hits 1 and 2 leave the goal at 5 and this one brings it to 4.
        gc->ClearElement(3, 3);
        EXPECT_EQ(gc->ElementAt(3, 3), nullptr) << k.what;
        EXPECT_EQ(Goal(gc, k.goal), 4) << k.what;
        StepSeconds(0.5f);
    }
}

TEST_F(PieceHits, CoinsCountUpAndChicksClosedOvensAndSpentDucksIgnoreHits) {
    // The coin goal starts at 3 and one coin makes it 4, where the other goals count down. The
    // duck is given as a big obstacle but is looked up among the elements.
    GameControl* gc = Board({Obj(0, 7, 1, 0, 0), Obj(3, 1, 0, 1, 0), Obj(8, 0, 2, 2, 0)}, {{17, 3}}, {}, {},
                            {Obj(10, 0, 0, 4, 1)});
    ASSERT_NE(gc, nullptr);
    gc->ClearElement(0, 0);
    EXPECT_EQ(gc->ElementAt(0, 0), nullptr);
    EXPECT_EQ(Goal(gc, 17), 4);

    Element* chick = gc->ElementAt(1, 0);
    ASSERT_NE(chick, nullptr);
    // A hit that does nothing must still clear the mark.
    chick->m_matching = true;
    gc->ClearElement(1, 0);
    EXPECT_EQ(gc->ElementAt(1, 0), chick);
    EXPECT_FALSE(chick->m_matching);

    Element* oven = gc->ElementAt(2, 0);
    ASSERT_NE(oven, nullptr);
    // An oven placed with 2 starts closed; the one placed with 1 in the table of kinds above is
    // open and goes in one hit.
    ASSERT_TRUE(oven->m_closing);
    gc->ClearElement(2, 0);
    EXPECT_EQ(gc->ElementAt(2, 0), oven);
    EXPECT_EQ(oven->m_level, 1);

    Element* duck = gc->ElementAt(4, 1);
    ASSERT_NE(duck, nullptr);
    ASSERT_EQ(duck->m_kind, board::kFirstBigKind);
    // Even turns hit (4, 1) and odd turns (5, 0), four and three hits, all on the same duck, since
    // it covers both cells.
    for (int i = 0; i < 7; ++i) gc->ClearElement(i % 2 ? 5 : 4, i % 2 ? 0 : 1);
    EXPECT_EQ(duck->m_level, 0) << "the duck stops at 0";
    EXPECT_EQ(gc->ElementAt(5, 0), duck) << "and stays for an exit";
}

TEST_F(PieceHits, AnEggAGoalTookGoesAtOnceTheOtherShrinksAway) {
    // A goal of 1 makes the order matter: the first egg brings it to 0, and the second then finds
    // nothing left to fill.
    GameControl* gc = Board({Obj(1, 0, 0, 1, 1), Obj(1, 0, 0, 5, 5)}, {{10, 1}});
    ASSERT_NE(gc, nullptr);
    // Both references are taken before the hits, because afterwards the grid no longer leads to
    // the eggs. A reference tests false once its object is gone.
    engine::Ref<engine::GameObject> taken = gc->ElementAt(1, 1)->gameObject();
    engine::Ref<engine::GameObject> shrinking = gc->ElementAt(5, 5)->gameObject();
    gc->ClearElement(1, 1);
    gc->ClearElement(5, 5);
    EXPECT_EQ(Goal(gc, 10), 0);
    EXPECT_EQ(gc->ElementAt(1, 1), nullptr);
    EXPECT_EQ(gc->ElementAt(5, 5), nullptr);
    EXPECT_TRUE(!taken || taken->IsDestroying());
    ASSERT_TRUE(shrinking && !shrinking->IsDestroying()) << "the egg no goal took shrinks first";
    StepSeconds(0.1f);
    EXPECT_TRUE(shrinking && !shrinking->IsDestroying());
    // This makes 0.4 s since the hit, so the shrinking must end somewhere between 0.1 s and 0.4 s.
    StepSeconds(0.3f);
    EXPECT_FALSE(shrinking) << "and is gone once shrunk";
}

TEST_F(PieceHits, APropsBagReleasesWhatItsTypeNames) {
    struct Case {
        const char* type;
        std::set<int> may;  // special types it may release; empty: none
        bool everyOne;      // every one of them comes out of seven bags
    };
    // Each digit from 1 to 5 names a candidate, so "1205" may give 1, 2 or 5 and its 0 adds
    // nothing. A lone "0" allows all five, yet "60" releases nothing, so a 0 beside other digits
    // does not open the full choice.
    const Case cases[] = {
        {"0", {1, 2, 3, 4, 5}, false},
        {"1205", {1, 2, 5}, true},
        {"5", {5}, true},
        {"7", {}, false},
        {"60", {}, false},
    };
    for (const Case& k : cases) {
        std::vector<ObjElement> bags;
        for (int x = 0; x < 7; ++x) bags.push_back(Obj(9, 0, 0, x, 3, k.type));
        GameControl* gc = Board(bags, {{1, 10}});
        ASSERT_NE(gc, nullptr);
        // Seeding after the build keeps the draws that fill the board from shifting those of the
        // bags, on which the check that every candidate turns up depends.
        engine::Random::Seed(7);
        std::set<int> seen;
        for (int x = 0; x < 7; ++x) {
            Element* bag = gc->ElementAt(x, 3);
            ASSERT_NE(bag, nullptr);
            ASSERT_EQ(bag->m_kind, Element::bag);
            // The third hit empties the bag, and what it releases stands in the same cell at once,
            // with no stepping.
            for (int hit = 0; hit < 3; ++hit) gc->ClearElement(x, 3);
            Element* out = gc->ElementAt(x, 3);
            if (k.may.empty()) {
                EXPECT_EQ(out, nullptr) << k.type;
                continue;
            }
            ASSERT_NE(out, nullptr) << k.type;
            EXPECT_EQ(out->m_kind, -1) << k.type;
            EXPECT_TRUE(k.may.count(int(out->m_specialType)))
                << k.type << " gave " << int(out->m_specialType);
            seen.insert(int(out->m_specialType));
        }
        if (k.everyOne) {
            EXPECT_EQ(seen, k.may) << k.type;
        }
        if (k.may.empty()) {
            // At least 7, one line for each bag; the log is not cleared here between cases, so
            // earlier lines may count too.
            EXPECT_GE(LogCount("releases nothing"), 7) << k.type;
        }
        StepSeconds(0.5f);
    }
}

TEST_F(PieceHits, AFlowerPotLaysPinkGrassAMomentLaterAndHoldsTheBoardTillThen) {
    // The pot at (3, 3); grass of 2 on (2, 2) turns pink; the toaster on (4, 4) keeps its cell bare.
    GameControl* gc = Board({Obj(6, 0, 0, 3, 3)}, {{23, 5}, {27, 1}, {7, 1}}, {Obj(1, 1, 0, 4, 4)},
                            {Obj(0, 0, 2, 2, 2), Obj(0, 0, 2, 0, 0)});
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(gc->Obstacle_Arr[4][4], nullptr);
    // The board is brought to rest first, so that IsSettled turning false later can only come from
    // the hits on the pot.
    ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled(); }, 5));
    Element* pot = gc->ElementAt(3, 3);
    ASSERT_NE(pot, nullptr);
    gc->ClearElement(3, 3);
    EXPECT_EQ(gc->ElementAt(3, 3), pot) << "a pot takes two hits";
    gc->ClearElement(3, 3);
    EXPECT_EQ(gc->ElementAt(3, 3), nullptr);
    EXPECT_EQ(gc->m_flyNum, 1) << "the pink grass is on its way";
    EXPECT_FALSE(gc->IsSettled());
    EXPECT_EQ(gc->Floor_Arr[3][3], nullptr);
    // The pot's own goal is credited when the grass lands, not on the last hit as in the table of
    // kinds above.
    EXPECT_EQ(Goal(gc, 23), 5);

    StepSeconds(0.1f);
    EXPECT_EQ(gc->m_flyNum, 0);
    EXPECT_EQ(Goal(gc, 23), 4);
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 4; ++y) {
            Floor* f = gc->Floor_Arr[x][y].Get();
            if (x == 4 && y == 4) {
                EXPECT_EQ(f, nullptr) << "the toaster's cell";
                continue;
            }
            ASSERT_NE(f, nullptr) << x << ", " << y;
            EXPECT_EQ(f->m_type, 2) << x << ", " << y;
            // The grass of 2 on (2, 2) is replaced and not merely recoloured: it ends at level 1
            // like the fresh tiles.
            EXPECT_EQ(f->m_level, 1) << x << ", " << y;
        }
    // Both floor goals are recounted to every floor tile on the board, of any type: 8 pink and 1 grass.
    EXPECT_EQ(Goal(gc, 27), 9);
    EXPECT_EQ(Goal(gc, 7), 9);
    // The landing handed the board back: the pot's cell is refilled and the board comes to rest.
    EXPECT_TRUE(StepUntil([gc] { return gc->IsSettled(); }, 5));
    EXPECT_NE(gc->ElementAt(3, 3), nullptr);
}

TEST_F(PieceHits, AHoneyBottleSpillsJamAMomentLaterWhereJamMayLie) {
    // The bottle at (3, 3); a box on (2, 2) takes jam, a toaster on (4, 4) and a grass tuft over
    // (4, 2)-(5, 3) do not.
    GameControl* gc = Board({Obj(12, 0, 0, 3, 3)}, {{45, 5}, {14, 1}},
                            {Obj(0, 1, 1, 2, 2), Obj(1, 1, 0, 4, 4)}, {}, {Obj(2, 0, 0, 4, 3)});
    ASSERT_NE(gc, nullptr);
    // The tuft is placed by its cell (4, 3) and reaches to (4, 2), which this confirms before the
    // jam is counted.
    ASSERT_NE(gc->Obstacle_Arr[4][2], nullptr);
    gc->ClearElement(3, 3);
    gc->ClearElement(3, 3);
    EXPECT_EQ(gc->ElementAt(3, 3), nullptr);
    EXPECT_EQ(gc->m_flyNum, 1);
    StepSeconds(0.05f);
    EXPECT_FALSE(gc->JamBg_Arr[3][3]) << "not yet";
    StepSeconds(0.1f);
    EXPECT_EQ(gc->m_flyNum, 0);
    int jam = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) jam += gc->JamBg_Arr[x][y];
    // The 3 x 3 block around the bottle has 9 cells; less (4, 4), (4, 2) and (4, 3), that leaves
    // 6. Summing the whole board also shows that no jam fell outside the block.
    EXPECT_EQ(jam, 6);
    EXPECT_TRUE(gc->JamBg_Arr[2][2]) << "a box is covered";
    EXPECT_FALSE(gc->JamBg_Arr[4][4]) << "a toaster is not";
    EXPECT_FALSE(gc->JamBg_Arr[4][3]) << "nor a grass tuft";
    EXPECT_EQ(Goal(gc, 14), 6) << "the jam goal is recounted";
    EXPECT_EQ(Goal(gc, 45), 4);
    EXPECT_TRUE(StepUntil([gc] { return gc->IsSettled(); }, 5));
}

TEST_F(PieceHits, APotBrokenInAMoveLaysItsGrassAndTheMoveEndsOnce) {
    // A run in the second row beside the pot at (2, 2); refills bring coins, which never match.
    MapData m = test::GridLevel("G B G B G / B G B G B / Y P . P Y / R R Y G B / B G R Y G", {{23, 5}});
    m.objBoxes.push_back(Obj(6, 0, 0, 2, 2));
    MapManager::ResetForTests();
    GameControl* gc = Build(m, 7);
    ASSERT_NE(gc, nullptr);
    gc->m_showList = {7};
    gc->m_maxShuffles = 0;
    ASSERT_TRUE(Settle(gc));
    Element* pot = gc->ElementAt(2, 2);
    ASSERT_NE(pot, nullptr);
    ASSERT_EQ(pot->m_kind, Element::flower);
    // One of the pot's two hits is used up here, so the single match beside it breaks it.
    pot->m_level = 1;
    test::MoveEnds ends;
    // Row 0 is the bottom one, the last in the text. The R at (2, 0) trades places with the Y at
    // (2, 1), which makes R R R over (0, 1)-(2, 1), right below the pot.
    Swap(gc, 2, 0, Direction::Up);
    ASSERT_TRUE(Settle(gc));
    EXPECT_EQ(Goal(gc, 23), 4);
    int pink = 0;
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            if (Floor* f = gc->Floor_Arr[x][y].Get()) pink += f->m_type == 2;
    // No blocker lies near the pot, so all 9 cells of its block turn pink.
    EXPECT_EQ(pink, 9);
    EXPECT_EQ(ends.seen["oven"], 1) << "the move ends once, after the grass";
    EXPECT_EQ(gc->Holds(GameControl::HoldReason::Move), 0);
    EXPECT_EQ(gc->m_flyNum, 0);
}

TEST_F(PieceHits, ABlockerHitVibratesAFloorHitDoesNot) {
    GameControl* gc = Board({Obj(2, 1, 2, 3, 3)}, {{16, 5}}, {}, {Obj(0, 0, 2, 1, 1)});
    ASSERT_NE(gc, nullptr);
    AudioManger& audio = AudioManger::getInstance();
    audio.isHint = true;
    StepSeconds(0.1f);
    // Only the difference from this reading is checked, so vibrations before it do not matter.
    int before = audio.vibrateCount;
    gc->ClearFloor(1, 1);
    EXPECT_EQ(audio.vibrateCount, before) << "the grass";
    StepSeconds(0.1f);
    // A vase of 2 survives this hit, so the vibration comes from the hit itself and not from the
    // breaking.
    gc->ClearElement(3, 3);
    EXPECT_EQ(audio.vibrateCount, before + 1) << "the vase";
}

}  // namespace
