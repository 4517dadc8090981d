#pragma once
// Listener lists for widget events (a button's click, a toggle's change). A listener is a function,
// or an object and one of its methods: removal finds "the same method on the same object", and a
// listener whose object is gone is skipped.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

template <class... Args>
class UnityEvent {
public:
    int AddListener(std::function<void(Args...)> fn) {
        list_.push_back({next_, std::move(fn), nullptr, {}, false, {}});
        return next_++;
    }
    template <class T>
    int AddListener(T* obj, void (T::*method)(Args...)) {
        L l{next_, [obj, method](Args... a) { (obj->*method)(a...); }, obj, obj->Token(), true, Key(method)};
        list_.push_back(std::move(l));
        return next_++;
    }
    template <class T>
    void RemoveListener(T* obj, void (T::*method)(Args...)) {
        std::string k = Key(method);
        std::erase_if(list_, [&](const L& l) { return l.hasObj && l.obj == obj && l.key == k; });
    }
    void RemoveListener(int id) {
        std::erase_if(list_, [&](const L& l) { return l.id == id; });
    }
    void RemoveAllListeners() { list_.clear(); }
    size_t listenerCount() const { return list_.size(); }

    void Invoke(Args... args) {
        auto copy = list_;
        for (auto& l : copy) {
            if (l.hasObj && l.token.expired()) continue;
            if (l.fn) l.fn(args...);
        }
    }

private:
    struct L {
        int id;
        std::function<void(Args...)> fn;
        const void* obj;
        std::weak_ptr<char> token;
        bool hasObj;
        std::string key;
    };
    template <class M>
    static std::string Key(M m) {
        std::string k(sizeof(M), '\0');
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    std::vector<L> list_;
    int next_ = 1;
};

}  // namespace engine
