#pragma once
// Changes a label's text every frame, as a speedometer would: the renderer benchmark's stand-in for
// the level's speed readout ("80 KM/H" to "199 KM/H", one step every three frames). It counts frames,
// not seconds, on purpose: the benchmark measures what a change of text costs each frame.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class Counting_Label final : public engine::Component {
public:
    explicit Counting_Label(engine::Text& t) : text_(t) {}
    void update() override;

private:
    // Reads as missing once the label is gone.
    engine::Ref<engine::Text> text_;
    int n_ = 0;
};

}  // namespace game
