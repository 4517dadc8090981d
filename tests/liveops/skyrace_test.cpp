// The sky race record as the pop-up queue reads it: from its file, or empty.
#include <gtest/gtest.h>

#include <fstream>

#include "core/SaveFile.h"
#include "engine/Files.h"
#include "liveops/SkyRaceManager.h"
#include "support/World.h"

namespace {

using SkyRace = test::World;

TEST_F(SkyRace, AMissingFileIsAnEmptyRecordThatIsNotWritten) {
    SkyRaceData& d = SkyRaceManager::Instance()->GetSkyRaceData();
    EXPECT_FALSE(d.isOpen);
    EXPECT_FALSE(d.userLists);
    EXPECT_FALSE(d.joinRaceTime);
    // Two frames pass first, so a save put off to the next frame would have left its file by the
    // check below.
    StepFrames(2);
    EXPECT_FALSE(engine::Files::Exists(engine::Files::DataPath("SkyRaceConfig.save")));
}

TEST_F(SkyRace, ARaceInTheFileIsReadWholeWithItsRivals) {
    SkyRaceData saved;
    saved.isOpen = true;
    saved.startLevel = 30;
    saved.joinRaceTime = "3/12/2026 7:05:00 PM";
    saved.userLists = std::make_shared<engine::nrbf::List<std::shared_ptr<SkyRaceUserInfo>>>();
    auto rival = std::make_shared<SkyRaceUserInfo>();
    rival->name = "Mira";
    rival->level = 41;
    rival->sepTime = 900;
    // Too large for 32 bits, so a value cut to that width on the way through the file would come
    // back changed.
    rival->completedTime = 639000000000000000;
    saved.userLists->Add(rival);
    ASSERT_TRUE(WriteSaveFile(SkyRaceManager::fileName, saved));

    SkyRaceData& d = SkyRaceManager::Instance()->GetSkyRaceData();
    EXPECT_TRUE(d.isOpen);
    EXPECT_EQ(d.startLevel, 30);
    EXPECT_EQ(d.joinRaceTime, saved.joinRaceTime);
    // The two ASSERTs end the test before a null list is dereferenced or a missing rival is
    // indexed; an EXPECT would carry on into both.
    ASSERT_TRUE(d.userLists);
    ASSERT_EQ(d.userLists->Count(), 1);
    const SkyRaceUserInfo& r = *(*d.userLists)[0];
    EXPECT_EQ(r.name, "Mira");
    EXPECT_EQ(r.level, 41);
    EXPECT_EQ(r.sepTime, 900);
    EXPECT_EQ(r.completedTime, 639000000000000000);
}

TEST_F(SkyRace, ADamagedFileIsLoggedAndTheRaceIsEmpty) {
    {
        // The inner braces close the stream, and so flush it, before the manager is asked for the
        // record.
        std::ofstream out(engine::Files::DataPath("SkyRaceConfig.save"), std::ios::binary);
        out << "these bytes are no save file";
    }
    EXPECT_FALSE(SkyRaceManager::Instance()->GetSkyRaceData().isOpen);
    // Falling back to a closed race is not enough: an error entry has to name the file as well.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "SkyRaceConfig.save"));
}

}  // namespace
