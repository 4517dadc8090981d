// The real binary against a data folder that a crash, a shell limit or a stray file has left odd: the
// boot must neither hang nor die, and a failed save must keep the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameRun.h"

#include "support/World.h"

namespace {

namespace fs = std::filesystem;
using test::GameRun;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One headless second of the game under a file-size limit (in the shell's 512-byte blocks, or
// "unlimited") and a time limit, so a boot that hangs fails the test instead of stalling it.
class HostileFiles : public testing::Test {
protected:
    void SetUp() override {
        wrapper_ = dir_.File("limited.sh");
        std::ofstream(wrapper_)
            << "#!/bin/sh\nulimit -f \"$1\" || exit 97\nshift\nexec timeout -k 2 30 \"$@\"\n";
        fs::permissions(wrapper_, fs::perms::owner_all);
        fs::create_directories(Data());
    }
    std::string Data() const { return dir_.File("saves"); }
    GameRun Run(const std::string& sizeLimit = "unlimited") const {
        return test::RunBinary(wrapper_, sizeLimit + " '" + test::GameBinDir() +
                                             "/tilehaven' --headless --seconds 1 --data-dir '" + Data() +
                                             "'");
    }
    bool AnyTemporaryLeft() const {
        for (const auto& e : fs::directory_iterator(Data()))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) return true;
        return false;
    }

    test::TempDir dir_;
    std::string wrapper_;
};

TEST_F(HostileFiles, APipeInPlaceOfASaveOrThePreferencesDoesNotHangTheBoot) {
    for (const char* name : {"UserConfig.save", "GameConfig.save", "prefs.json"}) {
        SCOPED_TRACE(name);
        fs::remove_all(Data());
        fs::create_directories(Data());
        const std::string path = Data() + "/" + name;
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        GameRun run = Run();
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.Shows("cannot read " + path + ": not a regular file")) << run.output;
    }
}

// A first run writes a new profile of about 1 KB; under the limit the write fails, logged, and the game
// goes on instead of dying of SIGXFSZ. (That the old file stays whole is FilesTest's.)
TEST_F(HostileFiles, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    const std::string save = Data() + "/UserConfig.save";
    // 0: the first write is refused; 1 block: the first write stops short, the rest is refused.
    for (const char* blocks : {"0", "1"}) {
        SCOPED_TRACE(blocks);
        fs::remove_all(Data());
        fs::create_directories(Data());
        GameRun run = Run(blocks);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.Shows("cannot write " + save + ": write: File too large; the old file is kept"))
            << run.output;
        EXPECT_TRUE(run.Shows("UserConfig.save: the save could not be written")) << run.output;
        EXPECT_FALSE(fs::exists(save)) << "no half-written profile";
        EXPECT_FALSE(AnyTemporaryLeft());
    }
}

TEST_F(HostileFiles, TemporaryFilesOfAKilledRunAreRemovedAtStart) {
    for (const char* name : {"UserConfig.save.tmp-Ab12Cd", "GameConfig.save.tmp-zzzzzz", "notes.tmp-abc"})
        std::ofstream(Data() + "/" + name) << "partial";
    GameRun run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Shows("removed 2 temporary file(s)")) << run.output;
    EXPECT_FALSE(fs::exists(Data() + "/UserConfig.save.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(Data() + "/GameConfig.save.tmp-zzzzzz"));
    EXPECT_EQ(ReadBytes(Data() + "/notes.tmp-abc"), "partial");
}

}  // namespace
