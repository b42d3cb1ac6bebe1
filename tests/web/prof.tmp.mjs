import puppeteer from "puppeteer-core";
const [file, menu, keysArg] = process.argv.slice(2);
const cycle = keysArg.split(",");
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox"] });
const page = await browser.newPage();
let worker = null;
page.on("workercreated", (w) => { worker = w; });
await page.setViewport({ width: 1024, height: 768 });
await page.goto(`file://${file}#keys=${encodeURIComponent(menu)}`, { waitUntil: "load" });
await page.waitForFunction(async () => window.opampWeb && (await opampWeb.state()).keysTaken >= 1, { timeout: 20000 });
await new Promise((r) => setTimeout(r, 1500));
await page.keyboard.press("F12");
await new Promise((r) => setTimeout(r, 300));
const cdp = worker.client;
await cdp.send("Profiler.enable");
await cdp.send("Profiler.setSamplingInterval", { interval: 50 });
await cdp.send("Profiler.start");
const r = await page.evaluate(async (keys, n) => {
  const now = () => performance.timeOrigin + performance.now();
  const taken = (await opampWeb.state()).keysTaken;
  const start = now();
  opampWeb.watchBurst(taken + n, start);
  for (let i = 0; i < n; ++i) window.dispatchEvent(new KeyboardEvent("keydown", { key: keys[i % keys.length] }));
  for (;;) { const { burst } = await opampWeb.state(); if (burst.settledAt !== null) return burst.settledAt - start; await new Promise((x) => setTimeout(x, 5)); }
}, cycle, 1000);
const { profile } = await cdp.send("Profiler.stop");
console.log("burst", r.toFixed(1), "ms");
const self = new Map();
const dt = profile.timeDeltas; const total = dt.reduce((a, b) => a + b, 0);
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const counts = new Map();
for (const s of profile.samples) counts.set(s, (counts.get(s) || 0) + 1);
let all = 0;
for (const [id, c] of counts) { const n = byId.get(id); const k = n.callFrame.functionName || n.callFrame.url.slice(0, 30) || "(anon)"; self.set(k, (self.get(k) || 0) + c); all += c; }
const sorted = [...self].sort((a, b) => b[1] - a[1]).slice(0, 30);
for (const [k, c] of sorted) console.log((100 * c / all).toFixed(1).padStart(5), k.slice(0, 110));
await browser.close();
// who calls into JS, and what
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const sub = new Map(); // total samples under node
function inclusive(id) { const n = byId.get(id); let t = counts.get(id) || 0; for (const c of n.children || []) t += inclusive(c); return t; }
const agg = new Map();
for (const n of profile.nodes) {
  if (n.callFrame.functionName !== "wasm-to-js") continue;
  const p = byId.get(parent.get(n.id)); const kids = (n.children || []).map((c) => byId.get(c).callFrame.functionName).join("/");
  const key = (p ? p.callFrame.functionName.slice(0, 60) : "?") + " -> " + kids.slice(0, 50);
  agg.set(key, (agg.get(key) || 0) + inclusive(n.id));
}
console.log("--- wasm-to-js by caller -> callee (inclusive %)");
for (const [k, c] of [...agg].sort((a, b) => b[1] - a[1]).slice(0, 15)) console.log((100 * c / all).toFixed(1).padStart(5), k);
