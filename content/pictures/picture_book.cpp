// Building the picture book; the independent pictures are painted in parallel.
#include "content/pictures/picture_book.hpp"

#include <future>

#include "content/pictures/sky_pictures.hpp"
#include "content/pictures/swatch_pictures.hpp"

namespace content {

// One shared book of pictures is built on the first call to get, and concurrent first callers wait
// for it. Skies and swatches are made on other threads while the calling thread makes icons,
// buttons and panels, then collects their results. Afterwards the book is only read: all flattens
// its fields into a list and find searches that list by name, so a picture missing from all cannot
// be found.
std::vector<engine::TexturePtr> PictureBook::all() const {
    std::vector<engine::TexturePtr> v{sky_day, sky_dusk, dialog_panel, bar_panel};
    for (const auto* list : {&paint_swatches, &rim_swatches, &sticker_swatches, &icons, &buttons, &round_buttons})
        v.insert(v.end(), list->begin(), list->end());
    return v;
}

engine::TexturePtr PictureBook::find(std::string_view name) const {
    for (const auto& t : all())
        if (t && t->name == name) return t;
    return nullptr;
}

const PictureBook& PictureBook::get() {
    static const PictureBook book = [] {
        PictureBook b;
        auto sky = std::async(std::launch::async, skies);
        auto swatches = std::async(std::launch::async, [] {
            std::vector<engine::TexturePtr> paints, rims, stickers;
            int i = 0;
            for (const auto& c : paint_colors()) paints.push_back(make_paint_swatch(c, i++));
            for (int d = 0; d < kRimDesigns; ++d) rims.push_back(make_rim_swatch(d));
            for (int d = 0; d < kStickerDesigns; ++d) stickers.push_back(make_sticker_swatch(d));
            return std::make_tuple(paints, rims, stickers);
        });
        for (int i = 0; i < static_cast<int>(Icon::Count); ++i) b.icons.push_back(make_icon(static_cast<Icon>(i)));
        // Grey must stay the last colour, as it ends the loop; push order supplies the index used
        // by button and round_button.
        for (int c = 0; c <= static_cast<int>(ButtonColor::Grey); ++c) {
            b.buttons.push_back(make_button(static_cast<ButtonColor>(c)));
            b.round_buttons.push_back(make_round_button(static_cast<ButtonColor>(c)));
        }
        b.dialog_panel = make_dialog_panel();
        b.bar_panel = make_bar_panel();
        // Workers return their results instead of writing to b, so only this thread touches it.
        std::tie(b.paint_swatches, b.rim_swatches, b.sticker_swatches) = swatches.get();
        const Skies& painted = sky.get();
        b.sky_day = painted.day;
        b.sky_dusk = painted.dusk;
        return b;
    }();
    return book;
}

}  // namespace content
