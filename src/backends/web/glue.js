// The page around the program: the canvas with the screen, the keyboard, the
// speaker, the buttons under the picture (full screen, help, licences, whole
// multiples, saving and printing the picture), the message under the picture
// and the closing screen. The program runs in a Web Worker (worker.js, made
// from the script element "program"), which paints the canvas itself: a key
// costs this thread only its event and one message.
var opampWeb = (function () {
  "use strict";

  const kWidth = 640;
  const kHeight = 480;
  const kVolume = 0.09;  // of full scale: audible, not harsh (as on the desktop)
  const kLowestHertz = 37;

  const web = {
    firstFrameAt: null,  // performance.now() of the first frame painted
    canvasSize: [0, 0],  // the canvas's pixels, as the program made it
    tones: [],           // [hertz, seconds, performance.now()] of every tone queued to sound (a few: the exit chimes)
    ended: false,
    endedAt: null,
    spent: { handlers: 0 },  // ms this thread spent in the key handlers (for the benchmark)
  };

  let worker = null;
  let namedKeys = new Set();
  let pending = [];  // keys and taps not yet sent to the program, oldest first
  let latestPicture = null;  // the screen's PNG as the program last sent it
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

  // The page area, sent to the program whenever it may have changed; the
  // program answers with where the canvas goes when that changed.
  let layoutPending = false;
  web.relayout = function () {
    if (layoutPending) return;
    layoutPending = true;
    requestAnimationFrame(function () {
      layoutPending = false;
      if (worker === null || web.ended) return;
      worker.postMessage({ area: currentArea() });
    });
  };

  function currentArea() {
    const area = pageArea();
    return { width: area.width, height: area.height, whole: wholeNumbers };
  }

  // Where the picture goes, in device pixels: the canvas's size, the view's
  // size and its place in the page area.
  function place(p) {
    const ratio = pixelRatio();
    web.canvasSize = [p[0], p[1]];
    element("screen").style.visibility = p[0] > 0 ? "visible" : "hidden";
    for (const id of ["screen", "closing"]) {
      const style = element(id).style;
      style.width = p[2] / ratio + "px";
      style.height = p[3] / ratio + "px";
      style.left = p[4] / ratio + "px";
      style.top = p[5] / ratio + "px";
    }
  }

  // The ratio changes without a resize when the window moves to another display.
  function watchPixelRatio() {
    const query = window.matchMedia("(resolution: " + pixelRatio() + "dppx)");
    query.addEventListener("change", function () {
      web.relayout();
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
    web.relayout();
  }

  // --- the picture saved and printed ------------------------------------------

  // Questions to the program, answered when it next waits (at once when it
  // waits already).
  let nextQuestion = 1;
  const questions = new Map();
  web.ask = function (what) {
    if (worker === null) return Promise.resolve(null);
    const id = nextQuestion++;
    worker.postMessage({ ask: what, id: id });
    return new Promise(function (resolve) { questions.set(id, resolve); });
  };

  // The screen as the indexed PNG that opamp-snap writes, as a promise of
  // its bytes (null once the program has ended).
  function picturePng() {
    return web.ask("png").then(function (bytes) {
      if (bytes !== null) latestPicture = bytes;
      return bytes;
    });
  }

  function pngBlob(bytes) { return new Blob([bytes], { type: "image/png" }); }

  function savePicture() {
    picturePng().then(function (bytes) {
      if (bytes === null) return;
      const link = document.createElement("a");
      link.href = URL.createObjectURL(pngBlob(bytes));
      link.download = "opamp-circuits.png";
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    });
  }

  // The picture for the printer: the screen alone, 24 cm wide on an A4
  // landscape page, its pixels unsmoothed (see the page's print style).
  function showPrinted(bytes) {
    const image = element("printed");
    if (image.src) URL.revokeObjectURL(image.src);
    image.src = URL.createObjectURL(pngBlob(bytes));
    return image.decode().catch(function () {});
  }

  function printPicture() {
    picturePng().then(function (bytes) {
      return bytes === null ? null : showPrinted(bytes);
    }).then(function () { window.print(); });
  }

  // The browser's own print (Ctrl+P) cannot wait for the program: it takes
  // the picture the program sent once the screen stood still.
  function beforePrint() {
    if (latestPicture !== null) showPrinted(latestPicture);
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

  function showMessage(text) {
    element("message").textContent = text;
    element("message").hidden = false;
    web.relayout();  // the bar has grown
  }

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
    if (namedKeys.has(event.key) || Array.from(event.key).length === 1) {
      event.preventDefault();
    } else if (namedKeys.size > 0) {
      return;  // Shift, Dead, ...
    }
    // Until the program has said which keys it knows (it starts a moment
    // after the page), it gets every key and drops those it does not know.
    web.push(event.key);
  }

  // A key (its DOM `key` value) or a tap on the picture ({x, y}) for the
  // program, from the keyboard, the canvas or the keys on the screen
  // (touch.js). Keys that come together travel in one message.
  web.push = function (input) {
    if (web.ended) return;
    const began = performance.now();
    startAudio();
    pending.push(input);
    if (pending.length === 1) Promise.resolve().then(sendKeys);
    web.spent.handlers += performance.now() - began;
  };

  function sendKeys() {
    const keys = pending;
    pending = [];
    if (worker !== null && !web.ended) worker.postMessage({ keys: keys });
  }

  // For the tests and the benchmark: what the program counts (keys taken,
  // time spent), as a promise.
  web.state = function () { return web.ask("state"); };
  // The canvas's pixels as the program put them, as a promise of
  // {width, height, data}.
  web.canvasPixels = function () { return web.ask("canvas"); };
  // For the benchmark: the program notes its first wait once `target` keys
  // have been taken, and its own pauses since `start` (ms since the epoch).
  web.watchBurst = function (target, start) {
    if (worker !== null) worker.postMessage({ burst: { target: target, start: start } });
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
  function tone(hertz, seconds) {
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
  }

  function secondsLeft() { return sounding() ? Math.max(0, toneEnd - audio.currentTime) : 0; }

  function pause(ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); }

  // Until the queued tones have sounded; a speaker that stops taking them
  // holds the program at most a second longer than they last.
  async function drainTones() {
    let left = secondsLeft();
    if (left <= 0) return;
    const deadline = performance.now() + (left + 1) * 1000;
    while (left > 0 && performance.now() < deadline) {
      await pause(Math.min(left * 1000, 250));
      left = secondsLeft();
    }
    await pause(1000 * ((audio && audio.outputLatency) || 0.05));
  }

  // --- start and end ---------------------------------------------------------

  function end(failure) {
    if (web.ended) return;
    web.ended = true;
    web.endedAt = performance.now();
    pending.length = 0;
    if (audio) audio.close().catch(function () {});
    element("screen").hidden = true;
    if (web.onEnd) web.onEnd();
    if (failure) {
      element("failure").textContent = (kEnglish ? "Error: " : "Fehler: ") + failure;
      element("failure").hidden = false;
    }
    element("closing").hidden = false;
    element("restart").focus();
    if (worker !== null) worker.terminate();
    worker = null;
  }

  // What the program says.
  function onProgramMessage(event) {
    const m = event.data;
    if (m.answer !== undefined) {
      const resolve = questions.get(m.id);
      questions.delete(m.id);
      if (resolve) resolve(m.value);
    } else if (m.place) {
      place(m.place);
    } else if (m.firstFrame) {
      web.firstFrameAt = performance.now();
    } else if (m.picture) {
      latestPicture = m.picture;
    } else if (m.tone) {
      tone(m.tone[0], m.tone[1]);
    } else if (m.drain) {
      drainTones().then(function () { if (worker !== null) worker.postMessage({ drained: true }); });
    } else if (m.keyNames !== undefined) {
      namedKeys = new Set(m.keyNames.split(" "));
    } else if (m.lineInput !== undefined) {
      if (typeof opampTouch !== "undefined") opampTouch.lineInput(m.lineInput);
    } else if (m.message !== undefined) {
      showMessage(m.message);
    } else if (m.end !== undefined) {
      end(m.end);
    }
  }

  // The program in its worker, given the canvas. A browser without workers
  // or canvases to hand over gets a clear word instead of a dead picture.
  function startProgram() {
    const canvas = element("screen");
    try {
      if (typeof canvas.transferControlToOffscreen !== "function") throw new Error("OffscreenCanvas");
      const source = new Blob([element("program").textContent], { type: "text/javascript" });
      worker = new Worker(URL.createObjectURL(source));
      const offscreen = canvas.transferControlToOffscreen();
      worker.onmessage = onProgramMessage;
      worker.onerror = function (event) {
        event.preventDefault();
        end(String(event.message || "worker"));
      };
      worker.postMessage({ start: { english: kEnglish, hash: location.hash, area: currentArea(),
                                    canvas: offscreen } }, [offscreen]);
    } catch (e) {
      worker = null;
      end(kEnglish ? "This browser cannot run the program (it needs Web Workers and OffscreenCanvas)."
                   : "Dieser Browser kann das Programm nicht ausführen (es braucht Web Worker und OffscreenCanvas).");
    }
  }

  window.addEventListener("keydown", onKeyDown);
  window.addEventListener("resize", web.relayout);
  window.addEventListener("beforeprint", beforePrint);
  document.addEventListener("fullscreenchange", web.relayout);
  function setUpPage() {
    showEdition();
    makeControls();
    for (const button of document.querySelectorAll(".panel .close")) {
      button.addEventListener("click", closePanel);
    }
    startProgram();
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
