// The home screen's icons: each exact name is a picture of its own, drawn whole; names close to them
// stay labelled tiles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Placeholder.h"

namespace {

using namespace engine;

const std::vector<std::string> kNames = {"home/coin",   "home/heart", "home/potion", "home/star", "home/shop",
                                         "home/trophy", "home/house", "home/team",   "home/gear"};

constexpr auto Draw = &uitest::PlaceholderOverWhite;
constexpr auto Differing = &uitest::VisiblyDifferent;

using HomeIcons = uitest::UiTest;

TEST_F(HomeIcons, EachNameIsAPictureOfItsOwn) {
    const int size = 48;
    std::vector<std::vector<float>> pics;
    for (size_t i = 0; i < kNames.size(); ++i) {
        PlaceholderStyle st = PlaceholderFor(kNames[i]);
        EXPECT_EQ(st.shape, PlaceholderShape::HomeIcon) << kNames[i];
        EXPECT_EQ(st.number, int(i)) << kNames[i];
        EXPECT_TRUE(st.label.empty()) << kNames[i];
        pics.push_back(Draw(kNames[i], size));
        ASSERT_EQ(pics.back().size(), size_t(size * size * 3));
        // Something is drawn, and not the whole square: a picture, not a tile.
        const int inked = Differing(pics.back(), std::vector<float>(pics.back().size(), 1.0f));
        EXPECT_GT(inked, size * size / 8) << kNames[i];
        EXPECT_LT(inked, size * size * 9 / 10) << kNames[i];
    }
    for (size_t a = 0; a < pics.size(); ++a)
        for (size_t b = a + 1; b < pics.size(); ++b)
            EXPECT_GT(Differing(pics[a], pics[b]), size * size / 40) << kNames[a] << " vs " << kNames[b];
}

TEST_F(HomeIcons, NamesCloseToThemStayTiles) {
    for (const char* name : {"home/coins", "Home/coin", "home/coin2", "ui/coin", "home", "home/"})
        EXPECT_EQ(PlaceholderFor(name).shape, PlaceholderShape::Tile) << name;
}

}  // namespace
