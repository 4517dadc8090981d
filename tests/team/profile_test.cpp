// The local social profile file and the boot's login entry.
#include <gtest/gtest.h>

#include <fstream>

#include "core/Global.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/SystemInfo.h"
#include "support/World.h"
#include "team/TeamManager.h"
#include "team/UserManager.h"

namespace {

// Runs the user and team managers against a profile file in the test's own data folder. Reload
// drops the user manager and fetches the profile again, so whatever survives it must have come
// from the file. References into the old profile die with that manager, so values to be compared
// are copied beforehand. The fixed device identifier and the world's fixed clock make a new
// profile's id predictable.
class Profile : public test::World {
protected:
    Profile() { engine::SystemInfo::Testing::SetDeviceUniqueIdentifier("0123abcd"); }
    // The identifier is held outside the fixture, so it has to be replaced when the test ends.
    ~Profile() override { engine::SystemInfo::Testing::SetDeviceUniqueIdentifier(""); }
    std::string FilePath() const { return engine::Files::DataPath("UserConfig.save"); }
    // A new run of the game: the profile comes from the file again.
    UserConfig& Reload() {
        UserManager::ResetForTests();
        return UserManager::Instance().GetUserConfig();
    }
    static std::shared_ptr<MyTeam::HelpInfo> Help(int type, bool used) {
        auto h = std::make_shared<MyTeam::HelpInfo>();
        h->type = type;
        h->isUse = used;
        return h;
    }
};

TEST_F(Profile, FirstRunMakesAndSavesAProfileOnce) {
    UserConfig& first = UserManager::Instance().GetUserConfig();
    EXPECT_TRUE(engine::Files::Exists(FilePath()));
    const std::string id = first.userInfo->googleId.value_or("");
    // The id joins a prefix, the clock's ticks at creation and the device identifier.
    EXPECT_EQ(id, "android_korvel_" + std::to_string(StartTime().Ticks()) + "_0123abcd");
    ASSERT_TRUE(first.userInfo->name);
    EXPECT_FALSE(first.userInfo->name->empty());
    ASSERT_TRUE(first.userInfo->avatar);
    // The avatar is a number kept as text, from 0 to 5 with both ends included.
    EXPECT_GE(std::stoi(*first.userInfo->avatar), 0);
    EXPECT_LE(std::stoi(*first.userInfo->avatar), 5);
    EXPECT_TRUE(first.helpInfoList && first.helpInfoList->Empty());

    // An id made now would hold other ticks, so an equal id after the reload shows that it was
    // read back and not made again.
    engine::Clock::Advance(3600);
    const auto name = first.userInfo->name;  // `first` goes with the manager
    UserConfig& again = Reload();
    EXPECT_EQ(again.userInfo->googleId, id);
    EXPECT_EQ(again.userInfo->name, name);
    EXPECT_FALSE(log().Contains(id));  // the identity is a credential
}

TEST_F(Profile, AnUnreadableFileGivesANewProfileAndIsKeptAside) {
    {
        // The inner scope closes the stream, so the bad text is on disk before the manager reads
        // it.
        std::ofstream out(FilePath(), std::ios::binary);
        out << "not a profile";
    }
    UserConfig& c = UserManager::Instance().GetUserConfig();
    EXPECT_TRUE(c.userInfo->googleId);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "UserConfig.save"));
    EXPECT_TRUE(engine::Files::Exists(FilePath() + ".bad"));
    const auto id = c.userInfo->googleId;  // `c` goes with the manager
    // The same id in a second run shows that the new profile was saved in place of the unreadable
    // one.
    EXPECT_EQ(Reload().userInfo->googleId, id);
}

TEST_F(Profile, FreeLivesCountOnlyUnusedLifeHelpsOfALoadedProfile) {
    EXPECT_EQ(UserManager::Instance().GetTotalHelpCount(), 0);
    EXPECT_FALSE(engine::Files::Exists(FilePath()));  // counting loads nothing

    UserConfig& c = UserManager::Instance().GetUserConfig();
    // Only an unused help of type 0 counts. Of these four, the second is used and the third has
    // type 1, which leaves 2.
    for (auto h : {Help(0, false), Help(0, true), Help(1, false), Help(0, false)}) c.helpInfoList->Add(h);
    EXPECT_EQ(UserManager::Instance().GetTotalHelpCount(), 2);
    ASSERT_TRUE(UserManager::Instance().SaveData());
    // All four entries come back, used ones too: the filter belongs to the counting, not to the
    // saving.
    EXPECT_EQ(Reload().helpInfoList->Count(), 4);
    EXPECT_EQ(UserManager::Instance().GetTotalHelpCount(), 2);

    // A file without the list still gives callers an empty one.
    UserManager::Instance().GetUserConfig().helpInfoList = nullptr;
    UserManager::Instance().SaveData();
    // Counting must cope with a loaded profile whose list is null.
    EXPECT_EQ(UserManager::Instance().GetTotalHelpCount(), 0);
    EXPECT_TRUE(Reload().helpInfoList && UserManager::Instance().GetUserConfig().helpInfoList->Empty());
}

TEST_F(Profile, NamesComeFromTheListAndABlankLineIsNoName) {
    test::TempDir data;
    engine::Files::CreateDirectories(data.File("Configs"));
    {
        std::ofstream out(data.File("Configs/english_name.txt"));
        // Covers both line endings and a blank line between the names; a carriage return left on
        // "Ann" would fail the comparison below.
        out << "Ann\r\n\nBo\n";
    }
    const std::string oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(data.path());
    // Repeated because one pick could miss a blank entry by luck. If it were one of three equally
    // likely names, forty picks would all miss it about once in eleven million.
    for (int i = 0; i < 40; ++i) {
        std::string name = UserManager::Instance().GetEnglishName();
        EXPECT_TRUE(name == "Ann" || name == "Bo") << name;
    }
    // Nothing above can leave the test early, so a plain restore is enough here.
    engine::Resources::SetRoot(oldRoot);
}

TEST_F(Profile, TheLoginGivesAnIdentityOnceAndDoesNotWait) {
    // Fetching the profile already gives it an id, so the id is removed to make the login supply
    // one.
    UserManager::Instance().GetUserInfo().googleId.reset();
    TeamManager* team = TeamManager::Instance();
    EXPECT_FALSE(team->ContinueNet());
    EXPECT_TRUE(team->isConnect);
    EXPECT_EQ(team->token, "");
    auto id = UserManager::Instance().GetUserInfo().googleId;
    ASSERT_TRUE(id);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(id->rfind(Global::team_prefix_string, 0), 0u);
    EXPECT_FALSE(log().Contains(*id));

    // A login under way: a second call does nothing.
    UserManager::Instance().GetUserInfo().googleId = "";
    // isConnect is still true from the first call, so the id set just above must stay untouched.
    EXPECT_FALSE(team->ContinueNet());
    EXPECT_EQ(UserManager::Instance().GetUserInfo().googleId, "");
}

}  // namespace
