#include "app/options.hpp"

#include <charconv>
#include <cmath>

#include "platform/ads_sdk/ad_settings.hpp"

namespace app {

namespace {

template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end;
}

}  // namespace

std::string usage() {
    return "Usage: drift_garage [options]\n"
           "  --headless            run without a window, sound device or GL\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --frame-time DT       fixed frame length in seconds for headless runs (default 0.016667)\n"
           "  --seed N              seed the random source (repeatable runs)\n"
           "  --data-dir DIR        keep the saved game in DIR (also: DRIFT_GARAGE_DATA_DIR)\n"
           "  --scene NAME          open this scene instead of \"Splash\"\n"
           "  --log                 also print the debug log to the terminal\n"
           "  --screenshot FILE     write a PNG of the last frame (with --frames)\n"
           "  --bench-frames N      run N frames and print frame-time percentiles\n"
           "  --input-script FILE   play scripted touches, keys and screenshots\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --fullscreen          start in fullscreen\n"
           "  --ad-fill MODE        simulated ad fill: always, never or a share 0-1 (also: DRIFT_GARAGE_AD_FILL)\n"
           "  --ad-load-seconds S   simulated ad load time (also: DRIFT_GARAGE_AD_LOAD_SECONDS)\n"
           "  --offline             the device has no network (also: DRIFT_GARAGE_OFFLINE=1)\n"
           "  --wall-clock T        stop the wall clock at Unix time T (also: DRIFT_GARAGE_WALL_CLOCK)\n"
           "  --clock-offset S      shift the wall clock by S seconds (also: DRIFT_GARAGE_CLOCK_OFFSET)\n"
           "  --help                show this text\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--ad-fill") {
            if (!value(v)) return r;
            ads_sdk::AdSettings check;
            if (std::string e = check.set_fill(v); !e.empty()) {
                r.error = "Option --ad-fill: " + e;
                return r;
            }
            o.ad_fill = v;
        } else if (a == "--ad-load-seconds" || a == "--wall-clock" || a == "--clock-offset") {
            if (!value(v)) return r;
            double s = 0;
            if (!parse_number(v, s) || !std::isfinite(s) || (a == "--ad-load-seconds" && s < 0)) {
                r.error = "Option " + a + " needs a number of seconds, not '" + v + "'";
                return r;
            }
            (a == "--ad-load-seconds" ? o.ad_load_seconds : a == "--wall-clock" ? o.wall_clock : o.clock_offset) = s;
        } else if (a == "--help" || a == "-h") {
            o.show_help = true;
        } else if (a == "--frames" || a == "--bench-frames") {
            if (!value(v)) return r;
            long n = 0;
            if (!parse_number(v, n) || n <= 0) {
                r.error = "Option " + a + " needs a positive whole number, not '" + v + "'";
                return r;
            }
            (a == "--frames" ? o.frames : o.bench_frames) = n;
        } else if (a == "--seconds" || a == "--frame-time") {
            if (!value(v)) return r;
            double s = 0;
            if (!parse_number(v, s) || !std::isfinite(s) || s <= 0) {
                r.error = "Option " + a + " needs a positive number of seconds, not '" + v + "'";
                return r;
            }
            if (a == "--seconds")
                o.seconds = s;
            else
                o.frame_time = static_cast<float>(s);
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t s = 0;
            if (!parse_number(v, s)) {
                r.error = "Option --seed needs a whole number, not '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "Option --data-dir needs a folder";
                return r;
            }
            o.data_dir = v;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.start_scene = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = std::filesystem::path(v);
        } else if (a == "--input-script") {
            if (!value(v)) return r;
            o.input_script = std::filesystem::path(v);
        } else if (a == "--size") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parse_number(v.substr(0, x), w) || !parse_number(v.substr(x + 1), h) ||
                w < 160 || h < 120) {
                r.error = "Option --size needs WIDTHxHEIGHT of at least 160x120, not '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
        } else {
            r.error = "Unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace app
