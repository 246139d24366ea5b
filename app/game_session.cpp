// One run of the game: its data folder, saved game, world and scenes.
#include "app/game_session.hpp"

#include <cstdlib>
#include <iostream>
#include <random>

#include "content/library/data_watch.hpp"
#include "content/scenes/register_scenes.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/ads_sdk/mediation_agent.hpp"
#include "platform/engine/clock/wall_clock.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/net/network.hpp"
#include "platform/engine/scene/scene_manager.hpp"

namespace app {

// Builds one run of the game, takes it down and reports on it. The data folder is settled first,
// because the log and the preference store are opened inside it. The world is then made on that
// store, its device services are set up, and the scenes are registered. The optional file watch
// comes last, since its reloads act on the world, and the destructor goes the other way round.
// After the run the store is asked whether anything is still waiting to be written.
std::filesystem::path resolve_data_dir(const Options& options) {
    if (!options.data_dir.empty()) return options.data_dir;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("DRIFT_GARAGE_DATA_DIR"); env && *env) return env;
    return engine::PreferenceStore::default_data_dir(engine::app_info::kProductName);
}

namespace {

// The desktop versions of the world's device services: the simulated ad network, the network and
// the wall clock; environment first, then the flags.
void configure_device(engine::World& world, const Options& options, std::uint64_t seed) {
    ads_sdk::AdSettings ads;
    std::string problem = ads.apply_environment();
    // The flags are applied after the environment, so they win where both give a value. The
    // offline flag can only switch offline on, not undo it.
    if (options.ad_fill) ads.set_fill(*options.ad_fill);
    if (options.ad_load_seconds) ads.load_seconds = static_cast<float>(*options.ad_load_seconds);
    if (options.offline) ads.offline = true;
    // The device's own answer, unless the player said offline.
    auto& network = world.service<engine::Network>();
    if (ads.offline)
        network.force_offline();
    else
        network.use_device();
    world.service<ads_sdk::MediationAgent>().configure(ads, seed);
    auto& wall_clock = world.service<engine::WallClock>();
    if (std::string p = wall_clock.configure_from_environment(); !p.empty()) problem = p;
    if (options.wall_clock) wall_clock.freeze_at_unix_seconds(*options.wall_clock);
    if (options.clock_offset) wall_clock.set_offset_seconds(*options.clock_offset);
    if (!problem.empty()) std::cerr << "drift_garage: the wall clock is not moved: " << problem << "\n";
}

}  // namespace

GameSession::GameSession(const Options& options) : data_dir_(resolve_data_dir(options)) {
    engine::Log& log = engine::debug_log();
    log.set_terminal(options.log_to_terminal);
    log.open_file(data_dir_ / "game.log");
    prefs_ = std::make_unique<engine::PreferenceStore>(data_dir_ / "preferences.db");
    // The car's per-frame values would otherwise make every frame a transaction.
    for (game::keys::Key key : game::keys::kCoalescedKeys) prefs_->set_coalesced(key);
    // Written before the world is built, so nothing in the world can read the old level first.
    if (options.level) prefs_->set_int(game::keys::LVL_NO, *options.level);
    std::unique_ptr<engine::Clock> clock;
    // A headless run takes fixed steps, so its game time does not depend on how fast the machine
    // is.
    if (options.headless)
        clock = std::make_unique<engine::FixedClock>(options.frame_time);
    else
        clock = std::make_unique<engine::RealClock>();
    // The same seed goes to the world and to the ad agent, so giving one flag fixes both.
    std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    world_ = std::make_unique<engine::World>(*prefs_, std::move(clock), seed);
    configure_device(*world_, options, seed);
    content::register_scenes(*world_);
    world_->scenes().set_wait_for_preparation(options.headless);
    if (options.watch) {
        watch_ = std::make_unique<engine::FileWatch>();
        content::watch_game_data(*watch_, *world_);
        log.line("Watching " + std::to_string(watch_->size()) + " data files for changes");
    }
}

GameSession::~GameSession() {
    // The reloads act on the world.
    if (watch_) content::stop_watching_courses();
    watch_.reset();
    // The world was built on *prefs_, so it has to go before the store does.
    world_.reset();
    prefs_.reset();
}

void GameSession::print_report(long frames) const {
    std::cout << "Ended in scene \"" << world_->scenes().active_scene() << "\" after " << frames << " frames ("
              << world_->time().time() << " s of game time)\n";
    if (!world_->last_error().empty()) std::cout << "Last error: " << world_->last_error() << "\n";
}

// A waiting value without a recorded problem still gets a general reason, so an empty result means
// that nothing is pending.
std::string GameSession::unsaved_progress() const {
    if (!prefs_->has_pending()) return {};
    return prefs_->problem().empty() ? "the save file could not be written" : prefs_->problem();
}

}  // namespace app
