// The tool bar's drawn pictures: each tool, the lock, the badges and the button are pictures of their
// own, and every two of them read apart.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Placeholder.h"

using namespace engine;

namespace {

const std::vector<std::string> kToolNames{"tool/hammer",       "tool/glove", "tool/cannon",     "tool/dice",
                                          "tool/lock",         "tool/badge", "tool/badge_plus", "tool/button",
                                          "tool/button_armed", "tool/light"};

// A picture's colours over white, three floats a pixel.
std::vector<float> Draw(const std::string& name, int size) {
    std::vector<float> rgb;
    SDL_Surface* s = DrawPlaceholder(PlaceholderFor(name), size);
    if (!s) return rgb;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            float a = float(row[x] >> 24) / 255.0f;
            for (int shift : {16, 8, 0}) rgb.push_back(float((row[x] >> shift) & 255) / 255.0f * a + (1 - a));
        }
    }
    SDL_FreeSurface(s);
    return rgb;
}

int Difference(const std::vector<float>& a, const std::vector<float>& b) {
    int diff = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        diff += std::fabs(a[i] - b[i]) > 0.12f || std::fabs(a[i + 1] - b[i + 1]) > 0.12f ||
                std::fabs(a[i + 2] - b[i + 2]) > 0.12f;
    return diff;
}

using ToolPictures = uitest::UiTest;

TEST_F(ToolPictures, EveryToolBarNameIsAPictureOfItsOwn) {
    const int size = 48;
    std::vector<std::vector<float>> pics;
    for (const auto& name : kToolNames) {
        PlaceholderStyle s = PlaceholderFor(name);
        EXPECT_TRUE(s.isBlocker()) << name;
        EXPECT_NE(s.blocker, BlockerPicture::None) << name;
        EXPECT_EQ(s.label, "") << name;
        pics.push_back(Draw(name, size));
        ASSERT_EQ(pics.back().size(), size_t(size * size * 3)) << name;
    }
    for (size_t a = 0; a < pics.size(); ++a)
        for (size_t b = a + 1; b < pics.size(); ++b)
            EXPECT_GT(Difference(pics[a], pics[b]), size * size / 40)
                << kToolNames[a] << " vs " << kToolNames[b];
    // Other names in the folder keep the labelled tile, so a wrong name shows.
    EXPECT_FALSE(PlaceholderFor("tool/hammer2").isBlocker());
    EXPECT_FALSE(PlaceholderFor("tool/spanner").isBlocker());
}

}  // namespace
