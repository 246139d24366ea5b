// The screen builder: each kind of node makes its widget in its place on the canvas (or on a place
// the controller names), copies are numbered and stepped, a portrait arrangement goes with the
// widget, fields are filled, a click reaches its handler with the copy's number, effects and the
// squash are added, and a file naming what its controller lacks is refused before anything is built.

#include "content/screens/screen_builder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/front_end/Button_Press_Scale.hpp"
#include "game/front_end/Scalling.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "support/test_world.hpp"

namespace {

using content::ScreenBindings;
using content::ScreenIndex;
using engine::Object;

// Reads one small screen file against the bindings of a little controller, builds it onto a canvas
// and inspects the objects that come out. Data passes in two steps: `read` turns the text into a
// checked screen file using the bindings' vocabulary, then `build_screen` makes the widgets and
// fills the `Controller` through the same bindings. Unknown names are therefore refused in the
// first step, while a place destroyed in between is found only in the second.
const content::Palette kPalette = {{"gold", {1, 0.82f, 0.2f, 1}}, {"dim", {0, 0, 0, 0.5f}}};

const char* const kScreen = R"([[node]]
name = "Dialog"
kind = "panel"
fill = true
color = "dim"
field = "Dialog"

[[node]]
name = "Above_Banner"
kind = "safe_area"
in = "Dialog"

[[node]]
name = "Title"
kind = "label"
in = "Dialog/Above_Banner"
anchor = [0.5, 1]
offset = [0, -50]
size = [400, 60]
caption = "PAUSED"
font = 46
color = "gold"
bold = true
field = "Title"
portrait = { offset = [0, -200], scale = 2 }

[[node]]
name = "BT_Level_{n}"
kind = "button"
in = "Dialog/Above_Banner"
repeat = 4
columns = 2
step = [100, -50]
offset = [10, 20]
size = [90, 40]
picture = "face"
caption = "{n}"
effects = ["pulse"]
handler = "BT_Level"
field = "Levels"

[[node]]
name = "Star_{n}"
kind = "icon"
in = "Dialog/Above_Banner/BT_Level_{n}"
repeat = 2
size = [10, 10]
field = "Stars"
enabled = false

[[node]]
name = "Volume"
kind = "slider"
in = "Shelf"
size = [300, 30]
handler = "Moved"
active = false
)";

// Collects what the build and the later clicks leave behind. The lambdas made in `bindings`
// capture it by reference, so it has to outlive any widget that may still call them.
struct Controller {
    engine::Ref<Object> dialog;
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<engine::Button>> levels;
    std::vector<std::string> stars;
    std::vector<int> pressed;
    int moved = 0;
};

ScreenBindings bindings(Controller& c, Object& shelf) {
    ScreenBindings bind;
    bind.field("Dialog", c.dialog);
    bind.field("Title", c.title);
    bind.list("Levels", c.levels);
    // `at` holds the copy numbers from the outer repeated node inwards, both counted from 1: at(0)
    // is the button's and at(1) the star's.
    bind.setter("Stars", content::kinds_holding<engine::RawImage>(), [&c](Object& o, const ScreenIndex& at) {
        c.stars.push_back(o.name() + "@" + std::to_string(at.at(0)) + "." + std::to_string(at.at(1)));
    });
    // The last number is that of the innermost repeated node, which for these buttons is the
    // button itself.
    bind.handler_at("BT_Level", [&c](const ScreenIndex& at) { c.pressed.push_back(at.back()); });
    bind.handler("Moved", [&c] { ++c.moved; });
    bind.picture("face", std::make_shared<engine::Texture>());
    // Lets the file put a node on the shelf by name, although no node of the file makes it.
    bind.place("Shelf", shelf);
    return bind;
}

content::ScreenFile read(const ScreenBindings& bind, const std::string& text = kScreen) {
    return content::read_screen("test", text, kPalette, bind.vocabulary());
}

TEST(ScreenBuilderTest, EachNodeMakesItsWidgetInItsPlaceAndFillsItsField) {
    testing_support::TestWorld w;
    Object& canvas = w->create_object("Canvas");
    Object& shelf = w->create_object("Shelf");
    Controller c;
    const ScreenBindings bind = bindings(c, shelf);
    content::build_screen(w.world(), canvas, read(bind), bind);

    ASSERT_TRUE(c.dialog);
    EXPECT_EQ(c.dialog->parent(), &canvas);
    EXPECT_EQ(c.dialog->get_component<engine::Panel>()->color(), (engine::Color{0, 0, 0, 0.5f}));
    Object* area = c.dialog->find_child("Above_Banner");
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(c.title);
    EXPECT_EQ(c.title->object().parent(), area);
    EXPECT_EQ(c.title->text(), "PAUSED");
    EXPECT_FLOAT_EQ(c.title->font_size(), 46);
    EXPECT_TRUE(c.title->bold());
    EXPECT_FALSE(c.title->receives_touches());
    EXPECT_EQ(c.title->color(), (engine::Color{1, 0.82f, 0.2f, 1}));
    // `false` asks for the landscape rectangle and `true` for the portrait one, which the file
    // moves from -50 to -200.
    EXPECT_EQ(c.title->rect_for(false).anchored_position, (engine::Vec2{0, -50}));
    EXPECT_EQ(c.title->rect_for(true).anchored_position, (engine::Vec2{0, -200}));
    EXPECT_FLOAT_EQ(c.title->scale_for(true), 2);

    // Four copies, two to a row, each a step on; each has its face, its numbered caption, the squash
    // and the pulse, and two disabled stars that know both numbers.
    ASSERT_EQ(c.levels.size(), 4u);
    // Copy i sits at offset + step * (i % 2, i / 2) because the file asks for two columns. The
    // last copy, i = 3, is in column 1 and row 1: 10 + 100 = 110 and 20 - 50 = -30.
    const engine::Vec2 offsets[] = {{10, 20}, {110, 20}, {10, -30}, {110, -30}};
    for (int i = 0; i < 4; ++i) {
        const engine::Button& b = *c.levels[static_cast<std::size_t>(i)];
        Object& o = b.object();
        EXPECT_EQ(o.name(), "BT_Level_" + std::to_string(i + 1));
        EXPECT_EQ(b.rect().anchored_position, offsets[i]) << i;
        ASSERT_NE(o.find_child("Face"), nullptr);
        EXPECT_EQ(o.find_child("Caption")->get_component<engine::Text>()->text(), std::to_string(i + 1));
        EXPECT_NE(o.get_component<game::Button_Press_Scale>(), nullptr);
        EXPECT_NE(o.get_component<game::Scalling>(), nullptr);
        ASSERT_NE(o.find_child("Star_2"), nullptr);
        EXPECT_FALSE(o.find_child("Star_2")->get_component<engine::RawImage>()->enabled());
    }
    // Both copy numbers are checked at the two ends of the list; four buttons with two stars each
    // make eight setter calls.
    EXPECT_EQ(c.stars.front(), "Star_1@1.1");
    EXPECT_EQ(c.stars.back(), "Star_2@4.2");
    EXPECT_EQ(c.stars.size(), 8u);

    // A click calls the handler with the copy's number; the slider on the shelf calls its own.
    c.levels[2]->click();
    c.levels[0]->click();
    // levels[2] is the third copy and so reports 3; the list keeps the order of the clicks, not of
    // the buttons.
    EXPECT_EQ(c.pressed, (std::vector<int>{3, 1}));
    Object* volume = shelf.find_child("Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_FALSE(volume->active_self());
    // Setting the value from code is enough to call the handler, even though the slider's object
    // is inactive.
    volume->get_component<engine::Slider>()->set_value(0.5f);
    EXPECT_EQ(c.moved, 1);
}

// Spoils one name at a time and only reads the file, never building it. The last case uses a field
// that does exist but holds a text, so the kind of widget is checked as well as the name.
TEST(ScreenBuilderTest, NamesTheControllerLacksAreRefusedWhenTheFileIsRead) {
    testing_support::TestWorld w;
    Object& shelf = w->create_object("Shelf");
    Controller c;
    const ScreenBindings bind = bindings(c, shelf);
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"handler = \"Moved\"", "handler = \"Moves\"", "test: line 56: nodes[5] (Volume).handler: unknown handler \"Moves\""},
        {"field = \"Levels\"", "field = \"Level\"", "test: line 40: nodes[3] (BT_Level_{n}).field: unknown field \"Level\""},
        {"in = \"Shelf\"", "in = \"Shelves\"", "test: line 54: nodes[5] (Volume).in: no node \"Shelves\" above this one"},
        {"picture = \"face\"", "picture = \"fase\"", "test: line 36: nodes[3] (BT_Level_{n}).picture: unknown picture \"fase\""},
        {"field = \"Dialog\"", "field = \"Title\"", "test: line 6: nodes[0] (Dialog).field: the field \"Title\" cannot hold a panel"},
    };
    for (const auto& k : cases) {
        std::string text = kScreen;
        // `from` has to occur in kScreen: a failed find would make `replace` throw
        // std::out_of_range. Only the first match is changed.
        text.replace(text.find(k.from), std::string(k.from).size(), k.to);
        // Stays empty if nothing is thrown, and then the comparison below fails.
        std::string message;
        try {
            read(bind, text);
        } catch (const content::ScreenError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, k.message) << k.to;
    }
}

TEST(ScreenBuilderTest, APlaceGoneBeforeTheBuildIsAnErrorNamingTheFile) {
    testing_support::TestWorld w;
    Object& canvas = w->create_object("Canvas");
    Object& shelf = w->create_object("Shelf");
    Controller c;
    const ScreenBindings bind = bindings(c, shelf);
    const content::ScreenFile file = read(bind);
    w->destroy(shelf);
    w.frames(1);
    std::string message;
    try {
        content::build_screen(w.world(), canvas, file, bind);
    } catch (const content::ScreenError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "test: line 51: Volume.in: the place \"Shelf\" is gone");
}

}  // namespace
