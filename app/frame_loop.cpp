// The frame loop shared by the window and headless runs.
#include "app/frame_loop.hpp"

#include <chrono>
#include <iostream>

#include "app/stop_request.hpp"
#include "content/library/game_data.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/world.hpp"

namespace app {

FrameLoop::FrameLoop(GameSession& session, FrontEnd& front, RunLimits limits)
    : session_(session),
      front_(front),
      limits_(limits),
      notice_(session.world()),
      start_(session.world().time().time()) {
    // A data file the watch could not take: said in the log, on the terminal and on screen; the game goes on
    // with the last good version.
    if (engine::FileWatch* watch = session_.watch())
        watch->set_error_handler([this](const std::filesystem::path& file, const std::string& what) {
            engine::debug_log().line("Data error (the last good version stays): " + file.string() + ": " + what);
            std::cerr << "drift_garage: " << file.string() << ": " << what << "\n";
            notice_.show("Not reloaded: " + file.filename().string() + ": " + what);
        });
}

RunEnd FrameLoop::due_end() const {
    engine::World& w = session_.world();
    if (stop_requested()) return RunEnd::kStopRequest;
    if (w.quit_requested()) return RunEnd::kGameQuit;
    if (limits_.end_on_data_fault)
        if (const auto* faults = w.find_service<content::DataFaults>(); faults && faults->any())
            return RunEnd::kDataFault;
    if (limits_.frames && frames_ >= *limits_.frames) return RunEnd::kFrameLimit;
    if (limits_.seconds && w.time().time() - start_ >= *limits_.seconds) return RunEnd::kTimeLimit;
    return RunEnd::kRunning;
}

void FrameLoop::finish(RunEnd why) {
    ended_ = why;
    // However the run ends (the player, the window, a signal, a limit), every component hears the quit
    // and the saved game is stored for good.
    session_.world().quit_app();
}

bool FrameLoop::step() {
    if (ended_ != RunEnd::kRunning) return false;
    if (RunEnd why = due_end(); why != RunEnd::kRunning) {
        finish(why);
        return false;
    }
    engine::World& w = session_.world();
    const DeviceEvents ev = front_.poll(w);
    if (ev.quit) {
        finish(RunEnd::kWindowClosed);
        return false;
    }
    if (ev.pause && !paused_) {
        w.pause_app(paused_ = true);
        // A phone may end a paused game without a word.
        engine::debug_log().flush();
    }
    if (ev.resume && paused_) w.pause_app(paused_ = false);
    if (paused_) {
        front_.idle();
        return true;
    }
    if (InputScript* script = session_.script()) script->feed(frames_, w.input());
    // The watch looks at the files once a second of the frames' real time (their fixed time, headless).
    if (engine::FileWatch* watch = session_.watch()) watch->step(w.time().unscaled_delta_time());
    notice_.update(w.time().unscaled_delta_time());
    router_.route(w, front_.screen_size());
    front_.before_step(w);
    const auto began = std::chrono::steady_clock::now();
    w.step_frame();
    FrameDone done;
    done.step_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    done.frame = ++frames_;
    done.last = due_end() != RunEnd::kRunning;
    front_.after_step(w, done);
    return true;
}

long run_loop(FrameLoop& loop) {
    while (loop.step()) {
    }
    return loop.frames();
}

namespace {

class HeadlessFrontEnd final : public FrontEnd {
public:
    explicit HeadlessFrontEnd(engine::Vec2 size) : size_(size) {}
    DeviceEvents poll(engine::World&) override { return {}; }
    engine::Vec2 screen_size() const override { return size_; }

private:
    engine::Vec2 size_;
};

}  // namespace

long run_headless(GameSession& session, const Options& options) {
    HeadlessFrontEnd front({static_cast<float>(options.width), static_cast<float>(options.height)});
    FrameLoop loop(session, front, {options.frames, options.seconds, true});
    return run_loop(loop);
}

}  // namespace app
