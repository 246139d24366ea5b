// Fuzz target: the screen reader on any text must return a screen or throw a ScreenError that names
// the file, and never crash, hang, leak or touch memory it does not own. The names it may use are
// the shipped menu's kinds of names (a few handlers, fields, pictures and the builder's effects).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "content/screens/screen_builder.hpp"

namespace {

content::ScreenVocabulary vocabulary() {
    content::ScreenVocabulary v;
    v.handlers = {"BT_Play", "BT_Level", "BT_Home"};
    v.fields = {{"Splash_Obj", {content::ScreenNodeKind::Panel}},
                {"LVL_BTN", {content::ScreenNodeKind::Button}},
                {"Time_TXT", {content::ScreenNodeKind::Label}}};
    v.pictures = {"button_orange", "panel", "star"};
    for (const std::string& e : content::screen_effect_names()) v.effects.insert(e);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const content::ScreenVocabulary kNames = vocabulary();
    static const content::Palette kPalette = {{"white", {1, 1, 1, 1}}, {"gold", {1, 0.82f, 0.2f, 1}}};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const content::ScreenFile file = content::read_screen("fuzzed", text, kPalette, kNames);
        // What the reader promises of a file it accepts: nodes, each parent before its children.
        if (file.nodes.empty() || file.roots.empty()) {
            std::fprintf(stderr, "accepted a screen without nodes\n");
            std::abort();
        }
        for (std::size_t i = 0; i < file.nodes.size(); ++i)
            if (file.nodes[i].parent >= static_cast<int>(i) || file.nodes[i].name.empty()) {
                std::fprintf(stderr, "accepted node %zu out of order or unnamed\n", i);
                std::abort();
            }
    } catch (const content::ScreenError& e) {
        if (std::string_view(e.what()).substr(0, 6) != "fuzzed") {
            std::fprintf(stderr, "error without the file's name: %s\n", e.what());
            std::abort();
        }
    }
    try {
        (void)content::read_palette("fuzzed", text);
    } catch (const content::ScreenError& e) {
        if (std::string_view(e.what()).substr(0, 6) != "fuzzed") {
            std::fprintf(stderr, "palette error without the file's name: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
