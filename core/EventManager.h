#pragma once
// The string event bus: a tag, one optional payload, delivered at once to every listener of the tag
// in the order they were added.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/BaseSingelton.h"
#include "engine/Object.h"

using EventPayload = std::any;

template <class P>
struct EventKey;  // a tag with its payload type, in core/EventTags.h

// A listener is a method on an object; two listeners are equal when they call the same method on the
// same object, so a component removes itself with a freshly made listener of its own.
class EventListener {
public:
    template <class T>
    static EventListener Of(T* receiver, void (T::*method)(const EventPayload&)) {
        EventListener l;
        l.receiver_ = receiver;
        l.type_ = std::type_index(typeid(T));
        static_assert(sizeof(method) <= sizeof(l.method_), "member function pointer too large");
        std::memcpy(l.method_.data(), &method, sizeof(method));
        l.call_ = [receiver, method](const EventPayload& p) { (receiver->*method)(p); };
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            l.alive_ = static_cast<const engine::Object*>(receiver)->Token();
            l.tracked_ = true;
        }
        return l;
    }
    bool operator==(const EventListener& o) const {
        return receiver_ == o.receiver_ && type_ == o.type_ && method_ == o.method_;
    }
    // A listener on a scene object that is gone is never called.
    bool Alive() const { return !tracked_ || !alive_.expired(); }
    void operator()(const EventPayload& p) const { call_(p); }

private:
    EventListener() : type_(typeid(void)) {}
    const void* receiver_ = nullptr;
    std::type_index type_;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::function<void(const EventPayload&)> call_;
    std::weak_ptr<char> alive_;
    bool tracked_ = false;
};

class EventManager : public BaseSingelton<EventManager> {
public:
    void AddEventListener(const std::string& tag, EventListener fun);
    void RemoveEventListener(const std::string& tag, const EventListener& fun);
    // A payload whose type is not the one the typed tag of that name carries is still delivered (its
    // listeners read their fallback); the first such send of each tag is logged.
    void TriggerEvent(const std::string& tag, const EventPayload& info = {});
    template <class P>
    void TriggerEvent(const EventKey<P>& tag, std::type_identity_t<P> payload) {
        Deliver(tag.name, EventPayload(std::move(payload)));
    }
    void TriggerEvent(const EventKey<void>& tag);
    void Clear();
    // Listeners on `tag` (for tests and the debug tools).
    size_t ListenerCount(const std::string& tag) const;

    template <class T>
    void AddEventListener(const std::string& tag, T* receiver, void (T::*method)(const EventPayload&)) {
        AddEventListener(tag, EventListener::Of(receiver, method));
    }
    template <class T>
    void RemoveEventListener(const std::string& tag, T* receiver, void (T::*method)(const EventPayload&)) {
        RemoveEventListener(tag, EventListener::Of(receiver, method));
    }

private:
    using Chain = std::vector<EventListener>;
    void Deliver(std::string_view tag, const EventPayload& info);
    // The chain a change may edit in place: a copy first while a delivery still walks it.
    Chain& Writable(std::shared_ptr<Chain>& chain);
    // Looked up by the tag's own characters (no string built per event). A delivery holds the
    // chain it walks, so a listener that adds or removes listeners edits a copy.
    std::map<std::string, std::shared_ptr<Chain>, std::less<>> eventDic;
    std::set<std::string> payloadMismatchLogged;  // tags already logged for a payload of the wrong type
};

// Payload unpacking by the type the tag carries; a wrong or missing payload gives the fallback.
template <class T>
T PayloadAs(const EventPayload& p, T fallback = T{}) {
    if (const T* v = std::any_cast<T>(&p)) return *v;
    return fallback;
}
