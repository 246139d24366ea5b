// Starts the game in the page: checks that the browser can run it (WebGL 2, threads), shows the loading
// bar while the code and data download, turns the address's parameters into the game's flags
// (?autopilot&level=3 is --autopilot --level 3), keeps the saved game when the page is hidden or closed,
// and tells tests and the player what the game is doing (window.driftGarage).
"use strict";

// Whether the page asks a phone held upright to be turned (an overlay over the game). Turn it off once the
// game has screens of its own for a phone held upright.
const ASK_TO_TURN_THE_PHONE = true;

(function () {
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  const message = document.getElementById("message");
  const started = performance.now();
  const state = (window.driftGarage = {
    status: "loading", scene: "", coins: 0, level: 0, frames: 0, firstFrameMs: null, error: null, writes: 0,
    autopilot: null, stepTimes: [], saveProblem: null, car: null, tilt: "unasked", shared: [],
    // Each scene the game went to and when (ms since the page opened).
    scenes: [], pads: 0,
  });

  function fail(why) {
    state.status = "failed";
    state.error = why;
    loading.hidden = true;
    message.hidden = false;
    message.textContent = why;
  }

  // The game draws with WebGL 2 and runs its loader on threads, which need a cross-origin isolated page.
  const probe = document.createElement("canvas");
  if (!probe.getContext("webgl2")) {
    fail("This browser cannot show the game: it needs WebGL 2, which is missing or turned off here. " +
      "Try a current browser, or turn on hardware acceleration in its settings.");
    return;
  }
  if (typeof SharedArrayBuffer === "undefined" || !window.crossOriginIsolated) {
    fail("This page must be served with the headers Cross-Origin-Opener-Policy: same-origin and " +
      "Cross-Origin-Embedder-Policy: require-corp (scripts/web.sh --serve sends them).");
    return;
  }

  // A frame at a phone's full pixel ratio would not hold; two pixels per CSS pixel is sharp enough.
  const ratio = Math.min(window.devicePixelRatio || 1, 2);
  Object.defineProperty(window, "devicePixelRatio", { get: () => ratio, configurable: true });

  // Browsers start sound only after a gesture on the page: the sound contexts the game opens (OpenAL on
  // WebAudio) are kept, and each touch, click or key resumes any that is still waiting.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext;
  if (NativeAudioContext) {
    window.AudioContext = class extends NativeAudioContext {
      constructor(...options) {
        super(...options);
        audioContexts.push(this);
      }
    };
  }
  state.audio = () => audioContexts.map((context) => context.state);
  const resumeSound = () => {
    for (const context of audioContexts) if (context.state === "suspended") context.resume();
  };
  for (const kind of ["touchend", "pointerup", "mousedown", "keydown"])
    window.addEventListener(kind, resumeSound, { capture: true, passive: true });

  // Some phones let a page read the device's orientation only once the player allows it, and ask only from
  // within a gesture: the first touch asks. Refused, the game steers on the arrows where tilt was chosen.
  const askForTilt = () => {
    window.removeEventListener("touchend", askForTilt, true);
    const Orientation = window.DeviceOrientationEvent;
    if (!Orientation || typeof Orientation.requestPermission !== "function") {
      state.tilt = "not asked";
      return;
    }
    state.tilt = "asking";
    const refused = () => {
      state.tilt = "refused";
      if (window.Module && Module._web_tilt_refused) Module._web_tilt_refused();
    };
    Orientation.requestPermission().then((answer) => {
      if (answer === "granted") state.tilt = "granted";
      else refused();
    }, refused);
  };
  window.addEventListener("touchend", askForTilt, { capture: true, passive: true });

  // A phone: landscape while the game is full screen, and a prompt to turn it while it is held upright.
  const phone = navigator.maxTouchPoints > 0 && Math.min(screen.width, screen.height) < 900;
  if (phone) document.body.classList.add("phone");
  if (ASK_TO_TURN_THE_PHONE) document.body.classList.add("ask-to-turn");
  document.addEventListener("fullscreenchange", () => {
    if (!phone || !document.fullscreenElement || !screen.orientation || !screen.orientation.lock) return;
    screen.orientation.lock("landscape").catch(() => {});
  });

  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: (status) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status);
      if (m) fill.style.width = Math.round((100 * Number(m[1])) / Math.max(1, Number(m[2]))) + "%";
      if (status) text.textContent = status.replace(/\s*\(.*\)$/, "") + "\u2026";
    },
    onAbort: (what) => fail("The game stopped: " + what),
    gameFailed: (why) => fail(why),
    gameEnded: () => {
      state.status = "ended";
      message.hidden = false;
      message.textContent = "Thanks for playing. Reload the page to play again.";
    },
    firstFrame: () => {
      state.firstFrameMs = performance.now() - started;
      state.status = "running";
      loading.hidden = true;
      document.getElementById("canvas").focus();
    },
    gameState: (scene, coins, level, frames) => {
      if (scene !== state.scene) state.scenes.push([scene, performance.now()]);
      state.scene = scene;
      state.coins = coins;
      state.level = level;
      state.frames = frames;
    },
    autopilotState: (outcome, report) => {
      state.autopilot = outcome;
      if (outcome !== "driving") console.log(report);
    },
    gameFrames: (frames, stepMs) => {
      state.frames = frames;
      // The last few seconds of the game's own frame times (its world step with the drawing calls).
      state.stepTimes.push(stepMs);
      if (state.stepTimes.length > 600) state.stepTimes.shift();
    },
    // What draws the game (the browser's WebGL and the renderer under it) and the quality it picked.
    rendererNamed: (name) => {
      state.gpu = name;
    },
    qualityChosen: (line) => {
      state.qualityLine = line;
    },
    // The player's car in a level: its steering (input and wheel angle), speed in km/h, heading in degrees,
    // place on the ground, the control mode (1 arrows, 2 tilt, 3 wheel), the game's clock in seconds, and the
    // throttle and brake the car takes (0 to 1, from every device).
    carState: (steer, wheel, speed, heading, x, z, mode, time, throttle, brake) => {
      state.car = { steer, wheel, speed, heading, x, z, mode, time, throttle, brake };
    },
    padsOpen: (count) => {
      state.pads = count;
    },
    // The game's share text: the browser's share sheet where there is one, else the clipboard.
    shareText: (text) => {
      if (navigator.share) {
        state.shared.push({ through: "share", text });
        navigator.share({ text }).catch(() => {});
        return true;
      }
      if (navigator.clipboard && navigator.clipboard.writeText) {
        state.shared.push({ through: "clipboard", text });
        navigator.clipboard.writeText(text).catch((why) => console.warn("The clipboard refused the text: " + why));
        return true;
      }
      return false;
    },
    saveNoticeShown: (why) => {
      state.saveProblem = why;
    },
    onPersisted: (writes) => {
      state.writes = writes;
    },
  };

  // Hidden or closed: the game stores what is pending and writes the saved game out at once.
  const storeNow = () => {
    if (window.Module && Module._web_store_now && state.status === "running") Module._web_store_now();
  };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") storeNow();
  });
  window.addEventListener("pagehide", storeNow);

  const script = document.createElement("script");
  script.src = "drift_garage.js";
  script.onerror = () => fail("The game's code could not be loaded.");
  document.body.appendChild(script);
})();
