// A component hears the frame and the application only once it has started. Classes with none of those
// hooks of their own skip the queue of starts; one with any of them must still wait for its first
// frame, however few hooks it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/World.h"

using namespace engine;

namespace {

std::vector<std::string>* g_heard = nullptr;
void Heard(const char* what) {
    if (g_heard) g_heard->push_back(what);
}

struct OnlyStart : Component {
    void Start() override { Heard("Start"); }
};
struct OnlyUpdate : Component {
    void Update() override { Heard("Update"); }
};
struct OnlyLateUpdate : Component {
    void LateUpdate() override { Heard("LateUpdate"); }
};
struct OnlyFocus : Component {
    void OnApplicationFocus(bool) override { Heard("Focus"); }
};
struct OnlyPause : Component {
    void OnApplicationPause(bool) override { Heard("Pause"); }
};
struct OnlyQuit : Component {
    void OnApplicationQuit() override { Heard("Quit"); }
};
struct NoHooks : Component {
    void Awake() override { Heard("Awake"); }
};

class Starts : public test::World {
protected:
    Starts() { g_heard = &heard; }
    ~Starts() override { g_heard = nullptr; }
    std::vector<std::string> heard;
};

TEST_F(Starts, NothingIsHeardBeforeTheFirstFrameAndAllOfItAfter) {
    struct Case {
        const char* hook;
        std::function<void(GameObject*)> add;
    };
    const Case cases[] = {
        {"Start", [](GameObject* g) { g->AddComponent<OnlyStart>(); }},
        {"Update", [](GameObject* g) { g->AddComponent<OnlyUpdate>(); }},
        {"LateUpdate", [](GameObject* g) { g->AddComponent<OnlyLateUpdate>(); }},
        {"Focus", [](GameObject* g) { g->AddComponent<OnlyFocus>(); }},
        {"Pause", [](GameObject* g) { g->AddComponent<OnlyPause>(); }},
        {"Quit", [](GameObject* g) { g->AddComponent<OnlyQuit>(); }},
    };
    auto events = [this] {
        engine().SendApplicationFocus(true);
        engine().SendApplicationPause(false);
        engine().SendApplicationQuit();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        // Made and then switched off and on again in one frame: queued again, still not started.
        GameObject* go = GameObject::Create("a");
        go->AddComponent<NoHooks>();
        c.add(go);
        go->SetActive(false);
        go->SetActive(true);
        heard.clear();
        events();
        EXPECT_EQ(heard, std::vector<std::string>{}) << "heard before its start";
        StepFrames(1);
        events();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string(c.hook)), 1) << "not heard once started";
        Destroy(go);
        StepFrames(1);
    }
}

// Only the components with application hooks of their own are walked for the application's events: they
// hear each one in the order they were made, however many plain components come and go around them, and
// the count of components still counts every one.
TEST_F(Starts, ListenersHearTheApplicationInTheOrderTheyWereMadeAmongPlainOnes) {
    struct Named : Component {
        const char* name = "";
        void OnApplicationFocus(bool) override { Heard(name); }
    };
    const size_t before = engine().componentCount();
    std::vector<GameObject*> plain;
    for (const char* name : {"first", "second", "third"}) {
        for (int i = 0; i < 20; ++i) {
            plain.push_back(GameObject::Create("plain"));
            plain.back()->AddComponent<Component>();
        }
        GameObject::Create(name)->AddComponent<Named>()->name = name;
    }
    EXPECT_EQ(engine().componentCount(), before + 63);
    for (size_t i = 0; i < plain.size(); i += 2) Destroy(plain[i]);  // gaps enough to squeeze the lists
    StepFrames(1);
    EXPECT_EQ(engine().componentCount(), before + 33);
    heard.clear();
    engine().SendApplicationFocus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
