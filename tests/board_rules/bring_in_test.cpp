// Specials brought in at the level start: what each choice places, what the wallet pays, which goals
// take the replaced pieces, the boards with too few plain pieces, pieces lost on the way, the win
// streak's gifts finishing a level, and a shipped level started with all three start boosters.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "../board/BoardFixture.h"
#include "board/BoardTiles.h"
#include "board/GameScene.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "engine/Clock.h"
#include "engine/render/Renderer.h"

namespace {

using Placed = std::map<SpecialType, int>;

// The wallet's start boosters, rocket, bomb and colour ball.
std::array<int, 3> Wallet() {
    SaveManager& save = SaveManager::Instance();
    return {save.GetTool(1).num, save.GetTool(2).num, save.GetTool(3).num};
}

class BringIn : public test::GridBoardWorld {
protected:
    BringIn() {
        // The win streak works from level 5 here.
        std::filesystem::create_directories(engine::Resources::Root() + "/Configs");
        std::ofstream(engine::Resources::Root() + "/Configs/GameConfig.json")
            << R"({"MaxLevel":19,"OpenWinLevel":5})";
        for (int type = 1; type <= 3; ++type) SaveManager::Instance().AddTool(type, 5);
    }

    static Placed Specials(GameControl* gc) {
        Placed out;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c); e && e->m_kind == -1) out[e->m_specialType]++;
        return out;
    }
    static int Count(const Placed& p) {
        int n = 0;
        for (auto& [type, k] : p) n += k;
        return n;
    }

    // Red pieces on every other cell of a 6 x 4 board, coins between: `reds` of them (at most 12), no
    // two of a colour in a line.
    static std::string Checker(int reds) {
        std::string grid;
        int placed = 0;
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 6; ++x) {
                bool red = (x + row) % 2 == 0 && placed < reds;
                placed += red;
                grid += red ? "R " : "c ";
            }
            if (row < 3) grid += "/ ";
        }
        return grid;
    }
};

const SpecialType Row = SpecialType::Row_Clear, Bomb = SpecialType::Area_Clear,
                  Ball = SpecialType::Color_Clear, Fly = SpecialType::Fly_Clear;

TEST_F(BringIn, WhatEachChoicePlacesAndWhatItCosts) {
    struct Case {
        const char* name;
        std::array<bool, 3> boosters;
        bool free;
        int videoWinCount;
        int winCount;
        bool streakOpen;
        int level;
        int candidates;
        Placed placed;
        std::array<int, 3> paid;  // rocket, bomb, colour ball taken from the wallet
        int videoWinCountAfter;
        int bringCountAfter;
    };
    const Case cases[] = {
        {"rocket", {true, false, false}, false, 0, 0, false, 7, 12, {{Row, 1}}, {1, 0, 0}, 0, 0},
        {"bomb", {false, true, false}, false, 0, 0, false, 7, 12, {{Bomb, 1}}, {0, 1, 0}, 0, 0},
        {"colour ball", {false, false, true}, false, 0, 0, false, 7, 12, {{Ball, 1}}, {0, 0, 1}, 0, 0},
        {"free, first video start", {}, true, 0, 0, false, 7, 12, {{Row, 1}}, {}, 1, 0},
        {"free, second", {}, true, 1, 0, false, 7, 12, {{Row, 1}, {Bomb, 1}}, {}, 2, 0},
        {"free, third and on", {}, true, 2, 0, false, 7, 12, {{Row, 1}, {Bomb, 1}, {Ball, 1}}, {}, 2, 0},
        {"streak 1", {}, false, 0, 1, true, 7, 12, {{Row, 1}, {Fly, 1}}, {}, 0, 0},
        {"streak 2", {}, false, 0, 2, true, 7, 12, {{Row, 1}, {Fly, 1}, {Bomb, 1}}, {}, 0, 0},
        {"streak 3", {}, false, 0, 3, true, 7, 12, {{Row, 1}, {Fly, 1}, {Bomb, 1}, {Ball, 1}}, {}, 0, 0},
        {"streak 1 closed", {}, false, 0, 1, false, 7, 12, {}, {}, 0, 0},
        {"streak 3 closed", {}, false, 0, 3, false, 7, 12, {}, {}, 0, 0},
        {"streak 2 below its level", {}, false, 0, 2, true, 4, 12, {}, {}, 0, 0},
        {"streak past 3", {}, false, 0, 4, true, 7, 12, {}, {}, 0, 0},
        {"all at once",
         {true, true, true},
         true,
         2,
         3,
         true,
         7,
         11,
         {{Row, 3}, {Bomb, 3}, {Ball, 3}, {Fly, 1}},
         {1, 1, 1},
         2,
         0},
        {"all at once, as many pieces as wanted", {true, true, true}, true, 2, 3, true, 7, 10, {}, {}, 2, 10},
        {"all at once, too few pieces", {true, true, true}, true, 2, 3, true, 7, 9, {}, {}, 2, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Global::bringBoosts = k.boosters;
        Global::freeBoosts = k.free;
        SingleData& single = SaveManager::Instance().GetSingleData();
        single.videoWinCount = k.videoWinCount;
        single.winCount = k.winCount;
        single.winStreakOpen = k.streakOpen;
        const std::array<int, 3> before = Wallet();
        GameControl* gc = Board(Checker(k.candidates), k.level, {{1, 20}});
        ASSERT_NE(gc, nullptr);
        ASSERT_EQ(int(gc->InitBoxList().size()), k.candidates);
        ASSERT_TRUE(StepUntil([gc] { return !gc->BringInRunning(); }, 8));
        EXPECT_TRUE(gc->m_touchEnble);

        EXPECT_EQ(Specials(gc), k.placed);
        const std::array<int, 3> after = Wallet();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(before[size_t(i)] - after[size_t(i)], k.paid[size_t(i)]) << i;
        // Each replaced piece counts for the red goal.
        EXPECT_EQ(gc->m_targetCounts[0], 20 - Count(k.placed));
        EXPECT_EQ(single.videoWinCount, k.videoWinCountAfter);
        EXPECT_EQ(gc->bringCount, k.bringCountAfter);
        // What was placed is used up; what was not stays chosen for a later try.
        const bool placedAny = Count(k.placed) > 0;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Global::bringBoosts[size_t(i)], k.boosters[size_t(i)] && !placedAny);
        EXPECT_EQ(Global::freeBoosts, k.free && !placedAny);
        // The settle step's retry test: no while the board still has too few plain pieces.
        if (k.bringCountAfter > 0) {
            EXPECT_FALSE(gc->EnoughtCount());
        }
    }
}

// A special is brought in only on a plain piece out in the open; a cage does not keep it out.
TEST_F(BringIn, CandidatesArePlainPiecesUnderNoWindowRoofOrJam) {
    struct Case {
        const char* name;
        void (*mark)(GameControl*, int r, int c);
        int candidates;
    };
    const Case cases[] = {
        {"open", [](GameControl*, int, int) {}, 12},
        {"under a curtain window", [](GameControl* gc, int r, int c) { gc->Window_Arr[r][c] = 1; }, 11},
        {"under a roof", [](GameControl* gc, int r, int c) { gc->Roof_Arr[r][c] = true; }, 11},
        {"under jam", [](GameControl* gc, int r, int c) { gc->JamBg_Arr[r][c] = true; }, 11},
        {"a special already", [](GameControl* gc, int r, int c) { gc->ElementAt(r, c)->SetSpecial(Bomb); },
         11},
        {"caged",
         [](GameControl* gc, int r, int c) {
             auto prefabs = ABManager::Instance().GetBundle("element_prefabs");
             engine::GameObject* cage = prefabs->Instantiate("Cage", gc->m_obstcaleRoot.Get());
             gc->Cage_Arr[r][c] = cage->GetComponent<Cage>();
         },
         12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameControl* gc = Board(Checker(12), 7, {{1, 20}});
        ASSERT_EQ(gc->ElementAt(0, 3)->m_type, 1);
        k.mark(gc, 0, 3);
        const auto list = gc->InitBoxList();
        EXPECT_EQ(int(list.size()), k.candidates);
        // Bottom row first, left to right.
        for (size_t i = 1; i < list.size(); ++i) {
            const Element* a = list[i - 1].Get();
            const Element* b = list[i].Get();
            EXPECT_TRUE(a->m_col < b->m_col || (a->m_col == b->m_col && a->m_row < b->m_row));
        }
        // The settle step's test: more candidates than wanted.
        Global::bringBoosts = {true, true, true};
        Global::freeBoosts = true;
        SaveManager::Instance().GetSingleData().videoWinCount = 2;
        SaveManager::Instance().GetSingleData().winCount = 3;
        SaveManager::Instance().GetSingleData().winStreakOpen = true;
        EXPECT_EQ(gc->EnoughtCount(), k.candidates > 10);
        EXPECT_EQ(gc->bringCount, 10);
        Global::bringBoosts = {false, false, false};
        Global::freeBoosts = false;
        SaveManager::Instance().GetSingleData().winCount = 0;
    }
}

// The wallet never goes below zero: a booster chosen while its unlimited time ran, or with none left,
// is placed and costs nothing.
TEST_F(BringIn, ABoosterTheWalletCannotPayForIsPlacedFree) {
    struct Case {
        const char* name;
        int num;
        bool unlimited;
        int numAfter;
    };
    const Case cases[] = {
        {"unlimited time ran out on the start screen, none left", 0, true, 0},
        {"unlimited time ran out and the flag was cleared", 0, false, 0},
        {"unlimited with some left", 3, true, 3},
        {"counted", 3, false, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Booster& bomb = SaveManager::Instance().GetTool(2);
        bomb.num = k.num;
        bomb.isUnlimit = k.unlimited;
        bomb.unlimitTime = engine::Clock::Now() - engine::TimeSpan::FromHours(3);
        bomb.continueCount = 3600;
        Global::bringBoosts = {false, true, false};
        GameControl* gc = Board(Checker(12), 7, {{1, 20}});
        ASSERT_TRUE(StepUntil([gc] { return !gc->BringInRunning(); }, 8));
        EXPECT_EQ(Specials(gc), (Placed{{Bomb, 1}}));
        EXPECT_EQ(SaveManager::Instance().GetTool(2).num, k.numAfter);
    }
}

// A booster chosen on the start screen while its unlimited time ran stays free when the time runs
// out before the level starts: placed, and the counted ones are left alone.
TEST_F(BringIn, ABoosterChosenWhileUnlimitedIsPlacedFreeAfterItsTimeRanOut) {
    Booster& bomb = SaveManager::Instance().GetTool(2);
    bomb.num = 3;
    bomb.isUnlimit = false;
    Global::bringBoosts = {false, true, false};
    Global::bringBoostsFree = {false, true, false};
    GameControl* gc = Board(Checker(12), 7, {{1, 20}});
    ASSERT_TRUE(StepUntil([gc] { return !gc->BringInRunning(); }, 8));
    EXPECT_EQ(Specials(gc), (Placed{{Bomb, 1}}));
    EXPECT_EQ(SaveManager::Instance().GetTool(2).num, 3);
    EXPECT_FALSE(Global::bringBoostsFree[1]);
}

// A special lands 0.35 s after its effect shows; a piece that moved, went or was taken meanwhile gets
// nothing, and the booster paid for it goes back to the wallet.
TEST_F(BringIn, APieceLostOnTheWayPlacesNothingAndTheBoosterGoesBack) {
    struct Case {
        const char* name;
        void (*spoil)(GameControl*, Element*);
    };
    const Case cases[] = {
        {"cleared",
         [](GameControl* gc, Element* e) {
             gc->Element_Arr[e->m_row][e->m_col] = nullptr;
             engine::Destroy(e->gameObject());
         }},
        {"falling", [](GameControl*, Element* e) { e->m_falling = true; }},
        {"marked for a clear", [](GameControl*, Element* e) { e->m_matching = true; }},
        {"moved to another cell",
         [](GameControl* gc, Element* e) {
             Element* coin = gc->ElementAt(e->m_row, 0);
             ASSERT_NE(coin, nullptr);
             gc->ChangeElementData(e, coin);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Global::bringBoosts = {true, false, false};
        // Two red pieces, one wanted: either may be taken, so both are spoiled.
        GameControl* gc = Board("R c R / c c c", 7, {{1, 20}});
        StepSeconds(0.32f);  // the rocket's effect is up
        ASSERT_EQ(Wallet()[0], 4);
        for (Element* e : {gc->ElementAt(0, 1), gc->ElementAt(2, 1)}) k.spoil(gc, e);
        ASSERT_TRUE(StepUntil([gc] { return !gc->BringInRunning(); }, 3));
        EXPECT_TRUE(Specials(gc).empty());
        EXPECT_EQ(Wallet()[0], 5);
        EXPECT_EQ(gc->m_targetCounts[0], 20);
        EXPECT_TRUE(gc->m_touchEnble);
        EXPECT_TRUE(log().Contains("is gone"));
    }
}

// Too few plain pieces at the start: nothing is placed or charged, and a later move's settle tries
// again once the board has more.
TEST_F(BringIn, ALaterMoveRetriesOnceTheBoardHasEnoughPieces) {
    Global::bringBoosts = {true, true, true};
    GameControl* gc = Board("R c R c R c / c c c c c c / c c c c c c / - c c c c c", 7, {{1, 20}});
    ASSERT_TRUE(StepUntil([gc] { return !gc->BringInRunning(); }, 3));
    ASSERT_TRUE(Specials(gc).count(Row));  // only the level's own rocket
    EXPECT_EQ(gc->bringCount, 3);
    EXPECT_EQ(Wallet(), (std::array<int, 3>{5, 5, 5}));
    ASSERT_TRUE(gc->m_touchEnble);

    // A fourth plain piece, then a move: the rocket clears the bottom row and the board settles.
    engine::Destroy(gc->ElementAt(1, 1)->gameObject());
    gc->Element_Arr[1][1] = nullptr;
    gc->CreateElement(1, 1, 2);
    Tap(gc->ElementAt(0, 0));
    EXPECT_FALSE(gc->m_touchEnble);
    ASSERT_TRUE(StepUntil([gc] { return gc->BringInRunning(); }, 5));
    ASSERT_TRUE(StepUntil([gc] { return !gc->BringInRunning(); }, 5));
    EXPECT_EQ(Specials(gc), (Placed{{Row, 1}, {Bomb, 1}, {Ball, 1}}));
    EXPECT_EQ(Wallet(), (std::array<int, 3>{4, 4, 4}));
    EXPECT_EQ(gc->bringCount, 0);
    EXPECT_TRUE(gc->m_touchEnble);
}

TEST_F(BringIn, AnUnplacedBoosterIsDroppedWhenTheLevelEnds) {
    Global::bringBoosts = {true, true, true};
    Global::freeBoosts = true;
    GameControl* gc = Board(Checker(3), 7, {{1, 20}});
    ASSERT_TRUE(StepUntil([gc] { return !gc->BringInRunning(); }, 3));
    ASSERT_EQ(gc->bringCount, 4);  // three boosters and one free piece on three plain pieces
    gc->ClearBringBoosts();
    EXPECT_EQ(Global::bringBoosts, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(Global::freeBoosts);
    EXPECT_EQ(Wallet(), (std::array<int, 3>{5, 5, 5}));

    // A level that cannot be built sends the player home with nothing chosen left over.
    Global::bringBoosts = {true, false, false};
    WriteLevelText(30, "not a level");
    Open(30);
    EXPECT_FALSE(Global::bringBoosts[0]);
    EXPECT_EQ(Wallet()[0], 5);
}

// A board whose end check reports each call and takes the level over.
class EndCheckSpy : public GameControl {
public:
    static inline int calls = 0;
    static inline int specialsAtCall = -1;
    bool CheckGame() override {
        calls++;
        specialsAtCall = 0;
        for (int r = 0; r < Row_InMap(); ++r)
            for (int c = 0; c < Col_InMap(); ++c)
                if (Element* e = ElementAt(r, c); e && e->m_kind == -1) specialsAtCall++;
        return true;
    }
};

TEST_F(BringIn, AGiftOnTheLastPieceOfAGoalEndsTheLevel) {
    engine().RegisterScene("SpyGameScene", [](engine::Scene& scene) {
        BuildGameScene(scene);
        engine::GameObject* board = engine::Engine::Current().Find("Canvas/GameBoard");
        engine::Destroy(board->GetComponent<GameControl>());
        board->AddComponent<EndCheckSpy>();
    });
    EndCheckSpy::calls = 0;
    SingleData& single = SaveManager::Instance().GetSingleData();
    single.winCount = 1;
    single.winStreakOpen = true;
    // Two gifts, three red pieces, two reds wanted: the second gift to land finishes the goal.
    WriteLevel(7, test::GridLevel("R . R / . R .", {{1, 2}}));
    GameControl::forcedLevel = 7;
    engine().LoadScene("SpyGameScene");
    StepFrames(1);
    auto* gc = dynamic_cast<EndCheckSpy*>(GameControl::Instance.Get());
    ASSERT_NE(gc, nullptr);
    // Only the three reds of the file are plain pieces: the drawn cells become coins.
    for (auto [r, c] : {std::pair{1, 1}, {0, 0}, {2, 0}}) {
        engine::Destroy(gc->ElementAt(r, c)->gameObject());
        gc->Element_Arr[r][c] = nullptr;
        if (Element* coin = gc->CreateElement(r, c, 7)) coin->InitCoin(r, c);
    }
    ASSERT_EQ(gc->InitBoxList().size(), 3u);

    ASSERT_TRUE(StepUntil([gc] { return !gc->BringInRunning(); }, 8));
    EXPECT_EQ(gc->m_targetCounts[0], 0);
    EXPECT_TRUE(gc->m_isWin);
    EXPECT_EQ(EndCheckSpy::calls, 1);
    EXPECT_EQ(EndCheckSpy::specialsAtCall, 2) << "the end check waits for both gifts";
    EXPECT_FALSE(gc->m_touchEnble) << "the level end has taken over";
}

// The level start of a shipped level (no tutorial) with all three start boosters, on the game clock.
TEST_F(BringIn, AShippedLevelStartsWithItsThreeBoosters) {
    UseShippedData();
    Global::bringBoosts = {true, true, true};
    const int savesBefore = SaveManager::Instance().writeCount();
    GameControl* gc = Open(12);
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->BringInRunning());
    const double start = engine().time().time - kDt;  // the routine started in the frame that built the board

    std::map<SpecialType, double> landed;
    double inputBack = -1;
    auto renderer = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
    std::string shot;
    for (int f = 0; f < 120; ++f) {
        StepFrames(1);
        const double t = engine().time().time - start;
        for (auto& [type, n] : Specials(gc))
            if (!landed.count(type)) landed[type] = t;
        if (gc->m_touchEnble && inputBack < 0) {
            inputBack = t;
            EXPECT_EQ(landed.size(), 3u) << "input came back before every special had landed";
            // The colour ball's effect still fades over it.
            renderer->DrawFrame();
            const char* dir = std::getenv("TILEHAVEN_SHOTS");
            shot = (dir ? std::string(dir) : ::testing::TempDir()) + "/start_boosters_placed.png";
            EXPECT_TRUE(renderer->SavePng(shot)) << shot;
        }
    }
    ASSERT_EQ(landed.size(), 3u);
    const double frame = kDt + 1e-4;
    EXPECT_NEAR(landed[Row], 0.3 + 0.35, frame);
    EXPECT_NEAR(landed[Bomb], 0.45 + 0.35, frame);
    EXPECT_NEAR(landed[Ball], 0.6 + 0.35, frame);
    EXPECT_NEAR(inputBack, landed[Ball], frame);
    EXPECT_EQ(Wallet(), (std::array<int, 3>{4, 4, 4}));
    EXPECT_EQ(SaveManager::Instance().writeCount() - savesBefore, 1);
    EXPECT_EQ(Global::bringBoosts, (std::array<bool, 3>{false, false, false}));
}

}  // namespace
