// Painting the loading screen's gantry frames, bar and car.
#include "content/pictures/loading_pictures.hpp"

#include "content/pictures/painter.hpp"

namespace content {

namespace {

constexpr engine::Color kSkyTop{0.09f, 0.12f, 0.28f, 1};
constexpr engine::Color kRoad{0.12f, 0.12f, 0.14f, 1};

// A lane of five lights over a dusk sky; frame n has n lights lit, like a start gantry.
engine::TexturePtr gantry_frame(int lit) {
    // 16:9, so the lamps stay round on a widescreen window.
    return engine::Texture::painted("loading_frame", [=] {
        auto t = paint::canvas("loading_frame", 512, 288);
        paint::vertical_gradient(*t, kSkyTop, {0.55f, 0.25f, 0.35f, 1});
        // The road is high enough for the bar and the car to ride on it above the banner's strip; the
        // gantry clears the caption beneath it.
        paint::rounded_box(*t, 0, 216, 512, 72, 0, kRoad);
        for (int i = 0; i < 8; ++i)
            paint::rounded_box(*t, 20.0f + 64.0f * static_cast<float>(i), 266, 36, 5, 2, {0.95f, 0.9f, 0.6f, 1});
        paint::rounded_box(*t, 86, 24, 340, 90, 18, {0.07f, 0.07f, 0.09f, 1});
        for (int i = 0; i < 5; ++i) {
            bool on = i < lit;
            engine::Color c = on ? engine::Color{1.0f, 0.22f + 0.1f * static_cast<float>(i), 0.12f, 1}
                                 : engine::Color{0.25f, 0.08f, 0.08f, 1};
            paint::disc(*t, 126.0f + 65.0f * static_cast<float>(i), 69, 24, c);
            if (on) paint::disc(*t, 118.0f + 65.0f * static_cast<float>(i), 61, 7, {1, 0.85f, 0.7f, 0.8f});
        }
        return t;
    });
}

engine::TexturePtr make_car() {
    return engine::Texture::painted("loading_car", [=] {
        auto t = paint::canvas("loading_car", 192, 96);
        paint::rounded_box(*t, 10, 34, 172, 36, 14, {0.9f, 0.15f, 0.12f, 1});
        paint::rounded_box(*t, 50, 12, 88, 34, 14, {0.85f, 0.12f, 0.1f, 1});
        paint::rounded_box(*t, 60, 18, 32, 22, 6, {0.6f, 0.85f, 0.95f, 1});
        paint::rounded_box(*t, 98, 18, 32, 22, 6, {0.6f, 0.85f, 0.95f, 1});
        paint::rounded_box(*t, 164, 42, 14, 8, 3, {1, 0.95f, 0.6f, 1});
        for (float cx : {48.0f, 144.0f}) {
            paint::disc(*t, cx, 70, 20, {0.08f, 0.08f, 0.08f, 1});
            paint::disc(*t, cx, 70, 10, {0.75f, 0.75f, 0.78f, 1});
        }
        return t;
    });
}

}  // namespace

LoadingPictures make_loading_pictures() {
    LoadingPictures p;
    for (int lit = 0; lit <= 5; ++lit) p.frames.push_back(gantry_frame(lit));
    auto back = paint::canvas("bar_back", 256, 24);
    paint::rounded_box(*back, 0, 0, 256, 24, 12, {0.1f, 0.1f, 0.12f, 0.85f});
    p.bar_back = back;
    auto fill = paint::canvas("bar_fill", 256, 24);
    paint::rounded_box(*fill, 0, 0, 256, 24, 12, {1.0f, 0.72f, 0.1f, 1});
    paint::rounded_box(*fill, 6, 3, 244, 7, 4, {1, 0.92f, 0.6f, 0.7f});
    p.bar_fill = fill;
    p.car = make_car();
    p.sky_top = kSkyTop;
    p.road = kRoad;
    return p;
}

}  // namespace content
