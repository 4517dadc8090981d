// A shipped level played in the real level scene, frame by frame on the fake clock: won by the board's
// own hints up to the win screen, and lost on its only move through the out-of-moves banner, the
// revive offer and a give-up to the lose screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../board/BoardFixture.h"
#include "../board/HintPlayer.h"
#include "core/AddStepCtrl.h"
#include "core/Global.h"
#include "engine/FileWriter.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "screens/FuhuoLayer.h"
#include "screens/LoseLayer.h"
#include "screens/WinLayer.h"

namespace {

using engine::GameObject;

// Level 2: two colour goals, no tutorial.
constexpr int kLevel = 2;

class LevelEndScene : public test::BoardWorld {
protected:
    // Opens the level scene on the level the save is at, as the home screen's play button does.
    GameControl* PlaySavedLevel(int level) {
        SaveManager::Instance().GetWalletData().curLevel = level;
        SaveManager::Instance().SaveGameData();
        GameControl::forcedLevel = 0;
        engine::Random::Seed(7);
        engine().LoadScene("GameScene");
        StepFrames(1);
        // The loading screen fades out over the board; wait for it as a player would.
        StepUntil([this] { return !engine().Find("Canvas/LoadingLayer"); }, 3);
        GameControl* gc = GameControl::Instance.Get();
        EXPECT_TRUE(gc);
        if (gc) StepUntil([gc] { return test::BoardStill(gc); }, 10);
        return gc;
    }
    GameObject* Screen(const char* name) { return Global::UIRoot ? Global::UIRoot->Find(name) : nullptr; }
    void Tap(engine::Component* c) {
        ASSERT_TRUE(c);
        engine::UITest::Tap(engine::UITest::ScreenCenter(c->gameObject()));
        StepFrames(1);
    }
    // Plays the move the board's hint shows.
    bool PlayOneMove(GameControl* gc) {
        std::optional<GameControl::FoundMove> m = gc->FindMove();
        if (!m || m->r2 < 0) return false;
        gc->SwapElement(gc->ElementAt(m->r, m->c), m->r2, m->c2);
        return true;
    }
    // The save as the next start of the game reads it from disk.
    void Reload() {
        StepSeconds(0.2f);
        engine::FileWriter::Flush();
        SaveManager::ResetForTests();
    }
    // Whether a log line holds the fragment.
    bool Logged(const std::string& fragment) {
        for (const auto& l : log().Lines())
            if (l.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Draws the frame into $TILEHAVEN_SHOTS (else the test's temporary folder) as `name`.
    void Shot(const std::string& name) {
        auto renderer = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
        renderer->DrawFrame();
        const char* dir = std::getenv("TILEHAVEN_SHOTS");
        const std::string path = (dir ? std::string(dir) : ::testing::TempDir()) + "/" + name;
        EXPECT_TRUE(renderer->SavePng(path)) << path;
    }
    static WalletData& Wallet() { return SaveManager::Instance().GetWalletData(); }
    static int Fails() { return SaveManager::Instance().GetGameProgress().levelFailCount; }
};

TEST_F(LevelEndScene, AShippedLevelWonByHintsEndsOnTheWinScreenWithTheLevelAdvancedAndPaid) {
    UseShippedData();
    SaveManager::Instance().GetGameProgress().levelFailCount = 2;
    const int coins = Wallet().coin;
    GameControl* gc = PlaySavedLevel(kLevel);
    ASSERT_TRUE(gc);
    test::HintRun run = test::PlayByHints(gc, [this] { StepFrames(1); });
    ASSERT_TRUE(run.won) << run.stuck << " after " << run.moves << " moves";
    // The celebration: the logo, then the fireworks over the goals.
    ASSERT_TRUE(StepUntil([gc] { return gc->m_logoSpine.Get(); }, 10));
    ASSERT_TRUE(StepUntil([gc] { return gc->m_targetRoot && gc->m_targetRoot->Find("FireWork"); }, 3));
    StepSeconds(0.4f);
    Shot("level_end_win_celebration.png");
    ASSERT_TRUE(StepUntil([this] { return Screen("WinLayer"); }, 60));
    EXPECT_FALSE(Logged("no template 'game_prefabs/"));
    WinLayer* w = Screen("WinLayer")->GetComponent<WinLayer>();
    ASSERT_TRUE(w);
    ASSERT_TRUE(StepUntil([w] { return w->isTouch; }, 5));
    EXPECT_GT(Global::coinNum, 0);
    EXPECT_EQ(Wallet().coin - coins, Global::coinNum);
    EXPECT_EQ(Fails(), 0);
    // What is on disk, as the next start reads it.
    Reload();
    EXPECT_EQ(Wallet().curLevel, kLevel + 1);
    EXPECT_EQ(Fails(), 0);
}

TEST_F(LevelEndScene, AOneMoveLevelEndsThroughTheBannerAndTheOfferOnTheLoseScreen) {
    // The shipped level with a single move, in the test's own data folder.
    std::ifstream in(shippedRoot() + "/maps/map" + std::to_string(kLevel) + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    auto m = engine::json::FromText<MapData>(text.str(), "level");
    ASSERT_TRUE(m);
    m->move = 1;
    WriteLevel(kLevel, *m);
    const int fails = Fails();
    GameControl* gc = PlaySavedLevel(kLevel);
    ASSERT_TRUE(gc);
    ASSERT_EQ(gc->m_moveNum, 1);
    ASSERT_TRUE(PlayOneMove(gc));
    ASSERT_TRUE(StepUntil([this] { return Screen("OutOfMove"); }, 30));
    EXPECT_FALSE(Screen("FuhuoLayer"));
    StepSeconds(1.5f);
    EXPECT_FALSE(Screen("FuhuoLayer"));
    StepSeconds(0.6f);
    GameObject* offer = Screen("FuhuoLayer");
    ASSERT_TRUE(offer);
    FuhuoLayer* f = offer->GetComponent<FuhuoLayer>();
    ASSERT_TRUE(f);
    EXPECT_EQ(Fails(), fails);
    Tap(f->m_closeBtn);
    StepFrames(2);
    EXPECT_TRUE(Screen("LoseLayer"));
    EXPECT_EQ(Fails(), fails + 1);
    EXPECT_FALSE(gc->m_touchEnble);
    Reload();
    EXPECT_EQ(Fails(), fails + 1);
    EXPECT_EQ(Wallet().curLevel, kLevel);
}

TEST_F(LevelEndScene, ARevivesMovesBadgeShowsTheMovesGivenAndFliesToTheCounter) {
    std::ifstream in(shippedRoot() + "/maps/map" + std::to_string(kLevel) + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    auto m = engine::json::FromText<MapData>(text.str(), "level");
    ASSERT_TRUE(m);
    m->move = 1;
    WriteLevel(kLevel, *m);
    // After the sixth failure a paid revive gives 20 moves: the badge's third picture after its own.
    SaveManager::Instance().GetGameProgress().levelFailCount = 6;
    GameControl* gc = PlaySavedLevel(kLevel);
    ASSERT_TRUE(gc);
    ASSERT_TRUE(PlayOneMove(gc));
    ASSERT_TRUE(StepUntil([this] { return Screen("FuhuoLayer"); }, 30));
    struct Case {
        void (GameControl::*revive)();
        const char* badge;
        int moves;
        size_t picture;
    };
    for (const Case& c : {Case{&GameControl::OnFuhuo, "Add5Step", 20, 3},
                          Case{&GameControl::OnFuhuoVideo, "Add3Step", 3, 0}}) {
        SCOPED_TRACE(c.badge);
        (gc->*c.revive)();
        StepSeconds(0.3f);
        GameObject* badge = Screen(c.badge);
        ASSERT_TRUE(badge);
        auto* ctrl = badge->GetComponent<AddStepCtrl>();
        ASSERT_TRUE(ctrl);
        ASSERT_LT(c.picture, ctrl->addStepSps.size());
        EXPECT_EQ(badge->GetComponent<engine::Image>()->sprite, ctrl->addStepSps[c.picture]);
        Shot(std::string("level_end_badge_") + c.badge + ".png");
        ASSERT_TRUE(StepUntil([this, &c] { return !Screen(c.badge); }, 3));
        EXPECT_EQ(gc->m_moveNum, c.moves);
        EXPECT_TRUE(gc->m_touchEnble);
    }
    EXPECT_FALSE(Logged("no badge"));
    EXPECT_FALSE(Logged("AddStepCtrl:"));
}

}  // namespace
