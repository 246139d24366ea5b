// The game's command line: flags, their values and the ranges those may take.
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/ads_sdk/ad_settings.hpp"

namespace app {

namespace {

// Turns the argument list into an Options value or one message for the player. parse_options walks
// the arguments once; a flag's branch takes its value, checks it and stores it, and the first bad
// argument ends the walk. Rules that join several flags wait until after the walk, so the order of
// flags does not matter to them. Numeric flags are read through parse_number, which accepts a text
// only as a whole, and shown writes the bounds into messages. The options read so far come back
// even with an error, so callers must look at the error first, as main does.
template <class T>
bool parse_number(const std::string& text, T& out) {
    // from_chars skips no spaces and ignores the locale. It stops at the first character that does
    // not fit, so "12abc" leaves p before end and is refused. An empty text or a number too large
    // for T comes back with an error code, and an unsigned T refuses a minus sign.
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end;
}

// Numbers in messages as the player would type them.
std::string shown(double value) {
    // Fifteen significant digits write the limits in full, such as 0.0001 or 1000000000, where
    // plain %g would turn the latter into 1e+09. The longest result, with sign, point and
    // exponent, stays well under 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

// The limits appear here as plain text, not built from the constants: 1000000000 repeats
// limits::kMaxFrames, 16384 repeats kMaxWindowSide, and 4 MiB repeats InputScript::kMaxBytes.
// Changing a constant means changing this text too. main also prints it after a command-line
// error.
std::string usage() {
    return "Usage: drift_garage [options]\n"
           "  --headless            run without a window, sound device or GL\n"
           "  --frames N            stop after N frames (at most 1000000000)\n"
           "  --seconds S           stop after S seconds of game time (at most 1e9)\n"
           "  --frame-time DT       fixed frame length in seconds for headless runs, 0.0001 to 0.25\n"
           "                        (default 0.016667)\n"
           "  --seed N              seed the random source (repeatable runs)\n"
           "  --data-dir DIR        keep the saved game in DIR (also: DRIFT_GARAGE_DATA_DIR)\n"
           "  --scene NAME          open this scene instead of \"Splash\"\n"
           "  --log                 also print the debug log to the terminal\n"
           "  --level N             play level N (1 to 10): it becomes the current level\n"
           "  --autopilot [pad|keys] the autopilot drives the current level (pad: through a game controller's\n"
           "                        stick and triggers; keys: on the arrow keys alone, 150 ms late, as a\n"
           "                        player presses them); a headless run ends once the level has paid and\n"
           "                        stored the progress, and prints how it ended, the time taken and what it paid\n"
           "  --record-ghost        with --autopilot: its drive becomes the level's ghost, a best run or not\n"
           "  --watch               reload a course, car, shop or screen file when it is saved: a course being\n"
           "                        played restarts on it, a screen shows the next time it opens, others are\n"
           "                        used the next time; a file that cannot be used is reported (file, line and\n"
           "                        field) and the last good version stays\n"
           "  --screenshot FILE     write a PNG of the last frame (with --frames)\n"
           "  --bench-frames N      run N frames and print frame-time percentiles (at most 1000000)\n"
           "  --input-script FILE   play scripted touches, keys and screenshots from a regular file (at most 4 MiB)\n"
           "  --size WxH            window size, 160x120 to 16384x16384 (default 1280x720)\n"
           "  --fullscreen          start in fullscreen\n"
           "  --quality Q           picture quality: auto, low, medium or high (default: the saved setting, auto)\n"
           "  --ad-fill MODE        simulated ad fill: always, never or a share 0-1 (also: DRIFT_GARAGE_AD_FILL)\n"
           "  --ad-load-seconds S   simulated ad load time, 0 to 3600 (also: DRIFT_GARAGE_AD_LOAD_SECONDS)\n"
           "  --offline             the device has no network (also: DRIFT_GARAGE_OFFLINE=1)\n"
           "  --wall-clock T        stop the wall clock at Unix time T, -62135510400 to 253402214399\n"
           "                        (years 1 to 9999; also: DRIFT_GARAGE_WALL_CLOCK)\n"
           "  --clock-offset S      shift the wall clock by S seconds, keeping it within years 1 to 9999\n"
           "                        (also: DRIFT_GARAGE_CLOCK_OFFSET)\n"
           "  --version             print the game's name and version\n"
           "  --help                show this text\n"
           "\n"
           "Exit codes: 0 when the run ended normally, 2 for a bad command line, input script or screenshot\n"
           "file, 3 when the run ended with progress it could not save, 4 when the game cannot read its own\n"
           "data (its courses and cars, in ../share/drift-garage beside its folder, or DRIFT_GARAGE_SHARE_DIR);\n"
           "the reason is printed.\n";
}

// A flag with a value may be repeated, and the later value then replaces the earlier one. Nothing
// is opened or created here: paths are stored as typed, and main checks the script and the
// screenshot targets afterwards.
ParseResult parse_options(const std::vector<std::string>& args, double now_unix) {
    ParseResult r;
    Options& o = r.options;
    bool scene_given = false;
    // The index also moves inside the body: a branch that takes a value steps past it, so the
    // loop's own increment lands on the next flag.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, which is what lets "--clock-offset
        // -3600" carry a negative number. Since i is captured by reference, the value is consumed
        // for the loop as well. The name a still refers to the flag after the step, so messages
        // name the flag and not its value. On false the error is already set and the branch only
        // has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "Option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log_to_terminal = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
            // An optional word after it says whose hands drive: a game controller's or the keys'.
            if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) {
                // Reached only when the next argument does not begin with a dash. In "--autopilot
                // --level 3" the mode therefore stays empty and --level is read as its own flag,
                // while "--autopilot 3" is an error.
                o.autopilot_mode = args[++i];
                if (o.autopilot_mode != "pad" && o.autopilot_mode != "keys") {
                    r.error = "Option --autopilot drives the car itself or takes pad or keys, not '" + o.autopilot_mode + "'";
                    return r;
                }
            }
        } else if (a == "--record-ghost") {
            o.record_ghost = true;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--quality") {
            if (!value(v)) return r;
            o.quality = engine::parse_quality(v);
            if (!o.quality) {
                r.error = "Option --quality needs auto, low, medium or high, not '" + v + "'";
                return r;
            }
        } else if (a == "--ad-fill") {
            if (!value(v)) return r;
            // This AdSettings is thrown away after it has judged the text. The options keep the
            // text itself, not a parsed value.
            ads_sdk::AdSettings check;
            if (std::string e = check.set_fill(v); !e.empty()) {
                r.error = "Option --ad-fill: " + e;
                return r;
            }
            o.ad_fill = v;
        } else if (a == "--ad-load-seconds" || a == "--wall-clock" || a == "--clock-offset") {
            if (!value(v)) return r;
            // Three flags share this branch and differ only in range and destination. The offset's
            // range is symmetric and as wide as the whole clock range: by the bounds in the usage
            // text, 253402214399 + 62135510400 = 315537724799 seconds either way. Whether the
            // shifted clock really stays in range depends on its starting point, so that is
            // checked after the loop.
            const double low = a == "--ad-load-seconds" ? 0
                               : a == "--wall-clock"    ? limits::kFirstWallClock
                                                        : -limits::kMaxClockOffset;
            const double high = a == "--ad-load-seconds" ? limits::kMaxAdLoadSeconds
                                : a == "--wall-clock"    ? limits::kLastWallClock
                                                         : limits::kMaxClockOffset;
            double s = 0;
            // from_chars reads "nan" and "inf" as numbers. NaN compares false with both bounds, so
            // without isfinite it would pass as being in range.
            if (!parse_number(v, s) || !std::isfinite(s) || s < low || s > high) {
                r.error = "Option " + a + " needs a number of seconds, not '" + v + "' (from " + shown(low) + " to " +
                          shown(high) + ")";
                return r;
            }
            (a == "--ad-load-seconds" ? o.ad_load_seconds : a == "--wall-clock" ? o.wall_clock : o.clock_offset) = s;
        } else if (a == "--help" || a == "-h") {
            // Help does not end the walk: a bad argument after it still gives an error, and main
            // reports errors before it looks at show_help.
            o.show_help = true;
        } else if (a == "--version") {
            o.show_version = true;
        } else if (a == "--frames" || a == "--bench-frames") {
            if (!value(v)) return r;
            const long high = a == "--frames" ? limits::kMaxFrames : limits::kMaxBenchFrames;
            long n = 0;
            // The value is read as an integer, so "1e6" is refused at the letter e. Zero is
            // refused too, and the upper limit itself is allowed.
            if (!parse_number(v, n) || n <= 0 || n > high) {
                r.error = "Option " + a + " needs a positive whole number, not '" + v + "' (at most " +
                          std::to_string(high) + ")";
                return r;
            }
            (a == "--frames" ? o.frames : o.bench_frames) = n;
        } else if (a == "--seconds" || a == "--frame-time") {
            if (!value(v)) return r;
            // For --seconds the lower bound of 0 is shut out by the s <= 0 test below. For
            // --frame-time the bound itself is allowed, so 0.0001 passes. The message follows the
            // same split: "at most 1000000000" for the one, "from 0.0001 to 0.25" for the other.
            const double low = a == "--seconds" ? 0 : limits::kMinFrameTime;
            const double high = a == "--seconds" ? limits::kMaxSeconds : limits::kMaxFrameTime;
            double s = 0;
            if (!parse_number(v, s) || !std::isfinite(s) || s <= 0 || s < low || s > high) {
                r.error = "Option " + a + " needs a positive number of seconds, not '" + v + "' (" +
                          (low > 0 ? "from " + shown(low) + " to " : "at most ") + shown(high) + ")";
                return r;
            }
            if (a == "--seconds")
                o.seconds = s;
            else
                o.frame_time = static_cast<float>(s);
        } else if (a == "--level") {
            if (!value(v)) return r;
            int n = 0;
            if (!parse_number(v, n) || n < 1 || n > limits::kLevels) {
                r.error =
                    "Option --level needs a level from 1 to " + std::to_string(limits::kLevels) + ", not '" + v + "'";
                return r;
            }
            o.level = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // The full unsigned 64-bit range is accepted, 0 included. A negative or larger number
            // is refused, not wrapped round.
            std::uint64_t s = 0;
            if (!parse_number(v, s)) {
                r.error = "Option --seed needs a whole number, not '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            // An empty data_dir stands for the default folder in Options, so an empty value would
            // silently act as if the flag had not been given.
            if (v.empty()) {
                r.error = "Option --data-dir needs a folder";
                return r;
            }
            o.data_dir = v;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.start_scene = v;
            // start_scene has a default, so its value alone cannot tell whether the player chose
            // it. This flag can, even when the chosen name equals the default.
            scene_given = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = std::filesystem::path(v);
        } else if (a == "--input-script") {
            if (!value(v)) return r;
            o.input_script = std::filesystem::path(v);
        } else if (a == "--size") {
            if (!value(v)) return r;
            // Splits at the first lower-case x: "1280x720" gives "1280" and "720", while
            // "1280x720x2" leaves "720x2", which is refused. The npos test has to come first in
            // the condition, because x + 1 would otherwise wrap to 0.
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parse_number(v.substr(0, x), w) || !parse_number(v.substr(x + 1), h) ||
                w < 160 || h < 120 || w > limits::kMaxWindowSide || h > limits::kMaxWindowSide) {
                r.error = "Option --size needs WIDTHxHEIGHT from 160x120 to 16384x16384, not '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
        } else {
            // Stray words without a dash end here too, as there are no positional arguments.
            r.error = "Unknown option '" + a + "'";
            return r;
        }
    }
    // These checks do not return, so if the clock check below fails as well, its message replaces
    // this one.
    if (o.record_ghost && !o.autopilot) r.error = "Option --record-ghost needs --autopilot";
    // A scene named by the player wins: "--level 3" alone opens the level scene, while "--level 3
    // --scene Splash" stays on Splash with level 3 still set.
    if ((o.autopilot || o.level) && !scene_given) o.start_scene = game::scenes::kLevel;
    // The offset is added to the stopped clock, or to the real one.
    if (o.clock_offset) {
        // With the clock stopped at 253402214399, an offset of 1 gives 253402214400 and is
        // refused, while -3600 passes. Without --wall-clock the same sum starts from now_unix.
        const double moved = (o.wall_clock ? *o.wall_clock : now_unix) + *o.clock_offset;
        if (moved < limits::kFirstWallClock || moved > limits::kLastWallClock)
            r.error = "Option --clock-offset " + shown(*o.clock_offset) +
                      " moves the wall clock outside years 1 to 9999 (Unix time " + shown(moved) + ")";
    }
    return r;
}

}  // namespace app
