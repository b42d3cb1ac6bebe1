// The browser edition's cost per key and for a burst of keys, in headless
// Chromium, beside a baseline measured in the same run: painting the whole
// canvas once the way the page used to (every one of the 307,200 pixels
// converted through the palette, then put into the canvas). A measurement,
// not a test: scripts/bench-web runs it and prints a table.
//
//   OPAMP_WEB_HTML=build-web/opamp-circuits.html OPAMP_SNAP=build-test/opamp-snap node tests/web/bench.mjs
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

import { chromium, fileUrl, snapTool } from "./support.mjs";

// As bench/pages_bench.cpp: each page's menu keys and one cycle of its keys.
const kPages = [
  ["comparator", "1", ["ArrowUp", "ArrowDown"]],
  ["bistable", "4", ["ArrowUp", "ArrowDown"]],
  ["basics", "g", ["ArrowRight", "ArrowRight", "ArrowLeft"]],
  ["characteristic_values", "w", ["ArrowRight", "ArrowRight", "ArrowLeft"]],
  ["transfer", "k", ["ArrowUp", "ArrowDown"]],
  ["astable_symmetric", "2 a", ["ArrowUp", "ArrowDown"]],
  ["astable_duty_cycle", "2 b", ["ArrowUp", "ArrowDown"]],
  ["monostable", "3", ["ArrowUp", "ArrowDown"]],
  ["wien_bridge", "5 a", ["ArrowUp", "ArrowDown"]],
  ["twin_t", "5 b", ["ArrowUp", "ArrowDown"]],
  ["overview", "u", ["ArrowRight", "ArrowLeft"]],
];
// OPAMP_BENCH_PAGES (names, comma-separated) measures only those pages.
const only = process.env.OPAMP_BENCH_PAGES?.split(",");
const kScriptName = { ArrowUp: "<up>", ArrowDown: "<down>", ArrowLeft: "<left>", ArrowRight: "<right>" };
const kKeys = 40;       // keys timed one by one on each page
const kBurst = 1000;    // keys of the burst
const kViewport = { width: 1024, height: 768, deviceScaleFactor: 1 };
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function mainThreadSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// An earlier build to compare with (OPAMP_WEB_HTML_BEFORE), which may
// know no address scripts: its menu keys are typed.
const before = process.env.OPAMP_WEB_HTML_BEFORE;

async function openPage(browser, menuKeys, file = null) {
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  if (file === null) {
    await page.goto(fileUrl(`#keys=${encodeURIComponent(menuKeys)}`), { waitUntil: "load" });
    const count = menuKeys.split(" ").length;
    await page.waitForFunction(async (n) => window.opampWeb &&
                                 (opampWeb.state ? (await opampWeb.state()).keysTaken : opampWeb.keysTaken()) >= n,
                               { timeout: 20000 }, count);
  } else {
    await page.goto(`file://${file}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.opampWeb && opampWeb.firstFrameAt !== null, { timeout: 20000 });
    for (const key of menuKeys.split(" ")) {
      await page.keyboard.press(key);
      await pause(1500);
    }
  }
  await pause(1500);
  // The first key starts the speaker (an AudioContext costs some 25 ms
  // once): a visit pays it once, the figures below do not.
  await page.keyboard.press("F12");  // which does nothing on these pages
  await pause(100);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  return [page, cdp];
}

// Main-thread time per key: keys one by one, each given time to settle,
// less the same stretch of time without keys. Also the page's own part of
// it (its key handlers) and the program's time in its worker (the program
// running between its waits and the frames putting the changed pixels into
// the canvas); a build from before the worker ran the program on the main
// thread, and its part is the program's.
async function perKey(browser, menuKeys, cycle, file = null) {
  const [page, cdp] = await openPage(browser, menuKeys, file);
  const gap = 60;
  const spent = () => page.evaluate(async () => {
    if (opampWeb.state) {
      const s = (await opampWeb.state()).spent;
      return [opampWeb.spent.handlers, s.program + s.frames];
    }
    return opampWeb.spent ? [opampWeb.spent.program + opampWeb.spent.frames, 0] : [NaN, NaN];
  });
  const spentBefore = await spent();
  const start = await mainThreadSeconds(cdp);
  for (let i = 0; i < kKeys; ++i) {
    await page.keyboard.press(cycle[i % cycle.length]);
    await pause(gap);
  }
  const keyed = await mainThreadSeconds(cdp);
  const spentKeyed = await spent();
  await pause(gap * kKeys);
  const idle = await mainThreadSeconds(cdp);
  const spentIdle = await spent();
  await page.close();
  const per = (i) => ((spentKeyed[i] - spentBefore[i]) - (spentIdle[i] - spentKeyed[i])) / 1000 / kKeys;
  return [((keyed - start) - (idle - keyed)) / kKeys, per(0), per(1)];
}

// The burst: every key at once as keydown events; settled at the first wait
// of the program after the last key was taken. Also how long dispatching
// the events took, which is part of the burst.
async function burst(browser, menuKeys, cycle, file = null) {
  const [page] = await openPage(browser, menuKeys, file);
  const result = await page.evaluate(async (keys, n) => {
    const send = () => {
      for (let i = 0; i < n; ++i) window.dispatchEvent(new KeyboardEvent("keydown", { key: keys[i % keys.length] }));
    };
    if (!opampWeb.watchBurst) {  // a build from before the worker: the program on this thread
      const burst = opampWeb.burst;
      burst.target = opampWeb.keysTaken() + n;
      const start = performance.now();
      burst.start = start;
      send();
      const dispatched = performance.now() - start;
      while (burst.settledAt === null) await new Promise((resolve) => setTimeout(resolve, 5));
      return [burst.settledAt - start, burst.paused, dispatched];
    }
    // Times in ms since the epoch, which the page and the worker share.
    const now = () => performance.timeOrigin + performance.now();
    const taken = (await opampWeb.state()).keysTaken;
    const start = now();
    opampWeb.watchBurst(taken + n, start);
    send();
    const dispatched = now() - start;
    for (;;) {
      const { burst } = await opampWeb.state();
      if (burst.settledAt !== null) return [burst.settledAt - start, burst.paused, dispatched];
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
  }, cycle, kBurst);
  await page.close();
  return result.map((ms) => ms / 1000);
}

// The same burst through opamp-snap (one group of keys, arriving together),
// less its run without the burst.
function nativeBurst(menuKeys, cycle) {
  const keys = Array.from({ length: kBurst }, (_, i) => kScriptName[cycle[i % cycle.length]]).join("+");
  const run = (script) => {
    const start = process.hrtime.bigint();
    execFileSync(snapTool, ["--keys", script, "--settle", "0.5"]);
    return Number(process.hrtime.bigint() - start) / 1e9;
  };
  const times = [0, 1, 2].map(() => run(`${menuKeys} ${keys}`) - run(menuKeys));
  return median(times);
}

// The baseline: the whole canvas painted as the page used to.
async function wholePaint(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(fileUrl("?integer-scale"), { waitUntil: "load" });
  const seconds = await page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 640;
    canvas.height = 480;
    const context = canvas.getContext("2d", { alpha: false });
    const image = context.createImageData(640, 480);
    const screen = new Uint8Array(640 * 480).map((_, i) => (i * 7) & 15);
    const colours = new Uint32Array(16).map((_, i) => 0xff000000 | i * 0x111111);
    const out = new Uint32Array(image.data.buffer);
    const runs = 200;
    const start = performance.now();
    for (let r = 0; r < runs; ++r) {
      for (let i = 0; i < screen.length; ++i) out[i] = colours[screen[i] & 15];
      context.putImageData(image, 0, 0);
    }
    context.getImageData(0, 0, 1, 1);  // the puts done
    return (performance.now() - start) / 1000 / runs;
  });
  await page.close();
  return seconds;
}

// The least a key can cost with a program in a worker: a page whose keydown
// handler sends the key to a worker that puts a third of a 957 x 718 canvas
// into it. Keys one by one as perKey sends them.
const kLeastPage = `<!doctype html><html><body style="margin:0">
<canvas id="c" width="957" height="718"></canvas>
<script id="w" type="text/js-worker">
let context = null, image = null, n = 0;
onmessage = (e) => {
  if (e.data.canvas) {
    context = e.data.canvas.getContext("2d", { alpha: false, desynchronized: true });
    image = context.createImageData(957, 240);
    return;
  }
  new Uint32Array(image.data.buffer).fill(0xff000000 | (++n * 0x1234567));
  context.putImageData(image, 0, 240);
};
</script><script>
const worker = new Worker(URL.createObjectURL(new Blob([document.getElementById("w").textContent])));
const canvas = document.getElementById("c").transferControlToOffscreen();
worker.postMessage({ canvas }, [canvas]);
addEventListener("keydown", (e) => {
  if (!e.key.startsWith("Arrow")) return;
  e.preventDefault();
  worker.postMessage({ key: e.key });
});
</script></body></html>`;

async function leastKey(browser) {
  const file = path.join(mkdtempSync(path.join(tmpdir(), "opamp-bench-")), "least.html");
  writeFileSync(file, kLeastPage);
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  await page.goto(`file://${file}`, { waitUntil: "load" });
  await pause(500);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const start = await mainThreadSeconds(cdp);
  for (let i = 0; i < kKeys; ++i) {
    await page.keyboard.press(i % 2 ? "ArrowDown" : "ArrowUp");
    await pause(60);
  }
  const keyed = await mainThreadSeconds(cdp);
  await pause(60 * kKeys);
  const idle = await mainThreadSeconds(cdp);
  await page.close();
  return ((keyed - start) - (idle - keyed)) / kKeys;
}

const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: ["--no-sandbox"] });
const ms = (s) => (s * 1000).toFixed(3) + " ms";
const baseline = median([await wholePaint(browser), await wholePaint(browser), await wholePaint(browser)]);
// What a key costs Chromium by itself: Shift, which the page ignores (no
// program, no frame), on the comparator page.
const ignored = median(
  [await perKey(browser, "1", ["Shift"]), await perKey(browser, "1", ["Shift"]),
   await perKey(browser, "1", ["Shift"])].map(([k]) => k));
console.log(`Measured ${new Date().toISOString().slice(0, 10)}, headless Chromium, ${kViewport.width} x ${kViewport.height} window (full size).`);
console.log(`baseline: a whole-canvas paint as the page used to, ${ms(baseline)}`);
const least = median([await leastKey(browser), await leastKey(browser), await leastKey(browser)]);
console.log(`a key the page ignores (Shift), main thread: ${ms(ignored)}`);
console.log(`a key sent to a worker that paints a third of the canvas, main thread: ${ms(least)}\n`);
console.log("| page | main thread per key | × baseline | goal ≤ 0.5 ms | of which the page's handlers | before | the program's worker per key | burst of 1,000 keys | of which dispatching | own pauses | native | (burst − pauses) / native | goal ≤ 2 | burst before |");
console.log("|---|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|");
for (const [name, menuKeys, cycle] of kPages.filter(([name]) => !only || only.includes(name))) {
  const runs = [await perKey(browser, menuKeys, cycle), await perKey(browser, menuKeys, cycle),
                await perKey(browser, menuKeys, cycle)];
  const key = median(runs.map(([k]) => k));
  const handlers = median(runs.map(([, h]) => h));
  const own = median(runs.map(([, , o]) => o));
  const earlier = before ? median([await perKey(browser, menuKeys, cycle, before),
                                   await perKey(browser, menuKeys, cycle, before),
                                   await perKey(browser, menuKeys, cycle, before)].map(([k]) => k)) : NaN;
  const [burstSeconds, paused, dispatching] = await burst(browser, menuKeys, cycle);
  const [burstBefore] = before ? await burst(browser, menuKeys, cycle, before) : [NaN];
  const native = nativeBurst(menuKeys, cycle);
  const ratio = (burstSeconds - paused) / native;
  console.log(`| ${name} | ${ms(key)} | ${(key / baseline).toFixed(2)} | ${key <= 0.0005 ? "met" : "**not met**"} | ${ms(handlers)} | ${before ? ms(earlier) : "–"} | ${ms(own)} | ` +
              `${ms(burstSeconds)} | ${ms(dispatching)} | ${ms(paused)} | ${ms(native)} | ${ratio.toFixed(2)} | ${ratio <= 2 ? "met" : "**not met**"} | ${before ? ms(burstBefore) : "–"} |`);
}
await browser.close();
