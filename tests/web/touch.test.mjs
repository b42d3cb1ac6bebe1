// Touch and mouse in the browser build: real touch and mouse events on the
// canvas and on the keys under the picture, each step's canvas compared
// with opamp-snap's picture for the keys the taps stand for.
//
//   OPAMP_WEB_HTML=build-web/opamp-circuits.html OPAMP_SNAP=build-test/opamp-snap \
//     node --test tests/web/touch.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { KnownDevices } from "puppeteer-core";

import { expectCanvas, fileUrl, headlessBrowser, kStepTimeout, snapshot } from "./support.mjs";

const openProgram = headlessBrowser();

// Room for the picture at its own size with the strip under it.
const kRoomy = { width: 1000, height: 900, deviceScaleFactor: 1 };

// The page position of picture pixel (x, y), through whatever scaling the
// page gives the canvas.
async function pagePoint(page, x, y) {
  const box = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (x + 0.5) * box.width / 640, y: box.top + (y + 0.5) * box.height / 480 };
}

async function touchAt(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

async function clickAt(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.click(p.x, p.y);
}

// Touches the strip's key with this label.
async function touchKey(page, label) {
  const box = await page.evaluate((text) => {
    const button = Array.from(document.querySelectorAll("#keystrip button"))
      .find((b) => b.textContent === text);
    if (!button) return null;
    const r = button.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, label);
  assert.ok(box, `the strip has the key ${label}`);
  await page.touchscreen.tap(box.x, box.y);
}

const stripLabels = (page) =>
  page.$$eval("#keystrip button", (buttons) => buttons.map((b) => b.textContent));

// Steps of [what to do, the script tokens it stands for].
async function runSteps(page, steps, name) {
  await expectCanvas(page, snapshot([]), `${name}-0`);
  const typed = [];
  for (let i = 0; i < steps.length; ++i) {
    const [act, tokens] = steps[i];
    await act(page);
    typed.push(...tokens);
    await expectCanvas(page, snapshot(typed), `${name}-${i + 1}`);
  }
  assert.deepEqual(page.errors, []);
}

test("clicks and touches on the picture are the keys drawn there", async () => {
  const page = await openProgram();
  await runSteps(page, [
    [(p) => clickAt(p, 300, 96), ["1"]],             // the menu's line of the comparator
    [(p) => touchAt(p, 196, 471), ["<up>"]],         // its key bar's up cap
    [(p) => touchAt(p, 266, 471), ["<f3>"]],         // "F3" of "F3/F4"
    [(p) => clickAt(p, 100, 300), []],               // beside every key: nothing
    [(p) => touchAt(p, 515, 471), ["<enter>"]],      // "<┘=Menü"
    [(p) => touchAt(p, 100, 300), ["<enter>"]],      // any key after the footer mark
    [(p) => touchAt(p, 300, 81), ["u"]],             // the overview
    [(p) => clickAt(p, 280, 471), ["<right>"]],      // its right arrow cap
    [(p) => touchAt(p, 300, 150), ["2"]],            // cell 2, now the duty-cycle astable
  ], "taps");
  await page.close();
});

test("a tap lands where the picture is shown, however large", async () => {
  // The picture smoothly enlarged to the window; then back to whole
  // multiples (its own size here) to compare it.
  const page = await openProgram({ url: fileUrl(""), prepare: (p) => p.setViewport(kRoomy) });
  const width = await page.$eval("#screen", (c) => c.getBoundingClientRect().width);
  assert.ok(width > 700, `the picture is enlarged: ${width} px wide`);
  await touchAt(page, 300, 81);  // "u"
  // The menu blinks once more, then draws the overview.
  await page.waitForFunction(async () => (await opampWeb.state()).keysTaken >= 1);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await clickAt(page, 280, 471);  // its right arrow cap
  await page.click("#whole-numbers");
  await expectCanvas(page, snapshot(["u", "<right>"]), "scaled-taps");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the menu's choices, the colour selection and the exit question by touch", async () => {
  const page = await openProgram();
  await runSteps(page, [
    [(p) => touchAt(p, 300, 165), ["5"]],            // the oscillators
    [(p) => touchAt(p, 300, 176), ["b"]],            // "mit Doppel-T-Glied = b"
    [(p) => touchAt(p, 515, 471), ["<enter>"]],
    [(p) => touchAt(p, 300, 200), ["<enter>"]],
    [(p) => touchAt(p, 300, 283), ["f"]],            // the colour selection
    [(p) => touchAt(p, 300, 378), ["s"]],            // black on white
    [(p) => touchAt(p, 300, 230), ["0"]],            // ENDE
    [(p) => touchAt(p, 300, 300), []],               // beside "j" and "n": nothing
    [(p) => touchAt(p, 465, 445), ["n"]],            // "n": back to the menu
  ], "choices");
  await page.close();
});

test("the keys on the screen type as the keyboard does, and offer what an entry takes", async () => {
  const page = await openProgram({ prepare: (p) => p.setViewport(kRoomy) });
  assert.equal(await page.$eval("#keystrip", (s) => s.hidden), true, "hidden without touch");
  await page.click("#keys");
  assert.equal(await page.$eval("#keystrip", (s) => s.hidden), false, "shown by \"Tasten\"");
  const all = await stripLabels(page);
  for (const label of ["F1", "F10", "F12", "\u2191", "\u2190", "Enter \u21b5", "\u232b", "Esc",
                       "0", "9", ",", ".", "n", "u", "k", "j", "g", "w", "f"]) {
    assert.ok(all.includes(label), `the strip has ${label}`);
  }
  await runSteps(page, [
    [(p) => touchKey(p, "k"), ["k"]],
    [(p) => touchKey(p, "1"), ["1"]],
    [(p) => touchKey(p, "F10"), ["<f10>"]],  // "Schaltung wählen: 1 oder 2"
    [(p) => touchKey(p, "2"), ["2"]],
  ], "strip");
  // The gain is a number: the strip offers digits, sign and the editing keys.
  await page.waitForFunction(() => !Array.from(document.querySelectorAll("#keystrip button"))
                                         .some((b) => b.textContent === "F10"));
  const entry = await stripLabels(page);
  for (const label of ["0", "9", ",", ".", "-", "Enter \u21b5", "\u232b", "Esc"]) {
    assert.ok(entry.includes(label), `the entry strip has ${label}`);
  }
  const typed = ["k", "1", "<f10>", "2"];
  for (const [label, token] of [["2", "2"], ["7", "7"], ["\u232b", "<bksp>"], ["5", "5"],
                                ["Enter \u21b5", "<enter>"]]) {
    await touchKey(page, label);
    typed.push(token);
    await expectCanvas(page, snapshot(typed), `strip-entry-${typed.length}`);
  }
  await page.waitForFunction(() => Array.from(document.querySelectorAll("#keystrip button"))
                                        .some((b) => b.textContent === "F10"));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("in the English edition the strip answers the exit question with \"y\"", async () => {
  const page = await openProgram({ url: fileUrl("?integer-scale#lang=en"),
                                   prepare: (p) => p.setViewport(kRoomy) });
  await page.click("#keys");
  const labels = await stripLabels(page);
  assert.ok(labels.includes("y") && !labels.includes("j"), `the strip offers y, not j: ${labels}`);
  await touchKey(page, "0");
  await expectCanvas(page, snapshot(["0"], { lang: "en" }), "strip-english-exit");
  await touchKey(page, "y");
  await page.waitForSelector("#closing:not([hidden])", { timeout: kStepTimeout });
  assert.match(await page.$eval("#closing", (e) => e.innerText), /The program has ended/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a key held on the strip repeats, and stops when let go", async () => {
  const page = await openProgram();
  await page.click("#keys");
  await page.evaluate(() => {
    window.pushed = [];
    const push = opampWeb.push;
    opampWeb.push = (input) => {
      window.pushed.push(input);
      push(input);
    };
  });
  const box = await page.evaluate(() => {
    const r = Array.from(document.querySelectorAll("#keystrip button"))
      .find((b) => b.textContent === "\u2191").getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.touchscreen.touchStart(box.x, box.y);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.touchscreen.touchEnd();
  const held = await page.evaluate(() => window.pushed.length);
  await new Promise((resolve) => setTimeout(resolve, 300));
  const later = await page.evaluate(() => window.pushed.length);
  assert.ok(held >= 5 && held <= 15, `about 11 presses in a second: ${held}`);
  assert.equal(later, held, "no more once let go");
  assert.ok(await page.evaluate(() => window.pushed.every((k) => k === "ArrowUp")));
  await page.close();
});

test("on a touch device the keys show at once", async () => {
  const page = await openProgram({
    prepare: (p) => p.emulate({
      userAgent: KnownDevices["iPad"].userAgent,
      viewport: { ...kRoomy, isMobile: true, hasTouch: true },
    }),
  });
  assert.equal(await page.$eval("#keystrip", (s) => s.hidden), false);
  // The picture and the strip fit the screen together.
  const { bottom, height } = await page.evaluate(() => ({
    bottom: document.getElementById("keystrip").getBoundingClientRect().bottom,
    height: window.innerHeight,
  }));
  assert.ok(bottom <= height + 1, `the strip ends at ${bottom} of ${height}`);
  await touchAt(page, 300, 36);
  await expectCanvas(page, snapshot(["g"]), "touch-device-g");
  assert.deepEqual(page.errors, []);
  await page.close();
});
