#pragma once
// A recorded track on disk, in a small binary file that says what it is, which version of the
// layout it uses and whether it arrived whole. Little-endian throughout:
//   offset  0  "PTRK"              what the file is
//           4  u16 version         kVersion; a file of another version is not read
//           6  u16 0               reserved
//           8  u32 id              the caller's number for the track (the game's level)
//          12  f32 rate            samples a second
//          16  f32 seconds         the length of the run the track was taken from
//          20  u32 count           samples that follow, at least one
//          24  count x 7 f32       position x y z, rotation x y z w
//   24 + 28 count  u32 CRC-32      of every byte before it (the common IEEE polynomial)
// A file is refused, with the reason, when it is larger than a track of `max_samples` can make (it
// is not even read), shorter or longer than its count says, of another version or id, fails its
// checksum, or holds values no recording makes (not finite, a rotation far from unit length).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/replay/pose_track.hpp"

namespace engine {

struct TrackFile {
    std::uint32_t id = 0;
    float seconds = 0;
    PoseTrack track;
};

struct TrackFileRead {
    std::optional<TrackFile> file;
    // Why the file was refused; empty when it was read, and when there is no file at all.
    std::string problem;
};

inline constexpr std::uint16_t kTrackFileVersion = 1;
inline constexpr std::size_t kTrackFileHeaderBytes = 24;
inline constexpr std::size_t kTrackFileSampleBytes = 28;

// The size of a file holding `samples` samples.
constexpr std::size_t track_file_bytes(std::size_t samples) {
    return kTrackFileHeaderBytes + kTrackFileSampleBytes * samples + 4;
}

std::vector<std::uint8_t> encode_track_file(const TrackFile& file);
TrackFileRead decode_track_file(std::span<const std::uint8_t> bytes, std::uint32_t id, std::size_t max_samples);

TrackFileRead read_track_file(const std::filesystem::path& path, std::uint32_t id, std::size_t max_samples);
// Replaces the file whole (see atomic_file.hpp). Empty when written, else why not.
std::string write_track_file(const std::filesystem::path& path, const TrackFile& file);

// CRC-32 with the IEEE polynomial (as zip and PNG use), of `bytes`.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace engine
