// The page around the program: the canvas with the screen, the keyboard, the
// speaker, the buttons under the picture (full screen, help, licences, whole
// multiples, saving and printing the picture), the address's key script,
// the message under the picture and the closing screen. WebBackend.cpp calls
// the methods of `opampWeb`; the program's waits end at `sleep`; at each
// animation frame the page asks the program for what changed.
var opampWeb = (function () {
  "use strict";

  const kWidth = 640;
  const kHeight = 480;
  const kVolume = 0.09;  // of full scale: audible, not harsh (as on the desktop)
  const kLowestHertz = 37;

  const web = {
    firstFrameAt: null,  // performance.now() of the first frame painted
    framesPainted: 0,    // frames that put changed pixels into the canvas
    tones: [],           // [hertz, seconds, performance.now()] of every tone queued to sound (a few: the exit chimes)
    ended: false,
    endedAt: null,
  };

  let context = null;
  let attached = false;
  let keysWaiting = 0;  // address of the program's count of keys waiting here
  let keysTaken = 0;    // address of its count of keys taken
  let paintPending = false;
  let namedKeys = new Set();
  const keys = [];  // DOM key values not yet taken, oldest first
  let wake = null;  // ends the program's current wait
  let audio = null; // the AudioContext; false where there is none
  let speaker = null;
  let resuming = false;  // a request to start the speaker is open
  let resumedAt = -Infinity;
  let toneEnd = 0;  // when the last queued tone ends, in the context's time
  let openPanel = null;  // the help or licence panel shown over the program

  function element(id) { return document.getElementById(id); }

  // The parameters of the address: after "?" or "#", separated by "&".
  function addressParameters() {
    const parts = [];
    for (const text of [location.search, location.hash]) {
      for (const part of text.replace(/^[?#]/, "").split("&")) if (part) parts.push(part);
    }
    return parts;
  }
  let wholeNumbers = addressParameters().some(function (p) {
    return p === "integer-scale" || p === "integer-scale=1";
  });

  // --- edition --------------------------------------------------------------

  // "lang=en" in the address asks for the English edition; the language
  // link beside "Vollbild" starts the program anew in the other one, since
  // the choice holds for a whole run (a key script of the address is not
  // played again).
  const kEnglish = addressParameters().includes("lang=en");
  web.english = function () { return kEnglish; };

  function switchLanguage() {
    const kept = location.hash.replace(/^#/, "").split("&").filter(function (p) {
      return p !== "" && !p.startsWith("lang=") && !p.startsWith("keys=");
    });
    if (!kEnglish) kept.push("lang=en");
    location.hash = kept.join("&");
    location.reload();
  }

  // The English edition's words for the page around the program: the
  // buttons (label, title) by id, and the other texts by selector.
  const kEnglishControls = {
    fullscreen: ["Full screen", "Full screen on and off (Alt+Enter)"],
    "help-link": ["Help"],
    "licences-link": ["Licences"],
    "whole-numbers": ["Whole numbers", "Enlarge the picture by whole multiples only"],
    keys: ["Keys", "Show or hide the keys under the picture"],
    save: ["Save picture", "Save the picture as a PNG file, as opamp-snap writes it"],
    print: ["Print", "Print the picture alone, 24 cm wide on A4 landscape"],
  };
  const kEnglishTexts = [
    ["#closing p:nth-of-type(1)", "The program has ended."],
    ["#closing p:nth-of-type(2)", "Reloading starts it again."],
    ["#restart", "Start again"],
    ["#hint", "Keyboard, mouse or touch: every page shows its keys at the bottom."],
    [".panel header", null],  // each: "Back to the program (or Escape)"
  ];

  function showEdition() {
    if (!kEnglish) return;
    document.documentElement.lang = "en";
    document.title = "Application circuits of the operational amplifier";
    for (const pair of kEnglishTexts) {  // no destructuring: the build's optimizer lacks it
      const text = pair[1];
      for (const e of document.querySelectorAll(pair[0])) {
        if (text !== null) {
          e.textContent = text;
        } else {
          e.querySelector("button").textContent = "Back to the program";
          e.lastChild.textContent = " (or Escape)";
        }
      }
    }
    element("help-en").setAttribute("aria-label", "Help");
    element("licences").setAttribute("aria-label", "Licences");
    // The headings the build wrote in both languages (the licences').
    for (const e of document.querySelectorAll("[data-en]")) e.textContent = e.dataset.en;
  }

  // --- screen ---------------------------------------------------------------

  function pixelRatio() {
    const ratio = window.devicePixelRatio;
    return ratio > 0 && isFinite(ratio) ? ratio : 1;
  }

  // The page area the picture may fill, in device pixels: the window less
  // the bar under the picture (none in full screen).
  function pageArea() {
    const ratio = pixelRatio();
    const full = document.fullscreenElement != null;
    element("controls").hidden = full;
    const bar = full ? 0 : element("controls").offsetHeight;
    // The keys on the screen (touch.js) stand over the bar, in full screen too.
    const strip = web.placeStrip ? web.placeStrip(bar) : 0;
    return {
      ratio: ratio,
      bar: bar,
      width: Math.max(0, Math.floor(window.innerWidth * ratio)),
      height: Math.max(0, Math.floor((window.innerHeight - bar - strip) * ratio)),
    };
  }

  // The program scales what changed since the last frame (as the desktop
  // does: whole pixels to the covering multiple, then smoothly down); the
  // page puts those pixels into the canvas, one device pixel each.
  function paint() {
    const start = performance.now();
    try {
      paintChanges();
    } finally {
      web.spent.frames += performance.now() - start;
    }
  }

  function paintChanges() {
    paintPending = false;
    if (!attached || web.ended) return;
    const area = pageArea();
    const at = Module["_opampWebFrame"](area.width, area.height, wholeNumbers ? 1 : 0) >> 2;
    if (at === 0) return;
    const width = HEAP32[at], height = HEAP32[at + 1];
    const canvas = element("screen");
    canvas.style.visibility = width > 0 ? "visible" : "hidden";
    if (width === 0) return;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (context === null) context = canvas.getContext("2d", { alpha: false, desynchronized: true });
    // Where the picture goes, in CSS pixels: its device pixels over the ratio.
    const place = [HEAP32[at + 2], HEAP32[at + 3], HEAP32[at + 4], HEAP32[at + 5]];
    for (const id of ["screen", "closing"]) {
      const style = element(id).style;
      style.width = place[0] / area.ratio + "px";
      style.height = place[1] / area.ratio + "px";
      style.left = place[2] / area.ratio + "px";
      style.top = place[3] / area.ratio + "px";
    }
    const dirtyWidth = HEAP32[at + 8];
    if (dirtyWidth > 0) {
      const pixels = HEAPU32[at + 10];
      const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                  width, height);
      context.putImageData(image, 0, 0, HEAP32[at + 6], HEAP32[at + 7], dirtyWidth, HEAP32[at + 9]);
      ++web.framesPainted;
    }
    if (web.firstFrameAt === null) web.firstFrameAt = performance.now();
  }

  web.requestPaint = function () {
    if (paintPending) return;
    paintPending = true;
    requestAnimationFrame(paint);
  };

  // The ratio changes without a resize when the window moves to another display.
  function watchPixelRatio() {
    const query = window.matchMedia("(resolution: " + pixelRatio() + "dppx)");
    query.addEventListener("change", function () {
      web.requestPaint();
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

  function toggleWholeNumbers() {
    wholeNumbers = !wholeNumbers;
    web.requestPaint();
  }

  // --- the picture saved and printed ------------------------------------------

  // The screen as the indexed PNG that opamp-snap writes.
  function picturePng() {
    const at = Module["_opampWebPng"]() >> 2;
    if (at === 0) return null;
    const start = HEAPU32[at];
    return new Blob([HEAPU8.slice(start, start + HEAPU32[at + 1])], { type: "image/png" });
  }

  function savePicture() {
    const png = picturePng();
    if (png === null) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(png);
    link.download = "opamp-circuits.png";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  // The picture for the printer: the screen alone, 24 cm wide on an A4
  // landscape page, its pixels unsmoothed (see the page's print style).
  function preparePrint() {
    const png = picturePng();
    if (png === null) return Promise.resolve();
    const image = element("printed");
    if (image.src) URL.revokeObjectURL(image.src);
    image.src = URL.createObjectURL(png);
    return image.decode().catch(function () {});
  }

  function printPicture() {
    preparePrint().then(function () { window.print(); });
  }

  // --- help and licences --------------------------------------------------------

  function showPanel(id) {
    if (openPanel !== null) element(openPanel).hidden = true;
    openPanel = id;
    element(id).hidden = false;
    element(id).focus();
  }

  function closePanel() {
    if (openPanel === null) return;
    element(openPanel).hidden = true;
    openPanel = null;
    window.focus();
  }

  // The buttons under the picture, in their order: each an id, its label,
  // what a click does, whether it shows as a link, and for a switch whether
  // it is on.
  const kControls = [
    { id: "fullscreen", label: "Vollbild", action: toggleFullScreen, title: "Vollbild ein und aus (Alt+Enter)" },
    { id: "language", label: "English", link: true, action: switchLanguage, lang: "en",
      title: "Das Programm auf Englisch neu starten" },
    { id: "keys", label: "Tasten", action: function () { if (web.toggleStrip) web.toggleStrip(); },
      on: function () { return web.stripShown ? web.stripShown() : false; },
      title: "Tasten unter dem Bild zeigen oder verbergen" },
    { id: "help-link", label: "Hilfe", link: true,
      action: function () { showPanel(kEnglish ? "help-en" : "help"); } },
    { id: "licences-link", label: "Lizenzen", link: true, action: function () { showPanel("licences"); } },
    { id: "whole-numbers", label: "Ganzzahlig", action: toggleWholeNumbers,
      on: function () { return wholeNumbers; },
      title: "Bild nur in ganzzahligen Vielfachen vergrößern" },
    { id: "save", label: "Bild speichern", action: savePicture,
      title: "Das Bild als PNG-Datei speichern, wie opamp-snap sie schreibt" },
    { id: "print", label: "Drucken", action: printPicture,
      title: "Das Bild allein drucken, 24 cm breit auf A4 quer" },
  ];

  function makeControls() {
    const bar = element("buttons");
    for (const control of kControls) {
      const button = document.createElement("button");
      button.type = "button";
      button.id = control.id;
      button.textContent = control.label;
      if (control.link) button.className = "link";
      if (control.title) button.title = control.title;
      if (control.lang) button.lang = control.lang;
      if (kEnglish && control.id === "language") {
        button.textContent = "Deutsch";
        button.lang = "de";
        button.title = "Restart the program in German";
      } else if (kEnglish && kEnglishControls[control.id]) {
        button.textContent = kEnglishControls[control.id][0];
        if (kEnglishControls[control.id][1]) button.title = kEnglishControls[control.id][1];
      }
      const show = function () {
        if (control.on) button.setAttribute("aria-pressed", control.on() ? "true" : "false");
      };
      show();
      button.addEventListener("click", function (event) {
        control.action();
        show();
        event.currentTarget.blur();  // keys go to the program again
      });
      bar.appendChild(button);
    }
  }

  // --- messages and the address's key script ------------------------------------

  web.message = function (text) {
    element("message").textContent = text;
    element("message").hidden = false;
    web.requestPaint();  // the bar has grown
  };

  // The key script after "#keys=" (URL-encoded), or null; throws when it
  // is not properly encoded.
  web.addressScript = function () {
    for (const part of location.hash.replace(/^#/, "").split("&")) {
      if (part.startsWith("keys=")) return decodeURIComponent(part.slice(5));
    }
    return null;
  };

  // --- keys ----------------------------------------------------------------

  function onKeyDown(event) {
    if (web.ended) return;
    // Over the help or the licences the keys scroll them; Escape closes them.
    if (openPanel !== null) {
      if (event.key === "Escape") {
        event.preventDefault();
        closePanel();
      }
      return;
    }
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
    web.push(event.key);
  }

  // A key (its DOM `key` value) or a tap on the picture ({x, y}) for the
  // program, from the keyboard, the canvas or the keys on the screen (touch.js).
  web.push = function (input) {
    if (web.ended) return;
    startAudio();
    keys.push(input);
    countKeys();
    if (wake !== null) wake();
  };

  // The program reads the number of keys waiting from its own memory, so a
  // statement boundary without keys needs no call into the page.
  function countKeys() { if (keysWaiting !== 0) HEAP32[keysWaiting >> 2] = keys.length; }

  // The keys and taps waiting, oldest first, into the program's memory at
  // `out` (`size` bytes), as many as fit: a key as a byte with the length
  // of its UTF-8 (up to 254) and the UTF-8, a tap as the byte 255 and its x
  // and y, 32 bits each, least significant byte first. The bytes written. A
  // key too long for its byte, which no keyboard gives, is left out.
  const kTapRecord = 255;
  web.takeKeys = function (out, size) {
    let at = 0;
    let taken = 0;
    for (; taken < keys.length; ++taken) {
      const input = keys[taken];
      if (typeof input === "object") {
        if (at + 9 > size) break;
        HEAPU8[out + at] = kTapRecord;
        for (let i = 0; i < 4; ++i) {
          HEAPU8[out + at + 1 + i] = (input.x >> (8 * i)) & 0xff;
          HEAPU8[out + at + 5 + i] = (input.y >> (8 * i)) & 0xff;
        }
        at += 9;
        continue;
      }
      const length = lengthBytesUTF8(input);
      if (length >= kTapRecord) continue;
      if (at + 1 + length + 1 > size) break;  // with the 0 that stringToUTF8 adds
      HEAPU8[out + at] = length;
      stringToUTF8(input, out + at + 1, length + 1);
      at += 1 + length;
    }
    keys.splice(0, taken);
    countKeys();
    return at;
  };

  // Every key the program has taken so far (read, handled or dropped).
  web.keysTaken = function () { return keysTaken !== 0 ? HEAP32[keysTaken >> 2] : 0; };
  web.keysWaiting = function () { return keys.length; };

  // For the benchmark (bench.mjs): the first wait of the program once
  // `burst.target` keys have been taken, and the time it spent in its own
  // pauses until then.
  // For the benchmark too: the time the program ran between its waits, and
  // the time the frames took, in ms.
  web.burst = { target: Infinity, start: Infinity, settledAt: null, paused: 0 };
  web.spent = { program: 0, frames: 0 };
  let wokenAt = null;

  web.sleep = function (ms) {
    const burst = web.burst;
    const since = performance.now();
    if (wokenAt !== null) web.spent.program += since - wokenAt;
    if (burst.settledAt === null && web.keysTaken() >= burst.target) burst.settledAt = since;
    return new Promise(function (resolve) {
      let timer = null;
      wake = function () {
        wake = null;
        if (timer !== null) clearTimeout(timer);
        wokenAt = performance.now();
        if (ms > 0 && burst.settledAt === null && since >= burst.start) burst.paused += wokenAt - since;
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
    // Asking again is dear (a speaker that cannot start answers slowly):
    // at most once a second, never while a request is open.
    const now = performance.now();
    if (audio && audio.state === "suspended" && !resuming && now - resumedAt > 1000) {
      resuming = true;
      resumedAt = now;
      audio.resume().catch(function () {}).then(function () { resuming = false; });
    }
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

  web.attach = function (keyNames, waitingAddress, takenAddress) {
    namedKeys = new Set(keyNames.split(" "));
    keysWaiting = waitingAddress;
    keysTaken = takenAddress;
    attached = true;
    countKeys();
  };

  web.end = function (failure) {
    web.ended = true;
    web.endedAt = performance.now();
    keys.length = 0;
    if (audio) audio.close().catch(function () {});
    element("screen").hidden = true;
    if (web.onEnd) web.onEnd();
    if (failure) {
      element("failure").textContent = (kEnglish ? "Error: " : "Fehler: ") + failure;
      element("failure").hidden = false;
    }
    element("closing").hidden = false;
    element("restart").focus();
  };

  Module["onAbort"] = function (what) {
    if (!web.ended) web.end(String(what));
  };

  window.addEventListener("keydown", onKeyDown);
  window.addEventListener("resize", web.requestPaint);
  window.addEventListener("beforeprint", preparePrint);
  document.addEventListener("fullscreenchange", web.requestPaint);
  function setUpPage() {
    showEdition();
    makeControls();
    for (const button of document.querySelectorAll(".panel .close")) {
      button.addEventListener("click", closePanel);
    }
    web.requestPaint();
    if (window.matchMedia) watchPixelRatio();
    element("restart").addEventListener("click", function () { location.reload(); });
  }
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", setUpPage);
  } else {
    setUpPage();
  }

  return web;
})();
