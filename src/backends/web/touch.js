// Pointer input of the page: a tap or a click on the canvas is a tap on the
// picture at the position it shows there, and the strip of keys under the
// picture (shown on touch devices, and by the "Tasten" button of the bar,
// glue.js) types keys as the keyboard does. Both go to the program through opampWeb.push, so
// they travel as keys of the keyboard do; the program turns taps into keys.
// While the program reads a typed value, the strip offers what it takes.
var opampTouch = (function () {
  "use strict";

  const kWidth = 640;
  const kHeight = 480;
  // A held key on the strip repeats as a held key of a keyboard does.
  const kRepeatDelay = 500;  // ms before the first repeat
  const kRepeatEvery = 50;   // ms between repeats

  // [label, DOM key value], in groups; the strip's rows.
  const kFunctionKeys = Array.from({ length: 12 }, function (_, i) {
    return ["F" + (i + 1), "F" + (i + 1)];
  });
  const kCursorKeys = [["\u2190", "ArrowLeft"], ["\u2191", "ArrowUp"], ["\u2193", "ArrowDown"],
                       ["\u2192", "ArrowRight"]];
  const kEditKeys = [["Enter \u21b5", "Enter"], ["\u232b", "Backspace"], ["Esc", "Escape"]];
  const kDigits = Array.from({ length: 10 }, function (_, i) { return [String(i), String(i)]; });
  const kNumberSigns = [[",", ","], [".", "."]];
  const kUnits = [["n", "n"], ["u", "u"], ["k", "k"]];
  // The answers and the letters of the main menu and its a/b choices. The
  // exit question asks for "j", in the English edition for "y".
  const kYes = opampWeb.english() ? "y" : "j";
  const kLetters = [[kYes, kYes], ["g", "g"], ["w", "w"], ["u", "u"], ["f", "f"], ["a", "a"],
                    ["b", "b"]];

  // What the strip offers: everything, or while a value is typed what the
  // entry takes (a number; a value with its unit letter).
  const kLayouts = {
    0: [kFunctionKeys, kCursorKeys.concat(kEditKeys), kDigits.concat(kNumberSigns),
        kUnits.concat(kLetters.filter(function (entry) { return entry[1] !== "u"; }))],
    1: [kDigits.concat(kNumberSigns, [["-", "-"]]), kEditKeys],
    2: [kDigits.concat(kNumberSigns), kUnits.concat(kEditKeys)],
  };

  const touch = { shown: false, mode: 0 };
  let strip = null;
  let held = null;  // the repeat of the key held on the strip

  function web() { return opampWeb; }

  // --- taps on the picture ---------------------------------------------------

  // The picture pixel under a pointer, however the page scales the canvas;
  // null off the picture.
  function pictureAt(canvas, clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return null;
    const x = Math.floor((clientX - box.left) * kWidth / box.width);
    const y = Math.floor((clientY - box.top) * kHeight / box.height);
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return null;
    return { x: x, y: y };
  }

  function onCanvasPointerDown(event) {
    if (event.pointerType === "mouse" && event.button !== 0) return;
    event.preventDefault();
    const at = pictureAt(event.currentTarget, event.clientX, event.clientY);
    if (at !== null) web().push(at);
  }

  // --- the keys on the screen ---------------------------------------------

  function release() {
    if (held === null) return;
    clearTimeout(held.timer);
    held = null;
  }

  function press(event) {
    event.preventDefault();
    release();
    const key = event.currentTarget.dataset.key;
    const repeat = function () {
      web().push(key);
      held.timer = setTimeout(repeat, kRepeatEvery);
    };
    web().push(key);
    held = { timer: setTimeout(repeat, kRepeatDelay) };
  }

  function fill(mode) {
    touch.mode = mode;
    release();
    strip.replaceChildren();
    for (const group of kLayouts[mode] || kLayouts[0]) {
      const row = document.createElement("div");
      // No destructuring: the build's JavaScript optimizer cannot read it.
      for (const entry of group) {
        const label = entry[0];
        const key = entry[1];
        const button = document.createElement("button");
        button.type = "button";
        button.tabIndex = -1;  // the keyboard's keys stay the page's
        button.textContent = label;
        button.dataset.key = key;
        button.addEventListener("pointerdown", press);
        for (const end of ["pointerup", "pointercancel", "pointerleave"]) {
          button.addEventListener(end, release);
        }
        button.addEventListener("contextmenu", function (e) { e.preventDefault(); });
        row.appendChild(button);
      }
      strip.appendChild(row);
    }
    web().relayout();  // the picture makes room for the strip
  }

  function show(shown) {
    touch.shown = shown;
    strip.hidden = !shown;
    if (!shown) release();
    const toggle = document.getElementById("keys");
    if (toggle !== null) toggle.setAttribute("aria-pressed", String(shown));
    web().relayout();
  }

  touch.lineInput = function (kind) {
    if (strip !== null && kind !== touch.mode) fill(kind);
  };

  function setUp() {
    const style = document.createElement("style");
    style.textContent =
        "#screen { touch-action: none; }" +
        "#keystrip { position: fixed; left: 0; right: 0; display: flex; flex-direction: column;" +
        "  align-items: center; gap: 4px; padding: 4px 0; user-select: none;" +
        "  -webkit-user-select: none; touch-action: none; }" +
        "#keystrip[hidden] { display: none; }" +
        "#keystrip div { display: flex; flex-wrap: wrap; justify-content: center; gap: 4px; }" +
        "#keystrip button { min-width: 2.6em; min-height: 2.2em; font: 15px sans-serif;" +
        "  color: #fff; background: #224; border: 1px solid #88a; border-radius: 4px; }" +
        "#keystrip button:active { background: #66a; }";
    document.head.appendChild(style);

    const canvas = document.getElementById("screen");
    canvas.addEventListener("pointerdown", onCanvasPointerDown);
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

    strip = document.createElement("div");
    strip.id = "keystrip";
    strip.hidden = true;
    document.body.appendChild(strip);

    // Over the page's bar (glue.js asks while it lays the picture out): the
    // height it takes from the picture.
    web().placeStrip = function (bottom) {
      strip.style.bottom = bottom + "px";
      return strip.hidden ? 0 : strip.offsetHeight;
    };
    web().toggleStrip = function () { show(!touch.shown); };
    web().stripShown = function () { return touch.shown; };
    web().onEnd = function () {
      show(false);
      const toggle = document.getElementById("keys");
      if (toggle !== null) toggle.disabled = true;
    };
    fill(0);
    // Touch devices show the keys at once.
    show(window.matchMedia != null && window.matchMedia("(pointer: coarse)").matches);
  }

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", setUp);
  } else {
    setUp();
  }

  return touch;
})();
