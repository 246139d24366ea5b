#!/usr/bin/env python3
"""Frame times of the game in Chromium, for the closing figures (not a test: timings live outside tests).

Opens the page served as scripts/web.sh --serve serves it, lets it settle, then records the time between the
page's animation frames (what the player sees) and the game's own world step for a number of seconds, and
prints p50/p95/p99 of both. Run it pinned to the measurement cores, e.g.
  taskset -c 12,13 python3 tests/web/frame_times.py --site build-web/site --scene menu
  taskset -c 12,13 xvfb-run -a -s "-screen 0 1280x720x24" python3 tests/web/frame_times.py --renderer mesa ...

Renderers: swiftshader (headless, Chromium's own software WebGL) or mesa (a window on the X server in
$DISPLAY, drawn through ANGLE on the machine's OpenGL, which is Mesa's llvmpipe with no graphics card).
Scenes: menu (the first screen) or levelN (the autopilot driving level N).
"""
import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_test  # noqa: E402

RECORDER = """
window.__frameStamps = [];
window.__recording = true;
const tick = (t) => { if (!window.__recording) return; window.__frameStamps.push(t); requestAnimationFrame(tick); };
requestAnimationFrame(tick);
window.driftGarage.stepTimes.length = 0;
"""


def percentile(values, p):
    values = sorted(values)
    if not values:
        return 0.0
    rank = max(1, min(len(values), int(-(-p * len(values) // 100))))
    return values[rank - 1]


def report_load(browser):
    """How long the loading screen stood before the level, and the page's frames meanwhile."""
    scenes, stamps = browser.driver.execute_script("return [window.driftGarage.scenes, window.__frameStamps]")
    start = next(t for name, t in scenes if name == "Loading")
    end = next(t for name, t in scenes if name == "PlayArea_Final")
    during = [t for t in stamps if start <= t <= end]
    frames = [b - a for a, b in zip(during, during[1:])]
    print(f"loading screen {end - start:.0f} ms before the level; {len(frames)} page frames meanwhile, p50 "
          f"{percentile(frames, 50):.1f} ms, p99 {percentile(frames, 99):.1f} ms, longest {max(frames):.1f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", default=os.path.join(web_test.ROOT, "build-web", "site"))
    parser.add_argument("--renderer", choices=("swiftshader", "mesa"), default="swiftshader")
    parser.add_argument("--scene", default="menu")
    parser.add_argument("--settle", type=float, default=8, help="seconds of frames before recording")
    parser.add_argument("--seconds", type=float, default=15, help="seconds recorded")
    parser.add_argument("--query", default="", help="more address parameters, e.g. quality=low")
    parser.add_argument("--flag", action="append", default=[], help="one more Chromium flag")
    parser.add_argument("--context", default="", help="WebGL context attributes forced on the page, as JSON "
                        "(to try one without a rebuild), e.g. '{\"alpha\": false}'")
    parser.add_argument("--script", default="", help="JavaScript run before the page's own (an experiment)")
    parser.add_argument("--size", default="1280x720", help="the page's size in CSS pixels")
    parser.add_argument("--load", action="store_true",
                        help="time the way into the level instead: the loading screen's length and its frames")
    parser.add_argument("--json", action="store_true")
    args = parser.parse_args()

    web_test.WIDTH, web_test.HEIGHT = (int(n) for n in args.size.split("x"))
    query = []
    if args.scene.startswith("level"):
        query += ["autopilot", "level=" + args.scene[len("level"):]]
    if args.query:
        query.append(args.query)
    with web_test.page_in_browser(args.site, renderer=args.renderer, extra_flags=args.flag) as (server, browser):
        if args.context:
            browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
                "const getContext = HTMLCanvasElement.prototype.getContext;"
                "HTMLCanvasElement.prototype.getContext = function (kind, attributes) {"
                f"  return getContext.call(this, kind, Object.assign({{}}, attributes, {args.context})); }};")})
        if args.load:
            browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
                "window.__frameStamps = []; const tick = (t) => { window.__frameStamps.push(t);"
                " requestAnimationFrame(tick); }; requestAnimationFrame(tick);")})
        if args.script:
            browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": args.script})
        browser.driver.get(server.address + ("?" + "&".join(query) if query else ""))
        browser.wait_for("first frame", lambda s: s["status"] == "running", web_test.START_LIMIT_S)
        if args.scene.startswith("level"):
            browser.wait_for("the level", lambda s: s["scene"] == "PlayArea_Final", web_test.START_LIMIT_S)
        if args.load:
            return report_load(browser)
        time.sleep(args.settle)
        browser.driver.execute_script(RECORDER)
        time.sleep(args.seconds)
        stamps, steps, gpu, log = browser.driver.execute_script(
            "window.__recording = false; return [window.__frameStamps, window.driftGarage.stepTimes.slice(),"
            " window.driftGarage.gpu || '', window.driftGarage.qualityLine || ''];")
        frames = [b - a for a, b in zip(stamps, stamps[1:])]
        result = {
            "renderer": args.renderer, "scene": args.scene, "gpu": gpu, "quality": log, "frames": len(frames),
            "frame_p50": percentile(frames, 50), "frame_p95": percentile(frames, 95),
            "frame_p99": percentile(frames, 99),
            "step_p50": percentile(steps, 50), "step_p99": percentile(steps, 99),
            "errors": [e["message"] for e in browser.errors()],
        }
        if args.json:
            print(json.dumps(result))
        else:
            print(f"{args.renderer} {args.scene}: {len(frames)} frames, page frame p50 {result['frame_p50']:.1f} ms "
                  f"p95 {result['frame_p95']:.1f} ms p99 {result['frame_p99']:.1f} ms; world step p50 "
                  f"{result['step_p50']:.1f} ms p99 {result['step_p99']:.1f} ms  [{gpu}] {log}")
            for e in result["errors"]:
                print("  console:", e)


if __name__ == "__main__":
    main()
