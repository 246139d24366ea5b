// The screen reader: a good file reads into its tree of nodes with their places, and a malformed one
// is refused with a message that names the file, the line and the field; every name a file uses
// (colour, picture, effect, handler, field) must be one the screen's controller knows.

#include "content/screens/screen_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/reader_errors.hpp"

namespace {

using content::ScreenError;
using content::ScreenNodeKind;

// Feeds screen texts and palettes to the readers and checks either the resulting data or the exact
// wording of the refusal; no widget is built here. Most cases start from one good text, `kGood`,
// and change a single piece of it, so a refusal can only come from that change. What counts as a
// known name is set by the palette and the vocabulary handed to the reader, and one test swaps in
// a looser vocabulary to show which checks remain.
const content::Palette kPalette = {{"white", {1, 1, 1, 1}}, {"gold", {1, 0.82f, 0.2f, 1}}};

// The names a controller would offer. A field also lists the kinds of node it can hold, so
// `LVL_BTN` exists and is still refused on a panel. `kGood` uses each kind of name listed here,
// and removing one it uses would make the good file fail.
content::ScreenVocabulary vocabulary() {
    content::ScreenVocabulary v;
    v.handlers = {"BT_Play", "BT_Level"};
    v.fields = {{"Splash_Obj", {ScreenNodeKind::Panel}}, {"LVL_BTN", {ScreenNodeKind::Button}}};
    v.pictures = {"button_orange"};
    v.effects = {"pulse"};
    return v;
}

// A small screen that reads clean; the cases below each spoil one thing in it.
const std::string kGood = R"([[node]]
name = "Splash_Obj"
kind = "panel"
fill = true
field = "Splash_Obj"

[[node]]
name = "Above_Banner"
kind = "safe_area"
in = "Splash_Obj"

[[node]]
name = "Title"
kind = "label"
in = "Splash_Obj/Above_Banner"
anchor = [0.5, 1]
offset = [0, -70]
size = [800, 80]
caption = "GARAGE"
font = 64
color = "gold"
bold = true
portrait = { offset = [0, -100], scale = 1.5 }

[[node]]
name = "BT_Level_{n}"
kind = "button"
in = "Splash_Obj/Above_Banner"
repeat = 10
columns = 5
step = [110, -160]
offset = [60, 60]
size = [96, 96]
picture = "button_orange"
caption = "{n}"
effects = ["pulse"]
handler = "BT_Level"
field = "LVL_BTN"
active = false
)";

// Reads the text under the name "menu", which is why the expected messages begin with it, and
// hands back the message of the ScreenError.
std::string error_of(const std::string& text) {
    return testing_support::reader_error<ScreenError>([&] { content::read_screen("menu", text, kPalette, vocabulary()); });
}

using testing_support::replaced;

// Nodes lie in one flat list in file order, and `roots` and `children` refer to them by index:
// Splash_Obj is 0, Above_Banner is 1, and Title and the level buttons are 2 and 3, both children
// of 1.
TEST(ScreenFileTest, AGoodFileReadsIntoATreeOfPlacedNodes) {
    const content::ScreenFile f = content::read_screen("menu", kGood, kPalette, vocabulary());
    ASSERT_EQ(f.nodes.size(), 4u);
    ASSERT_EQ(f.roots, std::vector<int>{0});
    EXPECT_EQ(f.nodes[0].children, std::vector<int>{1});
    EXPECT_EQ(f.nodes[1].children, (std::vector<int>{2, 3}));
    EXPECT_EQ(f.nodes[1].kind, ScreenNodeKind::SafeArea);
    // A filling panel spans its parent.
    EXPECT_EQ(f.nodes[0].place.rect.anchor_min, (engine::Vec2{0, 0}));
    EXPECT_EQ(f.nodes[0].place.rect.anchor_max, (engine::Vec2{1, 1}));
    EXPECT_EQ(f.nodes[0].place.rect.size_delta, (engine::Vec2{0, 0}));
    const content::ScreenNode& title = f.nodes[2];
    EXPECT_EQ(title.line, 12);
    EXPECT_EQ(title.place.rect.anchor_min, (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(title.place.rect.anchored_position, (engine::Vec2{0, -70}));
    EXPECT_EQ(title.place.rect.size_delta, (engine::Vec2{800, 80}));
    EXPECT_EQ(title.caption, "GARAGE");
    EXPECT_FLOAT_EQ(title.font, 64);
    EXPECT_TRUE(title.bold);
    ASSERT_TRUE(title.color.has_value());
    EXPECT_EQ(*title.color, (engine::Color{1, 0.82f, 0.2f, 1}));
    // The portrait place keeps what it leaves out from the landscape one.
    ASSERT_TRUE(title.portrait.has_value());
    EXPECT_EQ(title.portrait->rect.anchor_min, (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(title.portrait->rect.anchored_position, (engine::Vec2{0, -100}));
    EXPECT_EQ(title.portrait->rect.size_delta, (engine::Vec2{800, 80}));
    EXPECT_FLOAT_EQ(title.portrait->scale, 1.5f);
    const content::ScreenNode& tiles = f.nodes[3];
    // Copies are not expanded by the reader: ten buttons are still one node with repeat 10, and
    // the name keeps its {n}.
    EXPECT_EQ(tiles.repeat, 10);
    EXPECT_EQ(tiles.place.columns, 5);
    EXPECT_EQ(tiles.place.step, (engine::Vec2{110, -160}));
    EXPECT_EQ(tiles.handler, "BT_Level");
    EXPECT_EQ(tiles.field, "LVL_BTN");
    EXPECT_EQ(tiles.effects, std::vector<std::string>{"pulse"});
    EXPECT_FALSE(tiles.active);
    EXPECT_FALSE(tiles.portrait.has_value());
}

// One way to spoil `kGood`: `from` is replaced by `to`, and the reader must answer with exactly
// `message`. `from` has to match text in `kGood`, line breaks included. Where a line occurs twice,
// the following word picks the right one: the `in` line of Title is followed by `anchor`, that of
// the buttons by `repeat`.
struct BadCase {
    const char* what;
    const char* from;
    const char* to;
    const char* message;
};

// Carries no state of its own; it only ties the cases to the test.
class ScreenFileErrors : public ::testing::TestWithParam<BadCase> {};

// Compares the whole message, so a change in wording, line number or node index fails the case,
// and `what` tells which one it was.
TEST_P(ScreenFileErrors, NameTheFileTheLineAndTheField) {
    const BadCase& c = GetParam();
    const std::string message = error_of(replaced(kGood, c.from, c.to));
    EXPECT_EQ(message, c.message) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenFileErrors,
    ::testing::Values(
        BadCase{"unknown handler", "handler = \"BT_Level\"", "handler = \"BT_Levle\"",
                "menu: line 37: nodes[3] (BT_Level_{n}).handler: unknown handler \"BT_Levle\""},
        BadCase{"unknown field", "field = \"LVL_BTN\"", "field = \"LVL_BTNS\"",
                "menu: line 38: nodes[3] (BT_Level_{n}).field: unknown field \"LVL_BTNS\""},
        BadCase{"field of another kind", "field = \"Splash_Obj\"\n\n[[node]]\nname = \"Above_Banner\"",
                "field = \"LVL_BTN\"\n\n[[node]]\nname = \"Above_Banner\"",
                "menu: line 5: nodes[0] (Splash_Obj).field: the field \"LVL_BTN\" cannot hold a panel"},
        BadCase{"unknown colour", "color = \"gold\"", "color = \"golden\"",
                "menu: line 21: nodes[2] (Title).color: unknown colour \"golden\""},
        BadCase{"unknown picture", "picture = \"button_orange\"", "picture = \"button_purple\"",
                "menu: line 34: nodes[3] (BT_Level_{n}).picture: unknown picture \"button_purple\""},
        BadCase{"unknown effect", "effects = [\"pulse\"]", "effects = [\"wobble\"]",
                "menu: line 36: nodes[3] (BT_Level_{n}).effects: unknown effect \"wobble\""},
        BadCase{"unknown kind", "kind = \"label\"", "kind = \"lable\"",
                "menu: line 14: nodes[2] (Title).kind: unknown kind \"lable\""},
        BadCase{"unknown key", "bold = true", "blod = true", "menu: line 22: nodes[2] (Title).blod: unknown field"},
        BadCase{"parent not above", "in = \"Splash_Obj/Above_Banner\"\nanchor", "in = \"Splash_Obj/Below\"\nanchor",
                "menu: line 15: nodes[2] (Title).in: no node \"Splash_Obj/Below\" above this one"},
        BadCase{"anchor out of range", "anchor = [0.5, 1]", "anchor = [0.5, 1.5]",
                "menu: line 16: nodes[2] (Title).anchor[1]: 1.5 is out of range (0 to 1)"},
        BadCase{"two numbers", "size = [800, 80]", "size = [800]",
                "menu: line 18: nodes[2] (Title).size: expected two numbers [x, y]"},
        BadCase{"size below zero", "size = [800, 80]", "size = [-800, 80]",
                "menu: line 12: nodes[2] (Title).size: below zero (only a node that fills its parent may shrink by "
                "its size)"},
        BadCase{"size missing", "size = [800, 80]\n", "", "menu: line 12: nodes[2] (Title): missing size (or fill = true)"},
        BadCase{"a text", "caption = \"GARAGE\"", "caption = 3",
                "menu: line 19: nodes[2] (Title).caption: expected a text in quotes"},
        BadCase{"whole repeat", "repeat = 10", "repeat = 2.5",
                "menu: line 29: nodes[3] (BT_Level_{n}).repeat: expected a whole number"},
        BadCase{"repeat limit", "repeat = 10", "repeat = 1000",
                "menu: line 29: nodes[3] (BT_Level_{n}).repeat: 1000 is out of range (1 to 100)"},
        BadCase{"a label's handler", "bold = true", "handler = \"BT_Play\"",
                "menu: line 22: nodes[2] (Title).handler: only a button or a slider calls a handler"},
        BadCase{"a placed safe area", "in = \"Splash_Obj\"", "in = \"Splash_Obj\"\nsize = [1, 1]",
                "menu: line 7: nodes[1] (Above_Banner): a safe area is placed by the banner's strip, not by the file"},
        BadCase{"portrait key", "scale = 1.5", "scael = 1.5",
                "menu: line 23: nodes[2] (Title).portrait.scael: unknown field"},
        BadCase{"nothing on a label", "in = \"Splash_Obj/Above_Banner\"\nrepeat", "in = \"Splash_Obj/Above_Banner/Title\"\nrepeat",
                "menu: line 25: nodes[3] (BT_Level_{n}).in: nothing can sit on a label"},
        BadCase{"missing name", "name = \"Title\"\n", "", "menu: line 12: nodes[2]: missing name"},
        BadCase{"a word", "name = \"Title\"", "name = \"Ti/tle\"",
                "menu: line 12: nodes[2].name: a name must be a word without \"/\""},
        BadCase{"top level", "[[node]]\nname = \"Splash_Obj\"", "title = 3\n[[node]]\nname = \"Splash_Obj\"",
                "menu: line 1: title: unknown field"},
        BadCase{"toml", "fill = true\nfield", "fill = tru\nfield",
                "menu: line 4: Error while parsing boolean: expected 'true', saw 'tru\n'"}));

// With `fill`, the anchors span the parent and `size` becomes a difference from it, so a value
// below zero is allowed here though refused on a placed node. In a parent of 800 by 600, [-30, 4]
// gives 770 by 604. The first `fill = true` belongs to Splash_Obj, hence nodes[0].
TEST(ScreenFileTest, AFillingNodeSpansItsParentGrownByItsSize) {
    const content::ScreenFile f = content::read_screen(
        "menu", replaced(kGood, "fill = true\n", "fill = true\nsize = [-30, 4]\npivot = [0, 1]\n"), kPalette, vocabulary());
    const engine::UiRect& r = f.nodes[0].place.rect;
    EXPECT_EQ(r.anchor_min, (engine::Vec2{0, 0}));
    EXPECT_EQ(r.anchor_max, (engine::Vec2{1, 1}));
    EXPECT_EQ(r.size_delta, (engine::Vec2{-30, 4}));
    EXPECT_EQ(r.pivot, (engine::Vec2{0, 1}));
}

// With `any_name` set, handlers, fields, pictures and parents pass although the vocabulary lists
// none of them. Colours are still looked up in the palette and effects in the list, because those
// do not depend on a controller.
TEST(ScreenFileTest, TheStartupCheckTakesAnyNameButNotABadColourOrEffect) {
    content::ScreenVocabulary any;
    any.any_name = true;
    any.effects = {"pulse"};
    // The added node sits on a parent that no node above it makes; the ordinary vocabulary would
    // refuse that.
    const std::string unknown = replaced(kGood, "handler = \"BT_Level\"", "handler = \"BT_Whatever\"") +
                                "\n[[node]]\nname = \"Extra\"\nkind = \"panel\"\nin = \"Elsewhere\"\nfill = true\n";
    const content::ScreenFile f = content::read_screen("menu", unknown, kPalette, any);
    // A parent that is not a node of the file is kept as the name of a place, to be found when the
    // screen is built.
    EXPECT_EQ(f.nodes.back().on_place, "Elsewhere");
    EXPECT_EQ(f.nodes[3].handler, "BT_Whatever");
    for (const auto& [from, to] : {std::pair{"color = \"gold\"", "color = \"golden\""},
                                   std::pair{"effects = [\"pulse\"]", "effects = [\"wobble\"]"}}) {
        std::string message;
        try {
            content::read_screen("menu", replaced(kGood, from, to), kPalette, any);
        } catch (const ScreenError& e) {
            message = e.what();
        }
        // An empty message, meaning nothing was refused, has no "unknown" in it and fails here
        // too.
        EXPECT_NE(message.find("unknown"), std::string::npos) << to << ": " << message;
    }
}

// The limit counts copies multiplied through their parents: 100 rows, 100 * 100 = 10000 cells and
// 10000 dots come to 20100 nodes, although no single repeat exceeds 100.
TEST(ScreenFileTest, CopiesBeyondTheScreenLimitAreRefused) {
    // 100 copies of 100 copies: each node is in range, the whole is not.
    const std::string text = R"([[node]]
name = "Row_{n}"
kind = "panel"
repeat = 100
size = [1, 1]
[[node]]
name = "Cell_{n}"
kind = "panel"
in = "Row_{n}"
repeat = 100
size = [1, 1]
[[node]]
name = "Dot"
kind = "panel"
in = "Row_{n}/Cell_{n}"
size = [1, 1]
)";
    // The total belongs to no single node, so the message gives no line.
    EXPECT_EQ(error_of(text), "menu: repeat: the copies come to more than 10000 nodes, the most a screen may hold");
    EXPECT_EQ(error_of(""), "menu: node: the file has no nodes");
}

// A colour of three numbers gets an alpha of 1, as "white" shows, while a fourth number sets it.
// The bad cases cover a wrong count, a channel above 1 and a misspelt table name, which is refused
// rather than skipped.
TEST(ScreenFileTest, APaletteReadsNamedColoursAndRefusesBadOnes) {
    const content::Palette p = content::read_palette("palette", "[colors]\nwhite = [1, 1, 1]\ndim = [0, 0, 0, 0.55]\n");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p.at("white"), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(p.at("dim"), (engine::Color{0, 0, 0, 0.55f}));
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"[colors]\nred = [1, 0]\n", "palette: line 2: colors.red: expected [r, g, b] or [r, g, b, a]"},
        {"[colors]\nred = [2, 0, 0]\n", "palette: line 2: colors.red[0]: 2 is out of range (0 to 1)"},
        {"[colours]\nred = [1, 0, 0]\n", "palette: line 1: colours: unknown field"},
    };
    for (const auto& c : bad) {
        // Declared inside the loop, so that a case that throws nothing compares an empty text and
        // not the message of the case before.
        std::string message;
        try {
            content::read_palette("palette", c.text);
        } catch (const ScreenError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message) << c.text;
    }
}

}  // namespace
