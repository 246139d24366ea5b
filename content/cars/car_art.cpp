// The car's materials, meshes and shop pictures, made once per car.
#include "content/cars/car_art.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "content/pictures/painter.hpp"
#include "content/pictures/sticker_decals.hpp"
#include "content/pictures/swatch_pictures.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// How strongly the stand's paint mirrors the showroom: enough for the light panels to read as
// streaks along the body, little enough that the paint keeps its own colour face on.
constexpr float kShowroomReflection = 0.55f;

engine::MaterialPtr material(std::string name, Color c, float smooth, engine::TexturePtr texture = nullptr,
                             bool unlit = false) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->color = c;
    m->smoothness = smooth;
    m->texture = std::move(texture);
    m->unlit = unlit;
    return m;
}

// The details card: the car's side, and three bars for power, top speed and brakes.
engine::TexturePtr make_details(const CarFile& car) {
    auto t = paint::canvas(("details_" + car.id).c_str(), 256, 192);
    paint::rounded_box(*t, 0, 0, 256, 192, 18, {0.1f, 0.12f, 0.17f, 0.92f});
    // A width of 220 gives a picture 110 high. Placed at (18, 6) it ends above y 116, clear of the
    // first bar at y 124.
    auto side = make_car_picture(car, car.shape.paints[0], 220);
    for (int y = 0; y < side->height; ++y)
        for (int x = 0; x < side->width; ++x) {
            const Color c = side->pixel(x, y);
            // The picture's alpha becomes the blend strength and the colour is passed as opaque,
            // so alpha is not applied twice and empty pixels leave the card showing.
            if (c.a > 0) paint::blend(*t, 18 + x, 6 + y, {c.r, c.g, c.b, 1}, c.a);
        }
    // Each value is a share of a fixed full-scale figure: a torque of 300 against 600 gives 0.5
    // and fills 95 of the bar's 190 pixels.
    const float values[3] = {car.engine.max_torque / 600, car.physics.max_speed / 280, car.physics.brake_torque / 4000};
    const Color colors[3] = {{1, 0.55f, 0.1f, 1}, {0.2f, 0.75f, 1, 1}, {0.95f, 0.25f, 0.3f, 1}};
    for (int i = 0; i < 3; ++i) {
        const float y = 124 + 20 * static_cast<float>(i);
        paint::disc(*t, 26, y + 6, 7, colors[i]);
        paint::rounded_box(*t, 42, y, 190, 12, 6, {0.25f, 0.27f, 0.33f, 1});
        // The clamp keeps the fill between 9.5 and 190 pixels, so a weak car still shows a stub
        // and a strong one stays inside its track.
        paint::rounded_box(*t, 42, y, 190 * std::clamp(values[i], 0.05f, 1.0f), 12, 6, colors[i]);
    }
    return t;
}

// The result keeps the address of car, and make_shop_pictures() reads through it later, so the
// CarFile must outlive the art.
CarArt make_art(const CarFile& car) {
    CarArt a;
    a.car = &car;
    a.meshes = make_car_meshes(car);
    for (int k = 0; k < 6; ++k) {
        const std::string n = std::to_string(k + 1);
        // The index is not checked, so a car's shape must list at least six paints.
        const Color p = car.shape.paints[static_cast<std::size_t>(k)];
        a.paints.push_back(material("Paint " + n, p, 0.75f));
        auto polished = material("Showroom Paint " + n, p, 0.85f);
        polished->reflection = kShowroomReflection;
        polished->reflection_strips = 1.0f;
        a.showroom_paints.push_back(polished);
        a.rims.push_back(material("Rim " + n, {1, 1, 1, 1}, 0.8f, make_rim_face(k, car.shape.rim_metal)));
        auto decal = make_sticker_decal(k);
        // Slightly see-through, so the band is blended over the paint where the design leaves it bare.
        a.stickers.push_back(material("Sticker " + n, {1, 1, 1, 0.995f}, 0.6f, decal));
    }
    // The order matters to whoever indexes this pair: the driven wheel's material is first, the
    // undriven one second.
    a.drive = {material("Driven Wheel", {1.0f, 0.55f, 0.05f, 1}, 0.3f, nullptr, true),
               material("Undriven Wheel", {0.32f, 0.34f, 0.38f, 1}, 0.3f)};
    a.glass = material("Car Glass", {0.1f, 0.14f, 0.2f, 0.86f}, 0.95f);
    a.tyre = material("Tyre", {0.07f, 0.07f, 0.08f, 1}, 0.1f);
    a.trim = material("Trim", {0.12f, 0.12f, 0.14f, 1}, 0.35f);
    a.grille = material("Grille", {0.04f, 0.04f, 0.05f, 1}, 0.2f);
    a.headlight = material("Headlight", {1.0f, 0.97f, 0.85f, 1}, 0.9f, nullptr, true);
    a.taillight = material("Taillight", {0.85f, 0.05f, 0.05f, 1}, 0.9f, nullptr, true);
    a.wing = material("Wing", {0.1f, 0.1f, 0.12f, 1}, 0.5f);
    a.cloth = material("Driver Suit", {0.9f, 0.45f, 0.08f, 1}, 0.2f);
    a.skin = material("Driver Helmet", {0.95f, 0.95f, 0.97f, 1}, 0.8f);
    return a;
}

CarShopPictures make_shop_pictures(const CarArt& art) {
    const CarFile& car = *art.car;
    CarShopPictures s;
    for (int k = 0; k < 6; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        s.paint_thumbs.push_back(make_car_picture(car, car.shape.paints[slot], 128));
        s.rim_thumbs.push_back(make_rim_swatch(k, car.shape.rim_metal));
        // The stickers are shown on the car's first paint so that only the design differs between
        // thumbnails. The decal comes from the finished art, which must therefore be made first.
        s.sticker_thumbs.push_back(make_car_picture(car, car.shape.paints[0], 128, art.stickers[slot]->texture));
    }
    s.details = make_details(car);
    return s;
}

// One of a thing per car, made on first use from any thread.
template <typename T, typename Make>
const T& once_per_car(int number, Make make) {
    // These statics belong to one instantiation, so the art and the shop pictures have separate
    // flags. That lets the making of shop pictures call car_art() inside its own call_once without
    // waiting on itself.
    static std::once_flag once[2];
    static std::array<std::unique_ptr<T>, 2> made;
    // There are two slots. Number 2 takes the second, and any other number, such as 0 or 3, falls
    // back to car 1.
    const std::size_t i = number == 2 ? 1 : 0;
    // The maker is given the slot's number, not the caller's, so the fallback cannot store another
    // car in slot 0. If it throws, the flag stays unset and the next call tries again.
    std::call_once(once[i], [&] { made[i] = std::make_unique<T>(make(static_cast<int>(i) + 1)); });
    return *made[i];
}

}  // namespace

// Draws from back to front, each shape covering what lies beneath: cabin, roof, hull, shoulder
// highlight, sticker, lights, wheels. The parameter named paint does not get in the way of the
// paint:: calls, because a name before :: is looked up without regard to variables.
engine::TexturePtr make_car_picture(const CarFile& car, Color paint, int width, const engine::TexturePtr& sticker) {
    const int height = width / 2;
    auto t = paint::canvas(("car_" + car.id).c_str(), width, height);
    const SideView v = side_view(car);
    // Front to the right; the car fills the width with a small margin, its wheels on the bottom.
    const float zmin = car.rear_end(), zmax = car.front_end();
    // Pixels per unit of car length, with 5 % of the width left free at each end. A car 4.4 long
    // in a picture 220 wide gets 45. The front must lie ahead of the rear, or this divides by zero
    // or mirrors the car.
    const float scale = static_cast<float>(width) * 0.9f / (zmax - zmin);
    const float ground = v.wheel_centre - car.wheels.radius;
    auto px = [&](Vec2 p) {
        // Canvas y grows downwards, so height above the ground is subtracted. In a picture of 128
        // by 64 the rear end lands at x 6.4, the front end at 121.6 and the ground at y 58.88.
        return Vec2{static_cast<float>(width) * 0.05f + (p.x - zmin) * scale,
                    static_cast<float>(height) * 0.92f - (p.y - ground) * scale};
    };
    std::vector<Vec2> hull, cabin;
    for (Vec2 p : v.hull) hull.push_back(px(p));
    for (Vec2 p : v.cabin) cabin.push_back(px(p));
    paint::polygon(*t, cabin, {0.14f, 0.18f, 0.24f, 1});
    // The roof in paint over the glass, a little inside its outline.
    std::vector<Vec2> roof;
    // Leaves out the last two cabin points. Adding to i instead of subtracting from the unsigned
    // size keeps an outline of fewer than two points from wrapping round to a huge count.
    for (std::size_t i = 0; i + 2 < v.cabin.size(); ++i) roof.push_back(px(v.cabin[i]));
    for (std::size_t i = 0; i + 1 < roof.size(); ++i)
        paint::capsule(*t, roof[i].x, roof[i].y, roof[i + 1].x, roof[i + 1].y, 0.03f * scale, paint);
    paint::polygon(*t, hull, paint);
    // A highlight along the shoulder and a shadow along the sill.
    for (std::size_t i = 0; i + 1 < hull.size() / 2; ++i)
        paint::capsule(*t, hull[i].x, hull[i].y + 0.05f * scale, hull[i + 1].x, hull[i + 1].y + 0.05f * scale,
                       0.02f * scale, paint::shade(paint, 1.35f));
    if (sticker) {
        // The band between the arches and the shoulder, as the model carries it.
        const engine::Texture& decal = sticker->ready();
        // The band stops 0.3 short of each end of the car. The front is on the right, so b is the
        // left edge and a the right.
        const Vec2 a = px({zmax - 0.3f, ground}), b = px({zmin + 0.3f, ground});
        for (int x = static_cast<int>(b.x); x < static_cast<int>(a.x); ++x) {
            // The inverse of px for x: at width 128, pixel 64 gives the middle of the car's
            // length.
            const float z = zmin + (static_cast<float>(x) - static_cast<float>(width) * 0.05f) / scale;
            const float top = hull_top(car, z) - 0.04f;
            // The band is 0.34 tall unless the sill is too close. With top at 0.90 and the sill at
            // 0.30 it ends at 0.56; with the sill at 0.50 it ends at 0.62 instead.
            const float bottom = std::max(car.shape.sill + 0.12f, top - 0.34f);
            const float ytop = px({z, top}).y, ybot = px({z, bottom}).y;
            for (int y = static_cast<int>(ytop); y < static_cast<int>(ybot); ++y) {
                // Runs from 0 at the front to 1 at the rear, so the decal's left edge sits towards
                // the nose.
                const float u = (a.x - static_cast<float>(x)) / (a.x - b.x);
                const float vv = (static_cast<float>(y) - ytop) / std::max(ybot - ytop, 1.0f);
                // The loops start at truncated coordinates, so u can slightly exceed 1 at the rear
                // edge; the clamps keep the lookup inside the decal.
                const Color c = decal.pixel(
                    std::clamp(static_cast<int>(u * static_cast<float>(decal.width)), 0, decal.width - 1),
                    std::clamp(static_cast<int>(vv * static_cast<float>(decal.height)), 0, decal.height - 1));
                // Only pixels the body has already covered take the sticker, so the band does not
                // spill onto the empty canvas around the car.
                if (t->pixel(x, y).a > 0.5f) paint::blend(*t, x, y, {c.r, c.g, c.b, 1}, c.a);
            }
        }
    }
    // Lights, then the wheels in their arches.
    const Vec2 head = px({zmax - 0.08f, hull_top(car, zmax - 0.1f) - 0.08f});
    paint::disc(*t, head.x, head.y, 0.05f * scale, {1, 0.97f, 0.8f, 1});
    const Vec2 tail = px({zmin + 0.05f, hull_top(car, zmin + 0.08f) - 0.08f});
    paint::disc(*t, tail.x, tail.y, 0.05f * scale, {0.9f, 0.08f, 0.06f, 1});
    // Drawn last so that the tyres cover the hull's lower edge. Each wheel is three discs from the
    // outside in, tyre, rim and hub, and a different order would hide the smaller ones.
    for (float axle : {car.wheels.front_axle, car.wheels.rear_axle}) {
        const Vec2 c = px({axle, v.wheel_centre});
        paint::disc(*t, c.x, c.y, car.wheels.radius * scale, {0.06f, 0.06f, 0.07f, 1});
        paint::disc(*t, c.x, c.y, car.wheels.radius * 0.64f * scale, car.shape.rim_metal);
        paint::disc(*t, c.x, c.y, car.wheels.radius * 0.2f * scale, paint::shade(car.shape.rim_metal, 0.6f));
    }
    return t;
}

const CarArt& car_art(int number) {
    return once_per_car<CarArt>(number, [](int n) { return make_art(shipped_car(n)); });
}

// The first call for a car also makes its art if that has not been done yet, since the thumbnails
// are drawn from it.
const CarShopPictures& car_shop_pictures(int number) {
    return once_per_car<CarShopPictures>(number, [](int n) { return make_shop_pictures(car_art(n)); });
}

}  // namespace content
