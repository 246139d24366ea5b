#pragma once
// Writing and reading PNG pictures (screenshots; tests read them back).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/render/texture.hpp"

namespace drivers {

// Writes an opaque RGB PNG; false with the reason when the file cannot be written.
bool write_png(const std::filesystem::path& path, const engine::Texture& picture, std::string& error);
// Reads 8-bit RGB or RGBA PNGs (not interlaced); null with the reason otherwise.
std::shared_ptr<engine::Texture> read_png(const std::filesystem::path& path, std::string& error);

}  // namespace drivers
