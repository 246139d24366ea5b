// Writing the count into the label.
#include "game/front_end/Counting_Label.hpp"

#include <string>

#include "platform/engine/ui/text.hpp"

namespace game {

void Counting_Label::update() {
    if (text_) text_->set_text(std::to_string(80 + (++n_ / 3) % 120) + " KM/H");
}

}  // namespace game
