/*
 * Checks that the bundle manager opens a bundle once and then returns the same object, that names
 * differ by case, and that a failed lookup is logged but not remembered, so it works once the
 * bundle is defined.
 */
#include <gtest/gtest.h>

#include "core/ABManager.h"
#include "support/World.h"

namespace {

class Bundles : public test::World {
protected:
    // Definitions outlive the fixture, so both spellings are removed here to keep them from other
    // tests.
    ~Bundles() override {
        for (const char* name : {"fx_test", "FX_test"}) engine::AssetBundles::Forget(name);
    }
};

TEST_F(Bundles, OpenedOnceCaseSensitiveAndFailuresAreNotCached) {
    engine::AssetBundles::Define("fx_test", [](engine::AssetBundle& b) { b.AddSprite("spark", "spark"); });
    ABManager& ab = ABManager::Instance();
    ab.LoadFromFile("fx_test");
    int opened = engine::AssetBundles::OpenCount("fx_test");
    auto b = ab.GetBundle("fx_test");
    ASSERT_TRUE(b);
    EXPECT_EQ(ab.GetBundle("fx_test"), b);
    EXPECT_EQ(engine::AssetBundles::OpenCount("fx_test"), opened);
    EXPECT_EQ(ab.GetBundle("FX_test"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "FX_test"));
    EXPECT_FALSE(ab.IsCached("FX_test"));
    engine::AssetBundles::Define("FX_test", [](engine::AssetBundle&) {});
    EXPECT_NE(ab.GetBundle("FX_test"), nullptr);  // tried again, now there
    EXPECT_NE(ab.GetBundle("FX_test"), b);
}

}  // namespace
