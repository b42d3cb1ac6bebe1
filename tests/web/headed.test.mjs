// The browser build in a real Chromium window on a virtual display (Xvfb),
// with keys pressed on the X keyboard (xdotool) as a user presses them: the
// function keys the browser would take for itself (F5 reload, F11 full
// screen, F12 developer tools) go to the program while the page has focus.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import puppeteer from "puppeteer-core";

import { chromium, expectCanvas, openProgram, snapshot } from "./support.mjs";

let xvfb;
let display;
let browser;

// Starts Xvfb on a free display and waits until it says which.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                         { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    server.on("error", reject);
    server.stdio[3].on("data", (data) => resolve([server, ":" + String(data).trim()]));
  });
}

function xdotool(...args) {
  execFileSync("xdotool", args, { env: { ...process.env, DISPLAY: display } });
}

before(async () => {
  [xvfb, display] = await startXvfb();
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: false,
    defaultViewport: null,
    args: ["--no-sandbox", "--window-position=0,0", "--window-size=1000,800"],
    env: { ...process.env, DISPLAY: display },
  });
});

after(async () => {
  await browser?.close();
  xvfb?.kill();
});

// The place on the X screen of picture pixel (x, y): the window's place, its
// frame and toolbar above the page, and the canvas's place in the page.
function screenPointOf(page, x, y) {
  return page.evaluate((px, py) => {
    const box = document.getElementById("screen").getBoundingClientRect();
    const left = window.screenX + (window.outerWidth - window.innerWidth) / 2;
    const top = window.screenY + window.outerHeight - window.innerHeight;
    return [Math.round(left + box.left + (px + 0.5) * box.width / 640),
            Math.round(top + box.top + (py + 0.5) * box.height / 480)];
  }, x, y);
}

test("with the page focused, F5, F11 and F12 reach the program, not the browser", async () => {
  const page = await openProgram(browser);
  await expectCanvas(page, snapshot([]), "headed-0");
  // The focus into the page, as a user gives it: a click on the menu's empty
  // lower panel, where a tap is no key.
  const [x, y] = await screenPointOf(page, 320, 400);
  xdotool("mousemove", String(x), String(y), "click", "1");
  await page.waitForFunction(() => document.hasFocus());
  await page.evaluate(() => { window.notReloaded = true; });
  const size = () => page.evaluate(() => [window.innerWidth, window.innerHeight]);
  const before = await size();

  // The general notes over the menu, no full screen of the browser's. The
  // menu's "?" stays as it was when the key came, and a real key comes at
  // any point of its blinking: either picture is right.
  xdotool("key", "F11");
  const notes = [snapshot(["<wait:1.1>", "<f11>"]), snapshot(["<wait:1.3>", "<f11>"])];
  // The row naming the guide is the browser's own (see browser.test.mjs).
  await expectCanvas(page, notes, "headed-f11", { skipRows: [441, 454] });
  xdotool("key", "F5", "F12");  // nothing on the notes page; no reload, no developer tools
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await page.evaluate(() => window.notReloaded), true, "F5 reloaded the page");
  assert.deepEqual(await size(), before, "the browser's full screen or developer tools opened");
  assert.deepEqual(page.errors, []);
});
