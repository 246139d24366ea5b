#pragma once
// The game's one frame loop, whatever runs it. A front end (the window, or none for a headless run)
// brings the device's events in and shows each frame; the loop does everything else the same way for
// both: the stop request, pausing, the scripted player, the save notice, touches routed to the
// interface, the world's step, frame and time limits, and the quit that ends every run.
//
// step() is one frame, so a driver that is called back once a frame (a browser's main loop) can call it
// directly; run_loop() is the driver for a desktop: it calls step() until the run is over.

#include <optional>

#include "app/game_session.hpp"
#include "app/save_notice.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/ui/pointer_router.hpp"

namespace app {

// What the device said since the last frame.
struct DeviceEvents {
    bool quit = false;    // the window was closed
    bool pause = false;   // the app went to the background
    bool resume = false;  // and came back
};

// What a frame cost and whether it is the run's last, for the front end to show and report.
struct FrameDone {
    long frame = 0;  // counted from 1
    bool last = false;
    double step_ms = 0;  // the world's step, drawing included (the renderer runs as its observer)
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Reads the device's events into the world's input.
    virtual DeviceEvents poll(engine::World& world) = 0;
    // The interface's size in pixels, where touches land.
    virtual engine::Vec2 screen_size() const = 0;
    // Just before the world's step.
    virtual void before_step(engine::World&) {}
    // Just after it: show the frame, write screenshots, report.
    virtual void after_step(engine::World&, const FrameDone&) {}
    // Waits a little while the game is paused.
    virtual void idle() {}
};

// Why a run ended.
enum class RunEnd { kRunning, kFrameLimit, kTimeLimit, kGameQuit, kWindowClosed, kStopRequest, kDataFault };

struct RunLimits {
    std::optional<long> frames;
    std::optional<double> seconds;  // of game time
    // A headless run ends at the first data fault: there is nobody to read the message on screen.
    bool end_on_data_fault = false;
};

class FrameLoop {
public:
    FrameLoop(GameSession& session, FrontEnd& front, RunLimits limits);

    // One frame, or one short wait while paused. Returns false once the run is over: the call that finds
    // it over tells every component the game quits and stores the saved game for good; later calls do
    // nothing.
    bool step();
    long frames() const { return frames_; }
    RunEnd ended_by() const { return ended_; }
    // The strip that says the saved game is not kept (or a data file was not taken).
    SaveNotice& notice() { return notice_; }

private:
    // Why the run should end now, or kRunning.
    RunEnd due_end() const;
    void finish(RunEnd why);

    GameSession& session_;
    FrontEnd& front_;
    RunLimits limits_;
    SaveNotice notice_;
    engine::PointerRouter router_;
    double start_ = 0;
    long frames_ = 0;
    bool paused_ = false;
    RunEnd ended_ = RunEnd::kRunning;
};

// Calls step() until the run is over; returns the frames run.
long run_loop(FrameLoop& loop);

// A run with no window: touches laid out as in a window of the options' size, nothing shown.
long run_headless(GameSession& session, const Options& options);

}  // namespace app
