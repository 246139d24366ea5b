// Pictures painted ahead and on demand: a picture left for later is painted by the first ready()
// and only once, from whichever thread asks; a copy is a painted picture; and a picture made
// while pictures are painted ahead is painted where it is made.
#include "platform/engine/render/texture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using engine::Texture;

// Switches pictures to on demand for one test, and back.
struct OnDemand {
    explicit OnDemand(bool on) : was_(Texture::painted_on_demand()) { Texture::set_painted_on_demand(on); }
    ~OnDemand() { Texture::set_painted_on_demand(was_); }
    bool was_;
};

// A red 8x4 picture, counting how often it is painted.
Texture::Painter red(std::atomic<int>& paints) {
    return [&paints] {
        ++paints;
        return Texture::solid("red", 8, 4, {1, 0, 0, 1});
    };
}

TEST(Texture, APictureLeftForLaterIsPaintedOnceByTheFirstThatAsks) {
    OnDemand on(true);
    std::atomic<int> paints{0};
    const engine::TexturePtr t = Texture::painted("red", red(paints));
    EXPECT_EQ(paints, 0);
    EXPECT_FALSE(t->is_painted());
    EXPECT_EQ(t->name, "red");
    EXPECT_TRUE(t->rgba.empty());

    std::vector<std::thread> readers;
    std::atomic<int> red_pixels{0};
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            const Texture& ready = t->ready();
            if (ready.width == 8 && ready.height == 4 && ready.pixel(7, 3).r == 1.0f) ++red_pixels;
        });
    for (auto& r : readers) r.join();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(red_pixels, 4);
    EXPECT_TRUE(t->is_painted());
    t->ready();
    EXPECT_EQ(paints, 1);
}

TEST(Texture, PicturesPaintedAheadArePaintedWhereTheyAreMade) {
    OnDemand on(false);
    std::atomic<int> paints{0};
    const engine::TexturePtr t = Texture::painted("red", red(paints));
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(t->is_painted());
    EXPECT_EQ(t->rgba.size(), 8u * 4u * 4u);
    EXPECT_EQ(&t->ready(), t.get());
}

TEST(Texture, ACopyOfAPictureLeftForLaterIsPainted) {
    OnDemand on(true);
    std::atomic<int> paints{0};
    const engine::TexturePtr t = Texture::painted("red", red(paints));
    const Texture copy = *t;
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(copy.is_painted());
    EXPECT_EQ(copy.width, 8);
    EXPECT_EQ(copy.rgba, t->rgba);
    EXPECT_NE(copy.id.value(), t->id.value());
}

TEST(Texture, APainterThatMakesNothingLeavesAnEmptyPicture) {
    OnDemand on(true);
    const engine::TexturePtr t = Texture::painted("none", [] { return engine::TexturePtr{}; });
    EXPECT_EQ(t->ready().width, 0);
    EXPECT_TRUE(t->ready().rgba.empty());
    EXPECT_TRUE(t->is_painted());
}

}  // namespace
