#pragma once
// The two ways a manager is reached: a plain object made on first use, or a component on its own
// scene object that survives scene loads. The plain one outlives the engine, so it registers its
// reset when first made (a test world resets them all); the component goes with its engine.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Singletons.h"

template <class T>
class BaseSingelton {
public:
    static T& Instance() {
        if (!instance) {
            instance = new T();
            engine::RegisterReset(&BaseSingelton::ResetForTests);
        }
        return *instance;
    }
    // Tests start from a fresh manager; the game itself never drops one.
    static void ResetForTests() {
        delete instance;
        instance = nullptr;
    }

protected:
    BaseSingelton() = default;
    static inline T* instance = nullptr;
};

namespace core_detail {
// The simple class name of a type, as the scene object of a component singleton is named.
inline std::string SimpleTypeName(const std::type_info& t) {
    int status = 0;
    char* raw = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : t.name();
    std::free(raw);
    if (auto lt = name.find('<'); lt != std::string::npos) name = name.substr(0, lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}
}  // namespace core_detail

template <class T>
class SingletonMonoBase : public engine::Component {
public:
    // A destroyed singleton object counts as absent: the next access makes a fresh one.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        auto* go = engine::GameObject::Create(core_detail::SimpleTypeName(typeid(T)));
        engine::DontDestroyOnLoad(go);
        T* c = go->AddComponent<T>();
        _instance = engine::Ref<T>(c);
        return c;
    }
    static bool Exists() { return _instance.Alive(); }

protected:
    static inline engine::Ref<T> _instance;
};
