#pragma once
// Drawing helpers for the pictures the game generates: gradients, rounded boxes, discs, rings,
// capsules, stars, glows and soft noise, all anti-aliased by signed distance.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/render/texture.hpp"

namespace content::paint {

std::shared_ptr<engine::Texture> canvas(const char* name, int width, int height);
void vertical_gradient(engine::Texture& t, engine::Color top, engine::Color bottom);
// Blends a filled rounded rectangle over the picture, with a soft one-pixel edge.
void rounded_box(engine::Texture& t, float x, float y, float w, float h, float radius, engine::Color c);
void disc(engine::Texture& t, float cx, float cy, float r, engine::Color c);
void blend(engine::Texture& t, int x, int y, engine::Color c, float coverage);

// Fills where `distance` (negative inside, in pixels) says, within the box [x0,x1) x [y0,y1).
void fill_shape(engine::Texture& t, float x0, float y0, float x1, float y1,
                const std::function<float(float, float)>& distance, engine::Color c);
void ring(engine::Texture& t, float cx, float cy, float r_outer, float r_inner, engine::Color c);
// A line with round ends.
void capsule(engine::Texture& t, float x0, float y0, float x1, float y1, float radius, engine::Color c);
// A star of `points` tips, the first pointing up.
void star(engine::Texture& t, float cx, float cy, float r_outer, float r_inner, int points, engine::Color c);
// A convex or concave polygon (even-odd), corners in pixels.
void polygon(engine::Texture& t, const std::vector<engine::Vec2>& corners, engine::Color c);
// A soft light that fades from `c` at the centre to nothing at radius r.
void glow(engine::Texture& t, float cx, float cy, float r, engine::Color c);
// A rounded box shaded like a glossy button: lighter top, darker rim, highlight band.
void glossy_box(engine::Texture& t, float x, float y, float w, float h, float radius, engine::Color base);

// Smooth value noise in [0, 1], tiling every `period` cells along x.
float noise(float x, float y, int period, unsigned seed);
// Several octaves of it.
float fractal_noise(float x, float y, int period, unsigned seed, int octaves);
// The same, tiling every `period` cells along y as well: for pictures repeated in both directions.
float tiling_fractal_noise(float x, float y, int period, unsigned seed, int octaves);

engine::Color mix(engine::Color a, engine::Color b, float k);
engine::Color shade(engine::Color c, float k);  // k > 1 lighter, < 1 darker

}  // namespace content::paint
