// The player's save record against the .NET binary formatter (mono, tests/core/peer/SavePeer.cs),
// through SaveManager and the real "GameConfig.save": mono reads the saves our manager writes, strictly,
// to the same values; our manager loads the saves mono writes to the same values; and both sides write
// the same bytes for the same graph.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/nrbf/Writer.h"
#include "support/World.h"
#include "tests/nrbf/MonoPeer.h"
#include "tests/nrbf/Print.h"

namespace {

using nrbf_test::Printer;

// A player some way into the game, built through the manager as the game builds it. SavePeer.cs
// (Cases.Played) builds the same graph.
void Play(SaveManager& s) {
    const engine::DateTime now = engine::Clock::Now();
    WalletData& w = s.GetWalletData();
    w.curLevel = 23;
    w.potion = 4;
    w.exp = 120;
    s.AddCoin(250);
    s.AddTool(int(RewardType::Hammer), 2);
    s.SetToolUnlimit(int(RewardType::Rocket), 1800);
    s.GetTool(int(RewardType::TNT)).isUnLock = true;

    SingleData& single = s.GetSingleData();
    single.winCount = 3;
    single.winStreakOpen = true;
    single.languageId = 1;
    single.total_login_time = 5400;
    // Nothing in the game makes an offer timer yet; one is here so that its class is checked too.
    auto offer = std::make_shared<OfferCountdown>();
    offer->recordTime = now;
    offer->continueTimeNum = 600;
    offer->isActive = true;
    offer->offerType = OfferType::Energy;
    single.offerDict = std::make_shared<engine::nrbf::List<std::shared_ptr<OfferCountdown>>>();
    single.offerDict->Add(offer);
    auto ann = std::make_shared<Revenge>();
    ann->attackId = 7;
    ann->userIds = 31;
    ann->userName = "Ann";
    ann->userLogo = "";
    ann->expLv = 12;
    ann->attactTime = now.AddHours(-2);
    ann->status = 1;
    auto nameless = std::make_shared<Revenge>();
    nameless->attackId = 8;
    nameless->userIds = 32;
    nameless->userLogo = "4";
    nameless->expLv = 3;
    nameless->attactTime = now.AddDays(-1);
    single.revengeLists = std::make_shared<engine::nrbf::List<RevengePtr>>();
    single.revengeLists->Add(ann);
    single.revengeLists->Add(nameless);
    single.curRevenge = nameless;
    single.randomRevenge = std::make_shared<Revenge>();
    single.randomRevenge->attackId = 9;
    single.randomRevenge->userIds = 33;
    single.randomRevenge->userName = "Zo\xC3\xAB";
    single.randomRevenge->userLogo = "4";
    single.randomRevenge->expLv = 30;

    s.GetGameProgress().first_load_language = true;
    s.GetGameProgress().levelFailCount = 1;

    BookData& book = s.GetBookData();
    book.endDate = now.AddDays(3);
    book.level = 2;
    book.score = 40;
    book.curScore = 15;
    book.isOpen = true;
    book.taskType = BookData::TaskType::drone;

    VesmarData& pass = s.GetVesmarData();
    pass.passLv = 3;
    pass.passExp = 45;
    pass.buyGoldPass = true;
    pass.startMonth = 3;
    pass.isStart = true;
    pass.passFreeClaimList = std::make_shared<engine::nrbf::List<int32_t>>();
    for (int level : {1, 2, 3}) pass.passFreeClaimList->Add(level);
    pass.passGoldClaimList = std::make_shared<engine::nrbf::List<int32_t>>();
    pass.passGoldClaimList->Add(2);
}

struct Case {
    std::string name;
    void (*play)(SaveManager&);  // after InitFirstGameData; null for the first-run record
};
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {{"first_run", nullptr}, {"played", Play}};
    return cases;
}

class SavePeer : public test::World {
protected:
    static void SetUpTestSuite() {
        monoDir_ = std::make_unique<test::TempDir>();
        monoWrote_ = Run({"write", monoDir_->path()}, &monoWriteOutput_);
    }
    static void TearDownTestSuite() { monoDir_.reset(); }

    void SetUp() override {
#ifndef TILEHAVEN_SAVE_PEER
        FAIL() << "mono or mcs was not found when the build was configured";
#endif
        ASSERT_TRUE(monoWrote_) << "the mono peer could not write its saves: " << monoWriteOutput_;
    }

    static bool Run(const std::vector<std::string>& args, std::string* out) {
#ifdef TILEHAVEN_SAVE_PEER
        return nrbf_test::RunMonoPeer(TILEHAVEN_MONO, TILEHAVEN_SAVE_PEER, args, out);
#else
        (void)args;
        (void)out;
        return false;
#endif
    }
    // Has mono read the files (paths in the test's data folder); each file's print by file name.
    std::map<std::string, std::string> MonoReads(const std::vector<std::string>& files) {
        std::vector<std::string> args = {"read"};
        for (const auto& f : files) args.push_back(engine::Files::DataPath(f));
        std::string out;
        EXPECT_TRUE(Run(args, &out)) << out;
        return nrbf_test::SplitPrints(out);
    }
    static std::string MonoFile(const Case& c, const char* ext) {
        return monoDir_->File(c.name + ext);
    }
    static std::string Read(const std::string& path) {
        return engine::Files::ReadAll(path).value_or("");
    }

    // A new manager, as a new run of the game has.
    static SaveManager& Fresh() {
        SaveManager::ResetForTests();
        return SaveManager::Instance();
    }
    static std::string SavePath() {
        return engine::Files::DataPath("GameConfig.save");
    }
    // Builds the case's record in a new manager and writes it; returns the record's print.
    static std::string WriteOurs(const Case& c) {
        SaveManager& s = Fresh();
        s.InitFirstGameData();
        if (c.play) c.play(s);
        EXPECT_TRUE(s.SaveDataFile()) << c.name;
        return Printer::Print(s.saveData());
    }
    // Puts mono's save where the game looks for it and loads it in a new manager.
    static SaveManager& LoadMonos(const Case& c) {
        EXPECT_TRUE(engine::Files::WriteAtomic(SavePath(), Read(MonoFile(c, ".bin")))) << c.name;
        SaveManager& s = Fresh();
        s.GetWalletData();
        return s;
    }

    static inline std::unique_ptr<test::TempDir> monoDir_;
    static inline bool monoWrote_ = false;
    static inline std::string monoWriteOutput_;
};

TEST_F(SavePeer, MonoReadsTheSavesOurManagerWritesToTheSameValues) {
    std::vector<std::string> files;
    std::map<std::string, std::string> expected;
    for (const auto& c : Cases()) {
        expected[c.name] = WriteOurs(c);
        files.push_back("ours_" + c.name + ".save");
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::DataPath(files.back()), Read(SavePath())));
    }
    auto prints = MonoReads(files);
    for (const auto& c : Cases()) EXPECT_EQ(prints["ours_" + c.name + ".save"], expected[c.name]) << c.name;
}

TEST_F(SavePeer, OurManagerLoadsTheSavesMonoWritesToTheSameValues) {
    for (const auto& c : Cases()) {
        const std::string ours = WriteOurs(c);
        SaveManager& s = LoadMonos(c);
        EXPECT_EQ(Printer::Print(s.saveData()), Read(MonoFile(c, ".txt"))) << c.name;
        // Mono built the graph we built.
        EXPECT_EQ(ours, Read(MonoFile(c, ".txt"))) << c.name;
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);

    SaveManager& s = LoadMonos(Cases()[1]);
    const SingleData& single = s.GetSingleData();
    ASSERT_TRUE(single.revengeLists);
    ASSERT_EQ(single.revengeLists->Count(), 2);
    EXPECT_EQ(single.curRevenge, (*single.revengeLists)[1]) << "one opponent, not a copy";
    EXPECT_EQ((*single.revengeLists)[0]->userLogo, std::optional<std::string>(""));
    EXPECT_EQ((*single.revengeLists)[1]->userName, std::nullopt);
    const Booster& rocket = s.GetTool(int(RewardType::Rocket));
    EXPECT_TRUE(rocket.isUnlimit);
    EXPECT_EQ(rocket.unlimitTime, StartTime());
    EXPECT_EQ(rocket.unlimitTime.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(s.GetBookData().taskType, BookData::TaskType::drone);
    ASSERT_TRUE(s.GetVesmarData().passGoldClaimList);
    EXPECT_EQ(s.GetVesmarData().passGoldClaimList->Items(), std::vector<int32_t>{2});
}

TEST_F(SavePeer, OurManagerWritesTheSameBytesAsMono) {
    for (const auto& c : Cases()) {
        const std::string mono = Read(MonoFile(c, ".bin"));
        ASSERT_FALSE(mono.empty()) << c.name;
        WriteOurs(c);
        EXPECT_EQ(Read(SavePath()), mono) << c.name << ": our graph";
        EXPECT_TRUE(LoadMonos(c).SaveDataFile());
        EXPECT_EQ(Read(SavePath()), mono) << c.name << ": mono's save loaded and saved again";
    }
}

// Records that claim to be the game's Booster but do not match its members.
template <int Variant>
struct FakeBooster {
    static constexpr std::string_view kNrbfClass = "Booster";
    int32_t num = 0;
    bool isUnLock = false;
    bool isUnlimit = false;
    engine::DateTime unlimitTime;
    int32_t continueCount = 0;
    int64_t wide = 0;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("num", s.num);
        if constexpr (Variant == 0) {  // 0: two members swapped
            v("isUnlimit", s.isUnlimit);
            v("isUnLock", s.isUnLock);
        } else {
            v("isUnLock", s.isUnLock);
            v("isUnlimit", s.isUnlimit);
        }
        if constexpr (Variant == 1)
            v("unlimitTime", s.wide);  // 1: the ticks as a plain long
        else
            v("unlimitTime", s.unlimitTime);
        if constexpr (Variant == 2)
            v("continueCount", s.wide);  // 2: Int64 for Int32
        else if constexpr (Variant != 3)
            v("continueCount", s.continueCount);                    // 3: missing
        if constexpr (Variant == 4) v("isShowBanner", s.isUnLock);  // 4: a member of another class
    }
};

// The peer holds the game's classes to their members: order, types, missing and extra members.
TEST_F(SavePeer, MonoRefusesABoosterWhoseMembersDoNotMatch) {
    const std::vector<std::vector<uint8_t>> fakes = {
        engine::nrbf::Write(FakeBooster<0>{}), engine::nrbf::Write(FakeBooster<1>{}),
        engine::nrbf::Write(FakeBooster<2>{}), engine::nrbf::Write(FakeBooster<3>{}),
        engine::nrbf::Write(FakeBooster<4>{})};
    std::vector<std::string> files;
    for (size_t i = 0; i < fakes.size(); ++i) {
        files.push_back("fake" + std::to_string(i) + ".save");
        ASSERT_TRUE(engine::Files::WriteAtomic(
            engine::Files::DataPath(files.back()),
            std::string_view(reinterpret_cast<const char*>(fakes[i].data()), fakes[i].size())));
    }
    Booster real;
    real.continueCount = 60;
    const auto bytes = engine::nrbf::Write(real);
    files.push_back("booster.save");
    ASSERT_TRUE(engine::Files::WriteAtomic(
        engine::Files::DataPath(files.back()),
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    auto prints = MonoReads(files);
    for (size_t i = 0; i < fakes.size(); ++i) {
        const std::string& p = prints["fake" + std::to_string(i) + ".save"];
        EXPECT_EQ(p.rfind("ERROR:", 0), 0u) << "variant " << i << ": " << p;
    }
    EXPECT_EQ(prints["booster.save"], Printer::Print(real));
}

}  // namespace
