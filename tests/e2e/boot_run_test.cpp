// Whole runs of the game binary from its boot scene: a first run goes to the level behind the loading
// screen, a run with a saved level goes home.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

#include "core/SaveManager.h"
#include "engine/Files.h"
#include "support/World.h"

namespace {

using test::GameRun;
using test::RunGame;

struct Rgb {
    int r = -1, g = -1, b = -1;
};

// The colour near the bottom centre of a screenshot, where the boot gradient, the loading screen and
// the scenes' backgrounds all differ.
Rgb BottomColour(const std::string& png) {
    Rgb c;
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s) return c;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    uint32_t px = static_cast<uint32_t*>(rgba->pixels)[(rgba->h - 12) * rgba->pitch / 4 + rgba->w / 2];
    c = {int(px >> 16 & 0xff), int(px >> 8 & 0xff), int(px & 0xff)};
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    return c;
}

TEST(BootRun, AFirstRunShowsTheBootThenTheLoadingScreenThenTheLevel) {
    test::TempDir dir;
    const std::string data = "--data-dir " + dir.path() + " --size 360x640 ";
    struct Shot {
        const char* seconds;
        bool (*looksRight)(Rgb);
    };
    const Shot shots[] = {
        {"1", [](Rgb c) { return c.r > 200 && c.b < 150; }},    // the boot screen's warm gradient
        {"2.1", [](Rgb c) { return c.r < 100 && c.b < 130; }},  // the loading screen, still opaque
        {"3", [](Rgb c) { return c.b > 180 && c.r > 180; }},    // the level scene: the board's light panel
    };
    for (const Shot& s : shots) {
        std::string png = dir.File(std::string("boot") + s.seconds + ".png");
        GameRun r =
            RunGame("--headless --seconds " + std::string(s.seconds) + " --screenshot " + png + " " + data);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        Rgb c = BottomColour(png);
        EXPECT_TRUE(s.looksRight(c)) << s.seconds << " s: " << c.r << "," << c.g << "," << c.b;
    }

    // The desktop run as a player starts it.
    GameRun r = RunGame("--seconds 3 --screenshot " + dir.File("boot.png") + " " + data);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The level scene reports its level's start once its board is built.
    ASSERT_NE(r.At("level_begin"), std::string::npos) << r.output;
    EXPECT_LT(r.At("UIPopManager created"), r.At("level_begin")) << r.output;
    EXPECT_FALSE(r.Shows("MainScene"));
    EXPECT_TRUE(engine::Files::Exists(dir.File("boot.png")));
    EXPECT_TRUE(engine::Files::Exists(dir.File("UserConfig.save")));
}

TEST(BootRun, ARunWithASavedLevelGoesHome) {
    test::TempDir dir;
    engine::Files::SetDataDir(dir.path());
    SaveManager::ResetForTests();
    SaveManager::Instance().GetWalletData().curLevel = 7;
    ASSERT_TRUE(SaveManager::Instance().SaveDataFile());
    SaveManager::ResetForTests();
    engine::Files::SetDataDir("");

    std::string png = dir.File("home.png");
    GameRun r = RunGame("--seconds 3 --size 360x640 --screenshot " + png + " --data-dir " + dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.Shows("MainScene ready")) << r.output;
    EXPECT_TRUE(r.Shows("MainScene entered")) << r.output;
    EXPECT_FALSE(r.Shows("GameScene"));
    Rgb c = BottomColour(png);
    EXPECT_GT(c.g, 160) << c.r << "," << c.g << "," << c.b;  // the home scene's green canvas
}

}  // namespace
