#!/usr/bin/env python3
"""The game in a real browser: Debian's headless Chromium, driven through chromedriver, against the page
served on 127.0.0.1 the way scripts/web.sh --serve serves it.

Usage: web_test.py --site DIR [--shots DIR] [unittest arguments]
The page reports what the game shows in window.driftGarage (scene, coins, level, frames); every touch a test
makes is a real touch event from the browser's input pipeline, never a call into the game.
"""
import argparse
import contextlib
import math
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

    # How each renderer is asked for: headless on Chromium's own software WebGL, or a window on the X server
    # in $DISPLAY drawn through ANGLE on the machine's OpenGL (Mesa's llvmpipe, as the desktop build draws).
    RENDERER_FLAGS = {
        "swiftshader": ("--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"),
        "mesa": ("--use-gl=angle", "--use-angle=gl"),
    }

    def __init__(self, profile, renderer="swiftshader", extra_flags=()):
        options = webdriver.ChromeOptions()
        options.binary_location = find_browser()
        for flag in ("--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-quic", f"--user-data-dir={profile}",
                     f"--window-size={WIDTH},{HEIGHT}", "--ignore-gpu-blocklist",
                     *self.RENDERER_FLAGS[renderer], *extra_flags):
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

    def wait_game_seconds(self, seconds, limit_s=START_LIMIT_S):
        """Waits for `seconds` of the level's game time (its clock runs by the frame's time, so a busy
        machine's slower frames take as long in game time as a quiet machine's)."""
        start = self.state()["car"]["time"]
        return self.wait_for(f"{seconds} s of game time", lambda s: s["car"]["time"] >= start + seconds, limit_s)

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


    def touch(self, *points):
        """The fingers on the page now, in CSS pixels (none lifts them all): real touch events through the
        browser's DevTools input, a finger missing from the last set being lifted and a new one put down."""
        if points:
            kind = "touchMove" if getattr(self, "_fingers", 0) == len(points) else "touchStart"
            touch_points = [{"x": x, "y": y, "id": i, "radiusX": 8, "radiusY": 8, "force": 1}
                            for i, (x, y) in enumerate(points)]
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": touch_points})
        else:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self._fingers = len(points)

    def tilt(self, beta, gamma):
        """The device's orientation (degrees about its x and y axes), as the browser's own orientation sensor
        would report it: the DevTools sensor override, which the page receives as deviceorientation events
        (turned on before the page opens: a page that found no sensor does not look again)."""
        if not getattr(self, "_sensor", False):
            self.driver.execute_cdp_cmd("Emulation.setSensorOverrideEnabled",
                                        {"enabled": True, "type": "relative-orientation"})
            self._sensor = True
        # The rotation about z (alpha, none), then x (beta), then y (gamma), as a quaternion.
        half_b, half_g = math.radians(beta) / 2, math.radians(gamma) / 2
        qx = (math.sin(half_b), 0.0, 0.0, math.cos(half_b))
        qy = (0.0, math.sin(half_g), 0.0, math.cos(half_g))
        x = qx[3] * qy[0] + qx[0] * qy[3] + qx[1] * qy[2] - qx[2] * qy[1]
        y = qx[3] * qy[1] - qx[0] * qy[2] + qx[1] * qy[3] + qx[2] * qy[0]
        z = qx[3] * qy[2] + qx[0] * qy[1] - qx[1] * qy[0] + qx[2] * qy[3]
        w = qx[3] * qy[3] - qx[0] * qy[0] - qx[1] * qy[1] - qx[2] * qy[2]
        self.driver.execute_cdp_cmd("Emulation.setSensorOverrideReadings", {
            "type": "relative-orientation", "reading": {"quaternion": {"x": x, "y": y, "z": z, "w": w}}})


MENU_ROW_Y = 557
# The address's flag for a game whose simulated ad network fills nothing.
NO_ADVERTS = "?ad-fill=never"
# Where the level's touch panel sits in a 1280x720 page (the level lays out on a 1280x720 reference).
GAS = (1190, 610)
LEFT_ARROW, RIGHT_ARROW = (90, 620), (240, 620)
WHEEL = (170, 550)
CONTROL_MODE = (1216, 240)
# How long a steering test holds the gas and the turn, in seconds of game time.
DRIVE_S = 0.8
ARROWS, TILT, WHEEL_MODE = 1, 2, 3
# The menu's row of small buttons along the bottom.
MORE_GAMES, SHARE = (640, MENU_ROW_Y), (855, MENU_ROW_Y)


# Headless Chromium has no pad of its own and no way to emulate one: the page's Gamepad API is given a pad
# with the browser's standard layout, which SDL reads as the browser's would be. The pad reports a change as a
# real one does, by a new timestamp. __button(index, down) presses one of its buttons (0 A, 1 B, 12-15 the
# d-pad's up, down, left, right), __trigger(value) the right trigger (__trigger(value, 6) the left one, as far
# as `value` from 0 to 1, pressed past half way as a browser reports it), __stick(x) pushes the left stick.
PAD_SHIM = (
    "const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));"
    "window.__pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',"
    " timestamp: 1, axes: [0, 0, 0, 0], buttons };"
    "navigator.getGamepads = () => [window.__pad, null, null, null];"
    "window.__button = (i, down) => { const p = window.__pad;"
    " p.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 }; p.timestamp++; };"
    "window.__trigger = (value, button = 7) => { const p = window.__pad;"
    " p.buttons[button] = { pressed: value > 0.5, touched: value > 0, value }; p.timestamp++; };"
    "window.__stick = (x) => { const p = window.__pad; p.axes = [x, 0, 0, 0]; p.timestamp++; };")
PAD_A, PAD_B, PAD_RIGHT = 0, 1, 15
PAD_LEFT_TRIGGER, PAD_RIGHT_TRIGGER = 6, 7
# How far a trigger must travel before it counts (the game's dead zone, platform/engine/input/gamepad.hpp).
TRIGGER_DEAD_ZONE = 0.06


@contextlib.contextmanager
def page_in_browser(site, **browser_options):
    """A server for `site` and a browser on a new profile, both ended afterwards (for the figures' scripts)."""
    server = Server(site)
    profile = tempfile.mkdtemp(prefix="drift_garage_figures_")
    browser = None
    try:
        browser = Browser(profile, **browser_options)
        yield server, browser
    finally:
        if browser:
            browser.quit()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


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

    def fresh_browser(self):
        """Ends this browser and starts another on a new profile: the next case of a table starts clean."""
        self.tearDown()
        self.setUp()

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
        # The dusk backdrop behind the buttons, not the page's black: the sky's glow above the hills and
        # the road below them.
        for x, y in ((80, 200), (1200, 380), (640, 690)):
            self.assertNotEqual(picture.pixel(x, y)[:3], (0, 0, 0), (x, y))
        self.assertEqual(self.browser.errors(), [])
        print(f"\n  first menu frame {state['firstFrameMs']:.0f} ms after the page opened", file=sys.stderr)

    def test_taps_on_play_next_and_drive_reach_the_garage_start_the_sound_and_level_1(self):
        # Online, the simulated ad network shows an interstitial on the way to the garage, as on the desktop;
        # this walk through the menus is played without adverts (they have tests of their own).
        self.open(NO_ADVERTS)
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

    def test_a_level_on_a_software_renderer_keeps_the_quality_picked_for_one(self):
        # Judged by the time between the page's frames (the drawing included), a software renderer's frames
        # never run far under budget, so the picker must not step the level's picture up.
        self.open("?level=1")
        self.browser.wait_for("level 1", lambda s: s["scene"] == "PlayArea_Final", START_LIMIT_S)
        self.assertIn("Quality low (picked for a software renderer)", self.browser.state()["qualityLine"])
        # Past the picker's first verdict (90 frames that draw a scene).
        state = self.browser.wait_frames(120)
        self.assertIn("SwiftShader", state["gpu"])
        self.assertIn("Quality low", state["qualityLine"])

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
        # Online, the simulated ad network shows an interstitial on the way to the garage, as on the desktop;
        # this walk through the menus is played without adverts (they have tests of their own).
        self.open(NO_ADVERTS)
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

    def open_level_1(self, query=""):
        self.open("?level=1" + query)
        self.browser.wait_for("level 1 and its car", lambda s: s["scene"] == "PlayArea_Final" and s["car"],
                              START_LIMIT_S)
        self.browser.wait_frames(30)

    def choose_mode(self, mode):
        """Taps the level's control mode button until the car is steered in `mode`."""
        for _ in range(3):
            if self.browser.state()["car"]["mode"] == mode:
                return
            before = self.browser.state()["car"]["mode"]
            self.browser.tap(*CONTROL_MODE)
            self.browser.wait_for("the next control mode", lambda s: s["car"]["mode"] != before, START_LIMIT_S)
        self.assertEqual(self.browser.state()["car"]["mode"], mode)

    def drive_steering(self, steer, direction):
        """Holds the gas with one finger while `steer` turns the car one way; gives the car's state at the end
        and the change of its heading (degrees, to the right positive) and its place over the hold."""
        before = self.browser.state()["car"]
        steer(direction)
        after = self.browser.wait_game_seconds(DRIVE_S)["car"]
        turn = (after["heading"] - before["heading"] + 540) % 360 - 180
        moved = ((after["x"] - before["x"]) ** 2 + (after["z"] - before["z"]) ** 2) ** 0.5
        return after, turn, moved

    def test_touch_and_tilt_steer_the_car_in_each_control_mode(self):
        # Held level (upright by 45 degrees, neither side down) until the tilt steers.
        self.browser.tilt(45, 0)
        browser = self.browser
        wheel_x, wheel_y = WHEEL
        # Each mode and how it turns the car one way (+1 right, -1 left), the gas held by another finger.
        modes = [
            ("arrows, a hold on an arrow", ARROWS,
             lambda d: browser.touch(GAS, RIGHT_ARROW if d > 0 else LEFT_ARROW)),
            ("tilt, the device's orientation", TILT,
             lambda d: (browser.tilt(45, 30 * d), browser.touch(GAS))),
            ("wheel, a drag on the wheel", WHEEL_MODE,
             lambda d: (browser.touch(GAS, WHEEL), browser.touch(GAS, (wheel_x + 20 * d, wheel_y)),
                        browser.touch(GAS, (wheel_x + 90 * d, wheel_y)))),
        ]
        for name, mode, steer in modes:
            with self.subTest(mode=name):
                # Each mode from the level's start, the car on open ground.
                self.open_level_1()
                self.choose_mode(mode)
                for direction in (1, -1):
                    try:
                        car, turn, moved = self.drive_steering(steer, direction)
                        print(f"\n  {name}, {'right' if direction > 0 else 'left'}: steer {car['steer']:+.2f}, "
                              f"wheels {car['wheel']:+.1f} deg, {car['speed']:.0f} km/h, turned {turn:+.1f} deg, "
                              f"moved {moved:.1f} m", file=sys.stderr)
                        self.assertGreater(car["steer"] * direction, 0.2)
                        self.assertGreater(car["wheel"] * direction, 1)
                        # The car drove and turned the way it was steered.
                        self.assertGreater(moved, 1)
                        self.assertGreater(turn * direction, 2)
                    finally:
                        # The fingers lift and the phone is held level again, whatever the checks found, so
                        # the next mode starts with no touch left down.
                        browser.touch()
                        if mode == TILT:
                            browser.tilt(45, 0)
                    browser.wait_for("the steering let go", lambda s: abs(s["car"]["steer"]) < 0.05, START_LIMIT_S)
        self.assertEqual(browser.errors(), [])

    def test_the_first_touch_asks_for_the_tilt_and_a_refusal_steers_on_the_arrows(self):
        # As on a phone whose browser asks before a page may read the orientation: answered one way or the other.
        for answer, mode in (("granted", TILT), ("denied", ARROWS)):
            with self.subTest(answer=answer):
                self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
                    "window.__asked = 0; DeviceOrientationEvent.requestPermission = () => "
                    f"(window.__asked++, Promise.resolve('{answer}'));")})
                self.open_level_1()
                # The first touch is a tap on the control mode button (a new game steers on the arrows).
                self.browser.tap(*CONTROL_MODE)
                self.browser.wait_for("the answer", lambda s: s["tilt"] in ("granted", "refused"), START_LIMIT_S)
                self.assertEqual(self.browser.driver.execute_script("return window.__asked"), 1)
                # Tilt chosen (the modes go round: arrows, tilt, wheel) is kept when allowed; refused, the car
                # stays on the arrows however often it is chosen.
                for _ in range(3):
                    if self.browser.state()["car"]["mode"] == TILT:
                        break
                    self.browser.tap(*CONTROL_MODE)
                    self.browser.wait_frames(5)
                self.assertEqual(self.browser.wait_frames(10)["car"]["mode"], mode)
                self.fresh_browser()

    def open_menu(self):
        self.open()
        # The menu's buttons have slid in.
        self.browser.wait_frames(120)

    def test_the_banner_shows_while_the_browser_is_online_as_on_the_desktop(self):
        # The page cannot see the device's network; the browser says whether it is online, and the simulated
        # ad network serves its banner only then.
        for online in (True, False):
            with self.subTest(online=online):
                says = "true" if online else "false"
                self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                    "source": f"Object.defineProperty(Navigator.prototype, 'onLine', {{ get: () => {says} }});"})
                self.open_menu()
                picture = self.browser.screenshot(f"menu_{'online' if online else 'offline'}.png")
                # The banner's white "Advertisement" on its strip at the bottom (the road's dashes are yellow).
                white = sum(1 for y in range(625, 715, 2) for x in range(330, 950, 2)
                            if min(picture.pixel(x, y)) > 200)
                if online:
                    self.assertGreater(white, 100)
                else:
                    self.assertLess(white, 10)
                self.assertEqual(self.browser.errors(), [])
                self.fresh_browser()

    def test_share_goes_to_the_share_sheet_where_there_is_one_else_to_the_clipboard(self):
        # What the browser offers, made so (a desktop's headless Chromium has neither for real), and what the
        # page must use.
        browsers = [
            ("share", "navigator.share = (data) => { window.__took.push(['share', data.text]); "
                      "return Promise.resolve(); };"),
            ("clipboard", "Object.defineProperty(navigator, 'share', { value: undefined });"
                          "navigator.clipboard.writeText = (text) => { window.__took.push(['clipboard', text]); "
                          "return Promise.resolve(); };"),
        ]
        for through, offers in browsers:
            with self.subTest(through=through):
                self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                    {"source": "window.__took = [];" + offers})
                self.open_menu()
                self.browser.tap(*SHARE)
                self.browser.wait_frames(10)
                took = self.browser.driver.execute_script("return window.__took")
                self.assertEqual(len(took), 1, took)
                self.assertEqual(took[0][0], through)
                # The game's share text, with the store's address.
                self.assertIn("play.example.org", took[0][1])
                self.assertEqual(self.browser.errors(), [])
                self.fresh_browser()

    def test_more_games_opens_the_store_in_a_new_tab(self):
        self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.__opened = []; const open = window.open; window.open = function (...a) {"
            " window.__opened.push(a); return open.apply(this, a); };")})
        self.open_menu()
        driver = self.browser.driver
        game_tab = driver.current_window_handle
        self.browser.tap(*MORE_GAMES)
        deadline = time.monotonic() + START_LIMIT_S
        while len(driver.window_handles) < 2 and time.monotonic() < deadline:
            time.sleep(0.25)
        # A tab of its own, opened on the store's page.
        self.assertEqual(len(driver.window_handles), 2)
        opened = driver.execute_script("return window.__opened")
        self.assertEqual(len(opened), 1, opened)
        self.assertIn("play.example.org", opened[0][0])
        self.assertEqual(opened[0][1], "_blank")
        # Back from the store's tab, the game goes on in its own.
        store_tab = next(handle for handle in driver.window_handles if handle != game_tab)
        driver.switch_to.window(store_tab)
        driver.close()
        driver.switch_to.window(game_tab)
        self.browser.wait_frames(10)
        self.assertEqual(self.browser.state()["scene"], "Splash")

    def test_a_phone_held_upright_is_asked_to_turn_and_full_screen_locks_it_to_landscape(self):
        # (what the page runs on, its size and orientation, whether the prompt shows)
        cases = [
            ("a phone held upright", True, 390, 844, "portraitPrimary", 0, True),
            ("a phone held sideways", True, 844, 390, "landscapePrimary", 90, False),
            ("a desktop window taller than wide", False, 700, 900, "portraitPrimary", 0, False),
        ]
        for name, phone, width, height, orientation, angle, prompt in cases:
            with self.subTest(page=name):
                driver = self.browser.driver
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 2 if phone else 1, "mobile": phone,
                    "screenWidth": width, "screenHeight": height,
                    "screenOrientation": {"type": orientation, "angle": angle}})
                driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                       {"enabled": phone, "maxTouchPoints": 5 if phone else 1})
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
                    "window.__locked = []; if (screen.orientation) screen.orientation.lock = (how) =>"
                    " (window.__locked.push(how), Promise.resolve());")})
                self.open()
                shown = driver.execute_script(
                    "return getComputedStyle(document.getElementById('turn')).display !== 'none'")
                self.assertEqual(shown, prompt)
                # Full screen (as the game's own toggle asks from a gesture): a phone is held in landscape.
                driver.execute_cdp_cmd("Runtime.evaluate", {
                    "expression": "document.documentElement.requestFullscreen()", "userGesture": True,
                    "awaitPromise": True})
                self.browser.wait_frames(5)
                self.assertEqual(driver.execute_script("return window.__locked"), ["landscape"] if phone else [])
                self.assertEqual(self.browser.errors(), [])
                self.fresh_browser()

    def test_a_game_controller_from_the_browser_opens_its_trigger_drives_and_its_stick_steers_the_car(self):
        self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAD_SHIM})
        self.open_level_1()
        browser = self.browser
        self.assertEqual(browser.state()["pads"], 1)
        self.assertLess(browser.state()["car"]["speed"], 1)
        browser.driver.execute_script("window.__trigger(1)")
        self.assertGreater(browser.wait_game_seconds(DRIVE_S)["car"]["speed"], 5)
        browser.driver.execute_script("window.__trigger(0)")
        # The left stick steers, each way from its first push at rest, the trigger held meanwhile as a touch
        # test holds the gas; each way from the level's start, on open ground.
        for direction in (1, -1):
            if direction < 0:
                self.open_level_1()
            car, turn, moved = self.drive_steering(
                lambda d: browser.driver.execute_script(f"window.__stick({0.8 * d}); window.__trigger(1)"), direction)
            print(f"\n  pad stick, {'right' if direction > 0 else 'left'}: steer {car['steer']:+.2f}, wheels "
                  f"{car['wheel']:+.1f} deg, {car['speed']:.0f} km/h, turned {turn:+.1f} deg, moved {moved:.1f} m",
                  file=sys.stderr)
            self.assertGreater(car["steer"] * direction, 0.2)
            self.assertGreater(car["wheel"] * direction, 1)
            self.assertGreater(moved, 1)
            self.assertGreater(turn * direction, 2)
            browser.driver.execute_script("window.__stick(0); window.__trigger(0)")
            browser.wait_for("the stick let go", lambda s: abs(s["car"]["steer"]) < 0.05, START_LIMIT_S)
        self.assertEqual(browser.errors(), [])

    def test_a_game_controllers_triggers_press_the_pedals_as_far_as_they_are_pressed(self):
        # The browser gives each trigger's travel; a trigger half way down is half the throttle (or brake), not
        # nothing (below the browser's "pressed") or everything (above it).
        self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAD_SHIM})
        self.open_level_1()
        browser = self.browser
        self.assertEqual(browser.state()["pads"], 1)
        cases = [("throttle", PAD_RIGHT_TRIGGER, 0.3), ("throttle", PAD_RIGHT_TRIGGER, 0.65),
                 ("throttle", PAD_RIGHT_TRIGGER, 1.0), ("brake", PAD_LEFT_TRIGGER, 0.45)]
        for pedal, button, travel in cases:
            with self.subTest(pedal=pedal, travel=travel):
                browser.driver.execute_script(f"window.__trigger({travel}, {button})")
                car = browser.wait_frames(5)["car"]
                expected = (travel - TRIGGER_DEAD_ZONE) / (1 - TRIGGER_DEAD_ZONE)
                print(f"\n  {pedal} trigger at {travel:.2f}: the car takes {car[pedal]:.3f} (expected {expected:.3f})",
                      file=sys.stderr)
                self.assertAlmostEqual(car[pedal], expected, delta=0.01)
                browser.driver.execute_script(f"window.__trigger(0, {button})")
                self.assertEqual(browser.wait_frames(5)["car"][pedal], 0)
        self.assertEqual(browser.errors(), [])

    def test_a_game_controller_from_the_browser_works_the_menu_with_its_d_pad_a_and_b(self):
        self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAD_SHIM})
        self.open(NO_ADVERTS)
        browser = self.browser
        browser.wait_frames(60)

        def press(button):
            browser.driver.execute_script(f"window.__button({button}, true)")
            browser.wait_frames(5)
            browser.driver.execute_script(f"window.__button({button}, false)")
            return browser.wait_frames(20)

        def play_button():
            return browser.screenshot("pad_menu.png").pixel(340, 308)

        # The first press shows where the focus is (on PLAY) and changes nothing else.
        menu = play_button()
        press(PAD_A)
        self.assertEqual(browser.state()["scene"], "Splash")
        # B is the back key: the quit question comes up over the menu (its dark panel over PLAY), and A answers
        # it with its focused NO.
        press(PAD_B)
        asked = play_button()
        self.assertLess(sum(asked), sum(menu) / 2, (asked, menu))
        press(PAD_A)
        back = play_button()
        self.assertLess(max(abs(a - b) for a, b in zip(back, menu)), 24, (back, menu))
        # The d-pad moves the focus right, from PLAY to level 1, and A starts it.
        press(PAD_RIGHT)
        press(PAD_A)
        state = browser.wait_for("level 1", lambda s: s["scene"] == "PlayArea_Final", START_LIMIT_S)
        self.assertEqual(state["level"], 1)
        self.assertEqual(browser.errors(), [])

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
