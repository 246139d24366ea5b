#pragma once
// Named animation clips on an object, played by name. A clip drives its object over time
// through the function it was made with (the scene content writes those).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/core/component.hpp"

namespace engine {

class Object;

struct AnimationClip {
    float length = 1.0f;
    bool loop = false;
    // Poses the object at a time in [0, length].
    std::function<void(Object&, float)> sample;
};

class Animation : public Component {
public:
    void add_clip(std::string name, AnimationClip clip) { clips_[std::move(name)] = std::move(clip); }
    bool has_clip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    // Starts the clip from its beginning; unknown names are ignored.
    void play(std::string_view name);
    void stop() { playing_.clear(); }
    bool is_playing() const { return !playing_.empty(); }
    bool is_playing(std::string_view name) const { return !playing_.empty() && playing_ == name; }
    const std::string& current() const { return playing_; }

    void update() override;

private:
    std::map<std::string, AnimationClip, std::less<>> clips_;
    std::string playing_;
    // The clip named `playing_`: a clip added again under its name replaces it in place.
    const AnimationClip* clip_ = nullptr;
    float time_ = 0;
};

}  // namespace engine
