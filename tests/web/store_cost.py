#!/usr/bin/env python3
"""The saved game's cost in the browser, for the closing figures (not a test: timings live outside tests).

In headless Chromium on the page as scripts/web.sh --serve serves it: the mean time of one commit of five
changed keys (the game's SQLite store, on the page's in-memory file system), and the mean time of writing the
saved game's folder to IndexedDB afterwards (what makes a commit durable in the browser; the page does it after
every frame whose store committed, without holding the frame). Run it on the measurement cores:
  taskset -c 12,13 python3 tests/web/store_cost.py --site build-web/site
The desktop's commit is bench/prefs_bench.cpp's BM_FlushFiveChangedKeys.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_test  # noqa: E402

PERSIST = """
const done = arguments[arguments.length - 1];
const times = [];
const one = () => {
  if (!Module.persistIdle()) return setTimeout(one, 5);
  const before = window.driftGarage.writes, start = performance.now();
  Module.persistSave();
  const wait = () => {
    if (window.driftGarage.writes === before) return setTimeout(wait, 0);
    times.push(performance.now() - start);
    if (times.length < arguments[0]) one(); else done(times);
  };
  wait();
};
one();
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", default=os.path.join(web_test.ROOT, "build-web", "site"))
    parser.add_argument("--commits", type=int, default=500)
    parser.add_argument("--writes", type=int, default=30)
    args = parser.parse_args()
    with web_test.page_in_browser(args.site) as (server, browser):
        browser.driver.set_script_timeout(300)
        browser.driver.get(server.address)
        browser.wait_for("first frame", lambda s: s["status"] == "running", web_test.START_LIMIT_S)
        browser.wait_frames(30)
        commit_ms = browser.driver.execute_script(f"return Module._web_measure_store({args.commits})")
        writes = sorted(browser.driver.execute_async_script(PERSIST, args.writes))
        browser.driver.execute_script("Module._web_forget_store_measure()")
        print(f"one commit of five keys: {commit_ms * 1000:.0f} us (mean of {args.commits}); the saved game's "
              f"folder written to IndexedDB: median {writes[len(writes) // 2]:.1f} ms, "
              f"max {writes[-1]:.1f} ms ({args.writes} writes)")


if __name__ == "__main__":
    main()
