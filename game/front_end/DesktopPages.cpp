// Opening and closing the desktop page, the about screen and the reset confirmation.
#include "game/front_end/DesktopPages.hpp"

#include "game/front_end/Splash.hpp"
#include "game/saved_state/progress_reset.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/scene/scene_manager.hpp"

namespace game {

namespace {

// The last child of a parent is drawn last and hit first.
void bring_to_front(engine::Object& o) {
    engine::Object* parent = o.parent();
    // A page without a parent has no siblings to pass, and one already last keeps its place
    // without being detached.
    if (!parent || parent->children().back() == &o) return;
    // Leaving the parent and joining it again puts the page after its siblings: of A, B, C, moving
    // A gives B, C, A.
    o.set_parent(nullptr);
    o.set_parent(parent);
}

}  // namespace

// The sound comes from the menu, so with no menu set the buttons still work, silently.
void DesktopPages::click() {
    if (Splash* m = menu.get()) m->BT_Sound();
}

void DesktopPages::open(engine::Object* page) {
    if (!page) return;
    page->set_active(true);
    bring_to_front(*page);
}

void DesktopPages::BT_Desktop_Open() {
    click();
    open(Desktop_Obj.get());
}

void DesktopPages::BT_Desktop_Close() {
    click();
    // Closing only hides the page, so the same object can be opened again.
    if (Desktop_Obj) Desktop_Obj->set_active(false);
}

void DesktopPages::BT_About_Open() {
    click();
    open(About_Obj.get());
}

void DesktopPages::BT_About_Close() {
    click();
    if (About_Obj) About_Obj->set_active(false);
}

void DesktopPages::BT_Reset_Open() {
    click();
    open(Reset_Obj.get());
}

void DesktopPages::BT_Reset_NO() {
    click();
    if (Reset_Obj) Reset_Obj->set_active(false);
}

void DesktopPages::BT_Reset_YES() {
    click();
    // Progress is reset before the scene change is requested, so the scene that follows starts
    // from the reset preferences.
    reset_progress(prefs());
    world().scenes().load(scenes::way(scenes::Splash, scenes::Exit::Reset));
}

}  // namespace game
