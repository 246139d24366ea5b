// The game's entry point in the browser: the same session, world and drivers as the desktop window, stepped
// once per animation frame by emscripten_set_main_loop instead of a loop of its own, so the page never blocks.
// The saved game lives in /save, a folder the page keeps in IndexedDB (web/runtime/pre.js): it is written
// there after every frame whose store committed, and when the page is hidden or closed.

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "app/frame_loop.hpp"
#include "app/game_session.hpp"
#include "app/picture_quality.hpp"
#include "app/save_notice.hpp"
#include "app/startup_clock.hpp"
#include "content/autopilot/autopilot_install.hpp"
#include "game/level/MobileButtons.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/android/android_runtime.hpp"
#include "platform/drivers/gl/gl_renderer.hpp"
#include "platform/drivers/openal/openal_audio_driver.hpp"
#include "platform/drivers/sdl/sdl_event_pump.hpp"
#include "platform/drivers/sdl/sdl_window.hpp"
#include "platform/drivers/sdl/text_rasterizer.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/net/network.hpp"
#include "platform/engine/net/url_opener.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/render_quality.hpp"
#include "platform/engine/render/render_settings.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The saved game's folder in the page's file system, kept in IndexedDB.
constexpr const char* kSaveFolder = "/save";

// Everything one page of the game owns; it lives as long as the page.
struct WebGame {
    Options options;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<drivers::sdl::SdlWindow> window;
    std::unique_ptr<drivers::sdl::TextRasterizer> text;
    std::unique_ptr<drivers::gl::GlRenderer> renderer;
    std::unique_ptr<drivers::openal::OpenAlAudioDriver> sound;
    std::unique_ptr<drivers::sdl::SdlEventPump> events;
    // The desktop's frame loop, stepped once per animation frame through the page's front end.
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<FrameLoop> loop;
    std::optional<PictureQuality> quality;
    int shown_quality = 0;  // the quality's changes of level the page has been told of
    long frames = 0;
    // The last frame's world step, drawing included (the browser's GPU work runs after it).
    double step_ms = 0;
    std::uint64_t stored_commits = 0;
    Clock::time_point last = Clock::now();
    // What the page shows a test or the player of the game's state, sent when it changes.
    std::string shown_scene;
    int shown_coins = -1, shown_level = -1;
    std::size_t shown_pads = 0;
    // The autopilot, when the address asked for it, and how its level went last.
    game::AutopilotDriver* autopilot = nullptr;
    std::string shown_outcome;
    // The browser would not give the device's orientation (the player refused when asked): tilt steering
    // falls back to the arrows whenever it is chosen.
    bool tilt_refused = false;
    // The player's car in the level being played, found once per level.
    engine::Ref<vehicle::VehicleController> car;
};

WebGame* g_game = nullptr;

// Draws at the quality's settings and tells the page of a new level.
void apply_quality(WebGame& g) {
    g.renderer->set_quality(g.quality->render_quality());
    if (g.quality->levels_set() == g.shown_quality) return;
    g.shown_quality = g.quality->levels_set();
    EM_ASM({ Module["qualityChosen"](UTF8ToString($0)); }, g.quality->quality_line().c_str());
}

void open_sound(WebGame& g) {
    std::string why;
    auto device = drivers::openal::OpenAlAudioDriver::open(why);
    if (!device) {
        engine::debug_log().line("No sound device (" + why + "); the game plays silently");
        return;
    }
    g.sound = std::move(device);
    // The audio system owns its driver; it gets one that forwards to the page's.
    struct Forward final : engine::AudioDriver {
        explicit Forward(engine::AudioDriver& d) : d_(d) {}
        void update(const std::vector<engine::AudioSource*>& s, float v) override { d_.update(s, v); }
        void forget(const engine::AudioSource& s) override { d_.forget(s); }
        engine::AudioDriver& d_;
    };
    g.session->world().audio().set_driver(std::make_unique<Forward>(*g.sound));
}

// Store pages and "more games" open in a new tab of the browser.
class WebUrlOpener final : public engine::UrlOpener {
public:
    bool open(const std::string& url) override {
        // Any thread may ask; the page's window lives on the main one.
        MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        return true;
    }
};

// Sharing in the browser: the page's share sheet (the Web Share API) where the browser has one, otherwise
// the text goes to the clipboard, as on the desktop. The share intent hands its text here
// (platform/android's clipboard); the answer says only that the page took it, both being asynchronous.
bool share_in_page(const std::string& text) {
    return MAIN_THREAD_EM_ASM_INT({ return Module["shareText"](UTF8ToString($0)) ? 1 : 0; }, text.c_str()) != 0;
}

// Tilt steering is turned to the arrows, in the level's touch panel and in the stored choice, when the page
// may not read the device's orientation.
void keep_tilt_off(WebGame& g) {
    engine::World& world = g.session->world();
    auto& settings = world.service<vehicle::VehicleSettings>();
    constexpr int kTiltMode = 2;
    if (!settings.use_tilt && world.prefs().get_int(game::keys::CONTROL_NO) != kTiltMode) return;
    for (game::MobileButtons* panel : world.find_all_components<game::MobileButtons>()) panel->ChangeController(0);
    settings.use_tilt = false;
    if (world.prefs().get_int(game::keys::CONTROL_NO) == kTiltMode) world.prefs().set_int(game::keys::CONTROL_NO, 1);
    engine::debug_log().line("Tilt steering needs the device's orientation, which the browser refused: arrows instead");
}

// A page cannot list the device's network interfaces, which is how the desktop tells whether it is online:
// the browser's own answer (navigator.onLine, which follows the device going on and off line) stands in,
// unless the address said offline.
void follow_the_network(WebGame& g) {
    if (g.options.offline) return;
    const bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
    using engine::NetworkReachability;
    g.session->world().service<engine::Network>().force(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                                : NetworkReachability::NotReachable);
}

// Writes the saved game's folder to IndexedDB when the store committed since the last write.
void persist_if_committed(WebGame& g) {
    const std::uint64_t commits = g.session->prefs().commits();
    if (commits == g.stored_commits) return;
    g.stored_commits = commits;
    EM_ASM({ Module["persistSave"](); });
}

// Tells the page what it shows a test: the frames run, and the scene, the coins and the level when one changes.
void publish_state(WebGame& g) {
    engine::World& world = g.session->world();
    const std::string& scene = world.scenes().active_scene();
    const int coins = world.prefs().get_int(game::keys::CURRENT_GOLD);
    const int level = world.prefs().get_int(game::keys::LVL_NO);
    if (g.autopilot && g.autopilot->outcome() != g.shown_outcome) {
        g.shown_outcome = g.autopilot->outcome();
        const std::string report = g.autopilot->report();
        EM_ASM({ Module["autopilotState"](UTF8ToString($0), UTF8ToString($1)); }, g.shown_outcome.c_str(),
               report.c_str());
    }
    // In a level: the player's car, as the page shows it to a test (its steering, pedals, speed and heading, and the
    // game's clock, so a test drives for seconds of game time whatever the browser's frame rate). The
    // steering is what the car takes from every device (touch, keys, a pad), not only its own touch input.
    if (scene != "PlayArea_Final") g.car = nullptr;
    if (scene == "PlayArea_Final" && (!g.car || !g.car->can_control))
        for (vehicle::VehicleController* c : world.find_all_components<vehicle::VehicleController>())
            if (c->can_control) g.car = c;
    if (vehicle::VehicleController* car = g.car) {
        const engine::Vec3 ahead = car->object().transform().forward();
        const engine::Vec3 at = car->object().transform().position();
        EM_ASM({ Module["carState"]($0, $1, $2, $3, $4, $5, $6, $7, $8, $9); }, car->applied().steer,
               car->steer_angle(), car->speed(), std::atan2(ahead.x, ahead.z) * 57.29578f, at.x, at.z,
               world.prefs().get_int(game::keys::CONTROL_NO), world.time().time(), car->applied().throttle,
               car->applied().brake);
    }
    // The game controllers open (the browser's Gamepad API, through SDL).
    if (g.events->open_pads() != g.shown_pads) {
        g.shown_pads = g.events->open_pads();
        EM_ASM({ Module["padsOpen"]($0); }, static_cast<int>(g.shown_pads));
    }
    if (scene == g.shown_scene && coins == g.shown_coins && level == g.shown_level) {
        EM_ASM({ Module["gameFrames"]($0, $1); }, static_cast<double>(g.frames), g.step_ms);
        return;
    }
    g.shown_scene = scene;
    g.shown_coins = coins;
    g.shown_level = level;
    EM_ASM({ Module["gameState"](UTF8ToString($0), $1, $2, $3); }, scene.c_str(), coins, level,
           static_cast<double>(g.frames));
}

// Once the loop has ended (it told every component the game quits and stored the saved game).
void end_game(WebGame& g) {
    emscripten_cancel_main_loop();
    engine::World& world = g.session->world();
    persist_if_committed(g);
    world.audio().set_driver(nullptr);
    g.sound.reset();
    EM_ASM({ Module["gameEnded"](); });
}

// The page's side of each frame of the desktop's loop: SDL's events in (the page's touches, keys, pads and
// tilt), the picture out, the quality following the frame times, and the saved game and the game's state
// handed to the page.
class PageFrontEnd final : public FrontEnd {
public:
    explicit PageFrontEnd(WebGame& g) : g_(g) {}

    DeviceEvents poll(engine::World& world) override {
        const auto frame_start = Clock::now();
        real_dt_ = std::chrono::duration<float>(frame_start - g_.last).count();
        g_.last = frame_start;
        const drivers::sdl::PumpResult ev =
            g_.events->pump(world.input(), g_.window->window_size(), g_.window->drawable_size(), real_dt_);
        if (ev.toggle_fullscreen) g_.window->toggle_fullscreen();
        return {ev.quit, ev.pause, ev.resume};
    }

    engine::Vec2 screen_size() const override { return g_.window->drawable_size(); }

    void before_step(engine::World&) override {
        if (g_.tilt_refused) keep_tilt_off(g_);
        follow_the_network(g_);
        g_.renderer->set_target_size(g_.window->drawable_size());
    }

    void after_step(engine::World& world, const FrameDone& done) override {
        g_.step_ms = done.step_ms;
        g_.frames = done.frame;
        g_.window->swap();
        if (done.frame == 1) {
            mark_startup("first frame shown");
            EM_ASM({ Module["firstFrame"](); });
        }
        // The browser draws what the frame asked for after it returns, in its own process, so the time this
        // function takes says nothing of the drawing: the time from one animation frame to the next does (the
        // browser starts the next one only once it has drawn this one).
        const ShownFrame shown{real_dt_ * 1000.0, g_.renderer->stats().scene, world.render_settings().full_resolution,
                               static_cast<int>(g_.window->drawable_size().y)};
        if (g_.quality->after_frame(shown)) apply_quality(g_);
        persist_if_committed(g_);
        publish_state(g_);
    }

    // The page never waits: a paused game (the tab hidden) only keeps its saved game written.
    void idle() override { persist_if_committed(g_); }

private:
    WebGame& g_;
    float real_dt_ = 0;
};

// One animation frame.
void frame() {
    WebGame& g = *g_game;
    if (!g.loop->step()) end_game(g);
}

int start(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const double now_unix = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    ParseResult parsed = parse_options(args, now_unix);
    if (!parsed.error.empty()) {
        std::cerr << "drift_garage: " << parsed.error << "\n";
        EM_ASM({ Module["gameFailed"](UTF8ToString($0)); }, parsed.error.c_str());
        return 2;
    }
    auto* g = new WebGame();
    g_game = g;
    g->options = parsed.options;
    if (g->options.data_dir.empty()) g->options.data_dir = kSaveFolder;
    engine::Texture::set_painted_on_demand(false);
    g->session = std::make_unique<GameSession>(g->options);
    engine::World& world = g->session->world();
    world.service<engine::UrlLauncher>().set_opener(std::make_unique<WebUrlOpener>());
    world.service<android::AndroidRuntime>().clipboard().set_system_writer(share_in_page);
    follow_the_network(*g);
    if (g->options.autopilot) g->autopilot = &content::install_autopilot(world);
    if (!world.scenes().has_scene(g->options.start_scene)) {
        const std::string why = "there is no scene called \"" + g->options.start_scene + "\"";
        EM_ASM({ Module["gameFailed"](UTF8ToString($0)); }, why.c_str());
        return 2;
    }

    drivers::sdl::WindowSettings ws;
    ws.title = engine::app_info::kProductName;
    ws.width = EM_ASM_INT({ return window.innerWidth; });
    ws.height = EM_ASM_INT({ return window.innerHeight; });
    ws.vsync = true;
    std::string why;
    g->window = drivers::sdl::SdlWindow::open(ws, why);
    if (!g->window) {
        const std::string message = "WebGL 2 is not available (" + why + ")";
        EM_ASM({ Module["gameFailed"](UTF8ToString($0)); }, message.c_str());
        return 1;
    }
    g->text = drivers::sdl::TextRasterizer::open(why);
    if (!g->text) engine::debug_log().line("No typeface (" + why + "); text is not drawn");
    g->renderer = drivers::gl::GlRenderer::create(g->text.get(), why);
    if (!g->renderer) {
        const std::string message = "the renderer could not start: " + why;
        EM_ASM({ Module["gameFailed"](UTF8ToString($0)); }, message.c_str());
        return 1;
    }
    // WebGL names itself only "WebGL"; the browser's debug extension names the renderer underneath
    // (SwiftShader, say), so the quality picks itself as it does on a software renderer on the desktop.
    std::string gpu = g->window->renderer_name();
    if (char* unmasked = reinterpret_cast<char*>(EM_ASM_INT({
            const gl = Module["ctx"];
            const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
            const name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
            if (!name) return 0;
            const size = lengthBytesUTF8(name) + 1;
            const text = _malloc(size);
            stringToUTF8(name, text, size);
            return text;
        }))) {
        gpu += std::string(" (") + unmasked + ")";
        free(unmasked);
    }
    engine::debug_log().line("Page open: " + gpu);
    EM_ASM({ Module["rendererNamed"](UTF8ToString($0)); }, gpu.c_str());
    // The scene's scale follows the page's frame times as it follows a window's on the desktop.
    g->quality.emplace(world.prefs(), g->options.quality, engine::is_software_renderer(gpu), true);
    apply_quality(*g);
    open_sound(*g);
    // The renderer draws each frame once the world has stepped it.
    world.add_observer(g->renderer.get());
    g->events = std::make_unique<drivers::sdl::SdlEventPump>();
    g->front = std::make_unique<PageFrontEnd>(*g);
    g->loop = std::make_unique<FrameLoop>(*g->session, *g->front, RunLimits{});
    // Reading the saved game from IndexedDB may already have failed before the game started.
    EM_ASM({
        if (Module["persistProblem"])
            Module["ccall"]("web_persist_failed", null, ["string"], [Module["persistProblem"]]);
    });
    // A level asked for in the address opens through the loading screen, as DRIVE does: its preparation
    // runs on a thread while the page goes on drawing, instead of holding the page's only thread (whose
    // waiting would also keep the browser from starting the threads the preparation asks for).
    std::string first = g->options.start_scene;
    if (first == "PlayArea_Final" && world.scenes().has_scene("Loading")) {
        world.prefs().set_int(game::keys::CHK_HOME, 0);
        first = "Loading";
    }
    world.scenes().switch_now(first);
    mark_startup("first scene built");
    g->stored_commits = g->session->prefs().commits();
    // The page's animation frames drive the game from here; main() returns and the page stays responsive.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

}  // namespace
}  // namespace app

// The page calls this when the browser would not keep the saved game (no IndexedDB, private mode, quota):
// the player gets the same notice as when the desktop's disk refuses the file.
extern "C" EMSCRIPTEN_KEEPALIVE void web_persist_failed(const char* why) {
    if (!app::g_game || !app::g_game->loop) return;
    engine::debug_log().line(std::string("The saved game is not kept: ") + why);
    app::g_game->loop->notice().set_outside_problem(why);
    EM_ASM({ Module["saveNoticeShown"](UTF8ToString($0)); }, why);
}

// The page calls this when the player refused the device's orientation (asked on the first touch, where the
// browser asks): tilt steering falls back to the arrows.
extern "C" EMSCRIPTEN_KEEPALIVE void web_tilt_refused() {
    if (!app::g_game) return;
    app::g_game->tilt_refused = true;
}

// The store's cost in the browser, for the figures (tests/web/store_cost.py): `count` commits of five changed
// keys, as a frame that pays out changes them, into a store of its own in the saved game's folder (so the
// copy written to IndexedDB afterwards has it to write). Gives the mean milliseconds of one commit; the page
// then times the copy. The player's own store is not touched.
extern "C" EMSCRIPTEN_KEEPALIVE double web_measure_store(int count) {
    const char* const file = "/save/store_cost.db";
    std::remove(file);
    engine::PreferenceStore store(file);
    store.set_int("CURRENT_GOLD", 0);
    store.flush();
    const auto start = app::Clock::now();
    for (int i = 1; i <= count; ++i) {
        store.set_int("CURRENT_GOLD", i);
        store.set_int("LVL_NO", i);
        store.set_float("MESSAGE_BOARD_0", static_cast<float>(i) * 0.5f);
        store.set_float("MESSAGE_BOARD_1", static_cast<float>(i) * 0.25f);
        store.set_string("EXIT_TIME", std::to_string(i));
        store.flush();
    }
    return std::chrono::duration<double, std::milli>(app::Clock::now() - start).count() / std::max(count, 1);
}

// Removes the store the measurement made.
extern "C" EMSCRIPTEN_KEEPALIVE void web_forget_store_measure() {
    std::remove("/save/store_cost.db");
    std::remove("/save/store_cost.db-wal");
    std::remove("/save/store_cost.db-shm");
}

// The page calls this when it is hidden or closed: everything pending is stored and the folder written out.
extern "C" EMSCRIPTEN_KEEPALIVE void web_store_now() {
    if (!app::g_game || !app::g_game->session) return;
    try {
        app::g_game->session->prefs().flush_sync();
    } catch (const std::exception& e) {
        engine::debug_log().line(std::string("Storing before the page went away failed: ") + e.what());
    }
    app::g_game->stored_commits = app::g_game->session->prefs().commits();
    EM_ASM({ Module["persistSave"](); });
}

int main(int argc, char** argv) {
    return app::start(argc, argv);
}

#endif
