// The world's own parts, made on first use: the audio mixer, the scene loader, the template
// library, the input state and the scene-wide look. This file sits above the parts and the core
// (platform/engine/core/world.hpp names the parts only), so the core builds on none of them.
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/scene/template_registry.hpp"

namespace engine {

namespace {

// Makes a part for `world` and has the world keep it.
template <class T, class... Args>
T& made_for(World& world, Args&... args) {
    auto part = std::make_shared<T>(args...);
    world.keep_part(part);
    return *part;
}

}  // namespace

AudioSystem& World::make_audio() {
    AudioSystem& audio = made_for<AudioSystem>(*this);
    audio_ = &audio;
    // Sounds advance on real time: a paused game's menu still clicks.
    at_frame_point(FramePoint::after_late_steps, [this, &audio] { audio.update(time_.unscaled_delta_time()); });
    return audio;
}

SceneManager& World::make_scenes() {
    SceneManager& scenes = made_for<SceneManager>(*this, *this);
    scenes_ = &scenes;
    at_frame_point(FramePoint::end_of_frame, [&scenes] { scenes.end_of_frame(); });
    return scenes;
}

TemplateRegistry& World::make_templates() {
    TemplateRegistry& templates = made_for<TemplateRegistry>(*this, *this);
    templates_ = &templates;
    return templates;
}

Input& World::make_input() {
    Input& input = made_for<Input>(*this);
    input_ = &input;
    at_frame_point(FramePoint::after_frame, [&input] { input.end_frame(); });
    return input;
}

RenderSettings& World::make_render_settings() {
    RenderSettings& settings = made_for<RenderSettings>(*this);
    render_settings_ = &settings;
    return settings;
}

}  // namespace engine
