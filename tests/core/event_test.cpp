#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "support/World.h"

namespace {

std::vector<std::string> g_calls;

struct Ear {
    std::string name;
    std::string tag = "t";
    void Hear(const EventPayload& p) {
        g_calls.push_back(name + ":" + std::to_string(PayloadAs<int>(p, -1)));
    }
    void HearAndLeave(const EventPayload& p) {
        Hear(p);
        EventManager::Instance().RemoveEventListener(tag, this, &Ear::HearAndLeave);
    }
    Ear* friendToAdd = nullptr;
    void HearAndInvite(const EventPayload& p) {
        Hear(p);
        if (friendToAdd) EventManager::Instance().AddEventListener(tag, friendToAdd, &Ear::Hear);
        friendToAdd = nullptr;
    }
};

class EventBus : public test::World {
protected:
    static EventManager& FreshBus() {
        g_calls.clear();
        return EventManager::Instance();
    }
    EventManager& bus = FreshBus();
    std::vector<std::string> Fire(int payload = 0) {
        g_calls.clear();
        bus.TriggerEvent("t", payload);
        return g_calls;
    }
    using V = std::vector<std::string>;
};

TEST_F(EventBus, DeliversInOrderWithDuplicatesAndRemovesTheLastEqual) {
    Ear a{"a"}, b{"b"};
    EXPECT_EQ(Fire(), V{});  // nobody listens yet
    bus.AddEventListener("t", &a, &Ear::Hear);
    bus.AddEventListener("t", &b, &Ear::Hear);
    bus.AddEventListener("t", &a, &Ear::Hear);
    EXPECT_EQ(Fire(7), (V{"a:7", "b:7", "a:7"}));
    bus.RemoveEventListener("t", &a, &Ear::Hear);
    EXPECT_EQ(Fire(1), (V{"a:1", "b:1"}));
    // Another method of the same object is not equal.
    bus.RemoveEventListener("t", &b, &Ear::HearAndLeave);
    EXPECT_EQ(Fire(2), (V{"a:2", "b:2"}));
    bus.RemoveEventListener("t", &a, &Ear::Hear);
    bus.RemoveEventListener("t", &b, &Ear::Hear);
    EXPECT_EQ(Fire(), V{});
    bus.AddEventListener("t", &b, &Ear::Hear);
    EXPECT_EQ(Fire(3), (V{"b:3"}));
    bus.RemoveEventListener("never", &b, &Ear::Hear);  // silent
}

TEST_F(EventBus, ChangesDuringADeliveryCountFromTheNextOne) {
    Ear leaver{"leaver"}, inviter{"inviter"}, guest{"guest"};
    bus.AddEventListener("t", &leaver, &Ear::HearAndLeave);
    bus.AddEventListener("t", &inviter, &Ear::HearAndInvite);
    inviter.friendToAdd = &guest;
    EXPECT_EQ(Fire(1), (V{"leaver:1", "inviter:1"}));
    EXPECT_EQ(Fire(2), (V{"inviter:2", "guest:2"}));
}

TEST_F(EventBus, NestedTriggersAreDeliveredBeforeTheOuterGoesOn) {
    struct Chain {
        void Outer(const EventPayload&) {
            g_calls.push_back("outer-begin");
            EventManager::Instance().TriggerEvent("inner");
            g_calls.push_back("outer-end");
        }
        void Inner(const EventPayload&) { g_calls.push_back("inner"); }
    } c;
    bus.AddEventListener("outer", &c, &Chain::Outer);
    bus.AddEventListener("inner", &c, &Chain::Inner);
    bus.TriggerEvent("outer");
    EXPECT_EQ(g_calls, (V{"outer-begin", "inner", "outer-end"}));
}

struct Listening : engine::Component {
    void Hear(const EventPayload&) { g_calls.push_back("component"); }
};

TEST_F(EventBus, NeverCallsADestroyedComponent) {
    auto* go = engine::GameObject::Create("ear");
    auto* c = go->AddComponent<Listening>();
    bus.AddEventListener(EventTag::ChangeCoin, c, &Listening::Hear);
    bus.TriggerEvent(EventTag::ChangeCoin);
    EXPECT_EQ(g_calls, V{"component"});
    engine::Destroy(go);
    StepFrames(1);
    g_calls.clear();
    bus.TriggerEvent(EventTag::ChangeCoin);
    EXPECT_TRUE(g_calls.empty());
}

TEST(EventPayloads, WrongTypeGivesTheFallback) {
    EXPECT_EQ(PayloadAs<int>(EventPayload(5)), 5);
    EXPECT_EQ(PayloadAs<int>(EventPayload(std::string("5")), -1), -1);
    EXPECT_EQ(PayloadAs<int>(EventPayload{}, -2), -2);
}

struct PopManagerLike : SingletonMonoBase<PopManagerLike> {
    bool started = false;
    void Start() override { started = true; }
};

class Singletons : public test::World {};

TEST_F(Singletons, ComponentSingletonLivesOnItsOwnObjectAndComesBackAfterDestroy) {
    PopManagerLike* first = PopManagerLike::Instance();
    EXPECT_EQ(first, PopManagerLike::Instance());
    EXPECT_EQ(first->gameObject()->name(), "PopManagerLike");
    EXPECT_FALSE(first->started);  // starts before its first update, not inside Instance
    engine().RegisterScene("Next", [](engine::Scene&) {});
    engine().LoadScene("Next");
    EXPECT_EQ(PopManagerLike::Instance(), first);  // survives scene loads
    engine::Destroy(first->gameObject());
    StepFrames(1);
    PopManagerLike* second = PopManagerLike::Instance();
    EXPECT_TRUE(second);
    EXPECT_FALSE(second->started);
    EXPECT_NE(engine().persistentScene().FindRoot("PopManagerLike"), nullptr);
}

}  // namespace
