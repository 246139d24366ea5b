// A small PNG encoder and decoder on zlib.
#include "platform/drivers/gl/png_file.hpp"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace drivers {

namespace {

// Shared by both directions: write_png starts its output with these bytes, and read_png refuses a
// file that does not begin with them.
constexpr std::array<std::uint8_t, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};

// PNG stores numbers with the highest byte first, whatever the machine's own order: 300 becomes 0,
// 0, 1, 44.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The reverse of put32; p must have four readable bytes. The bytes are widened to unsigned before
// shifting, since a shift by 24 could otherwise reach the sign bit of an int.
std::uint32_t get32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Appends one chunk as length, type, data and checksum. The length counts the data alone, while
// the checksum covers type and data, so start is taken after the length is written. Empty data is
// fine, as for IEND.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

// Picks whichever of left, above and upper left is closest to a + b - c. For 10, 20 and 12 the
// estimate is 18, the distances are 8, 2 and 6, and the result is 20. Ties go to a, then b; that
// order is part of the format and must not change.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

// Writes the colour channels and drops alpha, so a picture read back is fully opaque. rgba must
// hold four bytes for each texel of width times height.
bool write_png(const std::filesystem::path& path, const engine::Texture& picture, std::string& error) {
    const engine::Texture& t = picture.ready();
    if (t.width <= 0 || t.height <= 0) {
        error = "empty picture";
        return false;
    }
    const auto w = static_cast<std::size_t>(t.width), h = static_cast<std::size_t>(t.height);
    // Each row: filter "up" (the difference from the row above), which shrinks flat areas.
    std::vector<std::uint8_t> raw;
    raw.reserve((w * 3 + 1) * h);
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(2);
        for (std::size_t x = 0; x < w; ++x)
            for (std::size_t ch = 0; ch < 3; ++ch) {
                std::uint8_t v = t.rgba[(y * w + x) * 4 + ch];
                std::uint8_t above = y ? t.rgba[((y - 1) * w + x) * 4 + ch] : 0;
                // The difference wraps at 256: 5 below 250 is stored as 11, and the reader adds
                // 250 + 11 = 261, which is 5 again. The first row counts the row above as 0.
                raw.push_back(static_cast<std::uint8_t>(v - above));
            }
    }
    // packed_size goes in as the room available and comes back as the bytes used, hence the resize
    // after compression.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        error = "compression failed";
        return false;
    }
    packed.resize(packed_size);
    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    std::error_code ec;
    // The error code is not looked at: if the directory could not be made, opening the file fails
    // and the stream test below reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Returns null with error set on failure. A file that cannot be opened gives no bytes and is
// reported as not being a PNG.
std::shared_ptr<engine::Texture> read_png(const std::filesystem::path& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        error = "not a PNG file: " + path.string();
        return nullptr;
    }
    std::size_t pos = 8;
    std::uint32_t w = 0, h = 0;
    int channels = 0;
    std::vector<std::uint8_t> packed;
    // 12 is the size of a chunk without data: 4 bytes of length, 4 of type and 4 of checksum.
    while (pos + 12 <= bytes.size()) {
        std::uint32_t len = get32(&bytes[pos]);
        std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                         bytes.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        const std::uint8_t* data = &bytes[pos + 8];
        // A chunk claiming more bytes than remain ends the walk before its data is touched. What
        // was gathered until then still goes through the tests below.
        if (pos + 12 + len > bytes.size()) break;
        if (type == "IHDR") {
            w = get32(data);
            h = get32(data + 4);
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
                error = "only 8-bit RGB or RGBA, non-interlaced PNGs are read";
                return nullptr;
            }
            channels = data[9] == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // The compressed stream may be split over several IDAT chunks, so they are joined
            // first and unpacked as one.
            packed.insert(packed.end(), data, data + len);
        } else if (type == "IEND") {
            break;
        }
        pos += 12 + len;
    }
    if (!w || !h || !channels) {
        error = "no picture header";
        return nullptr;
    }
    const std::size_t stride = w * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> raw((stride + 1) * h);
    uLongf raw_size = static_cast<uLongf>(raw.size());
    // The header fixes the exact unpacked size, one filter byte plus the stride for each row. Data
    // that unpacks to more or less than that is refused, so the row loop can index raw without
    // further tests.
    if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        raw_size != raw.size()) {
        error = "damaged picture data";
        return nullptr;
    }
    auto t = std::make_shared<engine::Texture>();
    t->name = path.filename().string();
    t->width = static_cast<int>(w);
    t->height = static_cast<int>(h);
    t->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // The row above the first one counts as zeros, which is how prev starts.
    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    const auto bpp = static_cast<std::size_t>(channels);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* line = &raw[y * (stride + 1)];
        std::uint8_t filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            int x = line[1 + i];
            // a, b and c are the decoded bytes to the left, above and upper left. They lie one
            // whole pixel away, so red is predicted from red, and they are 0 beyond the left edge.
            int a = i >= bpp ? cur[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
            switch (filter) {
                case 1:
                    x += a;
                    break;
                case 2:
                    x += b;
                    break;
                case 3:
                    // The sum is made in int before halving, so 200 and 100 give 150 with no wrap
                    // at 256.
                    x += (a + b) / 2;
                    break;
                case 4:
                    x += paeth(a, b, c);
                    break;
                default:
                    break;
            }
            // Keeping the low 8 bits undoes the wrap made when the row was filtered. Later bytes
            // of this row read the value back as their left neighbour.
            cur[i] = static_cast<std::uint8_t>(x);
        }
        // Files without alpha get 255 in the fourth byte.
        for (std::size_t px = 0; px < w; ++px)
            for (std::size_t ch = 0; ch < 4; ++ch) t->rgba[(y * w + px) * 4 + ch] = ch < bpp ? cur[px * bpp + ch] : 255;
        // The decoded row becomes the row above for the next pass. The old contents left in cur do
        // no harm, as positions are written before they are read.
        prev.swap(cur);
    }
    return t;
}

}  // namespace drivers
