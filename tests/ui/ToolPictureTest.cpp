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

constexpr auto Draw = &uitest::PlaceholderOverWhite;
constexpr auto Difference = &uitest::VisiblyDifferent;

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
