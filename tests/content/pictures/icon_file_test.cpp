// The icon file: the shipped one reads clean and paints every icon as the game showed it before its
// icons came from data (block by block, against a reference taken from the last drawing in code); a
// malformed file is refused with a message naming the file, the line and the field.

#include "content/pictures/icon_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "content/library/game_data.hpp"
#include "content/pictures/icon_pictures.hpp"
#include "content/pictures/painter.hpp"
#include "support/reader_errors.hpp"

namespace {

using content::IconFileError;
using content::read_icon_file;

// Reads the file's bytes unchanged, so the spoiling test can search for snippets that span a line
// feed. If the file cannot be opened the text comes back empty, and the caller's search for its
// snippet then fails.
std::string shipped_text() {
    std::ifstream in(content::game_picture_folder() / "icons.toml", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each icon's 128 by 128 pixels as 16 by 16 blocks of 8 by 8, each block's average red, green, blue
// and alpha as hex bytes: written once from the icons as the C++ drew them.
struct Reference {
    // Carries the "icon_" prefix, as in "icon_lock"; the tests cut those five characters off to
    // get the key used by the icon file.
    const char* name;
    // 2048 hex digits: 16 * 16 blocks, four channels each, two digits per channel. Blocks run left
    // to right, then row by row from y = 0.
    const char* blocks;
};
constexpr Reference kReference[] = {
#include "content/pictures/icon_reference.inc"
};
// The two multiply to 128, the side of the pictures compared. Changing either one means writing
// the reference data again, since its layout follows from both.
constexpr int kBlocks = 16, kBlock = 8;

// How far the worst block of `t` is from `blocks`, in 255ths of a channel.
int worst_block(const engine::Texture& t, const std::string& blocks) {
    // Keeps the largest difference instead of an average, so a fault confined to one block is not
    // thinned out by the other 255.
    int worst = 0;
    for (int by = 0; by < kBlocks; ++by)
        for (int bx = 0; bx < kBlocks; ++bx) {
            float sum[4] = {0, 0, 0, 0};
            for (int y = 0; y < kBlock; ++y)
                for (int x = 0; x < kBlock; ++x) {
                    // The texture has to be at least 128 by 128: block 15 with x = 7 reads column
                    // 127.
                    const engine::Color c = t.pixel(bx * kBlock + x, by * kBlock + y);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            for (int k = 0; k < 4; ++k) {
                // Channels run from 0 to 1, and adding 0.5 before the cast rounds to the nearest
                // byte. A block with 32 of its 64 pixels at 1 gives 32 / 64 * 255 + 0.5 = 128,
                // which is "80" in the reference.
                const int got = static_cast<int>(sum[k] / (kBlock * kBlock) * 255 + 0.5f);
                // Two digits per channel and four channels per block. For by = 1, bx = 2 and alpha
                // (k = 3) the position is ((16 + 2) * 4 + 3) * 2 = 150.
                const std::size_t at = static_cast<std::size_t>(((by * kBlocks + bx) * 4 + k) * 2);
                const int want = std::stoi(blocks.substr(at, 2), nullptr, 16);
                worst = std::max(worst, std::abs(got - want));
            }
        }
    return worst;
}

// Rounding the averages may move a block by one; a shape one pixel out of place moves its blocks by
// ten or more.
constexpr int kTolerance = 2;

TEST(IconFileTest, EveryIconPaintsAsItWasDrawnInCode) {
    // Each reference is looked up among the game's icons below; with equal counts and no name
    // repeated, a new icon without a reference fails here.
    ASSERT_EQ(std::size(kReference), content::icon_keys().size());
    for (const Reference& r : kReference) {
        SCOPED_TRACE(r.name);
        // Checked before worst_block cuts pairs of digits out of the string, because substr throws
        // when its start lies past the end.
        ASSERT_EQ(std::string(r.blocks).size(), static_cast<std::size_t>(kBlocks * kBlocks * 8));
        const std::string key = std::string(r.name).substr(5);  // after "icon_"
        // Stays -1 when no icon has this key. The search walks the enum because make_icon takes an
        // Icon, not a name, and it skips values whose icon_key is null.
        int found = -1;
        for (int i = 0; i < static_cast<int>(content::Icon::Count); ++i)
            if (const char* k = content::icon_key(static_cast<content::Icon>(i)); k && key == k) found = i;
        // Stops the test before -1 could be cast to an Icon and painted.
        ASSERT_GE(found, 0);
        // As the game makes it (the picture book's path), and from the file read here.
        const engine::TexturePtr picture = content::make_icon(static_cast<content::Icon>(found));
        const engine::Texture& made = picture->ready();
        ASSERT_EQ(made.width, 128);
        // An EXPECT, so one wrong icon does not hide the results of those after it; the trace
        // names the icon concerned.
        EXPECT_LE(worst_block(made, r.blocks), kTolerance);
    }
}

// The comparison sees a small fault: a keyhole two pixels low, a coin's star a point short.
TEST(IconFileTest, ASmallChangeToAnIconFailsTheComparison) {
    struct Case {
        const char* icon;
        // Has to match the shipped file character for character, spacing included. When that part
        // of icons.toml is edited, this snippet must be edited with it.
        const char* from;
        const char* to;
    };
    // Each replacement is still a well-formed entry, so the reader accepts it and only the picture
    // can differ. The play icon's snippet starts at its plate and spans three lines, which ties
    // the changed corner to a green plate followed directly by that polygon.
    const Case cases[] = {
        {"icon_lock", "at = [64, 74], radius = 6", "at = [64, 76], radius = 6"},
        {"icon_coin", "inner = 9, points = 5", "inner = 9, points = 4"},
        {"icon_settings", "angles = [0, 45, 90, 135, 180, 225, 270, 315]", "angles = [0, 45, 90, 135, 180, 225, 270]"},
        {"icon_play", "plate = \"green\"\nglyph = [\n  { shape = \"polygon\", points = [[48, 32]",
         "plate = \"green\"\nglyph = [\n  { shape = \"polygon\", points = [[49, 32]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        std::string text = shipped_text();
        // Finds the first match only, so a snippet must be long enough that its first occurrence
        // lies in the icon named by the case.
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        const content::IconFile file = read_icon_file("icons", text, content::icon_keys());
        // Painted at 128 by 128 to line up with the reference blocks, straight from the altered
        // text and not through make_icon.
        auto t = content::paint::canvas(c.icon, 128, 128);
        content::paint_icon(*t, file, std::string(c.icon).substr(5));
        // References are matched by full name, prefix included, while paint_icon above takes the
        // bare key.
        const Reference* r = std::find_if(std::begin(kReference), std::end(kReference),
                                          [&](const Reference& ref) { return std::string(ref.name) == c.icon; });
        ASSERT_NE(r, std::end(kReference));
        // The worst block must be off by 7 or more, against the 2 allowed for a correct icon. The
        // space between keeps a barely visible change from counting as proof that the comparison
        // works.
        EXPECT_GT(worst_block(*t, r->blocks), 3 * kTolerance);
    }
}

TEST(IconFileTest, TheShippedFileDrawsEveryIconTheGameShows) {
    const content::IconFile f = content::load_icon_file(content::game_picture_folder());
    // With 128 units to a 128 pixel picture, one unit in the file is one pixel, so the one-unit
    // shift in the play case above is a one-pixel shift.
    EXPECT_EQ(f.units, 128);
    // Equal sizes, together with each key being found below, mean the file holds exactly the
    // game's icons and no extra ones.
    EXPECT_EQ(f.icons.size(), content::icon_keys().size());
    for (const std::string& key : content::icon_keys()) {
        SCOPED_TRACE(key);
        // Must come before the at() calls, which throw for an absent key.
        ASSERT_TRUE(f.icons.count(key));
        EXPECT_FALSE(f.icons.at(key).glyph.empty());
        EXPECT_TRUE(f.colors.count(f.icons.at(key).plate));
    }
}

// A tiny file that reads clean; the cases below spoil one thing in it each.
const std::string kGood = R"(units = 100
[colors]
white = [1, 1, 1]
dark = [0, 0, 0, 0.5]
blue = [0, 0, 1, 1]
[glyph]
fill = "white"
shadow = "dark"
shadow_offset = [0, 2]
[plate]
shapes = [
  { shape = "circle", at = [50, 50], radius = 48, fill = "plate" },
]
[icons.dot]
plate = "blue"
glyph = [
  { shape = "ring", at = [50, 50], radius = 30, inner = 20 },
  { shape = "polygon", points = [[10, 10], [90, 10], [50, 90]], fill = "dark", shade = 0.5 },
]
[icons.bar]
plate = "blue"
glyph = [
  { shape = "stroke", from = [10, 50], to = [90, 50], width = 8 },
]
over = [
  { shape = "star", at = [50, 50], radius = 20, inner = 8, points = 5, fill = "plate" },
]
)";
// The icons the reader is told to expect. One in the text but not listed here is an unknown key;
// one listed here but absent from the text is reported as missing.
const std::vector<std::string> kKeys = {"dot", "bar"};

// The name "icons" passed to the reader is the prefix of each message expected below.
std::string error_of(const std::string& text) {
    return testing_support::reader_error<IconFileError>([&] { read_icon_file("icons", text, kKeys); });
}

using testing_support::replaced;

TEST(IconFileTest, AGoodFileReadsIntoPlainValues) {
    const content::IconFile f = read_icon_file("icons", kGood, kKeys);
    EXPECT_EQ(f.units, 100);
    // White is written with three numbers, so its alpha comes from the default of 1; dark gives
    // its own as a fourth.
    EXPECT_EQ(f.colors.at("white").a, 1);
    EXPECT_EQ(f.colors.at("dark").a, 0.5f);
    EXPECT_EQ(f.shadow_offset, (engine::Vec2{0, 2}));
    ASSERT_EQ(f.icons.at("dot").glyph.size(), 2u);
    const content::IconShape& ring = f.icons.at("dot").glyph[0];
    EXPECT_EQ(ring.kind, content::IconShape::Kind::Ring);
    EXPECT_EQ(ring.radius, 30);
    EXPECT_EQ(ring.inner, 20);
    // The ring names no fill, and the reader records that as "glyph". This is why a colour may not
    // take that name, as a case below checks.
    EXPECT_EQ(ring.fill, "glyph");
    const content::IconShape& poly = f.icons.at("dot").glyph[1];
    EXPECT_EQ(poly.corners.size(), 3u);
    EXPECT_EQ(poly.fill, "dark");
    EXPECT_EQ(poly.shade, 0.5f);
    EXPECT_EQ(f.icons.at("bar").over.at(0).points, 5);
    // An icon may leave out its "over" list, which then reads as empty and not as a fault.
    EXPECT_TRUE(f.icons.at("dot").over.empty());
}

TEST(IconFileTest, FaultsNameTheLineAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        // The start of the message. The case that is not TOML stops after the line number, leaving
        // the parser's own wording free to change.
        std::string message;
    };
    const Case cases[] = {
        {"not TOML", "units = [", "icons: line 1: "},
        {"no units", replaced(kGood, "units = 100\n", ""), "icons: line 1: units: missing"},
        {"units out of range", replaced(kGood, "units = 100", "units = 0"),
         "icons: line 1: units: 0 is out of range (1 to 4096)"},
        {"a key after the last icon belongs to it", kGood + "size = 3\n",
         "icons: line 28: icons.bar.size: unknown key"},
        {"a colour of two numbers", replaced(kGood, "white = [1, 1, 1]", "white = [1, 1]"),
         "icons: line 3: colors.white: expected 3 to 4 entries, found 2"},
        {"a colour above one", replaced(kGood, "blue = [0, 0, 1, 1]", "blue = [0, 0, 1.5, 1]"),
         "icons: line 5: colors.blue[2]: 1.5 is out of range (0 to 1)"},
        {"a colour called glyph", replaced(kGood, "blue = [0, 0, 1, 1]", "glyph = [0, 0, 1, 1]"),
         "icons: line 5: colors.glyph: \"glyph\" names the icon's own colours"},
        {"an unknown glyph fill", replaced(kGood, "fill = \"white\"", "fill = \"pink\""),
         "icons: line 7: glyph.fill: no colour is named \"pink\" in [colors]"},
        {"the glyph's fill cannot be the glyph", replaced(kGood, "fill = \"white\"", "fill = \"glyph\""),
         "icons: line 7: glyph.fill: no colour is named \"glyph\" in [colors]"},
        {"a shadow offset of one number", replaced(kGood, "shadow_offset = [0, 2]", "shadow_offset = [2]"),
         "icons: line 9: glyph.shadow_offset: expected 2 entries, found 1"},
        {"an empty plate",
         replaced(kGood, "  { shape = \"circle\", at = [50, 50], radius = 48, fill = \"plate\" },\n", ""),
         "icons: line 11: plate.shapes: expected 1 to 64 entries, found 0"},
        {"an unknown shape", replaced(kGood, "shape = \"circle\"", "shape = \"blob\""),
         "icons: line 12: plate.shapes[0].shape: unknown shape \"blob\""},
        {"a shape without its radius", replaced(kGood, "at = [50, 50], radius = 48, ", "at = [50, 50], "),
         "icons: line 12: plate.shapes[0].radius: missing"},
        {"a radius that is text", replaced(kGood, "radius = 48", "radius = \"big\""),
         "icons: line 12: plate.shapes[0].radius: expected a number"},
        {"a point far outside the box", replaced(kGood, "at = [50, 50], radius = 48", "at = [250, 50], radius = 48"),
         "icons: line 12: plate.shapes[0].at[0]: 250 is out of range (-100 to 200)"},
        {"a field the shape does not take", replaced(kGood, "radius = 48, fill", "radius = 48, width = 3, fill"),
         "icons: line 12: plate.shapes[0].width: unknown key"},
        {"a ring whose hole is larger", replaced(kGood, "radius = 30, inner = 20", "radius = 30, inner = 40"),
         "icons: line 17: icons.dot.glyph[0].inner: must be less than the radius"},
        {"a polygon of two corners", replaced(kGood, "[[10, 10], [90, 10], [50, 90]]", "[[10, 10], [90, 10]]"),
         "icons: line 18: icons.dot.glyph[1].points: expected 3 to 64 entries, found 2"},
        {"a corner of three numbers", replaced(kGood, "[90, 10], [50, 90]", "[90, 10, 1], [50, 90]"),
         "icons: line 18: icons.dot.glyph[1].points[1]: expected 2 entries, found 3"},
        {"a shade too bright", replaced(kGood, "shade = 0.5", "shade = 9"),
         "icons: line 18: icons.dot.glyph[1].shade: 9 is out of range (0 to 4)"},
        {"an unknown fill", replaced(kGood, "fill = \"dark\", shade", "fill = \"grey\", shade"),
         "icons: line 18: icons.dot.glyph[1].fill: no colour is named \"grey\" in [colors]"},
        {"a shape that is not a table",
         replaced(kGood, "  { shape = \"stroke\", from = [10, 50], to = [90, 50], width = 8 },", "  3,"),
         "icons: line 23: icons.bar.glyph[0]: expected a table"},
        {"a star of half a point", replaced(kGood, "points = 5", "points = 5.5"),
         "icons: line 26: icons.bar.over[0].points: expected a whole number"},
        {"an icon the game does not know", kGood + "[icons.ghost]\nplate = \"blue\"\n",
         "icons: line 28: icons.ghost: unknown key"},
        {"an icon missing", replaced(kGood, "[icons.bar]", "[extra.bar]"), "icons: line 14: icons.bar: missing"},
        {"an icon without its plate", replaced(kGood, "[icons.dot]\nplate = \"blue\"\n", "[icons.dot]\n"),
         "icons: line 14: icons.dot.plate: missing"},
        {"a key an icon does not take", replaced(kGood, "width = 8 },\n]", "width = 8 },\n]\nglyph2 = 1"),
         "icons: line 25: icons.bar.glyph2: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string e = error_of(c.text);
        // Compares only as many characters as the case gives, and prints the whole message when
        // they differ.
        EXPECT_EQ(e.substr(0, c.message.size()), c.message) << e;
    }
}

TEST(IconFileTest, AFileTooLargeIsRefusedBeforeItIsParsed) {
    // The padding is a TOML comment, so the text would be valid at any length and size alone can
    // refuse it. The message has no line number because no line has been looked at yet.
    const std::string big = kGood + "# " + std::string(content::icon_limits::kMaxFileBytes, 'x') + "\n";
    EXPECT_EQ(error_of(big), "icons: the file is larger than 262144 bytes, the most an icon file may hold");
}

// The file's units are scaled to the picture: the same icon at half the size covers a quarter of the pixels.
TEST(IconFileTest, AnIconPaintsAtAnySize) {
    const content::IconFile f = read_icon_file("icons", kGood, kKeys);
    // Adds up alpha as a measure of painted area, with partly covered edge pixels counting as
    // fractions.
    auto coverage = [&](int size) {
        auto t = content::paint::canvas("dot", size, size);
        content::paint_icon(*t, f, "dot");
        double sum = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) sum += t->pixel(x, y).a;
        return sum;
    };
    const double full = coverage(128), half = coverage(64);
    // The plate's circle of radius 48 in a box of 100 covers about 0.72 of the picture, so half is
    // a loose floor. It also rules out a blank picture, for which the ratio below would mean
    // nothing.
    EXPECT_GT(full, 128 * 128 * 0.5);
    // 64 * 64 is a quarter of 128 * 128; the margin of 0.02 is for edge pixels, which weigh more
    // in the smaller picture.
    EXPECT_NEAR(half / full, 0.25, 0.02);
}

}  // namespace
