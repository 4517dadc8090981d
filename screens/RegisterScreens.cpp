#include "screens/RegisterScreens.h"

#include "board/GameControl.h"
#include "board/ToolPanel.h"
#include "board_rules/LevelEndHooks.h"
#include "core/DebugMgr.h"
#include "core/Global.h"
#include "engine/Resources.h"
#include "screens/AddStepAds.h"
#include "screens/BoosterLayer.h"
#include "screens/FuhuoLayer.h"
#include "screens/LoseLayer.h"
#include "screens/QuitLayer.h"
#include "screens/ScreenTemplates.h"
#include "screens/UnlockBooster.h"
#include "screens/StartPaths.h"

namespace {

// The component of that screen, or null with a logged error (a wrong template, a screen gone).
template <class C>
C* ScreenPart(engine::GameObject* screen, const char* what) {
    C* c = screen ? screen->GetComponent<C>() : nullptr;
    if (!c)
        MyFramework::DebugMgr::LogError(std::string("level end: no ") + what + " on the screen it opened");
    return c;
}

}  // namespace

void RegisterScreens() {
    RegisterScreenTemplates();
    // The board's tool bar opens the booster shop for a tool with none left.
    RegisterBoosterLayer();
    ToolHooks::boosterInitTool = [](engine::GameObject* shop, int booster) {
        if (auto* b = ScreenPart<BoosterLayer>(shop, "BoosterLayer")) b->InitTool(booster);
    };
    ToolHooks::boosterShowCoin = [](engine::GameObject* shop) {
        if (auto* b = ScreenPart<BoosterLayer>(shop, "BoosterLayer")) b->ShowCoin();
    };
    RegisterUnlockBooster();
    RegisterStartTemplates();
    // The start screen's booster row opens the same booster shop for a start booster with none left.
    StartLayer::initBoosterShop = [](engine::GameObject* shop, int booster) {
        if (auto* b = ScreenPart<BoosterLayer>(shop, "BoosterLayer")) {
            b->InitTool(booster);
            b->ShowCoin();
        }
    };
    LevelEndHooks::fuhuoInit = [](engine::GameObject* screen, std::function<void()> onRevive,
                                  std::function<void()> onVideo, std::function<void()> onGiveUp) {
        if (auto* f = ScreenPart<FuhuoLayer>(screen, "FuhuoLayer"))
            f->Init(std::move(onRevive), std::move(onVideo), std::move(onGiveUp));
    };
    LevelEndHooks::fuhuoSetNum = [](engine::GameObject* screen, int revivesUsed, int videosUsed) {
        if (auto* f = ScreenPart<FuhuoLayer>(screen, "FuhuoLayer")) f->SetFuhuoNum(revivesUsed, videosUsed);
    };
    LevelEndHooks::loseAddDone = [](engine::GameObject* screen, bool done) {
        if (auto* l = ScreenPart<LoseLayer>(screen, "LoseLayer")) l->AddDoneList(done);
    };
    LevelEndHooks::addStepSetActions = [](engine::GameObject* screen, std::function<void()> onVideo,
                                          std::function<void()> onClose) {
        if (auto* a = ScreenPart<AddStepAds>(screen, "AddStepAds"))
            a->SetActions(std::move(onVideo), std::move(onClose));
    };
    // The running level ends as lost; outside a level (a dialog opened alone) the plain lose screen.
    QuitLayer::showLose = [] {
        if (GameControl* level = GameControl::Instance.Get())
            level->OnShowLose();
        else
            engine::Resources::Instantiate(LoseLayer::resourcePath, Global::UIRoot.Get());
    };
}
