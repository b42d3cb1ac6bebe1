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
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import http from "node:http";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

import { readIndexedPng } from "./png.mjs";

const html = path.resolve(process.env.OPAMP_WEB_HTML ?? "build-web/opamp-circuits.html");
const snapTool = path.resolve(process.env.OPAMP_SNAP ?? "build-test/opamp-snap");
const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";
const outputs = path.resolve(process.env.OPAMP_WEB_OUT ?? path.join(path.dirname(html), "web-test"));
const kStepTimeout = 15000;  // ms for the canvas to show a step's picture

// The script tokens of opamp-snap as DOM key values.
const kNamedKeys = {
  "<enter>": "Enter", "<esc>": "Escape", "<bksp>": "Backspace", "<tab>": "Tab",
  "<up>": "ArrowUp", "<down>": "ArrowDown", "<left>": "ArrowLeft", "<right>": "ArrowRight",
  "<home>": "Home", "<end>": "End", "<pgup>": "PageUp", "<pgdn>": "PageDown",
  "<ins>": "Insert", "<del>": "Delete", "<space>": " ",
};
for (let n = 1; n <= 12; ++n) kNamedKeys[`<f${n}>`] = `F${n}`;

let browser;
const scratch = mkdtempSync(path.join(tmpdir(), "opamp-web-"));
const snapshots = new Map();

before(async () => {
  mkdirSync(outputs, { recursive: true });
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
});

after(async () => {
  await browser?.close();
});

// opamp-snap's picture after the keys (tokens of its script).
function snapshot(tokens) {
  const script = tokens.join(" ");
  if (!snapshots.has(script)) {
    const png = path.join(scratch, `snap-${snapshots.size}.png`);
    execFileSync(snapTool, ["--keys", script, "--png", png]);
    snapshots.set(script, readIndexedPng(readFileSync(png)));
  }
  return snapshots.get(script);
}

async function openProgram({ withoutAudio = false, url = pathToFileURL(html).href } = {}) {
  const page = await browser.newPage();
  if (withoutAudio) {
    await page.evaluateOnNewDocument(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
  }
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.errors = errors;
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.opampWeb && opampWeb.firstFrameAt !== null,
                             { timeout: kStepTimeout });
  return page;
}

// Types one token of a script as a key press; a character that the US layout
// of the driver lacks (ä, ß, §) goes in as a keydown event of its own.
async function press(page, token) {
  const named = kNamedKeys[token.toLowerCase()];
  if (named !== undefined) return page.keyboard.press(named);
  assert.equal(Array.from(token).length, 1, `one key a token: ${token}`);
  if (/^[\x21-\x7e]$/.test(token)) return page.keyboard.press(token);
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: token, text: token, unmodifiedText: token });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: token });
  await cdp.detach();
}

// Waits until the canvas shows exactly the picture; on failure writes both
// pictures into the outputs folder.
async function expectCanvas(page, expected, name) {
  await page.evaluate((indices, palette) => {
    const bytes = Uint8Array.from(atob(indices), (c) => c.charCodeAt(0));
    window.expectedPicture = { bytes, palette };
  }, Buffer.from(expected.indices).toString("base64"), expected.palette);
  try {
    await page.waitForFunction(() => {
      const canvas = document.getElementById("screen");
      const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const { bytes, palette } = window.expectedPicture;
      let differing = 0;
      for (let i = 0; i < bytes.length; ++i) {
        const rgb = palette[bytes[i]];
        if (shown[4 * i] !== rgb[0] || shown[4 * i + 1] !== rgb[1] || shown[4 * i + 2] !== rgb[2]) {
          ++differing;
        }
      }
      window.differingPixels = differing;
      return differing === 0;
    }, { polling: 50, timeout: kStepTimeout });
  } catch (e) {
    const differing = await page.evaluate(() => window.differingPixels);
    const shown = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
    const file = path.join(outputs, `${name}.browser.png`);
    writeFileSync(file, Buffer.from(shown.split(",")[1], "base64"));
    assert.fail(`${name}: the canvas still differs from opamp-snap's picture in ${differing} pixels ` +
                `(the browser's picture: ${file}; errors: ${page.errors.join("; ") || "none"})`);
  }
}

// Opens the program, types the keys one by one and compares every picture
// on the way.
async function typeAndCompare(tokens, name) {
  const page = await openProgram();
  await expectCanvas(page, snapshot([]), `${name}-0`);
  for (let i = 0; i < tokens.length; ++i) {
    await press(page, tokens[i]);
    await expectCanvas(page, snapshot(tokens.slice(0, i + 1)), `${name}-${i + 1}`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
}

test("the main menu shows as in the snapshot, and how soon", async (t) => {
  const page = await openProgram();
  assert.match(page.url(), /^file:\/\//);
  await expectCanvas(page, snapshot([]), "menu");
  const firstFrame = await page.evaluate(() => opampWeb.firstFrameAt);
  t.diagnostic(`first frame ${firstFrame.toFixed(0)} ms after opening the file`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

const scenarios = [
  ["colour scheme black on white", ["f", "s"]],
  ["colour scheme white on black", ["f", "w"]],
  ["general notes over the menu (F11)", ["<f11>"]],
  ["comparator after cursor keys", ["1", "<up>", "<up>", "<up>", "<right>", "<f3>"]],
  ["basics page after reveals", ["g", "<right>", "<right>", "<right>"]],
  ["characteristic values after reveals", ["w", "<right>", "<right>", "<left>"]],
  ["bistable multivibrator after keys", ["4", "x", "<down>", "<up>"]],
  ["transfer characteristics with an F10 entry (umlaut typed and rubbed out)",
   ["k", "1", "<f10>", "2", "ä", "<bksp>", "2", "5", "<enter>"]],
];
for (const [name, tokens] of scenarios) {
  test(name, () => typeAndCompare(tokens, name.replace(/[^a-z0-9]+/gi, "-")));
}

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
  const page = await openProgram({ withoutAudio: true });
  const { tones } = await endProgram(page);
  assert.deepEqual(tones, []);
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
    const page = await openProgram({ url: `http://127.0.0.1:${server.address().port}/opamp-circuits.html` });
    await expectCanvas(page, snapshot([]), "served-0");
    await press(page, "g");
    await expectCanvas(page, snapshot(["g"]), "served-1");
    await page.close();
  } finally {
    server.close();
  }
});

test("the picture is scaled by whole numbers and centred, shrunk only in a small window", async () => {
  const page = await openProgram();
  const cases = [
    // viewport and device pixel ratio; the picture's size in CSS pixels
    // (each viewport of another size, for the page to see a resize)
    [{ width: 1400, height: 1100, deviceScaleFactor: 1 }, [1280, 960]],
    [{ width: 1000, height: 800, deviceScaleFactor: 1 }, [640, 480]],
    [{ width: 1010, height: 800, deviceScaleFactor: 2 }, [960, 720]],
    [{ width: 1020, height: 800, deviceScaleFactor: 1.5 }, [1280 / 1.5, 960 / 1.5]],
    [{ width: 480, height: 800, deviceScaleFactor: 1 }, [480, 360]],
  ];
  for (const [viewport, [width, height]] of cases) {
    await page.setViewport(viewport);
    await page.waitForFunction((w) => Math.abs(document.getElementById("screen").getBoundingClientRect().width - w) < 0.01,
                               { timeout: kStepTimeout }, width);
    const box = await page.$eval("#screen", (e) => e.getBoundingClientRect().toJSON());
    assert.ok(Math.abs(box.height - height) < 0.01, `${JSON.stringify(viewport)}: height ${box.height}`);
    assert.ok(Math.abs(box.left + box.width / 2 - viewport.width / 2) < 1, `${JSON.stringify(viewport)}: centred`);
  }
  await page.close();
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
