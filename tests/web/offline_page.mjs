#!/usr/bin/env node
// The page kept for visits without a network, served from a sub-path as hosts serve several
// sites: after one visit every file of the build is in a cache named for it and Chromium
// finds the page installable; a new build put up on the host while a game is in progress is
// offered to the open tab, and replaces that cache once the page loads it, which takes the
// game up where it was; with the server gone a reload plays.
// Where service workers are not allowed (plain http from another computer) it plays online.
//
// Usage: node offline_page.mjs <page folder>. Exits 77 (skipped) as play_page.mjs does; needs
// cmake (CMAKE, else on the path) to make the new build.
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { PLAIN_HOST } from "./browser.mjs";
import { remainingMs } from "./limit.mjs";
import { Play, SensiblePlayer, expect, waitFor } from "./page_player.mjs";
import { builtPage, expectNoErrors, runPageTest, step, watchErrors } from "./page_test.mjs";
import { installHooks, sharedClock, view } from "./page_view.mjs";

const SPEED = 50;
const UNDER = "/arcade/drvorn/";
const SOURCES = join(dirname(fileURLToPath(import.meta.url)), "../../src/backends/web");

const built = builtPage();

// This build's name and files, as its service worker lists them.
function buildOf(folder) {
  const worker = readFileSync(join(folder, "service_worker.js"), "utf8");
  const name = worker.match(/const BUILD = "([0-9a-f]+)";/)[1];
  const files = Object.keys(JSON.parse(worker.match(/const FILES = (\{[^}]*\});/)[1].replace(/,\s*\}/, "}")));
  return { name, files };
}

// A new build on the host: the page's sources with a changed style, put together by the
// build's own step beside the same program.
function putUpNewBuild(folder, scratch) {
  const sources = join(scratch, "sources");
  cpSync(join(SOURCES, "page"), sources, { recursive: true });
  appendFileSync(join(sources, "page.css"), "/* a new build */\n");
  const names = readdirSync(sources);
  // The scripts index.html holds, in the build's order.
  const scripts = readFileSync(join(SOURCES, "CMakeLists.txt"), "utf8").match(/set\(page_scripts ([^)]*)\)/)[1]
    .trim().split(/\s+/);
  execFileSync(process.env.CMAKE ?? "cmake", [
    `-DSOURCE=${sources}`, `-DPAGE=${folder}`, `-DSTATIC=${names.join(";")}`,
    `-DMODULES=${names.filter((n) => n.endsWith(".js") && n !== "service_worker.js").join(";")}`,
    `-DSCRIPTS=${scripts.join(";")}`, "-P", join(SOURCES, "make_page.cmake"),
  ]);
  return buildOf(folder);
}

async function cached(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names) {
      files[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname);
    }
    return { names, files };
  });
}

async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: remainingMs() });
}

// Plays on to the school's banner, from the title or from where the game was taken up.
async function playToSchool(page, { fromTitle = true } = {}) {
  if (fromTitle) await waitFor(page, "the castle", (v) => v.rows[7].includes("##    ###    ##"));
  const play = new Play(page, await page.createCDPSession(), new SensiblePlayer(5, "Kim"));
  await play.until((v) => v.rows[2].includes("Wizard Hugh's School of Magic"));
  return play.answered;
}

await runPageTest(async ({ browser, serve, atEnd }) => {
  const scratch = mkdtempSync(join(tmpdir(), "drvorn-offline-"));
  atEnd(() => rmSync(scratch, { recursive: true, force: true }));
  const folder = join(scratch, "page");
  cpSync(built, folder, { recursive: true });
  let server = await serve(folder, { under: UNDER });
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport({ width: 1008, height: 693 });
  await installHooks(page, { speed: SPEED, shared: sharedClock() });
  await page.goto(server.url);
  await controlled(page);
  const first = buildOf(folder);
  const kept = await cached(page);
  const want = first.files.map((name) => UNDER + name).sort();
  expect(kept.names.length === 1 && kept.names[0] === `drvorn-${first.name}` &&
         JSON.stringify(kept.files[kept.names[0]].sort()) === JSON.stringify(want),
         `the cache is not this build's files: ${JSON.stringify(kept)}, not ${JSON.stringify(want)}`);
  step(`after one visit at ${UNDER} the cache drvorn-${first.name} holds all ${want.length} files of the build`);

  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  expect(installabilityErrors.length === 0,
         `Chromium would not install the page: ${JSON.stringify(installabilityErrors)}`);
  step("Chromium finds the page installable");

  // The tab stays open, a game in progress, while the host puts up the new build.
  const play = new Play(page, cdp, new SensiblePlayer(4, "Lee"));
  let { v, q } = await play.until((v, q) => q.prompt === "Enter a name:");
  const next = putUpNewBuild(folder, scratch);
  expect(next.name !== first.name, "the new build has the old one's name");
  const offer = await page.waitForSelector("#version:not([hidden]) button", { timeout: remainingMs() });
  const said = await page.evaluate(() => document.getElementById("version").textContent);
  expect(said.startsWith("A new version of the game is ready."), `the page said: ${said}`);
  const seen = await view(page);
  expect(seen.rows.every((row, i) => row === v.rows[i]), "the game moved on by itself", seen);
  step("the open tab was offered the new build without a reload, the game waiting as it was");
  await Promise.all([page.waitForNavigation(), offer.click()]);
  await controlled(page);
  play.answeredAt = -1;  // the page's count of changes starts again
  ({ v, q } = await play.nextQuestion());
  expect(v.rows.every((row, i) => row === seen.rows[i]), "the new build did not take the game up", v);
  step("the new build took the game up where it was");
  await page.waitForFunction((name) => caches.keys().then((names) => names.length === 1 && names[0] === name),
                             { timeout: remainingMs() }, `drvorn-${next.name}`);
  const style = await page.evaluate(() => document.querySelector("style").textContent);
  expect(style.includes("/* a new build */"), "the page did not load the new build");
  step(`the page said a new version was ready and loaded it; drvorn-${next.name} replaced the old cache`);

  await server.close();
  const gone = await page.evaluate((url) => fetch(url, { cache: "no-store" }).then(() => "answered", () => "gone"),
                                   `${server.url}nothing-kept`);
  expect(gone === "gone", "the server still answers");
  await page.reload();
  const answers = await playToSchool(page, { fromTitle: false });
  step(`with the server gone a reload takes the game up and plays: ${answers} answers to the school`);
  expectNoErrors(errors);

  server = await serve(folder, { under: UNDER });
  const plain = await browser.newPage();
  await installHooks(plain, { speed: SPEED, shared: sharedClock() });
  await plain.goto(`http://${PLAIN_HOST}:${server.port}${UNDER}`);
  const context = await plain.evaluate(() => ({ secure: isSecureContext, workers: "serviceWorker" in navigator }));
  expect(!context.secure && !context.workers, `not the context wanted: ${JSON.stringify(context)}`);
  await playToSchool(plain);
  step("where service workers are not allowed the page plays, online only");
});
