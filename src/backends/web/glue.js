// The page around the program: the canvas with the screen, the keyboard, the
// speaker, the full-screen switch and the closing screen. WebBackend.cpp
// calls the methods of `opampWeb`; the program's waits end at `sleep`.
var opampWeb = (function () {
  "use strict";

  const kWidth = 640;
  const kHeight = 480;
  const kVolume = 0.09;  // of full scale: audible, not harsh (as on the desktop)
  const kLowestHertz = 37;

  const web = {
    firstFrameAt: null,  // performance.now() of the first frame painted
    tones: [],           // [hertz, seconds, performance.now()] of every tone queued to sound (a few: the exit chimes)
    ended: false,
    endedAt: null,
  };

  let context = null;
  let image = null;
  let pixels = 0;   // the screen's attributes in the program's memory
  let palette = 0;  // 16 RGB triples there
  let paintPending = false;
  let namedKeys = new Set();
  const keys = [];  // DOM key values not yet taken, oldest first
  let wake = null;  // ends the program's current wait
  let audio = null; // the AudioContext; false where there is none
  let speaker = null;
  let toneEnd = 0;  // when the last queued tone ends, in the context's time

  function element(id) { return document.getElementById(id); }

  // --- screen ---------------------------------------------------------------

  function paint() {
    paintPending = false;
    if (context === null) return;
    const out = new Uint32Array(image.data.buffer);
    const colours = new Uint32Array(16);
    for (let i = 0; i < 16; ++i) {
      const r = HEAPU8[palette + 3 * i];
      const g = HEAPU8[palette + 3 * i + 1];
      const b = HEAPU8[palette + 3 * i + 2];
      colours[i] = (0xff000000 | (b << 16) | (g << 8) | r) >>> 0;  // RGBA bytes, little-endian
    }
    const screen = HEAPU8.subarray(pixels, pixels + kWidth * kHeight);
    for (let i = 0; i < screen.length; ++i) out[i] = colours[screen[i] & 15];
    context.putImageData(image, 0, 0);
    if (web.firstFrameAt === null) web.firstFrameAt = performance.now();
  }

  web.requestPaint = function () {
    if (paintPending) return;
    paintPending = true;
    requestAnimationFrame(paint);
  };

  // The largest whole number of device pixels per screen pixel that fits the
  // window (shrunk, keeping the aspect, where the window is smaller), centred
  // by the page's layout with black around it.
  function layout() {
    const full = document.fullscreenElement != null;
    element("hint").hidden = full;
    const ratio = window.devicePixelRatio || 1;
    const hint = full ? 0 : element("hint").offsetHeight;
    const width = window.innerWidth * ratio;
    const height = Math.max(0, window.innerHeight - hint) * ratio;
    const scale = Math.floor(Math.min(width / kWidth, height / kHeight));
    let w, h;
    if (scale >= 1) {
      w = kWidth * scale;
      h = kHeight * scale;
    } else if (width * kHeight <= height * kWidth) {
      w = width;
      h = width * kHeight / kWidth;
    } else {
      h = height;
      w = height * kWidth / kHeight;
    }
    for (const id of ["screen", "closing"]) {
      element(id).style.width = w / ratio + "px";
      element(id).style.height = h / ratio + "px";
    }
  }

  // The ratio changes without a resize when the window moves to another display.
  function watchPixelRatio() {
    const query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", function () {
      layout();
      watchPixelRatio();
    }, { once: true });
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  // --- keys ----------------------------------------------------------------

  function onKeyDown(event) {
    if (web.ended) return;
    if (event.key === "Enter" && event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    // AltGr types characters; other keys held with Ctrl, Alt or Meta are the
    // browser's (reload, new tab, ...).
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return;
    const named = namedKeys.has(event.key);
    if (!named && Array.from(event.key).length !== 1) return;  // Shift, Dead, ...
    event.preventDefault();
    startAudio();
    keys.push(event.key);
    if (wake !== null) wake();
  }

  web.nextKey = function () { return keys.length > 0 ? keys.shift() : null; };

  web.sleep = function (ms) {
    return new Promise(function (resolve) {
      let timer = null;
      wake = function () {
        wake = null;
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      // Timers take at most 2^31 - 1 ms; the program waits again after a longer one.
      if (ms >= 0) timer = setTimeout(wake, Math.min(ms, 0x7fffffff));
    });
  };

  // --- speaker ---------------------------------------------------------------

  // Browsers let a page sound only after a user gesture: the first key starts it.
  function startAudio() {
    if (audio === null) {
      const Context = window.AudioContext || window.webkitAudioContext;
      try {
        audio = Context ? new Context() : false;
      } catch (e) {
        audio = false;
      }
      if (audio) {
        speaker = audio.createGain();
        speaker.gain.value = kVolume;
        speaker.connect(audio.destination);
      }
    }
    if (audio && audio.state === "suspended") audio.resume().catch(function () {});
  }

  function sounding() { return audio && audio.state === "running"; }

  // Queued after the tones before; a tone too low or too high to sound is a
  // rest of the same length. Without a running speaker it counts as sounded.
  web.tone = function (hertz, seconds) {
    if (!sounding() || !(seconds > 0)) return;
    const start = Math.max(audio.currentTime, toneEnd);
    toneEnd = start + seconds;
    web.tones.push([hertz, seconds, performance.now()]);
    if (hertz < kLowestHertz || hertz > audio.sampleRate / 2) return;
    const oscillator = audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = hertz;
    oscillator.connect(speaker);
    oscillator.start(start);
    oscillator.stop(toneEnd);
  };

  function secondsLeft() { return sounding() ? Math.max(0, toneEnd - audio.currentTime) : 0; }

  function pause(ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); }

  // Until the queued tones have sounded; a speaker that stops taking them
  // holds the program at most a second longer than they last.
  web.drainTones = async function () {
    let left = secondsLeft();
    if (left <= 0) return;
    const deadline = performance.now() + (left + 1) * 1000;
    while (left > 0 && performance.now() < deadline) {
      await pause(Math.min(left * 1000, 250));
      left = secondsLeft();
    }
    await pause(1000 * ((audio && audio.outputLatency) || 0.05));
  };

  // --- start and end ---------------------------------------------------------

  web.attach = function (screenPixels, screenPalette, keyNames) {
    pixels = screenPixels;
    palette = screenPalette;
    namedKeys = new Set(keyNames.split(" "));
    context = element("screen").getContext("2d", { alpha: false });
    image = context.createImageData(kWidth, kHeight);
  };

  web.end = function (failure) {
    web.ended = true;
    web.endedAt = performance.now();
    keys.length = 0;
    if (audio) audio.close().catch(function () {});
    element("screen").hidden = true;
    if (failure) {
      element("failure").textContent = "Fehler: " + failure;
      element("failure").hidden = false;
    }
    element("closing").hidden = false;
    element("restart").focus();
  };

  Module["onAbort"] = function (what) {
    if (!web.ended) web.end(String(what));
  };

  window.addEventListener("keydown", onKeyDown);
  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  function setUpPage() {
    layout();
    if (window.matchMedia) watchPixelRatio();
    element("fullscreen").addEventListener("click", function (event) {
      toggleFullScreen();
      event.currentTarget.blur();
    });
    element("restart").addEventListener("click", function () { location.reload(); });
  }
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", setUpPage);
  } else {
    setUpPage();
  }

  return web;
})();
