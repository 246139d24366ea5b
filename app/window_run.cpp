// Playing in a window: opening it, its renderer and sound, and its front end to the frame loop.
#include "app/window_run.hpp"

#include "app/frame_loop.hpp"

#if GAME_HAS_WINDOW

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/desktop_link.hpp"
#include "app/desktop_settings.hpp"
#include "app/picture_quality.hpp"
#include "app/startup_clock.hpp"
#include "app/window_frame_report.hpp"
#include "platform/drivers/gl/gl_renderer.hpp"
#include "platform/drivers/gl/png_file.hpp"
#include "platform/drivers/openal/openal_audio_driver.hpp"
#include "platform/drivers/sdl/sdl_event_pump.hpp"
#include "platform/drivers/sdl/sdl_window.hpp"
#include "platform/drivers/sdl/text_rasterizer.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/core/app_info.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/physics_probes.hpp"
#include "platform/engine/render/render_quality.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
// Milliseconds since t on the steady clock, which never steps back, so a change of the system time
// cannot spoil a frame's figures.
double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Times the renderer's part of the frame.
class TimedObserver final : public engine::FrameObserver {
public:
    explicit TimedObserver(engine::FrameObserver& inner) : inner_(inner) {}
    // Forwards to the wrapped observer and keeps how long that took. The world calls it inside its
    // step, so the step time the front end receives already contains last_ms, and after_step
    // subtracts it to get the update alone.
    void after_frame(engine::World& w) override {
        auto t = Clock::now();
        inner_.after_frame(w);
        last_ms = ms_since(t);
    }
    double last_ms = 0;

private:
    engine::FrameObserver& inner_;
};

// Takes the options by value, so switching them to headless leaves the caller's untouched. With no
// frame or second limit given, the run is held to 10 seconds, because there is no window whose
// closing could end it.
long fall_back(GameSession& session, Options options, const std::string& why) {
    std::cerr << "Could not open a window (" << why << "); running headless instead.\n";
    engine::debug_log().line("Could not open a window (" + why + "); running headless");
    options.headless = true;
    if (!options.frames && !options.seconds) options.seconds = 10.0;
    return run_headless(session, options);
}

// On failure keep stays empty and the world's driver is left as it was. On success keep owns the
// device, and the world gets only a forwarder to it.
void open_sound(engine::World& world, std::unique_ptr<drivers::openal::OpenAlAudioDriver>& keep) {
    std::string why;
    auto device = drivers::openal::OpenAlAudioDriver::open(why);
    if (!device) {
        engine::debug_log().line("No sound device (" + why + "); the game plays silently");
        return;
    }
    engine::debug_log().line("Sound on " + device->device_name());
    // The move must come before the forwarder is built from *keep. The forwarder holds a plain
    // reference, so the driver has to be taken off the world before keep is reset.
    keep = std::move(device);
    // The audio system owns its driver; hand it a forwarding one so the window can close the
    // device before the world goes.
    struct Forward final : engine::AudioDriver {
        explicit Forward(engine::AudioDriver& d) : d_(d) {}
        void update(const std::vector<engine::AudioSource*>& s, float v) override { d_.update(s, v); }
        void forget(const engine::AudioSource& s) override { d_.forget(s); }
        engine::AudioDriver& d_;
    };
    world.audio().set_driver(std::make_unique<Forward>(*keep));
}

// The window's side of each frame: SDL's events in, the picture out, with screenshots, the picture
// quality that follows the settings and the frame times, and the frame-time report.
class WindowFrontEnd final : public FrontEnd {
public:
    // Keeps references to everything passed in, so all of it must outlive the front end. The first
    // poll measures its time from this construction.
    WindowFrontEnd(GameSession& session, const Options& options, drivers::sdl::SdlWindow& window,
                   drivers::gl::GlRenderer& renderer, TimedObserver& timed, PictureQuality& quality,
                   std::optional<FrameReport>& report, engine::PhysicsClock& physics, DesktopSettings& desktop)
        : session_(session),
          options_(options),
          window_(window),
          renderer_(renderer),
          timed_(timed),
          quality_(quality),
          report_(report),
          physics_(physics),
          desktop_(desktop),
          last_(Clock::now()) {}

    double first_frame_s() const { return first_frame_s_; }

    // Starts the frame's clock, which after_step later reads for the whole frame's time, then
    // turns the window's events into what the frame loop needs.
    DeviceEvents poll(engine::World& world) override {
        frame_start_ = Clock::now();
        // Real time from poll to poll, not the world's clock, so it stays true in measured runs
        // where the world advances by a fixed frame time.
        const float real_dt = std::chrono::duration<float>(frame_start_ - last_).count();
        last_ = frame_start_;
        // Both sizes are passed because on a high-density display the window's units and its
        // pixels can differ.
        const drivers::sdl::PumpResult ev =
            events_.pump(world.input(), window_.window_size(), window_.drawable_size(), real_dt);
        if (ev.toggle_fullscreen) window_.toggle_fullscreen();
        desktop_.after_events(ev, real_dt);
        return {ev.quit, ev.pause, ev.resume};
    }

    engine::Vec2 screen_size() const override { return window_.drawable_size(); }

    // Asked again before each step because a resize or a fullscreen switch in poll may have
    // changed the size, and the drawing happens within the step.
    void before_step(engine::World&) override { renderer_.set_target_size(window_.drawable_size()); }

    // The picture is already drawn when this runs, but not yet shown. The order matters:
    // screenshots are read, the window swaps, and only then do the frame's times feed the picture
    // quality and the report.
    void after_step(engine::World& world, const FrameDone& done) override {
        // The scale this frame was drawn at, before the frame times move it for the next.
        const float drawn_scale = renderer_.quality().scale;
        // Frames count from 1, and the first has no earlier scale to compare with. A move from 1.0
        // to 0.9 counts as a change; rounding noise under 0.0001 does not.
        const bool scale_changed = done.frame > 1 && std::abs(drawn_scale - drawn_scale_) > 1e-4f;
        drawn_scale_ = drawn_scale;
        window_.set_sleep_timeout(world.sleep_timeout());
        std::vector<std::filesystem::path> shots;
        if (options_.screenshot && done.last) shots.push_back(*options_.screenshot);
        // The script is asked with a count from zero: after frame 1 it gets 0.
        if (InputScript* script = session_.script())
            for (auto& f : script->shots_after(done.frame - 1)) shots.push_back(f);
        // Read before the swap, since GL leaves the back buffer undefined after it. A failed write
        // is reported and the run goes on.
        for (const auto& shot : shots) {
            std::string err;
            if (!drivers::write_png(shot, *renderer_.read_pixels(), err))
                std::cerr << "drift_garage: screenshot failed: " << err << "\n";
        }
        // With vsync on, the swap can wait for the display, so this time may include idle waiting.
        const auto swap_start = Clock::now();
        window_.swap();
        const double swap_ms = ms_since(swap_start);
        if (done.frame == 1) {
            first_frame_s_ = seconds_since_start();
            char parts[160];
            // The step time includes drawing: a step of 50 ms with 30 ms of drawing prints an
            // update of 20 ms.
            std::snprintf(parts, sizeof parts,
                          "first frame shown (its update %.0f ms, drawing %.0f ms, showing %.0f ms)",
                          done.step_ms - timed_.last_ms, timed_.last_ms, swap_ms);
            mark_startup(parts);
        }
        const double frame_ms = ms_since(frame_start_);
        const ShownFrame shown{frame_ms, renderer_.stats().scene, world.render_settings().full_resolution,
                               static_cast<int>(window_.drawable_size().y)};
        // The renderer is touched only when the quality reports a change, and the new setting
        // applies from the next frame.
        if (quality_.after_frame(shown)) renderer_.set_quality(quality_.render_quality());
        if (report_) {
            FrameSample s;
            s.total_ms = ms_since(frame_start_);
            s.render_ms = timed_.last_ms + swap_ms;
            s.physics_ms = physics_.take();
            // What remains of the step without drawing and physics: 12 ms less 5 and 3 gives 4.
            // The parts are timed separately, so the floor at zero keeps a small mismatch from
            // going negative.
            s.update_ms = std::max(0.0, done.step_ms - timed_.last_ms - s.physics_ms);
            const drivers::gl::RenderStats& r = renderer_.stats();
            s.shadow_redrawn = r.shadow_redrawn;
            s.still_shadow_redrawn = r.still_shadow_redrawn;
            s.ui_repainted = r.ui_repainted;
            s.scale_changed = scale_changed;
            s.scene_pixels = r.scene_pixels;
            s.triangles = r.triangles;
            s.shadow_triangles = r.shadow_triangles;
            s.particles = r.particles;
            report_->add(s);
        }
    }

    // Holds a waiting loop to about 20 turns a second instead of letting it spin.
    void idle() override { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

private:
    GameSession& session_;
    const Options& options_;
    drivers::sdl::SdlWindow& window_;
    drivers::gl::GlRenderer& renderer_;
    TimedObserver& timed_;
    PictureQuality& quality_;
    // Empty unless a benchmark was asked for; after_step checks it every frame.
    std::optional<FrameReport>& report_;
    engine::PhysicsClock& physics_;
    DesktopSettings& desktop_;
    drivers::sdl::SdlEventPump events_;
    Clock::time_point last_, frame_start_;
    // Stays 0 until frame 1 has been swapped.
    double first_frame_s_ = 0;
    float drawn_scale_ = 1;  // the scene's scale the last frame was drawn at
};

}  // namespace

// Builds window, text, renderer and sound in that order, runs the loop, then takes them down so
// that nothing outlives what it refers to.
long play_in_window(GameSession& session, const Options& options) {
    engine::World& world = session.world();
    // True for a screenshot, a benchmark or a scripted run; it turns off vsync and selects the
    // fixed clock.
    const bool measured = options.screenshot || options.bench_frames || session.script();
    drivers::sdl::WindowSettings ws;
    ws.title = engine::app_info::kProductName;
    ws.width = options.width;
    ws.height = options.height;
    ws.fullscreen = options.fullscreen;
    // Timed and captured runs draw as fast as they can; play follows the display.
    ws.vsync = !measured;
    // Called once the options have filled ws, so whatever it sets there is what the window opens
    // with.
    DesktopSettings::choose_window(world.prefs(), options, measured, ws);
    std::string why;
    auto window = drivers::sdl::SdlWindow::open(ws, why);
    if (!window) return fall_back(session, options, why);
    mark_startup("window open");
    // Declared after the window, so it and the settings below are destroyed before the window they
    // refer to.
    DesktopLink desktop(world, *window);
    DesktopSettings desktop_settings(world, *window, measured);

    auto text = drivers::sdl::TextRasterizer::open(why);
    // Not fatal: the renderer is then created with a null rasterizer.
    if (!text) engine::debug_log().line("No typeface (" + why + "); text is not drawn");
    auto renderer = drivers::gl::GlRenderer::create(text.get(), why);
    if (!renderer) return fall_back(session, options, "renderer: " + why);
    engine::debug_log().line("Window open: " + window->renderer_name());
    const bool software = engine::is_software_renderer(window->renderer_name());
    // A screenshot or a scripted run keeps the quality's scale, so its pictures do not depend on the machine.
    PictureQuality quality(world.prefs(), options.quality, software, !options.screenshot && !session.script());
    renderer->set_quality(quality.render_quality());
    mark_startup("renderer ready");

    std::unique_ptr<drivers::openal::OpenAlAudioDriver> sound;
    open_sound(world, sound);

    // Frames of a capture or a report are the same whatever the machine's speed.
    if (measured) world.set_clock(std::make_unique<engine::FixedClock>(options.frame_time));

    TimedObserver timed(*renderer);
    // The world gets the address of a local, so the observer must be removed before this function
    // returns.
    world.add_observer(&timed);
    engine::PhysicsClock physics;
    std::optional<FrameReport> report;
    if (options.bench_frames) {
        // A tenth of the benchmark's frames, at most 10: 50 frames give 5, 600 give 10, and fewer
        // than 10 give 0.
        report.emplace(std::min<std::size_t>(10, static_cast<std::size_t>(*options.bench_frames) / 10));
        engine::add_physics_probes(world, physics);
    }
    std::optional<long> limit = options.frames;
    // The smaller limit wins: 300 frames with a benchmark of 120 stops at 120. With neither given,
    // limit stays empty.
    if (options.bench_frames) limit = limit ? std::min(*limit, *options.bench_frames) : *options.bench_frames;

    WindowFrontEnd front(session, options, *window, *renderer, timed, quality, report, physics, desktop_settings);
    FrameLoop loop(session, front, {limit, options.seconds, false});
    const long frames = run_loop(loop);
    world.remove_observer(&timed);
    // Printed before the teardown below, because it still asks the window and renderer for their
    // figures. The ctx buffer is reused, so each text is written out before the next one fills it.
    if (report) {
        char ctx[256];
        std::snprintf(ctx, sizeof ctx, "%dx%d, %s", static_cast<int>(window->drawable_size().x),
                      static_cast<int>(window->drawable_size().y), window->renderer_name().c_str());
        std::cout << report->text(ctx);
        std::snprintf(ctx, sizeof ctx, "  first frame %.3f s after start; quality %s\n", front.first_frame_s(),
                      std::string(engine::quality_name(quality.level())).c_str());
        std::cout << ctx;
        std::snprintf(ctx, sizeof ctx, "  interface painted again in %ld of %ld frames (%ld whole)\n",
                      renderer->interface_layer().redraws(), frames, renderer->interface_layer().full_redraws());
        std::cout << ctx;
    }
    // Drops the forwarder first, while the device it refers to still exists; the world outlives
    // this function and would otherwise keep a dangling reference.
    world.audio().set_driver(nullptr);
    sound.reset();
    // The renderer goes before the rasterizer it was given by raw pointer, and both go while the
    // window is still open.
    renderer.reset();
    text.reset();
    return frames;
}

}  // namespace app

#else

namespace app {

// Without window support the options pass through unchanged, so the 10 second limit of fall_back
// is not applied here.
long play_in_window(GameSession& session, const Options& options) {
    return run_headless(session, options);
}

}  // namespace app

#endif
