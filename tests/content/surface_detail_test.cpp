// The broad patches over the ground: painted once and shared, tiling, even about one half so the
// ground keeps its colour, and laid only on the wide ground surfaces; every other course material
// keeps the plain look it had.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/library/course_library.hpp"
#include "content/library/surface_pictures.hpp"

namespace {

using content::Surface;

// The largest step in brightness between neighbours inside a picture, and across its edges
// where it meets its next repeat (left to right, and top to bottom).
struct Steps {
    float inside = 0, seam = 0;
};
Steps steps_of(const engine::Texture& t) {
    auto lum = [&](int x, int y) {
        const engine::Color c = t.pixel(x, y);
        return (c.r + c.g + c.b) / 3;
    };
    Steps s;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            if (x > 0) s.inside = std::max(s.inside, std::abs(lum(x, y) - lum(x - 1, y)));
            if (y > 0) s.inside = std::max(s.inside, std::abs(lum(x, y) - lum(x, y - 1)));
        }
    for (int y = 0; y < t.height; ++y) s.seam = std::max(s.seam, std::abs(lum(0, y) - lum(t.width - 1, y)));
    for (int x = 0; x < t.width; ++x) s.seam = std::max(s.seam, std::abs(lum(x, 0) - lum(x, t.height - 1)));
    return s;
}

TEST(SurfaceDetail, ThePatchesArePaintedOnceAndDarkenAsMuchAsTheyLighten) {
    const engine::TexturePtr& picture = content::surface_detail_picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(content::surface_detail_picture().get(), picture.get()) << "painted once and shared";
    const engine::Texture& t = picture->ready();
    ASSERT_GT(t.width, 8);
    ASSERT_GT(t.height, 8);
    double sum = 0;
    float lo = 1, hi = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const float v = t.pixel(x, y).r;
            EXPECT_FLOAT_EQ(t.pixel(x, y).g, v) << "grey: the patches shade, they do not tint";
            sum += v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    const double mean = sum / (t.width * t.height);
    EXPECT_NEAR(mean, 0.5, 0.06) << "the ground's average colour stays";
    EXPECT_LT(lo, 0.15f);
    EXPECT_GT(hi, 0.85f);
}

// The noisy ground pictures and the patches over them meet their repeats without a seam, both
// across the road and along it.
TEST(SurfaceDetail, GroundPicturesAndThePatchesTileBothWays) {
    struct Case {
        const char* name;
        engine::TexturePtr picture;
    };
    const Case cases[] = {{"patches", content::surface_detail_picture()},
                          {"grass", content::make_surface_picture(Surface::Grass)},
                          {"sand", content::make_surface_picture(Surface::Sand)},
                          {"rock", content::make_surface_picture(Surface::Rock)},
                          {"leaves", content::make_surface_picture(Surface::Leaves)}};
    for (const Case& c : cases) {
        ASSERT_NE(c.picture, nullptr) << c.name;
        const Steps s = steps_of(c.picture->ready());
        EXPECT_GT(s.inside, 0.0f) << c.name << " is not flat";
        EXPECT_LE(s.seam, s.inside * 1.25f + 0.01f) << c.name << ": its edges meet like neighbouring pixels";
    }
}

TEST(SurfaceDetail, OnlyTheWideGroundCarriesThePatchesAndNothingInTheLibraryMirrors) {
    struct Case {
        Surface surface;
        bool patched;
    };
    const Case cases[] = {{Surface::Asphalt, true}, {Surface::Grass, true},  {Surface::Sand, true},
                          {Surface::Kerb, false},   {Surface::Water, false}, {Surface::Concrete, false},
                          {Surface::Rock, false},   {Surface::Goal, false},  {Surface::Checkpoint, false},
                          {Surface::Wood, false},   {Surface::Metal, false}, {Surface::Hazard, false}};
    content::CourseLibrary& lib = content::CourseLibrary::get();
    for (const Case& c : cases) {
        const std::string name(content::surface_name(c.surface));
        const engine::MaterialPtr m = lib.material(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->detail_scale > 0, c.patched) << name;
        EXPECT_EQ(m->detail_texture, c.patched ? content::surface_detail_picture() : nullptr) << name;
        // Patches far larger than the fine picture, so the two never line up into a repeat.
        if (c.patched) {
            EXPECT_GE(m->detail_scale, 20.0f) << name;
        }
    }
    const engine::Material plain;
    EXPECT_EQ(plain.detail_scale, 0.0f);
    EXPECT_EQ(plain.detail_texture, nullptr);
    EXPECT_EQ(plain.reflection, 0.0f);
    EXPECT_EQ(plain.reflection_strips, 0.0f);
    for (const std::string& name : lib.material_names()) {
        const engine::MaterialPtr m = lib.material(name);
        EXPECT_EQ(m->reflection, plain.reflection) << name;
        EXPECT_EQ(m->reflection_strips, plain.reflection_strips) << name;
        if (m->detail_scale == 0) {
            EXPECT_EQ(m->detail_texture, nullptr) << name;
        }
    }
}

}  // namespace
