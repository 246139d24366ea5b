// Text to pictures through SDL2_ttf.
#include "platform/drivers/sdl/text_rasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace drivers::sdl {

// Finds the typeface files on disk, opens them at the sizes asked for and turns UTF-8 text into
// RGBA textures. open() settles the regular and bold paths once; render() and measure() then both
// get their font from font(), which keeps each opened size and weight until the destructor. The
// folder named by the environment variable is searched before the system ones, and an empty path
// means no folder had the file.
std::string TextRasterizer::find_font(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("DRIFT_GARAGE_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/local/share/fonts");
    for (const auto& d : dirs) {
        std::error_code ec;
        if (std::filesystem::exists(d / file, ec)) return (d / file).string();
    }
    return {};
}

std::unique_ptr<TextRasterizer> TextRasterizer::open(std::string& error) {
    // Initialisation is counted: every open is matched by the quit in the destructor.
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    std::string regular = find_font(false);
    if (regular.empty()) {
        // No object exists yet whose destructor would do this, so the count is balanced by hand.
        TTF_Quit();
        error = "the DejaVu Sans typeface is not installed (fonts-dejavu-core)";
        return nullptr;
    }
    std::unique_ptr<TextRasterizer> r(new TextRasterizer());
    r->regular_path_ = regular;
    r->bold_path_ = find_font(true);
    // A missing bold file is no failure: bold text is then drawn with the regular face.
    if (r->bold_path_.empty()) r->bold_path_ = r->regular_path_;
    return r;
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // Fonts have to be closed while SDL2_ttf is still running, so the quit comes last.
    fonts_.clear();
    TTF_Quit();
}

TTF_Font* TextRasterizer::font(int pixel_size, bool bold) {
    // Clamping before the lookup makes sizes that end up equal share one entry: 2 and 4 both use
    // the key 4.
    pixel_size = std::clamp(pixel_size, 4, 400);
    auto key = std::make_pair(pixel_size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_path_ : regular_path_).c_str(), pixel_size);
    // A failed open is stored as null too, so the file is not tried again on every call. The map
    // owns the font; callers must not close it.
    fonts_[key] = f;
    return f;
}

std::pair<int, int> TextRasterizer::measure(const std::string& text, int pixel_size, bool bold) {
    TTF_Font* f = font(pixel_size, bold);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return {w, h};
}

std::shared_ptr<engine::Texture> TextRasterizer::render(const std::string& text, int pixel_size, bool bold) {
    auto out = std::make_shared<engine::Texture>();
    out->name = text;
    TTF_Font* f = font(pixel_size, bold);
    // Callers get a texture even on failure, with its name set but no pixels.
    if (!f || text.empty()) return out;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    // This packed format has red in its lowest byte, which on little-endian machines puts the
    // bytes in memory as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out->width = rgba->w;
    out->height = rgba->h;
    out->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded, so they are copied one by one. With width 10 and pitch 48,
        // row 2 is read from byte 96 and written at byte 80.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, out->rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace drivers::sdl
