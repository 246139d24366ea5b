// The simulated ad network behind the agent.
#include "platform/ads_sdk/mediation_agent.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <sstream>

#include "platform/engine/core/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/network.hpp"

namespace ads_sdk {

namespace {
// The index is the numeric value of a Slot, so the names must stay in the order of that enum, and
// a new slot needs its name at the same place.
const char* slot_name(int slot) {
    static const char* names[] = {"interstitial", "rewarded video", "banner", "demand-only interstitial",
                                  "demand-only rewarded video"};
    return names[slot];
}

// The cast matters because isdigit is undefined for negative char values.
bool looks_like_key(std::string_view key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}
}  // namespace

MediationAgent::MediationAgent(engine::World& world) : network_(world.service<engine::Network>()), random_(0) {}

// Everything but overlay_installed_ goes back to its starting state. The same settings and seed
// therefore give the same run of filled and unfilled loads for the same requests.
void MediationAgent::configure(const AdSettings& settings, std::uint64_t seed) {
    settings_ = settings;
    random_.seed(seed);
    initialised_ = false;
    paused_ = false;
    loads_.clear();
    interstitial_ready_ = rewarded_ready_ = false;
    rewarded_retry_in_ = -1;
    banner_loaded_ = banner_displayed_ = false;
    demand_only_interstitials_.clear();
    demand_only_videos_.clear();
    screen_ = {};
    stats_ = {};
    rewarded_video_rewarded.clear();
    rewarded_video_show_failed.clear();
    rewarded_video_clicked.clear();
    demand_only_rewarded_video_rewarded.clear();
    {
        std::lock_guard lock(events_mutex_);
        // Deliveries still queued from before are dropped, so they can't reach handlers that
        // subscribe after this call.
        events_.clear();
    }
    // This works one way only: settings that are not offline leave the network as it is.
    if (settings_.offline) network_.force_offline();
}

void MediationAgent::log(const std::string& line) const {
    engine::debug_log().line("Ads: " + line);
}

std::string MediationAgent::masked_key(std::string_view key) {
    // At most half of the key is shown: 8 characters give 2 and six stars, 3 give 1 and two stars,
    // and a single character is just a star.
    std::string out(key.substr(0, std::min<std::size_t>(2, key.size() / 2)));
    out.append(key.size() - out.size(), '*');
    return out;
}

Placement MediationAgent::default_placement() {
    return {"DefaultRewardedVideo", "Virtual Item", 1};
}

void MediationAgent::validate_integration() {
    ++stats_.validations;
    log("--- integration check ---");
    log(std::string("agent: present; event delivery on screen: ") + (overlay_installed_ ? "yes" : "NO"));
    log(std::string("network: ") + (network_.reachable() ? "reachable" : "offline"));
    std::ostringstream line;
    line << "simulated fill: " << settings_.describe_fill() << ", load time " << settings_.load_seconds << " s";
    log(line.str());
    log("--- integration check finished ---");
}

// Repeated calls are counted but change nothing, and a malformed key only brings a warning. Loads
// asked for before this call wait in the queue, since advance counts nothing down until
// initialised_ is set.
void MediationAgent::init(std::string_view app_key) {
    ++stats_.initialisations;
    if (initialised_) {
        log("already initialised; init ignored");
        return;
    }
    if (!looks_like_key(app_key)) log("warning: the application key is not 8 lowercase hexadecimal characters");
    initialised_ = true;
    log("initialised for all ad kinds with application key " + masked_key(app_key));
    request(Slot::RewardedVideo);
}

void MediationAgent::request(Slot slot, std::string_view instance_id) {
    // One load per slot and instance id may be under way. A second request is dropped rather than
    // queued, and it does not restart the first one's wait.
    const bool in_flight = std::any_of(loads_.begin(), loads_.end(),
                                       [&](const Load& l) { return l.slot == slot && l.instance_id == instance_id; });
    if (in_flight) return;
    loads_.push_back({slot, std::string(instance_id), settings_.load_seconds});
}

bool MediationAgent::filled() {
    switch (settings_.fill) {
        case FillMode::Always:
            return true;
        case FillMode::Never:
            return false;
        case FillMode::Ratio:
            break;
    }
    // The draw lies in [0, 1), so a ratio of 0 never fills and a ratio of 1 always does. The fixed
    // modes return before drawing and leave the random sequence untouched.
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fill_ratio;
}

void MediationAgent::complete(const Load& load) {
    // The network is checked when the answer is due, not when the load was asked for, so a
    // connection lost in between fails the load. Offline loads draw no random number.
    const bool ok = network_.reachable() && filled();
    switch (load.slot) {
        case Slot::Interstitial:
            interstitial_ready_ = ok;
            if (ok) ++stats_.interstitial_loads_filled;
            break;
        case Slot::RewardedVideo:
            rewarded_ready_ = ok;
            // Only the rewarded video is asked for again by itself; the other kinds wait for the
            // game's next load call.
            if (!ok) rewarded_retry_in_ = settings_.retry_seconds;
            break;
        case Slot::Banner:
            // A failed load keeps a banner that was loaded before.
            if (ok) banner_loaded_ = true;
            break;
        case Slot::DemandOnlyInterstitial:
            // Unlike the banner, a failed reload of an instance that was ready makes it
            // unavailable.
            demand_only_interstitials_[load.instance_id] = ok;
            break;
        case Slot::DemandOnlyRewardedVideo:
            demand_only_videos_[load.instance_id] = ok;
            break;
    }
    log(std::string(slot_name(static_cast<int>(load.slot))) + (ok ? " loaded" : " not filled") +
        (network_.reachable() ? "" : " (offline)"));
}

void MediationAgent::load_interstitial() {
    ++stats_.interstitial_load_requests;
    if (interstitial_ready_) return;
    request(Slot::Interstitial);
}

// Callers must have checked that no advert is up and that this one is ready, and must have used up
// its ready flag.
void MediationAgent::start_showing(AdScreen::Kind kind, bool demand_only, std::string_view instance_id) {
    const bool banner = screen_.banner_visible;
    const BannerPosition where = screen_.banner_position;
    // Resetting the whole record keeps the last advert's elapsed time and completed flag from
    // leaking into this one. The banner is independent of adverts, so its two fields are carried
    // across.
    screen_ = {};
    screen_.kind = kind;
    screen_.demand_only = demand_only;
    screen_.instance_id = std::string(instance_id);
    screen_.banner_visible = banner;
    screen_.banner_position = where;
    if (kind == AdScreen::Kind::Interstitial) {
        ++stats_.interstitials_shown;
        screen_.length = settings_.interstitial_close_after;
        // With a wait of 0 the close button works at once; with 3 seconds advance enables it when
        // elapsed reaches 3.
        screen_.closable = screen_.length <= 0;
    } else {
        ++stats_.rewarded_videos_shown;
        screen_.length = settings_.video_seconds;
        // A video may be closed at any time; before its end that forfeits the reward.
        screen_.closable = true;
    }
}

void MediationAgent::show_interstitial() {
    if (screen_.kind != AdScreen::Kind::None || !interstitial_ready_) {
        log("no interstitial ready to show");
        return;
    }
    // A loaded advert is good for one showing. Nothing here or on closing asks for the next
    // interstitial, so the game has to call load_interstitial again.
    interstitial_ready_ = false;
    start_showing(AdScreen::Kind::Interstitial, false, {});
}

// Failures are posted, not raised here, so handlers run in a later dispatch_events and never
// inside this call. An advert already on screen is reported first, even when no video is loaded
// either.
void MediationAgent::show_rewarded_video() {
    if (screen_.kind != AdScreen::Kind::None) {
        post([this] { rewarded_video_show_failed.raise({kErrorAdAlreadyShowing, "An ad is already showing"}); });
        return;
    }
    if (!rewarded_ready_) {
        post([this] { rewarded_video_show_failed.raise({kErrorNoAdsToShow, "No ads to show"}); });
        return;
    }
    rewarded_ready_ = false;
    start_showing(AdScreen::Kind::RewardedVideo, false, {});
}

void MediationAgent::load_banner(const BannerSize& size, BannerPosition position) {
    ++stats_.banner_load_requests;
    // The position applies immediately, also to a banner already on screen. The size goes no
    // further than the log line.
    screen_.banner_position = position;
    log("banner " + size.description + " (" + std::to_string(size.width) + "x" + std::to_string(size.height) +
        ") requested at the " + (position == BannerPosition::Bottom ? "bottom" : "top"));
    request(Slot::Banner);
}

// This only records the wish: advance makes the banner visible once it is loaded as well, so
// display and load may come in either order.
void MediationAgent::display_banner() {
    banner_displayed_ = true;
}
void MediationAgent::hide_banner() {
    banner_displayed_ = false;
}

void MediationAgent::load_demand_only_interstitial(std::string_view id) {
    request(Slot::DemandOnlyInterstitial, id);
}

bool MediationAgent::is_demand_only_interstitial_ready(std::string_view id) const {
    auto it = demand_only_interstitials_.find(id);
    return it != demand_only_interstitials_.end() && it->second;
}

void MediationAgent::show_demand_only_interstitial(std::string_view id) {
    if (screen_.kind != AdScreen::Kind::None || !is_demand_only_interstitial_ready(id)) return;
    // The id is copied into a string because only the map's find accepts a string_view key.
    // Clearing the flag means the instance must be loaded again before its next showing.
    demand_only_interstitials_[std::string(id)] = false;
    start_showing(AdScreen::Kind::Interstitial, true, id);
}

void MediationAgent::load_demand_only_rewarded_video(std::string_view id) {
    request(Slot::DemandOnlyRewardedVideo, id);
}

bool MediationAgent::is_demand_only_rewarded_video_available(std::string_view id) const {
    auto it = demand_only_videos_.find(id);
    return it != demand_only_videos_.end() && it->second;
}

void MediationAgent::show_demand_only_rewarded_video(std::string_view id) {
    if (screen_.kind != AdScreen::Kind::None || !is_demand_only_rewarded_video_available(id)) return;
    demand_only_videos_[std::string(id)] = false;
    start_showing(AdScreen::Kind::RewardedVideo, true, id);
}

void MediationAgent::on_application_pause(bool paused) {
    paused_ = paused;
}

void MediationAgent::advance(float seconds) {
    // Done before the early return so that showing or hiding the banner takes effect even while
    // paused or before init. It is repeated at the end because a banner load may finish during
    // this step.
    screen_.banner_visible = banner_displayed_ && banner_loaded_;
    if (paused_ || !initialised_ || seconds <= 0) return;
    // Answers arrive in the order they were asked for.
    std::vector<Load> done;
    for (Load& l : loads_) l.remaining -= seconds;
    // Unfinished loads stay in front and both groups keep their order. Finished ones leave loads_
    // before they are completed, or the retry below could be dropped as already in flight.
    auto split = std::stable_partition(loads_.begin(), loads_.end(), [](const Load& l) { return l.remaining > 0; });
    done.assign(split, loads_.end());
    loads_.erase(split, loads_.end());
    for (const Load& l : done) complete(l);
    // A wait set by complete just above already loses this step's time: 15 seconds and a step of
    // 0.5 leave 14.5. Values of 0 or less mean that no retry is pending.
    if (rewarded_retry_in_ > 0) {
        rewarded_retry_in_ -= seconds;
        if (rewarded_retry_in_ <= 0) {
            rewarded_retry_in_ = -1;
            request(Slot::RewardedVideo);
        }
    }
    if (screen_.kind != AdScreen::Kind::None) {
        screen_.elapsed += seconds;
        if (screen_.kind == AdScreen::Kind::Interstitial) {
            if (screen_.elapsed >= screen_.length) screen_.closable = true;
        } else if (!screen_.completed && screen_.elapsed >= screen_.length) {
            // This flag makes the reward a single event, although the video stays on screen and
            // elapsed keeps growing until the player closes it.
            screen_.completed = true;
            ++stats_.rewarded_videos_completed;
            // The id is captured by value because closing the advert clears screen_, possibly
            // before the event is delivered.
            if (screen_.demand_only)
                post([this, id = screen_.instance_id] { demand_only_rewarded_video_rewarded.raise(id); });
            else
                post([this] { rewarded_video_rewarded.raise(default_placement()); });
        }
    }
    screen_.banner_visible = banner_displayed_ && banner_loaded_;
}

void MediationAgent::finish_showing() {
    // Read before screen_ is reset. Only an ordinary rewarded video is followed by an automatic
    // load; demand-only ones are loaded by the game.
    const bool was_video = screen_.kind == AdScreen::Kind::RewardedVideo && !screen_.demand_only;
    const bool banner = screen_.banner_visible;
    const BannerPosition where = screen_.banner_position;
    screen_ = {};
    screen_.banner_visible = banner;
    screen_.banner_position = where;
    if (was_video) request(Slot::RewardedVideo);
}

// An interstitial still in its wait stays up. A completed video's reward was queued when it ended,
// so closing neither grants nor cancels it.
void MediationAgent::close_ad() {
    if (screen_.kind == AdScreen::Kind::None || !screen_.closable) return;
    if (screen_.kind == AdScreen::Kind::RewardedVideo && !screen_.completed)
        log("rewarded video closed before its end");
    finish_showing();
}

bool MediationAgent::back_pressed() {
    // Asked before closing, because close_ad clears the state that tells whether an advert was up.
    if (!advert_showing()) return false;
    close_ad();
    return true;
}

void MediationAgent::click_ad() {
    if (screen_.kind == AdScreen::Kind::RewardedVideo && !screen_.demand_only)
        post([this] { rewarded_video_clicked.raise(default_placement()); });
    else if (screen_.kind != AdScreen::Kind::None)
        log("ad clicked");
}

// The lock covers only the event queue. The agent's other state has no lock and belongs to the
// main thread.
void MediationAgent::post(std::function<void()> delivery) {
    std::lock_guard lock(events_mutex_);
    events_.push_back(std::move(delivery));
}

std::size_t MediationAgent::pending_events() const {
    std::lock_guard lock(events_mutex_);
    return events_.size();
}

std::size_t MediationAgent::dispatch_events() {
    std::deque<std::function<void()>> now;
    {
        std::lock_guard lock(events_mutex_);
        // Taking the whole queue at once lets handlers run without the lock, so they can post in
        // turn. What they post waits for the next dispatch, which also keeps this loop finite.
        now.swap(events_);
    }
    for (auto& e : now) {
        ++stats_.events_delivered;
        // One failing handler must not lose the events behind it.
        try {
            e();
        } catch (const std::exception& ex) {
            log(std::string("event handler failed: ") + ex.what());
        }
    }
    // Events whose handler threw are counted too.
    return now.size();
}

}  // namespace ads_sdk
