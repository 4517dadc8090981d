// The blockers' drawn pictures: every name the blocker templates use is a picture of its own, the
// states a player must tell apart look different, and any other name keeps its labelled tile.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Fonts.h"
#include "engine/render/Placeholder.h"

using namespace engine;

namespace {

// Every sprite and skeleton name of the blocker templates.
std::vector<std::string> BlockerNames() {
    std::vector<std::string> n;
    auto add = [&](const std::string& stem, int lo, int hi) {
        for (int i = lo; i <= hi; ++i) n.push_back("element/" + stem + std::to_string(i));
    };
    add("BoxItem_box_", 0, 4);
    for (const char* w : {"red", "yellow", "bule", "green", "pink"})
        add(std::string("BoxItem_box_") + w, 0, 4);
    add("stone_carving_dog", 1, 5);
    add("icetorpedo_", 0, 5);
    add("bubblegun_body", 1, 4);
    add("bubblegun_corner", 1, 4);
    add("macaroon", 0, 1);
    for (const char* p : {"head", "body", "corner", "arrow"}) add(std::string("macaroon_") + p, 1, 4);
    add("curtain_lock", 0, 5);
    add("grass", 1, 5);
    add("trunk_", 1, 5);
    add("fridge_can_a", 1, 5);
    add("fridge_can_b", 1, 5);
    add("firework_can", 1, 4);
    add("lamp_a", 1, 5);
    add("lamp_b", 1, 5);
    add("cactus_head", 0, 3);
    add("cactus_flower", 0, 3);
    add("fruittree_fruit", 1, 3);
    add("roof_mid_", 0, 0);
    add("roof_left_", 0, 1);
    add("roof_right_", 0, 1);
    add("JellyDuck", 0, 5);
    const char* single[] = {"Toaster",           "Toaster_close",    "pan",
                            "ruler_head",        "ruler_body",       "ruler_item",
                            "ruler_end",         "steelruler_head",  "steelruler_head2",
                            "steelruler_body",   "steelruler_item",  "steelruler_end",
                            "bubblegun_head",    "curtain_leaf",     "curtain_bar",
                            "curtain_chain",     "book_cabinet",     "book",
                            "refrigerator",      "lamp_bg",          "basketball_stand",
                            "basketball_window", "basketball_ball",  "cactus_bg",
                            "fruittree_bg",      "fruittree_bg2",    "fruittree_petal",
                            "fruittree_leaf",    "fruittree_stamen", "popcorn",
                            "item_hat",          "exit_arrow"};
    for (const char* s : single) n.push_back(std::string("element/") + s);
    for (const char* s : {"CookieBox", "MagicBox", "CarrotPot", "FlowerBed", "MissileObs", "CoffeeMachine",
                          "PopcornBag1", "PopcornBag2", "chick_house", "PopcornMachine", "AlienObs",
                          "FireworkObs", "basketball_ball", "chick", "Monster", "Cage"})
        n.push_back(std::string("skeleton/") + s);
    return n;
}

// A picture's colours over white, three floats a pixel.
struct Picture {
    std::vector<float> rgb;
};

Picture Draw(const std::string& name, int size) {
    Picture p;
    p.rgb = uitest::PlaceholderOverWhite(name, size);
    return p;
}

// Pixels that differ visibly.
int Difference(const Picture& a, const Picture& b) {
    return uitest::VisiblyDifferent(a.rgb, b.rgb);
}

using BlockerPictures = uitest::UiTest;

TEST_F(BlockerPictures, EveryBlockerNameIsAPictureWithoutALabel) {
    for (const auto& name : BlockerNames()) {
        PlaceholderStyle s = PlaceholderFor(name);
        EXPECT_TRUE(s.isBlocker()) << name;
        EXPECT_NE(s.blocker, BlockerPicture::None) << name;
        EXPECT_TRUE(s.isPiece()) << name << ": drawn whole, not stretched as a tile";
        EXPECT_FALSE(s.isSpecial()) << name;
        EXPECT_EQ(s.label, "") << name;
    }
    // Colours come from the box's colour words and from the cans' and bulbs' digits.
    struct Case {
        const char* name;
        BlockerPicture picture;
        int number, colour;
    };
    const Case cases[] = {
        {"element/BoxItem_box_3", BlockerPicture::Crate, 3, 0},
        {"element/BoxItem_box_bule0", BlockerPicture::Crate, 0, 3},
        {"element/BoxItem_box_pink2", BlockerPicture::Crate, 2, 5},
        {"element/fridge_can_b4", BlockerPicture::FridgeCanB, 4, 4},
        {"element/lamp_a2", BlockerPicture::LampA, 2, 2},
        {"element/firework_can1", BlockerPicture::FireworkCan, 1, 1},
        {"element/steelruler_head2", BlockerPicture::SteelRulerHead2, 2, 0},
        {"element/fruittree_bg2", BlockerPicture::TreeGreen, 2, 0},
        {"skeleton/PopcornBag2", BlockerPicture::PopcornBag, 2, 0},
    };
    for (auto& c : cases) {
        PlaceholderStyle s = PlaceholderFor(c.name);
        EXPECT_EQ(s.blocker, c.picture) << c.name;
        EXPECT_EQ(s.number, c.number) << c.name;
        EXPECT_EQ(s.pieceColour, c.colour) << c.name;
    }
}

TEST_F(BlockerPictures, OtherNamesKeepTheLabelledTile) {
    struct Case {
        const char* name;
        const char* label;
    };
    const Case cases[] = {
        {"element/grass_2", "Grass2"},             // the grass floor, not the tuft
        {"element/grass9", "Grass9"},              // out of the tuft's range
        {"element/BoxItem_box_purple1", "BoxB1"},  // boxes say "pink"
        {"element/trunk_0", "Trunk0"},
        {"element/lamp_c1", "LampC1"},
        {"element/macaroon2", "Macaro2"},
        {"element/icetorpedo_", "Icetor"},  // a numbered stem without its number
        {"element/sub/pan", "Pan"},
        {"Reward/book", "Book"},
        {"skeleton/BossObs", "BossO"},
        {"element/roof_mid_1", "RoofM1"},
        {"element/JellyDuck6", "JellyD6"},
    };
    for (auto& c : cases) {
        PlaceholderStyle s = PlaceholderFor(c.name);
        EXPECT_EQ(s.shape, PlaceholderShape::Tile) << c.name;
        EXPECT_FALSE(s.isBlocker()) << c.name;
        EXPECT_EQ(s.label, c.label) << c.name;
    }
    // The pieces and specials are untouched.
    EXPECT_EQ(PlaceholderFor("element/piece_red").shape, PlaceholderShape::Circle);
    EXPECT_EQ(PlaceholderFor("element/Bomb").shape, PlaceholderShape::Bomb);
}

// A blocker goal's icon is its blocker's own picture; the covers without one on the board (grass,
// spreading grass, jam, tile floor) get pictures of their own, each unlike the others.
TEST_F(BlockerPictures, BlockerGoalIconsAreTheirBlockersPictures) {
    struct Case {
        int id;
        const char* blocker;
    };
    const Case cases[] = {
        {6, "element/BoxItem_box_0"},
        {8, "element/book_cabinet"},
        {9, "element/Toaster"},
        {11, "element/fridge_can_a1"},
        {12, "element/stone_carving_dog1"},
        {13, "element/grass1"},
        {15, "element/trunk_1"},
        {18, "skeleton/chick"},
        {19, "element/BoxItem_box_red0"},
        {20, "element/ruler_item"},
        {24, "element/firework_can1"},
        {25, "element/pan"},
        {26, "skeleton/chick_house"},
        {29, "element/icetorpedo_0"},
        {30, "element/lamp_a1"},
        {31, "skeleton/Monster"},
        {32, "element/steelruler_item"},
        {33, "skeleton/CookieBox"},
        {35, "skeleton/CarrotPot"},
        {37, "element/basketball_ball"},
        {38, "element/roof_left_0"},
        {40, "element/popcorn"},
        {41, "skeleton/CoffeeMachine"},
        {44, "element/cactus_head0"},
        {46, "element/JellyDuck5"},
        {47, "skeleton/AlienObs"},
        {48, "element/fruittree_bg"},
        {49, "element/bubblegun_head"},
        {52, "element/macaroon1"},
    };
    for (const Case& c : cases) {
        std::string icon = "target/" + std::to_string(c.id);
        PlaceholderStyle s = PlaceholderFor(icon), b = PlaceholderFor(c.blocker);
        ASSERT_TRUE(b.isBlocker()) << c.blocker;
        EXPECT_TRUE(s.isBlocker()) << icon;
        EXPECT_EQ(s.blocker, b.blocker) << icon;
        EXPECT_EQ(s.number, b.number) << icon;
        EXPECT_EQ(s.pieceColour, b.pieceColour) << icon;
        EXPECT_EQ(s.label, "") << icon;
    }
    const int size = 48;
    std::vector<Picture> own;
    for (int id : {7, 14, 42, 50}) {
        std::string icon = "target/" + std::to_string(id);
        PlaceholderStyle s = PlaceholderFor(icon);
        EXPECT_TRUE(s.isBlocker()) << icon;
        EXPECT_NE(s.blocker, BlockerPicture::None) << icon;
        own.push_back(Draw(icon, size));
    }
    for (size_t a = 0; a < own.size(); ++a)
        for (size_t b = a + 1; b < own.size(); ++b) EXPECT_GT(Difference(own[a], own[b]), size * size / 40);
    // The piece goals and the other icons keep theirs.
    for (int id = 1; id <= 5; ++id) EXPECT_FALSE(PlaceholderFor("target/" + std::to_string(id)).isBlocker());
    for (const char* other : {"target/53", "target/Tick_green", "target/046", "target/6/x"})
        EXPECT_FALSE(PlaceholderFor(other).isBlocker()) << other;
}

// Every two blocker pictures differ in a fair share of their pixels: kinds, levels, colours and the
// shapes of pipe and track pieces all read apart. Writes the whole sheet as a PNG with each picture's
// name when TILEHAVEN_BLOCKER_SHEET names a file.
TEST_F(BlockerPictures, EveryTwoPicturesDiffer) {
    auto names = BlockerNames();
    const int size = 48;
    std::vector<Picture> pics;
    for (const auto& n : names) pics.push_back(Draw(n, size));
    for (size_t a = 0; a < names.size(); ++a) {
        ASSERT_EQ(pics[a].rgb.size(), size_t(size * size * 3)) << names[a];
        for (size_t b = a + 1; b < names.size(); ++b) {
            bool alias = names[a] == "element/basketball_ball" && names[b] == "skeleton/basketball_ball";
            if (alias) continue;  // the same ball as a sprite and as a skeleton
            // Two kinds differ in their whole look; two states of one kind at least by a part a
            // player can see (a strap, a pip, a colour, the frost's reach).
            bool sameKind = PlaceholderFor(names[a]).blocker == PlaceholderFor(names[b]).blocker;
            EXPECT_GT(Difference(pics[a], pics[b]), size * size / (sameKind ? 100 : 40))
                << names[a] << " vs " << names[b];
        }
    }

    const char* out = std::getenv("TILEHAVEN_BLOCKER_SHEET");
    if (!out) return;
    const int cell = 128, cols = 10, labelH = 16;
    int rows = int((names.size() + cols - 1) / cols);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * (cell + labelH), 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(sheet);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0xf4, 0xee, 0xe2));
    TTF_Font* font = Fonts::Get(11, false, false, false);
    auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < names.size(); ++i) {
        int x = int(i % cols) * cell, y = int(i / cols) * (cell + labelH);
        SDL_Rect cellRect{x + 1, y + 1, cell - 2, cell - 2};
        // A checker of board cells under each picture, as on the board.
        SDL_FillRect(sheet, &cellRect,
                     SDL_MapRGB(sheet->format, (i / cols + i) % 2 ? 0xd8 : 0xe8, 0xe4, 0xf0));
        SDL_Surface* s = DrawPlaceholder(PlaceholderFor(names[i]), cell);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect r{x, y, cell, cell};
        SDL_BlitSurface(s, nullptr, sheet, &r);
        SDL_FreeSurface(s);
        std::string label = names[i].substr(names[i].find('/') + 1);
        if (names[i].rfind("skeleton/", 0) == 0) label = "sk:" + label;
        if (SDL_Surface* t =
                font ? TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{40, 40, 40, 255}) : nullptr) {
            SDL_Rect lr{x + 2, y + cell, t->w, t->h};
            SDL_BlitSurface(t, nullptr, sheet, &lr);
            SDL_FreeSurface(t);
        }
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu blocker pictures at %d px drawn in %.1f ms\n", names.size(), cell, ms);
    EXPECT_EQ(IMG_SavePNG(sheet, out), 0) << out;
    SDL_FreeSurface(sheet);
}

}  // namespace
