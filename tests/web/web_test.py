#!/usr/bin/env python3
"""The game in a real browser: Debian's headless Chromium, driven through chromedriver, against the page
served on 127.0.0.1 the way scripts/web.sh --serve serves it.

Usage: web_test.py --site DIR [--shots DIR] [unittest arguments]
The page reports what the game shows in window.driftGarage (scene, coins, level, frames); every touch a test
makes is a real touch event from the browser's input pipeline, never a call into the game.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = None
SHOTS = None
WIDTH, HEIGHT = 1280, 720
# Generous limits for a software renderer on two cores; a test that waits this long has failed.
START_LIMIT_S = 120
LEVEL_LIMIT_S = 600


def find_browser():
    for name in (os.environ.get("GAME_WEB_BROWSER"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise unittest.SkipTest("no Chromium on PATH (set GAME_WEB_BROWSER)")


class Server:
    """The page's server (scripts/web_serve.py) on a free port of 127.0.0.1."""

    def __init__(self, site):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "scripts", "web_serve.py"), "--root", site, "--port", "0", "--quiet"],
            stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            self.stop()
            raise RuntimeError("the web server did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Browser:
    """One headless Chromium with a new, empty profile (so a saved game is this browser's only)."""

    def __init__(self, profile):
        options = webdriver.ChromeOptions()
        options.binary_location = find_browser()
        for flag in ("--headless", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-quic", f"--user-data-dir={profile}",
                     f"--window-size={WIDTH},{HEIGHT}", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--ignore-gpu-blocklist"):
            options.add_argument(flag)
        # Chromium will not start as root with its sandbox; a normal user keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = webdriver.Chrome(service=Service(executable_path=driver_path), options=options)
        # The page's own size whatever the headless window's frame takes.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
        self.console = []

    def quit(self):
        self.driver.quit()

    def state(self):
        return self.driver.execute_script("return window.driftGarage || null")

    def wait_for(self, what, test, limit_s):
        deadline = time.monotonic() + limit_s
        state = None
        while time.monotonic() < deadline:
            state = self.state()
            if state and state.get("status") == "failed":
                raise AssertionError(f"the page failed while waiting for {what}: {state.get('error')}")
            if state and test(state):
                return state
            time.sleep(0.25)
        raise AssertionError(f"no {what} within {limit_s} s; the page last said {state}")

    def wait_frames(self, count, limit_s=START_LIMIT_S):
        start = self.state()["frames"]
        return self.wait_for(f"{count} more frames", lambda s: s["frames"] >= start + count, limit_s)

    def read_console(self):
        self.console += self.driver.get_log("browser")
        return self.console

    def errors(self):
        """Console errors, and the browser's reports of a wrong WebGL call (which it logs as warnings)."""
        return [entry for entry in self.read_console()
                if entry["level"] == "SEVERE" or "GL_INVALID" in entry["message"] or "WebGL:" in entry["message"]]

    def screenshot(self, name):
        data = self.driver.get_screenshot_as_png()
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            with open(os.path.join(SHOTS, name), "wb") as f:
                f.write(data)
        return read_png(data)

    def tap(self, x, y):
        """A finger down and up at (x, y) in CSS pixels: touch events from the browser itself."""
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=finger)
        actions.pointer_action.move_to_location(x, y).pointer_down().pause(0.15).pointer_up()
        actions.perform()


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="drift_garage_web_")
        self.browser = Browser(self.profile)

    def tearDown(self):
        self.browser.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query=""):
        self.browser.driver.get(self.server.address + query)
        return self.browser.wait_for("first frame", lambda s: s["status"] == "running", START_LIMIT_S)

    def test_the_page_draws_the_menu_with_no_console_errors(self):
        state = self.open()
        self.assertEqual(state["scene"], "Splash")
        # The menu's pictures are painted and its buttons have slid in after a few seconds of frames.
        self.browser.wait_frames(180)
        picture = self.browser.screenshot("menu.png")
        self.assertEqual((picture.width, picture.height), (WIDTH, HEIGHT))
        # A drawn menu has its backdrop, buttons and text: many colours, not one cleared colour.
        self.assertGreater(len(picture.colours()), 40)
        self.assertEqual(self.browser.errors(), [])
        print(f"\n  first menu frame {state['firstFrameMs']:.0f} ms after the page opened", file=sys.stderr)

    def test_taps_on_play_next_and_drive_reach_the_garage_start_the_sound_and_level_1(self):
        self.open()
        self.browser.wait_frames(120)
        # Where the buttons sit in a 1280x720 page (the menu's PLAY, the garage's NEXT, the partner's DRIVE).
        self.browser.tap(340, 308)
        self.browser.wait_frames(90)
        garage = self.browser.screenshot("garage.png")
        self.assertGreater(len(garage.colours()), 40)
        self.assertEqual(self.browser.state()["scene"], "Splash")
        # The first tap also started the sound, which a browser holds back until a gesture.
        self.assertEqual(set(self.browser.driver.execute_script("return window.driftGarage.audio()")), {"running"})
        self.browser.tap(1130, 547)
        self.browser.wait_frames(90)
        self.browser.tap(1130, 547)
        state = self.browser.wait_for("level 1", lambda s: s["scene"] == "PlayArea_Final", START_LIMIT_S)
        self.assertEqual(state["level"], 1)
        self.browser.wait_frames(120)
        level = self.browser.screenshot("level.png")
        self.assertGreater(len(level.colours()), 40)
        self.assertEqual(self.browser.errors(), [])

    def test_a_multisampled_level_draws_with_no_webgl_errors(self):
        # The high quality multisamples the scene and resolves it onto the canvas, as on a phone's GPU.
        self.open("?level=1&quality=high")
        self.browser.wait_for("level 1", lambda s: s["scene"] == "PlayArea_Final", START_LIMIT_S)
        self.browser.wait_frames(60)
        picture = self.browser.screenshot("level_high.png")
        self.assertGreater(len(picture.colours()), 40)
        self.assertEqual(self.browser.errors(), [])

    def test_a_browser_that_keeps_no_saved_game_shows_the_notice(self):
        # As in a private window that has no IndexedDB: the page's scripts find none.
        self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Object.defineProperty(window, 'indexedDB', { get: () => undefined });"})
        self.open()
        state = self.browser.wait_frames(30)
        self.assertEqual(state["saveProblem"], "this browser does not keep saved games")
        picture = self.browser.screenshot("save_notice.png")
        self.assertGreater(len(picture.colours()), 40)

    def test_a_purchase_is_kept_when_the_page_is_left_right_after_it(self):
        self.open()
        self.browser.wait_frames(120)
        self.browser.tap(340, 308)  # PLAY
        coins = self.browser.wait_frames(90)["coins"]
        # The garage's engine step (350 coins, in a 1280x720 page).
        self.browser.tap(365, 407)
        bought = self.browser.wait_for("the purchase", lambda s: s["coins"] < coins, START_LIMIT_S)["coins"]
        # Left at once, the frame the purchase showed in being the last: the page goes while its copy is written.
        self.browser.driver.get("about:blank")
        self.open()
        self.assertEqual(self.browser.wait_frames(10)["coins"], bought)

    def test_the_autopilot_finishes_level_1_and_the_coins_stay_after_a_reload(self):
        state = self.open()
        coins_before = self.browser.wait_frames(30)["coins"]
        self.open("?autopilot&level=1")
        self.browser.wait_for("level 1", lambda s: s["scene"] == "PlayArea_Final", START_LIMIT_S)
        # Over once the level's end sequence has paid ("ending" while it plays), not at the goal.
        ended = self.browser.wait_for("the level's end", lambda s: s["autopilot"] not in (None, "driving", "ending"),
                                      LEVEL_LIMIT_S)
        self.assertEqual(ended["autopilot"], "complete")
        paid = self.browser.wait_for("the level's payment", lambda s: s["coins"] > coins_before, START_LIMIT_S)
        # Let the store's write and the page's copy to IndexedDB finish.
        self.browser.wait_frames(60)
        self.browser.wait_for("the saved game written", lambda s: s["writes"] > 0, START_LIMIT_S)
        time.sleep(1)
        state = self.open()
        self.browser.wait_frames(10)
        self.assertGreaterEqual(self.browser.state()["coins"], paid["coins"])
        self.assertEqual(self.browser.errors(), [])


def main():
    global SITE, SHOTS
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("--shots", default=os.path.join(ROOT, "build-web", "shots"))
    args, rest = parser.parse_known_args()
    SITE, SHOTS = args.site, args.shots
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
