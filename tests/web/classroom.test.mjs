// The browser edition as a teacher uses it, opened from a file:// address:
// the picture at the largest size of its aspect, scaled as the desktop
// scales it; a page and a scheme from the address; the help and the
// licences inside the file; the picture saved and printed; and the file's size.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";

import { chromium, expectCanvas, fileUrl, html, kStepTimeout, openProgram as openIn, outputs,
         press, scratch, snapshot, snapTool } from "./support.mjs";

let browser;
const openProgram = (options) => openIn(browser, options);

before(async () => {
  mkdirSync(outputs, { recursive: true });
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: ["--no-sandbox"] });
});

after(async () => {
  await browser?.close();
});

const encoded = (picture) => [Buffer.from(picture.indices).toString("base64"), picture.palette];

// --- the picture's size ----------------------------------------------------

// In the page: how many canvas pixels differ from the picture enlarged with
// whole pixels to the smallest multiple covering the canvas and then
// sampled at each pixel's centre between the four nearest enlarged pixels,
// the distances in 256ths: the desktop's two steps, done plainly.
async function differingFromTwoSteps(indices, palette) {
  const bytes = Uint8Array.from(atob(indices), (c) => c.charCodeAt(0));
  const { width, height, data: shown } = await opampWeb.canvasPixels();
  const scale = Math.max(1, Math.ceil(width / 640), Math.ceil(height / 480));
  const sample = (i, count, side) => {
    const at = (2 * i + 1) * side - count;
    const twice = 2 * count;
    return [Math.floor(at / twice), Math.floor(((at % twice) * 256 + count) / twice)];
  };
  const across = [];
  for (let x = 0; x < width; ++x) across.push(sample(x, width, 640 * scale));
  let differing = 0;
  for (let y = 0; y < height; ++y) {
    const [py, wy] = sample(y, height, 480 * scale);
    const rows = [py, Math.min(py + 1, 480 * scale - 1)].map((e) => Math.floor(e / scale) * 640);
    for (let x = 0; x < width; ++x) {
      const [px, wx] = across[x];
      const columns = [px, Math.min(px + 1, 640 * scale - 1)].map((e) => Math.floor(e / scale));
      const a = palette[bytes[rows[0] + columns[0]]], b = palette[bytes[rows[0] + columns[1]]];
      const c = palette[bytes[rows[1] + columns[0]]], d = palette[bytes[rows[1] + columns[1]]];
      for (let k = 0; k < 3; ++k) {
        const sum = (256 - wx) * (256 - wy) * a[k] + wx * (256 - wy) * b[k] +
                    (256 - wx) * wy * c[k] + wx * wy * d[k];
        if (shown[4 * (y * width + x) + k] !== (sum + 32768) >> 16) {
          ++differing;
          break;
        }
      }
    }
  }
  return differing;
}

// The largest rectangle of the picture's aspect in the page area (device
// pixels), as the desktop places it.
function fitted(width, height) {
  return width * 480 <= height * 640 ? [width, Math.floor(width * 480 / 640)]
                                     : [Math.floor(height * 640 / 480), height];
}

async function pageArea(page) {
  return page.evaluate(() => {
    const ratio = window.devicePixelRatio;
    const bar = document.fullscreenElement ? 0 : document.getElementById("controls").offsetHeight;
    return [Math.floor(window.innerWidth * ratio), Math.floor((window.innerHeight - bar) * ratio), ratio];
  });
}

// Waits until the canvas is `width` x `height` device pixels, shown one to
// one and centred in the area, with the picture scaled from `picture`.
async function expectScaled(page, picture, [width, height], name) {
  await page.waitForFunction((w, h) => opampWeb.canvasSize[0] === w && opampWeb.canvasSize[1] === h,
                             { timeout: kStepTimeout }, width, height).catch(() => {});
  const [areaWidth, areaHeight, ratio] = await pageArea(page);
  const box = await page.$eval("#screen", (e) => [...opampWeb.canvasSize, e.getBoundingClientRect().toJSON()]);
  assert.deepEqual(box.slice(0, 2), [width, height], `${name}: the canvas's pixels`);
  const rect = box[2];
  assert.ok(Math.abs(rect.width * ratio - width) < 0.05 && Math.abs(rect.height * ratio - height) < 0.05,
            `${name}: one canvas pixel a device pixel (${rect.width} x ${rect.height} CSS pixels)`);
  assert.ok(Math.abs((rect.left + rect.width / 2) * ratio - areaWidth / 2) <= 1 &&
            Math.abs((rect.top + rect.height / 2) * ratio - areaHeight / 2) <= 1, `${name}: centred`);
  let differing = -1;
  for (let tries = 0; tries < 30 && differing !== 0; ++tries) {
    differing = await page.evaluate(differingFromTwoSteps, ...encoded(picture));
    if (differing !== 0) await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.equal(differing, 0, `${name}: pixels that differ from the two steps`);
}

test("full size: the largest picture of its aspect, sharp, as the desktop scales it", async () => {
  // The basics page: a picture that does not blink.
  const basics = snapshot(["g"]);
  const page = await openProgram({ url: fileUrl("#keys=g") });
  for (const [width, height] of [[1024, 768], [1366, 768], [1280, 800], [1920, 1080]]) {
    for (const full of [false, true]) {
      await page.setViewport({ width, height, deviceScaleFactor: 1 });
      await page.evaluate((f) => (f ? document.documentElement.requestFullscreen()
                                    : document.fullscreenElement && document.exitFullscreen()), full);
      await page.waitForFunction((f) => (document.fullscreenElement !== null) === f, {}, full);
      await new Promise((resolve) => setTimeout(resolve, 300));  // the bar shown or hidden
      const [areaWidth, areaHeight] = await pageArea(page);
      await expectScaled(page, basics, fitted(areaWidth, areaHeight),
                         `${width} x ${height}${full ? ", full screen" : ", in a window"}`);
    }
  }
  // Device pixels, not CSS pixels, at a ratio of 1.5 and 2.
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  await new Promise((resolve) => setTimeout(resolve, 300));
  for (const [width, height, ratio] of [[1000, 700, 1.5], [700, 560, 2]]) {
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
    await new Promise((resolve) => setTimeout(resolve, 200));
    const [areaWidth, areaHeight] = await pageArea(page);
    await expectScaled(page, basics, fitted(areaWidth, areaHeight), `${width} x ${height} at ${ratio}`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("whole multiples: as a parameter of the address and as a button", async () => {
  const basics = snapshot(["g"]);
  const page = await openProgram({ url: fileUrl("?integer-scale#keys=g") });
  await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: 1 });
  const whole = await page.$("#whole-numbers");
  assert.equal(await whole.evaluate((b) => b.getAttribute("aria-pressed")), "true");
  await expectScaled(page, basics, [640, 480], "1366 x 768, whole multiples");
  await page.setViewport({ width: 1366, height: 1080, deviceScaleFactor: 1 });
  await expectScaled(page, basics, [1280, 960], "1366 x 1080, whole multiples");
  await whole.click();
  assert.equal(await whole.evaluate((b) => b.getAttribute("aria-pressed")), "false");
  const [areaWidth, areaHeight] = await pageArea(page);
  await expectScaled(page, basics, fitted(areaWidth, areaHeight), "1366 x 1080, full size again");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a window of 1 x 1 pixels and pixel ratios of 0.5 and 4: the program goes on, no key lost", async () => {
  const page = await openProgram({ url: fileUrl() });
  const inside = async (name) => {
    const [viewport, rect, visible] = await page.evaluate(() => {
      const canvas = document.getElementById("screen");
      return [[window.innerWidth, window.innerHeight], canvas.getBoundingClientRect().toJSON(),
              canvas.style.visibility !== "hidden"];
    });
    if (!visible) return;
    assert.ok(rect.left >= -0.01 && rect.top >= -0.01 && rect.right <= viewport[0] + 0.01 &&
              rect.bottom <= viewport[1] + 0.01, `${name}: the canvas lies in the window`);
  };
  const typed = [];
  for (const [viewport, key] of [[{ width: 1, height: 1, deviceScaleFactor: 1 }, "1"],
                                 [{ width: 900, height: 700, deviceScaleFactor: 0.5 }, "<up>"],
                                 [{ width: 1920, height: 1080, deviceScaleFactor: 4 }, "<up>"]]) {
    await page.setViewport(viewport);
    await new Promise((resolve) => setTimeout(resolve, 300));
    await press(page, key);
    typed.push(key);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await inside(JSON.stringify(viewport));
  }
  const canvas = await page.evaluate(() => opampWeb.canvasSize);
  assert.ok(canvas[0] <= 3840 && canvas[1] <= 2880, `the canvas at a ratio of 4: ${canvas}`);
  // Back to an ordinary window at whole multiples: every key has arrived.
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  await page.$eval("#whole-numbers", (b) => b.click());
  await expectCanvas(page, snapshot(typed), "tiny-window");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// --- a page and a scheme in the address -------------------------------------

test("#keys= plays a script first; the user takes over from there", async () => {
  const cases = [
    // the address's script, the same keys for opamp-snap
    ["f%20s%205%20a", ["f", "s", "5", "a"]],
    ["1%20%3Cup%3E%2B%3Cup%3E%20%3Cwait%3A3%3E%20%3Cf3%3E", ["1", "<up>+<up>", "<wait:3>", "<f3>"]],
    ["g%20%3Csnap%3E%20%3Cright%3E%20%3Cright%3E", ["g", "<right>", "<right>"]],
    ["k%201%20%3Cf10%3E%202%20%C3%A4%20%3Cbksp%3E%2025%20%3Center%3E", ["k", "1", "<f10>", "2", "ä", "<bksp>", "25", "<enter>"]],
  ];
  for (const [script, tokens] of cases) {
    const page = await openProgram({ url: fileUrl(`?integer-scale#keys=${script}`) });
    await expectCanvas(page, snapshot(tokens), `address-${tokens.join("-")}`);
    assert.equal(await page.$eval("#message", (m) => m.hidden), true);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  // Then the user's keys.
  const page = await openProgram({ url: fileUrl("?integer-scale#keys=1") });
  await expectCanvas(page, snapshot(["1"]), "address-then-user-0");
  await press(page, "<up>");
  await expectCanvas(page, snapshot(["1", "<up>"]), "address-then-user-1");
  await page.close();
});

test("keys typed while the address's script plays wait for it, none lost", async () => {
  const script = ["5", "a", ...Array(300).fill("<up>")];
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(String(e)));
  await page.goto(fileUrl(`?integer-scale#keys=${encodeURIComponent(script.join(" "))}`),
                  { waitUntil: "domcontentloaded" });
  for (const key of ["<down>", "<down>"]) await press(page, key);
  await expectCanvas(page, snapshot([...script, "<down>", "<down>"]), "address-typed-meanwhile");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a broken, hostile or too long script: a message under the picture, the program starts", async () => {
  const cases = [
    ["%3Cnokey%3E", /nicht abgespielt: unknown key name/],
    ["%3Cscript%3Ealert(1)%3C%2Fscript%3E", /nicht abgespielt/],
    ["g%E0%A4%A", /nicht richtig URL-kodiert/],
    ["a".repeat(9000), /länger als 8192 Zeichen/],
    ["%3Cwait%3A9999999%3E%20g", /nach einer Stunde Programmzeit abgebrochen/],
    ["a%2B".repeat(1000) + "a", /nicht abgespielt: the group .* joins more than 1000/],
    // The English edition says it in English, the parser's detail as it stands.
    ["%3Cnokey%3E", /^The key script in the address was not played: unknown key name "<nokey>".*\. The program starts without it\.$/, "en"],
    ["g%E0%A4%A", /^The key script in the address is not properly URL-encoded; the program starts without it\.$/, "en"],
    ["a".repeat(9000), /^The key script in the address is longer than 8192 characters; the program starts without it\.$/, "en"],
    ["%3Cwait%3A9999999%3E%20g", /^The key script in the address was stopped after an hour of program time\.$/, "en"],
  ];
  for (const [script, message, lang = "de"] of cases) {
    const edition = lang === "en" ? "lang=en&" : "";
    const page = await openProgram({ url: fileUrl(`?integer-scale#${edition}keys=${script}`) });
    await page.waitForFunction(() => !document.getElementById("message").hidden, { timeout: kStepTimeout });
    const [text, children] = await page.$eval("#message", (m) => [m.textContent, m.children.length]);
    assert.match(text, message);
    assert.equal(children, 0, "the message is text only");
    await expectCanvas(page, snapshot([], { lang }), `address-bad-${lang}`);
    await press(page, "g");
    await expectCanvas(page, snapshot(["g"], { lang }), `address-bad-then-g-${lang}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

// --- help and licences --------------------------------------------------------

test("Hilfe and Lizenzen show the guide and the licences over the program", async () => {
  const page = await openProgram();
  await expectCanvas(page, snapshot([]), "help-0");
  await page.click("#help-link");
  assert.equal(await page.$eval("#help", (p) => p.hidden), false);
  const guide = await page.$eval("#help", (p) => [p.querySelector("h1").textContent,
                                                  p.querySelectorAll("table").length, p.innerText]);
  assert.match(guide[0], /Bedienung/);
  assert.ok(guide[1] >= 2, "the guide's tables are tables");
  assert.match(guide[2], /Hilfe.*Lizenzen.*Bild speichern.*Drucken/s);
  // Keys go to the panel, not to the program; Escape closes it.
  await press(page, "g");
  await press(page, "<esc>");
  assert.equal(await page.$eval("#help", (p) => p.hidden), true);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await expectCanvas(page, [snapshot(["<wait:1.1>"]), snapshot(["<wait:1.3>"])], "help-closed");

  // With the strip of keys shown, the panel lies over it too.
  await page.click("#keys");
  await page.click("#licences-link");
  const under = await page.evaluate(() => {
    const strip = document.getElementById("keystrip").getBoundingClientRect();
    const e = document.elementFromPoint(strip.left + strip.width / 2, strip.top + strip.height / 2);
    return e.closest(".panel")?.id ?? e.tagName;
  });
  assert.equal(under, "licences", "the licences lie over the strip");
  const licences = await page.$eval("#licences", (p) => p.innerText);
  assert.match(licences, /MIT License/);
  for (const file of readdirSync(path.join(path.dirname(html), "..", "LICENSES"))) {
    const first = readFileSync(path.join(path.dirname(html), "..", "LICENSES", file), "utf8").split("\n")[0];
    assert.ok(licences.includes(first), `the licences hold LICENSES/${file}`);
  }
  assert.match(licences, /Emscripten[\s\S]*musl[\s\S]*libcxx/);
  await page.click("#licences .close");
  assert.equal(await page.$eval("#licences", (p) => p.hidden), true);
  await page.click("#keys");
  await press(page, "g");
  await expectCanvas(page, snapshot(["g"]), "licences-closed");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the English edition heads the licences in English, their texts as they stand", async () => {
  const shown = {};
  for (const [lang, address] of [["de", ""], ["en", "#lang=en"]]) {
    const page = await openProgram({ url: fileUrl(`?integer-scale${address}`) });
    await page.click("#licences-link");
    shown[lang] = await page.$eval("#licences main", (m) => ({
      headings: [...m.querySelectorAll("h1, h2")].map((h) => h.textContent),
      texts: [...m.querySelectorAll("pre")].map((p) => p.textContent),
    }));
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  const fonts = readdirSync(path.join(path.dirname(html), "..", "LICENSES")).sort();
  assert.deepEqual(shown.de.headings, [
    "Lizenzen", "Das Programm: LICENSE", ...fonts.map((f) => `Schriften: LICENSES/${f}`),
    "Emscripten (Laufzeit, musl, libc++, libc++abi, compiler-rt)"]);
  assert.deepEqual(shown.en.headings, [
    "Licences", "The program: LICENSE", ...fonts.map((f) => `Fonts: LICENSES/${f}`),
    "Emscripten (runtime, musl, libc++, libc++abi, compiler-rt)"]);
  assert.deepEqual(shown.en.texts, shown.de.texts);
});

// --- the picture saved and printed ------------------------------------------------

function snapPng(tokens) {
  const file = path.join(scratch, `png-${tokens.join("-").replace(/[^a-z0-9-]/gi, "_")}.png`);
  execFileSync(snapTool, ["--keys", tokens.join(" "), "--png", file]);
  return readFileSync(file);
}

test("Bild speichern downloads the PNG that opamp-snap writes for the same keys", async () => {
  const tokens = ["f", "s", "1", "<up>", "<up>"];
  const page = await openProgram({ url: fileUrl(`#keys=${encodeURIComponent(tokens.join(" "))}`) });
  const folder = mkdtempSync(path.join(scratch, "download-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
  await page.waitForFunction(async () => (await opampWeb.state()).keysTaken >= 5, { timeout: kStepTimeout });
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.click("#save");
  let saved = [];
  for (let tries = 0; tries < 100 && !saved.some((f) => f.endsWith(".png")); ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    saved = readdirSync(folder);
  }
  assert.deepEqual(saved, ["opamp-circuits.png"]);
  assert.ok(readFileSync(path.join(folder, saved[0])).equals(snapPng(tokens)), "the same bytes");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("Drucken prints the screen alone, 24 cm wide on an A4 landscape page, unsmoothed", async () => {
  const tokens = ["g", "<right>"];
  const page = await openProgram({
    url: fileUrl(`#keys=${encodeURIComponent(tokens.join(" "))}`),
    prepare: (p) => p.evaluateOnNewDocument(() => { window.print = () => { window.printed = true; }; }),
  });
  await page.waitForFunction(async () => (await opampWeb.state()).keysTaken >= 2, { timeout: kStepTimeout });
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.click("#print");
  await page.waitForFunction(() => window.printed === true, { timeout: kStepTimeout });
  const png = await page.$eval("#printed", async (image) => {
    const bytes = new Uint8Array(await (await fetch(image.src)).arrayBuffer());
    return btoa(String.fromCharCode(...bytes));
  });
  assert.ok(Buffer.from(png, "base64").equals(snapPng(tokens)), "the printed picture is the screen's PNG");
  await page.emulateMediaType("print");
  const printed = await page.evaluate(() => {
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
    const image = document.getElementById("printed");
    return { others: ["screen", "controls", "help", "licences"].filter(shown),
             width: image.getBoundingClientRect().width, rendering: getComputedStyle(image).imageRendering };
  });
  assert.deepEqual(printed.others, []);
  assert.ok(Math.abs(printed.width - 24 / 2.54 * 96) < 0.5, `24 cm wide: ${printed.width} px`);
  assert.equal(printed.rendering, "pixelated");
  const pdf = path.join(scratch, "printed.pdf");
  writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
  assert.match(info, /^Pages:\s+1$/m);
  assert.match(info, /^Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/m);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the browser's own print takes the screen once it has stood still", async () => {
  const tokens = ["g", "<right>"];
  const page = await openProgram({ url: fileUrl(`#keys=${encodeURIComponent(tokens.join(" "))}`) });
  await page.waitForFunction(async () => (await opampWeb.state()).keysTaken >= 2, { timeout: kStepTimeout });
  await new Promise((resolve) => setTimeout(resolve, 1500));
  // What Ctrl+P does before the browser prints: no time to ask the program.
  const png = await page.evaluate(async () => {
    window.dispatchEvent(new Event("beforeprint"));
    const image = document.getElementById("printed");
    const bytes = new Uint8Array(await (await fetch(image.src)).arrayBuffer());
    return btoa(String.fromCharCode(...bytes));
  });
  assert.ok(Buffer.from(png, "base64").equals(snapPng(tokens)), "the screen's PNG");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// --- the file -------------------------------------------------------------------

test("the file stays at most 1.5 MB, 600 kB compressed", () => {
  const bytes = readFileSync(html);
  assert.ok(statSync(html).size <= 1.5e6, `${statSync(html).size} bytes`);
  const compressed = gzipSync(bytes, { level: 9 }).length;
  assert.ok(compressed <= 600e3, `${compressed} bytes compressed`);
});
