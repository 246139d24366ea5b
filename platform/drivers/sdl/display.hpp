#pragma once
// Whether a window can be opened here at all (a display to show it on).

namespace drivers::sdl {

bool display_available();

}  // namespace drivers::sdl
