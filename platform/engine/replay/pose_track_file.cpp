// Writing and checking recorded-track files.
#include "platform/engine/replay/pose_track_file.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/engine/replay/atomic_file.hpp"

namespace engine {

namespace {

// Turns a recorded track into bytes and back, and refuses bytes that do not hold exactly one whole
// track. The layout is the magic, version, a reserved field, id, rate, run seconds and sample
// count (24 bytes), then seven floats (28 bytes) a sample, then a CRC-32 of everything before it.
// Encoding and decoding must keep the same field order, and `track_file_bytes()` must agree with
// both, since buffers are sized and lengths checked by it. Reading from disk checks the size
// before loading and leaves the rest to the decoder; writing hands the encoded bytes to the atomic
// file writer.
constexpr std::array<std::uint8_t, 4> kMagic = {'P', 'T', 'R', 'K'};
// Samples a second a file may say it holds.
constexpr float kMaxRate = 1000;
// How far from unit length a stored rotation may be: far more than rounding, far less than damage.
constexpr float kUnitSlack = 1e-3f;

// Fills a buffer made to the file's size.
class Writer {
public:
    Writer(std::vector<std::uint8_t>& out, std::size_t at) : out_(out), at_(at) {}
    void u16(std::uint16_t v) {
        // Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
        for (int i = 0; i < 2; ++i) out_[at_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // Stores the float's bits, not a rounded text form, so a pose reads back exactly as it was
    // recorded.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    std::size_t written() const { return at_; }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t at_;
};

// Takes the fields in the order `Writer` put them. It does not check for the end of its input, so
// the caller must have compared the length first.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    std::uint16_t u16() {
        std::uint16_t v = static_cast<std::uint16_t>(in_[at_] | (in_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        // Widened before the shift: a byte of 128 or more moved up 24 places would not fit a
        // signed int.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
        at_ += 4;
        return v;
    }
    float f32() { return std::bit_cast<float>(u32()); }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

TrackFileRead refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

// The common reflected CRC-32, a byte at a time through a table built on the first call. Empty
// input gives 0.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // One round for each bit of the byte: shift right, and mix in the polynomial when the
            // bit shifted out was 1.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> encode_track_file(const TrackFile& file) {
    std::vector<std::uint8_t> out(track_file_bytes(file.track.size()));
    std::copy(kMagic.begin(), kMagic.end(), out.begin());
    Writer w(out, kMagic.size());
    w.u16(kTrackFileVersion);
    w.u16(0);
    w.u32(file.id);
    w.f32(file.track.rate());
    w.f32(file.seconds);
    w.u32(static_cast<std::uint32_t>(file.track.size()));
    for (const Pose& p : file.track.samples()) {
        for (float v : {p.position.x, p.position.y, p.position.z}) w.f32(v);
        for (float v : {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}) w.f32(v);
    }
    // `written()` is taken before the checksum itself is stored, so the sum covers the magic,
    // header and samples but not its own four bytes.
    w.u32(crc32(std::span<const std::uint8_t>(out).first(w.written())));
    return out;
}

TrackFileRead decode_track_file(std::span<const std::uint8_t> bytes, std::uint32_t id, std::size_t max_samples) {
    // Checks run from the outside in: the length limit, the magic, room for a header, and only
    // then the fields. Each one makes the reads after it possible.
    if (bytes.size() > track_file_bytes(max_samples))
        return refused("too large (" + std::to_string(bytes.size()) + " bytes, at most " +
                       std::to_string(track_file_bytes(max_samples)) + ")");
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return refused("not a track file");
    if (bytes.size() < track_file_bytes(0)) return refused("cut short (" + std::to_string(bytes.size()) + " bytes)");
    Reader r(bytes.subspan(kMagic.size()));
    const std::uint16_t version = r.u16();
    // Comes before the checksum, so a file of another version is named as such and its remaining
    // fields are not read by this layout.
    if (version != kTrackFileVersion)
        return refused("version " + std::to_string(version) + ", not " + std::to_string(kTrackFileVersion));
    const std::uint16_t reserved = r.u16();
    const std::uint32_t file_id = r.u32();
    const float rate = r.f32();
    const float seconds = r.f32();
    const std::uint32_t count = r.u32();
    // The count is still unverified here, so it is bounded before a length is worked out from it.
    // The two length checks after it leave just one size, which keeps the sample loop within the
    // bytes and puts the checksum in the last four.
    if (count > max_samples) return refused("too long (" + std::to_string(count) + " samples)");
    if (bytes.size() < track_file_bytes(count))
        return refused("cut short (" + std::to_string(bytes.size()) + " bytes)");
    if (bytes.size() > track_file_bytes(count)) return refused("longer than its samples");
    const std::size_t body = bytes.size() - 4;
    if (crc32(bytes.first(body)) != Reader(bytes.subspan(body)).u32()) return refused("damaged (bad checksum)");
    if (reserved != 0) return refused("damaged (reserved field set)");
    if (file_id != id) return refused("of track " + std::to_string(file_id) + ", not " + std::to_string(id));
    // Written as a negated range so that a rate that is not a number fails too. A rate of 0 would
    // have sample times divide by zero, and a track without samples is refused.
    if (!(rate > 0 && rate <= kMaxRate) || !std::isfinite(seconds) || seconds < 0 || count == 0)
        return refused("damaged (bad header values)");
    TrackFile file;
    file.id = file_id;
    file.seconds = seconds;
    file.track = PoseTrack(rate);
    for (std::uint32_t i = 0; i < count; ++i) {
        Pose p;
        // Braces evaluate their items left to right, so the reads follow the stored order; plain
        // call arguments would not promise that.
        p.position = {r.f32(), r.f32(), r.f32()};
        p.rotation = {r.f32(), r.f32(), r.f32(), r.f32()};
        const Quat& q = p.rotation;
        // The slack applies to the squared length: a length of 1.0004 gives about 1.0008 and
        // passes, 1.001 gives about 1.002 and is refused. The finite test is needed as well,
        // because a comparison with a value that is not a number is false.
        const float length2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.position.z) ||
            !std::isfinite(length2) || std::abs(length2 - 1) > kUnitSlack)
            return refused("damaged (sample " + std::to_string(i) + " is not a pose)");
        file.track.push(p);
    }
    return {std::move(file), {}};
}

TrackFileRead read_track_file(const std::filesystem::path& path, std::uint32_t id, std::size_t max_samples) {
    std::error_code ec;
    // No file is not an error: both the track and the reason come back empty, while a refusal
    // always carries a reason.
    if (!std::filesystem::exists(path, ec)) return {};
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return refused("unreadable (" + ec.message() + ")");
    // Larger than any track it may hold: not read at all.
    if (size > track_file_bytes(max_samples))
        return refused("too large (" + std::to_string(size) + " bytes, at most " +
                       std::to_string(track_file_bytes(max_samples)) + ")");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Fails as well if the file has shrunk since its size was taken, as fewer bytes than asked for
    // sets the stream's fail state.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return refused("unreadable");
    return decode_track_file(bytes, id, max_samples);
}

// Empty on success, else the reason from the atomic write.
std::string write_track_file(const std::filesystem::path& path, const TrackFile& file) {
    const std::vector<std::uint8_t> bytes = encode_track_file(file);
    return write_file_atomically(path, bytes);
}

}  // namespace engine
