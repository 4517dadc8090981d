// Frames drawn headlessly with the software renderer, checked at a few pixels.
#include <cmath>

#include "UiFixture.h"
#include "engine/Skeleton.h"

using namespace engine;
using uitest::Near;

namespace {

// Builds small scenes with the fixture's helpers, renders them into a 720 by 1280 software frame
// and judges the result by reading single pixels back. A test adds its objects, calls Draw, then
// samples with Px in canvas coordinates whose origin is the centre. The frame is cleared to white,
// so white means nothing was drawn there, and the tests look for darker or coloured pixels against
// it. Px reads the last frame drawn, so a change to the scene shows only after another Draw.
class RenderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        r = Renderer::CreateSoftware(720, 1280);
        // A fatal failure here keeps the test body from running, so no test reaches a null
        // renderer.
        ASSERT_TRUE(r);
        r->clearColor = Color::white();
    }
    Color Px(Vec2 canvasPos) { return r->PixelAt(int(At(canvasPos).x), int(At(canvasPos).y)); }
    // The engine steps first, so the frame is drawn from a scene that has already been through an
    // update.
    void Draw() {
        Step();
        r->DrawFrame();
    }
    std::unique_ptr<Renderer> r;
};

TEST_F(RenderTest, ImageColourGroupAlphaAndSortingOrder) {
    Solid("red", nullptr, {-200, 300}, {100, 100}, {1, 0, 0, 1});
    auto* faded = Box("faded", nullptr, {0, 300}, {100, 100});
    // The group sits on the parent, so its alpha has to reach the child image: black at 0.5 over
    // white gives 0 * 0.5 + 1 * 0.5 = 0.5 in each channel.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Solid("black", faded, {0, 0}, {100, 100}, {0, 0, 0, 1});

    // A later sibling draws over an earlier one; a canvas with a higher sorting order draws over both,
    // though it comes first in the tree.
    auto* top = Box("top", nullptr, {200, 300}, {100, 100});
    top->transform.SetSiblingIndex(0);
    auto* topCanvas = top->AddComponent<Canvas>();
    topCanvas->overrideSorting = true;
    topCanvas->sortingOrder = 5;
    Solid("blue", top, {0, 0}, {100, 100}, {0, 0, 1, 1});
    Solid("green", nullptr, {200, 300}, {100, 100}, {0, 1, 0, 1});
    Draw();

    EXPECT_TRUE(Near(Px({-200, 300}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Px({0, 300}), {0.5f, 0.5f, 0.5f, 1}, 0.02f));
    EXPECT_TRUE(Near(Px({200, 300}), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(Px({-200, 100}), Color::white()));  // nothing there

    // With its order now negative, the nested canvas falls behind the green image at the same
    // spot.
    topCanvas->sortingOrder = -1;
    Draw();
    EXPECT_TRUE(Near(Px({200, 300}), {0, 1, 0, 1}));
}

TEST_F(RenderTest, TextLeavesInkInItsRectangleAndNowhereElse) {
    auto* t = Box("label", nullptr, {0, 0}, {400, 80})->AddComponent<Text>();
    t->text = "Tap to claim <color=red>now</color> 欢迎";
    t->fontSize = 40;
    t->color = Color::black();
    t->alignment = TextAnchor::MiddleCenter;
    Draw();
    int ink = 0, red = 0, outside = 0;
    for (int y = -40; y < 40; y += 2)
        for (int x = -200; x < 200; x += 2) {
            Color c = Px({float(x), float(y)});
            // Pure red sums to 1, so the tagged word counts as ink as well as red; white sums to 3
            // and counts as neither.
            if (c.r + c.g + c.b < 1.5f) ++ink;
            if (c.r > 0.7f && c.g < 0.4f && c.b < 0.4f) ++red;
        }
    // This row lies at y = 150, well above the label's top edge at y = 40.
    for (int x = -300; x < 300; x += 3)
        if (Px({float(x), 150}).r < 0.9f) ++outside;
    EXPECT_GT(ink, 150);
    EXPECT_GT(red, 10);  // the colour tag took
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, MaskClipsChildrenToItsRectangle) {
    auto* m = Solid("mask", nullptr, {0, 0}, {100, 100}, {1, 1, 1, 1});
    m->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    // The child spans x from -50 to 150 and the mask from -50 to 50, so x = 30 is inside both
    // while x = 90 is inside the child alone.
    Solid("child", m->gameObject(), {50, 0}, {200, 60}, {0, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(Px({30, 0}), Color::black()));
    EXPECT_TRUE(Near(Px({90, 0}), Color::white()));  // beyond the mask's right edge
}

TEST_F(RenderTest, FillsCoverTheirShare) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vec2 filled, empty;  // offsets from the image centre
    };
    // A horizontal fill of 0.3 covers 30 of the 100 units: x from -50 to -20 with origin 0, and
    // from 20 to 50 with origin 1.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, {-40, 0}, {10, 0}},
        {FillMethod::Horizontal, 1, 0.3f, {40, 0}, {-10, 0}},
        {FillMethod::Vertical, 0, 0.5f, {0, -25}, {0, 25}},
        {FillMethod::Radial360,
         2,
         0.25f,
         {20, 30},
         {-20, 30}},  // from the top, clockwise: the top-right quarter
        {FillMethod::Radial360, 2, 0.75f, {-30, -20}, {-30, 20}},  // three quarters leave the top-left
    };
    for (const Case& c : cases) {
        auto* img = Solid("fill", nullptr, {0, 0}, {100, 100}, {0, 0, 0, 1});
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        Draw();
        EXPECT_TRUE(Near(Px(c.filled), Color::black())) << int(c.method) << " " << c.amount;
        EXPECT_TRUE(Near(Px(c.empty), Color::white())) << int(c.method) << " " << c.amount;
        // Every case draws at the same centre, so the finished image is hidden. Otherwise the
        // first case's strip, x from -50 to -20, would blacken the last case's empty point at
        // (-30, 30).
        img->gameObject()->SetActive(false);
    }
}

TEST_F(RenderTest, PiecesOfTheFiveColoursDifferInShape) {
    // The same tint on all five: what still tells them apart is where the shape covers its square.
    const char* names[] = {"piece_red", "piece_yellow", "piece_blue", "piece_green", "piece_purple"};
    std::vector<std::vector<bool>> masks;
    for (int i = 0; i < 5; ++i) {
        auto* img = Box("p", nullptr, {-280.0f + i * 140, 0}, {120, 120})->AddComponent<Image>();
        img->SetSprite(names[i]);
    }
    Draw();
    for (int i = 0; i < 5; ++i) {
        std::vector<bool> m;
        for (int y = -56; y <= 56; y += 8)
            for (int x = -56; x <= 56; x += 8) {
                Color c = Px({-280.0f + i * 140 + x, float(y)});
                // A white pixel sums to 3, so even a light tint counts as covered. The 15 by 15
                // samples give 225 flags per piece, and each pair must disagree on more than 12 of
                // them.
                m.push_back(c.r + c.g + c.b < 2.85f);
            }
        masks.push_back(m);
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            int diff = 0;
            for (size_t k = 0; k < masks[a].size(); ++k) diff += masks[a][k] != masks[b][k];
            EXPECT_GT(diff, 12) << names[a] << " vs " << names[b];
        }
}

TEST_F(RenderTest, ABlockerSkeletonIsItsPictureWithItsAnimationAtItsFoot) {
    SkeletonData::Register("MissileObs", {{"Red_static", 1.0f}});
    auto* playing = Box("missile", nullptr, {-160, 0}, {200, 200})->AddComponent<SkeletonAnimation>();
    playing->SetSkeletonData("MissileObs");
    playing->state.SetAnimation(0, "Red_static", true);
    auto* still = Box("still", nullptr, {160, 0}, {200, 200})->AddComponent<SkeletonAnimation>();
    still->SetSkeletonData("MissileObs");
    Draw();
    // The same picture above the foot; only the playing one names its animation there.
    int top = 0, foot = 0;
    for (int y = -96; y <= 96; y += 4)
        for (int x = -96; x <= 96; x += 4) {
            // Both points have the same offset within their own box, so any difference comes from
            // the animation. Rows below y = -36 count towards the foot, the rest towards the top.
            bool differs = !Near(Px({-160.0f + x, float(y)}), Px({160.0f + x, float(y)}), 0.1f);
            (y < -36 ? foot : top) += differs;
        }
    EXPECT_EQ(top, 0);
    EXPECT_GT(foot, 5);
    // The missile's white body at the centre, not a tile's soft colour.
    EXPECT_TRUE(Near(Px({160, 0}), Color::white(), 0.2f));
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrame) {
    Solid("red", nullptr, {0, 0}, {720, 1280}, {1, 0, 0, 1});
    Draw();
    std::string path = ::testing::TempDir() + "/frame.png";
    ASSERT_TRUE(r->SavePng(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    // Stops the test here, since the read below needs an open file.
    ASSERT_TRUE(f);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    // A PNG signature starts with a non-text byte, so its letters begin at index 1.
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
}

}  // namespace
