// Level 1 opened on a fresh save, as a level designer opens it: its first tutorial step shows the
// mask with the swap's cells left open, the hand beside them and the step's text.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "support/World.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int light() const { return (r + g + b) / 3; }
};

class Shot {
public:
    explicit Shot(const std::string& png) {
        if (SDL_Surface* s = IMG_Load(png.c_str())) {
            rgba_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Shot() {
        if (rgba_) SDL_FreeSurface(rgba_);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool ok() const { return rgba_ != nullptr; }
    int width() const { return rgba_->w; }
    // The mean colour of the square of half-size `half` (canvas units) around canvas point (x, y);
    // the canvas is 1280 high, centred on the screen.
    Rgb Mean(float x, float y, float half) const {
        const float f = float(rgba_->h) / 1280;
        const int cx = int(float(rgba_->w) / 2 + x * f), cy = int(float(rgba_->h) / 2 - y * f);
        const int h = int(half * f);
        long sum[3] = {0, 0, 0}, n = 0;
        for (int py = cy - h; py <= cy + h; ++py)
            for (int px = cx - h; px <= cx + h; ++px) {
                if (px < 0 || py < 0 || px >= rgba_->w || py >= rgba_->h) continue;
                uint32_t v = static_cast<uint32_t*>(rgba_->pixels)[py * rgba_->pitch / 4 + px];
                sum[0] += v >> 16 & 0xff;
                sum[1] += v >> 8 & 0xff;
                sum[2] += v & 0xff;
                n++;
            }
        if (n == 0) return {};
        return {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
    }

private:
    SDL_Surface* rgba_ = nullptr;
};

std::string Show(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST(TutorialShot, LevelOnesFirstStepShowsTheMaskTheHandAndItsText) {
    test::TempDir dir;
    const std::string png = dir.File("tutorial.png");
    test::GameRun r = test::RunGame("--level 1 --headless --seconds 2 --screenshot " + png + " --data-dir " +
                                    dir.path() + "/data");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Shot shot(png);
    ASSERT_TRUE(shot.ok());
    // Level 1 is 7 x 7 cells of 80 around the board's centre, which sits 58 below the canvas centre;
    // its first step opens (2, 3), (3, 3), (4, 3) and (4, 4) and points the hand down from (4, 4).
    auto cell = [&](int r, int c) { return shot.Mean((float(r) - 3) * 80, (float(c) - 3) * 80 - 58, 34); };
    for (auto [r, c] : {std::pair{2, 3}, {3, 3}, {4, 3}, {4, 4}})
        EXPECT_GT(cell(r, c).light(), 140) << "open cell " << r << "," << c << ": " << Show(cell(r, c));
    for (auto [r, c] : {std::pair{0, 0}, {6, 6}, {1, 5}, {5, 1}, {3, 0}})
        EXPECT_LT(cell(r, c).light(), 95) << "masked cell " << r << "," << c << ": " << Show(cell(r, c));
    // The hand's drawn picture sits right of and below the cell it points at: light and skin-warm on
    // the grey mask.
    Rgb hand = shot.Mean(80 + 130, 80 - 100 - 58, 20);
    EXPECT_GT(hand.light(), 120) << Show(hand);
    EXPECT_GT(hand.r, hand.b + 25) << Show(hand);
    // The text frame under the board: light, with the step's dark text across its middle.
    Rgb frameEdge = shot.Mean(-270, -470 - 58, 12);
    EXPECT_GT(frameEdge.light(), 200) << Show(frameEdge);
    Rgb text = shot.Mean(0, -470 - 58, 40);
    EXPECT_LT(text.light(), frameEdge.light() - 10) << Show(text);
    // And the top bar is under the mask too.
    EXPECT_LT(shot.Mean(235, 640 - 135, 40).light(), 110) << "the moves panel";
}

}  // namespace
