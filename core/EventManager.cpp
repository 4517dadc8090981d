/*
 * Keeps one shared list of listeners per tag and calls them directly, on the caller's stack. Both
 * ways of sending end in Deliver, which holds the list it walks, while adding and removing go
 * through Writable, which copies a list that is still held. A listener may therefore add, remove
 * or clear listeners in the middle of a delivery.
 */
#include "core/EventManager.h"

#include <cstdlib>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "core/EventTags.h"
#include "engine/Log.h"

EventManager::Chain& EventManager::Writable(std::shared_ptr<Chain>& chain) {
    if (!chain)
        chain = std::make_shared<Chain>();
    else if (chain.use_count() > 1)
        chain = std::make_shared<Chain>(*chain);
    return *chain;
}

void EventManager::AddEventListener(const std::string& tag, EventListener fun) {
    Writable(eventDic[tag]).push_back(std::move(fun));
}

void EventManager::RemoveEventListener(const std::string& tag, const EventListener& fun) {
    auto it = eventDic.find(tag);
    if (it == eventDic.end() || !it->second) return;
    const Chain& current = *it->second;
    // Searched from the back, so of two equal listeners the one added last goes, one per call. The
    // index also fits the copy Writable may make.
    for (size_t i = current.size(); i-- > 0;) {
        if (current[i] == fun) {
            Chain& chain = Writable(it->second);
            chain.erase(chain.begin() + long(i));
            return;
        }
    }
}

namespace {
std::string TypeName(const std::type_info& type) {
    if (type == typeid(void)) return "none";
#if __has_include(<cxxabi.h>)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}
}  // namespace

void EventManager::TriggerEvent(const std::string& tag, const EventPayload& info) {
    for (const EventPayloadType& typed : kEventPayloadTypes) {
        if (tag != typed.tag) continue;
        // The insert runs only on a mismatch and succeeds once per tag, which limits the log to
        // one line. An empty payload has type void and so matches an EventKey<void>.
        if (info.type() != *typed.type && payloadMismatchLogged.insert(tag).second)
            engine::Log::Warning("EventManager: '" + tag + "' sent with a payload of type " +
                                 TypeName(info.type()) + "; its listeners read " + TypeName(*typed.type));
        break;
    }
    Deliver(tag, info);
}

void EventManager::TriggerEvent(const EventKey<void>& tag) {
    Deliver(tag.name, {});
}

void EventManager::Deliver(std::string_view tag, const EventPayload& info) {
    auto it = eventDic.find(tag);
    if (it == eventDic.end() || !it->second || it->second->empty()) return;
    // The chain as it stands when delivery starts: changes made by listeners count from the next one.
    std::shared_ptr<const Chain> chain = it->second;
    // Alive is asked just before each call because an earlier listener in this walk may have
    // destroyed the next receiver.
    for (const auto& l : *chain)
        if (l.Alive()) l(info);
}

void EventManager::Clear() {
    eventDic.clear();
}

size_t EventManager::ListenerCount(const std::string& tag) const {
    auto it = eventDic.find(tag);
    return it == eventDic.end() || !it->second ? 0 : it->second->size();
}
