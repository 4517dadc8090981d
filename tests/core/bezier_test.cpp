// Bézier points and the 50-point sampled paths of curved flights.
#include <gtest/gtest.h>

#include "WidgetWorld.h"

using namespace engine;

namespace {

using BezierTest = test::WidgetWorld;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The same curves by repeated interpolation, to check the closed forms against.
Vec3 Casteljau(std::vector<Vec3> p, float t) {
    while (p.size() > 1) {
        for (size_t i = 0; i + 1 < p.size(); ++i) p[i] = Vec3::Lerp(p[i], p[i + 1], t);
        p.pop_back();
    }
    return p[0];
}

TEST_F(BezierTest, PointsOnTheCurves) {
    ExpectNear(BezierUtils::Bezier2({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), {1, 1, 0});
    ExpectNear(BezierUtils::Bezier3({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f), {0.5f, 0.75f, 0});
    for (float t : {0.0f, 0.13f, 0.5f, 0.9f, 1.0f}) {
        ExpectNear(BezierUtils::Bezier2({-3, 1, 2}, {4, 7, 0}, {5, -2, 1}, t),
                   Casteljau({{-3, 1, 2}, {4, 7, 0}, {5, -2, 1}}, t));
        ExpectNear(BezierUtils::Bezier3({-3, 1, 2}, {4, 7, 0}, {0, 9, -1}, {5, -2, 1}, t),
                   Casteljau({{-3, 1, 2}, {4, 7, 0}, {0, 9, -1}, {5, -2, 1}}, t));
    }
}

TEST_F(BezierTest, PathsHoldFiftyPointsFromTheFirstStepToTheEnd) {
    auto& bz = BezierUtils::Instance();
    EXPECT_EQ(bz._pointCount, 50);
    Vec3 s{0, 0, 0}, c1{1, 3, 0}, c2{4, 3, 0}, e{5, 0, 0};
    auto cubic = bz.Bezier3Path(s, c1, c2, e);
    auto quad = bz.Bezier2Path(s, c1, e);
    ASSERT_EQ(cubic.size(), 50u);
    ASSERT_EQ(quad.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        float t = float(i + 1) / 50;
        ExpectNear(cubic[size_t(i)], Casteljau({s, c1, c2, e}, t));
        ExpectNear(quad[size_t(i)], Casteljau({s, c1, e}, t));
    }
    EXPECT_NE(cubic.front(), s);  // the flier stands on the start already
    EXPECT_EQ(cubic.back(), e);
    EXPECT_EQ(quad.back(), e);

    // A degenerate curve: fifty copies of its one point.
    for (Vec3 p : bz.Bezier3Path({2, -1, 0}, {2, -1, 0}, {2, -1, 0}, {2, -1, 0})) ExpectNear(p, {2, -1, 0});
}

}  // namespace
