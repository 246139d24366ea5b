#pragma once
// What the ad service puts on screen, drawn over the game: a banner strip, a full-screen
// interstitial with a close button that appears after a few seconds, and a rewarded video with
// a countdown and a close button. The overlay also moves the simulated network on (by real
// frame time, so a paused game's ads still play) and delivers the service's events on the main
// thread. It lives on two objects that survive scene loads: "AdsSdk" (this component) and
// "AdsOverlay" (the widgets), which is moved in front of any interface a later scene brings.

#include "platform/engine/core/component.hpp"

namespace engine {
class World;
class Object;
class Image;
class Text;
class Button;
}  // namespace engine

namespace ads_sdk {

class AdOverlay : public engine::Component {
public:
    // The overlay of this world, created on first use.
    static AdOverlay& install(engine::World& world);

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

private:
    void build();
    void refresh();
    void keep_in_front();

    engine::Object* root_ = nullptr;
    engine::Object* banner_ = nullptr;
    engine::Object* interstitial_ = nullptr;
    engine::Object* video_ = nullptr;
    engine::Button* interstitial_close_ = nullptr;
    engine::Button* video_close_ = nullptr;
    engine::Button* video_surface_ = nullptr;
    engine::Text* interstitial_hint_ = nullptr;
    engine::Text* video_countdown_ = nullptr;
    engine::Image* video_progress_ = nullptr;
};

}  // namespace ads_sdk
