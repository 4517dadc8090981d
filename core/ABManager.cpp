/*
 * Keeps opened bundles in a map by name and raises a shared counter when the map is altered, so
 * callers holding a bundle can tell when to ask again.
 */
#include "core/ABManager.h"

#include "engine/Log.h"

void ABManager::LoadFromFile(const std::string& bundleName) {
    GetBundle(bundleName);
}

std::shared_ptr<engine::AssetBundle> ABManager::GetBundle(const std::string& bundleName) {
    if (auto it = bundleDicts.find(bundleName); it != bundleDicts.end()) return it->second;
    auto bundle = engine::AssetBundles::Load(bundleName);
    if (!bundle) {
        engine::Log::Error("ABManager: bundle '" + bundleName + "' cannot be opened");
        return nullptr;
    }
    bundleDicts[bundleName] = bundle;
    ++generation_;
    engine::Log::Info("ABManager: bundle '" + bundleName + "' opened");
    return bundle;
}

void ABManager::AddBundle(const std::string& bundleName, std::shared_ptr<engine::AssetBundle> bundle) {
    // The first bundle under a name stays; a null or a duplicate leaves the counter alone.
    if (!bundle || IsCached(bundleName)) return;
    bundleDicts[bundleName] = std::move(bundle);
    ++generation_;
}

void ABManager::UnLoadAsset(const std::string& bundleName) {
    bundleDicts.erase(bundleName);
    // Counts even when the name wasn't cached.
    ++generation_;
}
