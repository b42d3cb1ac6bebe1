// The program's side of the browser page. The program runs in a Web Worker,
// so that a key costs the page's main thread only its event: WebBackend.cpp
// calls the methods of `opampWeb` here, the program's waits end at `sleep`,
// and at each animation frame the worker scales what changed into the
// canvas, which the page handed over (an OffscreenCanvas). Everything that
// needs the page (the keyboard, the speaker, the buttons, the message under
// the picture, the closing screen) travels as messages to and from glue.js.
var opampWeb = (function () {
  "use strict";

  const web = {};
  let start = null;      // what the page said at the start: {english, hash, area, canvas}
  let context = null;    // of the canvas, once it has a size
  let area = { width: 0, height: 0, whole: false };  // the page area, in device pixels
  let placed = null;     // the placement the page was told last, as text
  let attached = false;
  let keysWaiting = 0;   // address of the program's count of keys waiting here
  let keysTaken = 0;     // address of its count of keys taken
  let paintPending = false;
  const keys = [];       // DOM key values and taps not yet taken, oldest first
  let wake = null;       // ends the program's current wait
  let drained = null;    // ends the program's wait for the page's speaker
  let ended = false;
  let pngTimer = null;
  let painted = false;   // the page has been told of the first frame

  // Times the page can compare with its own: milliseconds since the epoch.
  function clock() { return performance.timeOrigin + performance.now(); }
  function post(message, transfer) { self.postMessage(message, transfer || []); }

  // --- what WebBackend.cpp calls ----------------------------------------------

  web.attach = function (keyNames, waitingAddress, takenAddress) {
    keysWaiting = waitingAddress;
    keysTaken = takenAddress;
    attached = true;
    countKeys();
    post({ keyNames: keyNames });
  };

  web.english = function () { return start.english; };

  // The key script after "#keys=" (URL-encoded), or null; throws when it
  // is not properly encoded.
  web.addressScript = function () {
    for (const part of start.hash.replace(/^#/, "").split("&")) {
      if (part.startsWith("keys=")) return decodeURIComponent(part.slice(5));
    }
    return null;
  };

  web.message = function (text) { post({ message: text }); };
  web.lineInput = function (kind) { post({ lineInput: kind }); };

  // The program reads the number of keys waiting from its own memory, so a
  // statement boundary without keys needs no call into JavaScript.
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

  function keysTakenSoFar() { return keysTaken !== 0 ? HEAP32[keysTaken >> 2] : 0; }

  // For the benchmark (bench.mjs): the first wait of the program once
  // `burst.target` keys have been taken, and the time it spent in its own
  // pauses until then; the time the program ran between its waits and the
  // time the frames took, in ms.
  const burst = { target: Infinity, start: Infinity, settledAt: null, paused: 0 };
  const spent = { program: 0, frames: 0 };
  let wokenAt = null;

  web.sleep = function (ms) {
    const since = clock();
    if (wokenAt !== null) spent.program += since - wokenAt;
    wokenAt = null;
    if (burst.settledAt === null && keysTakenSoFar() >= burst.target) burst.settledAt = since;
    return new Promise(function (resolve) {
      let timer = null;
      wake = function () {
        wake = null;
        if (timer !== null) clearTimeout(timer);
        wokenAt = clock();
        if (ms > 0 && burst.settledAt === null && since >= burst.start) burst.paused += wokenAt - since;
        resolve();
      };
      // Timers take at most 2^31 - 1 ms; the program waits again after a longer one.
      if (ms >= 0) timer = setTimeout(wake, Math.min(ms, 0x7fffffff));
    });
  };

  // The speaker is the page's: tones go there in their order.
  web.tone = function (hertz, seconds) { post({ tone: [hertz, seconds] }); };

  // Until the page's speaker has sounded the tones queued.
  web.drainTones = function () {
    return new Promise(function (resolve) {
      drained = resolve;
      post({ drain: true });
    });
  };

  web.end = function (failure) {
    if (ended) return;
    ended = true;
    keys.length = 0;
    post({ end: failure });
  };

  Module["onAbort"] = function (what) { web.end(String(what)); };

  // --- the picture ---------------------------------------------------------

  const nextFrame = typeof self.requestAnimationFrame === "function"
                        ? function (f) { self.requestAnimationFrame(f); }
                        : function (f) { setTimeout(f, 16); };

  web.requestPaint = function () {
    if (paintPending || start === null) return;
    paintPending = true;
    nextFrame(paint);
  };

  function paint() {
    const began = clock();
    try {
      paintChanges();
    } finally {
      spent.frames += clock() - began;
    }
  }

  // The program scales what changed since the last frame (as the desktop
  // does: whole pixels to the covering multiple, then smoothly down); the
  // worker puts those pixels into the canvas, one device pixel each, and
  // tells the page where the canvas goes when that changed.
  function paintChanges() {
    paintPending = false;
    if (!attached || ended) return;
    const at = Module["_opampWebFrame"](area.width, area.height, area.whole ? 1 : 0) >> 2;
    if (at === 0) return;
    const width = HEAP32[at], height = HEAP32[at + 1];
    const canvas = start.canvas;
    if (width > 0 && (canvas.width !== width || canvas.height !== height)) {
      canvas.width = width;
      canvas.height = height;
    }
    const place = [width, height, HEAP32[at + 2], HEAP32[at + 3], HEAP32[at + 4], HEAP32[at + 5]];
    const text = place.join(" ");
    if (text !== placed) {
      placed = text;
      post({ place: place });
    }
    if (width === 0) return;
    if (context === null) context = canvas.getContext("2d", { alpha: false, desynchronized: true });
    const dirtyWidth = HEAP32[at + 8];
    if (dirtyWidth > 0) {
      const pixels = HEAPU32[at + 10];
      const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                  width, height);
      context.putImageData(image, 0, 0, HEAP32[at + 6], HEAP32[at + 7], dirtyWidth, HEAP32[at + 9]);
      // Once the picture has stood still a while the page gets it as a PNG,
      // for printing from the browser's own menu.
      if (pngTimer !== null) clearTimeout(pngTimer);
      pngTimer = setTimeout(function () {
        pngTimer = null;
        const png = picturePng();
        if (png !== null) post({ picture: png }, [png.buffer]);
      }, 400);
    }
    if (!painted) {
      painted = true;
      post({ firstFrame: true });
    }
  }

  // The screen as the indexed PNG that opamp-snap writes.
  function picturePng() {
    const at = Module["_opampWebPng"]() >> 2;
    if (at === 0) return null;
    const from = HEAPU32[at];
    return HEAPU8.slice(from, from + HEAPU32[at + 1]);
  }

  // --- what the page says ---------------------------------------------------

  // Questions the page asks (`ask` with an id), answered with {answer, id, value}.
  const kAnswers = {
    png: function () { return picturePng(); },
    // The canvas as it holds the picture now (for the tests).
    canvas: function () {
      const canvas = start.canvas;
      if (context === null || canvas.width === 0) return { width: 0, height: 0, data: null };
      const image = context.getImageData(0, 0, canvas.width, canvas.height);
      return { width: canvas.width, height: canvas.height, data: image.data };
    },
    // What the tests and the benchmark count.
    state: function () {
      return { keysTaken: keysTakenSoFar(), spent: spent, burst: burst };
    },
  };

  self.onmessage = function (event) {
    const m = event.data;
    if (m.start) {
      start = m.start;
      area = m.start.area;
      if (waitingForStart) removeRunDependency("opamp-start");
      waitingForStart = false;
    } else if (m.keys) {
      if (ended) return;
      for (const input of m.keys) keys.push(input);
      countKeys();
      if (wake !== null) wake();
    } else if (m.area) {
      area = m.area;
      web.requestPaint();
    } else if (m.drained) {
      const resolve = drained;
      drained = null;
      if (resolve !== null) resolve();
    } else if (m.burst) {
      burst.target = m.burst.target;
      burst.start = m.burst.start;
      burst.settledAt = null;
      burst.paused = 0;
    } else if (m.ask) {
      let value = null;
      try {
        value = kAnswers[m.ask] ? kAnswers[m.ask]() : null;
      } catch (e) {
        value = null;
      }
      const transfer = value && value.buffer ? [value.buffer]
                       : value && value.data ? [value.data.buffer] : [];
      post({ answer: m.ask, id: m.id, value: value }, transfer);
    }
  };

  // The program starts once the page has said what it needs (its address,
  // its edition and the canvas).
  let waitingForStart = false;
  Module["preRun"] = [function () {
    if (start !== null) return;
    waitingForStart = true;
    addRunDependency("opamp-start");
  }];

  return web;
})();
