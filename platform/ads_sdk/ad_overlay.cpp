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

// The built-in set, for a world the game has not given a layout (the engine's tests): plain,
// readable, and every widget the overlay drives, under the names the game's layout uses.
constexpr engine::Color kPlainScreen{0, 0, 0, 1};
constexpr engine::Vec2 kPlainBanner{640, 100};
constexpr engine::Vec2 kPlainClose{88, 88};

engine::Object& child(engine::World& w, const char* name, engine::Object& parent) {
    return w.create_object(name, &parent);
}

engine::Image& image(engine::Object& o, const engine::UiRect& r, engine::Color c) {
    auto& img = o.add_component<engine::Image>();
    img.set_rect(r);
    img.set_color(c);
    return img;
}

// The label starts empty; refresh() writes its words. It takes no touches, so a tap on the
// countdown is left for the video surface behind it.
engine::Text& text(engine::World& w, const char* name, engine::Object& parent, engine::Vec2 anchor) {
    engine::Object& o = child(w, name, parent);
    auto& t = o.add_component<engine::Text>("", 36.0f);
    t.set_rect(engine::UiRect::at(anchor, {}, {1000, 80}));
    t.set_receives_touches(false);
    return t;
}

// Anchor and pivot are both {1, 1}, so the button sits in the top right corner of its parent. It
// starts with its parent's screen, and refresh() alone decides when the interstitial's one shows.
engine::Button& close_button(engine::World& w, const char* name, engine::Object& parent,
                             const std::function<void()>& close) {
    auto& b = child(w, name, parent).add_component<engine::Button>();
    b.set_rect(engine::UiRect::at({1, 1}, {}, kPlainClose, {1, 1}));
    b.add_on_click(close);
    return b;
}

// video_progress stays empty here, so refresh() skips the bar and the countdown text alone tells
// the time left.
AdOverlayWidgets built_in_widgets(engine::World& w, engine::Object& root, const AdOverlayActions& act) {
    AdOverlayWidgets out;
    out.banner = &child(w, "AdBanner", root);
    image(*out.banner, engine::UiRect::at({0.5f, 0}, {}, kPlainBanner, {0.5f, 0}), kPlainScreen);

    out.interstitial = &child(w, "AdInterstitial", root);
    image(*out.interstitial, engine::UiRect::stretch(), kPlainScreen);
    out.interstitial_hint = &text(w, "AdInterstitialHint", *out.interstitial, {0.5f, 0.3f});
    out.interstitial_close = &close_button(w, "AdInterstitialClose", *out.interstitial, act.close_ad);

    out.video = &child(w, "AdVideo", root);
    image(*out.video, engine::UiRect::stretch(), kPlainScreen);
    // The button goes on the video object itself and covers it all; the close button is a child of
    // that object with its own click action.
    out.video_surface = &out.video->add_component<engine::Button>();
    out.video_surface->set_rect(engine::UiRect::stretch());
    out.video_surface->add_on_click(act.click_ad);
    out.video_countdown = &text(w, "AdVideoCountdown", *out.video, {0.5f, 0.4f});
    out.video_close = &close_button(w, "AdVideoClose", *out.video, act.close_ad);
    return out;
}

// The banner at the top of the window: its bottom place mirrored top for bottom.
engine::UiRect at_top(engine::UiRect r) {
    // Works on a copy, so the caller's rect keeps the bottom place. A strip with anchor and pivot
    // y at 0 and an offset of 20 gets 1, 1 and -20: the same gap, measured down from the top edge.
    r.anchor_min.y = 1 - r.anchor_min.y;
    r.anchor_max.y = 1 - r.anchor_max.y;
    r.pivot.y = 1 - r.pivot.y;
    r.anchored_position.y = -r.anchored_position.y;
    return r;
}

// Rounds up, so 2.1 reads "3" and "0" appears only when no time is left. A time already overrun
// counts as 0.
std::string whole_seconds(float s) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s))));
}

}  // namespace

// An overlay already being destroyed is passed over, so a call made while it goes away builds a
// new one.
AdOverlay& AdOverlay::install(engine::World& world, const AdOverlayBuilder& builder) {
    for (AdOverlay* o : world.live<AdOverlay>())
        if (!o->object().destroying()) return *o;
    engine::Object& host = world.create_object("AdsSdk");
    host.keep_across_scene_loads();
    auto& overlay = host.add_component<AdOverlay>();
    // build() sets agent_, which the next line uses, so it has to run first.
    overlay.build(builder);
    overlay.agent_->set_overlay_installed(true);
    return overlay;
}

// The frame check is needed because closing the advert makes advert_showing() false at once, while
// components that update later in that frame still see the same key press.
bool AdOverlay::holds_back_key(engine::World& world) {
    for (AdOverlay* o : world.live<AdOverlay>())
        if (o->agent_->advert_showing() || o->back_taken_in_frame_ == world.time().frame_count()) return true;
    // Without an overlay the agent is only looked up, not created: asking this question must not
    // start the ad service.
    const MediationAgent* a = world.find_service<MediationAgent>();
    return a && a->advert_showing();
}

void AdOverlay::build(const AdOverlayBuilder& builder) {
    engine::World& w = object().world();
    agent_ = &w.service<MediationAgent>();
    // The button actions capture the agent rather than the overlay, so they don't depend on this
    // component.
    MediationAgent* a = agent_;
    root_ = &w.create_object("AdsOverlay");
    root_->keep_across_scene_loads();

    AdOverlayActions actions;
    actions.close_ad = [a] { a->close_ad(); };
    actions.click_ad = [a] { a->click_ad(); };
    const AdOverlayWidgets made = builder ? builder(w, *root_, actions) : built_in_widgets(w, *root_, actions);
    banner_ = made.banner;
    interstitial_ = made.interstitial;
    video_ = made.video;
    interstitial_close_ = made.interstitial_close;
    video_close_ = made.video_close;
    video_surface_ = made.video_surface;
    interstitial_hint_ = made.interstitial_hint;
    video_countdown_ = made.video_countdown;
    video_progress_ = made.video_progress;
    // Taken before the first refresh(), which may move the strip. Each later refresh starts from
    // this rect, so switching between top and bottom never mirrors an already mirrored place.
    if (banner_)
        if (auto* strip = banner_->get_component<engine::UiElement>()) banner_rect_ = strip->rect();

    // Puts the widgets in step with the agent's screen now, instead of leaving them as built until
    // the first update().
    refresh();
}

void AdOverlay::update() {
    MediationAgent& a = *agent_;
    // First, so later components this frame already see the key as taken.
    if (world().input().key_down(engine::Key::Back) && a.back_pressed()) back_taken_in_frame_ = time().frame_count();
    // Time moves first, then the events run, then the widgets are drawn from the result, so a
    // handler that shows or closes an ad is seen in this same frame.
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
        if (auto* strip = banner_->get_component<engine::UiElement>())
            strip->set_rect(s.banner_position == BannerPosition::Top ? at_top(banner_rect_) : banner_rect_);
    }

    const bool interstitial = s.kind == AdScreen::Kind::Interstitial;
    if (interstitial_) interstitial_->set_active(interstitial);
    if (interstitial && interstitial_close_) interstitial_close_->object().set_active(s.closable);
    // For an interstitial, length is the wait before closing: with 3 s and 0.5 s elapsed, 2.5 is
    // left and the line says 3.
    if (interstitial && interstitial_hint_)
        interstitial_hint_->set_text(s.closable ? "" : "You can close this in " + whole_seconds(s.length - s.elapsed));

    const bool video = s.kind == AdScreen::Kind::RewardedVideo;
    if (video_) video_->set_active(video);
    if (video && video_countdown_)
        video_countdown_->set_text(s.completed ? std::string(kRewardPaidLine)
                                               : "Reward in " + whole_seconds(s.length - s.elapsed) +
                                                     " s (closing now gives no reward)");
    // At 4.5 s of 15 the bar is 0.3 full. A length of 0 gives a full bar instead of a division by
    // zero.
    if (video && video_progress_) video_progress_->set_fill_amount(s.length > 0 ? s.elapsed / s.length : 1.0f);
}

void AdOverlay::keep_in_front() {
    if (!root_) return;
    // Roots are drawn in creation order; a scene loaded later would cover the overlay. Only
    // roots with interface showing count, found through the live interface list.
    engine::World& w = object().world();
    bool covered = false;
    for (engine::UiElement* e : w.live<engine::UiElement>()) {
        // Drawing order is settled between roots, so each element is judged by the topmost object
        // above it.
        const engine::Object* r = &e->object();
        while (r->parent()) r = r->parent();
        // A larger serial means created later. With the overlay at 5, a scene root at 9 covers it;
        // the replacement root, made after both, gets a higher number and the next frame finds
        // nothing in front.
        if (r != root_.get() && !r->destroying() && r->serial() > root_->serial()) {
            covered = true;
            break;
        }
    }
    if (!covered) return;
    engine::Object& fresh = w.create_object("AdsOverlay");
    fresh.keep_across_scene_loads();
    // A separate list, because set_parent() takes each child away from the old root while the loop
    // runs.
    std::vector<engine::Object*> kids = root_->children();
    for (engine::Object* k : kids) k->set_parent(&fresh);
    // Only after the children have moved, so the widgets outlive the old root and the references
    // held to them stay good.
    w.destroy(*root_);
    root_ = fresh;
}

void AdOverlay::on_destroy() {
    // agent_ is still null if build() never ran.
    if (agent_) agent_->set_overlay_installed(false);
}

}  // namespace ads_sdk
