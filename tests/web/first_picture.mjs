#!/usr/bin/env node
// A benchmark, not a test: how soon the title's first cells appear on a slow link, drawn by
// the page itself; when the program takes the screen over; and when the first key is taken
// (an Enter typed at the first cells, which answers the introduction's "Press Enter" once
// the title's own pauses are over). The page is served gzip-compressed, as static hosts
// serve it, through Chromium's network emulation (200 KB/s down, 150 ms latency a request)
// to a fresh browser profile each time; then once more from the same profile, as a second
// visit. Prints the times and, for the median first visit, when each file was asked for and
// came.
//
// Usage: node first_picture.mjs <page folder> [runs]   (5 runs unless given)
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";

import { launchChromium, skip } from "./browser.mjs";
import { serve } from "./serve.mjs";

const LINK = { offline: false, latency: 150, downloadThroughput: 200_000, uploadThroughput: 100_000 };
const LIMIT_MS = 20_000;

const folder = resolve(process.argv[2] ?? "build/web/page");
const runs = Number(process.argv[3] ?? 5);
if (!existsSync(join(folder, "drvorn.js"))) skip(`the page is not built in ${folder}`);

// In the page before its scripts, from the start of the navigation: when the canvas first
// shows the castle's first cell lit (looked at every frame), when the program first shows
// the screen (its text rows hold a character), and when the introduction asks the name.
function watchScreen() {
  window.__firstCells = null;
  window.__program = null;
  window.__named = null;
  const look = () => {
    const canvas = document.getElementById("screen");
    if (canvas) {
      const k = canvas.width / 672;
      const { data } = canvas.getContext("2d").getImageData(
        Math.round((16 + 28 * 8) * k), Math.round((16 + 7 * 16) * k), Math.ceil(8 * k), Math.ceil(16 * k));
      if (data.some((value, i) => i % 4 !== 3 && value > 0)) {
        window.__firstCells = performance.now();
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
  document.addEventListener("DOMContentLoaded", () => {
    const text = document.getElementById("screen-text");
    new MutationObserver(() => {
      const shown = text.textContent;
      if (window.__program === null && shown.trim() !== "") window.__program = performance.now();
      if (window.__named === null && shown.includes("MERLIN: What is your name?")) window.__named = performance.now();
    }).observe(text, { subtree: true, childList: true, characterData: true });
  });
}

async function visit(page) {
  await page.goto(page.__url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => window.__firstCells !== null, { timeout: LIMIT_MS, polling: 20 });
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.__named !== null, { timeout: LIMIT_MS, polling: 20 });
  return page.evaluate(() => ({
    firstCells: window.__firstCells,
    program: window.__program,
    named: window.__named,
    files: performance.getEntriesByType("resource").map((r) => ({
      name: new URL(r.name).pathname.split("/").pop(),
      asked: r.startTime,
      came: r.responseEnd,
      bytes: r.transferSize,
    })),
    navigation: (({ responseEnd, transferSize }) => ({ came: responseEnd, bytes: transferSize }))(
      performance.getEntriesByType("navigation")[0]),
  }));
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const server = await serve(folder, { gzip: true });
  const chromium = await launchChromium();
  const first = [];
  const again = [];
  try {
    for (let run = 0; run < runs; ++run) {
      const context = await chromium.browser.createBrowserContext();
      const open = async () => {
        const page = await context.newPage();
        page.__url = server.url;
        await page.evaluateOnNewDocument(watchScreen);
        const cdp = await page.createCDPSession();
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", LINK);
        return page;
      };
      const page = await open();
      first.push(await visit(page));
      // The second visit, in a tab of its own (a tab's own game would be taken up), once
      // whatever the page keeps for it is in place.
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker?.getRegistration();
        if (registration) await navigator.serviceWorker.ready;
      });
      again.push(await visit(await open()));
      await context.close();
    }
  } finally {
    await chromium.close();
    await server.close();
  }
  const show = (ms) => `${ms.toFixed(0)} ms`;
  const times = first.map((v) => v.firstCells);
  console.log(`first visits: title's first cells ${times.map(show).join(", ")}; median ${show(median(times))}`);
  console.log(`first visits: the program's first picture, median ${show(median(first.map((v) => v.program)))}`);
  console.log(`first visits: the Enter typed at the first cells taken, median ${show(median(first.map((v) => v.named)))}` +
              " (the title's pauses take 3.6 s of it)");
  console.log(`second visits: title's first cells, median ${show(median(again.map((v) => v.firstCells)))}`);
  const middle = first.find((v) => v.firstCells === median(times));
  console.log(`the median first visit, file by file (ms from the navigation; bytes sent):`);
  console.log(`  index.html         came ${middle.navigation.came.toFixed(0).padStart(5)}  ${middle.navigation.bytes}`);
  for (const f of middle.files.sort((a, b) => a.asked - b.asked)) {
    console.log(`  ${f.name.padEnd(18)} asked ${f.asked.toFixed(0).padStart(5)}  came ${f.came.toFixed(0).padStart(5)}  ${f.bytes}`);
  }
}

await main();
