// Fuzz target: the icon reader on any text must return an icon file or throw an IconFileError that names
// the file, and a file it accepts must paint every icon without touching memory it does not own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/pictures/icon_file.hpp"
#include "content/pictures/icon_pictures.hpp"
#include "content/pictures/painter.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> keys = content::icon_keys();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const content::IconFile file = content::read_icon_file("fuzzed", text, keys);
        // What the reader promises of a file it accepts: every icon, each with a glyph, in known colours.
        if (file.icons.size() != keys.size() || !(file.units >= 1)) {
            std::fprintf(stderr, "accepted an icon file that breaks the reader's checks\n");
            std::abort();
        }
        for (const auto& [key, art] : file.icons)
            if (art.glyph.empty() || !file.colors.count(art.plate)) {
                std::fprintf(stderr, "accepted icon %s without a glyph or a known plate colour\n", key.c_str());
                std::abort();
            }
        // Small pictures: the painter runs on every shape the file holds.
        auto canvas = content::paint::canvas("fuzzed", 16, 16);
        for (const std::string& key : keys) content::paint_icon(*canvas, file, key);
    } catch (const content::IconFileError& e) {
        // Every message starts with the file's name, so a designer sees which file is at fault.
        if (std::string_view(e.what()).substr(0, 6) != "fuzzed") {
            std::fprintf(stderr, "error without the file's name: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
