/*
 * Drives the save and life managers through their shared instances while a simulated clock and
 * engine decide when queued work runs. SaveGameData only asks for a write, which is merged with
 * other requests and carried out a moment later, whereas SaveDataFile writes at once and reports
 * success. To see what reached the disk, a test replaces the manager and reads through the new
 * one, so values still in memory cannot hide a lost write. References taken from a manager end
 * with it, so expected values are copied out before the replacement.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/LifeManager.h"
#include "core/SaveFile.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/FileWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Singletons.h"
#include "support/World.h"

namespace {

class Save : public test::World {
protected:
    // A new manager, as a new run of the game would have.
    SaveManager& Fresh() {
        // A replaced manager also starts with writeCount at 0, which lets the loops below expect
        // exactly 1 on each pass.
        SaveManager::ResetForTests();
        return SaveManager::Instance();
    }
    std::string FilePath() const { return engine::Files::DataPath("GameConfig.save"); }
    // Compares the whole text of a log line, so a line that merely contains the argument is not
    // counted. The total runs from the start of the test: a second request later in the same test
    // gives 2, not 1.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (auto& l : const_cast<Save*>(this)->log().Lines()) n += l.text == fragment;
        return n;
    }
};

TEST_F(Save, FirstRunWritesNothingUntilTheFirstSave) {
    SaveManager& s = SaveManager::Instance();
    EXPECT_EQ(s.GetWalletData().coin, 1000);
    EXPECT_EQ(s.GetWalletData().energy, 5);
    EXPECT_EQ(s.GetWalletData().curLevel, 1);
    EXPECT_EQ(s.GetSingleData().lastTime, StartTime());
    EXPECT_EQ(s.GetSingleData().today_first_open, -1);
    EXPECT_FALSE(s.saveData().bookData);
    // Reading the defaults must not schedule a write, so a full second, ten times the merge delay,
    // passes without a file.
    StepSeconds(1);
    EXPECT_FALSE(engine::Files::Exists(FilePath()));
    s.SaveGameData();
    StepSeconds(0.2f);
    ASSERT_TRUE(engine::Files::Exists(FilePath()));

    WalletData& w = Fresh().GetWalletData();
    EXPECT_EQ(w.coin, 1000);
    EXPECT_EQ(w.energy, 5);
    EXPECT_EQ(w.curLevel, 1);
    ASSERT_TRUE(w.tool_double_reward);
}

TEST_F(Save, TenRequestsInOneFrameGiveOneWriteATenthOfASecondLater) {
    SaveManager& s = SaveManager::Instance();
    for (int i = 0; i < 10; ++i) s.SaveGameData();
    EXPECT_EQ(Count("goto SaveGameData!"), 10);
    s.GetWalletData().coin = 4242;  // changed after the requests: the write takes the latest state
    // Stops just short of the tenth of a second; the next step brings the total to 0.12 s and past
    // it. The extra second after that shows that the other nine requests left nothing queued.
    StepSeconds(0.09f);
    EXPECT_EQ(s.writeCount(), 0);
    StepSeconds(0.03f);
    EXPECT_EQ(s.writeCount(), 1);
    StepSeconds(1);
    EXPECT_EQ(s.writeCount(), 1);
    EXPECT_EQ(Fresh().GetWalletData().coin, 4242);
}

TEST_F(Save, PendingSaveIsWrittenAtOnceWhenTheGameLosesFocusOrQuits) {
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // its own type and the braced list would not compile.
    for (auto send : {+[](engine::Engine& e) { e.SendApplicationFocus(false); },
                      +[](engine::Engine& e) { e.SendApplicationQuit(); }}) {
        SaveManager& s = Fresh();
        // Adds to the value loaded from the previous pass, giving 1007 and then 1014, so a file
        // left by the first pass cannot satisfy the second.
        s.GetWalletData().coin += 7;
        int expected = s.GetWalletData().coin;
        s.SaveGameData();
        // No time has passed since the request, so the merge timer cannot have fired and the write
        // can only come from this event.
        send(engine());
        EXPECT_EQ(s.writeCount(), 1);
        EXPECT_EQ(Fresh().GetWalletData().coin, expected);
    }
}

TEST_F(Save, TheMergedSaveIsWrittenOffTheFrameAndTheWriterIsWaitedForOnLosingFocusPausingOrQuitting) {
    // Restores the global test switches in its destructor, so an ASSERT that leaves the test early
    // cannot keep the writer held or slow for later tests.
    struct SlowDisk {
        SlowDisk() { engine::Files::Testing::SetWriteDelay(40); }
        ~SlowDisk() {
            engine::FileWriter::Testing::HoldWrites(false);
            engine::Files::Testing::SetWriteDelay(0);
        }
    } slow;
    for (auto send : {+[](engine::Engine& e) { e.SendApplicationFocus(false); },
                      +[](engine::Engine& e) { e.SendApplicationPause(true); },
                      +[](engine::Engine& e) { e.SendApplicationQuit(); }}) {
        SaveManager& s = Fresh();
        s.GetWalletData().coin += 11;
        const int expected = s.GetWalletData().coin;
        // Keeps the handed-over save in the queue, so the check for one pending write does not
        // race with the writer.
        engine::FileWriter::Testing::HoldWrites(true);
        s.SaveGameData();
        StepSeconds(0.2f);
        // The count goes up at the hand-over, not when the bytes reach the disk: it is 1 here
        // while the write is still held.
        EXPECT_EQ(s.writeCount(), 1);
        EXPECT_EQ(engine::FileWriter::Pending(), 1u) << "the frame handed the save over";
        engine::FileWriter::Testing::HoldWrites(false);
        send(engine());
        // Straight from the disk: Files would wait for the writer itself.
        std::ifstream in(FilePath(), std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto back = engine::nrbf::Read<SaveData>(bytes);
        ASSERT_TRUE(back.value) << back.error;
        EXPECT_EQ(back.value->walletData->coin, expected);
    }
}

TEST_F(Save, DamagedFileIsKeptAsideAndTheGameStartsFresh) {
    // The file has to be in place before the manager is first used, or there would be nothing
    // damaged to load.
    ASSERT_TRUE(engine::Files::WriteAtomic(FilePath(), "not a save file at all"));
    SaveManager& s = SaveManager::Instance();
    EXPECT_EQ(s.GetWalletData().coin, 1000);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "GameConfig.save"));
    EXPECT_EQ(engine::Files::ReadAll(FilePath() + ".bad").value_or(""), "not a save file at all");
    // The new save goes to the usual path, so the damaged bytes set aside under ".bad" must still
    // be there after it.
    s.SaveGameData();
    StepSeconds(0.2f);
    EXPECT_EQ(engine::Files::ReadAll(FilePath() + ".bad").value_or(""), "not a save file at all");
}

TEST_F(Save, WriteThatFailsHalfwayLeavesThePreviousSaveWhole) {
    SaveManager& s = SaveManager::Instance();
    s.GetWalletData().coin = 1234;
    ASSERT_TRUE(s.SaveDataFile());
    s.GetWalletData().coin = 99999;
    // Armed only after 1234 has been saved, so the failure hits the second write. The two values
    // then tell memory (99999) from disk (1234).
    engine::Files::Testing::InjectFault(engine::Files::Testing::Fault::Write);
    EXPECT_FALSE(s.SaveDataFile());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "previous file is kept"));
    EXPECT_EQ(s.GetWalletData().coin, 99999);  // memory untouched
    EXPECT_EQ(Fresh().GetWalletData().coin, 1234);
}

TEST_F(Save, RewardGrantRule) {
    SaveManager& s = SaveManager::Instance();
    struct Ear {
        int coins = 0;
        void Hear(const EventPayload&) { ++coins; }
    } ear;
    EventManager::Instance().AddEventListener(EventTag::ChangeCoin, &ear, &Ear::Hear);
    // The sign picks the kind of reward. A positive booster number adds pieces, while a negative
    // one grants minutes of unlimited use: -30 becomes 30 * 60 = 1800 seconds, and -60 for lives
    // becomes 3600. The whole list asks for one save, not one per entry.
    s.SaveRewardData({{RewardType::Coin, 50},
                      {RewardType::Hammer, 2},
                      {RewardType::Rocket, -30},
                      {RewardType::limitLife, -60}});
    EXPECT_EQ(s.GetWalletData().coin, 1050);
    EXPECT_EQ(ear.coins, 1);
    EXPECT_EQ(s.GetTool(4).num, 2);
    EXPECT_TRUE(s.GetTool(1).isUnlimit);
    EXPECT_EQ(s.GetTool(1).continueCount, 1800);
    EXPECT_TRUE(s.GetSingleData().unlimitOpen);
    EXPECT_EQ(s.GetSingleData().unlimitNum, 3600);
    EXPECT_EQ(Count("goto SaveGameData!"), 1);
    // A null list is accepted and still asks for a save, which takes the count from 1 to 2.
    s.SaveRewardData(nullptr);
    EXPECT_EQ(Count("goto SaveGameData!"), 2);
}

TEST_F(Save, UnlimitedBoosterPeriodsExtendWhileRunningAndRestartAfter) {
    SaveManager& s = SaveManager::Instance();
    s.SetToolUnlimit(2, 900);
    engine::Clock::Advance(800);  // 100 s left
    // The first period is still running, so the new one is added to its length and the start stays
    // put: 900 + 900 = 1800 seconds counted from StartTime.
    s.SetToolUnlimit(2, 900);
    EXPECT_EQ(s.GetTool(2).continueCount, 1800);
    EXPECT_EQ(s.GetTool(2).unlimitTime, StartTime());
    // Now 2800 seconds after the start, past the 1800 granted, so the next grant begins a new
    // period at the current time.
    engine::Clock::Advance(2000);  // ran out
    s.SetToolUnlimit(2, 900);
    EXPECT_EQ(s.GetTool(2).continueCount, 900);
    EXPECT_EQ(s.GetTool(2).unlimitTime, engine::Clock::Now());

    s.AddTool(1, 3);
    s.SetToolUnlimit(1, 60);
    s.UseTool(1, 1);
    EXPECT_EQ(s.GetTool(1).num, 3);  // spending nothing while unlimited
}

TEST_F(Save, BoosterSlotsByType) {
    SaveManager& s = SaveManager::Instance();
    WalletData& w = s.GetWalletData();
    struct Case {
        int type;
        Booster* slot;
    };
    // Compares addresses, so each type must reach the very record in the wallet and not an equal
    // copy. Types 8 and 11 have no slot of their own here and fall back to the first one.
    for (Case c : {Case{1, w.tool_bring_1.get()}, Case{3, w.tool_bring_3.get()}, Case{4, w.tool_game_1.get()},
                   Case{7, w.tool_game_4.get()}, Case{10, w.tool_double_reward.get()},
                   Case{8, w.tool_bring_1.get()}, Case{11, w.tool_bring_1.get()}})
        EXPECT_EQ(&s.GetTool(c.type), c.slot) << "type " << c.type;
    // AddTool must leave the count alone for both: 8 would otherwise add to the slot it falls back
    // to, and 10 has a slot that still stays at 0.
    s.AddTool(8, 10);
    s.AddTool(10, 10);
    EXPECT_EQ(w.coin, 1000);
    EXPECT_EQ(w.tool_bring_1->num, 0);
    EXPECT_EQ(w.tool_double_reward->num, 0);
}

TEST_F(Save, BookAndPassRecordsAppearEmptyWithoutASave) {
    SaveManager& s = SaveManager::Instance();
    BookData& b = s.GetBookData();
    EXPECT_EQ(b.level, 0);
    EXPECT_EQ(b.taskType, BookData::TaskType::book);
    EXPECT_EQ(Count("goto SaveGameData!"), 0);
    VesmarData& v = s.GetVesmarData();
    v.passLv = 7;
    v.startMonth = 3;
    v.isStart = true;
    v.passFreeClaimList = std::make_shared<engine::nrbf::List<int32_t>>();
    v.passFreeClaimList->Add(1);
    // Clears the record in place, so `v` stays valid. Progress goes back to 0 while the month and
    // the started flag survive; an existing list is emptied but kept, and a null list stays null.
    s.ResetVesmarData();
    EXPECT_EQ(v.passLv, 0);
    EXPECT_EQ(v.startMonth, 3);
    EXPECT_TRUE(v.isStart);
    EXPECT_EQ(v.passFreeClaimList->Count(), 0);
    EXPECT_FALSE(v.passGoldClaimList);
}

TEST_F(Save, RecordsSurviveAFullRoundTrip) {
    SaveManager& s = SaveManager::Instance();
    SingleData& d = s.GetSingleData();
    auto foe = std::make_shared<Revenge>();
    foe->attackId = 9;
    foe->userName = "Mira";
    foe->attactTime = StartTime();
    d.revengeLists = std::make_shared<engine::nrbf::List<RevengePtr>>();
    d.revengeLists->Add(foe);
    d.curRevenge = foe;
    s.GetBookData().taskType = BookData::TaskType::drone;
    ASSERT_TRUE(s.SaveDataFile());
    const auto iapTime = d.last_iap_time;  // `d` goes with the manager
    SaveManager& again = Fresh();
    SingleData& back = again.GetSingleData();
    ASSERT_TRUE(back.revengeLists);
    ASSERT_EQ(back.revengeLists->Count(), 1);
    EXPECT_EQ((*back.revengeLists)[0], back.curRevenge);  // one record, referenced twice
    EXPECT_EQ(back.curRevenge->userName.value_or(""), "Mira");
    // Never set above, so it must come back as null and not as an empty string.
    EXPECT_FALSE(back.curRevenge->userLogo);
    EXPECT_EQ(again.GetBookData().taskType, BookData::TaskType::drone);
    EXPECT_EQ(back.last_iap_time, iapTime);
}

// The manager outlives its engine, as in a test or a tool run that makes engines one after the
// other. The next engine is built in the same place, so a kept engine pointer would look alive, and
// it numbers its timers and listeners from 1 again, so kept numbers would name someone else's.
TEST(SaveAcrossEngines, WorksOnTheNextEngineAndTakesOnlyItsOwnWorkAlong) {
    // Makes and drops its engines itself instead of using the fixture, so the data folder, log
    // capture and global reset are handled by hand here and at the end.
    test::TempDir dir;
    engine::LogCapture log;
    engine::Files::SetDataDir(dir.path());
    engine::ResetAll();
    std::optional<engine::Engine> eng;
    eng.emplace();
    SaveManager& s = SaveManager::Instance();
    s.InitFirstGameData();
    s.SaveGameData();
    // Half the merge delay, so the save is still waiting when the engine is destroyed.
    eng->Run(0.05f);
    eng.reset();  // the first engine goes with the save still pending
    eng.emplace();

    int heard = 0;
    // This listener and the timer below register before the manager touches the new engine, so
    // they take the numbers that a stale cancel or removal would hit.
    eng->AddApplicationListener([&](engine::Engine::AppEvent) { ++heard; });
    bool otherRan = false;
    eng->timers().Schedule(1, [&] { otherRan = true; });
    s.SaveGameData();
    eng->SendApplicationPause(true);
    EXPECT_EQ(s.writeCount(), 1) << "the pending save is flushed on the new engine";
    EXPECT_EQ(heard, 1);
    s.SaveGameData();
    eng->Run(0.2f);
    EXPECT_EQ(s.writeCount(), 2) << "the merged save runs on the new engine's clock";

    s.SaveGameData();
    SaveManager::ResetForTests();  // goes with a save pending: nothing calls into it afterwards
    // With the earlier 0.2 s this passes the one-second mark, so the other timer must have run.
    // The empty timer list below shows that the dropped manager took its own timer along.
    eng->Run(1.5f);
    EXPECT_TRUE(otherRan);
    eng->SendApplicationPause(true);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(eng->timers().pendingCount(), 0u);

    eng.reset();
    engine::ResetAll();
    engine::Files::SetDataDir("");
}

class Lives : public Save {};

TEST_F(Lives, AddUseAndUnlimited) {
    LifeManager& l = LifeManager::Instance();
    WalletData& w = SaveManager::Instance().GetWalletData();
    SingleData& d = SaveManager::Instance().GetSingleData();
    w.energy = 4;
    // 4 + 3 is cut to the cap of 5.
    l.AddLife(3);
    EXPECT_EQ(w.energy, 5);
    engine::Clock::Advance(50);
    l.UseLife(1);  // at the cap: the refill clock restarts now
    EXPECT_EQ(w.energy, 4);
    EXPECT_EQ(d.lastTime, engine::Clock::Now());
    l.SetUnlimit(1800);
    engine::Clock::Advance(10);
    // The first period is still running, so the length grows to 3600 and the start remains at 50
    // seconds, not 60.
    l.SetUnlimit(1800);
    EXPECT_EQ(d.unlimitNum, 3600);
    EXPECT_EQ(d.unlimitTime, LifeManager::ToSeconds(StartTime()) + 50);
    l.AddLife(1);
    l.UseLife(1);
    EXPECT_EQ(w.energy, 4);
    // Energy is 4 of 5, so only the unlimited period makes this true; once it is reset, the same
    // energy no longer counts as full.
    EXPECT_TRUE(l.IsFullLife());
    l.ResetUnlimit();
    EXPECT_FALSE(l.IsFullLife());
    w.energy = 0;
    EXPECT_TRUE(l.IsNoEnoughLife());
}

}  // namespace
