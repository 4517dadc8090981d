#pragma once
// The whole game registered, a 720 x 1280 screen and a level-like canvas with the two pop-up roots,
// with helpers to open a level-end screen by its path, tap its buttons and finish a rewarded video as
// the ad layer would.
#include <string>

#include "core/GameWorld.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "platform/VideoButton.h"

namespace test {

class ScreenWorld : public GameWorld {
protected:
    ScreenWorld() {
        engine().RegisterScene("Level", [](engine::Scene&) {});
        engine().LoadScene("Level");
        StepFrames(1);
        canvas = engine::CreateUIRoot("Canvas");
        root1 = Root("UIRoot");
        root2 = Root("UIRoot2");
        Global::UIRoot = root1;
        Global::UIRoot2 = root2;
    }
    engine::GameObject* Root(const char* name) {
        auto* g = engine::GameObject::CreateUI(name, canvas);
        g->transform.SetAnchorMin({0, 0});
        g->transform.SetAnchorMax({1, 1});
        g->transform.SetSizeDelta({0, 0});
        return g;
    }

    template <class C>
    C* Open(const char* path) {
        engine::GameObject* g = engine::Resources::Instantiate(path, root1);
        return g ? g->GetComponent<C>() : nullptr;
    }

    // A tap at the middle of the object, through the event system as a finger would.
    void Tap(engine::GameObject* g) {
        ASSERT_TRUE(g);
        engine::UITest::Tap(engine::UITest::ScreenCenter(g));
        StepFrames(1);
    }
    void Tap(engine::Component* c) { Tap(c ? c->gameObject() : nullptr); }

    // The ad layer reports a video watched to the end; the reward comes 0.05 s later.
    void WatchVideo(VideoButton* vb) {
        ASSERT_TRUE(vb);
        vb->onCompleteCallBack();
        StepSeconds(0.1f);
    }

    static WalletData& Wallet() { return SaveManager::Instance().GetWalletData(); }
    static SingleData& Single() { return SaveManager::Instance().GetSingleData(); }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* root1 = nullptr;
    engine::GameObject* root2 = nullptr;
};

}  // namespace test
