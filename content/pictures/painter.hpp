#pragma once
// Drawing helpers for the pictures the game generates: gradients, rounded boxes, discs.

#include <memory>

#include "platform/engine/render/texture.hpp"

namespace content::paint {

std::shared_ptr<engine::Texture> canvas(const char* name, int width, int height);
void vertical_gradient(engine::Texture& t, engine::Color top, engine::Color bottom);
// Blends a filled rounded rectangle over the picture, with a soft one-pixel edge.
void rounded_box(engine::Texture& t, float x, float y, float w, float h, float radius, engine::Color c);
void disc(engine::Texture& t, float cx, float cy, float r, engine::Color c);
void blend(engine::Texture& t, int x, int y, engine::Color c, float coverage);

}  // namespace content::paint
