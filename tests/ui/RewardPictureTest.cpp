// The reward widgets' drawn pictures: one look per reward type and per chest kind, drawn whole and
// without a label; every other name under Reward/ keeps its labelled tile.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Placeholder.h"

using namespace engine;

namespace {

constexpr auto Pixels = &uitest::PlaceholderOverWhite;
constexpr auto Difference = &uitest::VisiblyDifferent;

using RewardPictures = uitest::UiTest;

TEST_F(RewardPictures, EachRewardTypeAndChestKindHasItsOwnPicture) {
    struct Case {
        const char* name;
        RewardPicture picture;
        int number;
    };
    const Case cases[] = {
        {"Reward/tool1", RewardPicture::Rocket, -1},
        {"Reward/tool2", RewardPicture::Bomb, -1},
        {"Reward/tool3", RewardPicture::ColorBall, -1},
        {"Reward/tool4", RewardPicture::Hammer, -1},
        {"Reward/tool5", RewardPicture::Glove, -1},
        {"Reward/tool6", RewardPicture::Cannon, -1},
        {"Reward/tool7", RewardPicture::Dice, -1},
        {"Reward/tool8", RewardPicture::Coin, -1},
        {"Reward/tool9", RewardPicture::UnlimitedLives, -1},
        {"Reward/tool10", RewardPicture::DoubleReward, -1},
        {"Reward/tool11", RewardPicture::Book, -1},
        {"Reward/box_1_small", RewardPicture::Chest, 1},
        {"Reward/box_2_small", RewardPicture::Chest, 2},
        {"Reward/box_3_small", RewardPicture::Chest, 3},
        {"Reward/box_4_small", RewardPicture::Chest, 4},
        {"Reward/box_5_small", RewardPicture::Chest, 5},
        {"Reward/box_6_small", RewardPicture::Chest, 6},
        {"skeleton/UI/boxreward/boxSpine2", RewardPicture::Chest, 2},
        {"Reward/RewardLight", RewardPicture::Light, -1},
        {"Reward/unlimit", RewardPicture::Unlimit, -1},
        {"Reward/arrow", RewardPicture::Arrow, -1},
        {"skeleton/UI/boxreward/boxSpineBig", RewardPicture::Chest, 6},
    };
    const int size = 48;
    std::vector<std::vector<float>> pics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceholderStyle s = PlaceholderFor(c.name);
        EXPECT_EQ(s.reward, c.picture);
        EXPECT_EQ(s.number, c.number);
        EXPECT_TRUE(s.isPiece()) << "drawn whole, not stretched as a tile";
        EXPECT_FALSE(s.isBlocker());
        pics.push_back(Pixels(c.name, size));
        ASSERT_EQ(pics.back().size(), size_t(size * size * 3));
    }
    // The reward types and the chest kinds each look their own; a chest skeleton is its kind's icon,
    // the big chest a colour of its own.
    for (size_t a = 0; a < pics.size(); ++a)
        for (size_t b = a + 1; b < pics.size(); ++b) {
            if (std::string(cases[b].name) == "skeleton/UI/boxreward/boxSpine2" && cases[a].number == 2)
                continue;
            bool chests =
                cases[a].picture == RewardPicture::Chest && cases[b].picture == RewardPicture::Chest;
            EXPECT_GT(Difference(pics[a], pics[b]), size * size / (chests ? 100 : 40))
                << cases[a].name << " vs " << cases[b].name;
        }
}

TEST_F(RewardPictures, TheBigChestHasAColourOfItsOwn) {
    Color big = PlaceholderFor("skeleton/UI/boxreward/boxSpineBig").fill;
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_NE(PlaceholderFor("Reward/box_" + std::to_string(kind) + "_small").fill, big) << kind;
}

TEST_F(RewardPictures, OtherNamesKeepTheirTilesAndTheToolsKeepTheirLabels) {
    // A reward picture keeps the label its name gives a tile; it just does not draw it.
    EXPECT_EQ(PlaceholderFor("Reward/tool8").label, "Tool8");
    struct Case {
        const char* name;
        RewardPicture picture;
    };
    const Case cases[] = {
        {"Reward/tool0", RewardPicture::None},
        {"Reward/tool", RewardPicture::None},
        {"Reward/toolbox", RewardPicture::None},
        {"Reward/tool12", RewardPicture::Book},  // a type out of the table: the fallback
        {"Reward/box__small", RewardPicture::None},
        {"Reward/box_x_small", RewardPicture::None},
        {"Reward/box_9_small", RewardPicture::Chest},  // the icon of a kind past the six
        {"Reward/book", RewardPicture::None},
        {"skeleton/UI/boxreward/boxSpineBig", RewardPicture::Chest},
        {"skeleton/UI/boxreward/boxSpine", RewardPicture::None},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceholderFor(c.name).reward, c.picture) << c.name;
    PlaceholderStyle pill = PlaceholderFor("Reward/numBg_coin");
    EXPECT_EQ(pill.shape, PlaceholderShape::Tile) << "the count pills stretch";
    EXPECT_EQ(pill.label, "") << "their count is the cell's own text";
    EXPECT_NE(pill.fill, PlaceholderFor("Reward/numBg_tool").fill) << "coins on their own colour";
}

}  // namespace
