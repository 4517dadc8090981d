// The configuration we ship must read cleanly: every key known, every value of its field's type.
#include <gtest/gtest.h>

#include "core/ConfigRecords.h"
#include "core/GameConfig.h"
#include "engine/Resources.h"
#include "support/World.h"

namespace {

template <class T>
void ExpectReadsCleanly(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    ASSERT_TRUE(text) << path;
    engine::json::ReadReport report;
    auto record = engine::json::FromText<T>(*text, path, &report);
    ASSERT_TRUE(record) << path;
    EXPECT_TRUE(report.problems.empty()) << path << ": " << report.problems.front();
    // No key the record does not know (a misspelt key would silently read as 0).
    auto parsed = engine::json::Parse(*text, path);
    EXPECT_EQ(nlohmann::json::parse(engine::json::ToJson(*record).dump()), *parsed) << path;
}

class ShippedData : public test::World {};

TEST_F(ShippedData, ConfigurationAssetsReadCleanly) {
    ExpectReadsCleanly<GameConfig>("Configs/GameConfig");
    ExpectReadsCleanly<BoosterConfig>("Configs/BoosterConfig");
    for (const char* p : {"Configs/BookConfigs", "Configs/DroneConfigs", "Configs/SkyRaceConfigs",
                          "Configs/CarnieConfigs", "Configs/CiclePackConfigs"})
        ExpectReadsCleanly<BookConfigs>(p);
    for (const char* p : {"Configs/ShopConfigs", "Configs/GrandPaConfigs", "Configs/TeamPackConfigs"})
        ExpectReadsCleanly<ShopConfigs>(p);
}

TEST_F(ShippedData, FeatureGatesAreWithinTheShippedLevels) {
    const GameConfig& g = GameConfig::Instance();
    ASSERT_TRUE(GameConfig::Loaded());
    for (int gate : {g.OpenWinLevel, g.OpenBooksLevel, g.OpenVesmarPass, g.FreeCoinLevel, g.CirclePack,
                     g.CarnieReward}) {
        EXPECT_GT(gate, 1);
        EXPECT_LE(gate, g.MaxLevel);
    }
    // Every regular level up to the last one ships (every tenth is a battle level with a castle file).
    for (int lv = 1; lv <= g.MaxLevel; ++lv) {
        if (lv % 10 != 0) {
            EXPECT_TRUE(engine::Resources::TextExists("maps/map" + std::to_string(lv))) << lv;
        }
    }
    auto boosters = LoadConfigAsset<BoosterConfig>("Configs/BoosterConfig");
    ASSERT_EQ(boosters.boosterDatas.size(), 7u);  // one per booster reward type 1-7
    for (auto& b : boosters.boosterDatas) {
        EXPECT_GE(b.price, 100) << b.boosterName;
        EXPECT_LT(b.price, 1000) << b.boosterName;
    }
}

}  // namespace
