#pragma once
// Opens each asset bundle once and hands the same bundle to every caller for the rest of the run.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/BaseSingelton.h"
#include "engine/Resources.h"

class ABManager : public BaseSingelton<ABManager> {
public:
    std::string filePath = "bundles/";

    // Opens and caches a bundle unless it is cached already.
    void LoadFromFile(const std::string& bundleName);
    // The cached bundle, opened now when needed; nullptr (logged) when it cannot be opened, and the
    // failure is not cached, so a later call tries again.
    std::shared_ptr<engine::AssetBundle> GetBundle(const std::string& bundleName);
    void AddBundle(const std::string& bundleName, std::shared_ptr<engine::AssetBundle> bundle);
    void UnLoadAsset(const std::string& bundleName);
    bool IsCached(const std::string& bundleName) const { return bundleDicts.count(bundleName) != 0; }
    // Changes whenever a manager's set of bundles changes (a new manager included): code that asks for
    // the same bundle many times a move keeps it while this stays the same.
    static uint64_t Generation() { return generation_; }

    ABManager() { ++generation_; }

private:
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> bundleDicts;
    static inline uint64_t generation_ = 0;
};
