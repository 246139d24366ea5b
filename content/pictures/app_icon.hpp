#pragma once
// The game's own icon: a drifting car on an orange plate, drawn at any size from 16 to 512 pixels
// for the desktop's menus and the window.

#include <memory>

#include "platform/engine/render/texture.hpp"

namespace content {

// Painted at once (the desktop needs its pixels whatever the run), with transparent corners.
std::shared_ptr<engine::Texture> paint_app_icon(int size);

}  // namespace content
