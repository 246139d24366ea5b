// The renderer's matrices: object placement, the camera's view and the projections.

#include "platform/engine/render/mat4.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mat4, PlacesAPointLikeTheTransformDoes) {
    Quat r = Quat::euler({20, 130, -15});
    Vec3 t{3, -2, 7}, s{2, 0.5f, 3};
    Mat4 m = Mat4::trs(t, r, s);
    Vec3 p{1, 2, -1};
    expect_near(m.transform_point(p), t + r.rotate(engine::scale(p, s)));
    expect_near(m.inverse().transform_point(m.transform_point(p)), p);
}

TEST(Mat4, TheCameraSeesWhatLiesAlongItsForwardAxisAtTheCentre) {
    // A camera at (0, 5, -10) turned to look down 30 degrees.
    Quat r = Quat::euler({30, 0, 0});
    Vec3 eye{0, 5, -10};
    Mat4 vp = Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 100) * Mat4::view_from(eye, r);
    Vec3 ahead = eye + r.rotate({0, 0, 1}) * 20;
    Vec3 ndc = vp.transform_point(ahead);
    EXPECT_NEAR(ndc.x, 0, 1e-4f);
    EXPECT_NEAR(ndc.y, 0, 1e-4f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
    // Something to the camera's right lands on the right half of the screen, up on the upper half.
    EXPECT_GT(vp.transform_point(ahead + r.rotate({1, 0, 0})).x, 0);
    EXPECT_GT(vp.transform_point(ahead + r.rotate({0, 1, 0})).y, 0);
}

TEST(Mat4, NearAndFarPlanesMapToTheEndsOfTheDepthRange) {
    Mat4 p = Mat4::perspective(60, 1, 0.5f, 50);
    EXPECT_NEAR(p.transform_point({0, 0, -0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.transform_point({0, 0, -50}).z, 1, 1e-3f);
    Mat4 o = Mat4::orthographic(-2, 2, -1, 1, 1, 9);
    expect_near(o.transform_point({2, 1, -9}), {1, 1, 1});
    expect_near(o.transform_point({-2, -1, -1}), {-1, -1, -1});
}

}  // namespace
