#include "screens/RegisterScreens.h"

#include <type_traits>

#include "board_rules/LevelEndHooks.h"
#include "core/DebugMgr.h"
#include "core/Global.h"
#include "engine/Resources.h"
#include "screens/AddStepAds.h"
#include "screens/FuhuoLayer.h"
#include "screens/LoseLayer.h"
#include "screens/QuitLayer.h"
#include "screens/ScreenTemplates.h"

namespace {

// The screen object the level end hands over, whatever pointer type its slots are declared with.
template <class T>
engine::GameObject* AsObject(T* screen) {
    if constexpr (std::is_convertible_v<T*, engine::GameObject*>)
        return screen;
    else
        return reinterpret_cast<engine::GameObject*>(screen);
}

// The component of that screen, or null with a logged error (a wrong template, a screen gone).
template <class C, class T>
C* ScreenPart(T* screen, const char* what) {
    engine::GameObject* g = AsObject(screen);
    C* c = g ? g->GetComponent<C>() : nullptr;
    if (!c)
        MyFramework::DebugMgr::LogError(std::string("level end: no ") + what + " on the screen it opened");
    return c;
}

}  // namespace

void RegisterScreens() {
    RegisterScreenTemplates();
    LevelEndHooks::fuhuoInit = [](auto* screen, std::function<void()> onRevive, std::function<void()> onVideo,
                                  std::function<void()> onGiveUp) {
        if (auto* f = ScreenPart<FuhuoLayer>(screen, "FuhuoLayer"))
            f->Init(std::move(onRevive), std::move(onVideo), std::move(onGiveUp));
    };
    LevelEndHooks::fuhuoSetNum = [](auto* screen, int revivesUsed, int videosUsed) {
        if (auto* f = ScreenPart<FuhuoLayer>(screen, "FuhuoLayer")) f->SetFuhuoNum(revivesUsed, videosUsed);
    };
    LevelEndHooks::loseAddDone = [](auto* screen, bool done) {
        if (auto* l = ScreenPart<LoseLayer>(screen, "LoseLayer")) l->AddDoneList(done);
    };
    LevelEndHooks::addStepSetActions = [](auto* screen, std::function<void()> onVideo,
                                          std::function<void()> onClose) {
        if (auto* a = ScreenPart<AddStepAds>(screen, "AddStepAds"))
            a->SetActions(std::move(onVideo), std::move(onClose));
    };
    // Until the level end ends a quit level itself: the plain lose screen.
    QuitLayer::showLose = [] {
        engine::Resources::Instantiate(LoseLayer::resourcePath, Global::UIRoot.Get());
    };
}
