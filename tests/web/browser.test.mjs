// The browser build in headless Chromium: opened from a file:// address,
// typed at through real keyboard events, its canvas compared pixel for pixel
// with opamp-snap's picture for the same keys.
//
//   OPAMP_WEB_HTML=build-web/opamp-circuits.html OPAMP_SNAP=build-test/opamp-snap \
//     node --test tests/web/
//
// After every key the test waits until the canvas equals the snapshot of the
// keys so far (a blinking prompt shows each of its two pictures in turn), so
// a key arrives when the program waits for it, as in the snapshot run.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import http from "node:http";
import { readFileSync } from "node:fs";
import path from "node:path";

import { expectCanvas, fileUrl, headlessBrowser, html, kStepTimeout, press, scratch, snapshot,
         snapTool } from "./support.mjs";

const openProgram = headlessBrowser();

// Opens the program, types the keys one by one and compares every picture
// on the way. Over the menu (the notes pages) the menu's "?" stays as it was
// when the key came, which may be either half of its blinking.
async function typeAndCompare(tokens, name, { overTheBlinkingMenu = false, skipRows } = {}) {
  const page = await openProgram();
  await expectCanvas(page, snapshot([]), `${name}-0`);
  for (let i = 0; i < tokens.length; ++i) {
    await press(page, tokens[i]);
    const typed = tokens.slice(0, i + 1);
    const expected = overTheBlinkingMenu && i === 0
                         ? [snapshot(["<wait:1.1>", ...typed]), snapshot(["<wait:1.3>", ...typed])]
                         : snapshot(typed);
    await expectCanvas(page, expected, `${name}-${i + 1}`, { skipRows });
  }
  assert.deepEqual(page.errors, []);
  return page;
}

test("the main menu shows as in the snapshot, and how soon", async (t) => {
  // The menu as it stands before its prompt first blinks.
  const menu = snapshot([], { settle: 0.1 });
  const page = await openProgram();
  assert.match(page.url(), /^file:\/\//);
  await expectCanvas(page, [menu, snapshot([])], "menu");
  // A measurement, not a requirement.
  const [firstFrame, seen] = await page.evaluate(() => [opampWeb.firstFrameAt, performance.now()]);
  t.diagnostic(`first frame ${firstFrame.toFixed(0)} ms, the menu seen by ${seen.toFixed(0)} ms after opening the file`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Every page of the catalogue (tests/data/pages.txt), opened from the menu
// and given its benchmark cycle, or where it has none the keys that exercise
// it; then what the catalogue does not show: other colour schemes, a typed
// entry with an umlaut rubbed out, keys after a page has frozen.
const catalogue = readFileSync(new URL("../data/pages.txt", import.meta.url), "utf8")
  .split("\n").filter((line) => line.trim() !== "" && !line.startsWith("#"))
  .map((line) => line.split("|").map((field) => field.trim()))
  .map(([name, open, exercise, cycle]) => ({ name, open, exercise, cycle }));
// The general notes' row that names the guide, with its descenders.
const kGuideRow = [441, 454];
const tokensOf = (...scripts) => scripts.join(" ").split(" ").filter((token) => token !== "");
const scenarios = [
  ...catalogue.filter((page) => page.open !== "").map((page) => [
    `page ${page.name}`, tokensOf(page.open, page.cycle || page.exercise),
    // The notes pages come at once, while the menu's prompt blinks; the
    // general notes' row naming the guide is the browser's own (see below).
    { overTheBlinkingMenu: ["<f11>", "<f12>"].includes(page.open),
      skipRows: page.open === "<f11>" ? kGuideRow : undefined }]),
  ["colour scheme black on white", ["f", "s"]],
  ["colour scheme white on black", ["f", "w"]],
  ["bistable multivibrator after keys", ["4", "x", "<down>", "<up>"]],
  ["transfer characteristics with an F10 entry (umlaut typed and rubbed out)",
   ["k", "1", "<f10>", "2", "ä", "<bksp>", "2", "5", "<enter>"]],
];
for (const [name, tokens, options] of scenarios) {
  test(name, async () => (await typeAndCompare(tokens, name.replace(/[^a-z0-9]+/gi, "-"), options)).close());
}

test("the general notes (F11) name the Hilfe link instead of the guide's file", async () => {
  // The row that names the guide is the browser's own; the rest is as in the snapshot.
  const row = [441, 454];  // with its descenders
  const page = await typeAndCompare(["<f11>"], "general-notes", { overTheBlinkingMenu: true, skipRows: row });
  const desktop = snapshot(["<wait:1.1>", "<f11>"]);
  const differing = await page.evaluate(async (indices, palette, [first, last]) => {
    const bytes = Uint8Array.from(atob(indices), (c) => c.charCodeAt(0));
    const shown = (await opampWeb.canvasPixels()).data.subarray(first * 640 * 4, (last + 1) * 640 * 4);
    let count = 0;
    for (let i = 0; i < shown.length / 4; ++i) {
      if (shown[4 * i] !== palette[bytes[first * 640 + i]][0]) ++count;
    }
    return count;
  }, Buffer.from(desktop.indices).toString("base64"), desktop.palette, row);
  assert.ok(differing > 100, `the row differs from the desktop's in only ${differing} pixels`);
  await page.close();
});

test("lang=en opens the English edition, and its link starts the German one", async () => {
  const page = await openProgram({ url: fileUrl("?integer-scale#lang=en") });
  await expectCanvas(page, snapshot([], { lang: "en" }), "english-0");
  assert.equal(await page.$eval("#language", (e) => e.textContent), "Deutsch");
  assert.equal(await page.$eval("#help-link", (e) => e.textContent), "Help");
  assert.match(await page.$eval("#hint", (e) => e.textContent), /^Keyboard, mouse or touch:/);
  assert.equal(await page.$eval("html", (e) => e.lang), "en");
  for (const [i, tokens] of [["1"], ["1", "<up>"]].entries()) {
    await press(page, tokens[tokens.length - 1]);
    await expectCanvas(page, snapshot(tokens, { lang: "en" }), `english-${i + 1}`);
  }
  // The help shows the English guide.
  await page.click("#help-link");
  assert.match(await page.$eval("#help-en", (e) => e.innerText), /user guide/);
  await page.keyboard.press("Escape");
  // The link starts the program anew in German.
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("#language")]);
  await page.waitForFunction(() => window.opampWeb && opampWeb.firstFrameAt !== null,
                             { timeout: kStepTimeout });
  await expectCanvas(page, snapshot([]), "english-german");
  assert.equal(await page.$eval("#language", (e) => e.textContent), "English");
  assert.equal(await page.$eval("html", (e) => e.lang), "de");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The tones of opamp-snap's trace for the keys, as [hertz, ticks].
function snapTones(tokens) {
  const trace = path.join(scratch, "tones.txt");
  execFileSync(snapTool, ["--keys", tokens.join(" "), "--trace", trace]);
  return readFileSync(trace, "utf8").split("\n").filter((line) => line.startsWith("tone\t"))
    .map((line) => line.split("\t").slice(1).map(Number));
}

// Ends the program with "0" and "j"; the closing screen shows once the exit
// chimes have sounded. Returns the tones the page queued and when it ended.
async function endProgram(page) {
  await expectCanvas(page, snapshot([]), "end-0");
  await press(page, "0");
  await expectCanvas(page, snapshot(["0"]), "end-1");
  await press(page, "j");
  await page.waitForSelector("#closing:not([hidden])", { timeout: kStepTimeout });
  assert.match(await page.$eval("#closing", (e) => e.innerText), /Das Programm ist beendet/);
  assert.equal(await page.$eval("#screen", (e) => e.hidden), true);
  assert.deepEqual(page.errors, []);
  return page.evaluate(() => ({ tones: opampWeb.tones, endedAt: opampWeb.endedAt }));
}

test("ending the program plays the chimes, then shows the closing screen", async () => {
  const page = await openProgram();
  const { tones, endedAt } = await endProgram(page);
  const chimes = snapTones(["0", "j"]);
  assert.deepEqual(tones.map(([hertz]) => hertz), chimes.map(([hertz]) => hertz));
  tones.forEach(([, seconds], i) => assert.ok(Math.abs(seconds - chimes[i][1] / 18.2) < 1e-9));
  const sounding = tones.reduce((sum, [, seconds]) => sum + seconds, 0) * 1000;
  assert.ok(endedAt - tones[0][2] >= sounding - 20, "the program ends once the chimes have sounded");
  await page.close();
});

test("without Web Audio the program works the same, silently", async () => {
  const page = await openProgram({
    prepare: (p) => p.evaluateOnNewDocument(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    }),
  });
  const { tones } = await endProgram(page);
  assert.deepEqual(tones, []);
  await page.close();
});

test("a browser that cannot hand the canvas to a worker gets a clear message", async () => {
  const page = await openProgram({
    prepare: (p) => p.evaluateOnNewDocument(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; }),
    started: false,
  });
  await page.waitForSelector("#closing:not([hidden])", { timeout: kStepTimeout });
  assert.match(await page.$eval("#failure", (e) => e.textContent),
               /^Fehler: Dieser Browser kann das Programm nicht ausführen \(es braucht Web Worker und OffscreenCanvas\)\.$/);
  assert.equal(await page.$eval("#screen", (e) => e.hidden), true);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the program's keys are kept from the browser, Ctrl combinations are not", async () => {
  const page = await openProgram();
  await page.evaluate(() => {
    window.prevented = [];
    window.addEventListener("keydown", (e) => window.prevented.push([e.key, e.defaultPrevented]));
  });
  const keys = ["F1", "F5", "F10", "F11", "F12", "ArrowUp", "Tab", "Backspace"];
  for (const key of keys) await page.keyboard.press(key);
  await page.keyboard.down("Control");
  await page.keyboard.press("r");
  await page.keyboard.up("Control");
  const prevented = await page.evaluate(() => window.prevented);
  assert.deepEqual(prevented.filter(([key]) => key !== "Control"),
                   [...keys.map((key) => [key, true]), ["r", false]]);
  await page.close();
});

test("served by a web server the file works the same", async () => {
  const server = http.createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(readFileSync(html));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  try {
    const page = await openProgram({ url: `http://127.0.0.1:${server.address().port}/opamp-circuits.html?integer-scale` });
    await expectCanvas(page, snapshot([]), "served-0");
    await press(page, "g");
    await expectCanvas(page, snapshot(["g"]), "served-1");
    await page.close();
  } finally {
    server.close();
  }
});

test("Alt+Enter switches full screen and does not reach the program", async () => {
  const page = await openProgram();
  await page.keyboard.down("Alt");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Alt");
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: kStepTimeout });
  await new Promise((resolve) => setTimeout(resolve, 1500));  // Enter would have opened the exit question
  await expectCanvas(page, snapshot([]), "fullscreen");
  await page.close();
});
