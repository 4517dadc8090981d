/*
 * Covers the log front end, the start values of the global state and the reading of configuration
 * assets. Log lines travel by event from DebugMgr to a console component and also to the platform
 * log, so the tests compare the two. The configuration tests point the resource root at a
 * temporary folder, write a file there and load it. Debug mode, the resource root and the loaded
 * GameConfig are static, so the fixtures put back the first two and a test resets the third before
 * reading a changed file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ConfigRecords.h"
#include "core/DebugMgr.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "engine/Resources.h"
#include "support/World.h"
#include "tools/InfoText.h"

using MyFramework::DebugMgr;

namespace {

class LogFacade : public test::World {
protected:
    // The console has to exist before the first line is logged, since it collects lines as they
    // are sent.
    LogFacade() {
        console = engine::GameObject::Create("console")->AddComponent<InfoText>();
        DebugMgr::isDebugMode = true;
    }
    // One test turns the static flag off; it must not stay off for later tests.
    ~LogFacade() override { DebugMgr::isDebugMode = true; }
    InfoText* console;
};

TEST_F(LogFacade, LinesCarryTimeThenMessageAndReachTheirList) {
    DebugMgr::Log("ad loaded");
    DebugMgr::LogWarning("slow");
    DebugMgr::LogError("no fill");
    DebugMgr::LogException("boom");
    DebugMgr::LogPass("shown");
    // The pass line is the fifth entry: it counts in allList although no list by level takes it.
    // The assertion guards the indices below.
    ASSERT_EQ(console->allList.size(), 5u);
    // The stamp is the test world's fixed clock, and the message follows it with no space between.
    EXPECT_EQ(console->allList[0], "[Log]3/14/2026 9:30:00 AMad loaded");
    EXPECT_EQ(console->allList[1], "<color=yellow>[Warning]3/14/2026 9:30:00 AMslow</color>");
    EXPECT_EQ(console->allList[2], "<color=red>[Error]3/14/2026 9:30:00 AMno fill</color>");
    EXPECT_EQ(console->allList[3], "<color=red>[Exception]3/14/2026 9:30:00 AMboom</color>");
    EXPECT_EQ(console->logList, std::vector<std::string>{console->allList[0]});
    EXPECT_EQ(console->warningList, std::vector<std::string>{console->allList[1]});
    // Exceptions share the error list, in the order they were logged.
    EXPECT_EQ(console->errorList, (std::vector<std::string>{console->allList[2], console->allList[3]}));
    // A pass line fits no list: it goes to the platform error log only.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "无法添加log信息: <color=#7CFC00>[Pass]"));
    // Every line also reached the platform log at its level.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "ad loaded"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "slow"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "boom"));
}

TEST_F(LogFacade, OutsideDebugModeWarningsAndExceptionsAreDroppedAndNothingReachesTheConsole) {
    DebugMgr::isDebugMode = false;
    // A plain line is the one kind here that still reaches the platform log outside debug mode.
    DebugMgr::Log("kept");
    DebugMgr::LogWarning("dropped warning");
    DebugMgr::LogException("dropped exception");
    EXPECT_TRUE(console->allList.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "kept"));
    // Both messages contain this word, so one search covers the warning and the exception.
    EXPECT_FALSE(log().Contains("dropped"));
}

TEST_F(LogFacade, ConsoleStopsListeningWhenDestroyed) {
    engine::Destroy(console->gameObject());
    // Lets the destruction finish, as the listener is expected to be gone only then.
    StepFrames(1);
    // Sending a line now would call into the destroyed console if it were still registered.
    DebugMgr::Log("after");
    EXPECT_EQ(EventManager::Instance().ListenerCount(DebugMgr::DEBUG_ADD_LOG), 0u);
}

class GlobalState : public test::World {};

TEST_F(GlobalState, StartValues) {
    EXPECT_EQ(Global::curLevel, 1);
    EXPECT_TRUE(Global::firstLogin);
    EXPECT_FALSE(Global::playNext);
    EXPECT_FALSE(Global::isTestDevice);
    EXPECT_EQ(Global::TeamMaxLevel, 1900);
    EXPECT_EQ(Global::is_adv_cache_finish, (std::array<int, 3>{-1, -1, -1}));
    // Taken from the world's clock at the start of the test, not from real time.
    EXPECT_EQ(Global::life_login_time, StartTime());
    EXPECT_FALSE(Global::UIRoot);
}

class ConfigAssets : public test::World {
protected:
    // The old root is saved in the initialiser list, which runs before the body replaces it.
    ConfigAssets() : oldRoot(engine::Resources::Root()) { engine::Resources::SetRoot(dataDir()); }
    ~ConfigAssets() override { engine::Resources::SetRoot(oldRoot); }
    // Replaces any earlier file at that path. The temporary stream closes at the end of its
    // statement, so the text is on disk before the next load.
    void Write(const std::string& rel, const std::string& text) {
        auto p = std::filesystem::path(dataDir()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string oldRoot;
};

TEST_F(ConfigAssets, GameConfigReadsOnceAndAMissingKeyIsZero) {
    Write("Configs/GameConfig.json", R"({"MaxLevel":40,"OpenWinLevel":8})");
    const GameConfig& cfg = GameConfig::Instance();
    EXPECT_EQ(cfg.MaxLevel, 40);
    EXPECT_EQ(cfg.OpenWinLevel, 8);
    // The key is absent from the file, and a missing number reads as 0 without failing the load.
    EXPECT_EQ(cfg.CarnieReward, 0);
    Write("Configs/GameConfig.json", R"({"MaxLevel":99})");
    EXPECT_EQ(GameConfig::Instance().MaxLevel, 40);  // never read again
    EXPECT_TRUE(GameConfig::Loaded());
}

// Nothing is written first, so the asset does not exist at all.
TEST_F(ConfigAssets, MissingGameConfigIsLoggedAndEveryGateIsZero) {
    EXPECT_EQ(GameConfig::Instance().MaxLevel, 0);
    EXPECT_FALSE(GameConfig::Loaded());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Configs/GameConfig"));
}

// A config that reads as all defaults opens every gate: each such shape is an error naming the asset
// and the record, and the gates are not taken as loaded.
TEST_F(ConfigAssets, RecordsThatAreNotObjectsOrHoldNoKnownKeyAreErrors) {
    struct Case {
        const char* text;
        bool loads;
    };
    // Besides wrong shapes, three objects fail: one whose keys differ only in case, one whose
    // known key is null, and one cut off early. A single known key with a value is enough to load,
    // and unknown keys beside it do no harm.
    const Case cases[] = {
        {"null", false},
        {"[]", false},
        {R"([{"MaxLevel":40}])", false},
        {"40", false},
        {R"("MaxLevel")", false},
        {"{}", false},
        {R"({"maxlevel":40,"Open":8})", false},
        {R"({"MaxLevel":null})", false},
        {R"({"MaxLevel":40,)", false},
        {R"({"MaxLevel":40})", true},
        {R"({"MaxLevel":40,"Comment":"extra keys are fine"})", true},
    };
    for (const Case& c : cases) {
        Write("Configs/GameConfig.json", c.text);
        // The configuration is read once and kept, so without this each case would see the first
        // one's result.
        GameConfig::ResetForTests();
        // Clears the previous case's error, which would otherwise satisfy this case's search.
        log().Clear();
        // Asked before Instance(), so Loaded() has to bring about the read itself after a reset.
        EXPECT_EQ(GameConfig::Loaded(), c.loads) << c.text;
        EXPECT_EQ(GameConfig::Instance().MaxLevel, c.loads ? 40 : 0) << c.text;
        // The error must appear exactly when the load fails, so a good file that logs one is
        // caught as well.
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "config Configs/GameConfig: record GameConfig "),
                  !c.loads)
            << c.text;
    }
    // The other configuration records by the same rule.
    for (const Case& c : {Case{"null", false}, Case{"[]", false}, Case{R"({"list":[]})", false},
                          Case{R"({"configs":[{"title":"pack"}]})", true}}) {
        Write("Configs/ShopConfigs.json", c.text);
        log().Clear();
        // No reset is needed here: LoadConfigAsset reads the file again on each call, as the
        // changing sizes show.
        EXPECT_EQ(LoadConfigAsset<ShopConfigs>("Configs/ShopConfigs").configs.size(), c.loads ? 1u : 0u)
            << c.text;
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "config Configs/ShopConfigs: record ShopConfigs "),
                  !c.loads)
            << c.text;
    }
}

TEST_F(ConfigAssets, ConfigRecordsReadWithTheirShapesAndCallersGetCopies) {
    Write(
        "Configs/ShopConfigs.json",
        R"({"configs":[{"title":"specialoffer","list":[{"type":4,"num":-30},{"type":8,"num":500}],"price":4.99}]})");
    auto shop = LoadConfigAsset<ShopConfigs>("Configs/ShopConfigs");
    ASSERT_EQ(shop.configs.size(), 1u);
    const RewardStep& hammer = shop.configs[0].list[0];
    EXPECT_EQ(hammer.type, RewardType::Hammer);
    // A negative number means time without limit instead of a count: -30 is 30 minutes.
    EXPECT_TRUE(hammer.IsUnlimited());
    EXPECT_EQ(hammer.UnlimitedMinutes(), 30);
    // Makes 1000 of the 500 in this copy; the load below must still give 500.
    shop.configs[0].list[1].num *= 2;  // a caller doubling its reward
    EXPECT_EQ(LoadConfigAsset<ShopConfigs>("Configs/ShopConfigs").configs[0].list[1].num, 500);
    // A missing asset gives an empty record, so callers can loop over its list without a check.
    EXPECT_TRUE(LoadConfigAsset<BookConfigs>("Configs/Nope").list.empty());
}

}  // namespace
