// Build tool: writes the game's icon as PNG files for the desktop, one per size, in the
// hicolor theme's layout: paint_icons OUT_DIR NAME SIZE... writes OUT_DIR/SIZExSIZE/apps/NAME.png.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/pictures/app_icon.hpp"

namespace {

// Appends the highest byte first, the order PNG uses for its integers: 256 goes out as 0, 0, 1, 0.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

// Appends one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone but the checksum covers type and data, which is why those two are joined in body first.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// An 8-bit RGBA PNG, since the icon's corners are transparent.
bool write_rgba_png(const std::filesystem::path& path, const engine::Texture& t) {
    std::vector<unsigned char> raw;
    const auto w = static_cast<std::size_t>(t.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(t.height); ++y) {
        // Each PNG row begins with a filter byte, and 0 means the pixels follow unfiltered. A 48 x
        // 48 icon thus makes 48 x (1 + 192) = 9264 raw bytes.
        raw.push_back(0);
        raw.insert(raw.end(), t.rgba.begin() + static_cast<long>(y * w * 4),
                   t.rgba.begin() + static_cast<long>((y + 1) * w * 4));
    }
    // The most room the compressed data could need. compress2 then sets packed_size to what it
    // really used, and the resize below cuts off the unused tail before it can get into the chunk.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packed_size);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    put32(header, static_cast<std::uint32_t>(t.width));
    put32(header, static_cast<std::uint32_t>(t.height));
    // 8 bits a channel, colour type 6 (RGBA), then the standard compression and filter methods and
    // no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program's own name, so 4 means a directory, a name and at least one size.
    if (argc < 4) {
        std::cerr << "usage: paint_icons OUT_DIR NAME SIZE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const std::string dims = std::to_string(size) + "x" + std::to_string(size);
        const auto dir = out / dims / "apps";
        // Makes the missing parent folders too, and accepts ones that already exist, so the tool
        // can be run again over the same directory.
        std::filesystem::create_directories(dir);
        // The icon is painted afresh for each size rather than scaled from one picture. The first
        // failure ends the run, leaving the sizes already written in place.
        if (!write_rgba_png(dir / (name + ".png"), *content::paint_app_icon(size))) {
            std::cerr << "paint_icons: cannot write " << (dir / (name + ".png")) << "\n";
            return 1;
        }
    }
    return 0;
}
