#pragma once
// What the ad service puts on screen, drawn over the game: a banner strip, a full-screen
// interstitial with a close button that appears after a few seconds, and a rewarded video with
// a countdown and a close button. The overlay also moves the simulated network on (by real
// frame time, so a paused game's ads still play) and delivers the service's events on the main
// thread. It lives on two objects that survive scene loads: "AdsSdk" (this component) and
// "AdsOverlay" (the widgets), which is moved in front of any interface a later scene brings.
// The phone's back key belongs to an advert while one is up: it closes one that can be closed,
// and nothing else should act on it (see holds_back_key).
//
// The game lays the widgets out: install() takes a builder that makes them on the overlay's root
// and hands back the ones the overlay drives (the game's builder reads ad.toml). Without
// one, as in the engine's own tests, the overlay makes a plain built-in set: the same widgets and
// names, each screen filling the window, without the game's colours and placements.

#include <cstdint>
#include <functional>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace engine {
class World;
class Object;
class Image;
class Text;
class Button;
}  // namespace engine

namespace ads_sdk {

class MediationAgent;

// The widgets the overlay shows, hides and fills in. Each may be left empty (a layout without a
// video progress bar, say): what is missing is skipped, the rest still show.
struct AdOverlayWidgets {
    // The banner strip: its object carries the UiElement the overlay moves to the top or the bottom
    // of the window as the ad service asks, keeping its size.
    engine::Ref<engine::Object> banner;
    engine::Ref<engine::Object> interstitial;
    engine::Ref<engine::Object> video;
    engine::Ref<engine::Button> interstitial_close;
    engine::Ref<engine::Button> video_close;
    // The video's own surface: a click on it is a click on the ad.
    engine::Ref<engine::Button> video_surface;
    engine::Ref<engine::Text> interstitial_hint;
    engine::Ref<engine::Text> video_countdown;
    engine::Ref<engine::Image> video_progress;
};

// What the overlay's buttons do, for a builder to wire to the buttons it makes.
struct AdOverlayActions {
    std::function<void()> close_ad;
    std::function<void()> click_ad;
};

// Makes the overlay's widgets on `root` (kept across scene loads) and returns the ones it drives.
// The builder wires the close buttons and the video surface to `actions` itself.
using AdOverlayBuilder =
    std::function<AdOverlayWidgets(engine::World&, engine::Object& root, const AdOverlayActions& actions)>;

class AdOverlay : public engine::Component {
public:
    AdOverlay() { list_by_type<AdOverlay>(); }

    // The overlay of this world, created on first use with `builder`'s widgets (the built-in set
    // when it is empty); a later call returns the same overlay and ignores its builder.
    static AdOverlay& install(engine::World& world, const AdOverlayBuilder& builder = {});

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
    void build(const AdOverlayBuilder& builder);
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
    // The banner's place at the bottom of the window, as built; the top is its mirror.
    engine::UiRect banner_rect_;
};

}  // namespace ads_sdk
