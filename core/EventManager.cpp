#include "core/EventManager.h"

void EventManager::AddEventListener(const std::string& tag, EventListener fun) {
    eventDic[tag].push_back(std::move(fun));
}

void EventManager::RemoveEventListener(const std::string& tag, const EventListener& fun) {
    auto it = eventDic.find(tag);
    if (it == eventDic.end()) return;
    auto& chain = it->second;
    for (size_t i = chain.size(); i-- > 0;) {
        if (chain[i] == fun) {
            chain.erase(chain.begin() + long(i));
            return;
        }
    }
}

void EventManager::TriggerEvent(const std::string& tag, const EventPayload& info) {
    auto it = eventDic.find(tag);
    if (it == eventDic.end() || it->second.empty()) return;
    // The chain as it stands when delivery starts: changes made by listeners count from the next one.
    std::vector<EventListener> chain = it->second;
    for (const auto& l : chain)
        if (l.Alive()) l(info);
}

void EventManager::Clear() {
    eventDic.clear();
}

size_t EventManager::ListenerCount(const std::string& tag) const {
    auto it = eventDic.find(tag);
    return it == eventDic.end() ? 0 : it->second.size();
}
