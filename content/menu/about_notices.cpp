// The libraries and typeface of the about screen.
#include "content/menu/about_notices.hpp"

#include <array>

namespace content {

// Supplies the about screen's fixed list of libraries and typeface from a table built at compile
// time. The span points into a static array, so it stays valid after the call and the caller frees
// nothing. The array's length must change along with its rows.
std::span<const Notice> third_party_notices() {
    static constexpr std::array<Notice, 12> kNotices = {{
        {"Bullet Physics", "zlib", "zlib"},
        {"SDL2", "zlib", "zlib"},
        {"SDL2_ttf", "zlib", "zlib"},
        {"FreeType", "FreeType Project Licence (FTL)", "FTL"},
        {"HarfBuzz", "MIT (Old MIT)", "MIT"},
        {"libepoxy", "MIT", "MIT"},
        {"OpenAL Soft", "LGPL-2.0-or-later (linked dynamically; replace the shared library at will)", "LGPL-2.0+"},
        {"SQLite", "public domain", "public domain"},
        {"toml++", "MIT", "MIT"},
        {"zlib", "zlib", "zlib"},
        {"GNU C++ library", "GPL-3.0 with the GCC Runtime Library Exception", "GPL-3.0 + exception"},
        {"DejaVu Sans", "Bitstream Vera Fonts licence, DejaVu changes in the public domain", "Bitstream Vera"},
    }};
    return kNotices;
}

}  // namespace content
