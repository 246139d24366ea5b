// Named animation clips played by name, each driving its object through its own function.
#include "platform/engine/render/animation.hpp"

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"

namespace engine {

// Plays one clip at a time: play() poses the object at time 0, then each update() adds the frame's
// time and poses it again. An empty playing_ means stopped, and clip_ is read only while a name is
// set.
void Animation::play(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return;
    playing_ = it->first;
    clip_ = &it->second;
    time_ = 0;
    if (it->second.sample) it->second.sample(object(), 0);
}

void Animation::update() {
    if (playing_.empty()) return;
    const AnimationClip& clip = *clip_;
    time_ += time().delta_time();
    if (time_ >= clip.length) {
        if (clip.loop && clip.length > 0) {
            // Keeps the overshoot so loops stay even: length 2 at time 2.5 continues from 0.5.
            time_ = std::fmod(time_, clip.length);
        } else {
            if (clip.sample) clip.sample(object(), clip.length);
            playing_.clear();
            return;
        }
    }
    if (clip.sample) clip.sample(object(), time_);
}

}  // namespace engine
