// What the browser tests share: where the file and the tools are, opamp-snap's
// pictures, opening the program, typing a key, comparing the canvas.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

import { readIndexedPng } from "./png.mjs";

export const html = path.resolve(process.env.OPAMP_WEB_HTML ?? "build-web/opamp-circuits.html");
export const snapTool = path.resolve(process.env.OPAMP_SNAP ?? "build-test/opamp-snap");
export const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";
export const outputs = path.resolve(process.env.OPAMP_WEB_OUT ?? path.join(path.dirname(html), "web-test"));
export const kStepTimeout = 15000;  // ms for the canvas to show a step's picture

// The script tokens of opamp-snap as DOM key values.
const kNamedKeys = {
  "<enter>": "Enter", "<esc>": "Escape", "<bksp>": "Backspace", "<tab>": "Tab",
  "<up>": "ArrowUp", "<down>": "ArrowDown", "<left>": "ArrowLeft", "<right>": "ArrowRight",
  "<home>": "Home", "<end>": "End", "<pgup>": "PageUp", "<pgdn>": "PageDown",
  "<ins>": "Insert", "<del>": "Delete", "<space>": " ",
};
for (let n = 1; n <= 12; ++n) kNamedKeys[`<f${n}>`] = `F${n}`;

export const scratch = mkdtempSync(path.join(tmpdir(), "opamp-web-"));
const snapshots = new Map();

// opamp-snap's picture after the keys (tokens of its script), `settle`
// seconds of program time after the last one.
export function snapshot(tokens, { settle = 2, lang = "de" } = {}) {
  const script = tokens.join(" ");
  const key = `${lang} ${settle} ${script}`;
  if (!snapshots.has(key)) {
    const png = path.join(scratch, `snap-${snapshots.size}.png`);
    // The edition asked for (German unless told), whatever the locale says.
    execFileSync(snapTool, ["--lang", lang, "--keys", script, "--settle", String(settle), "--png", png]);
    snapshots.set(key, readIndexedPng(readFileSync(png)));
  }
  return snapshots.get(key);
}

// The file's address, with the parameters given ("integer-scale", "#keys=...").
export function fileUrl(suffix = "") {
  return pathToFileURL(html).href + suffix;
}

// Starts headless Chromium before the tests of a file and closes it after
// them; returns openProgram for that browser.
export function headlessBrowser() {
  let browser;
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
  return (options) => openProgram(browser, options);
}

// Opens the program in a new page of the browser; `prepare` may set the page
// up before the file loads. By default at whole multiples, so that the
// canvas holds the screen pixel for pixel, and once the first frame is
// there (unless `started` is false).
export async function openProgram(browser, { url = fileUrl("?integer-scale"), prepare = null,
                                             started = true } = {}) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.errors = errors;
  await page.goto(url, { waitUntil: "load" });
  if (!started) return page;
  await page.waitForFunction(() => window.opampWeb && opampWeb.firstFrameAt !== null,
                             { timeout: kStepTimeout });
  return page;
}

// Types one token of a script as a key press; a character that the US layout
// of the driver lacks (ä, ß, §) goes in as a keydown event of its own.
export async function press(page, token) {
  const named = kNamedKeys[token.toLowerCase()];
  if (named !== undefined) return page.keyboard.press(named);
  assert.equal(Array.from(token).length, 1, `one key a token: ${token}`);
  if (/^[\x21-\x7e]$/.test(token)) return page.keyboard.press(token);
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: token, text: token, unmodifiedText: token });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: token });
  await cdp.detach();
}

// The canvas as the program put it, as a PNG (base64).
export function canvasPng(page) {
  return page.evaluate(async () => {
    const { width, height, data } = await opampWeb.canvasPixels();
    if (!(width > 0)) return "";
    const copy = new OffscreenCanvas(width, height);
    copy.getContext("2d").putImageData(new ImageData(data, width, height), 0, 0);
    const bytes = new Uint8Array(await (await copy.convertToBlob()).arrayBuffer());
    let text = "";
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
}

// Waits until the canvas shows exactly the picture (or one of a list of
// pictures); on failure writes the browser's picture into the outputs folder.
// Rows `skipRows` ([first, last]) are left out of the comparison.
export async function expectCanvas(page, expected, name, { skipRows = [1, 0] } = {}) {
  const pictures = Array.isArray(expected) ? expected : [expected];
  await page.evaluate((list, skip) => {
    window.expectedPictures = list.map(({ indices, palette }) => ({
      bytes: Uint8Array.from(atob(indices), (c) => c.charCodeAt(0)),
      palette,
    }));
    window.skippedPixels = [skip[0] * 640, (skip[1] + 1) * 640];
  }, pictures.map((p) => ({ indices: Buffer.from(p.indices).toString("base64"), palette: p.palette })),
  skipRows);
  try {
    await page.waitForFunction(async () => {
      const canvas = await opampWeb.canvasPixels();
      if (canvas === null || canvas.width !== 640 || canvas.height !== 480) return false;
      const shown = canvas.data;
      let fewest = Infinity;
      const [skipFrom, skipTo] = window.skippedPixels;
      for (const { bytes, palette } of window.expectedPictures) {
        let differing = 0;
        for (let i = 0; i < bytes.length; ++i) {
          if (i >= skipFrom && i < skipTo) continue;
          const rgb = palette[bytes[i]];
          if (shown[4 * i] !== rgb[0] || shown[4 * i + 1] !== rgb[1] || shown[4 * i + 2] !== rgb[2]) {
            ++differing;
          }
        }
        fewest = Math.min(fewest, differing);
      }
      window.differingPixels = fewest;
      return fewest === 0;
    }, { polling: 50, timeout: kStepTimeout });
  } catch (e) {
    const differing = await page.evaluate(() => window.differingPixels);
    const file = path.join(outputs, `${name}.browser.png`);
    writeFileSync(file, Buffer.from(await canvasPng(page), "base64"));
    assert.fail(`${name}: the canvas still differs from opamp-snap's picture in ${differing} pixels ` +
                `(the browser's picture: ${file}; errors: ${page.errors.join("; ") || "none"})`);
  }
}

