#pragma once
// Replacing a file so that a crash or a kill at any moment leaves either the old file or the new
// one, whole: the bytes go to "<file>.tmp" beside it, are flushed to the disk, and the temporary
// file is renamed over the old one (a rename within a folder is atomic); the folder is flushed
// after, so the rename itself survives a power cut. A temporary file a kill left behind is simply
// written over by the next save.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Empty when the file now holds `bytes`; else why not (the old file, if any, is untouched).
std::string write_file_atomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace engine
