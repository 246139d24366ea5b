#pragma once
// The ad mediation service as the desktop build provides it: one agent per world (a world
// service) with the operations and events the game uses, in front of a simulated ad network. A load is answered
// after a delay; it is filled always, never or at a ratio (seeded), and never while the device
// is offline. What is shown (a bottom banner, a full-screen interstitial that can be closed
// after a few seconds, a rewarded video with a countdown) is drawn by the AdOverlay, which also
// moves the simulation on and delivers the events on the main thread, once each.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/ad_event.hpp"
#include "platform/ads_sdk/ad_settings.hpp"
#include "platform/ads_sdk/ad_types.hpp"

namespace engine {
class World;
class Network;
}  // namespace engine

namespace ads_sdk {

// What is on screen now.
struct AdScreen {
    enum class Kind { None, Interstitial, RewardedVideo };
    Kind kind = Kind::None;
    bool demand_only = false;
    std::string instance_id;  // demand-only ads
    float elapsed = 0;
    float length = 0;  // a video's length; an interstitial's wait before it can be closed
    bool closable = false;
    bool completed = false;  // a video that has played to its end
    bool banner_visible = false;
    BannerPosition banner_position = BannerPosition::Bottom;
};

// Counts for the integration report and tests.
struct AdStats {
    int validations = 0;
    int initialisations = 0;
    int interstitial_load_requests = 0;
    int interstitial_loads_filled = 0;
    int banner_load_requests = 0;
    int interstitials_shown = 0;
    int rewarded_videos_shown = 0;
    int rewarded_videos_completed = 0;
    int events_delivered = 0;
};

class MediationAgent {
public:
    // Loads are answered only while the world's network is reachable.
    explicit MediationAgent(engine::World& world);
    MediationAgent(const MediationAgent&) = delete;
    MediationAgent& operator=(const MediationAgent&) = delete;

    // Starts afresh with these settings: nothing loaded, initialised or subscribed. Offline
    // settings put the world's network offline.
    void configure(const AdSettings& settings, std::uint64_t seed);
    const AdSettings& settings() const { return settings_; }

    // 1. Writes the service's own integration report to the log.
    void validate_integration();
    // 2. All ad kinds. The key is never logged in full.
    void init(std::string_view app_key);
    bool initialised() const { return initialised_; }

    // 3. Events; handlers run on the main thread when the overlay delivers them.
    AdEvent<Placement> rewarded_video_rewarded;
    AdEvent<AdError> rewarded_video_show_failed;
    AdEvent<Placement> rewarded_video_clicked;
    AdEvent<std::string> demand_only_rewarded_video_rewarded;  // the instance id

    // 4.
    void load_interstitial();
    bool is_interstitial_ready() const { return interstitial_ready_; }
    void show_interstitial();
    // 5. Rewarded videos load by themselves after init and after each one shown.
    bool is_rewarded_video_available() const { return rewarded_ready_; }
    void show_rewarded_video();
    // 6.
    void load_banner(const BannerSize& size, BannerPosition position);
    void display_banner();
    void hide_banner();
    bool banner_loaded() const { return banner_loaded_; }
    bool banner_displayed() const { return banner_displayed_; }
    // 7. Demand-only ads by instance id.
    void load_demand_only_interstitial(std::string_view instance_id);
    bool is_demand_only_interstitial_ready(std::string_view instance_id) const;
    void show_demand_only_interstitial(std::string_view instance_id);
    void load_demand_only_rewarded_video(std::string_view instance_id);
    bool is_demand_only_rewarded_video_available(std::string_view instance_id) const;
    void show_demand_only_rewarded_video(std::string_view instance_id);
    // 8. While paused the network and the shown ad stand still.
    void on_application_pause(bool paused);
    bool paused() const { return paused_; }

    // The simulation, moved on by real seconds (main thread).
    void advance(float seconds);
    // Runs the events raised so far, each once, on the calling thread. Returns how many ran.
    std::size_t dispatch_events();
    std::size_t pending_events() const;
    // Any thread: queues a delivery for the next dispatch.
    void post(std::function<void()> delivery);

    const AdScreen& screen() const { return screen_; }
    // An interstitial or a video covers the game (the banner does not).
    bool advert_showing() const { return screen_.kind != AdScreen::Kind::None; }
    // The player's close button and a tap on the ad.
    void close_ad();
    void click_ad();
    // The phone's back key: closes an advert that can be closed (a video closed before its end
    // pays nothing, as with the close button). Returns whether an advert was up, in which case
    // the key was meant for it and nothing else should act on it.
    bool back_pressed();

    const AdStats& stats() const { return stats_; }
    void set_overlay_installed(bool on) { overlay_installed_ = on; }

    // The key as the log shows it: its first two characters, the rest starred.
    static std::string masked_key(std::string_view key);
    // The placement every rewarded video of the simulated network carries.
    static Placement default_placement();

private:
    enum class Slot { Interstitial, RewardedVideo, Banner, DemandOnlyInterstitial, DemandOnlyRewardedVideo };
    struct Load {
        Slot slot;
        std::string instance_id;
        float remaining;
    };
    void request(Slot slot, std::string_view instance_id = {});
    void complete(const Load& load);
    bool filled();
    void start_showing(AdScreen::Kind kind, bool demand_only, std::string_view instance_id);
    void finish_showing();
    void log(const std::string& line) const;

    engine::Network& network_;
    AdSettings settings_;
    std::mt19937_64 random_;
    bool initialised_ = false;
    bool paused_ = false;
    bool overlay_installed_ = false;
    std::vector<Load> loads_;
    bool interstitial_ready_ = false;
    bool rewarded_ready_ = false;
    float rewarded_retry_in_ = -1;
    bool banner_loaded_ = false;
    bool banner_displayed_ = false;
    std::map<std::string, bool, std::less<>> demand_only_interstitials_;
    std::map<std::string, bool, std::less<>> demand_only_videos_;
    AdScreen screen_;
    AdStats stats_;

    mutable std::mutex events_mutex_;
    std::deque<std::function<void()>> events_;
};

}  // namespace ads_sdk
