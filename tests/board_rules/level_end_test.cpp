// The end of a level on the board: the win's payout and what is saved with it, the celebration and
// the leftover-move harvest up to the win screen, a harvest short of plain pieces, the skip tap, the
// moves running out, revives (moves by losses, bonus specials by revives), the lose screen and the
// interstitials after a win. The screens are stand-ins registered under their resource paths; the
// board reaches them through the level end's hooks, recorded here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../board/BoardFixture.h"
#include "board_rules/LevelEndHooks.h"
#include "core/AddStepCtrl.h"
#include "core/Global.h"
#include "engine/Engine.h"
#include "engine/ui/Widgets.h"
#include "platform/SdkTool.h"

namespace {

const char* const kScreens[] = {"UI/layer/WinLayer",      "UI/layer/FuhuoLayer",   "UI/layer/LoseLayer",
                                "UI/layer/OutOfMove",     "UI/battle/PKLoseLoad",  "UI/champion/ChampionLose",
                                "game_prefabs/logoSpine", "game_prefabs/FireWork", "game_prefabs/Add5Step",
                                "game_prefabs/Add3Step"};

class LevelEnd : public test::GridBoardWorld {
protected:
    LevelEnd() {
        for (const char* path : kScreens)
            engine::Resources::RegisterTemplate(path,
                                                [this, p = std::string(path)](engine::GameObject* parent) {
                                                    made.emplace_back(p, float(engine::Time::unscaledTime()));
                                                    return engine::GameObject::CreateUI(p, parent);
                                                });
        LevelEndHooks::fuhuoInit = [this](engine::GameObject*, std::function<void()> revive,
                                          std::function<void()> video, std::function<void()> giveUp) {
            onRevive = std::move(revive);
            onVideo = std::move(video);
            onGiveUp = std::move(giveUp);
        };
        LevelEndHooks::fuhuoSetNum = [this](engine::GameObject*, int revives, int videos) {
            fuhuoNums.emplace_back(revives, videos);
        };
        LevelEndHooks::loseAddDone = [this](engine::GameObject*, bool done) { doneList.push_back(done); };
    }
    ~LevelEnd() override {
        LevelEndHooks::fuhuoInit = nullptr;
        LevelEndHooks::fuhuoSetNum = nullptr;
        LevelEndHooks::loseAddDone = nullptr;
    }

    int Made(const std::string& path) const {
        int n = 0;
        for (auto& [p, t] : made) n += p == path;
        return n;
    }
    float MadeAt(const std::string& path) const {
        for (auto& [p, t] : made)
            if (p == path) return t;
        return -1;
    }
    static int Specials(GameControl* gc) { return gc->GetSpecialNum(); }
    static std::map<SpecialType, int> Placed(GameControl* gc) {
        std::map<SpecialType, int> out;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c); e && e->m_kind == -1) out[e->m_specialType]++;
        return out;
    }
    static int Coins() { return SaveManager::Instance().GetWalletData().coin; }

    // A 4 x 2 board whose one swap takes the last three reds: the level is won with 19 moves left and
    // five plain pieces, none in a run (the refill brings coins, which never match).
    GameControl* WinningBoard(int level = 7) {
        GameControl* gc = Board("Y G B P / R R Y R", level, {{1, 3}});
        if (gc) Settle(gc);
        return gc;
    }
    void Win(GameControl* gc) { Swap(gc, 2, 0, Direction::Right); }

    std::vector<std::pair<std::string, float>> made;
    std::function<void()> onRevive, onVideo, onGiveUp;
    std::vector<std::pair<int, int>> fuhuoNums;
    std::vector<bool> doneList;
};

TEST_F(LevelEnd, PayoutByDifficultyCoinLevelPassPointsAndChampion) {
    struct Case {
        const char* name;
        int level, difficulty;
        bool champion, pass, coinLevel, battle;
        int coins, passPoints, multiple;
    };
    const Case cases[] = {
        {"normal", 7, 0, false, false, false, false, 30, 0, 1},
        {"hard", 7, 1, false, false, false, false, 100, 0, 3},
        {"super hard", 7, 2, false, false, false, false, 150, 0, 5},
        {"normal with the pass", 7, 0, false, true, false, false, 30, 1, 1},
        {"super hard with the pass", 7, 2, false, true, false, false, 150, 5, 5},
        {"level 29 is super hard whatever its file", 29, 0, false, false, false, false, 150, 0, 5},
        {"level 25 is hard whatever its file", 25, 0, false, false, false, false, 100, 0, 3},
        {"champion", 7, 1, true, false, false, false, 100, 0, 3},
        {"coin level", 7, 2, false, false, true, false, 40, 0, 5},
        {"battle", 7, 0, false, false, false, true, 230, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SaveManager& save = SaveManager::Instance();
        WalletData& wallet = save.GetWalletData();
        wallet.isChampion = k.champion;
        wallet.championLv = 3;
        wallet.championGet = 0;
        wallet.curLevel = k.level;
        save.GetVesmarData().getExp = 0;
        save.GetGameProgress().levelFailCount = 2;
        Global::isOpenVesmarPass = k.pass;
        Global::isBattleGame = k.battle;
        Global::playNext = false;
        MapData m =
            test::GridLevel("R Y B G / Y B G R / B G R Y",
                            k.coinLevel ? std::vector<Target>{{17, 0}} : std::vector<Target>{{1, 10}});
        m.difficulty = k.difficulty;
        MapManager::ResetForTests();
        GameControl* gc = Build(m, k.level);
        ASSERT_NE(gc, nullptr);
        if (k.coinLevel) gc->m_targetCounts[0] = 40;
        Global::isBattleGame = k.battle;
        save.FlushPendingSave();
        const int coinsBefore = Coins(), writes = save.writeCount();
        gc->ImmediateWin();
        save.FlushPendingSave();
        EXPECT_EQ(gc->m_coinNum, k.coins);
        EXPECT_EQ(gc->m_multiple, k.multiple);
        EXPECT_EQ(save.GetVesmarData().getExp, k.passPoints);
        // The payout is in the wallet, saved with the level advance.
        EXPECT_EQ(Coins() - coinsBefore, k.coins);
        EXPECT_EQ(save.writeCount(), writes + 1);
        EXPECT_EQ(wallet.curLevel, k.champion ? k.level : k.level + 1);
        EXPECT_EQ(wallet.championLv, k.champion ? 4 : 3);
        EXPECT_EQ(wallet.championGet, k.champion ? k.multiple : 0);
        EXPECT_EQ(save.GetGameProgress().levelFailCount, 0);
        EXPECT_TRUE(Global::playNext);
        EXPECT_TRUE(gc->m_isComplete);
        // A second test win pays nothing more.
        gc->ImmediateWin();
        EXPECT_EQ(Coins() - coinsBefore, k.coins);
    }
    Global::isBattleGame = false;
    SaveManager::Instance().GetWalletData().isChampion = false;
}

TEST_F(LevelEnd, AWinCelebratesHarvestsEveryLeftoverMoveAndOpensTheWinScreen) {
    GameControl* gc = WinningBoard();
    ASSERT_NE(gc, nullptr);
    const int coinsBefore = Coins();
    Win(gc);
    ASSERT_TRUE(StepUntil([gc] { return gc->m_isComplete; }, 5));
    const float won = float(engine::Time::unscaledTime());
    ASSERT_TRUE(StepUntil([this] { return Made("UI/layer/WinLayer") > 0; }, 30));

    // Logo 0.8 s after the win, fireworks 0.8 s later and 0.3 s apart, the harvest from the 2 s end.
    EXPECT_NEAR(MadeAt("game_prefabs/logoSpine") - won, 0.8f, 0.05f);
    EXPECT_NEAR(MadeAt("game_prefabs/FireWork") - won, 1.6f, 0.05f);
    EXPECT_EQ(Made("game_prefabs/FireWork"), 5);
    EXPECT_EQ(Made("UI/layer/WinLayer"), 1);
    EXPECT_EQ(Made("UI/layer/FuhuoLayer"), 0);
    // Every plain piece became a special and fired for a coin; the moves left over are paid too:
    // 30 + 5 fired + 14 moves.
    EXPECT_EQ(Specials(gc), 0);
    EXPECT_EQ(gc->m_moveNum, 14);
    EXPECT_EQ(Global::coinNum, 30 + 5 + 14);
    EXPECT_EQ(Coins() - coinsBefore, Global::coinNum);
}

TEST_F(LevelEnd, ATapSkipsTheHarvestAndPaysWhatIsLeft) {
    GameControl* gc = WinningBoard();
    ASSERT_NE(gc, nullptr);
    const int coinsBefore = Coins();
    Win(gc);
    // Three conversions have landed.
    ASSERT_TRUE(StepUntil([gc] { return gc->m_isComplete && gc->m_moveNum <= 16; }, 10));
    const int specials = Specials(gc), moves = gc->m_moveNum;
    ASSERT_TRUE(gc->TouchPanel);
    auto* button = gc->TouchPanel->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(Made("UI/layer/WinLayer"), 1);
    EXPECT_EQ(Global::coinNum, 30 + moves + specials);
    // Nothing is converted or fired after the tap, and a second tap opens nothing.
    StepSeconds(3);
    button->onClick.Invoke();
    EXPECT_EQ(Made("UI/layer/WinLayer"), 1);
    EXPECT_EQ(Specials(gc), specials);
    EXPECT_EQ(Coins() - coinsBefore, Global::coinNum);
}

TEST_F(LevelEnd, OutOfMovesShowsTheBannerThenTheReviveOffer) {
    MapData m = test::GridLevel("R Y B G / Y B G R / B G R Y", {{5, 10}});
    m.move = 1;
    MapManager::ResetForTests();
    GameControl* gc = Build(m, 7);
    ASSERT_NE(gc, nullptr);
    Settle(gc);
    gc->m_moveNum = 0;
    ASSERT_TRUE(gc->CheckGame());
    EXPECT_FALSE(gc->m_touchEnble);
    EXPECT_EQ(Made("UI/layer/OutOfMove"), 1);
    EXPECT_EQ(Made("UI/layer/FuhuoLayer"), 0);
    StepSeconds(2.1f);
    ASSERT_EQ(Made("UI/layer/FuhuoLayer"), 1);
    EXPECT_NEAR(MadeAt("UI/layer/FuhuoLayer") - MadeAt("UI/layer/OutOfMove"), 2, 0.05f);
    ASSERT_EQ(fuhuoNums.size(), 1u);
    EXPECT_EQ(fuhuoNums[0], std::make_pair(0, 0));
    ASSERT_TRUE(onRevive && onVideo && onGiveUp);
    // A second check while the offer is up opens nothing more.
    EXPECT_TRUE(gc->CheckGame());
    StepSeconds(2.1f);
    EXPECT_EQ(Made("UI/layer/FuhuoLayer"), 1);

    // Giving up: the lose screen, each goal ticked or not, one more loss of the level.
    SaveManager::Instance().GetGameProgress().levelFailCount = 1;
    onGiveUp();
    EXPECT_EQ(Made("UI/layer/LoseLayer"), 1);
    EXPECT_EQ(doneList, std::vector<bool>{false});
    EXPECT_EQ(SaveManager::Instance().GetGameProgress().levelFailCount, 2);
}

TEST_F(LevelEnd, ReviveMovesByLossesAndBonusSpecialsByRevives) {
    // Moves by earlier losses of the level.
    const std::map<int, int> moves{{0, 5}, {3, 5}, {4, 10}, {5, 15}, {7, 25}, {8, 30}, {12, 30}};
    for (auto [fails, want] : moves) EXPECT_EQ(GameControl::ReviveMoves(fails), want) << fails;

    GameControl* gc = Board("R c R c R c / c R c R c R / R c R c R c / c R c R c R", 7, {{5, 10}});
    ASSERT_NE(gc, nullptr);
    Settle(gc);
    using S = SpecialType;
    const std::vector<std::map<S, int>> bonus{{},
                                              {{S::Row_Clear, 1}},
                                              {{S::Row_Clear, 1}, {S::Area_Clear, 1}},
                                              {{S::Color_Clear, 1}, {S::Area_Clear, 1}},
                                              {{S::Color_Clear, 2}},
                                              {{S::Color_Clear, 2}}};
    for (size_t i = 0; i < bonus.size(); ++i) {
        SCOPED_TRACE(i);
        const std::map<S, int> before = Placed(gc);
        SaveManager::Instance().GetGameProgress().levelFailCount = int(i) + 2;
        gc->m_moveNum = 0;
        gc->m_touchEnble = false;
        gc->OnFuhuo();
        EXPECT_EQ(gc->m_moveNum, GameControl::ReviveMoves(int(i) + 2));
        EXPECT_TRUE(gc->m_clearing);
        ASSERT_TRUE(StepUntil([gc] { return gc->m_touchEnble && !gc->BringInRunning(); }, 3));
        EXPECT_FALSE(gc->m_clearing);
        std::map<S, int> placed = Placed(gc);
        for (auto& [type, n] : before) placed[type] -= n;
        std::erase_if(placed, [](auto& kv) { return kv.second == 0; });
        EXPECT_EQ(placed, bonus[i]);
        EXPECT_EQ(gc->m_funhuoNum, std::min(int(i) + 1, 4));
        EXPECT_EQ(gc->m_videoNum, int(i) + 1);
    }
    // A video revive: three moves, no bonus, the revive count unchanged.
    gc->m_moveNum = 0;
    gc->OnFuhuoVideo();
    EXPECT_EQ(gc->m_moveNum, 3);
    EXPECT_EQ(gc->m_funhuoNum, 4);
    EXPECT_EQ(gc->m_videoNum, int(bonus.size()) + 1);
    EXPECT_EQ(Made("game_prefabs/Add3Step"), 1);
    EXPECT_EQ(Made("game_prefabs/Add5Step"), int(bonus.size()));
}

TEST_F(LevelEnd, AReviveBadgeWithItsControlShowsThePictureOfTheMovesGiven) {
    engine::Image* image = nullptr;
    AddStepCtrl* ctrl = nullptr;
    engine::Resources::RegisterTemplate("game_prefabs/Add5Step", [&](engine::GameObject* parent) {
        engine::GameObject* g = engine::GameObject::CreateUI("Add5Step", parent);
        image = g->AddComponent<engine::Image>();
        ctrl = g->AddComponent<AddStepCtrl>();
        for (int i = 0; i < 6; ++i)
            ctrl->addStepSps.push_back(engine::Sprite::Load("game_prefabs/addStep" + std::to_string(i)));
        image->sprite = ctrl->addStepSps[0];
        return g;
    });
    GameControl* gc = Board("R c R c R c / c R c R c R / R c R c R c / c R c R c R", 7, {{5, 10}});
    ASSERT_NE(gc, nullptr);
    Settle(gc);
    // Earlier losses of the level: 5 moves keep the plain badge, 10 to 30 show pictures 1 to 5.
    const std::map<int, int> pictures{{0, 0}, {3, 0}, {4, 1}, {6, 3}, {8, 5}, {12, 5}};
    for (auto [fails, want] : pictures) {
        SCOPED_TRACE(fails);
        SaveManager::Instance().GetGameProgress().levelFailCount = fails;
        gc->m_moveNum = 0;
        gc->m_touchEnble = false;
        gc->OnFuhuo();
        ASSERT_TRUE(ctrl && image);
        EXPECT_EQ(image->sprite, ctrl->addStepSps[size_t(want)]);
        ASSERT_TRUE(StepUntil([gc] { return gc->m_touchEnble && !gc->BringInRunning(); }, 3));
    }
}

TEST_F(LevelEnd, InterstitialsAfterAWin) {
    struct Case {
        int level;
        bool battle;
        int playCount;
        bool shown;
    };
    const Case cases[] = {{15, false, 0, true},
                          {16, false, 1, false},
                          {13, false, 1, false},
                          {17, true, 2, false},
                          {16, true, 3, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        Global::isBattleGame = k.battle;
        Global::playCount = k.playCount;
        MapData m = test::GridLevel("R Y B G / Y B G R / B G R Y", {{1, 10}});
        MapManager::ResetForTests();
        GameControl* gc = Build(m, k.level);
        ASSERT_NE(gc, nullptr);
        Global::isBattleGame = k.battle;
        SdkTool::Instance().m_intertStatusStr = "none";
        gc->ImmediateWin();
        StepSeconds(3);
        EXPECT_EQ(SdkTool::Instance().m_intertStatusStr != "none", k.shown);
    }
    Global::isBattleGame = false;
}

}  // namespace

namespace {

// A board without a move that no shuffle can mend (two of each colour) is dealt new colours from the
// level's colours: a move appears, no run is ready-made, the same pieces stay and no move is cut.
TEST_F(LevelEnd, ABoardNoShuffleMendsIsDealtNewColoursWithAMove) {
    GameControl* gc = Board("R Y B G / G B Y R", 7, {{5, 10}});
    ASSERT_NE(gc, nullptr);
    Settle(gc);
    ASSERT_FALSE(gc->FindMove());
    gc->m_showList2 = {1, 2, 3, 4};
    gc->m_maxShuffles = 10;
    const int moves = gc->m_moveNum;
    std::vector<Element*> pieces;
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c) pieces.push_back(gc->ElementAt(r, c));
    gc->ExchangeBox();
    ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled() && gc->m_touchEnble; }, 30));
    EXPECT_TRUE(log().Contains("dealt new colours"));
    EXPECT_TRUE(gc->FindMove().has_value());
    EXPECT_FALSE(gc->MatchAll(false));
    EXPECT_EQ(gc->m_moveNum, moves);
    EXPECT_TRUE(gc->InputOpen());
    size_t i = 0;
    for (int r = 0; r < gc->Row_InMap(); ++r)
        for (int c = 0; c < gc->Col_InMap(); ++c) {
            Element* e = gc->ElementAt(r, c);
            ASSERT_NE(e, nullptr);
            EXPECT_GE(e->m_type, 1);
            EXPECT_LE(e->m_type, 4);
            EXPECT_TRUE(std::find(pieces.begin(), pieces.end(), e) != pieces.end()) << i++;
        }
    // Two plain pieces can never make a move: nothing is dealt.
    GameControl* small = Board("R c / c Y", 7, {{5, 10}});
    ASSERT_NE(small, nullptr);
    Settle(small);
    EXPECT_FALSE(small->DealNewColours());
    EXPECT_EQ(small->ElementAt(0, 1)->m_type, 1);
}

}  // namespace

namespace {

// The last move fires a propeller: nothing is offered while it flies. A landing that takes the last
// goal piece wins; one that does not leads to the out-of-moves banner, and only then.
TEST_F(LevelEnd, TheLastMoveWaitsForAPropellerInFlight) {
    for (int goal : {1, 5}) {
        SCOPED_TRACE(goal);
        made.clear();
        int flyingAtBanner = -1;
        engine::Resources::RegisterTemplate("UI/layer/OutOfMove", [&](engine::GameObject* parent) {
            made.emplace_back("UI/layer/OutOfMove", 0.f);
            flyingAtBanner = GameControl::Instance->m_flyNum;
            return engine::GameObject::CreateUI("OutOfMove", parent);
        });
        GameControl* gc = Board("+ c c / c c R", 7, {{1, goal}});
        ASSERT_NE(gc, nullptr);
        Settle(gc);
        gc->m_moveNum = 1;
        Tap(gc->ElementAt(0, 1));
        ASSERT_TRUE(StepUntil([gc] { return gc->m_flyNum > 0; }, 2));
        ASSERT_TRUE(StepUntil([&] { return gc->m_isComplete || Made("UI/layer/OutOfMove") > 0; }, 10));
        StepSeconds(2.5f);
        if (goal == 1) {
            EXPECT_TRUE(gc->m_isComplete);
            EXPECT_EQ(Made("UI/layer/OutOfMove"), 0);
        } else {
            EXPECT_FALSE(gc->m_isWin);
            EXPECT_EQ(flyingAtBanner, 0);
            EXPECT_EQ(Made("UI/layer/FuhuoLayer"), 1);
        }
    }
}

}  // namespace

namespace {

// A wall level of three parts: each part ends when its goals are collected (the wall marker is never
// collected), the next part is built and settles, input comes back, and the last part's win is the
// level's.
TEST_F(LevelEnd, AThreePartWallLevelIsPlayedToItsWin) {
    GameControl* gc = Board("Y G B P / R R Y R", 7, {{53, 3}, {1, 3}});
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->isMultiMap);
    EXPECT_EQ(gc->multiMapCount, 3);
    EXPECT_EQ(gc->wallLockNum, 3);
    for (int part = 1; part <= 3; ++part) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(StepUntil([gc] { return gc->IsSettled() && gc->InputOpen(); }, 10)) << gc->BusyDump();
        EXPECT_EQ(gc->multiMapIndex, part);
        EXPECT_EQ(gc->isMultiMap, part < 3);
        EXPECT_FALSE(gc->m_isWin);
        Win(gc);
        if (part < 3) {
            ASSERT_TRUE(StepUntil([gc, part] { return gc->multiMapIndex == part + 1; }, 10));
            EXPECT_FALSE(gc->m_isComplete);
        }
    }
    ASSERT_TRUE(StepUntil([this] { return Made("UI/layer/WinLayer") > 0; }, 40));
    EXPECT_TRUE(gc->m_isComplete);
    EXPECT_EQ(Made("UI/layer/FuhuoLayer"), 0);
}

}  // namespace

namespace {

// Giving up opens the lose screen of the mode: a battle level every tenth level, the champion's in
// champion mode, else the level's with each goal ticked in goal order; start boosters not placed are
// dropped, and the loss is counted.
TEST_F(LevelEnd, TheLoseScreenByMode) {
    struct Case {
        int level;
        bool champion;
        const char* screen;
    };
    const Case cases[] = {{7, false, "UI/layer/LoseLayer"},
                          {20, false, "UI/battle/PKLoseLoad"},
                          {7, true, "UI/champion/ChampionLose"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screen);
        made.clear();
        doneList.clear();
        SaveManager& save = SaveManager::Instance();
        save.GetWalletData().isChampion = k.champion;
        save.GetGameProgress().levelFailCount = 3;
        GameControl* gc = Board("R Y B G / Y B G R / B G R Y", k.level, {{1, 5}, {2, 4}});
        ASSERT_NE(gc, nullptr);
        Settle(gc);
        gc->m_targetCounts = {0, 4};
        Global::bringBoosts = {true, false, true};
        gc->OnShowLose();
        EXPECT_EQ(Made(k.screen), 1);
        EXPECT_EQ(made.size(), 1u);
        const bool levelScreen = k.screen == std::string("UI/layer/LoseLayer");
        EXPECT_EQ(doneList, levelScreen ? std::vector<bool>({true, false}) : std::vector<bool>());
        EXPECT_EQ(Global::bringBoosts, (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(save.GetGameProgress().levelFailCount, 4);
    }
    SaveManager::Instance().GetWalletData().isChampion = false;
}

}  // namespace
