// Every level-end template builds with what it names, and a picture of each screen as a player sees
// it (software renderer; the pictures go to $TILEHAVEN_SHOTS, else the test's temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScreenWorld.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "screens/FuhuoLayer.h"
#include "screens/LoseLayer.h"
#include "screens/QuitLayer.h"
#include "screens/ScreenTemplates.h"
#include "screens/WinLayer.h"

namespace {

class Look : public test::ScreenWorld {
protected:
    std::vector<std::string> Complaints() {
        std::vector<std::string> out;
        for (const auto& l : log().Lines())
            if (l.level != engine::LogLevel::Info) out.push_back(l.text);
        log().Clear();
        return out;
    }
    void Shot(const std::string& name) {
        auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
        ASSERT_TRUE(r);
        r->DrawFrame();
        const char* dir = std::getenv("TILEHAVEN_SHOTS");
        std::string path = (dir ? std::string(dir) : ::testing::TempDir()) + "/" + name + ".png";
        EXPECT_TRUE(r->SavePng(path)) << path;
    }
    void Clear() {
        for (int i = root1->childCount() - 1; i >= 0; --i) engine::Destroy(root1->GetChild(i));
        StepFrames(1);
    }
};

TEST_F(Look, EveryTemplateBuildsWithWhatItNames) {
    Global::curLevel = 8;
    for (const std::string& path : ScreenTemplates::Paths()) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::Resources::Instantiate(path, root1));
        StepSeconds(0.5f);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
        Clear();
    }
}

TEST_F(Look, PicturesOfTheScreens) {
    Global::curLevel = 8;
    Wallet().curLevel = 25;
    Global::coinNum = 57;
    Open<WinLayer>(WinLayer::resourcePath);
    StepSeconds(3);
    Shot("win_layer");
    Clear();

    FuhuoLayer* f = Open<FuhuoLayer>(FuhuoLayer::resourcePath);
    f->SetFuhuoNum(2, 2);
    StepSeconds(0.5f);
    Shot("fuhuo_layer");
    Global::bookScore = 12;
    Single().winCount = 2;
    f->OnCloseClick();
    StepSeconds(0.5f);
    Shot("fuhuo_warning");
    Clear();

    LoseLayer* l = Open<LoseLayer>(LoseLayer::resourcePath);
    for (bool d : {true, false, true}) l->AddDoneList(d);
    StepSeconds(0.5f);
    Shot("lose_layer");
    Clear();

    Global::bookScore = 0;
    Single().winCount = 0;
    Open<QuitLayer>(QuitLayer::resourcePath);
    StepSeconds(0.5f);
    Shot("quit_layer");
    Clear();

    engine::Resources::Instantiate("game_prefabs/AddStepAds", root1);
    StepSeconds(1.2f);
    Shot("add_step_ads");
    Clear();

    engine::Resources::Instantiate("UI/layer/OutOfMove", root1);
    StepSeconds(0.6f);
    Shot("out_of_move");
}

}  // namespace
