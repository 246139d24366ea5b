#pragma once
// What the ad service puts on screen, drawn over the game: a banner strip, a full-screen
// interstitial with a close button that appears after a few seconds, and a rewarded video with
// a countdown and a close button. The overlay also moves the simulated network on (by real
// frame time, so a paused game's ads still play) and delivers the service's events on the main
// thread. It lives on two objects that survive scene loads: "AdsSdk" (this component) and
// "AdsOverlay" (the widgets), which is moved in front of any interface a later scene brings.
// The phone's back key belongs to an advert while one is up: it closes one that can be closed,
// and nothing else should act on it (see holds_back_key).

#include <cstdint>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class World;
class Object;
class Image;
class Text;
class Button;
}  // namespace engine

namespace ads_sdk {

class MediationAgent;

class AdOverlay : public engine::Component {
public:
    AdOverlay() { list_by_type<AdOverlay>(); }

    // The overlay of this world, created on first use.
    static AdOverlay& install(engine::World& world);

    // True while an advert covers the game, and in the frame the back key closed one: menu and
    // pause code leave the back key alone then. Cheap enough to ask every frame.
    static bool holds_back_key(engine::World& world);

    // Before every game component, so events raised last frame reach them this frame.
    int execution_order() const override { return -10000; }
    void update() override;
    void on_destroy() override;

    engine::Object& root() const { return *root_; }
    engine::Object& banner() const { return *banner_; }
    engine::Object& interstitial() const { return *interstitial_; }
    engine::Object& video() const { return *video_; }
    engine::Button& interstitial_close() const { return *interstitial_close_; }
    engine::Button& video_close() const { return *video_close_; }
    engine::Button& video_surface() const { return *video_surface_; }
    const engine::Text& interstitial_hint() const { return *interstitial_hint_; }
    const engine::Text& video_countdown() const { return *video_countdown_; }

    // What the video's line says once its reward is paid.
    static constexpr const char* kRewardPaidLine = "Reward earned: coins added. Close the video to go on.";

private:
    void build();
    void refresh();
    void keep_in_front();

    MediationAgent* agent_ = nullptr;
    std::int64_t back_taken_in_frame_ = -1;
    engine::Ref<engine::Object> root_;
    engine::Ref<engine::Object> banner_;
    engine::Ref<engine::Object> interstitial_;
    engine::Ref<engine::Object> video_;
    engine::Ref<engine::Button> interstitial_close_;
    engine::Ref<engine::Button> video_close_;
    engine::Ref<engine::Button> video_surface_;
    engine::Ref<engine::Text> interstitial_hint_;
    engine::Ref<engine::Text> video_countdown_;
    engine::Ref<engine::Image> video_progress_;
};

}  // namespace ads_sdk
