// Building the ad controller, the store links and the free-coin button.
#include "content/scenes/ads_objects.hpp"

#include <cmath>

#include "content/pictures/painter.hpp"
#include "content/screens/screen_builder.hpp"
#include "game/ads/AdsController.hpp"
#include "game/ads/Counter.hpp"
#include "game/ads/Enable_Time_Lbl.hpp"
#include "game/ads/FreeCoinReward.hpp"
#include "game/ads/Video_ADS_Call.hpp"
#include "game/front_end/RateUS_Share.hpp"
#include "platform/ads_sdk/ad_overlay.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace content {

namespace layout = engine::layout;

namespace {

// Builds the menu's advertising side: the ad overlay and its controller, the store links on an
// existing SOUND object, and a free-coin button with a cooldown clock. build_ads_objects makes the
// controller first and the button second, then hands back both. A press on the button asks for a
// video and then arms a reward that holds the clock, so the cooldown waits for the video to pay.
// The clock is shared through this name: a menu built again looks it up instead of making another.
constexpr const char* kFreeCoinClock = "FreeCoin_Clock";

// Painted on the first call and kept in a function static, so later menu builds share one texture.
// The box of 216 by 92 placed at 2, 2 leaves a margin of 2 on each side of the 220 by 96 canvas,
// the same size as the button's rect.
engine::TexturePtr button_picture() {
    static const engine::TexturePtr pic = [] {
        auto t = paint::canvas("free_coin_button", 220, 96);
        paint::glossy_box(*t, 2, 2, 216, 92, 22, {0.95f, 0.55f, 0.1f, 1});
        return engine::TexturePtr(t);
    }();
    return pic;
}

engine::TexturePtr video_icon() {
    static const engine::TexturePtr pic = [] {
        auto t = paint::canvas("free_coin_video_icon", 64, 64);
        paint::disc(*t, 32, 32, 30, {1, 1, 1, 1});
        // The triangle points right and is centred on the disc's height: its left edge runs from
        // 18 to 46 around 32, with the tip at 32.
        paint::polygon(*t, {{24, 18}, {24, 46}, {47, 32}}, {0.9f, 0.3f, 0.1f, 1});
        return engine::TexturePtr(t);
    }();
    return pic;
}

// The icon breathes while the free coins are offered.
engine::AnimationClip pulse_clip() {
    engine::AnimationClip clip;
    clip.length = 1.0f;
    clip.loop = true;
    clip.sample = [](engine::Object& o, float t) {
        // The factor is two pi, so one clip length of 1 holds one full wave and the loop joins
        // without a jump. The scale is 1 at t = 0, 1.12 at 0.25 and 0.88 at 0.75.
        float k = 1.0f + 0.12f * std::sin(t * 6.2831853f);
        o.transform().set_local_scale({k, k, 1});
    };
    return clip;
}

// One free-coin clock for the whole run, on an object that survives scene loads: the cooldown
// goes on in every scene, and quitting or pausing in any of them stores the exit time. A menu
// built again finds it.
game::Counter& free_coin_clock(engine::World& world) {
    // Both the object and its Counter must be there; a found object without a Counter falls
    // through and a new clock is made.
    if (engine::Object* kept = world.find(kFreeCoinClock))
        if (auto* counter = kept->get_component<game::Counter>()) return *counter;
    engine::Object& o = world.create_object(kFreeCoinClock);
    o.keep_across_scene_loads();
    return o.add_component<game::Counter>();
}

engine::Object& build_free_coin(engine::World& world) {
    engine::Object& root = world.create_object("FreeCoin");
    game::Counter& counter = free_coin_clock(world);
    auto& call = root.add_component<game::Video_ADS_Call>();

    engine::Object& button_obj = world.create_object("FreeCoin_BT", &root);
    auto& picture = button_obj.add_component<engine::Image>();
    // Picture and button share this rect, so the touch area matches what is drawn. The centre is
    // 134 from the left and 72 below the top, which leaves 24 units free on both sides.
    const engine::UiRect rect = layout::at({0, 1}, {134, -72}, {220, 96});
    picture.set_rect(rect);
    picture.set_picture(button_picture());
    picture.set_color({1, 1, 1, 1});
    auto& button = button_obj.add_component<engine::Button>();
    button.set_rect(rect);
    auto& icon =
        layout::widget<engine::Image>(world, "Video_IMG", &button_obj, layout::at({0, 0.5f}, {48, 0}, {56, 56}));
    icon.set_picture(video_icon());
    icon.set_color({1, 1, 1, 1});
    // The icon and the label lie over the button; if they took touches, a press on them would not
    // reach it.
    icon.set_receives_touches(false);
    auto& pulse = icon.object().add_component<engine::Animation>();
    pulse.add_clip("Video_Pulse", pulse_clip());
    pulse.play("Video_Pulse");
    auto& label = layout::widget<engine::Text>(world, "Label", &button_obj,
                                               layout::at({0.5f, 0.5f}, {30, 0}, {140, 80}), "+500", 40.0f);
    label.set_bold(true);
    label.set_color({1, 1, 1, 1});
    label.set_receives_touches(false);

    auto& time_text =
        layout::widget<engine::Text>(world, "Time_Lbl", &root, layout::at({0, 1}, {134, -146}, {220, 48}), "", 34.0f);
    time_text.set_color({1, 1, 1, 1});
    time_text.set_receives_touches(false);
    time_text.object().add_component<game::Enable_Time_Lbl>();

    call.FreeCoin_BT = button;
    call.Video_IMG = pulse;
    // Taking the free coins starts the hour's cooldown: once the video the button asked for
    // has paid, not at the press, so a failed or abandoned video leaves the offer open.
    auto& reward = root.add_component<game::FreeCoinReward>(counter);
    // The click handler outlives this function, so it keeps Refs, which test false once their
    // component is gone.
    const engine::Ref<game::Video_ADS_Call> caller(call);
    const engine::Ref<game::FreeCoinReward> armed(reward);
    button.add_on_click([caller, armed] {
        if (!caller || !armed) return;
        // The video is asked for first, because arm() only takes hold while a video is showing.
        caller->Video_To_FreeCoin();
        armed->arm();
    });
    return root;
}

}  // namespace

ads_sdk::AdOverlayWidgets build_ad_overlay_widgets(engine::World& world, engine::Object& root,
                                                   const ads_sdk::AdOverlayActions& actions) {
    ads_sdk::AdOverlayWidgets out;
    ScreenBindings bind;
    bind.handler("close_ad", actions.close_ad);
    bind.handler("click_ad", actions.click_ad);
    bind.field("banner", out.banner);
    bind.field("interstitial", out.interstitial);
    bind.field("video", out.video);
    bind.field("interstitial_close", out.interstitial_close);
    bind.field("video_close", out.video_close);
    bind.field("video_surface", out.video_surface);
    bind.field("interstitial_hint", out.interstitial_hint);
    bind.field("video_countdown", out.video_countdown);
    bind.field("video_progress", out.video_progress);
    // The bindings above point into the local result, so they are all registered before this call,
    // which fills the widgets in while it builds the file.
    build_screen_file(world, root, "ad", bind);
    return out;
}

engine::Object& build_ad_controller(engine::World& world) {
    ads_sdk::AdOverlay::install(world, build_ad_overlay_widgets);
    engine::Object& controller = world.create_object("AdsController");
    controller.add_component<game::AdsController>();
    // The store links sit beside the sound manager; a reloaded menu finds them already there.
    if (engine::Object* sound = world.find("SOUND"); sound && !sound->get_component<game::RateUS_Share>())
        sound->add_component<game::RateUS_Share>();
    return controller;
}

AdsObjects build_ads_objects(engine::World& world) {
    AdsObjects out;
    // SOUND has to exist by now, otherwise the store links are silently left out. The controller
    // is kept as a Ref because a second one removes itself in a reloaded menu.
    out.controller = &build_ad_controller(world);
    out.free_coin = build_free_coin(world);
    return out;
}

}  // namespace content
