/*
 * Tests the event bus by letting listeners write what they hear into one shared list, g_calls, and
 * comparing that list with the expected order of calls. Listeners are added under a tag, a trigger
 * walks them in order, and some of them change the bus or trigger again from inside their own
 * call. Further tests cover typed tags, checked partly by static_assert and partly through the
 * log, and the fallback for a payload of another type. The last test follows a component singleton
 * through a scene load and its destruction. Since g_calls is global, it has to be emptied before
 * each delivery whose calls are compared on their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "support/World.h"

namespace {

// Shared by listeners of different types, so that the order between them can be compared too.
std::vector<std::string> g_calls;

struct Ear {
    std::string name;
    std::string tag = "t";
    void Hear(const EventPayload& p) {
        // The fallback -1 makes a missing or non-int payload visible: "a:7" for a payload of 7,
        // "a:-1" for none.
        g_calls.push_back(name + ":" + std::to_string(PayloadAs<int>(p, -1)));
    }
    void HearAndLeave(const EventPayload& p) {
        Hear(p);
        // Removal needs the same tag, object and method as the registration, so this works only
        // for an Ear that was added with HearAndLeave.
        EventManager::Instance().RemoveEventListener(tag, this, &Ear::HearAndLeave);
    }
    Ear* friendToAdd = nullptr;
    void HearAndInvite(const EventPayload& p) {
        Hear(p);
        if (friendToAdd) EventManager::Instance().AddEventListener(tag, friendToAdd, &Ear::Hear);
        // Invites once only; otherwise every further delivery would add the friend again, and
        // duplicates are called as often as they were added.
        friendToAdd = nullptr;
    }
};

class EventBus : public test::World {
protected:
    // Runs as the initializer of the member below, so the list is empty before a test body starts.
    // It empties the list only and leaves the listeners on the bus alone.
    static EventManager& FreshBus() {
        g_calls.clear();
        return EventManager::Instance();
    }
    EventManager& bus = FreshBus();
    // Returns a copy of the calls of this one delivery, including those of triggers nested inside
    // it.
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
    // The list is a, b, a. Taking out the last equal entry leaves a, b; taking out the first would
    // leave b, a, which the next check would notice.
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
    // The leaver goes during this delivery and the inviter behind it must still be reached. The
    // guest is added during it and has to wait for the next one.
    EXPECT_EQ(Fire(1), (V{"leaver:1", "inviter:1"}));
    EXPECT_EQ(Fire(2), (V{"inviter:2", "guest:2"}));
}

// A listener that edits the bus while a delivery walks it: the walk goes on over the listeners it
// started with, and every edit holds from the next delivery on.
struct Editor {
    std::string name;
    std::function<void()> edit;
    void Hear(const EventPayload& p) {
        g_calls.push_back(name + ":" + std::to_string(PayloadAs<int>(p, -1)));
        // The edit is moved out before it runs. One row triggers the same tag from inside its edit
        // and so reaches this editor again; with the edit still in place that would never end.
        if (auto e = std::exchange(edit, nullptr)) e();
    }
};

TEST_F(EventBus, EditsDuringADeliveryLeaveItsWalkAloneAndHoldAfterIt) {
    struct Case {
        const char* what;
        std::function<void(EventManager&, Ear&, Ear&)> edit;
        // The calls expected from the delivery in which the edit happens, and from the one after
        // it.
        V first, second;
    };
    const Case cases[] = {
        {"removes an earlier one",
         [](EventManager& m, Ear& b, Ear&) { m.RemoveEventListener("t", &b, &Ear::Hear); },
         V{"b:1", "editor:1", "c:1"}, V{"editor:2", "c:2"}},
        {"removes a later one",
         [](EventManager& m, Ear&, Ear& c) { m.RemoveEventListener("t", &c, &Ear::Hear); },
         V{"b:1", "editor:1", "c:1"}, V{"b:2", "editor:2"}},
        {"adds one twice",
         [](EventManager& m, Ear& b, Ear&) {
             m.AddEventListener("t", &b, &Ear::Hear);
             m.AddEventListener("t", &b, &Ear::Hear);
         },
         V{"b:1", "editor:1", "c:1"}, V{"b:2", "editor:2", "c:2", "b:2", "b:2"}},
        {"clears the bus", [](EventManager& m, Ear&, Ear&) { m.Clear(); }, V{"b:1", "editor:1", "c:1"}, V{}},
        {"sends the same tag again after an add",
         [](EventManager& m, Ear& b, Ear&) {
             m.AddEventListener("t", &b, &Ear::Hear);
             // This nested walk starts after the add, so it covers four listeners: b, editor, c
             // and b again, all with 9. The outer walk began with three and has only c left, hence
             // "c:1" at the end.
             m.TriggerEvent("t", 9);
         },
         V{"b:1", "editor:1", "b:9", "editor:9", "c:9", "b:9", "c:1"}, V{"b:2", "editor:2", "c:2", "b:2"}},
    };
    for (const Case& c : cases) {
        // The listeners of a row are locals of the loop body, so entries of the row before must be
        // gone before anything is triggered again.
        bus.Clear();
        Editor editor{"editor", nullptr};
        Ear b{"b"}, last{"c"};
        bus.AddEventListener("t", &b, &Ear::Hear);
        bus.AddEventListener("t", &editor, &Editor::Hear);
        bus.AddEventListener("t", &last, &Ear::Hear);
        editor.edit = [&] { c.edit(bus, b, last); };
        EXPECT_EQ(Fire(1), c.first) << c.what;
        EXPECT_EQ(Fire(2), c.second) << c.what;
        // Each listener writes one line per delivery, so the number of second calls is also the
        // number of listeners left: 5 after the double add, 0 after the clear.
        EXPECT_EQ(bus.ListenerCount("t"), c.second.size()) << c.what;
    }
    // Drops the last row's listeners, whose objects ended with the loop body.
    bus.Clear();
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
    // Triggered directly, because Fire sends only the tag "t".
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
    // The listener is not removed by hand. The frame lets the destruction finish, and the bus
    // itself must then leave the component out.
    StepFrames(1);
    g_calls.clear();
    bus.TriggerEvent(EventTag::ChangeCoin);
    EXPECT_TRUE(g_calls.empty());
}

// A typed tag takes its own payload type only, checked while compiling.
template <class Tag, class P>
concept Sendable = requires(EventManager& m, const Tag& tag, P p) {
    // Holds only if this call compiles, so the asserts below can also state which calls must not.
    m.TriggerEvent(tag, p);
};
static_assert(Sendable<EventKey<engine::Vec3>, engine::Vec3>);
// A string literal is accepted for a string tag because it converts to std::string.
static_assert(Sendable<EventKey<std::string>, const char*>);
static_assert(!Sendable<EventKey<engine::Vec3>, std::string>);
static_assert(!Sendable<EventKey<std::string>, int>);
// A tag declared with void takes no payload at all.
static_assert(!Sendable<EventKey<void>, int>);

TEST_F(EventBus, ATypedTagReachesTheListenersOfItsName) {
    struct Picker {
        std::vector<engine::Vec3> got;
        // The fallback differs from the vector sent below, so a payload that lost its type on the
        // way would show.
        void On(const EventPayload& p) { got.push_back(PayloadAs<engine::Vec3>(p, {-1, -1, -1})); }
    } picker;
    Ear coin{"coin"};
    bus.AddEventListener(EventTag::BoostClick, &picker, &Picker::On);
    bus.AddEventListener(EventTag::ChangeCoin, &coin, &Ear::Hear);
    bus.TriggerEvent(TypedTag::BoostClick, engine::Vec3(2, 3, 0));
    bus.TriggerEvent(TypedTag::ChangeCoin);
    EXPECT_EQ(picker.got, std::vector<engine::Vec3>{engine::Vec3(2, 3, 0)});
    // This tag carries no payload, so the int reader reports its fallback.
    EXPECT_EQ(g_calls, V{"coin:-1"});
    EXPECT_FALSE(log().Contains("EventManager"));
}

TEST_F(EventBus, APayloadOfTheWrongTypeIsDeliveredAndLoggedOncePerTag) {
    struct Case {
        const char* what;
        const char* tag;
        EventPayload payload;
        bool logged;
    };
    // The order matters: the first three rows share one tag. The second logs the mismatch, and the
    // third stays quiet because that tag has had its message. The last row's tag has no declared
    // type, so nothing can mismatch.
    const Case cases[] = {
        {"its type", EventTag::BoostClick, engine::Vec3(1, 2, 0), false},
        {"another type", EventTag::BoostClick, 5, true},
        {"another type again", EventTag::BoostClick, std::string("5"), false},
        {"none where one is read", EventTag::ui_pop_event, EventPayload{}, true},
        {"one where none is read", EventTag::ChangeColor, 3, true},
        {"none where none is read", EventTag::ChangeCoin, EventPayload{}, false},
        {"a tag without a type", "t", 3.5, false},
    };
    for (const Case& c : cases) {
        Ear ear{c.what};
        bus.AddEventListener(c.tag, &ear, &Ear::Hear);
        // Clears only the text of the log; that a tag has been reported is still remembered, as
        // the third row needs.
        log().Clear();
        g_calls.clear();
        bus.TriggerEvent(c.tag, c.payload);
        EXPECT_EQ(g_calls.size(), 1u) << c.what;
        EXPECT_EQ(log().Contains("EventManager: '" + std::string(c.tag) + "'"), c.logged) << c.what;
        // The ear ends with this turn of the loop, and the next row may use the same tag.
        bus.RemoveEventListener(c.tag, &ear, &Ear::Hear);
    }
}

TEST(EventPayloads, WrongTypeGivesTheFallback) {
    EXPECT_EQ(PayloadAs<int>(EventPayload(5)), 5);
    // The text "5" is not turned into a number; only a payload that holds an int is read as one.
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
    // Looked up by name in the persistent scene. The old pointer is of no use here, since its
    // object has been destroyed.
    EXPECT_NE(engine().persistentScene().FindRoot("PopManagerLike"), nullptr);
}

}  // namespace
