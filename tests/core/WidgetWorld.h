#pragma once
// A world with the shared widget templates, a 720 x 1280 screen and a canvas with the two pop-up
// roots.
#include "core/AudioManger.h"
#include "core/BezierUtils.h"
#include "core/Global.h"
#include "core/WidgetTemplates.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/World.h"

namespace test {

class WidgetWorld : public World {
protected:
    WidgetWorld() {
        engine::Screen::SetSize(720, 1280);
        RegisterWidgetTemplates();
        canvas = engine::CreateUIRoot("Canvas");
        root1 = Stretch("UIRoot");
        root2 = Stretch("UIRoot2");
        Global::UIRoot = root1;
        Global::UIRoot2 = root2;
        // A host for routines, as a screen would start them on itself.
        host = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    class Host : public engine::Component {};

    engine::GameObject* Stretch(const char* name) {
        auto* g = engine::GameObject::CreateUI(name, canvas);
        g->transform.SetAnchorMin({0, 0});
        g->transform.SetAnchorMax({1, 1});
        g->transform.SetSizeDelta({0, 0});
        return g;
    }
    // Screen point of a canvas position (the canvas centre is the screen centre).
    static engine::Vec2 At(engine::Vec2 canvasPos) { return {360 + canvasPos.x, 640 + canvasPos.y}; }
    void TapAt(engine::Vec2 canvasPos) {
        engine::UITest::Tap(At(canvasPos));
        StepFrames(1);
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* root1 = nullptr;
    engine::GameObject* root2 = nullptr;
    Host* host = nullptr;
};

}  // namespace test
