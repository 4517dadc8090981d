// The desktop binary draws and saves its last frame with no display at all.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace {

std::string Bin() {
    const char* dir = std::getenv("TILEHAVEN_TEST_BIN");
    return dir ? std::string(dir) + "/tilehaven" : std::string();
}

int RunApp(const std::string& args) {
    // Saves go to a folder of this test's own, never the player's, and never one another run shares.
    std::string data = ::testing::TempDir() + "/appshot-data-" + std::to_string(getpid());
    // No display: SDL has to fall back to its offscreen driver.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Bin() + " --data-dir '" +
                      data + "' " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(AppScreenshot, WindowedAndHeadlessRunsWriteTheScene) {
    if (Bin().empty()) GTEST_SKIP() << "TILEHAVEN_TEST_BIN is not set";
    for (const char* mode : {"", "--headless"}) {
        std::string out = ::testing::TempDir() + "/shot" + std::string(mode).substr(0, 4) + ".png";
        std::filesystem::remove(out);
        ASSERT_EQ(RunApp(std::string(mode) + " --seconds 1 --size 360x640 --screenshot " + out), 0) << mode;
        SDL_Surface* s = IMG_Load(out.c_str());
        ASSERT_TRUE(s) << mode;
        EXPECT_EQ(s->w, 360);
        EXPECT_EQ(s->h, 640);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        std::set<uint32_t> colours;
        for (int y = 0; y < rgba->h; y += 7)
            for (int x = 0; x < rgba->w; x += 7)
                colours.insert(static_cast<uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x] >> 4 & 0x0f0f0f);
        EXPECT_GT(colours.size(), 40u) << "the frame shows a scene, not a blank screen (" << mode << ")";
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
}

TEST(AppScreenshot, BadOptionsAreRefused) {
    if (Bin().empty()) GTEST_SKIP() << "TILEHAVEN_TEST_BIN is not set";
    for (const char* args : {"--bogus", "--size 12", "--size 100x", "--screenshot"})
        EXPECT_EQ(RunApp(args), 2) << args;
}

}  // namespace
