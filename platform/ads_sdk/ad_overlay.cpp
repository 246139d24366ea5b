// Building and refreshing the ad overlay's widgets.
#include "platform/ads_sdk/ad_overlay.hpp"

#include <cmath>
#include <string>

#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"

namespace ads_sdk {

namespace {

// Draws the ad agent's current screen as a banner, an interstitial or a rewarded video, and passes
// clicks and the Back key to the agent. install() makes the host object, and build() creates the
// widgets under a separate root. From then on update() advances the agent, dispatches its events
// and copies its AdScreen into the widgets each frame. What shows and when it can be closed come
// from the agent. Host and root both survive scene loads, and the root is remade when newer
// interface would cover it.
constexpr engine::Color kBannerColor{0.12f, 0.14f, 0.2f, 0.96f};
constexpr engine::Color kScreenColor{0.03f, 0.03f, 0.05f, 0.97f};
constexpr engine::Color kCloseColor{0.85f, 0.85f, 0.9f, 1};
constexpr engine::Color kProgressColor{1.0f, 0.72f, 0.1f, 1};
constexpr engine::Color kTextColor{1, 1, 1, 1};
constexpr engine::Color kDarkText{0.05f, 0.05f, 0.08f, 1};
// The banner is 320x50 on a phone; the canvas is drawn at twice that density.
constexpr engine::Vec2 kBannerSize{640, 100};

// Takes the pivot second, whereas UiRect::at takes it last; all four are Vec2, so a mix-up still
// compiles.
engine::UiRect anchored(engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size) {
    return engine::UiRect::at(anchor, offset, size, pivot);
}

engine::UiRect full() {
    return engine::UiRect::stretch();
}

engine::Object& child(engine::World& w, const char* name, engine::Object& parent) {
    return w.create_object(name, &parent);
}

engine::Image& image(engine::Object& o, const engine::UiRect& r, engine::Color c) {
    auto& img = o.add_component<engine::Image>();
    img.set_rect(r);
    img.set_color(c);
    return img;
}

engine::Text& text(engine::World& w, const char* name, engine::Object& parent, const engine::UiRect& r, std::string s,
                   float size, engine::Color c = kTextColor) {
    engine::Object& o = child(w, name, parent);
    auto& t = o.add_component<engine::Text>(std::move(s), size);
    t.set_rect(r);
    t.set_color(c);
    // Labels lie over buttons, and one that took touches could catch the tap meant for the button.
    t.set_receives_touches(false);
    return t;
}

// A close button in the top right corner: picture first, so it is what the layout draws.
engine::Button& close_button(engine::World& w, const char* name, engine::Object& parent) {
    engine::Object& o = child(w, name, parent);
    image(o, anchored({1, 1}, {1, 1}, {-24, -24}, {88, 88}), kCloseColor);
    auto& b = o.add_component<engine::Button>();
    // Keep this equal to the picture's rect above, so the area that takes taps is the one drawn.
    b.set_rect(anchored({1, 1}, {1, 1}, {-24, -24}, {88, 88}));
    text(w, "Label", o, full(), "X", 48, kDarkText).set_bold(true);
    return b;
}

// Rounds up, so 2.1 s reads "3" and "0" appears only when no time is left. Negative input counts
// as 0.
std::string whole_seconds(float s) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s))));
}

}  // namespace

AdOverlay& AdOverlay::install(engine::World& world) {
    // An overlay already being destroyed is passed over, so a new one can be made while the old
    // one is still listed.
    for (AdOverlay* o : world.live<AdOverlay>())
        if (!o->object().destroying()) return *o;
    engine::Object& host = world.create_object("AdsSdk");
    host.keep_across_scene_loads();
    auto& overlay = host.add_component<AdOverlay>();
    overlay.build();
    // agent_ is set inside build(), so this has to come after it.
    overlay.agent_->set_overlay_installed(true);
    return overlay;
}

bool AdOverlay::holds_back_key(engine::World& world) {
    // The frame check covers the press that ends an ad: advert_showing() may already be false, yet
    // the key stays taken for the rest of that frame.
    for (AdOverlay* o : world.live<AdOverlay>())
        if (o->agent_->advert_showing() || o->back_taken_in_frame_ == world.time().frame_count()) return true;
    const MediationAgent* a = world.find_service<MediationAgent>();
    return a && a->advert_showing();
}

void AdOverlay::build() {
    engine::World& w = object().world();
    agent_ = &w.service<MediationAgent>();
    // The click handlers capture this pointer rather than the overlay, so the agent must outlive
    // the buttons.
    MediationAgent* a = agent_;
    root_ = &w.create_object("AdsOverlay");
    root_->keep_across_scene_loads();

    banner_ = &child(w, "AdBanner", *root_);
    image(*banner_, anchored({0.5f, 0}, {0.5f, 0}, {}, kBannerSize), kBannerColor);
    text(w, "AdBannerText", *banner_, full(), "Advertisement", 34);

    interstitial_ = &child(w, "AdInterstitial", *root_);
    image(*interstitial_, full(), kScreenColor);
    text(w, "AdInterstitialTitle", *interstitial_, anchored({0.5f, 0.55f}, {0.5f, 0.5f}, {}, {1000, 160}),
         "Advertisement", 84)
        .set_bold(true);
    interstitial_hint_ =
        &text(w, "AdInterstitialHint", *interstitial_, anchored({0.5f, 0.3f}, {0.5f, 0.5f}, {}, {900, 80}), "", 36);
    interstitial_close_ = &close_button(w, "AdInterstitialClose", *interstitial_);
    interstitial_close_->add_on_click([a] { a->close_ad(); });

    video_ = &child(w, "AdVideo", *root_);
    image(*video_, full(), kScreenColor);
    // Tapping the video itself is a click on the ad.
    video_surface_ = &video_->add_component<engine::Button>();
    video_surface_->set_rect(full());
    video_surface_->add_on_click([a] { a->click_ad(); });
    text(w, "AdVideoTitle", *video_, anchored({0.5f, 0.6f}, {0.5f, 0.5f}, {}, {1000, 140}), "Rewarded video", 76)
        .set_bold(true);
    video_countdown_ =
        &text(w, "AdVideoCountdown", *video_, anchored({0.5f, 0.4f}, {0.5f, 0.5f}, {}, {1100, 80}), "", 38);
    engine::Object& bar = child(w, "AdVideoProgress", *video_);
    video_progress_ = &image(bar, anchored({0.5f, 0}, {0.5f, 0}, {0, 40}, {1000, 16}), kProgressColor);
    video_progress_->set_receives_touches(false);
    video_close_ = &close_button(w, "AdVideoClose", *video_);
    video_close_->add_on_click([a] { a->close_ad(); });

    // Applies the agent's state at once, so the new widgets don't wait for the first update() to
    // be shown or hidden.
    refresh();
}

void AdOverlay::update() {
    MediationAgent& a = *agent_;
    // First, so later components this frame already see the key as taken.
    if (world().input().key_down(engine::Key::Back) && a.back_pressed()) back_taken_in_frame_ = time().frame_count();
    // Unscaled time keeps an ad's clock running while the game is paused. Refreshing after the
    // events lets the widgets show the outcome in the same frame.
    a.advance(time().unscaled_delta_time());
    a.dispatch_events();
    refresh();
    keep_in_front();
}

void AdOverlay::refresh() {
    const AdScreen& s = agent_->screen();
    // A widget a scene destroyed reads as missing; the rest still show.
    if (banner_) {
        banner_->set_active(s.banner_visible);
        if (auto* img = banner_->get_component<engine::Image>()) {
            // Anchor and pivot use the same edge, so the banner sits flush inside the top or
            // bottom of the screen.
            const bool top = s.banner_position == BannerPosition::Top;
            img->set_rect(anchored({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f}, {}, kBannerSize));
        }
    }

    const bool interstitial = s.kind == AdScreen::Kind::Interstitial;
    if (interstitial_) interstitial_->set_active(interstitial);
    if (interstitial && interstitial_close_) interstitial_close_->object().set_active(s.closable);
    // With a length of 5 s and 3.2 s elapsed, 1.8 s remain and the hint says 2; it goes blank once
    // the ad is closable.
    if (interstitial && interstitial_hint_)
        interstitial_hint_->set_text(s.closable ? "" : "You can close this in " + whole_seconds(s.length - s.elapsed));

    const bool video = s.kind == AdScreen::Kind::RewardedVideo;
    if (video_) video_->set_active(video);
    if (video && video_countdown_)
        video_countdown_->set_text(s.completed ? std::string(kRewardPaidLine)
                                               : "Reward in " + whole_seconds(s.length - s.elapsed) +
                                                     " s (closing now gives no reward)");
    // 12 s into a 30 s video fills 0.4 of the bar. A zero length shows a full bar instead of
    // dividing by zero.
    if (video && video_progress_) video_progress_->set_fill_amount(s.length > 0 ? s.elapsed / s.length : 1.0f);
}

void AdOverlay::keep_in_front() {
    if (!root_) return;
    // Roots are drawn in creation order; a scene loaded later would cover the overlay. Only
    // roots with interface showing count, found through the live interface list.
    engine::World& w = object().world();
    bool covered = false;
    for (engine::UiElement* e : w.live<engine::UiElement>()) {
        const engine::Object* r = &e->object();
        while (r->parent()) r = r->parent();
        // The serial stands for creation order: a root with a lower one is drawn beneath the
        // overlay and can't cover it.
        if (r != root_.get() && !r->destroying() && r->serial() > root_->serial()) {
            covered = true;
            break;
        }
    }
    if (!covered) return;
    engine::Object& fresh = w.create_object("AdsOverlay");
    fresh.keep_across_scene_loads();
    // Held in a separate list, because set_parent() takes children away from the old root while
    // the loop runs.
    std::vector<engine::Object*> kids = root_->children();
    for (engine::Object* k : kids) k->set_parent(&fresh);
    // Only after the children have moved out, so the same widgets live on with their handlers and
    // the references to them stay good.
    w.destroy(*root_);
    root_ = fresh;
}

void AdOverlay::on_destroy() {
    // Undoes the call made in install(), so the agent no longer counts on an overlay; agent_ is
    // unset if build() never ran.
    if (agent_) agent_->set_overlay_installed(false);
}

}  // namespace ads_sdk
